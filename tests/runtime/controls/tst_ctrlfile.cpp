/*
 * Checks a file control that shows a name in a line edit which cannot be typed into, and asks its
 * owner for a file through the Add signal. A read-only control hides the Add button but still
 * takes a name from code.
 */
#include "runtime/controls/ctrlfile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlFile : public QObject
{
    Q_OBJECT
private slots:
    void readOnlyHidesAdd();
    void addButtonAsksTheCard();
    void setName();
};

void tst_ctrlFile::readOnlyHidesAdd()
{
    ctrlFile control(nullptr, 22, true);
    QVERIFY(control.findChild<QPushButton *>(QStringLiteral("obj_Add"))->isHidden());
    control.setName(QStringLiteral("offer.pdf"), true);
    QCOMPARE(control.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("offer.pdf"));
}

void tst_ctrlFile::addButtonAsksTheCard()
{
    ctrlFile control(nullptr, 22, false);
    auto *add = control.findChild<QPushButton *>(QStringLiteral("obj_Add"));
    QVERIFY(!add->isHidden());
    // Even in the editable form the field takes no typing, so a new name comes in through setName.
    QVERIFY(control.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->isReadOnly());
    QSignalSpy asked(&control, &ctrlFile::Add);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
}

void tst_ctrlFile::setName()
{
    ctrlFile control(nullptr, 22, false);
    control.setName(QStringLiteral("a.pdf"), true);
    QCOMPARE(control.originalName, QStringLiteral("a.pdf"));
    QCOMPARE(control.name, QStringLiteral("a.pdf"));
    // With true both names are set, with false only the current one: after a.pdf and then b.pdf,
    // originalName is still a.pdf while name and the field hold b.pdf.
    control.setName(QStringLiteral("b.pdf"), false);
    QCOMPARE(control.originalName, QStringLiteral("a.pdf"));
    QCOMPARE(control.name, QStringLiteral("b.pdf"));
    QCOMPARE(control.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("b.pdf"));
}

QTEST_MAIN(tst_ctrlFile)
#include "tst_ctrlfile.moc"
