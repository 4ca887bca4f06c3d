// The form views made by the main window on fixture projects: the link view
// opened from its id, its record edited on the card, its splitters kept; the
// result view's rows and a deleted source record; the balance view's card
// of the selected row and its next page; the e-mail notification view's
// record edited and deleted; the HTML views in the main area and in a window;
// the SMS view's recipients picked and sent to through the gateway client.
#include "model/omobject.h"
#include "model/fields/omnumberfield.h"
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/settings.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformemailnotify.h"
#include "runtime/views/viewformhtml.h"
#include "runtime/views/viewformresult.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "runtime/balance/avlistemail.h"
#include "tests/support/runtime/emaillistfixture.h"
#include "tests/support/temptrash.h"
#include "ui_viewformhtml.h"
#include "runtime/views/viewformsms.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/sublists/avsublistequal.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/runtime/smsfixture.h"
#include "ui_viewformsms.h"
#include "tests/support/foldertree.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/userroad.h"
#include "tests/support/runtime/balanceformroad.h"
#include "tests/support/runtime/resultlistfixture.h"
#include "ui_viewformlink.h"

#include <QDoubleSpinBox>
#include <QAction>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {
// The search goes through the whole tree below the widget, so it serves a view's list, a sub-list
// and the recipients' picker dialog alike. A null widget, such as sublists.value(0) gives when
// there is no sub-list, yields null.
QTableWidget *tableOf(QWidget *list)
{
    return list ? list->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
}

// The record's id is read from the user data of column 0, so the cell's text plays no part.
// Without a table or a current row the answer is -2, which cannot be mistaken for one of the
// positive ids the tests expect.
int currentId(QTableWidget *table)
{
    const QTableWidgetItem *item = table ? table->item(table->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -2;
}

// A missing table, row or cell reads as an empty text, so a comparison with a real text fails and
// prints both values instead of crashing. An empty result therefore does not tell a missing cell
// from a blank one.
QString cellText(QTableWidget *table, int row, int column = 0)
{
    return table && table->item(row, column) ? table->item(row, column)->text() : QString();
}

// A list fixture's project "Shop" as its files, the structure written.
FolderTree projectFiles(FixtureProject &project)
{
    // The tree is read only after the structure is on disk. A failed write gives an empty tree,
    // which startOn takes as a failure and turns into a null window.
    return project.writeStructure() ? readTree(project.folder()) : FolderTree();
}

// The main window on a copy of those files.
MainWindow *startOn(MainWindowFixture &fixture, const FolderTree &files, const QString &name = QStringLiteral("Shop"))
{
    // The copy has to be complete and the ini has to name it before the window starts, because the
    // project is opened as part of the start. Changes made later to the fixture's own project do
    // not reach this copy.
    if (files.isEmpty() || !writeTree(QDir(fixture.homePath()).filePath(QStringLiteral("Project/") + name), files))
        return nullptr;
    fixture.setIni(QStringLiteral("DB"), name);
    return fixture.start();
}
} // namespace

// The class holds no state: each test builds its own project and main window, so the tests can run
// alone or in another order. Two of them work on the fixture project's own database; those that
// call startOn work on a copy and read it through the window's host.
class tst_ViewFormLinkMaker : public QObject
{
    Q_OBJECT
private slots:
    void openEditAndReopen();
    void childAddedUpdatesTheSum();
    void resultViewDeletesASourceRecord();
    void balanceViewShowsTheCardOfTheRow();
    void emailViewEditsAndDeletes();
    void htmlViewsInTheAreaAndInAWindow();
    void smsViewSendsThroughTheGateway();
};

void tst_ViewFormLinkMaker::openEditAndReopen()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    // The three numbers come back in the names used below: 30 is the orders' object with table
    // t30, 31 the items' with t31, and 12 the link form, found as viewForm_12.
    SalesProject sales(project, 30, 31, 12);
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'First', 2, 10), "
                                               "(2, 'Second', 2, 20)"));
    // Both items carry 2 in f5, the order they belong to. Order 2 thus has two sub-list rows and
    // order 1 none, and the counts 2 and 0 show which order the sub-list follows.
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t31 (f0, f1, f5) VALUES (1, 'Bolt', 2), (2, 'Nut', 2)"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);

    // The second argument names the record to select. Record 2 is asked for because it is not the
    // first row, so a view that merely stopped at its first row would fail the check of the
    // current id.
    window->openSdiForm(12, 2, QString(), false);
    auto *view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QTableWidget *table = tableOf(view->list);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(currentId(table), 2);
    QCOMPARE(view->detail->recId, 2);
    QCOMPARE(tableOf(view->sublists.value(0))->rowCount(), 2);
    QVERIFY(view->filterMain->isVisible());

    // A new row: the card and the sub-list follow.
    table->selectRow(0);
    QCOMPARE(view->detail->recId, 1);
    QCOMPARE(tableOf(view->sublists.value(0))->rowCount(), 0);

    // Edit opens the card of the row; Save stores and the view reloads there.
    fixture.interaction.runWindowsForReal();
    UserRoad road;
    // The answer is registered before Edit is clicked, so that it is ready when the card named
    // formModal_30 appears. Problems inside the handler are collected in road.failures, since a
    // QVERIFY there would return from the lambda alone and let the test run on.
    road.answer(QStringLiteral("formModal_30"), [&](QWidget *card) {
        auto *name = card->findChild<QLineEdit *>(QStringLiteral("edit_1"));
        // The card loads its record a moment after it shows. Typing before the loaded name is in
        // the editor could be overwritten by the load, so the handler waits for First before it
        // changes anything.
        if (!QTest::qWaitFor([name] { return name && name->text() == QLatin1String("First"); }, 20000))
            road.failures << QStringLiteral("the card did not show First");
        if (!typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Primo")))
            road.failures << QStringLiteral("no editor of Name");
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(clickButton(view->list, QStringLiteral("btn_Edit")));
    // Checked before the database, so that a card that never came is reported with its own reason
    // and not as a wrong list of names.
    QVERIFY2(road.allAnswered(), qPrintable(road.report()));
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f1 FROM t30 ORDER BY f0"),
                 (QStringList{"Primo", "Second"}));
    QTRY_COMPARE(cellText(table, 0), QString("Primo"));
    QCOMPARE(currentId(table), 1);

    // Deleted from the cache: its splitters are stored; rebuilt as left.
    QSplitter *splitter = view->ui->splitter;
    splitter->setSizes({splitter->width() - 60, 60});
    // The sizes are read back because a splitter adjusts what it is given to its handle and to its
    // children's minimum sizes; the requested pair need not be the one in force.
    const QList<int> left = splitter->sizes();
    // From here on the old view, its table and its splitter must not be used. The lookup by name
    // first proves that the view is gone and later fetches the new one.
    window->clearUiCashed(-1);
    QVERIFY(!window->findChild<viewFormLink *>(QStringLiteral("viewForm_12")));
    window->openSdiForm(12, -1, QString(), false);
    view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    // The record argument was -1 this time, so the row checked next is the program's choice: it
    // comes back to order 1, the one that was current when the view was cleared.
    QCOMPARE(view->ui->splitter->sizes(), left);
    QCOMPARE(currentId(tableOf(view->list)), 1);

    // Not while the main window closes.
    Settings before;
    before.readWindowStates(window->projectIniPath());
    // The sizes are moved far from the stored ones, nearly all the width going to the other side.
    // If closing the window stored them, the state read afterwards would differ from the one read
    // before.
    view->ui->splitter->setSizes({100, view->ui->splitter->width() - 100});
    // The path is copied now because the window is not to be asked for it once closeWindow has
    // run.
    const QString iniPath = window->projectIniPath();
    fixture.closeWindow();
    Settings after;
    after.readWindowStates(iniPath);
    QCOMPARE(after.splitterStates.value("vfl_12_splitter"), before.splitterStates.value("vfl_12_splitter"));
}

void tst_ViewFormLinkMaker::resultViewDeletesASourceRecord()
{
    ResultListFixture report;
    const FolderTree files = projectFiles(report.f.project);
    MainWindowFixture fixture;
    MainWindow *window = startOn(fixture, files);
    QVERIFY(window);
    window->openSdiForm(100, -1, QString(), false);
    auto *view = window->findChild<viewFormResult *>(QStringLiteral("viewForm_100"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QTableWidget *table = tableOf(view->list);
    // Four customers and the added totals row; Total and Rest as the engine sums them.
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(cellText(table, 0), QString("Ann"));
    QCOMPARE(cellText(table, 0, 4), QString("150.50"));
    QCOMPARE(cellText(table, 0, 5), QString("49.50"));
    QCOMPARE(cellText(table, 1, 5), QString("-20.00"));
    // Row 4 is the totals row and column 5 is Rest. This 25.50 includes the -20.00 of row 1, which
    // the deletion below takes out again.
    QCOMPARE(cellText(table, 4, 5), QString("25.50"));

    table->selectRow(1);
    QCOMPARE(currentId(table), 2);
    // The answer is queued before the action is triggered, because the question comes up while
    // trigger is still running.
    fixture.interaction.expect(QMessageBox::Yes);
    // The row's menu, Delete.
    auto *remove = view->list->findChild<QAction *>(QStringLiteral("actionDelete"));
    QVERIFY(remove);
    remove->trigger();
    QVERIFY(fixture.interaction.allUsed());
    // The window works on the copy made by startOn, so the rows are read through its host; the
    // report fixture's own database still holds all four customers.
    QCOMPARE(FixtureProject::rows(window->host->openDatabase(false), "SELECT f1 FROM t1 ORDER BY f0"),
             (QStringList{"Ann", "Cid", "Dan"}));
    QTRY_COMPARE(table->rowCount(), 4);
    QCOMPARE(cellText(table, 1), QString("Cid"));
    // With three customers left the totals row has moved up to index 3. Its Rest is the old sum
    // without the deleted row: 25.50 - (-20.00) = 45.50.
    QCOMPARE(cellText(table, 3, 5), QString("45.50"));
    QVERIFY(fixture.interaction.failures().isEmpty());
}

void tst_ViewFormLinkMaker::balanceViewShowsTheCardOfTheRow()
{
    BalanceListFixture ledger;
    const FolderTree files = projectFiles(ledger.f.project);
    MainWindowFixture fixture;
    MainWindow *window = startOn(fixture, files);
    QVERIFY(window);
    // Set before the view is opened, so that its first load is already paged. Three customers at
    // two to a page give two rows on page 1 and one on page 2.
    window->pageSize = 2;
    window->openSdiForm(200, -1, QString(), false);
    auto *view = window->findChild<viewFormBal *>(QStringLiteral("viewForm_200"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QTableWidget *table = tableOf(view->list);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(currentId(table), 1);
    // Ann's income, then her expense, with the running balance.
    const QString day1 = QDate::fromJulianDay(BalanceListFixture::day1).toString(QStringLiteral("dd.MM.yyyy"));
    const QString day2 = QDate::fromJulianDay(BalanceListFixture::day2).toString(QStringLiteral("dd.MM.yyyy"));
    QList<QStringList> card = view->card->tableTexts();
    // The movements stand at indexes 1 and 2 of the three rows; mid(1) leaves out their first
    // column. The remaining cells are date, income, expense, running balance and note, so 100.00
    // less 30.00 gives the 70.00 of the second movement.
    QCOMPARE(card.size(), 3);
    QCOMPARE(card.at(1).mid(1), (QStringList{day1, "100.00", "", "100.00", "first"}));
    QCOMPARE(card.at(2).mid(1), (QStringList{day2, "", "30.00", "70.00", ""}));

    table->selectRow(1);
    card = view->card->tableTexts();
    QCOMPARE(card.size(), 3);
    // mid(2, 3) takes income, expense and balance. An income of 10.00 ending at 30.00 means that
    // the balance before it was 20.00, so the figures belong to another customer than Ann.
    QCOMPARE(card.at(2).mid(2, 3), (QStringList{"10.00", "", "30.00"}));

    // Next shows page 2 at once: Cid, who has no movements.
    QVERIFY(clickButton(view->list, QStringLiteral("btn_Next")));
    QCOMPARE(view->list->currentPage(), 2);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(cellText(table, 0), QString("Cid"));
    QVERIFY(view->card->isEmpty());
    QVERIFY(fixture.interaction.failures().isEmpty());
}

// A new item through the real card of the Items tab: the engine sums the
// items into the order, and the order's row shows the sum after the reload.
void tst_ViewFormLinkMaker::childAddedUpdatesTheSum()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    SalesProject sales(project, 30, 31, 12);
    sales.addItemSum();
    // The sum is later looked for as the text 6.25 in the order's row, so the field needs two
    // decimals. This and the tab numbers are set before writeStructure, because the window reads
    // the written project and not these objects.
    static_cast<omNumberField *>(omObject::fieldById(sales.object(30), SalesProject::Sum))->decimals = 2;
    for (omField *field : sales.object(31)->fields)
        field->tab = 1;
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'First', 2, 0), "
                                               "(2, 'Second', 2, 2.25)"));
    // The one item's 2.25 equals the sum already stored in order 2, so the project starts out
    // consistent and a change of the sum can only come from the new item.
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t31 (f0, f1, f5, f6) VALUES (1, 'Bolt', 2, 2.25)"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    window->openSdiForm(12, 2, QString(), false);
    auto *view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    QTableWidget *items = tableOf(view->sublists.value(0));
    QCOMPARE(items->rowCount(), 1);

    fixture.interaction.runWindowsForReal();
    UserRoad road;
    road.answer(QStringLiteral("formModal_31"), [&](QWidget *card) {
        auto *amount = card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_6"));
        if (!QTest::qWaitFor([card] { return card->findChild<QLineEdit *>(QStringLiteral("edit_1")); }, 20000)
            || !amount) {
            road.failures << QStringLiteral("the card has no Name or Amount");
            return;
        }
        if (!typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Nut")))
            road.failures << QStringLiteral("no editor of Name");
        // The present value is selected first so that the typed digit replaces it instead of being
        // inserted beside it. A whole number also needs no decimal separator, which depends on the
        // locale.
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("4"));
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    auto *create = view->sublists.value(0)->findChild<QToolButton *>(QStringLiteral("btnCreate"));
    QVERIFY(create);
    create->click();
    QVERIFY2(road.allAnswered(), qPrintable(road.report()));
    // The handler types just a name and an amount. The 2 in f5 of the new row therefore shows that
    // the card tied the item to the order selected in the view.
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f1, f5 FROM t31 ORDER BY f0"),
                 (QStringList{"Bolt|2", "Nut|2"}));
    // The engine adds the new amount to the old one: 2.25 + 4 = 6.25. The database is awaited
    // first and the view after it, so a failure tells whether the sum or the reload is at fault.
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f7 FROM t30 WHERE f0 = 2"), QStringList{"6.25"});
    QTableWidget *table = tableOf(view->list);
    QTRY_COMPARE(currentId(table), 2);
    // The texts of the whole current row are gathered, so the check does not depend on which
    // column shows the sum.
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->item(table->currentRow(), column))
            cells << table->item(table->currentRow(), column)->text();
    QVERIFY2(cells.contains(QStringLiteral("6.25")), qPrintable(cells.join('|')));
    QTRY_COMPARE(items->rowCount(), 2);
}

// "Notices" with its card: a record edited on the real card, then deleted
// with its folder.
void tst_ViewFormLinkMaker::emailViewEditsAndDeletes()
{
    // The callback changes the form while the fixture is being built, before projectFiles writes
    // the structure. The view's detail card, checked further down, belongs to this setup.
    EmailListFixture mails([](EmailListFixture &m) {
        m.form->tabs = {1};
        m.form->buttons = {1, 3, 4};
    });
    // Gives record 3 of object 1 a folder with a file in it. Without it the deletion of that
    // record at the end would have no folder to move to the trash.
    QVERIFY(mails.f.writeRecordFile(1, 3, QStringLiteral("a.txt")));
    const FolderTree files = projectFiles(mails.f.project);
    MainWindowFixture fixture;
    // After the fixture's folders: the trash lies in this data folder.
    TempTrash trash;
    QVERIFY(trash.isValid());
    MainWindow *window = startOn(fixture, files);
    QVERIFY(window);
    window->openSdiForm(300, -1, QString(), false);
    auto *view = window->findChild<viewFormEmailNotify *>(QStringLiteral("viewForm_300"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QTableWidget *table = tableOf(view->list);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(currentId(table), 1);
    QVERIFY(view->detail);
    QCOMPARE(view->detail->recId, 1);
    table->selectRow(1);
    QTRY_COMPARE(view->detail->recId, 2);

    fixture.interaction.runWindowsForReal();
    UserRoad road;
    road.answer(QStringLiteral("formModal_1"), [&](QWidget *card) {
        auto *subject = card->findChild<QLineEdit *>(QStringLiteral("edit_1"));
        if (!QTest::qWaitFor([subject] { return subject && subject->text() == QLatin1String("Offer"); }, 20000))
            road.failures << QStringLiteral("the card did not show Offer");
        if (!typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Deal")))
            road.failures << QStringLiteral("no editor of Subject");
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    // The fixture's form designates none of the mail's fields: the card asks.
    road.answerBox(QStringLiteral("Yes"));
    QVERIFY(clickButton(view->list, QStringLiteral("btn_Edit")));
    QVERIFY2(road.allAnswered(), qPrintable(road.report()));
    // Opened through the host, as the records edited here lie in the window's copy of the project.
    const QSqlDatabase db = window->host->openDatabase(false);
    QTRY_COMPARE(FixtureProject::rows(db, "SELECT f1 FROM t1 ORDER BY f0"),
                 (QStringList{"Hello", "Deal", "Reminder"}));
    QTRY_COMPARE(cellText(table, 1), QString("Deal"));
    QCOMPARE(currentId(table), 2);

    // Delete asks; the record goes, its folder to the trash.
    table->selectRow(2);
    auto *remove = view->list->findChild<QAction *>(QStringLiteral("actionDelete"));
    QVERIFY(remove);
    // Windows have run for real since the call above, so the question is answered by a user road
    // and not by a queued reply. A second road keeps its report to this one question.
    UserRoad asked;
    asked.answerBox(QStringLiteral("Yes"));
    remove->trigger();
    QVERIFY2(asked.allAnswered(), qPrintable(asked.report()));
    QTRY_COMPARE(FixtureProject::rows(db, "SELECT f0 FROM t1 ORDER BY f0"), (QStringList{"1", "2"}));
    QTRY_COMPARE(table->rowCount(), 2);
    // The single name is that of the record's folder, 3, and not a.txt: the folder was moved
    // whole.
    QCOMPARE(trash.trashedNames(), QStringList{"3"});
    QVERIFY(fixture.interaction.failures().isEmpty());
}

// A page in the main area with its picture from the project's folder; a
// page in a window of its own whose link opens the object pane, and which
// opens again at the size it was closed with.
void tst_ViewFormLinkMaker::htmlViewsInTheAreaAndInAWindow()
{
    EmailListFixture mails([](EmailListFixture &m) {
        auto *page = static_cast<omFormHtml *>(m.f.project.addForm(Enums::Form_Html, 310, QStringLiteral("Page"), -1));
        // The picture's host lies under the reserved domain .test, which no real server answers
        // for. An image that arrives must therefore come from the project's logo.png, matched by
        // its file name.
        page->source = QStringLiteral("<p>News</p><img src=\"http://shop.test/pics/logo.png\"/>");
        auto *popup = static_cast<omFormHtml *>(m.f.project.addForm(Enums::Form_Html, 311, QStringLiteral("Popup"), -1));
        // This mode puts the page in a window of its own; the page above keeps the default and
        // lands in the main area.
        popup->viewMode = 2;
        popup->source = QStringLiteral("<p>See the <a href=\"Mails\">Mails</a></p>");
        // A form of the object's name: the object wins.
        m.f.project.addForm(Enums::Form_Html, 312, QStringLiteral("Mails"), -1);
    });
    QVERIFY(mails.f.drawImage(QStringLiteral("logo.png"), Qt::red, 8));
    const FolderTree files = projectFiles(mails.f.project);
    MainWindowFixture fixture;
    MainWindow *window = startOn(fixture, files);
    QVERIFY(window);

    window->openSdiForm(310, -1, QString(), false);
    auto *page = window->findChild<viewFormHtml *>(QStringLiteral("viewForm_310"));
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QVERIFY(!page->isWindow());
    const QImage logo = page->ui->htmlDetail->document()
                            ->resource(QTextDocument::ImageResource, QUrl("http://shop.test/pics/logo.png"))
                            .value<QImage>();
    // A missing resource converts to a null image of size 0×0, so this line catches it before a
    // pixel is read. The size and the colour are those given to drawImage.
    QCOMPARE(logo.size(), QSize(8, 8));
    QCOMPARE(logo.pixelColor(0, 0), QColor(Qt::red));

    window->openSdiForm(311, -1, QString(), false);
    auto *popup = window->findChild<viewFormHtml *>(QStringLiteral("viewForm_311"));
    QVERIFY(popup);
    QVERIFY(popup->isWindow());
    QCOMPARE(popup->windowTitle(), QString("Popup"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTextBrowser *browser = popup->ui->htmlDetail;
    QTextCursor cursor = browser->document()->find(QStringLiteral("Mails"));
    // The found text is selected; the cursor is set one character into it so that the click falls
    // inside the link and not on its edge. The address in the markup is no part of the document's
    // text, so the search finds the visible word.
    cursor.setPosition(cursor.selectionStart() + 1);
    const QPoint at = browser->cursorRect(cursor).center();
    // cursorRect answers in the viewport's coordinates, so the events go to the viewport. Press
    // and release share one point, as a text browser follows a link on a release without a
    // selection being dragged.
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, at);
    auto *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_1"));
    QVERIFY(pane);
    QVERIFY(pane->isVisible());
    QVERIFY(!window->findChild<viewFormHtml *>(QStringLiteral("viewForm_312")));

    popup->resize(333, 222);
    const QSize closedAt = popup->size();
    // The pointer turns null when the view is really deleted, which may come only after close
    // returns. Waiting for that ensures that the next lookup of viewForm_311 finds the new window
    // and not the old one.
    QPointer<viewFormHtml> closing = popup;
    popup->close();
    QTRY_VERIFY(!closing);
    window->openSdiForm(311, -1, QString(), false);
    popup = window->findChild<viewFormHtml *>(QStringLiteral("viewForm_311"));
    QVERIFY(popup);
    QCOMPARE(popup->size(), closedAt);
    QVERIFY(fixture.interaction.failures().isEmpty());
}

void tst_ViewFormLinkMaker::smsViewSendsThroughTheGateway()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setAnswer("/gw03", 200, R"({"send":[{"status":"queued"}]})");
    SmsFixture sms;
    // These statements shape the project before projectFiles reads it; run later they would miss
    // the window's copy. One gateway row remains, and message 2 loses its recipients so that the
    // picker starts from an empty list.
    sms.exec("DELETE FROM t24 WHERE f0 = 2");
    sms.exec("UPDATE t24 SET f1 = 'gw03', f2 = 'apikey=K3' WHERE f0 = 1");
    sms.exec("UPDATE t22 SET f2 = 1");
    sms.exec("UPDATE t20 SET f2 = 'Hi [Name]' WHERE f0 = 2");
    sms.exec("DELETE FROM t20_22 WHERE f1 = 2");
    const FolderTree files = projectFiles(sms.project);
    MainWindowFixture fixture;
    QStringList builtins;
    for (int i = 1; i <= 10; ++i)
        builtins << QString();
    // The list goes by position: index 2, the third of ten entries, is the one for gw03. It is
    // written to the ini before the window starts, and the question mark at its end lets the
    // request's parameters follow.
    builtins[2] = server.baseUrl() + QStringLiteral("/gw03?");
    fixture.setIni(QStringLiteral("SmsBuiltIn"), builtins);
    MainWindow *window = startOn(fixture, files, sms.project.name);
    QVERIFY(window);
    QSqlDatabase db = window->host->openDatabase(false);

    window->openSdiForm(60, 2, QString(), false);
    auto *view = window->findChild<viewFormSMS *>(QStringLiteral("viewForm_60"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(tableOf(view->list)->rowCount(), 2);
    QCOMPARE(view->detail->fieldEditorText(2), QString("Hi [Name]"));
    QCOMPARE(tableOf(view->recipients)->rowCount(), 0);
    // A fixed clock makes the stored stamps predictable: 1 January 2000 is Julian day 2451545 and
    // 9:05 is stored as 0905, the values compared after the sending.
    view->clock = [] { return QDateTime(QDate(2000, 1, 1), QTime(9, 5)); };

    // Add: the picker of the recipients, Ann and Bob checked.
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        QTableWidget *table = tableOf(dialog);
        // Returning 0 counts as a rejected dialog, so nothing is added and the comparison of the
        // recipients fails instead of the handler using a null table.
        if (!table)
            return 0;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 1; column < table->columnCount(); ++column)
                if (table->item(row, column)
                    && QStringList({"Ann", "Bob"}).contains(table->item(row, column)->text()))
                    table->item(row, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(view->recipients->btnCreate, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    // The texts are composed after the picker has closed, so the rows are read only once composing
    // has ended. Each recipient gets a text of its own, with [Name] replaced: Hi Ann and Hi Bob.
    QTRY_VERIFY(!view->composing);
    QCOMPARE(FixtureProject::rows(db, "SELECT f2, f3 FROM t20_22 WHERE f1 = 2 ORDER BY f2"),
             (QStringList{"1|Hi Ann", "2|Hi Bob"}));
    QCOMPARE(tableOf(view->recipients)->rowCount(), 2);

    // Send: through the gateway client to the fake gateway.
    QTest::mouseClick(view->ui->ctrl_Send, Qt::LeftButton);
    // The click returns while the run is still going on; the requests are served by the event loop
    // that the next line keeps turning.
    QVERIFY(view->isSending());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isSending(), 20000);
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests.first().query.contains("apikey=K3"));
    const QString queued = QStringLiteral("gw03: queued (The message is accepted for delivery.)");
    // The three columns are the day, the time and the result; rows joins them with a bar. Both
    // recipients have the same stamp because the clock stands still.
    QCOMPARE(FixtureProject::rows(db, "SELECT f7, f8, f9 FROM t20_22 WHERE f1 = 2 ORDER BY f2"),
             (QStringList{"2451545|0905|" + queued, "2451545|0905|" + queued}));
    QCOMPARE(view->ui->progressSend->value(), 100);
    QVERIFY(fixture.interaction.failures().isEmpty());

    // A gateway that refuses: each row gets the client's error and the run ends.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. Once the server is closed
    // nothing listens there, so connections to that port are refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    window->smsBuiltinValues[QStringLiteral("gw03")] = QStringLiteral("http://127.0.0.1:%1/gw03?").arg(port);
    QTest::mouseClick(view->ui->ctrl_Send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isSending(), 20000);
    // The error's wording is not pinned, as it comes from the network layer. It is enough that
    // each row has a text other than the one left by the first run, which shows that both rows
    // were sent again.
    const QStringList refused = FixtureProject::rows(db, "SELECT f9 FROM t20_22 WHERE f1 = 2 ORDER BY f2");
    QCOMPARE(refused.size(), 2);
    for (const QString &line : refused)
        QVERIFY2(!line.isEmpty() && line != queued, qPrintable(line));

    // Closing during a run asks first; No keeps the program and the run.
    window->smsBuiltinValues[QStringLiteral("gw03")] = server.baseUrl() + QStringLiteral("/gw03?");
    FakeHttpAnswer held;
    held.body = R"({"send":[{"status":"queued"}]})";
    held.hold = true;
    // The held answer is set for both methods, so the test does not depend on which one the client
    // uses.
    server.setAnswer("GET", "/gw03", held);
    server.setAnswer("POST", "/gw03", held);
    QTest::mouseClick(view->ui->ctrl_Send, Qt::LeftButton);
    // Waits until a request has reached the server and is kept there. From then on the run cannot
    // finish by itself, so the attempt to close surely falls within it.
    QTRY_COMPARE(server.heldCount(), 1);
    fixture.interaction.expect(QMessageBox::No);
    // QWidget::close returns false when the close event was ignored, which is what the answer No
    // must lead to.
    QVERIFY(!window->close());
    QVERIFY(fixture.interaction.allUsed());
    QVERIFY(view->isSending());
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Released at each poll and not once: the answer stays set to hold, so the request for
            // the next recipient, arriving after a release, is held in its turn.
            server.releaseHeld();
            return !view->isSending();
        },
        20000));
    // The refused run had left errors in these rows. Finding the accepted text in both shows that
    // the run went on to its end after the question.
    QCOMPARE(FixtureProject::rows(db, "SELECT f9 FROM t20_22 WHERE f1 = 2 ORDER BY f2"),
             (QStringList{queued, queued}));
}

// Supplies main with an application object for the widgets. The moc file is included below it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_ViewFormLinkMaker)
#include "tst_viewformlinkmaker.moc"
