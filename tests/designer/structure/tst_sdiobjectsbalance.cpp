/*
 * Checks the entries of a balance form and the link object that saving an SMS form creates, by
 * driving an sdiObjects pane over a small project. Each test fills the project of a PaneFixture
 * first, opens the pane, and then acts through buttons, dialogs, signals or saveForm().
 * buildLedger() turns Entry values into the balance form 9 that the first three tests share; in
 * the SMS tests 4 and 9 are object ids. Results are read from the pane's widgets and data, and in
 * two tests also from a second pane returned by reread().
 */
#include "core/enums.h"
#include "designer/forms/modalbalanceformobj.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformsms.h"
#include "tests/designer/panefixture.h"
#include "widgets/menus/contextmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The defaults describe a full entry on Orders as buildLedger() sets it up: Day is field 2, In is
// 3, Out is 4. In extra the key is the id of an extra column and the value a field id, so Comment
// shows Note (5) and the -1 leaves Extra without a field.
struct Entry {
    int objId = 2;
    int date = 2;
    int income = 3;
    int expense = 4;
    QMap<int, int> extra{{1, 5}, {2, -1}};
};

omFormBalObj::Ptr balObj(const Entry &entry)
{
    omFormBalObj::Ptr item(new omFormBalObj);
    item->objId = entry.objId;
    // Orders and Stock both have their Client link as field 1, so the id can be fixed here.
    item->linkFieldId = 1;
    item->dateFieldId = entry.date;
    item->incomeFieldId = entry.income;
    item->expenseFieldId = entry.expense;
    item->extraFieldMap = entry.extra;
    return item;
}

// Clients (1); Orders (2) with Client, Day, In, Out and Note; Stock (3);
// balance form 9 "Ledger" on Clients with the extra columns Comment (1) and
// Extra (2) and the balance objects given.
omFormBal *buildLedger(PaneFixture &f, bool balanceShown, const QList<Entry> &entries)
{
    // The defaults of Entry, the ids chosen in the dialog and the expected rows all rest on these
    // ids, so renumbering a field here means changing them as well.
    f.project.addObject(1, QStringLiteral("Clients"));
    omObject *orders = f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addLink(orders, 1, 1, QStringLiteral("Client"));
    f.project.addField(orders, Enums::FT_Date, 2, QStringLiteral("Day"));
    f.project.addField(orders, Enums::FT_Number, 3, QStringLiteral("In"));
    f.project.addField(orders, Enums::FT_Number, 4, QStringLiteral("Out"));
    f.project.addField(orders, Enums::FT_String, 5, QStringLiteral("Note"));
    omObject *stock = f.project.addObject(3, QStringLiteral("Stock"));
    f.project.addLink(stock, 1, 1, QStringLiteral("Client"));
    f.project.addField(stock, Enums::FT_Date, 2, QStringLiteral("When"));
    f.project.addField(stock, Enums::FT_Number, 3, QStringLiteral("Qty"));
    auto *ledger = static_cast<omFormBal *>(f.project.addForm(Enums::Form_Balance, 9, QStringLiteral("Ledger"), 1));
    ledger->dateCaption = QStringLiteral("Date col");
    ledger->incomeCaption = QStringLiteral("Income col");
    ledger->expenseCaption = QStringLiteral("Expense col");
    ledger->balanceVisible = balanceShown;
    ledger->extraFields << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Comment")))
                        << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_String, 2, QStringLiteral("Extra")));
    // The order of the entries becomes the order of the list rows, which the tests select by
    // number.
    for (const Entry &entry : entries)
        ledger->balObjs << balObj(entry);
    return ledger;
}

// Selects by item data, not by text. An id that is not offered gives index -1 from findData(),
// which clears the box, and a missing box is passed over, so either mistake shows up only in the
// checks that follow the dialog.
void choose(QDialog *dialog, const char *box, int id)
{
    auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box));
    if (combo)
        combo->setCurrentIndex(combo->findData(id));
}

// Joins the first two cells of each row as "caption=field", for example "Date col=Day". The table
// and both cells of every row must exist, as their pointers are used unchecked.
QStringList relationRows(const PaneFixture &f)
{
    auto *table = f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormBalObjRel"));
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QLatin1Char('=') + table->item(r, 1)->text();
    return rows;
}

// Looks the form up anew at each call, so a check made after an edit does not depend on a pointer
// taken before it. The cast holds because buildLedger() gives id 9 to a balance form.
omFormBal *ledger(const PaneFixture &f)
{
    return static_cast<omFormBal *>(f.pane->formById(9));
}

// Keeps order and duplicates, so two entries on Orders give 2, 2.
QList<int> entryObjects(const omFormBal *form)
{
    QList<int> ids;
    for (const omFormBalObj::Ptr &entry : form->balObjs)
        ids << entry->objId;
    return ids;
}

// The name follows from the id: 20 gives "Mailing20". The form is returned by value, and the tests
// pass the address of their local copy to saveForm().
omFormSMS smsForm(int id, int messageObj, int recipientObj)
{
    omFormSMS form(id, QStringLiteral("Mailing%1").arg(id), messageObj);
    form.recipientObjId = recipientObj;
    return form;
}

// The order is text, date, time, result; the expected lists in the tests are written in that
// order.
QList<int> serviceIds(const omFormSMS *form)
{
    return {form->textFieldId, form->dateFieldId, form->timeFieldId, form->resultFieldId};
}

// Type 2 is the type that smsLogObject() expects of the link object between the two ends.
int linkObjectCount(const sdiObjects &pane)
{
    int count = 0;
    for (const omObject *object : pane.objects)
        count += object->type == 2 ? 1 : 0;
    return count;
}
} // namespace

class tst_SdiObjectsBalance : public QObject
{
    Q_OBJECT

private slots:
    void relationTable_data();
    void relationTable();
    void addEditDeleteKeepTheTab();
    void menuOnlyOverAnItem();
    void smsLogObject_data();
    void smsLogObject();
    void secondSmsFormCreatesNothing();
    void failedLinkTableCreatesNoObject();
};

// Fields of Orders run from 1 to 5, so 20, 30 and 50 are ids that no field has, while -1 stands
// for no field chosen.
void tst_SdiObjectsBalance::relationTable_data()
{
    QTest::addColumn<bool>("balanceShown");
    QTest::addColumn<int>("date");
    QTest::addColumn<int>("income");
    QTest::addColumn<int>("expense");
    QTest::addColumn<int>("extraField");
    QTest::addColumn<QStringList>("rows");
    const QString unknown = QStringLiteral("(unknown)");
    // Extra has no row here, because relationTable() maps column 2 to -1.
    QTest::newRow("all rows") << true << 2 << 3 << 4 << 5
                              << QStringList{"Date col=Day", "Income col=In", "Expense col=Out", "Comment=Note"};
    // Income and expense are still set to 3 and 4, but their rows disappear with the balance.
    QTest::newRow("balance hidden") << false << 2 << 3 << 4 << 5 << QStringList{"Date col=Day", "Comment=Note"};
    QTest::newRow("no expense, no extra") << true << 2 << 3 << -1 << -1
                                          << QStringList{"Date col=Day", "Income col=In"};
    // An id without a field keeps its row and shows the unknown text, unlike -1 in the row above,
    // which drops the row.
    QTest::newRow("missing fields") << true << 2 << 30 << 4 << 50
                                    << QStringList{"Date col=Day", "Income col=" + unknown, "Expense col=Out",
                                                   "Comment=" + unknown};
    // A date id without a field is stricter than the other cases: it empties the whole table,
    // although 3, 4 and 5 are valid.
    QTest::newRow("date field deleted") << true << 20 << 3 << 4 << 5 << QStringList();
}

void tst_SdiObjectsBalance::relationTable()
{
    QFETCH(bool, balanceShown);
    QFETCH(int, date);
    QFETCH(int, income);
    QFETCH(int, expense);
    QFETCH(int, extraField);
    QFETCH(QStringList, rows);
    PaneFixture f;
    Entry entry;
    entry.date = date;
    entry.income = income;
    entry.expense = expense;
    entry.extra = {{1, extraField}, {2, -1}};
    // Both entries are on Orders, so the list shows the same name twice and the relations can only
    // be right if the entry is found by its row. The default entry in row 0 would give other
    // relations in all cases but the first.
    buildLedger(f, balanceShown, {Entry(), entry});
    QVERIFY(f.open());
    QVERIFY(f.select(9));
    QListWidget *list = f.list("listFormBal_ObjList");
    QCOMPARE(f.entries("listFormBal_ObjList"), QStringList({"Orders", "Orders"}));
    list->setCurrentRow(1);
    QCOMPARE(relationRows(f), rows);
    // Without a selection the table must be emptied and not keep the rows of the last entry.
    list->clearSelection();
    QVERIFY(relationRows(f).isEmpty());
}

// Adds, edits and deletes an entry in one run, each step starting from the state the one before
// left. Tab 1 is selected at the start, and its index is compared after each change, since
// refreshing the form must not move the user to another tab.
void tst_SdiObjectsBalance::addEditDeleteKeepTheTab()
{
    PaneFixture f;
    buildLedger(f, true, {Entry()});
    QVERIFY(f.open());
    QVERIFY(f.select(9));
    auto *tabs = f.pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_FormBalanceData"));
    QVERIFY(tabs && tabs->count() > 1);
    tabs->setCurrentIndex(1);

    bool openWhileRunning = false;
    // The handler has to be registered before the click that opens the dialog. It returns an int,
    // so it cannot use QVERIFY, which returns without a value; a wrong dialog is rejected instead,
    // and the checks after the click then fail.
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalBalanceFormObj *>(dialog);
        if (!editor || editor->editIdx != -1 || editor->form != ledger(f))
            return int(QDialog::Rejected);
        openWhileRunning = f.pane->dialogOpen;
        // The ids that follow are fields of Stock (3): When is 2 and Qty is 3.
        choose(dialog, "boxObject", 3);
        choose(dialog, "boxDate", 2);
        choose(dialog, "boxIncome", 3);
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return dialog->result();
    });
    f.pane->btnBalObjAdd->click();
    QVERIFY(f.seam.allUsed());
    // The flag was copied while the dialog ran, so this proves that dialogOpen was set during the
    // dialog and reset after it.
    QVERIFY(openWhileRunning && !f.pane->dialogOpen);
    QCOMPARE(entryObjects(ledger(f)), QList<int>({2, 3}));
    QCOMPARE(f.entries("listFormBal_ObjList"), QStringList({"Orders", "Stock"}));
    QCOMPARE(tabs->currentIndex(), 1);

    QListWidget *list = f.list("listFormBal_ObjList");
    list->setCurrentRow(0);
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalBalanceFormObj *>(dialog);
        if (!editor || editor->editIdx != 0 || editor->balObj.objId != 2)
            return int(QDialog::Rejected);
        // Income and expense exclude each other: the expense, restored last, stays.
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return dialog->result();
    });
    f.pane->btnBalObjEdit->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(entryObjects(ledger(f)), QList<int>({2, 3}));
    // The entry began with income 3 and expense 4. Saving it untouched leaves only the expense,
    // which is why the relations below have no "Income col" row.
    QCOMPARE(ledger(f)->balObjs.at(0)->incomeFieldId, -1);
    QCOMPARE(tabs->currentIndex(), 1);
    // The remembered row is selected again and its relations follow the edit.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(relationRows(f), QStringList({"Date col=Day", "Expense col=Out", "Comment=Note"}));

    list->setCurrentRow(1);
    // A refused question must leave both entries in place; the same call is then repeated with
    // consent.
    f.host.questionAnswer = false;
    f.pane->deleteFormBalanceObj();
    QCOMPARE(entryObjects(ledger(f)), QList<int>({2, 3}));
    f.host.questionAnswer = true;
    f.pane->deleteFormBalanceObj();
    // The host records refused questions too, so two calls give two equal messages.
    QCOMPARE(f.host.messages, repeated(2, QStringLiteral("Delete object <b>Stock</b>?")));
    QCOMPARE(f.host.titles, repeated(2, QStringLiteral("Object deletion")));
    QCOMPARE(f.host.questionDefaults, QList<bool>({false, false}));
    QCOMPARE(entryObjects(ledger(f)), QList<int>({2}));
    QCOMPARE(f.entries("listFormBal_ObjList"), QStringList({"Orders"}));
    QCOMPARE(tabs->currentIndex(), 1);

    // Reads the project again, so the checks below cover what was stored and not just the pane's
    // memory.
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    auto *stored = static_cast<omFormBal *>(second->formById(9));
    QCOMPARE(entryObjects(stored), QList<int>({2}));
    QCOMPARE(stored->balObjs.at(0)->incomeFieldId, -1);
}

void tst_SdiObjectsBalance::menuOnlyOverAnItem()
{
    PaneFixture f;
    buildLedger(f, true, {Entry()});
    QVERIFY(f.open());
    f.pane->resize(900, 700);
    f.pane->show();
    QVERIFY(f.select(9));
    QListWidget *list = f.list("listFormBal_ObjList");
    auto *tabs = f.pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_FormBalanceData"));
    // The list must be on the current page, as the item's rectangle and the viewport height are
    // used below and a hidden page may not be laid out yet.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(list))
            tabs->setCurrentIndex(i);
    // Leaves empty space under the single row, so that a point 20 pixels below it still lies
    // inside the viewport; the check below confirms this.
    list->setMinimumHeight(120);
    QApplication::processEvents();
    const QRect first = list->visualItemRect(list->item(0));
    const QPoint below(first.center().x(), first.bottom() + 20);
    QVERIFY(below.y() < list->viewport()->height());
    // The signal is emitted directly with viewport coordinates, so no real right click is needed.
    emit list->customContextMenuRequested(below);
    QVERIFY(!f.pane->menuBalObj->isVisible());
    emit list->customContextMenuRequested(first.center());
    QVERIFY(f.pane->menuBalObj->isVisible());
    QCOMPARE(f.pane->menuBalObj->pos(), list->viewport()->mapToGlobal(first.center()));
    f.pane->menuBalObj->close();
}

void tst_SdiObjectsBalance::smsLogObject_data()
{
    QTest::addColumn<int>("messageObj");
    QTest::addColumn<int>("recipientObj");
    // Both rows expect the same outcome: the link object does not depend on which end holds the
    // messages.
    QTest::newRow("message object first") << 4 << 9;
    QTest::newRow("recipient object first") << 9 << 4;
}

void tst_SdiObjectsBalance::smsLogObject()
{
    QFETCH(int, messageObj);
    QFETCH(int, recipientObj);
    PaneFixture f;
    // The prefix must not enter the link's name, which is expected as "~Letters-People" without
    // the x.
    f.project.addObject(4, QStringLiteral("Letters"))->prefix = QStringLiteral("x");
    f.project.addObject(9, QStringLiteral("People"));
    QVERIFY(f.open());
    // Read before the save, because this is the id the new link object is going to take.
    const int linkId = f.pane->nextObjId;
    omFormSMS form = smsForm(20, messageObj, recipientObj);
    f.pane->saveForm(&form);

    omObject *link = f.pane->objById(linkId);
    QVERIFY(link);
    QCOMPARE(link->fullName(), QStringLiteral("~Letters-People"));
    QCOMPARE(link->type, 2);
    QVERIFY(!link->inMenu);
    QCOMPARE(link->fields.size(), 6);
    QStringList fields;
    for (const omField *field : link->fields)
        fields << QStringLiteral("%1:%2:%3").arg(field->id).arg(field->type).arg(field->fullName());
    // The first two types are written as a placeholder and replaced by the value of FT_Object, so
    // the expected list follows the enum.
    QCOMPARE(fields, QStringList({"1:%1:Letters", "2:%1:People", "3:1:Text", "4:3:Date", "5:5:Time", "6:1:Result"})
                         .replaceInStrings(QStringLiteral("%1"), QString::number(Enums::FT_Object)));
    // The end with the lower id comes first in both data rows: field 1 links to 4 and field 2 to
    // 9, and the table name t4_9 has the same order.
    for (int i = 0; i < 2; ++i) {
        auto *end = dynamic_cast<omObjLinkField *>(link->fields.at(i));
        QVERIFY(end);
        QVERIFY(end->inLink);
        QCOMPARE(end->display, 1);
        QCOMPARE(end->linkedObjectId, i == 0 ? 4 : 9);
    }
    for (int i = 2; i < 6; ++i)
        QVERIFY(!omField::isInLink(link->fields.at(i)));
    // One column for each field id from 1 to 6, with f0 in front, makes seven.
    QCOMPARE(f.columns(QStringLiteral("t4_9")), QStringList({"f0", "f1", "f2", "f3", "f4", "f5", "f6"}));
    // The ids are read from the pane's form 20, not from the local form that was passed in.
    QCOMPARE(serviceIds(static_cast<omFormSMS *>(f.pane->formById(20))), QList<int>({3, 4, 5, 6}));
    QVERIFY(sdiObjects::findTreeEntry(f.list("listObjForm"), linkId));
    // The link object stands directly before the form whose saving created it.
    QCOMPARE(f.pane->objSeq.mid(f.pane->objSeq.size() - 2), QList<int>({linkId, 20}));

    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QVERIFY(second->linkObjBetween(4, 9));
    QCOMPARE(serviceIds(static_cast<omFormSMS *>(second->formById(20))), QList<int>({3, 4, 5, 6}));
}

void tst_SdiObjectsBalance::secondSmsFormCreatesNothing()
{
    PaneFixture f;
    f.project.addObject(4, QStringLiteral("Letters"));
    f.project.addObject(9, QStringLiteral("People"));
    QVERIFY(f.open());
    omFormSMS first = smsForm(20, 4, 9);
    f.pane->saveForm(&first);
    QCOMPARE(linkObjectCount(*f.pane), 1);
    const int objects = f.pane->objects.size();

    // The ends are swapped against the first form, so the existing link object must be found in
    // either order. The service ids are preset with text and result exchanged, 6 and 3, which
    // shows whether saving keeps them or puts 3, 4, 5, 6 in their place.
    omFormSMS second = smsForm(21, 9, 4);
    second.textFieldId = 6;
    second.dateFieldId = 4;
    second.timeFieldId = 5;
    second.resultFieldId = 3;
    f.pane->saveForm(&second);
    QCOMPARE(f.pane->objects.size(), objects);
    QCOMPARE(serviceIds(static_cast<omFormSMS *>(f.pane->formById(21))), QList<int>({6, 4, 5, 3}));
    QCOMPARE(f.columns(QStringLiteral("t4_9")).size(), 7);
}

void tst_SdiObjectsBalance::failedLinkTableCreatesNoObject()
{
    PaneFixture f;
    f.project.addObject(4, QStringLiteral("Letters"));
    f.project.addObject(9, QStringLiteral("People"));
    QVERIFY(f.open());
    // An index holding the table's name makes the table impossible to create.
    QVERIFY(FixtureProject::exec(f.project.db(), QStringLiteral("CREATE INDEX t4_9 ON t4(f0)")));
    // A failed creation must not use up an object id, so the counter is compared again after the
    // save.
    const int next = f.pane->nextObjId;
    omFormSMS form = smsForm(20, 4, 9);
    f.pane->saveForm(&form);
    // value(0) gives an empty string if no message came, so the check fails instead of reading
    // past the end.
    QVERIFY(f.host.messages.value(0).startsWith(QStringLiteral("Create table error")));
    QCOMPARE(linkObjectCount(*f.pane), 0);
    QCOMPARE(f.pane->nextObjId, next);
    QVERIFY(!f.tableExists(QStringLiteral("t4_9")));
    // The form itself is still stored, without service fields.
    QCOMPARE(serviceIds(static_cast<omFormSMS *>(f.pane->formById(20))), QList<int>({-1, -1, -1, -1}));
}

// The test class is declared in this source file, so the moc file has to be included here for its
// Q_OBJECT to link.
QTEST_MAIN(tst_SdiObjectsBalance)
#include "tst_sdiobjectsbalance.moc"
