// The e-mail notification form list on a fixture form, over the real engine
// and in the real e-mail notification view.
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/emailentries/omformemailfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/balance/avlistemail.h"
#include "runtime/views/viewformemailnotify.h"
#include "tests/support/runtime/emaillistfixture.h"
#include "tests/support/runtime/listpaging.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(EmailListFixture &)>;

// Widgets are found by object name, so renaming one in the list's form makes these lookups return
// null, and the tests that use the result unchecked would crash.
QTableWidget *table(avListEmail &list) { return list.findChild<QTableWidget *>("tbl_List"); }
QToolButton *button(avListEmail &list, const char *name) { return list.findChild<QToolButton *>(name); }
QAction *deleteAction(avListEmail &list) { return list.findChild<QAction *>("actionDelete"); }

// Each column needs a header item, the unnamed last one included, because the item is used without
// a null check.
QStringList headers(QTableWidget *t)
{
    QStringList texts;
    for (int column = 0; column < t->columnCount(); ++column)
        texts << t->horizontalHeaderItem(column)->text();
    return texts;
}

// sendEvent delivers the event before it returns, so the event can live on the stack and a caller
// can read its signal spies straight away.
void releaseDelete(avListEmail &list)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(table(list), &release);
}

// The list in its view, hosted as the main window hosts it.
struct Notices
{
    // The set-up runs inside the fixture's constructor, before the view is built, so changes to
    // the form or host are in place when the view and its list read them.
    explicit Notices(const SetUp &setUp = {})
        : fixture(setUp), view(&fixture.f.host, fixture.form), list(*view.list)
    {
        fixture.f.host.host(view);
    }
    // A load as the main window starts it; false when the view sent nothing.
    bool load(int rIdToSel = -1)
    {
        // A load counts as sent when the host has recorded at least one more request than before
        // the call.
        const int before = fixture.f.host.requests.size();
        view.LoadData(rIdToSel, false);
        return fixture.f.host.requests.size() > before;
    }
    // Counts form data requests only, so other requests to the host do not change the number.
    int loads() const { return fixture.f.host.sentPayloads(Enums::RC_FormData).size(); }
    // The view's current record first, its previous record second.
    QPair<int, int> recordStep() const { return qMakePair(view.recId, view.prevRecId); }

    // Declaration order matters: the view is built from the fixture's host and form, and the
    // reference is bound to the view's list. On destruction the view goes before the fixture it
    // points into.
    EmailListFixture fixture;
    viewFormEmailNotify view;
    avListEmail &list;
};

} // namespace

Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(QList<int>)

class tst_AvListEmail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        formulas.reset(new usefulFunctions);
    }
    // Runs before each test and each data row, so the rows start at one known height.
    void init() { uiPrefs::rowHeight = 20; }
    void columnsFromTheFormsEntries();
    void recordActions_data();
    void recordActions();
    void deleteWithoutARecordSendsNothing();
    void fillThroughTheView();
    void fallbackSelection_data();
    void fallbackSelection();
    void cellTexts();
    void pictureColumn();
    void sectionShapes();
    void nextAfterATurnCountsAllPages();
    void fillLetsSectionsShrinkToOnePixel();
    void noColumnWiresNothing();
    void refreshInARemoteProject();
    void linkToAMissingObjectShowsEmpty();

private:
    std::unique_ptr<usefulFunctions> formulas;
};

void tst_AvListEmail::columnsFromTheFormsEntries()
{
    Notices n;
    // Field 4, the password, gets no column. The last, unnamed column is no field.
    QCOMPARE(headers(table(n.list)), (QStringList{"Subject", "Body", "Amount\nEUR", "State", "Memo", "Note", ""}));
    // The hint column takes no cell of the answer.
    QCOMPARE(n.list.columnFieldIds, (QList<int>{1, 2, 3, 5, 6}));
    QCOMPARE(n.list.totalsRequest(), QString());
    QVERIFY(n.load());
    // The request names .0 first and then one reference per entry of columnFieldIds. An answer row
    // therefore has six cells: the record id and the values of fields 1, 2, 3, 5 and 6.
    QCOMPARE(n.fixture.f.host.sentPayloads(Enums::RC_FormData),
             QStringList{"1||;L||;t1||;1||.0||:1||.1||:1||.2||:1||.3||:1||.5||:1||.6||;||;500||,0||;||;"});
}

// Create and Copy need button 1, Edit needs button 3, and these also need an edit tab that has
// fields. Delete needs button 4 alone. In "no etabs" the buttons are 1, 3 and 4 but no tab is
// named, so only Delete is left.
void tst_AvListEmail::recordActions_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<bool>("create"); // Create and Copy
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("1 and 4") << QList<int>{1, 4} << QList<int>{1} << true << false << true;
    QTest::newRow("all") << QList<int>{1, 3, 4} << QList<int>{1} << true << true << true;
    QTest::newRow("no etabs") << QList<int>{1, 3, 4} << QList<int>{} << false << false << true;
    QTest::newRow("etabs without fields") << QList<int>{1, 3, 4} << QList<int>{5} << false << false << true;
    QTest::newRow("a tab of one field") << QList<int>{3} << QList<int>{2} << false << true << false;
    QTest::newRow("no 4") << QList<int>{1, 3} << QList<int>{1} << true << true << false;
}

void tst_AvListEmail::recordActions()
{
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, tabs);
    QFETCH(bool, create);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    Notices n([&](EmailListFixture &f) {
        f.form->buttons = buttons;
        f.form->editTabs = tabs;
    });
    // The load makes record 1 current, which Copy and Delete work on below.
    QVERIFY(n.load());
    // isHidden reads the button's own hide flag, while isVisible would also depend on the windows
    // around it being shown.
    QCOMPARE(!button(n.list, "btn_Create")->isHidden(), create);
    QCOMPARE(!button(n.list, "btn_Copy")->isHidden(), create);
    QCOMPARE(!button(n.list, "btn_Edit")->isHidden(), edit);
    // Without button 4 the action does not exist at all, so its absence is tested by pointer and
    // not by a disabled state.
    QCOMPARE(deleteAction(n.list) != nullptr, remove);
    if (remove)
        QCOMPARE(deleteAction(n.list)->text(), QStringLiteral("Delete ?"));

    QSignalSpy opened(&n.list, &avListEmail::OpenModal);
    QSignalSpy doubled(&n.list, &avListEmail::DoubleClick);
    QSignalSpy deleted(&n.list, &avListEmail::DeleteRecord);
    if (create) {
        button(n.list, "btn_Copy")->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), (QList<QVariant>{300, 1, 1, 1, true, -1}));
    }
    QTableWidget *t = table(n.list);
    // Emitting the signal runs the connected slots but does not itself move the table's selection,
    // as a real double click would.
    emit t->itemDoubleClicked(t->item(1, 0));
    QCOMPARE(doubled.size(), edit ? 1 : 0);
    releaseDelete(n.list);
    QCOMPARE(deleted.size(), remove ? 1 : 0);
    // The second argument shows what the double click did. With Edit on, the click on the second
    // row leads to record 2; with Edit off nothing reacts and it stays at 1, the record the load
    // selected.
    if (remove)
        QCOMPARE(deleted.first(), (QList<QVariant>{1, edit ? 2 : 1, true}));
}

void tst_AvListEmail::deleteWithoutARecordSendsNothing()
{
    Notices n;
    QSignalSpy deleted(&n.list, &avListEmail::DeleteRecord);
    // Nothing has been loaded yet. The action itself must exist, so the fixture's default form has
    // to offer Delete.
    deleteAction(n.list)->trigger();
    releaseDelete(n.list);
    QCOMPARE(deleted.size(), 0);
    // An empty page leaves no current record either.
    n.list.fillList("L||;3||;0||;1||;", -1, -1, false);
    deleteAction(n.list)->trigger();
    QCOMPARE(deleted.size(), 0);
}

void tst_AvListEmail::fillThroughTheView()
{
    Notices n;
    QSignalSpy selections(&n.list, &avListEmail::SelRecordChanged);
    QVERIFY(n.load());
    QCOMPARE(table(n.list)->rowCount(), 3);
    // When the view drives the fill, the list sends no selection signal; the view has still taken
    // over record 1, as its record step shows.
    QCOMPARE(selections.size(), 0);
    // The first row has no row above it, so the record counts as its own previous one.
    QCOMPARE(n.recordStep(), qMakePair(1, 1));
    QVERIFY(!n.list.fillCompleted);
    // A user selection tells the view to load the record.
    table(n.list)->selectRow(2);
    QCOMPARE(selections.size(), 1);
    // The arguments are the selected record, the record in the row above, and true for a selection
    // by the user. Row index 2 holds record 3, and the row above holds record 2.
    QCOMPARE(selections.first(), (QList<QVariant>{3, 2, true}));
    // Outside the view the fill tells by itself.
    n.list.fillList("L||;3||;3||;1||;2||,Offer||,||,5||,blue||,", -1, -1, false);
    QCOMPARE(selections.size(), 2);
    // The only row is record 2, so it is again its own previous record, and false marks a
    // selection made by the fill.
    QCOMPARE(selections.last(), (QList<QVariant>{2, 2, false}));
    QVERIFY(n.list.fillCompleted);
}

// A select value of -1 asks for no particular record. The fallback is then tried, and if the page
// lacks it, as with 99, the first row is taken. A record asked for wins over the fallback and
// leaves -1 as the previous one.
void tst_AvListEmail::fallbackSelection_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");
    QTest::newRow("fallback not on the page") << -1 << 99 << 1 << 1;
    QTest::newRow("fallback on the page") << -1 << 2 << 2 << 2;
    QTest::newRow("the record to select") << 3 << 2 << 3 << -1;
}

void tst_AvListEmail::fallbackSelection()
{
    QFETCH(int, select);
    QFETCH(int, fallback);
    QFETCH(int, current);
    QFETCH(int, previous);
    Notices n;
    QSignalSpy selections(&n.list, &avListEmail::SelRecordChanged);
    // The view falls back on the record it had before.
    n.view.prevRecId = fallback;
    // The fallback has to be set before this call, since the answer is handled during the load.
    QVERIFY(n.load(select));
    QCOMPARE(selections.size(), 0);
    QCOMPARE(n.recordStep(), qMakePair(current, previous));
    // The table's own selection must agree with the record the view holds.
    QCOMPARE(table(n.list)->selectedItems().first()->data(Qt::UserRole).toInt(), current);
}

void tst_AvListEmail::cellTexts()
{
    Notices n;
    QVERIFY(n.load());
    QTableWidget *t = table(n.list);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("a b"));  // text field: one line
    QCOMPARE(t->item(0, 4)->text(), QStringLiteral("a\nb")); // string field: kept
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("12"));
    QCOMPARE(t->item(2, 2)->text(), QString()); // a zero shows empty
    QCOMPARE(t->item(0, 0)->data(Qt::UserRole).toInt(), 1);
    // The hint column holds its button.
    QVERIFY(qobject_cast<QPushButton *>(t->cellWidget(0, 5)));
    // The name does not follow the column index: it is still btn_7_1 when another column pushes
    // this one from 5 to 6.
    QCOMPARE(t->cellWidget(0, 5)->objectName(), QStringLiteral("btn_7_1"));
}

void tst_AvListEmail::pictureColumn()
{
    Notices n;
    // The picture must exist before the load, because the fill looks it up. Only red gets one, so
    // the second row shows the case without a picture.
    QVERIFY(n.fixture.f.drawImage(QStringLiteral("red.png"), Qt::red));
    QVERIFY(n.load());
    QTableWidget *t = table(n.list);
    QTableWidgetItem *red = t->item(0, 3);
    QVERIFY(!red->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(red->toolTip(), QStringLiteral("red"));
    QCOMPARE(red->text(), QString());
    QTableWidgetItem *blue = t->item(1, 3);
    QVERIFY(blue->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(blue->text(), QString());
    QCOMPARE(blue->toolTip(), QString());
    // The header keeps one letter, the name as tooltip.
    QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("S"));
    QCOMPARE(t->horizontalHeaderItem(3)->toolTip(), QStringLiteral("State"));
}

void tst_AvListEmail::sectionShapes()
{
    Notices n;
    // Two rows of six cells each: the record id and one value for each of the five columns that
    // take a cell.
    const QString rows = "1||,Hello||,||,1||,||,||:2||,Offer||,||,2||,||,";
    // Parts are split by ||; and come in the order kind, all records, records through the filter,
    // page, rows. A sixth part after the rows is accepted too.
    n.list.fillList(("L||;2||;2||;1||;" + rows + "||;9,9").toUtf8(), -1, -1, false);
    QCOMPARE(table(n.list)->rowCount(), 2);
    QCOMPARE(table(n.list)->item(1, 0)->text(), QStringLiteral("Offer"));
    // Beyond the page count the page stays.
    n.list.fillList(("L||;2||;2||;7||;" + rows).toUtf8(), -1, -1, false);
    QCOMPARE(n.list.currentPage(), 7);
    QCOMPARE(table(n.list)->rowCount(), 2);
    // Four parts: the table stays empty and the page as it was.
    n.list.fillList("L||;2||;2||;3", -1, -1, false);
    QCOMPARE(table(n.list)->rowCount(), 0);
    // The short section names page 3, but it is rejected before the page is taken over, so 7 from
    // the fill before remains.
    QCOMPARE(n.list.currentPage(), 7);
    // The earlier fills had set the flag; a rejected section leaves it false.
    QVERIFY(!n.list.fillCompleted);
    // A row of the wrong width stays empty.
    n.list.fillList("L||;2||;2||;1||;1||,Hello||:2||,Offer||,||,2||,||,", -1, -1, false);
    QCOMPARE(table(n.list)->rowCount(), 2);
    // The first row brings two cells instead of six. It keeps its place in the table without
    // items, so the row after it is not shifted.
    QVERIFY(!table(n.list)->item(0, 0));
    QCOMPARE(table(n.list)->item(1, 0)->text(), QStringLiteral("Offer"));
}

// Between a turn and its answer Next goes by the total page count: three
// records on pages of one, two of them through the filter.
void tst_AvListEmail::nextAfterATurnCountsAllPages()
{
    EmailListFixture fixture;
    fixture.f.host.pages = 1;
    // The list stands alone here, with no view connected that would answer a page turn with a
    // reload.
    avListEmail list(&fixture.f.host, fixture.form, fixture.mails, QString());
    list.fillList("L||;3||;2||;1||;1||,Hello||,||,1||,||,", -1, -1, false);
    // The page is passed as a callable so that the shared check reads it anew after each click.
    listPagingChecks::nextCountsAllPages(list, [&list] { return list.currentPage(); });
}

void tst_AvListEmail::fillLetsSectionsShrinkToOnePixel()
{
    Notices n;
    n.list.fillList("L||;1||;1||;1||;1||,Hello||,||,1||,||,", -1, -1, false);
    // Qt does not let a section get smaller than the header's minimum, which otherwise comes from
    // the style and font and could enlarge a low row height or a narrow column.
    QCOMPARE(table(n.list)->verticalHeader()->minimumSectionSize(), 1);
    QCOMPARE(table(n.list)->horizontalHeader()->minimumSectionSize(), 1);
}

void tst_AvListEmail::noColumnWiresNothing()
{
    Notices n([](EmailListFixture &f) {
        // Only the entry with id 4 stays marked for the list, and a password never becomes a
        // column, so the list ends up with none.
        for (const omFormEmailField::Ptr &entry : f.form->fields)
            entry->inList = entry->id == 4; // the password only
    });
    QVERIFY(n.list.columnFieldIds.isEmpty());
    QVERIFY(!n.load());
    QVERIFY(n.fixture.f.host.requests.isEmpty());
    QVERIFY(!button(n.list, "btn_Create")->isEnabled());
    QVERIFY(!button(n.list, "btn_Next")->isEnabled());
    // The delete action is not even created, whereas the buttons exist but stay disabled.
    QVERIFY(!deleteAction(n.list));
}

// Each load turns Refresh and Journal off; a change notice turns them on,
// and Refresh has the view reload selecting the current record.
void tst_AvListEmail::refreshInARemoteProject()
{
    Notices n([](EmailListFixture &f) { f.f.host.local = false; });
    // isVisible is true only when the parents are shown as well, so the view has to be shown
    // first.
    n.view.show();
    QVERIFY(n.load());
    QToolButton *refresh = button(n.list, "btn_Refresh");
    QToolButton *journal = button(n.list, "btn_Journal");
    QVERIFY(refresh->isVisible() && journal->isVisible());
    QVERIFY(!refresh->isEnabled());
    n.view.HandleAnswer(Enums::RC_ChangeNotice);
    QVERIFY(refresh->isEnabled() && journal->isEnabled());
    table(n.list)->selectRow(1);
    refresh->click();
    // The first load and the refresh make two. Selecting the row in between adds no form data
    // request.
    QCOMPARE(n.loads(), 2);
    QVERIFY(!refresh->isEnabled());
    // The record stays selected; the previous one is the row above from the selection.
    QCOMPARE(n.recordStep(), qMakePair(2, 1));
}

// A link to an object that is gone has no column reference, so the answer has
// no cell for it: it shows empty and the other columns keep their values.
void tst_AvListEmail::linkToAMissingObjectShowsEmpty()
{
    Notices n([](EmailListFixture &f) {
        // Field 9 links to object 99, which the project does not have.
        f.f.project.addLink(f.mails, 9, 99, QStringLiteral("Gone"));
        omFormEmailField::Ptr entry(omFormEmailField::create(Enums::FT_Object, 9));
        entry->inList = true;
        // Placed between Subject and Body, so a fill that counted a cell for this column would
        // shift the values of all columns after it.
        f.form->fields.insert(1, entry);
    });
    QCOMPARE(headers(table(n.list)), (QStringList{"Subject", "Gone", "Body", "Amount\nEUR", "State", "Memo", "Note", ""}));
    QVERIFY(n.load());
    QTableWidget *t = table(n.list);
    QCOMPARE(t->rowCount(), 3);
    // The items are checked first because the lines below use them without a null check, and a
    // failed QVERIFY leaves the test.
    QVERIFY(t->item(0, 0) && t->item(0, 1) && t->item(0, 2));
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("Hello"));
    QCOMPARE(t->item(0, 1)->text(), QString());
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("a b"));
    // Amount now sits in table column 3 instead of 2, yet it still takes the third field value of
    // the answer row.
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("5"));
    // The empty cell carries its record id too, so selecting by it works as in the other columns.
    QCOMPARE(t->item(1, 1)->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(t->cellWidget(0, 6)->objectName(), QStringLiteral("btn_7_1"));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(tst_AvListEmail)
#include "tst_avlistemail.moc"
