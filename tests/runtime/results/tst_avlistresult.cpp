// The result form list on a fixture report, over the real engine and the
// real result form view.
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "runtime/controls/ctrltotal.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/runtime/fakedocuments.h"
#include "tests/support/runtime/resultlistfixture.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(ResultListFixture &)>;

// These helpers find the widgets by object name, so renaming one in the list's form breaks the
// tests here and not at compile time.
QTableWidget *table(avListResult &list) { return list.findChild<QTableWidget *>("tbl_List"); }
QToolButton *button(avListResult &list, const char *name) { return list.findChild<QToolButton *>(name); }
QString countLabel(avListResult &list) { return list.findChild<QLabel *>("labelRecCount")->text(); }

// The texts of a row, "<none>" for a cell without an item; the filler column left out.
QStringList rowTexts(avListResult &list, int row)
{
    QTableWidget *t = table(list);
    QStringList texts;
    // Stops one short of the column count because the last column is the filler with the empty
    // header.
    for (int column = 0; column < t->columnCount() - 1; ++column) {
        QTableWidgetItem *item = t->item(row, column);
        texts << (item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

QString rowColour(avListResult &list, int row)
{
    QTableWidgetItem *item = table(list)->item(row, 0);
    return item ? item->data(Qt::BackgroundRole).toString() : QStringLiteral("<none>");
}

QString totalShown(avListResult &list, const QString &name)
{
    auto *line = list.findChild<ctrlTotal *>(name);
    return line ? line->findChild<QLineEdit *>("editValue")->text() : QStringLiteral("<none>");
}

// Puts a hand-made answer together in the order fillList reads it: rows on the page, records
// counted, a third number, the rows themselves, then three parts of totals. A filled answer
// therefore has seven parts.
QByteArray answer(const QStringList &parts) { return parts.join(Str::sepParts()).toUtf8(); }

// A fixture row: id, Name, City, Note, Score, the paint cell (Limit), the
// goto cell (city id), the formula cell (Limit), Total and Rest.
QString row(const QStringList &cells) { return cells.join(Str::sepPair()); }

// Eight columns but ten names, because Total and Rest are worked out after the query and have no
// column of their own. City is a path, field 2 of object 1 and then field 1 of object 3. Field 4
// is asked for twice, as "4" for the colour rule and as "Limit" for the formulas, and field 2 once
// more for the goto cell.
const QString payload27 = "1||;100||;1||.0||:1||.1||:1||.2||,3||.1||:1||.6||:1||.11||:1||.4||:1||.2||:1||.4"
                          "||;f0||:Name||:City||:Note||:Score||:4||:2||:Limit||:Total||:Rest"
                          "||;||;500||,0||;||;11:2||;||;";
// Differs from the payload above in two places: an extra part names the condition's columns, here
// Limit, and field 4 is appended once more to the columns and the names. The parts after it
// therefore move up by one index.
const QString payload28 = "1||;100||;1||.0||:1||.1||:1||.2||,3||.1||:1||.6||:1||.11||:1||.4||:1||.2||:1||.4||:1||.4"
                          "||;Limit||;f0||:Name||:City||:Note||:Score||:4||:2||:Limit||:Limit||:Total||:Rest"
                          "||;||;500||,0||;||;11:2||;||;";

} // namespace

Q_DECLARE_METATYPE(SetUp)

class tst_AvListResult : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Lets a signal spy store this enum, which documentsRefreshAndClear() reads back from the
        // RequestData signal.
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        formulas.reset(new usefulFunctions);
    }
    // Runs before each test and each data row. The row height is a global preference, so it is set
    // afresh and no test depends on what another one left.
    void init() { uiPrefs::rowHeight = 20; }
    void requestParts_data();
    void requestParts();
    void fillFromTheEngine();
    void postConditionFromTheEngine();
    void cells_data();
    void cells();
    void imageColumnHeaders();
    void rowColours();
    void errorAndEmptyAnswers();
    void zeroAnswerHidesThePaging_data();
    void zeroAnswerHidesThePaging();
    void totals_data();
    void totals();
    void recordButtons_data();
    void recordButtons();
    void menuGotoAndDelete();
    void menuWithoutActionsNeverOpens();
    void selection_data();
    void selection();
    void allRowsAnswerPagedByTheList();
    void documentsRefreshAndClear();

private:
    std::unique_ptr<usefulFunctions> formulas;
};

// --- request

void tst_AvListResult::requestParts_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("part"); // -1: the whole payload
    QTest::addColumn<QString>("text");
    // An empty SetUp leaves the fixture's form as it is.
    QTest::newRow("27 without a post-calculation condition") << SetUp() << 27 << -1 << payload27;
    QTest::newRow("28 with the condition's columns and names")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>[Limit]"; }) << 28 << -1 << payload28;
    // The condition alone decides on code 28. It compares with a plain number, so the part with
    // the condition's column names is sent empty instead of being left out.
    QTest::newRow("a condition on a number, no condition column")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>100"; }) << 28 << 3 << "";
    // An item is a field id and its decimals. Score has a total line and comes first as 11:2. The
    // added row's fields follow by name, so Aa (12:1) precedes Limit (4:0) although Limit was in
    // the form before it.
    QTest::newRow("totals: the lines, then the added row by full name")
        << SetUp([](ResultListFixture &x) {
               auto *aa = static_cast<omNumberField *>(
                   x.f.project.addField(x.customers, Enums::FT_Number, 12, QStringLiteral("Aa")));
               aa->decimals = 1;
               qobject_cast<omFormResNumberField *>(x.entryOf(4))->numbers.total = 2;
               qobject_cast<omFormResNumberField *>(x.entry(Enums::FT_Number, 12, false))->numbers.total = 2;
           })
        << 27 << 7 << "11:2||:12:1||:4:0";
    QTest::newRow("sort field that names no field")
        << SetUp([](ResultListFixture &x) { x.customers->sortField = 99; }) << 27 << 6 << "";
    // The first sort field is still sent, so an unknown second one costs nothing but itself.
    QTest::newRow("second sort field that names no field is left out")
        << SetUp([](ResultListFixture &x) {
               x.customers->sortField = 1;
               x.customers->sortAscending = false;
               x.customers->sortField2 = 99;
           })
        << 27 << 6 << "0:1:DESC";
    // With field 7 as the form's single entry no name stands for it. The id, the rule's and
    // formula's Limit and the two calculated names remain, while the goto name "2" goes with the
    // City entry.
    QTest::newRow("a password column is never requested")
        << SetUp([](ResultListFixture &x) { x.form->fields.clear(), x.entry(Enums::FT_String, 7); }) << 27 << 3
        << "f0||:4||:Limit||:Total||:Rest";
}

void tst_AvListResult::requestParts()
{
    QFETCH(SetUp, setUp);
    QFETCH(int, code);
    QFETCH(int, part);
    QFETCH(QString, text);
    // The set-up is handed to the fixture's constructor, so the form has its final shape before
    // the list is built from it in the next line.
    ResultListFixture o(setUp);
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load();
    QCOMPARE(o.f.host.requests.size(), 1);
    QCOMPARE(o.f.host.requests.first().first, code);
    const QString sent = QString::fromUtf8(o.f.host.requests.first().second);
    // The row's part is an index into the payload split at the part separator: 3 for the names, 6
    // for the sorting and 7 for the totals of code 27.
    QCOMPARE(part == -1 ? sent : sent.split(Str::sepParts()).value(part), text);
    QCOMPARE(o.f.host.messages, QStringList());
}

// --- filling

void tst_AvListResult::fillFromTheEngine()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load();
    QCOMPARE(road.fills, 1);
    QTableWidget *t = table(list);
    QStringList headers;
    for (int column = 0; column < t->columnCount(); ++column)
        headers << t->horizontalHeaderItem(column)->text();
    // The unit of Score goes on a second header line, and the empty last header belongs to the
    // filler column.
    QCOMPARE(headers, (QStringList{"Name", "City", "Note", "Score\npt", "Total", "Rest", ""}));
    QCOMPARE(t->horizontalHeaderItem(5)->data(Qt::UserRole).toString(), QString("Rest"));

    QCOMPARE(t->rowCount(), 5); // four records and the added totals row
    // Rest is the limit less the total: Ann has 200 - 150.50 = 49.50. Dan's calculated values are
    // zero and show as empty cells, not as 0.00.
    QCOMPARE(rowTexts(list, 0), (QStringList{"Ann", "Paris", "", "1.50", "150.50", "49.50"}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"Bob", "Rome", "", "", "70.00", "-20.00"}));
    QCOMPARE(rowTexts(list, 3), (QStringList{"Dan", "", "", "", "", ""}));
    // A cell carries the id of its record in UserRole, which is how a click or a selection finds
    // the record. The added row carries -1 below, so it leads to none.
    QCOMPARE(t->item(1, 4)->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(t->item(1, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Rest is the one total placed in this row: 49.50 - 20.00 - 4.00 = 25.50. The other cells get
    // no item at all.
    QCOMPARE(rowTexts(list, 4), (QStringList{"<none>", "<none>", "<none>", "<none>", "<none>", "25.50"}));
    QTableWidgetItem *added = t->item(4, 5);
    QVERIFY(added->font().bold());
    QCOMPARE(added->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(added->data(Qt::UserRole).toInt(), -1);
    QCOMPARE(countLabel(list), QString("4 of 4"));
    // A line is named after the field id for a form field, total_11, and after the calculation's
    // name for a calculated value, total_Total. Score sums to 1.50 + 2.00 = 3.50.
    QCOMPARE(totalShown(list, "total_11"), QString("3.50"));
    QCOMPARE(totalShown(list, "total_Total"), QString("225.50"));

    // Big (Limit > 100) is an object rule, Over (Rest < 0) a result rule.
    QCOMPARE(rowColour(list, 0), QString("#ff0000"));
    QCOMPARE(rowColour(list, 1), QString("#0000ff"));
    QCOMPARE(rowColour(list, 2), QString("#0000ff"));
    // Dan meets no rule and keeps the default row colour, whose first two hex digits are its
    // alpha.
    QCOMPARE(rowColour(list, 3), QString("#66ffffff"));
    // A load that names no record selects the first row.
    QCOMPARE(list.curRecId, 1);
    QCOMPARE(o.f.host.messages, QStringList());
}

void tst_AvListResult::postConditionFromTheEngine()
{
    ResultListFixture o([](ResultListFixture &x) { x.form->condition = "[Total]>[Limit]"; });
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load();
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_ResultDataPost));
    QCOMPARE(table(list)->rowCount(), 3);
    QCOMPARE(rowTexts(list, 0), (QStringList{"Bob", "Rome", "", "", "70.00", "-20.00"}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"Cid", "Paris", "", "2.00", "5.00", "-4.00"}));
    // The totals cover the rows that pass the condition and not the whole table: -20.00 - 4.00 =
    // -24.00 here, and 70.00 + 5.00 = 75.00 for the line below.
    QCOMPARE(rowTexts(list, 2).last(), QString("-24.00"));
    // The second number counts the records before the condition is applied, so it stays 4 while
    // two rows are shown.
    QCOMPARE(countLabel(list), QString("2 of 4"));
    QCOMPARE(totalShown(list, "total_Total"), QString("75.00"));
    QCOMPARE(o.f.host.messages, QStringList());
}

void tst_AvListResult::cells_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("texts");
    // 1,502 characters with the line break. After the cut 1,000 are left: "x", a space for the
    // break and 998 of the letter y.
    const QString long1500 = "x\n" + QString(1500, 'y');
    // Ten cells give six visible texts: the id and the three cells for the colour rule, the goto
    // and the formula are read but have no column.
    QTest::newRow("values with their decimals")
        << QStringList{row({"1", "Ann", "Paris", "n", "2", "1", "1", "1", "3", "-0.5"})} << 0
        << QStringList{"Ann", "Paris", "n", "2.00", "3.00", "-0.50"};
    QTest::newRow("zero values show empty")
        << QStringList{row({"1", "Ann", "", "", "0", "0", "", "0", "0", "0.00"})} << 0
        << QStringList{"Ann", "", "", "", "", ""};
    QTest::newRow("a text field on one line")
        << QStringList{row({"1", "A", "", "one\ntwo\nthree", "", "", "", "", "", ""})} << 0
        << QStringList{"A", "", "one two three", "", "", ""};
    QTest::newRow("a long text cut at 1,000")
        << QStringList{row({"1", "A", "", long1500, "", "", "", "", "", ""})} << 0
        << QStringList{"A", "", "x " + QString(998, 'y'), "", "", ""};
    // Nine cells where ten are due. The row keeps its place in the table without items, so the
    // rows after it do not move up, as the next case shows with the same data.
    QTest::newRow("a wrong cell count leaves its row empty")
        << QStringList{row({"1", "A", "", "", "", "", "", "", "5"}), row({"2", "B", "", "", "", "", "", "", "6", ""})}
        << 0 << QStringList{"<none>", "<none>", "<none>", "<none>", "<none>", "<none>"};
    QTest::newRow("the next row is filled")
        << QStringList{row({"1", "A", "", "", "", "", "", "", "5"}), row({"2", "B", "", "", "", "", "", "", "6", ""})}
        << 1 << QStringList{"B", "", "", "", "6.00", ""};
}

void tst_AvListResult::cells()
{
    QFETCH(QStringList, rows);
    QFETCH(int, at);
    QFETCH(QStringList, texts);
    ResultListFixture o;
    avListResult list(&o.f.host, o.form, o.customers);
    // Bypasses the engine with a hand-made answer, so cell values can be tried that the fixture's
    // records do not hold.
    list.fillList(answer({"4", "4", "1", rows.join(Str::sepList()), "", "", ""}), -1, false);
    QCOMPARE(rowTexts(list, at), texts);
}

void tst_AvListResult::imageColumnHeaders()
{
    ResultListFixture o([](ResultListFixture &x) {
        for (auto name : {std::make_pair(12, "Kind"), std::make_pair(13, "Ab")}) {
            auto *radio = static_cast<omRadioField *>(
                x.f.project.addField(x.customers, Enums::FT_Radio, name.first, QString::fromLatin1(name.second)));
            // Style 1 turns a radio field into an image column, and the list registers both of
            // them when it is built.
            radio->style = 1;
            x.entry(Enums::FT_Radio, name.first);
        }
    });
    QVERIFY(o.f.drawImage("gold.png", Qt::yellow));
    avListResult list(&o.f.host, o.form, o.customers);
    QCOMPARE(list.imageColumns.keys().size(), 2);
    // Two radio fields make twelve cells instead of ten. "gold" is cell 5 and lands in column 4,
    // because the id in cell 0 has no column.
    const QString cells = row({"1", "Ann", "", "", "", "gold", "", "", "", "", "", ""});
    list.fillList(answer({"1", "1", "1", cells, "", "", ""}), -1, false);
    QTableWidget *t = table(list);
    // An image column is narrow, so "Kind" is shortened to its first letter and kept in full as
    // the tool tip. The two letters of "Ab" fit and stay.
    QCOMPARE(t->horizontalHeaderItem(4)->text(), QString("K"));
    QCOMPARE(t->horizontalHeaderItem(4)->toolTip(), QString("Kind"));
    QCOMPARE(t->horizontalHeaderItem(5)->text(), QString("Ab"));
    QTableWidgetItem *image = t->item(0, 4);
    // The value is not lost when the picture replaces it: the text is empty and the tool tip names
    // it.
    QCOMPARE(image->text(), QString());
    QCOMPARE(image->toolTip(), QString("gold"));
    QVERIFY(!image->data(Qt::DecorationRole).value<QPixmap>().isNull());
}

// Object rules first, then result rules, whose colour wins; an empty or zero
// result cell compares as 0; a string field of the object is no known column.
void tst_AvListResult::rowColours()
{
    ResultListFixture o([](ResultListFixture &x) {
        // With Limit at 5 in the complete rows below, this rule holds for each of them. A
        // different colour then proves that a result rule has overridden it.
        static_cast<omPaintField *>(x.customers->field(8))->formula = "[Limit]>=0";
        auto *zero = static_cast<omPaintField *>(x.f.project.addField(x.customers, Enums::FT_Paint, 12, "Zero"));
        zero->formula = "[Rest]=0";
        zero->color = "#ffff00";
    });
    avListResult list(&o.f.host, o.form, o.customers);
    QList<int> objectRules;
    for (const auto &rule : list.paintRules)
        objectRules << rule.fieldId;
    QList<int> resultRules;
    for (const auto &rule : list.resPaintRules)
        resultRules << rule.fieldId;
    // The list sorts the rules into two groups when it is built. Rule 8 reads a field of the
    // object, while the others are evaluated with the result cells.
    QCOMPARE(objectRules, QList<int>{8});
    QCOMPARE(resultRules, (QList<int>{9, 10, 12}));
    // Cell 5 is Limit and cell 9 is Rest. The values of Rest, 5, -1, 0 and empty, pick red from
    // the object rule, blue from Over, and yellow from Zero for both 0 and empty.
    const QStringList rows{row({"1", "Ann", "", "", "", "5", "", "", "", "5"}),
                           row({"2", "Bob", "", "", "", "5", "", "", "", "-1"}),
                           row({"3", "Cid", "", "", "", "5", "", "", "", "0"}),
                           row({"9", "short"}),
                           row({"4", "Dan", "", "", "", "5", "", "", "", ""})};
    list.fillList(answer({"5", "5", "1", rows.join(Str::sepList()), "", "", ""}), -1, false);
    QCOMPARE(rowColour(list, 0), QString("#ff0000"));
    QCOMPARE(rowColour(list, 1), QString("#0000ff"));
    QCOMPARE(rowColour(list, 2), QString("#ffff00"));
    QCOMPARE(rowTexts(list, 2).last(), QString());
    QCOMPARE(rowColour(list, 3), QString("<none>"));
    QCOMPARE(rowColour(list, 4), QString("#ffff00")); // its own values, not the skipped row's
    // The colour also has to reach the last data column, since rowColour() looks at the first one
    // alone.
    QCOMPARE(table(list)->item(1, 5)->data(Qt::BackgroundRole).toString(), QString("#0000ff"));
}

void tst_AvListResult::errorAndEmptyAnswers()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load(2);
    QCOMPARE(countLabel(list), QString("4 of 4"));
    QCOMPARE(list.curRecId, 2);

    // Text that does not divide into parts is taken as an error and shown word for word as kind 0,
    // with the list as the parent. The old rows go, so no stale page stays on screen.
    list.fillList("Wrong request format", -1, false);
    QCOMPARE(o.f.host.messages, QStringList{"Wrong request format"});
    QCOMPARE(o.f.host.messageKinds, QList<int>{0});
    QCOMPARE(o.f.host.messageParents, QList<QWidget *>{&list});
    QCOMPARE(table(list)->rowCount(), 0);

    road.load();
    // Four parts here and six in the next call, where a filled answer has seven. Both empty the
    // table without a message, and the record count of the last good load stays at 4.
    list.fillList(answer({"1", "1", "1", "1||,A"}), -1, false);
    QCOMPARE(table(list)->rowCount(), 0);
    list.fillList(answer({"1", "1", "1", row({"1", "A", "", "", "", "", "", "", "", ""}), "", "2"}), -1, false);
    QCOMPARE(table(list)->rowCount(), 0);
    QCOMPARE(list.recCount, 4);
    QCOMPARE(countLabel(list), QString("4 of 4"));
    QCOMPARE(o.f.host.messages.size(), 1);

    // A filter that matches nothing: the engine's six parts.
    road.view->filterMain->filterItems.insert("2", "4||.>=5000;");
    // Asks for record 3 with the warning switched on, so the empty result must also report that
    // the record is not there.
    road.load(3, true);
    QCOMPARE(road.lastAnswer, QByteArray("0||;0||;0||;||;||;"));
    QCOMPARE(table(list)->rowCount(), 0);
    QCOMPARE(countLabel(list), QString("0 of 0"));
    // Empty text and not the earlier sums, which would otherwise seem to belong to the filtered
    // result.
    QCOMPARE(totalShown(list, "total_11"), QString());
    QCOMPARE(totalShown(list, "total_Total"), QString());
    // The page number stays 1 although the answer's third part is 0, so the next request begins at
    // offset 0 with 500 rows and not at a negative offset.
    QCOMPARE(list.pageNum, 1);
    QCOMPARE(list.pageLimit(), QString("500||,0"));
    QCOMPARE(o.f.host.messages.last(), QString("Record is out of filter range."));
    QCOMPARE(o.f.host.messageKinds.last(), 1);
    QVERIFY(list.totalsSpec().value("[total.Rest]").isEmpty());
    // The record of the earlier page is gone with it.
    QCOMPARE(list.curRecId, -1);
    QSignalSpy deleted(&list, &avListResult::DeleteRecord);
    // Triggers the menu's actions directly. With no current record the delete action must not send
    // out an id.
    for (QAction *action : list.findChild<QMenu *>("menu")->actions())
        action->trigger();
    QCOMPARE(deleted.size(), 0);
}

void tst_AvListResult::zeroAnswerHidesThePaging_data()
{
    QTest::addColumn<bool>("hideCount");
    QTest::addColumn<bool>("frameShown");
    QTest::addColumn<QString>("label");
    QTest::newRow("count shown") << false << true << "0 of 0";
    QTest::newRow("count hidden") << true << false << "";
}

void tst_AvListResult::zeroAnswerHidesThePaging()
{
    QFETCH(bool, hideCount);
    QFETCH(bool, frameShown);
    QFETCH(QString, label);
    ResultListFixture o([&](ResultListFixture &x) { x.form->hideRecordCount = hideCount; });
    avListResult list(&o.f.host, o.form, o.customers);
    list.show();
    // No rows on the page, although three records are counted. The label still reads "0 of 0" and
    // not "0 of 3".
    list.fillList(answer({"0", "3", "1", "", "", "", ""}), -1, false);
    QCOMPARE(list.pageCount, 0);
    QVERIFY(button(list, "btn_Prev")->isHidden());
    QVERIFY(button(list, "btn_Next")->isHidden());
    // The frame also holds the count, so it stays while the count is shown even though both paging
    // buttons are hidden, and goes when the count is hidden too.
    QCOMPARE(!list.findChild<QFrame *>("framePaging")->isHidden(), frameShown);
    QCOMPARE(countLabel(list), label);
}

void tst_AvListResult::totals_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("second"); // the totals parts of a second fill, or none
    QTest::addColumn<QStringList>("lines");  // Score, Total, Half
    QTest::addColumn<QStringList>("added");  // the added row's columns 0 and Rest
    // The first part holds Score and Limit, the second Total, the third Rest and Half. A zero is
    // written out in a line, "0.00" for Total, but left empty in the added row, as for Limit.
    const QStringList first{"3.5,0", "0", "1234.5,7"};
    QTest::newRow("three kinds") << "C" << QStringList() << QStringList{"3.50", "0.00", "7.0"}
                                 << QStringList{"", "1234.50"};
    // The locale changes the decimal sign and adds no grouping: 1234.5 becomes "1234,50".
    QTest::newRow("de_DE") << "de_DE" << QStringList() << QStringList{"3,50", "0,00", "7,0"}
                           << QStringList{"", "1234,50"};
    // One value where Score and Limit need two, so the part is not used: the Score line keeps 3.50
    // from the first fill and Limit gets no cell. The other two parts are still read.
    QTest::newRow("form-field part of the wrong length")
        << "C" << QStringList{"9", "4", "1,2"} << QStringList{"3.50", "4.00", "2.0"}
        << QStringList{"<none>", "1.00"};
    // Three values for Rest and Half. Half keeps its 7.0 and Rest gets no cell, while Limit shows
    // 5 without decimals.
    QTest::newRow("post-calculation part of the wrong length")
        << "C" << QStringList{"1,5", "4", "1,2,3"} << QStringList{"1.00", "4.00", "7.0"}
        << QStringList{"5", "<none>"};
    // An empty part counts as one of the wrong length, so the lines keep the first fill's values
    // and the added row has no cells.
    QTest::newRow("every part of the wrong length")
        << "C" << QStringList{"", "", ""} << QStringList{"3.50", "0.00", "7.0"}
        << QStringList{"<none>", "<none>"};
}

// Score is a total line, Limit (no column) in the added row, Total a line,
// Rest in the added row and Half a line.
void tst_AvListResult::totals()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, second);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, added);
    ResultListFixture o([](ResultListFixture &x) {
        // A total of 2 places the sum in the added row, and a total of 1, as for Half below, gives
        // it a line of its own.
        qobject_cast<omFormResNumberField *>(x.entryOf(4))->numbers.total = 2;
        omFormResPostCalc::Ptr half(new omFormResPostCalc);
        half->id = 2;
        half->name = "Half";
        half->formula = "[Total]/2";
        half->decimals = 1;
        half->total = 1;
        x.form->postCalcs << half;
    });
    QLocale::setDefault(QLocale(locale));
    avListResult list(&o.f.host, o.form, o.customers);
    // The fields of the form are listed here and the calculated values are not, although Total,
    // Rest and Half have totals as well.
    QCOMPARE(list.totalsRequest(), QString("11:2||:4:0"));
    // Eleven cells, one more than the usual ten, because Half adds a calculated value to each row.
    const QString cells = row({"1", "Ann", "", "", "", "", "", "", "", "", ""});
    list.fillList(answer({"1", "1", "1", cells, "3.5,0", "0", "1234.5,7"}), -1, false);
    if (!second.isEmpty())
        list.fillList(answer(QStringList{"1", "1", "1", cells} + second), -1, false);
    // The added row stays even when none of its totals could be used.
    QCOMPARE(table(list)->rowCount(), 2);
    QCOMPARE(countLabel(list), QString("1 of 1"));
    QCOMPARE((QStringList{totalShown(list, "total_11"), totalShown(list, "total_Total"),
                          totalShown(list, "total_Half")}),
             lines);
    // Limit has no column of its own, so its total is placed in column 0.
    QTableWidgetItem *limit = table(list)->item(1, 0);
    QTableWidgetItem *rest = table(list)->item(1, 5);
    QCOMPARE((QStringList{limit ? limit->text() : "<none>", rest ? rest->text() : "<none>"}), added);

    const QHash<QString, QString> spec = list.totalsSpec();
    QVERIFY(spec.contains("[total.Score]"));
    QVERIFY(spec.contains("[total.Total]"));
    QVERIFY(!spec.contains("[total.Half]"));
    QCOMPARE(spec.value("[total.Total]"), lines.at(1));
    // A total whose cell is missing reads as empty text and does not carry over the value of the
    // first fill.
    QCOMPARE(spec.value("[total.Rest]"), added.at(1) == "<none>" ? QString() : added.at(1));
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// --- record actions

void tst_AvListResult::recordButtons_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("openModal"); // recId and tab; empty: nothing emitted
    // Creating sends -1 in place of a record id, even though record 2 is selected at that moment.
    QTest::newRow("Create") << SetUp() << "create" << QList<int>{-1, 1};
    QTest::newRow("Edit") << SetUp() << "edit" << QList<int>{2, 1};
    // First means first in the form's own order: the tabs are listed as 2, 1, so tab 2 opens and
    // not the lowest number.
    QTest::newRow("double click opens the first editable tab")
        << SetUp([](ResultListFixture &x) { x.form->editTabs = {2, 1}; }) << "double" << QList<int>{2, 2};
    QTest::newRow("no editable tab: double click does nothing")
        << SetUp([](ResultListFixture &x) { x.form->editTabs.clear(); }) << "double" << QList<int>();
    QTest::newRow("double click on the added row does nothing") << SetUp() << "doubleAdded" << QList<int>();
}

void tst_AvListResult::recordButtons()
{
    QFETCH(SetUp, setUp);
    QFETCH(QString, action);
    QFETCH(QList<int>, openModal);
    ResultListFixture o(setUp);
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load(2);
    QCOMPARE(list.curRecId, 2);
    // Both buttons depend on the list of editable tabs. A form without any shows neither.
    const bool editable = !o.form->editTabs.isEmpty();
    QCOMPARE(!button(list, "btn_Create")->isHidden(), editable);
    QCOMPARE(!button(list, "btn_Edit")->isHidden(), editable);
    QSignalSpy opened(&list, &avListResult::OpenModal);
    QTableWidget *t = table(list);
    // The double click is emitted as the table's own signal, so no mouse position is needed. The
    // last branch aims at column 5 because the added row has an item there, and a null item would
    // test something else.
    if (action == "create")
        button(list, "btn_Create")->click();
    else if (action == "edit")
        button(list, "btn_Edit")->click();
    else if (action == "double")
        emit t->itemDoubleClicked(t->item(1, 0));
    else
        emit t->itemDoubleClicked(t->item(t->rowCount() - 1, 5));
    QCOMPARE(opened.size(), openModal.isEmpty() ? 0 : 1);
    if (!openModal.isEmpty())
        QCOMPARE((QList<int>{opened.first().at(0).toInt(), opened.first().at(1).toInt()}), openModal);
}

void tst_AvListResult::menuGotoAndDelete()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load(2);
    auto *menu = list.findChild<QMenu *>("menu");
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Cities", "Delete"}));
    QSignalSpy gone(&list, &avListResult::Goto);
    QSignalSpy deleted(&list, &avListResult::DeleteRecord);
    menu->actions().at(0)->trigger();
    QCOMPARE(gone.size(), 1);
    // Goto carries the target object, 3 for the cities, and the id in the row's goto cell. That id
    // is Rome's, which happens to equal Bob's own id of 2.
    QCOMPARE((QList<int>{gone.first().at(0).toInt(), gone.first().at(1).toInt()}), (QList<int>{3, 2}));
    menu->actions().at(1)->trigger();
    QCOMPARE(deleted.size(), 1);
    // The delete signal names the list's object, 1, and then the current record, 2.
    QCOMPARE((QList<int>{deleted.first().at(0).toInt(), deleted.first().at(1).toInt()}), (QList<int>{1, 2}));

    // The added totals row is no record.
    QTableWidget *t = table(list);
    // Selecting the row is enough to clear the current record, so the same delete action that
    // worked a moment ago emits nothing more.
    t->selectRow(t->rowCount() - 1);
    QCOMPARE(list.curRecId, -1);
    menu->actions().at(1)->trigger();
    QCOMPARE(deleted.size(), 1);
    // Shown so that the table has a layout for the cell rectangles below and the menu can really
    // open.
    list.show();
    emit t->customContextMenuRequested(t->visualItemRect(t->item(t->rowCount() - 1, 5)).center());
    QVERIFY(!menu->isVisible());
    emit t->customContextMenuRequested(t->visualItemRect(t->item(0, 0)).center());
    QVERIFY(menu->isVisible());
    // Closes the popup so that it does not stay open over the next test.
    menu->hide();
}

void tst_AvListResult::menuWithoutActionsNeverOpens()
{
    ResultListFixture o([](ResultListFixture &x) {
        // No goto target removes the first action, and the button list of 1 and 3 leaves out
        // deleting, so the menu has nothing to offer. A right click on a real record must then not
        // open an empty popup.
        qobject_cast<omFormResObjField *>(x.entryOf(2))->gotoTarget = -1;
        x.form->buttons = {1, 3};
    });
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load();
    list.show();
    auto *menu = list.findChild<QMenu *>("menu");
    QVERIFY(menu->actions().isEmpty());
    QTableWidget *t = table(list);
    emit t->customContextMenuRequested(t->visualItemRect(t->item(0, 0)).center());
    QVERIFY(!menu->isVisible());
}

void tst_AvListResult::selection_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("warn");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("on the page") << 3 << true << 3 << QStringList();
    // An id that is not on the page falls back to the first record instead of leaving the list
    // without a selection. Whether the user hears of it depends on the warning flag alone.
    QTest::newRow("missing, no warning asked") << 99 << false << 1 << QStringList();
    QTest::newRow("missing, warned") << 99 << true << 1 << QStringList{"Record is out of filter range."};
}

void tst_AvListResult::selection()
{
    QFETCH(int, select);
    QFETCH(bool, warn);
    QFETCH(int, selected);
    QFETCH(QStringList, messages);
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load(select, warn);
    QCOMPARE(list.curRecId, selected);
    QTableWidget *t = table(list);
    // The current item and the selection are separate in Qt, so both are checked against the same
    // record. If they differed, the row marked on screen would not be the one the buttons act on.
    QCOMPARE(t->currentItem()->data(Qt::UserRole).toInt(), selected);
    QCOMPARE(t->selectedItems().first()->data(Qt::UserRole).toInt(), selected);
    QCOMPARE(o.f.host.messages, messages);
}

// The engine answers a post-calculation condition with every remaining row;
// the list shows its page window of them.
void tst_AvListResult::allRowsAnswerPagedByTheList()
{
    ResultListFixture o([](ResultListFixture &x) { x.form->condition = "[Total]<[Limit]"; });
    // The new ids run from 10 to 1208. Ann is the one original record that passes, which makes
    // 1,200 rows over three pages of 500, 500 and 200, while 1,203 records are counted.
    QVERIFY(o.addCustomers(10, 1199)); // with Ann 1,200 rows pass
    ResultViewRoad road(o.f.host, o.form);
    avListResult &list = road.list;
    road.load();
    QTableWidget *t = table(list);
    // The added row is in the table but is no record, so it is taken off before comparing with the
    // page size.
    auto shownRows = [&] { return t->rowCount() - (list.hasTotalsRow ? 1 : 0); };
    QCOMPARE(shownRows(), 500);
    QCOMPARE(t->item(0, 0)->text(), QString("Ann"));
    QCOMPARE(countLabel(list), QString("500 of 1203"));
    QVERIFY(button(list, "btn_Next")->isEnabled());
    // Kept to show that the total covers all rows that passed: it has to be the same text on page
    // 2.
    const QString restTotal = t->item(t->rowCount() - 1, 5)->text();

    button(list, "btn_Next")->click();
    // Paging fills the list a second time from a new answer, and does not just move within rows it
    // already holds.
    QCOMPARE(road.fills, 2);
    QCOMPARE(list.pageNum, 2);
    QCOMPARE(shownRows(), 500);
    // Page 1 held Ann and C10 to C508, which are 500 rows, so page 2 begins with C509.
    QCOMPARE(t->item(0, 0)->text(), QString("C509"));
    QCOMPARE(t->item(t->rowCount() - 1, 5)->text(), restTotal);

    button(list, "btn_Next")->click();
    QCOMPARE(list.pageNum, 3);
    QCOMPARE(shownRows(), 200);
    QCOMPARE(t->item(199, 0)->text(), QString("C1208"));
    // 200 rows are left after two full pages, so there is nothing to go on to and the way back is
    // still open.
    QVERIFY(!button(list, "btn_Next")->isEnabled());
    QVERIFY(button(list, "btn_Prev")->isEnabled());
    QCOMPARE(countLabel(list), QString("200 of 1203"));
}

void tst_AvListResult::documentsRefreshAndClear()
{
    ResultListFixture o;
    o.f.host.templateIds = {100};
    o.f.host.local = false;
    // The list only points at its dialog; the maker's side owns it.
    std::unique_ptr<FakeDocuments> made;
    // The maker is a process-wide hook and captures a local pointer by reference, so it is set
    // before the list needs a dialog and taken out again at the end of the test.
    listDialogs::current().makeResultDocuments = [&](MainHost *, omObject *object, omForm *form, QObject *) {
        made.reset(new FakeDocuments);
        made->calls << QStringLiteral("for %1/%2").arg(object->id).arg(form->id);
        return made.get();
    };
    avListResult list(&o.f.host, o.form, o.customers);
    QSignalSpy requested(&list, &avListResult::RequestData);
    QSignalSpy refreshed(&list, &avListResult::RefreshData);
    // A remote project: the answer arrives later, as a server's would.
    list.fillList(answer({"4", "4", "1", row({"7", "A", "", "", "", "", "", "", "", ""}), "", "", ""}), -1, false);
    QVERIFY(!button(list, "btn_Documents")->isHidden());
    QVERIFY(!button(list, "btn_Refresh")->isHidden());
    QVERIFY(!button(list, "btn_Journal")->isHidden());

    button(list, "btn_Documents")->click();
    QVERIFY(made);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(0).value<Enums::RCode>(), Enums::RC_TemplateList);
    QCOMPARE(requested.first().at(1).toByteArray(), QByteArray("100"));
    // The list hands the late answer on to the dialog that is already waiting for it.
    list.setDocuments("t.odt");
    button(list, "btn_Documents")->click();
    // The first click makes the dialog, has it wait and runs it. The second click refreshes and
    // runs the same one, so "for 1/100" appears once.
    QCOMPARE(made->calls, (QStringList{"for 1/100", "wait", "run", "answer:t.odt", "refresh", "run"}));
    QSignalSpy exported(&list, &avListResult::ExportToOffice);
    // The dialog's export signal has to come out again as the list's own signal, since outside
    // code is connected to the list.
    emit made->ExportToOffice("bill.odt", true);
    QCOMPARE(exported.size(), 1);

    list.setRefreshEnabled(true);
    button(list, "btn_Refresh")->click();
    QCOMPARE(refreshed.size(), 1);
    // The refresh asks to return to record 7, the current one. The click also disables Refresh and
    // Journal.
    QCOMPARE(refreshed.first().at(0).toInt(), 7);
    QVERIFY(!button(list, "btn_Refresh")->isEnabled());
    QVERIFY(!button(list, "btn_Journal")->isEnabled());

    list.clearList();
    QVERIFY(list.isEmpty());
    QCOMPARE(table(list)->rowCount(), 0);
    // Clearing empties the page but keeps the record count of the last answer, hence "0 of 4".
    QCOMPARE(countLabel(list), QString("0 of 4"));
    listDialogs::current().makeResultDocuments = nullptr;
}

QTEST_MAIN(tst_AvListResult)
#include "tst_avlistresult.moc"
