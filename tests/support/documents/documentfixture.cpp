#include "tests/support/documents/documentfixture.h"

#include "core/enums.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "tests/support/data/ordersproject.h"

#include <QDir>
#include <QFile>

DocumentFixture::DocumentFixture()
{
    orders = addOrdersObjects(list.project);
    result = list.project.addForm(Enums::Form_Result, ResultForm, QStringLiteral("Totals"), Orders);
    link = list.project.addForm(Enums::Form_Link, LinkForm, QStringLiteral("Sales"), Orders);
    balance = list.project.addForm(Enums::Form_Balance, BalanceForm, QStringLiteral("Stock"), Orders);
}

bool DocumentFixture::build()
{
    if (!orders || !result || !link || !balance || !list.build())
        return false;
    orderId = 1;
    return list.insertRows(Orders, {QStringLiteral("f0"), QStringLiteral("f3")}, {{orderId, QStringLiteral("Ann")}});
}

QString DocumentFixture::templateFolder(omForm *form, const QString &subDir) const
{
    QString folder = QDir(list.project.folder()).filePath(form ? form->fullName() : orders->fullName());
    if (!subDir.isEmpty())
        folder = QDir(folder).filePath(subDir);
    return folder;
}

QString DocumentFixture::writeTemplate(omForm *form, const QString &name, const QByteArray &bytes,
                                       const QString &subDir) const
{
    const QString folder = templateFolder(form, subDir);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}
