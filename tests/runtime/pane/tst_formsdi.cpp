// The object pane on a fixture project with a back-linked object, over the
// real request engine.
#include "core/str.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/pane/formsdi.h"
#include "runtime/pane/panerequests.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/temptrash.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The object's pane, hosted and shown as the main window shows it.
std::unique_ptr<formSdi> shownPane(ListFixture &f, omObject *object)
{
    // The pane keeps a pointer to the fixture's host. Its object name, formSdi_12 for Orders, is
    // the prefix of the keys under which the splitter states are stored, such as
    // formSdi_12_splitterListFilter.
    auto pane = std::make_unique<formSdi>(&f.host, object);
    pane->setObjectName(QStringLiteral("formSdi_%1").arg(pane->list()->objectId));
    f.host.host(*pane);
    pane->resize(800, 500);
    pane->show();
    return pane;
}

// Orders (12): a name and a client link back-linked by the client's "Last
// order" (field 7); Clients (40): Ann, whose last order is 2, and Bob.
struct PaneFixture
{
    // Panes use this fixture's host until they are gone, and save their splitters to it while
    // being destroyed. A test therefore declares the fixture before its panes, so that the panes
    // go first.
    ListFixture f;
    omObject *orders = nullptr;
    omObject *clients = nullptr;
    omObjLinkField *client = nullptr;

    // Fields, links and filters are set up before build() makes the tables, and rows go in after
    // it. A non-empty clientLookup turns the client link into a filter that starts with that text;
    // nameFilter 1 puts the name filter below the list, 0 leaves it out.
    explicit PaneFixture(int records = 3, const QString &clientLookup = QString(), int nameFilter = 1)
    {
        clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addLink(clients, 7, 12, QStringLiteral("Last order"));
        orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"))->filter = nameFilter;
        client = f.project.addLink(orders, 12, 40, QStringLiteral("Client"));
        // Pairs the order's client link with field 7 of Clients. This is what makes a deletion of
        // an order reset the client's "Last order"; tests set it to -1 to take the pairing away.
        client->backlinkFieldId = 7;
        if (!clientLookup.isEmpty()) {
            client->filter = 1;
            client->filterInitial = clientLookup;
        }
        orders->sortField = -1;
        if (!f.build())
            qFatal("fixture tables");
        // Ann's last order is 2, so deleting order 2 must turn her field 7 into -1, while Bob
        // starts at -1. Below, order 3 goes to Bob and each other order to Ann, so a filter on Ann
        // leaves 1 and 2 of three orders.
        f.insertRows(40, {"f0", "f1", "f7"}, {{1, "Ann", 2}, {2, "Bob", -1}});
        QList<QVariantList> rows;
        for (int id = 1; id <= records; ++id)
            rows << QVariantList{id, QStringLiteral("Order %1").arg(id), id == 3 ? 2 : 1};
        if (!rows.isEmpty())
            f.insertRows(12, {"f0", "f1", "f12"}, rows);
    }

    std::unique_ptr<formSdi> pane(omObject *object = nullptr) { return shownPane(f, object ? object : orders); }

    QStringList orderNames()
    {
        return FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f1 FROM t12 ORDER BY f0"));
    }
    QString lastOrderOf(int clientId)
    {
        // The value comes back as text: "2" for a link to order 2, "-1" for no link, and an empty
        // string if there is no such client.
        return FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f7 FROM t40 WHERE f0 = ?"), {clientId})
            .value(0);
    }
    QString recordFolder(int recId)
    {
        // Files of a record live under the object id and then the record id, so order 2 has
        // _files/12/2. A trashed folder is therefore known by its record id alone, "2".
        return QDir(f.project.folder()).filePath(QStringLiteral("_files/12/%1").arg(recId));
    }
    void makeRecordFolder(int recId)
    {
        QDir().mkpath(recordFolder(recId));
        QFile file(recordFolder(recId) + QStringLiteral("/a.txt"));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
};

// The column part of Orders' list and card as the pane sends them.
const QByteArray listColumns = "12||.0||:12||.1||:12||.12||,40||.1";
// "||:" parts the columns and "||," the steps of a link: 12||.12||,40||.1 goes through field 12 of
// Orders to field 1 of Clients. Unlike the list, the card does not ask for field 0, and it adds
// the bare link 12||.12 after the client's name.
const QByteArray cardColumns = "12||.1||:12||.12||,40||.1||:12||.12";

QTableWidget *tableOf(formSdi &pane)
{
    return pane.list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

int rowId(QTableWidget *table, int row)
{
    // The record id sits in the user data of the first column's item. A row without that item
    // gives -2, which can't be confused with the -1 selectedId() returns when no row is current.
    return table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2;
}

QList<int> rowIds(formSdi &pane)
{
    QList<int> ids;
    QTableWidget *table = tableOf(pane);
    for (int row = 0; row < table->rowCount(); ++row)
        ids << rowId(table, row);
    return ids;
}

int selectedId(formSdi &pane)
{
    QTableWidget *table = tableOf(pane);
    return table->currentRow() < 0 ? -1 : rowId(table, table->currentRow());
}

// The requests sent since `from`, as "code:payload".
QStringList requestsSince(const TestFormHost &host, int from)
{
    QStringList texts;
    for (int i = from; i < host.requests.size(); ++i)
        texts << QStringLiteral("%1:%2").arg(host.requests.at(i).first).arg(QString::fromUtf8(host.requests.at(i).second));
    return texts;
}

QString request(int code, const QByteArray &payload)
{
    return QStringLiteral("%1:%2").arg(code).arg(QString::fromUtf8(payload));
}

// Shifts (50): Name (filter below the list) and Start, a time the list sorts
// by. Earlier cards stored times as shown ("HH:mm"), the card now as "HHmm":
// 1 Early 08:15, 2 Lunch 0945, 3 Noon 09:30, 4 Morning 0900.
struct ShiftsFixture
{
    enum { Shifts = 50, Name = 1, Start = 2 };
    ListFixture f;
    omObject *shifts = nullptr;

    ShiftsFixture()
    {
        shifts = f.project.addObject(Shifts, QStringLiteral("Shifts"));
        f.project.addField(shifts, Enums::FT_String, Name, QStringLiteral("Name"))->filter = 1;
        f.project.addField(shifts, Enums::FT_Time, Start, QStringLiteral("Start"));
        shifts->sortField = Start;
        if (!f.build())
            qFatal("fixture tables");
        // Sorted as plain text these would come out 1, 4, 2, 3, because "0945" is less than
        // "09:30": the digit 4 sorts before the colon. By time, 09:30 comes before 09:45, so the
        // right order is 1, 4, 3, 2, and the last two rows show whether both forms are really
        // compared as times.
        f.insertRows(Shifts, {"f0", "f1", "f2"},
                     {{1, "Early", "08:15"}, {2, "Lunch", "0945"}, {3, "Noon", "09:30"}, {4, "Morning", "0900"}});
    }
};

int columnNamed(QTableWidget *table, const QString &caption)
{
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->horizontalHeaderItem(column) && table->horizontalHeaderItem(column)->text() == caption)
            return column;
    return -1;
}

} // namespace

// Drives the pane through its public calls and through the signals of its list and card, then
// compares what the host recorded: requests, messages, progress calls and saved splitters. A
// request is normally answered before the call that sent it returns, so results can be checked on
// the next line. Tests that create a RemoteSimRoad hold the answers back until deliverAll(), which
// shows the state in between.
class tst_FormSdi : public QObject
{
    Q_OBJECT
private slots:
    void firstLoadSendsListAndCardInOneRequest();
    void selectionLoadsTheCardAlone();
    void lookupGoesFirstAndKeepsTheRecord();
    void filterApplicationResetsAndDropsTheRecord();
    void timesOfBothStoredForms_data();
    void timesOfBothStoredForms();
    void filterAreaAndSplitterRestore_data();
    void filterAreaAndSplitterRestore();
    void splittersSavedUnlessClosing();
    void ctrlArrowsCollapseAndRestoreTheCard();
    void dispatch_data();
    void dispatch();
    void answerSectionsAsBytes_data();
    void answerSectionsAsBytes();
    void hiddenPaneEndsTheWaitOnly();
    void remoteSelectionShowsProgressAndNoticeEnablesRefresh();
    void eachPaneKeepsItsOwnReadMark();
    void recordCardsOpenWithTheCardTabs();
    void clearAndAfterAddEdit();
    void lastPageLoad_data();
    void lastPageLoad();
    void objectWithoutColumnsOrTableSendsNothing();
    void compositeWarnings_data();
    void compositeWarnings();
    void deletionPayloads_data();
    void deletionPayloads();
    void deletionRemovesRowClearsReferencesAndTrashes();
    void untrashableFolderIsReported();
    void deletionOfTheFirstRowSelectsTheNewFirstRow();
    void declinedDeletionSendsNothing();
    void refusedDeletionKeepsEverything();
    void remoteDeletionTrashesOnlyAfterTheAnswer();
};

void tst_FormSdi::firstLoadSendsListAndCardInOneRequest()
{
    PaneFixture p;
    auto pane = p.pane();
    pane->LoadData(2);
    // Both sections travel in one payload, parted by "|||". The L section asks for the list and
    // carries the locating item 100||,2 for the wanted record. The D section leaves its record
    // part empty, because the card to show depends on the row the list ends up on.
    QCOMPARE(requestsSince(p.f.host, 0),
             QStringList{request(Enums::RC_FormData, "12||;L||;t12||;" + listColumns + "||;100||,2||.-1||;500||,0||;"
                                                         "|||12||;D||;||;" + cardColumns)});
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2, 3}));
    QCOMPARE(selectedId(*pane), 2);
    QCOMPARE(pane->card()->recId, 2);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 2"));
    QCOMPARE(pane->currentRecordId(), 2);
    QCOMPARE(p.f.host.progressCalls.last(), QString("hide"));
    QVERIFY(!p.f.host.progressShown);
}

void tst_FormSdi::selectionLoadsTheCardAlone()
{
    PaneFixture p;
    auto pane = p.pane();
    pane->LoadData(1);
    const int before = p.f.host.requests.size();
    tableOf(*pane)->selectRow(2);
    // With the row known, the D section stands alone and names its record, 3. The list is not read
    // again.
    QCOMPARE(requestsSince(p.f.host, before), QStringList{request(Enums::RC_FormData, "12||;D||;3||;" + cardColumns)});
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 3"));
    QCOMPARE(pane->currentRecordId(), 3);
    // The neighbour is the record in the row above, 2 for record 3. A deletion reloads the list
    // with this record as the one to select.
    QCOMPARE(pane->neighbourRecordId(), 2);
    // A local selection shows no progress.
    QVERIFY(!p.f.host.progressShown);
}

void tst_FormSdi::lookupGoesFirstAndKeepsTheRecord()
{
    PaneFixture p(3, QStringLiteral("Ann"));
    auto pane = p.pane();
    pane->LoadData(2);
    const QStringList sent = requestsSince(p.f.host, 0);
    // The filter starts with the text "Ann", but the list is filtered by the client's record id. A
    // first request has to turn the text into id 1 before the list request can carry 10||,12||.1.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0), request(Enums::RC_FilterInit, "12;40;1;Ann"));
    QVERIFY2(sent.at(1).startsWith(request(Enums::RC_FormData, "12||;L||;t12||;" + listColumns + "||;")), qPrintable(sent.at(1)));
    // The client item from the lookup, then the record the pane was opened with.
    QVERIFY2(sent.at(1).contains("||;10||,12||.1||:100||,2||.-1||;500||,0||;"), qPrintable(sent.at(1)));
    // Order 3 belongs to Bob and drops out. Order 2, the record asked for, passes the filter and
    // stays selected.
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2}));
    QCOMPARE(selectedId(*pane), 2);
    // Looked up once per pane.
    pane->LoadData();
    QCOMPARE(p.f.host.requests.last().first, int(Enums::RC_FormData));
    // Two requests from the first load and one from the second; another lookup would make it four.
    QCOMPARE(p.f.host.requests.size(), 3);
}

void tst_FormSdi::filterApplicationResetsAndDropsTheRecord()
{
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(3);
    QCOMPARE(pane->card()->recId, 3);
    auto *edit = pane->belowFilter()->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The text goes out in upper case, as ORDER 1 in the payload below, and still finds "Order 1",
    // so the match does not depend on case.
    edit->setText(QStringLiteral("Order 1"));
    const int before = p.f.host.requests.size();
    pane->belowFilter()->findChild<QToolButton *>(QStringLiteral("btn_Apply"))->click();
    const QStringList sent = requestsSince(p.f.host, before);
    QCOMPARE(sent.size(), 1);
    // No locating item after the first load, and the page starts again.
    QVERIFY2(sent.first().contains("||;1||,1||.ORDER 1||;500||,0||;|||"), qPrintable(sent.first()));
    QVERIFY(!sent.first().contains("100||,"));
    QCOMPARE(rowIds(*pane), QList<int>{1});
    // Record 3, shown before, is no longer in the list, so the card follows the selection to the
    // first row that is left.
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 1"));
    // Applying the same filter again changes nothing and sends nothing.
    pane->belowFilter()->findChild<QToolButton *>(QStringLiteral("btn_Apply"))->click();
    QCOMPARE(p.f.host.requests.size(), before + 1);
}

void tst_FormSdi::timesOfBothStoredForms_data()
{
    QTest::addColumn<QString>("nameFilter");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("times");
    QTest::newRow("whole list") << "" << QList<int>{1, 4, 3, 2} << QStringList{"08:15", "09:00", "09:30", "09:45"};
    // The filter matches anywhere in the name: Morning, Noon and Lunch contain an "n", Early does
    // not. The remaining rows keep their order by time.
    QTest::newRow("filtered by name") << "n" << QList<int>{4, 3, 2} << QStringList{"09:00", "09:30", "09:45"};
}

// The list, its filter and the detail card show and order a time alike in
// either stored form.
void tst_FormSdi::timesOfBothStoredForms()
{
    QFETCH(QString, nameFilter);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, times);
    ShiftsFixture s;
    auto pane = shownPane(s.f, s.shifts);
    pane->LoadData(1);
    if (!nameFilter.isEmpty()) {
        pane->belowFilter()->findChild<QLineEdit *>()->setText(nameFilter);
        pane->belowFilter()->findChild<QToolButton *>(QStringLiteral("btn_Apply"))->click();
    }
    QCOMPARE(rowIds(*pane), ids);
    QTableWidget *table = tableOf(*pane);
    const int column = columnNamed(table, QStringLiteral("Start"));
    QVERIFY(column >= 0);
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, column)->text(), times.at(row));
        // Selecting a row loads its card at once. For row 0 this may change nothing, since the
        // load has already made that row current; the card shown is then the right one already.
        table->selectRow(row);
        QCOMPARE(pane->card()->recId, ids.at(row));
        QCOMPARE(pane->card()->fieldEditorText(ShiftsFixture::Start), times.at(row));
    }
}

void tst_FormSdi::filterAreaAndSplitterRestore_data()
{
    QTest::addColumn<int>("nameFilter");
    QTest::addColumn<bool>("areaShown");
    QTest::newRow("below-list field") << 1 << true;
    QTest::newRow("no below-list field") << 0 << false;
}

void tst_FormSdi::filterAreaAndSplitterRestore()
{
    QFETCH(int, nameFilter);
    QFETCH(bool, areaShown);
    PaneFixture p(1, QString(), nameFilter);
    // A splitter's saved state also holds its handle width. This state is stored with a width of
    // 4, so the 9 or 0 expected below only comes out if the pane sets its own width after
    // restoring the state.
    QSplitter stored(Qt::Vertical);
    stored.addWidget(new QWidget);
    stored.addWidget(new QWidget);
    stored.setHandleWidth(4);
    stored.setSizes({300, 100});
    p.f.host.splitterStates.insert(QStringLiteral("formSdi_12_splitterListFilter"), stored.saveState());
    auto pane = p.pane();
    auto *filter = pane->findChild<QSplitter *>(QStringLiteral("splitterListFilter"));
    QWidget *area = filter->widget(1);
    QCOMPARE(filter->handleWidth(), areaShown ? 9 : 0);
    // Without a field to show, the filter area is squeezed to a maximum height of 0, and its
    // handle has no width and is disabled, so the restored 300 to 100 split can't open an empty
    // area.
    QCOMPARE(area->maximumHeight() == 0, !areaShown);
    // Qt gives each widget in a splitter a handle, and the one at index 0 is always hidden. Handle
    // 1 is the one between the list and the filter area.
    QCOMPARE(filter->handle(1)->isEnabled(), areaShown);
}

void tst_FormSdi::splittersSavedUnlessClosing()
{
    PaneFixture p(1);
    {
        // The inner scope destroys the pane, and its destruction is what saves the two splitters,
        // in the order checked below.
        auto pane = p.pane();
        pane->findChild<QSplitter *>(QStringLiteral("splitterList_Detail"))->setSizes({500, 300});
    }
    QCOMPARE(p.f.host.savedSplitters,
             (QStringList{"formSdi_12_splitterList_Detail", "formSdi_12_splitterListFilter"}));
    // The stored layout comes back in the next pane.
    auto again = p.pane();
    const QList<int> sizes = again->findChild<QSplitter *>(QStringLiteral("splitterList_Detail"))->sizes();
    // The two sizes add up to the pane's full width of 800, but the handle needs some of it, so Qt
    // adjusts them by a few pixels. The check allows for that.
    QVERIFY2(qAbs(sizes.value(0) - 500) < 12 && qAbs(sizes.value(1) - 300) < 12, qPrintable(QString::number(sizes.value(0))));
    p.f.host.savedSplitters.clear();
    // With the main window marked as closing, destroying the pane must leave the stored states
    // alone. The list was cleared just before, so anything in it would come from this pane.
    p.f.host.windowClosing = true;
    again.reset();
    QVERIFY(p.f.host.savedSplitters.isEmpty());
}

void tst_FormSdi::ctrlArrowsCollapseAndRestoreTheCard()
{
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(1);
    auto *splitter = pane->findChild<QSplitter *>(QStringLiteral("splitterList_Detail"));
    splitter->setSizes({500, 300});
    // The sizes are read back rather than taken as 500 and 300, since Qt fits them to the space
    // available. The restored sizes have to match these exactly.
    const QList<int> before = splitter->sizes();
    QTableWidget *table = tableOf(*pane);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(splitter->sizes().at(1), 0);
    // A second press on a collapsed card must not store the collapsed sizes over the saved ones,
    // or Ctrl+Left would bring back a card of width 0.
    QTest::keyClick(table, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(splitter->sizes().at(1), 0);
    QTest::keyClick(table, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(splitter->sizes(), before);
    // Nothing saved: nothing changes, and the key still does not reach the table.
    QTest::keyClick(table, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(splitter->sizes(), before);
    QCOMPARE(table->currentColumn(), 0);
    // Without Ctrl the arrow is left to the table and moves the current cell from column 0 to
    // column 1.
    QTest::keyClick(table, Qt::Key_Right);
    QCOMPARE(table->currentColumn(), 1);
}

void tst_FormSdi::dispatch_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("sent");   // requests after the answer
    QTest::addColumn<bool>("hintShown");
    QTest::addColumn<bool>("progressHidden");
    const QString card = request(Enums::RC_FormData, "12||;D||;2||;" + cardColumns);
    // Unlike the first load, this reload carries no locating item, and its D section again leaves
    // the record part empty. Saved SMS values need only the card of the current record, 2, and
    // leave the list alone.
    const QString reload = request(Enums::RC_FormData, "12||;L||;t12||;" + listColumns + "||;||;500||,0||;|||12||;D||;||;" + cardColumns);
    QTest::newRow("hint of this object") << int(Enums::RC_Hint) << QByteArray("12||;Text") << QStringList() << true << true;
    QTest::newRow("hint of another object") << int(Enums::RC_Hint) << QByteArray("13||;Text") << QStringList() << false << true;
    QTest::newRow("hint in three parts") << int(Enums::RC_Hint) << QByteArray("12||;Text||;x") << QStringList() << false << true;
    QTest::newRow("saved SMS values") << int(Enums::RC_SaveValues) << QByteArray() << QStringList{card} << false << true;
    QTest::newRow("import done") << int(Enums::RC_ImportData) << QByteArray("5") << QStringList{reload} << false << true;
    // A code the pane does not handle must not touch the progress display either, since the wait
    // may belong to someone else's request.
    QTest::newRow("other code") << int(Enums::RC_CalcSum) << QByteArray("1") << QStringList() << false << false;
    // Cut at "|||" this gives "L" and "x", neither with the parts a section needs. Both are passed
    // over without changing a row, but the progress is still hidden.
    QTest::newRow("section without parts") << int(Enums::RC_FormData) << QByteArray("L|||x") << QStringList() << false << true;
}

void tst_FormSdi::dispatch()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, sent);
    QFETCH(bool, hintShown);
    QFETCH(bool, progressHidden);
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(2);
    const int before = p.f.host.requests.size();
    const QList<int> rows = rowIds(*pane);
    p.f.host.progressCalls.clear();
    // The answer is handed in directly, without a request of the pane's own. What is counted
    // afterwards is therefore only what the answer itself sets off.
    pane->HandleAnswer(code, data);
    QCOMPARE(requestsSince(p.f.host, before), sent);
    QCOMPARE(p.f.host.progressCalls.contains("hide"), progressHidden);
    bool shown = false;
    // The hint appears in one of the list's labels. All of them are searched for the exact text,
    // so the test does not depend on which label it is.
    for (auto *label : pane->list()->findChildren<QLabel *>())
        shown = shown || label->text() == "Text";
    QCOMPARE(shown, hintShown);
    QCOMPARE(rowIds(*pane), rows);
}

void tst_FormSdi::answerSectionsAsBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    // Splitting an empty string gives one empty section, not none, and the byte version has to do
    // the same.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one section") << QByteArray("L||;1||;2");
    QTest::newRow("two sections") << QByteArray("L||;1||,a||:2||,b|||D||;5||,x");
    QTest::newRow("bars inside") << QByteArray("a||b|c|||d|");
    // Cuts are made from the left at the first three bars. Four bars before "b" give an empty
    // section and "|b"; the six bars of the next row give "x", an empty section and "y".
    QTest::newRow("four bars") << QByteArray("||||b");
    QTest::newRow("six bars") << QByteArray("x||||||y");
    QTest::newRow("separator at the end") << QByteArray("L||;1|||");
    QTest::newRow("bars at the end") << QByteArray("L||;1||");
    // In UTF-8 every byte of a multi-byte letter is 0x80 or above, so none can be taken for a bar
    // (0x7C). Cutting before decoding thus never splits a letter.
    QTest::newRow("multi-byte letters") << QString::fromUtf8("Öl||;ä|||ж||,中").toUtf8();
}

// The undecoded sections are cut where the decoded answer is cut.
void tst_FormSdi::answerSectionsAsBytes()
{
    QFETCH(QByteArray, data);
    QStringList decoded;
    for (const QByteArray &section : paneRequests::sectionBytes(data))
        decoded << QString::fromUtf8(section);
    QCOMPARE(decoded, QString::fromUtf8(data).split(Str::sepSections()));
    QCOMPARE(paneRequests::sections(data), decoded);
}

void tst_FormSdi::hiddenPaneEndsTheWaitOnly()
{
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(2);
    pane->hide();
    const int waits = p.f.host.waitsEnded;
    p.f.host.progressCalls.clear();
    // The answer has a list and a card section that a visible pane would try to fill in. A hidden
    // one keeps its old rows and card, but must still end the wait and hide the progress, or the
    // main window would go on waiting.
    pane->HandleAnswer(Enums::RC_FormData, "L||;0||;0||;||;|||D||;x");
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2, 3}));
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 2"));
    QCOMPARE(p.f.host.waitsEnded, waits + 1);
    QCOMPARE(p.f.host.progressCalls, QStringList{"hide"});
}

void tst_FormSdi::remoteSelectionShowsProgressAndNoticeEnablesRefresh()
{
    PaneFixture p(3);
    auto pane = p.pane();
    // From here on requests stay unanswered until deliverAll(), which returns how many answers it
    // delivered. The checks before that call see the pane while it waits.
    RemoteSimRoad road(p.f.host);
    pane->LoadData(1);
    auto *refresh = pane->list()->findChild<QAbstractButton *>(QStringLiteral("btn_Refresh"));
    QVERIFY(refresh);
    QVERIFY(!refresh->isEnabled());
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2, 3}));
    p.f.host.progressCalls.clear();
    tableOf(*pane)->selectRow(1);
    // The card request is on its way and not yet answered, so the progress is shown. With a local
    // engine the same selection shows none.
    QCOMPARE(p.f.host.progressCalls, QStringList{"show"});
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 2"));
    road.push(Enums::RC_ChangeNotice,
              R"({"time":"10:00","action":"edit","objId":"12","recKey":"2","user":"ann"})");
    QVERIFY(refresh->isEnabled());
    pane->LoadData(2);
    // The button is already off although the answer to this load has not been delivered: sending
    // the load is enough.
    QVERIFY(!refresh->isEnabled());
}

// Every pane keeps its own read mark in the main window's one journal: a load
// marks the notices read for that pane's Journal only, and nothing is removed.
void tst_FormSdi::eachPaneKeepsItsOwnReadMark()
{
    PaneFixture p(3);
    auto orders = p.pane();
    auto clients = p.pane(p.clients);
    RemoteSimRoad road(p.f.host);
    orders->LoadData(1);
    clients->LoadData(1);
    QCOMPARE(road.deliverAll(), 2);
    QStringList shown;
    // The dialog hook is shared by the whole program, and this lambda holds a reference to the
    // local list of names. It is set back to null below, before that list goes out of scope.
    listDialogs::current().runJournal = [&shown](MainHost *, const QMultiMap<QString, journalEntry> &notices) {
        QStringList users;
        for (const journalEntry &entry : notices)
            users << entry.user;
        shown << users.join(QLatin1Char(','));
    };
    const auto journalOf = [](formSdi &pane) {
        // A failing QVERIFY inside a lambda leaves only the lambda. The test would run on, and the
        // comparison at its end would miss an entry.
        QVERIFY(QMetaObject::invokeMethod(pane.list(), "btnJournalClicked"));
    };
    road.push(Enums::RC_ChangeNotice, R"({"time":"10:00","action":"10","objId":"12","recKey":"2","user":"ann"})");
    journalOf(*orders);
    journalOf(*clients);
    clients->LoadData(2);
    QCOMPARE(road.deliverAll(), 1);
    journalOf(*orders);
    journalOf(*clients);
    road.push(Enums::RC_ChangeNotice, R"({"time":"10:05","action":"20","objId":"11","recKey":"3","user":"bob"})");
    journalOf(*orders);
    journalOf(*clients);
    orders->LoadData(2);
    QCOMPARE(road.deliverAll(), 1);
    journalOf(*orders);
    listDialogs::current().runJournal = nullptr;
    // Both panes first see ann. Clients loads, so orders still shows ann and clients nothing.
    // After bob's notice, orders shows both and clients only bob; once orders loads, it shows
    // nothing. Bob's notice is about object 11, which neither pane shows, yet it reaches both
    // journals.
    QCOMPARE(shown, (QStringList{"ann", "ann", "ann", "", "ann,bob", "bob", ""}));
    QCOMPARE(p.f.host.journal.all().size(), 2);
}

void tst_FormSdi::recordCardsOpenWithTheCardTabs()
{
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(2);
    QSignalSpy opened(pane.get(), &formSdi::OpenModal);
    QSignalSpy goneTo(pane.get(), &formSdi::OpenSdi);
    // The pane passes these signals on with its own additions. A double click and an edit both
    // open the record on tab 1, the list's own OpenModal keeps its tab 4 and its true, and the
    // card's Goto becomes OpenSdi, which is not modal.
    emit pane->list()->DoubleClick(2);
    emit pane->list()->Edit(3);
    emit pane->list()->OpenModal(12, -1, 4, true);
    emit pane->card()->Goto(40, 1);
    QCOMPARE(opened.size(), 3);
    const QList<int> tabs{1, 2, 3, 4, 5, 6, 7, 8};
    const QVariantList expected[] = {
        {-1, 12, 2, QVariant::fromValue(tabs), 1, false, -1},
        {-1, 12, 3, QVariant::fromValue(tabs), 1, false, -1},
        {-1, 12, -1, QVariant::fromValue(tabs), 4, true, -1},
    };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(opened.at(i).at(3).value<QList<int>>(), tabs);
        for (int column : {0, 1, 2, 4, 5, 6})
            QCOMPARE(opened.at(i).at(column), expected[i].at(column));
    }
    QCOMPARE(goneTo.size(), 1);
    QCOMPARE(goneTo.first(), (QVariantList{40, 1}));
}

void tst_FormSdi::clearAndAfterAddEdit()
{
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(1);
    // The row is written straight to the table, as if a record card had saved it. The list learns
    // of it only through AfterAddEdit(), which reloads with record 4 as the one to locate.
    p.f.insertRows(12, {"f0", "f1", "f12"}, {{4, "Order 4", 2}});
    pane->AfterAddEdit(true, 12, 4);
    QVERIFY(QString::fromUtf8(p.f.host.requests.last().second).contains("||;100||,4||.-1||;"));
    QCOMPARE(selectedId(*pane), 4);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 4"));
    pane->Clear();
    QCOMPARE(tableOf(*pane)->rowCount(), 0);
    QCOMPARE(pane->card()->fieldEditorText(1), QString());
}

// The last page is known from the count the answer brings: the page read
// first may be another, and its last row is made current with its card.
void tst_FormSdi::lastPageLoad_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("keptRecords"); // the others deleted before the load
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("rows");
    // With three rows to a page, 7 records need three pages and the last holds only record 7. With
    // 8 it holds 7 and 8. When 8 shrink to 4, page 3 no longer exists and the last is page 2, with
    // record 4.
    QTest::newRow("from the first page") << 7 << 1 << 7 << 3 << QList<int>{7};
    QTest::newRow("on the last page") << 8 << 3 << 8 << 3 << QList<int>{7, 8};
    QTest::newRow("the last page gone meanwhile") << 8 << 3 << 4 << 2 << QList<int>{4};
}

void tst_FormSdi::lastPageLoad()
{
    QFETCH(int, records);
    QFETCH(int, startPage);
    QFETCH(int, keptRecords);
    QFETCH(int, page);
    QFETCH(QList<int>, rows);
    PaneFixture p(records);
    p.f.host.pages = 3;
    auto pane = p.pane();
    pane->list()->setPage(startPage);
    pane->LoadData(-1);
    QCOMPARE(pane->list()->currentPage(), startPage);
    // The rows go behind the pane's back, so the count it knows from its last load is out of date.
    // It has to take the last page from the new answer.
    QVERIFY(FixtureProject::exec(p.f.project.db(), QStringLiteral("DELETE FROM t12 WHERE f0 > ?"), {keptRecords}));
    pane->LoadLastPage();
    QCOMPARE(pane->list()->currentPage(), page);
    QCOMPARE(rowIds(*pane), rows);
    QCOMPARE(selectedId(*pane), rows.last());
    QCOMPARE(pane->currentRecordId(), rows.last());
    QCOMPARE(pane->card()->fieldEditorText(1), QStringLiteral("Order %1").arg(rows.last()));
    // A later load is the usual one again, on the page shown.
    pane->LoadData(-1);
    QCOMPARE(pane->list()->currentPage(), page);
    // LoadData(-1) names no record and selects the first row of the page. On the page with 7 and
    // 8, the selection moves from 8 back to 7.
    QCOMPARE(selectedId(*pane), rows.first());
}

void tst_FormSdi::objectWithoutColumnsOrTableSendsNothing()
{
    PaneFixture p(1);
    omObject *hidden = p.f.project.addObject(50, QStringLiteral("Hidden"));
    // The object's only field is not displayed, so the list would have no columns to ask for.
    p.f.project.addField(hidden, Enums::FT_String, 1, QStringLiteral("Name"))->display = 0;
    // A link object with one in-link has no table.
    omObject *links = p.f.project.addObject(51, QStringLiteral("Links"));
    links->type = 2;
    p.f.project.addLink(links, 1, 12, QStringLiteral("Order"))->inLink = true;
    // The two objects are added after the fixture was built, so they have to be made known to the
    // host separately. Their tables are not needed, as no request may be sent.
    p.f.project.registerIn(p.f.host);
    for (omObject *object : {hidden, links}) {
        auto pane = p.pane(object);
        p.f.host.progressCalls.clear();
        pane->LoadData(1);
        QVERIFY2(p.f.host.requests.isEmpty(), qPrintable(requestsSince(p.f.host, 0).join("\n")));
        // With nothing sent, no answer would come to hide the progress, so it must not be left
        // showing.
        QVERIFY(!p.f.host.progressShown);
        QCOMPARE(tableOf(*pane)->rowCount(), 0);
    }
    // Without a table there is nothing to delete from either.
    auto pane = p.pane(links);
    emit pane->list()->DeleteRecord(1, false);
    QVERIFY(p.f.host.requests.isEmpty());
}

void tst_FormSdi::compositeWarnings_data()
{
    QTest::addColumn<int>("unknown");
    QTest::addColumn<int>("kind"); // 1 warning box, -2 long message
    QTest::newRow("ten") << 10 << 1;
    QTest::newRow("eleven") << 11 << -2;
}

void tst_FormSdi::compositeWarnings()
{
    QFETCH(int, unknown);
    QFETCH(int, kind);
    PaneFixture p(1);
    p.f.host.constants.insert(QStringLiteral("Firm"), QStringLiteral("Shop"));
    // These four names are all known: a field, a built-in name, a constant of the host and a field
    // reached through a link. None of them may appear in the warning.
    QString formula = QStringLiteral("[Name] [~today] [Firm] [Client.Name]");
    for (int i = 1; i < unknown; ++i)
        formula += QStringLiteral(" [x%1]").arg(i);
    // The loop adds one name fewer than the count wanted, and this one makes it up: for ten, x1 to
    // x9 and then <b>. It also shows that names are escaped before they go into the HTML message.
    formula += QStringLiteral(" [<b>]");
    auto *composite = static_cast<omCompositeField *>(
        p.f.project.addField(p.orders, Enums::FT_Composite, 20, QStringLiteral("Title&Co")));
    composite->formula = formula;
    auto pane = p.pane();
    pane->LoadData(1);
    // Up to ten lines fit the plain warning box. The eleventh switches to the long message, which
    // also gets the title "Warning".
    QCOMPARE(p.f.host.messageKinds, QList<int>{kind});
    QCOMPARE(p.f.host.titles.first(), kind == 1 ? QString() : QString("Warning"));
    const QStringList lines = p.f.host.messages.first().split("<br/>");
    QCOMPARE(lines.size(), unknown);
    QCOMPARE(lines.first(), QString("Composite field \"Title&amp;Co\" formula contains an unknown field <b>\"x1\"</b>"));
    QCOMPARE(lines.last(), QString("Composite field \"Title&amp;Co\" formula contains an unknown field <b>\"&lt;b&gt;\"</b>"));
    // Once per pane.
    pane->LoadData(1);
    QCOMPARE(p.f.host.messages.size(), 1);
}

void tst_FormSdi::deletionPayloads_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("backLink");
    QTest::addColumn<QByteArray>("payload");
    // The parts are the object, its table, the record ids, the back-link and a record name. 40:7
    // is the "Last order" field of Clients. Deleting the visible records adds ":1" to the
    // back-link, and without a back-link the part stays empty but keeps its separators.
    QTest::newRow("one record") << false << true << QByteArray("12||;t12||;2||;40:7:12||;Order 2||;");
    QTest::newRow("visible records") << true << true << QByteArray("12||;t12||;2, 3||;40:7:12:1||;Order 2||;");
    QTest::newRow("one record, no back-link") << false << false << QByteArray("12||;t12||;2||;||;Order 2||;");
    QTest::newRow("visible, no back-link") << true << false << QByteArray("12||;t12||;2, 3||;||;Order 2||;");
}

void tst_FormSdi::deletionPayloads()
{
    QFETCH(bool, visible);
    QFETCH(bool, backLink);
    QFETCH(QByteArray, payload);
    TempTrash trash;
    PaneFixture p(3);
    if (!backLink)
        p.client->backlinkFieldId = -1;
    auto pane = p.pane();
    pane->LoadData(2);
    const int before = p.f.host.requests.size();
    if (visible)
        emit pane->list()->DeleteRecords(QStringLiteral("2, 3"));
    else
        emit pane->list()->DeleteRecord(2, true);
    // The deletion is looked up by its position because a reload follows it, so the last request
    // is a different one.
    QCOMPARE(p.f.host.requests.at(before), qMakePair(int(Enums::RC_DeleteRecords), payload));
    QCOMPARE(p.f.host.titles.last(), visible ? QString("Records deletion") : QString("Record deletion"));
    QCOMPARE(p.f.host.messages.last(),
             QString("Warning: all references on deleted record from other objects will be lost.\n")
                 + (visible ? "Delete visible records?" : "Delete record?"));
    // The preset answer is true for a single record and false for all visible ones, where a hasty
    // confirmation would cost more.
    QCOMPARE(p.f.host.questionDefaults.last(), !visible);
    QCOMPARE(p.orderNames(), visible ? QStringList{"Order 1"} : (QStringList{"Order 1", "Order 3"}));
    // Ann's last order was 2. It is reset only where the back-link is set; without one, the
    // request names no field to clear and her value stays 2.
    QCOMPARE(p.lastOrderOf(1), backLink ? QString("-1") : QString("2"));
}

void tst_FormSdi::deletionRemovesRowClearsReferencesAndTrashes()
{
    TempTrash trash;
    QVERIFY(trash.isValid());
    PaneFixture p(3);
    p.makeRecordFolder(2);
    p.makeRecordFolder(3);
    auto pane = p.pane();
    pane->LoadData(1);
    tableOf(*pane)->selectRow(1);
    QCOMPARE(pane->neighbourRecordId(), 1);
    // Counted after the row was selected, as that selection sends a card request of its own.
    const int before = p.f.host.requests.size();
    // Shift held: no question.
    emit pane->list()->DeleteRecord(2, false);
    QCOMPARE(p.f.host.questionsAsked, 0);
    QCOMPARE(p.f.host.requests.at(before).first, int(Enums::RC_DeleteRecords));
    // Then one reload that selects the row above.
    QCOMPARE(p.f.host.requests.size(), before + 2);
    QVERIFY(QString::fromUtf8(p.f.host.requests.last().second).contains("||;100||,1||.-1||;"));
    QCOMPARE(p.orderNames(), (QStringList{"Order 1", "Order 3"}));
    QCOMPARE(p.lastOrderOf(1), QString("-1"));
    QCOMPARE(rowIds(*pane), (QList<int>{1, 3}));
    QCOMPARE(selectedId(*pane), 1);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 1"));
    QVERIFY(!QFileInfo::exists(p.recordFolder(2)));
    // Only the folder of the deleted record moves to the trash; the folder of record 3, which
    // stays in the list, is untouched.
    QVERIFY(QFileInfo::exists(p.recordFolder(3)));
    QCOMPARE(trash.trashedNames(), QStringList{"2"});
    QCOMPARE(trash.originalPath("2"), QFileInfo(p.recordFolder(2)).absoluteFilePath());
    QVERIFY(p.f.host.messages.isEmpty());
}

// A trash that takes nothing: the folder stays and the user is told where.
void tst_FormSdi::untrashableFolderIsReported()
{
    fakeRecycleBin bin;
    bin.succeeds = false;
    PaneFixture p(3);
    p.makeRecordFolder(2);
    auto pane = p.pane();
    pane->LoadData(1);
    emit pane->list()->DeleteRecord(2, false);
    // The record is deleted even though its folder can't be moved. The failure stops neither the
    // deletion nor the reload; it only adds the message with the folder's full path.
    QCOMPARE(p.orderNames(), (QStringList{"Order 1", "Order 3"}));
    QVERIFY(QFileInfo::exists(p.recordFolder(2)));
    QVERIFY(!bin.paths.isEmpty());
    QCOMPARE(p.f.host.messages.last(), QString("The files could not be moved to the trash. They stay in:\n")
                                           + QFileInfo(p.recordFolder(2)).absoluteFilePath());
    QCOMPARE(p.f.host.messageKinds.last(), 1);
}

void tst_FormSdi::deletionOfTheFirstRowSelectsTheNewFirstRow()
{
    TempTrash trash;
    PaneFixture p(3);
    auto pane = p.pane();
    pane->LoadData(1);
    // There is no row above the first, so the reload has no neighbour to locate and the selection
    // falls on the new first row, record 2.
    QCOMPARE(pane->neighbourRecordId(), -1);
    emit pane->list()->DeleteRecord(1, true);
    QCOMPARE(rowIds(*pane), (QList<int>{2, 3}));
    QCOMPARE(selectedId(*pane), 2);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 2"));
    // The question only; no warning about a record out of range.
    QCOMPARE(p.f.host.messageKinds, QList<int>{-1});
}

void tst_FormSdi::declinedDeletionSendsNothing()
{
    TempTrash trash;
    PaneFixture p(3);
    p.makeRecordFolder(2);
    auto pane = p.pane();
    pane->LoadData(2);
    p.f.host.questionAnswer = false;
    const int before = p.f.host.requests.size();
    // Both ways of deleting are declined, for one record and for several. Each asks its own
    // question, and neither gets as far as a request.
    emit pane->list()->DeleteRecord(2, true);
    emit pane->list()->DeleteRecords(QStringLiteral("1, 2, 3"));
    QCOMPARE(p.f.host.questionsAsked, 2);
    QCOMPARE(p.f.host.requests.size(), before);
    QCOMPARE(p.orderNames().size(), 3);
    QVERIFY(QFileInfo::exists(p.recordFolder(2)));
    QVERIFY(trash.trashedNames().isEmpty());
}

void tst_FormSdi::refusedDeletionKeepsEverything()
{
    TempTrash trash;
    PaneFixture p(3);
    p.makeRecordFolder(2);
    // The trigger aborts any DELETE on the orders table, so the request reaches the engine and
    // fails there, after the user has agreed.
    QVERIFY(FixtureProject::exec(p.f.project.db(),
                                 "CREATE TRIGGER keep BEFORE DELETE ON t12 BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    auto pane = p.pane();
    pane->LoadData(2);
    const int before = p.f.host.requests.size();
    const int waits = p.f.host.waitsEnded;
    emit pane->list()->DeleteRecords(QStringLiteral("2"));
    // A refusal must end the wait as well, or the main window would stay blocked after a deletion
    // that never happened.
    QCOMPARE(p.f.host.waitsEnded, waits + 1);
    // The engine refuses: no reload, list, card, references and folder as they were.
    QCOMPARE(p.f.host.requests.size(), before + 1);
    QCOMPARE(p.orderNames().size(), 3);
    // Clearing the back-link belongs to the same request, so a refused deletion must leave Ann's
    // last order at 2.
    QCOMPARE(p.lastOrderOf(1), QString("2"));
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2, 3}));
    QCOMPARE(selectedId(*pane), 2);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 2"));
    QVERIFY(QFileInfo::exists(p.recordFolder(2)));
    QVERIFY(trash.trashedNames().isEmpty());
}

void tst_FormSdi::remoteDeletionTrashesOnlyAfterTheAnswer()
{
    TempTrash trash;
    PaneFixture p(3);
    p.makeRecordFolder(2);
    p.makeRecordFolder(3);
    auto pane = p.pane();
    RemoteSimRoad road(p.f.host);
    pane->LoadData(2);
    // The first load is answered here, so that the deletion is the one request pending below.
    QCOMPARE(road.deliverAll(), 1);
    emit pane->list()->DeleteRecords(QStringLiteral("2, 3"));
    // Sent, not yet answered: the folders stay.
    QCOMPARE(road.pending(), 1);
    QVERIFY(QFileInfo::exists(p.recordFolder(2)));
    // A pane hidden meanwhile fills nothing but still takes the folders away.
    pane->hide();
    p.f.host.progressCalls.clear();
    const int requests = p.f.host.requests.size();
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(p.orderNames(), QStringList{"Order 1"});
    QCOMPARE(trash.trashedNames(), (QStringList{"2", "3"}));
    // A hidden pane does not reload after the deletion. Its table keeps the rows 1, 2 and 3
    // although only order 1 is left in the database.
    QCOMPARE(p.f.host.requests.size(), requests);
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2, 3}));
    QCOMPARE(p.f.host.progressCalls, QStringList{"hide"});
}

QTEST_MAIN(tst_FormSdi)
#include "tst_formsdi.moc"
