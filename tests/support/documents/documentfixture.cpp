/*
 * Sets up an orders project in two phases. The constructor and the helpers that add fields,
 * objects or forms describe the structure; build() then creates it, and the row helpers insert
 * data into the result. A helper of the first phase called after build() comes too late for its
 * columns. All of them work on the shared `list` fixture, and `orders` and `link` are the pointers
 * the helpers extend.
 */
#include "tests/support/documents/documentfixture.h"

#include "core/enums.h"
#include "documents/documentdriver.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/documenthost.h"
#include "tests/support/data/ordersproject.h"

#include <QDir>
#include <QSqlQuery>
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
    // The null checks come first, so list.build() runs only when the object and all three forms
    // were added.
    if (!orders || !result || !link || !balance || !list.build())
        return false;
    // Set once the structure is built, so it is still -1 if that failed; the same 1 goes into f0
    // of the row below.
    orderId = 1;
    return list.insertRows(Orders, {QStringLiteral("f0"), QStringLiteral("f3")}, {{orderId, QStringLiteral("Ann")}});
}

// Puts the path together as project folder, full name, sub-folder, and creates nothing on disk.
QString DocumentFixture::templateFolder(omForm *form, const QString &subDir) const
{
    QString folder = QDir(list.project.folder()).filePath(form ? form->fullName() : orders->fullName());
    if (!subDir.isEmpty())
        folder = QDir(folder).filePath(subDir);
    return folder;
}

// Creates missing folders and replaces a file of the same name. The result is empty when the file
// cannot be opened or is written only in part; otherwise the file is closed on return, so the
// caller can read it at once.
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

// The three fields have to be added before build(), as the insert names their columns: field 9 is
// f9, 10 is f10, 11 is f11. Order 1 comes from build() and has no values in them.
bool DocumentFixture::buildWithOrders(const QString &status)
{
    list.project.addField(orders, Enums::FT_String, Scan, QStringLiteral("Scan"));
    list.project.addField(orders, Enums::FT_String, Status, QStringLiteral("Status"));
    list.project.addField(orders, Enums::FT_String, Pic, QStringLiteral("Pic"));
    return build()
           && list.insertRows(Orders,
                              {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9"), QStringLiteral("f10"),
                               QStringLiteral("f11")},
                              {{2, QStringLiteral("A & <b>"), QStringLiteral("scan.PNG"), status, QStringLiteral("logo.png")},
                               {3, QStringLiteral("Bob"), QString(), QString(), QString()},
                               {4, QStringLiteral("Cy"), QString(), QString(), QString()}});
}

void DocumentFixture::addQuantities()
{
    omObject *quantities = list.project.addObject(40, QStringLiteral("L40"));
    quantities->type = 2;
    list.project.addField(quantities, Enums::FT_String, 3, QStringLiteral("Qty"));
    list.project.addLink(quantities, 1, Orders, QStringLiteral("First"))->inLink = true;
    list.project.addLink(quantities, 2, 20, QStringLiteral("Second"))->inLink = true;
    // Both entries have the same child object and relation, so only the name tells "A" from "B".
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto child = QSharedPointer<omFormChild>::create();
        child->name = name;
        child->childObjId = 20;
        child->relation = 2;
        static_cast<omFormLink *>(link)->children << child;
    }
}

// Needs addQuantities() before the build, and order 2, which buildWithOrders() inserts. The link
// table is named after the objects it joins, 12 and 20; in the row (1, 2, 1, '5') f1 is order 2,
// f2 is customer 1 and f3 is Qty 5.
bool DocumentFixture::addQuantityRows()
{
    list.host.order = list.project.structure.objSeq;
    return list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")}, {{1, QStringLiteral("Ivy")}, {2, QStringLiteral("Max")}})
           && QSqlQuery(list.project.db())
                  .exec(QStringLiteral("INSERT INTO t12_20 (f0, f1, f2, f3) VALUES (1, 2, 1, '5'), (2, 2, 2, '7')"));
}

omFormLink *DocumentFixture::addCustomersForm()
{
    auto *form = static_cast<omFormLink *>(list.project.addForm(Enums::Form_Link, 9, QStringLiteral("Customers"), 20));
    for (const char *name : {"Orders", "Items"}) {
        auto child = QSharedPointer<omFormChild>::create();
        child->name = QLatin1String(name);
        child->childObjId = Orders;
        child->relation = 1;
        form->children << child;
    }
    return form;
}

// Column f5 holds the customer's id: orders 2 and 3 carry 1 (Ann), order 4 carries 2 (Bob). These
// ids are also used by addQuantityRows() and buildWithOrders(), so combining them would repeat
// ids.
bool DocumentFixture::addCustomerRows()
{
    return list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")},
                           {{1, QStringLiteral("Ann")}, {2, QStringLiteral("Bob")}, {3, QStringLiteral("Cid")}})
           && list.insertRows(Orders, {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f5")},
                              {{2, QStringLiteral("pen"), 1}, {3, QStringLiteral("ink"), 1}, {4, QStringLiteral("cap"), 2}});
}

// The form's object must be known to the host and must have the field `fieldId`, since both are
// used without a check.
omFormLink *DocumentFixture::addCardDocument(const QString &templateName, const QByteArray &bytes, omFormLink *form,
                                             int fieldId)
{
    if (!form)
        form = static_cast<omFormLink *>(link);
    documentMakers::current().makeExport = &documentDriver::make;
    list.project.addDocumentOperation(30, QStringLiteral("Offer"), templateName, false, form->id, {1});
    // Taken over after the operation is added, so that the host knows operation 30 too.
    list.host.operations = list.project.structure.macros;
    writeTemplate(form, templateName, bytes);
    // A list column and a card with one tab, where the operation's button is.
    omObject *object = list.host.objects.value(form->objId);
    form->fields << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, fieldId));
    // The tab number has to equal the field's `tab` set below, or the field would not belong to
    // this tab.
    form->tabs = {1};
    object->tabTitles = QStringLiteral("Main");
    omObject::fieldById(object, fieldId)->tab = 1;
    return form;
}
