// The balance form list on a fixture ledger, over the real engine and the
// balance form view's road with its card.
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/balance/balancecardrequest.h"
#include "runtime/lists/arealist.h"
#include "runtime/filters/ctrlfilterbal.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/views/viewformbal.h"
#include "tests/support/runtime/balanceformroad.h"
#include "tests/support/runtime/listpaging.h"
#include "tests/support/runtime/remotesimroad.h"
#include "ui_viewformbal.h"

#include <QLabel>
#include <QSplitter>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(BalanceListFixture &)>;

QTableWidget *table(QWidget &widget) { return widget.findChild<QTableWidget *>("tbl_List"); }
QToolButton *button(QWidget &widget, const char *name) { return widget.findChild<QToolButton *>(name); }

QStringList headers(QTableWidget *t)
{
    QStringList texts;
    for (int column = 0; column < t->columnCount(); ++column)
        texts << t->horizontalHeaderItem(column)->text();
    return texts;
}

QString rowColour(QTableWidget *t, int row)
{
    QTableWidgetItem *item = t->item(row, 0);
    return item ? item->data(Qt::BackgroundRole).toString() : QStringLiteral("<none>");
}

// A ledger in the real balance form view: its list and card.
struct Ledger
{
    explicit Ledger(const SetUp &setUp = {})
        : fixture(setUp), road(fixture.f.host, fixture.form), list(*road.view->list), card(*road.view->card)
    {
    }
    BalanceListFixture fixture;
    BalanceViewRoad road;
    avListBal &list;
    avCardBal &card;
};

} // namespace

Q_DECLARE_METATYPE(SetUp)

class tst_AvListBal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        formulas.reset(new usefulFunctions);
    }
    void init() { uiPrefs::rowHeight = 20; }
    void columnsFromTheObject();
    void passwordOnlyObjectAsksNothing();
    void firstLoadSelectsTheFirstRowAndNamesItForTheCard();
    void userSelectionAsksForThatCard();
    void emptyPageClearsTheCard();
    void hiddenCountKeepsThePaging();
    void outOfRangeWarns();
    void paintRules_data();
    void paintRules();
    void columnValueRuleColoursOnlyInTheObjectList();
    void pictureColumn();
    void badSections();
    void nextAfterATurnCountsAllPages();
    void refreshInARemoteProject();
    void recordToSelectNamesTheCard();
    void filterLookupAnswerReloadsPerSection();
    void hiddenViewFillsNothing();
    void remoteOrderAndFailure();
    void splitterKeptPerForm();
    void columnsWithoutAReference_data();
    void columnsWithoutAReference();

private:
    std::unique_ptr<usefulFunctions> formulas;
};

void tst_AvListBal::columnsFromTheObject()
{
    Ledger l;
    QCOMPARE(l.list.columnFieldIds, (QList<int>{1, 2, 4}));
    // The password and the card-only fields are no columns; the last column is the filler.
    QCOMPARE(headers(table(l.list)), (QStringList{"Name", "Sum\nEUR", "Kind", ""}));
    QCOMPARE(l.road.view->listRequest(),
             QStringLiteral("1||;L||;t1||;1||.0||:1||.1||:1||.2||:1||.4||;||;500||,0||;"));
}

void tst_AvListBal::passwordOnlyObjectAsksNothing()
{
    Ledger l([](BalanceListFixture &f) {
        for (omField *field : f.accounts->fields)
            if (field->id != 3)
                field->display = 2;
    });
    QVERIFY(l.list.columnFieldIds.isEmpty());
    QVERIFY(!l.road.load());
    QVERIFY(l.fixture.f.host.requests.isEmpty());
    // Unwired: turning the page sends nothing either.
    QSignalSpy pages(&l.list, &avListBal::PageChanged);
    button(l.list, "btn_Next")->click();
    QCOMPARE(pages.count(), 0);
}

void tst_AvListBal::firstLoadSelectsTheFirstRowAndNamesItForTheCard()
{
    Ledger l;
    QSignalSpy selections(&l.list, &avListBal::SelRecordChanged);
    QVERIFY(l.road.load());
    QCOMPARE(table(l.list)->rowCount(), 3);
    QCOMPARE(table(l.list)->item(0, 0)->text(), QStringLiteral("Ann"));
    QCOMPARE(table(l.list)->item(0, 0)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(l.list.currentRowKey(), QStringLiteral("1"));
    QCOMPARE(selections.count(), 0);
    QCOMPARE(l.road.cardRequests(), QStringList{"1"});
    QCOMPARE(QString::fromUtf8(l.fixture.f.host.requests.last().second),
             QStringLiteral("1||;C||;1||;0||,2||,1||,2||+0||,2||+2||,2||+3||,2||+4||:1||,3||,1||,3||+0||,3||+2||,3||+3"));
    // Ann's card: the income, then the expense, and the income's note.
    const QList<QStringList> texts = l.card.tableTexts();
    QCOMPARE(texts.size(), 3);
    const QString day1 = QDate::fromJulianDay(BalanceListFixture::day1).toString(QStringLiteral("dd.MM.yyyy"));
    const QString day2 = QDate::fromJulianDay(BalanceListFixture::day2).toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(texts.at(1).mid(1), (QStringList{day1, "100.00", "", "100.00", "first"}));
    QCOMPARE(texts.at(2).mid(1), (QStringList{day2, "", "30.00", "70.00", ""}));
    QCOMPARE(texts.at(1).at(0), QStringLiteral("Incomes"));
}

void tst_AvListBal::userSelectionAsksForThatCard()
{
    Ledger l;
    QVERIFY(l.road.load());
    QSignalSpy selections(&l.list, &avListBal::SelRecordChanged);
    table(l.list)->selectRow(1);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.first().at(0).toInt(), 2);
    QCOMPARE(selections.first().at(1).toBool(), true);
    QCOMPARE(l.road.cardRequests(), (QStringList{"1", "2"}));
    // Bob's two incomes of one day: the later one of the answer first.
    const QList<QStringList> texts = l.card.tableTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(1).mid(2, 3), (QStringList{"20.00", "", "20.00"}));
    QCOMPARE(texts.at(2).mid(2, 3), (QStringList{"10.00", "", "30.00"}));
    // A turn to the next page reloads; the view holds no record then.
    l.fixture.f.host.pages = 2;
    QVERIFY(l.road.load(2));
    QCOMPARE(l.list.currentRowKey(), QStringLiteral("2"));
    button(l.list, "btn_Next")->click();
    QCOMPARE(l.road.loads(), 3);
    QCOMPARE(l.list.currentPage(), 2);
    QCOMPARE(table(l.list)->rowCount(), 1);
    QCOMPARE(l.list.currentRowKey(), QStringLiteral("3"));
    QCOMPARE(l.road.cardRequests().last(), QStringLiteral("3"));
    QVERIFY(l.card.isEmpty()); // Cid has no movements
}

void tst_AvListBal::emptyPageClearsTheCard()
{
    Ledger l;
    QVERIFY(l.road.load());
    QVERIFY(!l.card.isEmpty());
    QSignalSpy selections(&l.list, &avListBal::SelRecordChanged);
    l.road.view->filterPanel->filterItems.insert("102", "99||.0");
    QVERIFY(l.road.load());
    QVERIFY(l.list.isEmpty());
    QCOMPARE(l.list.currentRowKey(), QString());
    QVERIFY(l.card.isEmpty());
    QCOMPARE(selections.count(), 0);
    QCOMPARE(l.road.cardRequests(), QStringList{"1"});
}

void tst_AvListBal::hiddenCountKeepsThePaging()
{
    Ledger l([](BalanceListFixture &f) { f.form->hideRecordCount = true; });
    l.fixture.f.host.pages = 2;
    l.list.show();
    QVERIFY(l.road.load());
    QCOMPARE(l.list.findChild<QLabel *>("labelRecCount")->text(), QString());
    QVERIFY(button(l.list, "btn_Next")->isVisible());
    QVERIFY(button(l.list, "btn_Next")->isEnabled());
    QVERIFY(!button(l.list, "btn_Prev")->isEnabled());
    button(l.list, "btn_Next")->click();
    QCOMPARE(l.list.currentPage(), 2);
    QVERIFY(button(l.list, "btn_Prev")->isEnabled());
    QVERIFY(!button(l.list, "btn_Next")->isEnabled());
    QCOMPARE(l.list.findChild<QLabel *>("labelRecCount")->text(), QString());

    // The same form without "hrc" writes the count.
    Ledger shown;
    QVERIFY(shown.road.load());
    QCOMPARE(shown.list.findChild<QLabel *>("labelRecCount")->text(), QStringLiteral("3 of 3"));
}

void tst_AvListBal::outOfRangeWarns()
{
    Ledger l;
    l.road.view->filterPanel->filterItems.insert("102", "1,2||.0");
    QVERIFY(l.road.load(3, true));
    QCOMPARE(l.fixture.f.host.messages, QStringList{"Record is out of filter range."});
    QCOMPARE(l.list.currentRowKey(), QStringLiteral("1"));
    // The view still names the record it asked for.
    QCOMPARE(l.road.cardRequests(), QStringList{"3"});
}

void tst_AvListBal::paintRules_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("coloured"); // per row (Ann, Bob, Cid): "y" or "n"
    QTest::newRow("number differs from 5") << "[Sum]!=5" << "C" << QStringList{"y", "n", "y"};
    QTest::newRow("radio text differs from 5") << "[Kind]!=5" << "C" << QStringList{"n", "y", "y"};
    QTest::newRow("radio ignores case") << "[Kind]=X" << "C" << QStringList{"n", "y", "n"};
    QTest::newRow("fraction with a point in a comma locale") << "[Sum]>100.5" << "de_DE" << QStringList{"y", "n", "n"};
    QTest::newRow("a column as the value") << "[Sum]<[Limit]" << "C" << QStringList{"n", "n", "n"};
}

void tst_AvListBal::paintRules()
{
    QFETCH(QString, formula);
    QFETCH(QString, locale);
    QFETCH(QStringList, coloured);
    Ledger l([&](BalanceListFixture &f) { f.addPaint(20, formula, QStringLiteral("#ff0000")); });
    QLocale::setDefault(QLocale(locale));
    QVERIFY(l.road.load());
    QCOMPARE(table(l.list)->rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << (rowColour(table(l.list), row) == QLatin1String("#ff0000") ? "y" : "n");
    QCOMPARE(shown, coloured);
}

// The object pane's list reads the same rule's value as a column.
void tst_AvListBal::columnValueRuleColoursOnlyInTheObjectList()
{
    BalanceListFixture fixture([](BalanceListFixture &f) {
        f.addPaint(20, QStringLiteral("[Sum]<[Limit]"), QStringLiteral("#ff0000"));
    });
    avListBal list(&fixture.f.host, fixture.form, fixture.accounts);
    QVERIFY(list.conditionRefs.isEmpty());
    areaList pane(&fixture.f.host, fixture.accounts, false);
    pane.prepareColumns();
    fixture.f.host.host(pane);
    fixture.f.host.load(pane);
    QTableWidget *t = table(pane);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(rowColour(t, 0), QStringLiteral("#ff0000"));
}

// An image-style radio shows the project's picture of its value, with the
// value as tooltip; a value without a picture leaves the item empty.
void tst_AvListBal::pictureColumn()
{
    Ledger l([](BalanceListFixture &f) { static_cast<omRadioField *>(f.accounts->field(4))->style = 1; });
    QVERIFY(l.fixture.f.drawImage(QStringLiteral("5.png"), Qt::green));
    QCOMPARE(l.list.imageColumns.value(2), QStringLiteral("Kind"));
    QVERIFY(l.road.load());
    QTableWidget *t = table(l.list);
    QVERIFY(!t->item(0, 2)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(t->item(0, 2)->toolTip(), QStringLiteral("5"));
    QCOMPARE(t->item(0, 2)->text(), QString());
    QVERIFY(t->item(1, 2)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(t->item(1, 2)->text(), QString());
    QCOMPARE(t->horizontalHeaderItem(2)->text(), QStringLiteral("K"));
}

void tst_AvListBal::badSections()
{
    Ledger l;
    QVERIFY(l.road.load());
    QCOMPARE(table(l.list)->rowCount(), 3);
    l.fixture.f.host.pages = 1;
    // Four or six parts: the table is left empty and the page as it was.
    l.list.fillList("L||;3||;3||;4", -1, false);
    QCOMPARE(table(l.list)->rowCount(), 0);
    l.list.fillList("L||;3||;3||;4||;1||,a||,1||,x||;extra", -1, false);
    QCOMPARE(table(l.list)->rowCount(), 0);
    QCOMPARE(l.list.currentPage(), 1);
    // A page beyond the count is kept; a row of the wrong width stays empty.
    l.list.fillList("L||;3||;3||;4||;1||,Ann||,1||,5||:2||,Bob", -1, false);
    QCOMPARE(l.list.currentPage(), 4);
    QCOMPARE(table(l.list)->rowCount(), 2);
    QCOMPARE(table(l.list)->item(0, 0)->text(), QStringLiteral("Ann"));
    QVERIFY(!table(l.list)->item(1, 0));
}

// Between a turn and its answer Next goes by the total page count: three
// records on pages of one, two of them through the filter.
void tst_AvListBal::nextAfterATurnCountsAllPages()
{
    BalanceListFixture fixture;
    fixture.f.host.pages = 1;
    avListBal list(&fixture.f.host, fixture.form, fixture.accounts);
    list.fillList("L||;3||;2||;1||;1||,Ann||,1||,5", -1, false);
    listPagingChecks::nextCountsAllPages(list, [&list] { return list.currentPage(); });
}

// Refresh and Journal show in a remote project; a change notice enables
// them, and Refresh turns both off and has the view reload.
void tst_AvListBal::refreshInARemoteProject()
{
    BalanceListFixture fixture;
    fixture.f.host.local = false;
    BalanceViewRoad road(fixture.f.host, fixture.form);
    avListBal &list = *road.view->list;
    QToolButton *refresh = button(list, "btn_Refresh");
    QToolButton *journal = button(list, "btn_Journal");
    QVERIFY(refresh->isVisible() && journal->isVisible());
    QVERIFY(!refresh->isEnabled() && !journal->isEnabled());
    QVERIFY(road.load());
    list.enableRefresh();
    QVERIFY(refresh->isEnabled() && journal->isEnabled());
    refresh->click();
    QCOMPARE(road.loads(), 2);
    QVERIFY(!refresh->isEnabled() && !journal->isEnabled());
    // A change notice through the view enables them again; Journal runs the journal.
    fixture.f.host.Response(Enums::RC_ChangeNotice,
                            QByteArray(R"({"action":"2","objId":"1","time":"2026-01-01 10:00","recKey":"1"})"));
    QVERIFY(refresh->isEnabled() && journal->isEnabled());
    int journals = 0;
    listDialogs::current().runJournal = [&](MainHost *, const QMultiMap<QString, journalEntry> &) { ++journals; };
    journal->click();
    listDialogs::current().runJournal = nullptr;
    QCOMPARE(journals, 1);

    Ledger local;
    local.list.show();
    QVERIFY(!button(local.list, "btn_Refresh")->isVisible());
}

// The record asked for ends the filters and is the card's record, found on
// the page or not.
void tst_AvListBal::recordToSelectNamesTheCard()
{
    Ledger l;
    QCOMPARE(l.road.view->cardItems, balanceCardRequest::blocks(&l.fixture.f.host, l.fixture.form));
    QVERIFY(l.road.load(57));
    const QStringList sent = l.fixture.f.host.sentPayloads(Enums::RC_FormData);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first(), QStringLiteral("1||;L||;t1||;1||.0||:1||.1||:1||.2||:1||.4||;100||,57||.-1||;500||,0||;"));
    QCOMPARE(sent.last(), balanceCardRequest::section(&l.fixture.f.host, l.fixture.form, 57));
    QCOMPARE(l.fixture.f.host.waitsEnded, 1);
    QCOMPARE(l.fixture.f.host.progressCalls, (QStringList{"show", "hide"}));
}

void tst_AvListBal::filterLookupAnswerReloadsPerSection()
{
    Ledger l;
    l.road.view->HandleAnswer(Enums::RC_FilterInit, "1||:1|||1||:2");
    QCOMPARE(l.road.loads(), 2);
    QCOMPARE(l.road.cardRequests(), (QStringList{"1", "1"}));
}

// Hidden, the view fills nothing and keeps its step, but the main window's
// wait and overlay end.
void tst_AvListBal::hiddenViewFillsNothing()
{
    Ledger l;
    QVERIFY(l.road.load());
    const QList<QStringList> card = l.card.tableTexts();
    l.road.view->hide();
    const int step = l.road.view->loadStep;
    const int waits = l.fixture.f.host.waitsEnded;
    l.road.view->HandleAnswer(Enums::RC_FormData, "L||;0||;0||;1||;");
    QCOMPARE(table(l.list)->rowCount(), 3);
    QCOMPARE(l.card.tableTexts(), card);
    QCOMPARE(l.road.view->loadStep, step);
    QCOMPARE(l.fixture.f.host.waitsEnded, waits + 1);
    QCOMPARE(l.fixture.f.host.progressCalls.last(), QStringLiteral("hide"));
    QCOMPARE(l.fixture.f.host.requests.size(), 2);
}

// Answers that come later: the list, then the card it asks for; a failed
// request ends the wait and the overlay, rows and card stay.
void tst_AvListBal::remoteOrderAndFailure()
{
    Ledger l;
    RemoteSimRoad remote(l.fixture.f.host);
    QVERIFY(l.road.load());
    QCOMPARE(remote.pending(), 1);
    QVERIFY(remote.deliverNext());
    QCOMPARE(table(l.list)->rowCount(), 3);
    QVERIFY(l.card.isEmpty());
    QCOMPARE(l.road.cardRequests(), QStringList{"1"});
    QVERIFY(remote.deliverNext());
    QCOMPARE(l.card.tableTexts().size(), 3);
    QCOMPARE(l.fixture.f.host.progressCalls.last(), QStringLiteral("hide"));

    const int waits = l.fixture.f.host.waitsEnded;
    table(l.list)->selectRow(1);
    QCOMPARE(l.fixture.f.host.progressCalls.last(), QStringLiteral("show"));
    QVERIFY(remote.failNext(QStringLiteral("lost")));
    QCOMPARE(l.fixture.f.host.progressCalls.last(), QStringLiteral("hide"));
    QCOMPARE(l.fixture.f.host.waitsEnded, waits + 1);
    QCOMPARE(table(l.list)->rowCount(), 3);
    QCOMPARE(l.card.tableTexts().size(), 3);
    QCOMPARE(l.road.view->loadStep, 0);
}

void tst_AvListBal::splitterKeptPerForm()
{
    BalanceListFixture fixture;
    QByteArray state;
    {
        BalanceViewRoad road(fixture.f.host, fixture.form);
        road.view->resize(600, 300);
        road.view->ui->splitterHor->setSizes({400, 200});
        state = road.view->ui->splitterHor->saveState();
    }
    QCOMPARE(fixture.f.host.savedSplitters, QStringList{"viewFormBal_200_splitterHor"});
    QCOMPARE(fixture.f.host.splitterState("viewFormBal_200_splitterHor"), state);
    // Not while the main window closes.
    fixture.f.host.windowClosing = true;
    { BalanceViewRoad road(fixture.f.host, fixture.form); }
    QCOMPARE(fixture.f.host.savedSplitters.size(), 1);
}

void tst_AvListBal::columnsWithoutAReference_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

// A hint field and a link to an object that is gone have no column reference,
// so the answer has no cell for them: they show empty and the other columns
// keep their values.
void tst_AvListBal::columnsWithoutAReference()
{
    QFETCH(bool, remote);
    Ledger l([](BalanceListFixture &f) {
        f.f.project.addField(f.accounts, Enums::FT_Hint, 8, QStringLiteral("Help"));
        f.f.project.addLink(f.accounts, 9, 99, QStringLiteral("Gone"));
        f.accounts->fields.move(f.accounts->fields.size() - 2, 1);
        f.accounts->fields.move(f.accounts->fields.size() - 1, 3);
    });
    QCOMPARE(headers(table(l.list)), (QStringList{"Name", "Help", "Sum\nEUR", "Gone", "Kind", ""}));
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(l.fixture.f.host) : nullptr);
    QVERIFY(l.road.load());
    if (road)
        QVERIFY(road->deliverNext());
    QTableWidget *t = table(l.list);
    QCOMPARE(t->rowCount(), 3);
    const QStringList texts[] = {{"Ann", "", "150.0", "", "5"}, {"Bob", "", "5.0", "", "x"}, {"Cid", "", "", "", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            QTableWidgetItem *item = t->item(row, column);
            QVERIFY2(item, qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
            QCOMPARE(item->text(), texts[row].at(column));
            QCOMPARE(item->data(Qt::UserRole).toInt(), row + 1);
        }
    }
    QCOMPARE(l.road.cardRequests(), QStringList{"1"});
    if (road)
        QVERIFY(road->deliverNext());
    QCOMPARE(l.card.tableTexts().size(), 3);
}

QTEST_MAIN(tst_AvListBal)
#include "tst_avlistbal.moc"
