// The single-record picker list, filled through the picker over the real
// request engine, where it differs from the object pane's list.
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/picker/arealistselect.h"
#include "runtime/picker/arealistselectmulti.h"
#include "runtime/picker/formselect.h"
#include "tests/support/runtime/pickeropener.h"
#include "tests/support/runtime/pickerproject.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

QTableWidget *tableOf(QWidget *list)
{
    return list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

QToolButton *button(QWidget *in, const char *name)
{
    return in->findChild<QToolButton *>(QLatin1String(name));
}

// The record id sits in the UserRole of the row's first cell. The result is -1 when the loaded
// page does not hold the record, and a row whose first cell was never set is passed over.
int rowOf(QTableWidget *table, int recId)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->data(Qt::UserRole).toInt() == recId)
            return row;
    return -1;
}

QString background(QTableWidget *table, int recId)
{
    const int row = rowOf(table, recId);
    return row < 0 ? QStringLiteral("<none>") : table->item(row, 0)->data(Qt::BackgroundRole).toString();
}

QString cellText(QTableWidget *table, int recId, int column)
{
    const int row = rowOf(table, recId);
    return row < 0 || !table->item(row, column) ? QStringLiteral("<none>") : table->item(row, column)->text();
}

} // namespace

// Each test builds its own PickerProject, so a changed field or host order does not reach the next
// test. The host answers within the call, so the table can be read as soon as open(), load() or
// LoadData() returns.
class tst_AreaListSelect : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The C locale fixes the decimal point, so "346.00"
    // does not depend on the machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void differsFromTheObjectList_data();
    void differsFromTheObjectList();
    void paintValuesAreLiterals();
    void pageBeyondTheCountIsKept();
    void recordButtonsFollowTheRows();
    void displayText_data();
    void displayText();
    void objectWithoutListColumns();
    void headerSectionsStayFixed();
};

// Columns count from 0 in both lists, since neither has a check column. Record 345 holds a zero in
// column 1: the picker shows "0.00" and the object pane's list shows nothing.
void tst_AreaListSelect::differsFromTheObjectList_data()
{
    QTest::addColumn<int>("recId");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("objectList");
    QTest::newRow("zero number keeps its decimals") << 345 << 1 << "0.00" << "";
    QTest::newRow("other numbers alike") << 346 << 1 << "346.00" << "346.00";
    QTest::newRow("line breaks flattened alike") << 341 << 2 << "one two" << "one two";
}

void tst_AreaListSelect::differsFromTheObjectList()
{
    QFETCH(int, recId);
    QFETCH(int, column);
    QFETCH(QString, picker);
    QFETCH(QString, objectList);
    PickerProject p;
    PickerOpener opener(p.f.host);
    QScopedPointer<formSelect> dialog(opener.open(p.orders, 5, false, recId, false));
    QCOMPARE(cellText(tableOf(dialog->singleList()), recId, column), picker);
    // The picker goes before the object list is loaded over the same host, so only one list at a
    // time uses it.
    dialog.reset();

    areaList list(&p.f.host, p.orders, false);
    p.f.host.host(list);
    p.f.host.load(list, recId);
    QCOMPARE(cellText(tableOf(&list), recId, column), objectList);
}

void tst_AreaListSelect::paintValuesAreLiterals()
{
    PickerProject p;
    PickerOpener opener(p.f.host);
    QScopedPointer<formSelect> dialog(opener.open(p.orders, 5, false, 347, false));
    QTableWidget *table = tableOf(dialog->singleList());
    // "Limit" is no number: the picker drops "Over" and asks for Sum alone.
    QCOMPARE(dialog->singleList()->extraColumnRefs.size(), 1);
    QCOMPARE(background(table, 347), QString("#ff0000"));
    QCOMPARE(background(table, 348), QString("#ff0000"));
    // With four rows a page, 346 is not on the page that holds 347 and 348, so it has to be loaded
    // before its background can be read.
    dialog->LoadData(346);
    QCOMPARE(background(table, 346), QString("#66ffffff"));
    dialog.reset();

    areaList objectList(&p.f.host, p.orders, false);
    p.f.host.host(objectList);
    p.f.host.load(objectList, 347);
    table = tableOf(&objectList);
    // The object list keeps both extra columns, and the same record 347 turns green here where the
    // picker painted it red.
    QCOMPARE(objectList.extraColumnRefs.size(), 2);
    QCOMPARE(background(table, 347), QString("#00ff00"));
}

// Ten records at four a page make three pages, so page 4 is one too many. The picker stays on it
// and its limit ends with the offset (4 - 1) * 4 = 12, while the object list falls back to page 1.
void tst_AreaListSelect::pageBeyondTheCountIsKept()
{
    PickerProject p;
    areaListSelect list(&p.f.host, p.orders, false);
    list.fillList("L||;10||;10||;4||;", -1, -1, false);
    QCOMPARE(list.currentPage(), 4);
    QVERIFY(list.pageLimit().endsWith("||,12"));

    areaList objectList(&p.f.host, p.orders, false);
    objectList.fillList("L||;10||;10||;4||;", -1, -1, false);
    QCOMPARE(objectList.currentPage(), 1);
}

void tst_AreaListSelect::recordButtonsFollowTheRows()
{
    PickerProject p;
    // Editing needs the object's id in the project's order as well as the last argument of open();
    // 12 is the id of the orders object.
    p.f.host.order = {12};
    PickerOpener opener(p.f.host);
    QScopedPointer<formSelect> dialog(opener.open(p.orders, 5, false, 345, true));
    areaListSelect *list = dialog->singleList();
    QVERIFY(button(list, "btn_Edit")->isEnabled());
    QVERIFY(button(list, "btn_Copy")->isEnabled());
    QVERIFY(button(list, "btn_Create")->isEnabled());

    // The third part of the answer is the record count. With 0 there is no row to edit or copy,
    // but a record can still be created.
    list->fillList("L||;10||;0||;1||;", -1, -1, false);
    QVERIFY(!button(list, "btn_Edit")->isEnabled());
    QVERIFY(!button(list, "btn_Copy")->isEnabled());
    QVERIFY(button(list, "btn_Create")->isEnabled());

    // Create is switched off by hand to show that a load only sets Edit and Copy by its rows and
    // leaves Create as it finds it.
    button(list, "btn_Create")->setEnabled(false);
    dialog->LoadData(345);
    QVERIFY(button(list, "btn_Edit")->isEnabled());
    QVERIFY(!button(list, "btn_Create")->isEnabled());
}

void tst_AreaListSelect::displayText_data()
{
    QTest::addColumn<int>("recId");
    QTest::addColumn<QString>("text");
    QTest::newRow("picture first column: its value") << 1 << "red";
    QTest::newRow("empty first column: empty") << 2 << "";
}

void tst_AreaListSelect::displayText()
{
    QFETCH(int, recId);
    QFETCH(QString, text);
    PickerProject p;
    PickerOpener opener(p.f.host);
    QScopedPointer<formSelect> dialog(opener.open(p.marks, 5, false, recId, false));
    areaListSelect *list = dialog->singleList();
    QCOMPARE(list->selectedRecId(), recId);
    QCOMPARE(list->selectedRecordText(), text);
    // The cell itself has no text for either record, so the "red" expected for record 1 cannot
    // have come from the cell's text.
    QCOMPARE(tableOf(list)->item(rowOf(tableOf(list), recId), 0)->text(), QString());
}

void tst_AreaListSelect::objectWithoutListColumns()
{
    // Every field of the object is taken out of the list before the picker opens, because opening
    // is what builds the columns. Without a column no request is sent at all, so the table stays
    // empty.
    PickerProject p;
    for (omField *field : p.marks->fields)
        field->display = 2;
    p.f.host.order = {30};
    PickerOpener opener(p.f.host);
    // Editing is asked for here, so the disabled record buttons are not the result of the
    // allowEdit argument.
    QScopedPointer<formSelect> dialog(opener.open(p.marks, 5, false, 1, true));
    areaListSelect *list = dialog->singleList();
    QVERIFY(p.f.host.requests.isEmpty());
    QCOMPARE(tableOf(list)->rowCount(), 0);
    for (const char *name : {"btn_Create", "btn_Edit", "btn_Copy", "btn_Next"})
        QVERIFY2(!button(list, name)->isEnabled(), name);
    QVERIFY(!button(list, "btn_Next")->isVisible());
}

// Both lists size their columns themselves: the user cannot drag the
// header's sections.
void tst_AreaListSelect::headerSectionsStayFixed()
{
    PickerProject p;
    PickerOpener opener(p.f.host);
    for (bool multi : {false, true}) {
        // The pointer is scoped to the loop body: the single picker is destroyed before the multi
        // one opens.
        QScopedPointer<formSelect> dialog(opener.open(p.orders, 5, multi, 345, false));
        QWidget *list = multi ? static_cast<QWidget *>(dialog->multiList()) : dialog->singleList();
        QVERIFY(list);
        QHeaderView *header = tableOf(list)->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            QCOMPARE(header->sectionResizeMode(column), QHeaderView::Fixed);
    }
}

QTEST_MAIN(tst_AreaListSelect)
#include "tst_arealistselect.moc"
