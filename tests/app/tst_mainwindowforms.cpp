/*
 * Runs the main window on a small single-user project and checks how it opens, reuses, stacks and
 * releases form windows and cards. Most tests build a Shop, which writes the project, starts the
 * window and puts recording taps in place of the real forms. A test then clicks a menu entry or
 * emits a tap's signal, and compares the calls the taps recorded with the window's own stack and
 * current ids. A card normally runs inside the call that opens it, so its script is queued
 * beforehand. The balance form test works without taps and drives the real designer dialogs down
 * to the stored structure file.
 */
#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "runtime/controls/ctrlcolor.h"
#include "model/forms/omform.h"
#include "model/forms/omformhtml.h"
#include "model/omobject.h"
#include "designer/structure/modalnewobjform.h"
#include "model/forms/omformbal.h"
#include "tests/support/data/balanceproject.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/filecontents.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/tapforms.h"
#include "tests/support/gui/tapwindow.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// A list section of the object "Clients" (12) with its id and name columns.
const QByteArray listSection = "12||;L||;t12||;12||.0||:12||.1||;||;||;";

// Objects and forms share one range of numbers: the menu button of either is tool_ plus the id,
// and openSdiForm takes both. An object's table is t plus its id. The numbers 12, 14 and 15 are
// also written out in the expected strings below, so they cannot be changed here alone.
enum Ids {
    Clients = 12,
    Orders = 14,
    Items = 15,
    LinkForm = 30,
    ResultForm = 31,
    BalanceForm = 32,
    HtmlInArea = 33,
    HtmlWindow = 34,
    SmsForm = 35,
    EmailForm = 36,
};

// The main window on the single-user project "Shop": objects, one form of
// every kind, three clients, and tap windows in place of the run-time ones.
struct Shop
{
    // Describes the project, writes it to disk, names it in the ini file and then starts the
    // window, in that order, since the window opens the project while starting. The taps come last
    // because they need the window, and no form has been opened before that.
    explicit Shop(const std::function<void(FixtureProject &)> &build = {})
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        omObject *orders = project.addObject(Orders, QStringLiteral("Orders"));
        project.addField(orders, 1, 1, QStringLiteral("Item"));
        // Three initial records with an empty one in the middle. subBatchCreatesInitialRecords
        // relies on the empty one being passed over, which leaves two cards for Orders.
        orders->initialRecords = {{{1, QStringLiteral("a")}}, {}, {{1, QStringLiteral("b")}}};
        omObject *items = project.addObject(Items, QStringLiteral("Items"));
        project.addField(items, 1, 1, QStringLiteral("Code"));
        items->initialRecords = {{{1, QStringLiteral("c")}}};
        project.addForm(Enums::Form_Link, LinkForm, QStringLiteral("Links"), Clients);
        project.addForm(Enums::Form_Result, ResultForm, QStringLiteral("Results"), Clients);
        project.addForm(Enums::Form_Balance, BalanceForm, QStringLiteral("Balance"), Clients);
        project.addForm(Enums::Form_Html, HtmlInArea, QStringLiteral("Page"), -1);
        // View mode 2 makes this page open as a window of its own; the page above keeps the
        // default mode and opens in the main area. Neither belongs to an object, hence the -1.
        static_cast<omFormHtml *>(project.addForm(Enums::Form_Html, HtmlWindow, QStringLiteral("Popup"), -1))
            ->viewMode = 2;
        project.addForm(Enums::Form_Sms, SmsForm, QStringLiteral("Texts"), Clients);
        project.addForm(Enums::Form_EmailNotify, EmailForm, QStringLiteral("Mails"), Clients);
        // Has to run before the structure is written, or the caller's additions would not be in
        // the project the window opens.
        if (build)
            build(project);
        // A failed check in a constructor would not stop the test that is building the Shop. The
        // outcome is kept in ready instead, and tests check it first.
        ready = project.writeStructure() && project.createTables()
                && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t12 (f0, f1) VALUES (1, 'Cleo'), "
                                                                     "(2, 'Anna'), (3, 'Boris')"));
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
        taps = std::make_unique<TapForms>(window);
    }

    QToolButton *button(int id) const
    {
        // Null when the menu has no entry with this id.
        return window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(id));
    }
    // Opens an entry as a click in the left menu does.
    TapWindow *click(int id)
    {
        QToolButton *entry = button(id);
        if (!entry)
            return nullptr;
        // Returns the tap for the id after the click, whether it was made now or by an earlier
        // click. The result is null if no window was made.
        QTest::mouseClick(entry, Qt::LeftButton);
        return taps->window(id);
    }
    bool inMainArea(QWidget *widget) const { return window->ui->mainLayout->indexOf(widget) >= 0; }
    // The stored window geometry as hex digits, read from the ini file anew on each call. A
    // missing value and an empty one both give an empty string.
    QString fgm(const QString &objectName) const
    {
        QSettings ini(window->projectIniPath(), QSettings::IniFormat);
        return ini.value(QStringLiteral("Fgm/") + objectName).toByteArray().toHex();
    }
    ScriptedInteraction &interaction() { return fixture.interaction; }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // taps go before the project, and the project before the fixture that holds the window and its
    // home folder.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    MainWindow *window = nullptr;
    std::unique_ptr<TapForms> taps;
    bool ready = false;
};

// An object given to deleteLater would otherwise wait for the event loop. This delivers the
// pending deletions for all objects at once, so a test can check straight afterwards that a window
// is gone.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An entry whose window has been deleted appears as null, so a stale entry makes a comparison fail
// instead of being passed over.
QList<QObject *> stack(MainWindow *window)
{
    QList<QObject *> objects;
    for (const QPointer<QObject> &entry : qAsConst(window->windowStack))
        objects << entry.data();
    return objects;
}

// A scripted card run that does something with the card and then ends it.
std::function<int(QDialog *)> withCard(std::function<void(TapCard *)> act, int result = QDialog::Accepted)
{
    // Captures by value because the function runs after withCard has returned. A dialog that is no
    // TapCard skips the action but still ends with the result, so the tests check the effects of
    // their action afterwards.
    return [act, result](QDialog *dialog) {
        auto *card = qobject_cast<TapCard *>(dialog);
        if (card && act)
            act(card);
        return result;
    };
}

// The structure pane with the slot that takes an initial record a card edited.
class RecordingStructurePane : public sdiObjects
{
    Q_OBJECT
public:
    using sdiObjects::sdiObjects;
    QStringList results;
public slots:
    void objInitialRecord_ModalResult(int idx, const QStringList &values)
    {
        // Joins index and values into one string: index 3 with the values x and y is stored as
        // "3:x,y".
        results << QStringLiteral("%1:%2").arg(idx).arg(values.join(QLatin1Char(',')));
    }
};
} // namespace

class tst_MainWindowForms : public QObject
{
    Q_OBJECT

private slots:
    void openingTwiceReusesTheWindow_data();
    void openingTwiceReusesTheWindow();
    void projectImageIconReachesTheView();
    void kindWithoutClassOpensNothing();
    void unknownFormKindShowsNothing();
    void connectionsOfEachKind_data();
    void connectionsOfEachKind();
    void openSdiFromAViewWarnsAndChecksItsButton();
    void openSdiByName_data();
    void openSdiByName();
    void htmlFormInItsOwnWindow();
    void htmlWindowSurvivesTheMenuRebuild();
    void cancelledCardReachesTheLinkView();
    void updateCallerReachesTheOpener_data();
    void updateCallerReachesTheOpener();
    void answersFollowTheStackOfCards();
    void cardGoneBeforeItsAnswer();
    void autoSaveCard();
    void subCards();
    void subBatchCreatesInitialRecords();
    void constructorCardOnlyFromTheStructurePane();
    void keptWindowsArePurgedWithoutPicture_data();
    void keptWindowsArePurgedWithoutPicture();
    void closeTrackedDialogsLeavesTheStack();
    void closeFormWindowsEmptiesTheMainArea();
    void closingWhileSmsSends_data();
    void closingWhileSmsSends();
    void endToEndFromTheMenuToAChangedRecord();
    void balanceFormDesignedEndToEnd();
};

// The kind is the number the main window keeps on its stack for each window: 1 for an object pane
// and 4 for a view. Every view here belongs to Clients, so its own id and its object id differ.
void tst_MainWindowForms::openingTwiceReusesTheWindow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<int>("kind");
    QTest::newRow("object pane") << int(Clients) << "formSdi_12" << int(Clients) << 1;
    QTest::newRow("link view") << int(LinkForm) << "viewForm_30" << int(Clients) << 4;
    QTest::newRow("result view") << int(ResultForm) << "viewForm_31" << int(Clients) << 4;
    QTest::newRow("balance view") << int(BalanceForm) << "viewForm_32" << int(Clients) << 4;
    QTest::newRow("sms view") << int(SmsForm) << "viewForm_35" << int(Clients) << 4;
    QTest::newRow("e-mail view") << int(EmailForm) << "viewForm_36" << int(Clients) << 4;
}

void tst_MainWindowForms::openingTwiceReusesTheWindow()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, objectId);
    QFETCH(int, kind);
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *first = shop.click(id);
    QVERIFY(first);
    QCOMPARE(first->objectName(), name);
    QVERIFY(shop.inMainArea(first));
    QVERIFY(first->isVisible());
    // For a form the two ids differ: the link view gives 30 as the current id and 12 as the
    // current object. For an object pane they are equal.
    QCOMPARE(shop.window->currentId, id);
    QCOMPARE(shop.window->currentObjectId, objectId);
    QCOMPARE(stack(shop.window), QList<QObject *>{first});
    QCOMPARE(shop.window->windowKinds, QVector<int>{kind});
    // A standard menu icon is not handed to the window.
    QVERIFY(first->madeIcon.isEmpty());

    // Another entry is opened in between so that the first window is hidden. The click back must
    // then show the very same window and not a new one.
    shop.click(id == Orders ? Clients : Orders);
    QVERIFY(!first->isVisible());
    QCOMPARE(shop.click(id), first);
    QVERIFY(first->isVisible());
    int made = 0;
    // Counts the live windows made for this id. A window that was made and deleted in the meantime
    // is a null pointer here and does not count.
    for (const QPointer<TapWindow> &tap : qAsConst(shop.taps->windows))
        made += tap && tap->madeId == id ? 1 : 0;
    QCOMPARE(made, 1);
    // One load for each opening: a window that is shown again fetches its data afresh.
    QCOMPARE(first->calls.filter(QStringLiteral("LoadData")),
             QStringList({QStringLiteral("LoadData -1 0"), QStringLiteral("LoadData -1 0")}));
    QVERIFY(shop.button(id)->isChecked());
    QCOMPARE(shop.window->smsForms, id == SmsForm ? QList<int>{SmsForm} : QList<int>());
    QVERIFY(shop.interaction().boxes().isEmpty());
}

void tst_MainWindowForms::projectImageIconReachesTheView()
{
    MainWindowFixture fixture;
    // The project folder comes before the project, as the image does.
    QDir(fixture.home.path()).mkpath(QStringLiteral("Project/Shop/_resource"));
    // The image is named after the form Balance. The form Mails has no image, so its window has to
    // be given an empty path.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString picture = fixture.home.filePath(QStringLiteral("Project/Shop/_resource/Balance.png"));
    QVERIFY(image.save(picture));
    FixtureProject project{QStringLiteral("Shop")};
    omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
    project.addField(clients, 1, 1, QStringLiteral("Name"));
    project.addForm(Enums::Form_Balance, BalanceForm, QStringLiteral("Balance"), Clients);
    project.addForm(Enums::Form_EmailNotify, EmailForm, QStringLiteral("Mails"), Clients);
    QVERIFY(project.writeStructure() && project.createTables());
    fixture.setIni(QStringLiteral("DB"), project.name);
    // Started last, when image, structure and tables are on disk.
    MainWindow *window = fixture.start();
    TapForms taps(window);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(BalanceForm)), Qt::LeftButton);
    QVERIFY(taps.window(BalanceForm));
    QCOMPARE(taps.window(BalanceForm)->madeIcon, picture);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(EmailForm)), Qt::LeftButton);
    QVERIFY(taps.window(EmailForm));
    QCOMPARE(taps.window(EmailForm)->madeIcon, QString());
}

void tst_MainWindowForms::kindWithoutClassOpensNothing()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // This window has no project, so the object is put straight into the pane's lists. It needs
    // both entries: the object itself and its place in the display order.
    window->structurePane->objects << menuObject(12, QStringLiteral("Clients"));
    window->structurePane->objSeq = {12};
    // The object pane has a class: take its maker away.
    window->formFactory().setWindowMaker(FormWindowFactory::ObjectPane, FormWindowFactory::WindowMaker());
    // The entry becomes the current one although no window can be made for it; the list of windows
    // and the stack stay empty.
    window->openSdiForm(12, -1, QString(), false);
    QCOMPARE(window->currentId, 12);
    QVERIFY(window->formWindows.isEmpty());
    QVERIFY(window->windowStack.isEmpty());
    // Nor a card, once the card has no maker either.
    window->formFactory().setCardMaker(FormWindowFactory::CardMaker());
    // The same for a card: nothing is tracked and no dialog is run.
    window->openModal(-1, 12, 1, {1}, 1, false, -1);
    QVERIFY(window->trackedDialogs.isEmpty());
    QVERIFY(fixture.interaction.dialogs().isEmpty());
}

void tst_MainWindowForms::unknownFormKindShowsNothing()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane && pane->isVisible());
    omForm *odd = shop.window->formById(ResultForm);
    QVERIFY(odd);
    // Changed after the start, so the form is known and has its menu button, but its type is one
    // the window has no view for.
    odd->type = 9;
    shop.window->openSdiForm(ResultForm, -1, QString(), false);
    // The current id falls back to -1 and the pane shown before is hidden, so no old form stands
    // in for the one that was asked for.
    QCOMPARE(shop.window->currentId, -1);
    QVERIFY(!pane->isVisible());
    QVERIFY(!shop.taps->window(ResultForm));
    QVERIFY(shop.window->windowStack.isEmpty());
    // Nothing to reopen.
    shop.window->delayedOpenLastForm();
    QVERIFY(!pane->isVisible());
}

// Lists the signals of each kind that must reach the main window. The names have to keep the order
// of signalNames in the test, because the lists are compared as a whole. The numbers 7 and 10 are
// the argument counts of the two OpenModal overloads.
void tst_MainWindowForms::connectionsOfEachKind_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("reaching");
    QTest::newRow("object pane") << int(Clients) << QStringList{"OpenModal7", "OpenSdi", "RequestData"};
    QTest::newRow("link view") << int(LinkForm)
                               << QStringList{"OpenModal10", "OpenModalSub", "OpenModalSubBatch", "OpenSdi",
                                              "RequestData"};
    QTest::newRow("result view") << int(ResultForm) << QStringList{"OpenModal7", "OpenSdi", "RequestData"};
    QTest::newRow("balance view") << int(BalanceForm) << QStringList{"OpenSdi", "RequestData"};
    QTest::newRow("html view") << int(HtmlInArea) << QStringList{};
    QTest::newRow("sms view") << int(SmsForm) << QStringList{"OpenModal7", "OpenSdi", "RequestData"};
    QTest::newRow("e-mail view") << int(EmailForm) << QStringList{"OpenModal7", "OpenSdi", "RequestDataNoWait"};
}

void tst_MainWindowForms::connectionsOfEachKind()
{
    QFETCH(int, id);
    QFETCH(QStringList, reaching);
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *tap = shop.click(id);
    QVERIFY(tap);
    QCOMPARE(window->currentId, id);

    const QStringList signalNames = {"OpenModal7", "OpenModal10", "OpenModalSub", "OpenModalSubBatch",
                                     "OpenSdi",    "RequestData", "RequestDataNoWait"};
    QStringList reached;
    // Every signal is emitted for every kind, including those that should lead nowhere. A
    // connection too many is thus found as surely as a missing one.
    for (const QString &signal : signalNames) {
        const bool expected = reaching.contains(signal);
        // The taps keep earlier cards and calls, so a signal is judged by what it adds to these
        // counts.
        const int cardsBefore = shop.taps->cards.size();
        // Cleared for each round; otherwise the requester left by an earlier signal would look
        // like an arrival of this one.
        window->requester = nullptr;
        window->requesterKind = 0;
        window->waiting = false;
        TapWindow *orders = shop.taps->window(Orders);
        const int ordersLoads = orders ? orders->calls.filter("LoadData").size() : 0;
        // A card that comes is finished at once.
        if (expected && signal.startsWith("OpenModal"))
            shop.interaction().expectDialog(QDialog::Accepted);
        if (signal == "OpenModal7")
            emit tap->OpenModal(-1, Clients, 1, {1}, 1, false, -1);
        else if (signal == "OpenModal10")
            emit tap->OpenModal(-1, Clients, 1, {1}, 1, false, -1, -1, false, {});
        else if (signal == "OpenModalSub")
            emit tap->OpenModalSub(-1, Orders, -1, {1}, 1, false, Clients, 1, false);
        else if (signal == "OpenModalSubBatch")
            emit tap->OpenModalSubBatch({Items}, Clients, 1);
        else if (signal == "OpenSdi")
            emit tap->OpenSdi(Orders, 2);
        else if (signal == "RequestData")
            tap->request(Enums::RC_FormData, listSection, true);
        else
            tap->request(Enums::RC_FormData, listSection, false);

        bool came = false;
        if (signal.startsWith("OpenModal")) {
            came = shop.taps->cards.size() > cardsBefore;
        } else if (signal == "OpenSdi") {
            // Orders may be made by this very signal, so the tap is looked up again before its
            // loads are counted.
            orders = shop.taps->window(Orders);
            came = orders && orders->calls.filter("LoadData").size() > ordersLoads;
            if (came) {
                QCOMPARE(orders->calls.last(), QStringLiteral("LoadData 2 1"));
                // The signal has made Orders the current window. The tested form is opened again
                // so that the following signals come from the form on display.
                shop.window->openSdiForm(id, -1, QString(), false);
            }
        } else {
            came = window->requester == tap;
            if (came) {
                // Gives 4 - 3 * 1 = 1 for the object pane and 4 - 0 = 4 for a view, the same kinds
                // that the window stack uses.
                QCOMPARE(window->requesterKind, 4 - 3 * int(id == Clients));
                // Only the object pane's requests wait; the views' never do.
                QCOMPARE(window->waiting, signal == "RequestData" && id == Clients);
                QCOMPARE(tap->answers.last().code, int(Enums::RC_FormData));
            }
        }
        if (came)
            reached << signal;
    }
    QCOMPARE(reached, reaching);
    QVERIFY(shop.interaction().allUsed());
}

void tst_MainWindowForms::openSdiFromAViewWarnsAndChecksItsButton()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // The record arrives as the first value of LoadData, and the second is 1 when the pane has to
    // warn. Record 3 thus gives "LoadData 3 1", while -1 further down gives "LoadData -1 0".
    emit view->OpenSdi(Clients, 3);
    TapWindow *pane = shop.taps->window(Clients);
    QVERIFY(pane && pane->isVisible());
    QCOMPARE(pane->calls.last(), QStringLiteral("LoadData 3 1"));
    QVERIFY(shop.button(Clients)->isChecked());
    QVERIFY(!shop.button(LinkForm)->isChecked());
    // Opening from a view replaces the view on the stack; the pane is not put on top of it.
    QCOMPARE(stack(shop.window), QList<QObject *>{pane});
    // Without a record the pane takes the one it remembers, without warnings.
    emit view->OpenSdi(Clients, -1);
    QCOMPARE(pane->calls.last(), QStringLiteral("LoadData -1 0"));
    // An id that is neither object nor form changes nothing.
    emit pane->OpenSdi(77, 1);
    QCOMPARE(shop.window->currentId, int(Clients));
    QVERIFY(shop.button(Clients)->isChecked());
}

// An opened value of -1 means that nothing may change. Items is an object of the project, but the
// test takes it out of the display order.
void tst_MainWindowForms::openSdiByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("opened");
    QTest::newRow("object name") << "Orders" << int(Orders);
    QTest::newRow("table name") << "t14" << int(Orders);
    QTest::newRow("form name") << "Links" << int(LinkForm);
    QTest::newRow("not in the display order") << "Items" << -1;
    QTest::newRow("no such name") << "Nobody" << -1;
}

void tst_MainWindowForms::openSdiByName()
{
    QFETCH(QString, name);
    QFETCH(int, opened);
    Shop shop;
    QVERIFY(shop.ready);
    // Removed after the start, so the object itself is still in the pane's list and just its place
    // in the order is missing.
    shop.window->structurePane->objSeq.removeAll(Items);
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    // Called by name, which works only as long as OpenSdi can be invoked with a string through the
    // meta-object. Within one thread the call is direct, so its effects can be checked at once.
    QMetaObject::invokeMethod(shop.window, "OpenSdi", Q_ARG(QString, name));
    if (opened == -1) {
        QCOMPARE(shop.window->currentId, int(Clients));
        QVERIFY(pane->isVisible());
        // Only the pane for Clients has been made, so the failed lookup did not create a hidden
        // window either.
        QCOMPARE(shop.taps->windows.size(), 1);
        return;
    }
    QCOMPARE(shop.window->currentId, opened);
    TapWindow *shown = shop.taps->window(opened);
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->calls.last(), QStringLiteral("LoadData -1 0"));
    QVERIFY(shop.button(opened)->isChecked());
}

void tst_MainWindowForms::htmlFormInItsOwnWindow()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *page = shop.click(HtmlInArea);
    QVERIFY(page);
    QVERIFY(shop.inMainArea(page));
    // A page is filled by showHtml; unlike the other views it gets no LoadData call.
    QCOMPARE(page->calls, QStringList{QStringLiteral("showHtml")});
    QCOMPARE(window->windowKinds, QVector<int>{4});

    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    // This form opens beside the main window. None of the window's state may follow it: the
    // current ids, the checked button and the stack still belong to the pane.
    TapWindow *popup = shop.click(HtmlWindow);
    QVERIFY(popup);
    QVERIFY(popup->isWindow());
    QVERIFY(popup->isVisible());
    QVERIFY(!shop.inMainArea(popup));
    QCOMPARE(popup->objectName(), QStringLiteral("viewForm_34"));
    QCOMPARE(popup->calls, QStringList{QStringLiteral("showHtml")});
    // The main area and its button stay as they were.
    QVERIFY(pane->isVisible());
    QCOMPARE(window->currentId, int(Clients));
    QCOMPARE(window->currentObjectId, int(Clients));
    QVERIFY(shop.button(Clients)->isChecked());
    QVERIFY(!shop.button(HtmlWindow)->isChecked());
    QCOMPARE(stack(window), QList<QObject *>{pane});

    // Closing stores the geometry and lets the window go.
    const QRect placed(140, 120, 333, 222);
    popup->setGeometry(placed);
    // Taken before Close, as the value that Close is expected to store.
    const QString stored = QString::fromLatin1(popup->saveGeometry().toHex());
    QPointer<TapWindow> closed = popup;
    emit popup->Close(HtmlWindow);
    QCOMPARE(shop.fgm(QStringLiteral("viewForm_34")), stored);
    // The window leaves the list within Close, but the object itself is deleted later, which is
    // why the deletions are delivered before the pointer is checked.
    QVERIFY(!window->formWindows.contains(HtmlWindow));
    deleteLaterNow();
    QVERIFY(!closed);

    // The next opening comes back there.
    TapWindow *again = shop.click(HtmlWindow);
    QVERIFY(again);
    // The stored geometry is applied when the page opens again, although this is a new window and
    // not the old one.
    QCOMPARE(again->geometry(), placed);
    emit again->Close(HtmlWindow);
    deleteLaterNow();

    // An empty value leaves the window at its default place.
    QVERIFY(Settings::writeIniValue(window->projectIniPath(), QStringLiteral("Fgm/viewForm_34"), QByteArray()));
    TapWindow *fresh = shop.click(HtmlWindow);
    QVERIFY(fresh);
    QVERIFY(fresh->geometry() != placed);
    QVERIFY(shop.interaction().boxes().isEmpty());
}

void tst_MainWindowForms::htmlWindowSurvivesTheMenuRebuild()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    QPointer<TapWindow> popup = shop.click(HtmlWindow);
    QVERIFY(popup);
    const QString before = shop.fgm(QStringLiteral("viewForm_34"));
    // Building the menu again drops the window from the list but leaves it open on the screen.
    window->createUi();
    QVERIFY(popup);
    QVERIFY(!window->formWindows.contains(HtmlWindow));
    // Closed later it stores nothing, and still goes.
    popup->setGeometry(150, 130, 300, 200);
    emit popup->Close(HtmlWindow);
    QCOMPARE(shop.fgm(QStringLiteral("viewForm_34")), before);
    deleteLaterNow();
    QVERIFY(!popup);
}

void tst_MainWindowForms::cancelledCardReachesTheLinkView()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    QStringList seenInside;
    // Queued before the signal, because the whole run of the card takes place inside the emit
    // below.
    shop.interaction().expectDialog(withCard(
        [&](TapCard *card) {
            // The card loads by a timer once it runs.
            QTRY_VERIFY(card->calls.contains(QStringLiteral("LoadData")));
            // Copied while the card is running, so the list shows what had been called before the
            // card ended.
            seenInside = card->calls;
            emit card->Cancel(Clients, 2);
        },
        QDialog::Rejected));
    // Opens form 7 with record 2 of Clients, tabs 1 and 2 with 2 active, under record 5 of the
    // parent 12. The record, the flag and the preset value come back in "Init 2 1 1 1 {1=x}", and
    // the parent in "setParentRecord 12 5", which has to come first.
    emit view->OpenModal(7, Clients, 2, {1, 2}, 2, true, Clients, 5, false, {{1, QStringLiteral("x")}});
    QVERIFY(shop.interaction().allUsed());
    QCOMPARE(view->calls.last(), QStringLiteral("cancelModal 12 2"));
    QCOMPARE(seenInside, QStringList({QStringLiteral("setParentRecord 12 5"), QStringLiteral("Init 2 1 1 1 {1=x}"),
                                      QStringLiteral("LoadData")}));
    // The card has finished but is deleted later, so its fields can still be read until
    // deleteLaterNow runs.
    TapCard *card = shop.taps->lastCard();
    QVERIFY(card);
    QCOMPARE(card->objectName(), QStringLiteral("formModal_12"));
    QCOMPARE(card->formId, 7);
    QCOMPARE(card->tabs, QList<int>({1, 2}));
    QCOMPARE(card->activeTab, 2);
    QVERIFY(!card->autoSave && !card->constructorMode && !card->singleFile);
    // Finished, it goes, and answers return to the view.
    QCOMPARE(stack(shop.window), QList<QObject *>{view});
    QVERIFY(shop.window->trackedDialogs.isEmpty());
    deleteLaterNow();
    QCOMPARE(shop.taps->liveCards(), 0);
}

// The column callerObject is the third value expected in the card's Init. For a pane or a picker
// it is true when the card shows the opener's own object. The view row expects true with another
// object, and the last row expects false even with the same one.
void tst_MainWindowForms::updateCallerReachesTheOpener_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("objId");
    QTest::addColumn<bool>("callerObject");
    QTest::addColumn<bool>("reached");
    QTest::newRow("pane, own object") << "formSdi" << int(Clients) << true << true;
    QTest::newRow("pane, other object") << "formSdi" << int(Orders) << false << true;
    QTest::newRow("view") << "viewForm" << int(Orders) << true << true;
    QTest::newRow("picker, own object") << "formSelect" << int(Clients) << true << true;
    QTest::newRow("picker, other object") << "formSelect" << int(Orders) << false << true;
    QTest::newRow("other window") << "modalChat" << int(Clients) << false << false;
}

void tst_MainWindowForms::updateCallerReachesTheOpener()
{
    QFETCH(QString, opener);
    QFETCH(int, objId);
    QFETCH(bool, callerObject);
    QFETCH(bool, reached);
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *from = nullptr;
    // Keeps the window that the test makes itself. Declared after the shop, it goes before the
    // main window it is connected to.
    std::unique_ptr<TapWindow> own;
    if (opener == "formSdi") {
        from = shop.click(Clients);
    } else if (opener == "viewForm") {
        from = shop.click(ResultForm);
    } else {
        // A picker or chat the main window did not make: its host connects it.
        own = std::make_unique<TapWindow>(opener, Clients);
        from = own.get();
        // Both sides have several overloads of this name, so the one with seven arguments has to
        // be picked explicitly on each.
        QObject::connect(from, QOverload<int, int, int, QList<int>, int, bool, int>::of(&TapWindow::OpenModal),
                         shop.window,
                         QOverload<int, int, int, const QList<int> &, int, bool, int>::of(&MainWindow::openModal));
    }
    QVERIFY(from);
    shop.interaction().expectDialog(withCard([objId](TapCard *card) { emit card->UpdateCaller(true, objId, 5); }));
    // The card's UpdateCaller has to come back to the opener as AfterAddEdit with the same values:
    // for object 14 that is "AfterAddEdit 1 14 5".
    emit from->OpenModal(-1, objId, 4, {1}, 1, false, -1);
    QVERIFY(shop.interaction().allUsed());
    TapCard *card = shop.taps->lastCard();
    QVERIFY(card);
    // The opener's relation to the card is passed in the very first call, before anything is
    // loaded.
    QCOMPARE(card->calls.first(), QStringLiteral("Init 4 0 %1 1 {}").arg(int(callerObject)));
    QCOMPARE(from->calls.contains(QStringLiteral("AfterAddEdit 1 %1 5").arg(objId)), reached);
}

void tst_MainWindowForms::answersFollowTheStackOfCards()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    // Requests stay unsent: the test hands the answers in.
    window->projectKind = 3;
    QStringList steps;
    // The two scripts nest. The first card opens the second while it is running, so the second
    // script starts and ends inside the first one, and the steps are noted as second, then first.
    shop.interaction().expectDialog(withCard([&](TapCard *first) {
        first->request(Enums::RC_ReadModal, "12||;1");
        // Goes to the window that asked last, which is the running card and not the pane below it.
        window->Response(Enums::RC_ReadModal, QByteArray("first"));
        QObject::connect(first, QOverload<int, int, int, QList<int>, int, bool, int>::of(&TapCard::OpenModal), window,
                         QOverload<int, int, int, const QList<int> &, int, bool, int>::of(&MainWindow::openModal));
        emit first->OpenModal(-1, Orders, 2, {1}, 1, false, -1);
        // Once the second card has ended, answers belong to the first one again, under kind 3 for
        // a card, although the first has sent no new request.
        QCOMPARE(window->requester.data(), first);
        QCOMPARE(window->requesterKind, 3);
        QCOMPARE(window->windowStack.size(), 2);
        window->Response(Enums::RC_ReadModal, QByteArray("again"));
        QCOMPARE(first->answers.size(), 2);
        QCOMPARE(first->answers.last().data, QByteArray("again"));
        steps << QStringLiteral("first");
    }));
    shop.interaction().expectDialog(withCard([&](TapCard *second) {
        QCOMPARE(stack(window), (QList<QObject *>{pane, shop.taps->cards.first(), second}));
        // From the bottom up: the pane with kind 1, then two cards with kind 3. The list of kinds
        // and the window stack must keep the same length and order.
        QCOMPARE(window->windowKinds, (QVector<int>{1, 3, 3}));
        second->request(Enums::RC_ReadModal, "14||;2");
        window->Response(Enums::RC_ReadModal, QByteArray("second"));
        QCOMPARE(second->answers.size(), 1);
        steps << QStringLiteral("second");
    }));
    emit pane->OpenModal(-1, Clients, 1, {1}, 1, false, -1);
    QCOMPARE(steps, QStringList({QStringLiteral("second"), QStringLiteral("first")}));
    // With both cards gone the pane is the receiver once more, so an answer that comes now must
    // reach it without a new request.
    QCOMPARE(window->requester.data(), pane);
    QCOMPARE(window->requesterKind, 1);
    QCOMPARE(stack(window), QList<QObject *>{pane});
    window->Response(Enums::RC_FormData, QByteArray("L||;0"));
    QCOMPARE(pane->answers.size(), 1);
    QCOMPARE(pane->answers.last().data, QByteArray("L||;0"));
}

void tst_MainWindowForms::cardGoneBeforeItsAnswer()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    window->projectKind = 3;
    shop.interaction().expectDialog([&](QDialog *dialog) {
        auto *card = qobject_cast<TapCard *>(dialog);
        card->request(Enums::RC_ReadModal, "12||;1");
        // Deletes the card within its own run, while its request is still open. Nothing may use
        // the dialog after this point.
        delete card;
        return int(QDialog::Rejected);
    });
    emit pane->OpenModal(-1, Clients, 1, {1}, 1, false, -1);
    QVERIFY(shop.interaction().allUsed());
    // The receiver is left empty and does not pass to the pane, because the answer still on its
    // way was not meant for the pane. Both late answers below are therefore dropped, even the one
    // with the code of a list.
    QVERIFY(!window->requester);
    window->Response(Enums::RC_ReadModal, QByteArray("late"));
    window->Response(Enums::RC_FormData, QByteArray("L||;0"));
    QVERIFY(pane->answers.isEmpty());
    QCOMPARE(stack(window), QList<QObject *>{pane});
    // The pane's next request brings its answers back.
    pane->request(Enums::RC_FormData, listSection);
    window->Response(Enums::RC_FormData, QByteArray("L||;0"));
    QCOMPARE(pane->answers.size(), 1);
}

void tst_MainWindowForms::autoSaveCard()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    // An auto-saving card saves once loaded and finishes by itself.
    shop.taps->cardMade = [](TapCard *card) {
        card->onLoad = [](TapCard *loaded) {
            emit loaded->UpdateCaller(true, loaded->objId, 9);
            loaded->accept();
        };
    };
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // The ninth argument, true, asks for auto-saving. The preset value given here does not show up
    // in Init, whose last part stays {}.
    emit view->OpenModal(-1, Orders, -1, {1}, 1, false, Clients, 3, true, {{1, QStringLiteral("x")}});
    TapCard *card = shop.taps->lastCard();
    QVERIFY(card);
    QVERIFY(card->autoSave);
    QCOMPARE(card->calls, QStringList({QStringLiteral("setParentRecord 12 3"), QStringLiteral("Init -1 0 0 1 {}"),
                                       QStringLiteral("LoadData")}));
    QCOMPARE(view->calls.last(), QStringLiteral("AfterAddEdit 1 14 9"));
    // The card ends without being run as a dialog, so the interaction never sees it and no answer
    // is queued.
    QVERIFY(shop.interaction().dialogs().isEmpty());
    QVERIFY(window->trackedDialogs.isEmpty());
    QCOMPARE(stack(window), QList<QObject *>{view});
    deleteLaterNow();
    QCOMPARE(shop.taps->liveCards(), 0);

    // From an object pane none is made.
    TapWindow *pane = shop.click(Clients);
    // The window connects just the shorter overload for an object pane. This connection lets the
    // call reach openModal, so it is the window itself that has to refuse it.
    QObject::connect(pane,
                     QOverload<int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>>::of(
                         &TapWindow::OpenModal),
                     window,
                     QOverload<int, int, int, const QList<int> &, int, bool, int, int, bool,
                               const QHash<int, QString> &>::of(&MainWindow::openModal));
    emit pane->OpenModal(-1, Orders, -1, {1}, 1, false, Clients, 3, true, {});
    // Still the one card from the view, so the call from the pane has made none.
    QCOMPARE(shop.taps->cards.size(), 1);
}

void tst_MainWindowForms::subCards()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // This form of UpdateCaller has a fourth value, which must be passed on to the view:
    // "AfterAddEdit 1 14 4 8".
    shop.interaction().expectDialog(withCard([](TapCard *card) { emit card->UpdateCaller(true, Orders, 4, 8); }));
    emit view->OpenModalSub(-1, Orders, 4, {1, 2}, 1, false, Clients, 2, false);
    TapCard *card = shop.taps->lastCard();
    QVERIFY(card);
    // Here Init comes before setParentRecord, the reverse of a card opened by the longer
    // OpenModal.
    QCOMPARE(card->calls, QStringList({QStringLiteral("Init 4 0 1 1 {}"), QStringLiteral("setParentRecord 12 2"),
                                       QStringLiteral("LoadData")}));
    QCOMPARE(view->calls.last(), QStringLiteral("AfterAddEdit 1 14 4 8"));
    QCOMPARE(stack(window), QList<QObject *>{view});

    // A single-file card asks for its file and is not run here; it goes
    // once it has finished.
    emit view->OpenModalSub(-1, Orders, -1, {1}, 1, false, Clients, 2, true);
    QPointer<TapCard> single = shop.taps->lastCard();
    QVERIFY(single && single != card);
    QVERIFY(single->singleFile);
    QCOMPARE(single->calls.last(), QStringLiteral("addSingleFile"));
    // The card stays on the stack above the view, and stays tracked, until it is finished by the
    // reject below.
    QCOMPARE(window->windowKinds, (QVector<int>{4, 3}));
    QCOMPARE(window->trackedDialogs.size(), 1);
    // Finishing alone has to take the card off the stack and the tracked list, since no call is
    // waiting for its result.
    single->reject();
    QCOMPARE(stack(window), QList<QObject *>{view});
    QVERIFY(window->trackedDialogs.isEmpty());
    deleteLaterNow();
    QVERIFY(!single);
    QVERIFY(shop.interaction().allUsed());
}

void tst_MainWindowForms::subBatchCreatesInitialRecords()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // Three cards: two for the records of Orders that have values and one for Items. The empty
    // record and the id 99, which is no object, must not use up an answer.
    for (int i = 0; i < 3; ++i)
        shop.interaction().expectDialog(withCard([](TapCard *card) {
            QVERIFY(card->autoSave);
            emit card->UpdateCaller(true, card->objId, 7);
        }));
    emit view->OpenModalSubBatch({Orders, 99, Items}, Clients, 4);
    QVERIFY(shop.interaction().allUsed());
    QCOMPARE(shop.taps->made.filter(QStringLiteral("card")),
             QStringList({QStringLiteral("card 14"), QStringLiteral("card 14"), QStringLiteral("card 15")}));
    // The order counts: the parent and Init first, then the preset values, then
    // applyInitialValues, and the load at the end when everything is in place.
    const QStringList firstCalls = {QStringLiteral("setParentRecord 12 4"), QStringLiteral("Init -1 0 0 0 {}"),
                                    QStringLiteral("setPresetValues {1=a}"), QStringLiteral("applyInitialValues 1 {}"),
                                    QStringLiteral("LoadData")};
    QCOMPARE(shop.taps->cards.at(0)->calls, firstCalls);
    QCOMPARE(shop.taps->cards.at(1)->calls.at(2), QStringLiteral("setPresetValues {1=b}"));
    QCOMPARE(shop.taps->cards.at(2)->calls.at(2), QStringLiteral("setPresetValues {1=c}"));
    QCOMPARE(shop.taps->cards.at(0)->tabs, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(shop.taps->cards.at(0)->formId, -1);
    // The view reloads once per child object.
    QCOMPARE(view->calls.filter(QStringLiteral("AfterAddEdit")),
             QStringList({QStringLiteral("AfterAddEdit 1 14 7"), QStringLiteral("AfterAddEdit 1 15 7")}));
    QVERIFY(window->trackedDialogs.isEmpty());
    QCOMPARE(stack(window), QList<QObject *>{view});
    deleteLaterNow();
    QCOMPARE(shop.taps->liveCards(), 0);

    // From an object pane nothing is made.
    TapWindow *pane = shop.click(Clients);
    // The window does not connect this signal for an object pane. The connection brings the call
    // to openModalSubBatch, which has to turn the sender down.
    QObject::connect(pane, &TapWindow::OpenModalSubBatch, window, &MainWindow::openModalSubBatch);
    emit pane->OpenModalSubBatch({Orders}, Clients, 4);
    QCOMPARE(shop.taps->cards.size(), 3);
}

void tst_MainWindowForms::constructorCardOnlyFromTheStructurePane()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *pane = shop.click(Clients);
    // The window's own structure pane, connected at start.
    shop.interaction().expectDialog(QDialog::Rejected);
    // Emitted by the window's real structure pane: the object, its preset values and the index of
    // the initial record, which becomes the first value of Init.
    emit window->structurePane->OpenModal(Orders, {{1, QStringLiteral("x")}}, 2);
    TapCard *card = shop.taps->lastCard();
    QVERIFY(card);
    QVERIFY(card->constructorMode);
    QCOMPARE(card->tabs, QList<int>{1});
    QCOMPARE(card->formId, -1);
    // There is no LoadData here: the card shows the values it was given and not a record from the
    // database.
    QCOMPARE(card->calls, QStringList({QStringLiteral("Init 2 0 0 1 {}"), QStringLiteral("setPresetValues {1=x}")}));
    QCOMPARE(stack(window), QList<QObject *>{pane});

    // The card's values reach the structure pane.
    sdiObjects *original = window->structurePane;
    // Takes the place of the real pane for a while, as the window compares the sender with
    // structurePane. The real one has to be put back before this local object goes out of scope.
    RecordingStructurePane recording(window->host, window);
    window->structurePane = &recording;
    QObject::connect(&recording, &sdiObjects::OpenModal, window, &MainWindow::openModalConstructor);
    // The object must be known to the pane that is current now, or the id 14 would be refused as
    // unknown.
    recording.objects << menuObject(Orders, QStringLiteral("Orders"));
    shop.interaction().expectDialog(withCard([](TapCard *made) {
        QCOMPARE(made->objectName(), QStringLiteral("formModal_14"));
        // The index and values must reach the pane's slot unchanged, which stores them as "3:x,y".
        emit made->ReturnValues(3, {QStringLiteral("x"), QStringLiteral("y")});
    }));
    emit recording.OpenModal(Orders, {}, 3);
    QCOMPARE(recording.results, QStringList{QStringLiteral("3:x,y")});

    // Any other sender, or an id that is no object: nothing.
    const int made = shop.taps->cards.size();
    emit recording.OpenModal(LinkForm, {}, 0);
    // From here on the recording pane is just some other sender. The direct call further down has
    // no sender at all, and neither may open a card.
    window->structurePane = original;
    emit recording.OpenModal(Orders, {}, 0);
    window->openModalConstructor(Orders, {}, 0);
    QCOMPARE(shop.taps->cards.size(), made);
    QVERIFY(shop.interaction().allUsed());
    // The test made this object for the pane's list, so it deletes it and then clears the list,
    // which would otherwise keep a dangling pointer when the pane is destroyed.
    qDeleteAll(recording.objects);
    recording.objects.clear();
}

void tst_MainWindowForms::keptWindowsArePurgedWithoutPicture_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("plain colour") << false;
    QTest::newRow("readable picture") << true;
}

void tst_MainWindowForms::keptWindowsArePurgedWithoutPicture()
{
    QFETCH(bool, picture);
    // Adds twelve objects with the ids 100 to 111, so that many panes can be open at the same
    // time.
    Shop shop([](FixtureProject &project) {
        for (int id = 100; id < 112; ++id)
            project.addObject(id, QStringLiteral("O%1").arg(id));
    });
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    if (picture) {
        QDir(shop.fixture.home.path()).mkpath(QStringLiteral("wp"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(shop.fixture.home.filePath(QStringLiteral("wp/green.png"))));
        // The setting holds only the file name; the image itself lies in the folder wp of the
        // program's home.
        window->settings.wallpaper = QStringLiteral("green.png");
    }
    // Opens eleven panes, all of which are kept. The twelfth click below is the one that causes
    // the clearing.
    for (int id = 100; id < 111; ++id)
        QVERIFY(shop.click(id));
    QCOMPARE(window->formWindows.size(), 11);
    QPointer<TapWindow> first = shop.taps->window(100);
    QPointer<TapWindow> previous = shop.taps->window(110);
    TapWindow *last = shop.click(111);
    QVERIFY(last && last->isVisible());
    // With a picture that can be read nothing is cleared, and all twelve windows stay.
    if (picture) {
        QCOMPARE(window->formWindows.size(), 12);
        QVERIFY(first);
        return;
    }
    // The keys come out of the container in no fixed order, so they are sorted before the
    // comparison.
    QList<int> kept = window->formWindows.keys();
    std::sort(kept.begin(), kept.end());
    // The window just opened and the one shown before it survive; the ten older ones are gone.
    QCOMPARE(kept, QList<int>({110, 111}));
    QVERIFY(!first);
    QVERIFY(previous);
    QVERIFY(shop.inMainArea(previous));
    QCOMPARE(stack(window), QList<QObject *>{last});
}

void tst_MainWindowForms::closeTrackedDialogsLeavesTheStack()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *pane = shop.click(Clients);
    // A dialog that is tracked but never run, to show that closing reaches tracked dialogs other
    // than cards too.
    auto *other = new QDialog(window);
    window->trackDialog(other);
    QList<QObject *> inside;
    shop.interaction().expectDialog(withCard([&](TapCard *card) {
        card->request(Enums::RC_FormData, listSection);
        // Called from inside the card's own run. Both dialogs are rejected and the tracked list is
        // emptied, but the stack and the requester stay as they are, because the card's run has
        // yet to return and takes the card off itself.
        window->closeTrackedDialogs();
        // Noted here and compared afterwards, as the card leaves the stack when its run ends.
        inside = stack(window);
        QCOMPARE(card->result(), int(QDialog::Rejected));
        QVERIFY(!card->isVisible());
        QCOMPARE(window->requester.data(), card);
    }));
    emit pane->OpenModal(-1, Clients, 1, {1}, 1, false, -1);
    QCOMPARE(inside, (QList<QObject *>{pane, shop.taps->lastCard()}));
    QVERIFY(window->trackedDialogs.isEmpty());
    QCOMPARE(other->result(), int(QDialog::Rejected));
    delete other;
}

void tst_MainWindowForms::closeFormWindowsEmptiesTheMainArea()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    // Guarded pointers, so that a deleted window can be seen as null and is not touched.
    QPointer<TapWindow> pane = shop.click(Clients);
    QPointer<TapWindow> view = shop.click(LinkForm);
    QPointer<TapWindow> popup = shop.click(HtmlWindow);
    QVERIFY(pane && view && popup);
    QVERIFY(window->ui->layoutLeftMenu->count() > 0);
    window->closeFormWindows(false);
    // Checked without processing events in between, so the two windows of the main area must be
    // deleted before the call returns. The page in its own window is left open.
    QVERIFY(!pane);
    QVERIFY(!view);
    QVERIFY(popup);
    QVERIFY(window->formWindows.isEmpty());
    QCOMPARE(window->ui->layoutLeftMenu->count(), 0);
    // Looks at the layout itself, since a window could be missing from the list and still be left
    // over in the main area.
    for (int i = 0; i < window->ui->mainLayout->count(); ++i)
        if (QWidget *widget = window->ui->mainLayout->itemAt(i)->widget()) {
            QVERIFY2(!widget->objectName().startsWith(QLatin1String("form"))
                         && !widget->objectName().startsWith(QLatin1String("view")),
                     qPrintable(widget->objectName()));
        }
    // The panes of the menu stay.
    QCOMPARE(window->ui->mainLayout->indexOf(window->structurePane) >= 0, true);
    // Gone windows are never called: reopening the current one makes it anew.
    window->delayedOpenLastForm();
    // The link view comes back and not the page that was opened last, because a page in its own
    // window does not change the current id.
    QVERIFY(window->formWindows.value(LinkForm));
    QCOMPARE(stack(window), QList<QObject *>{window->formWindows.value(LinkForm).data()});
}

// Just a clear yes may close the program; dismissing the box counts as no.
void tst_MainWindowForms::closingWhileSmsSends_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no") << "no" << false;
    QTest::newRow("box closed") << "close" << false;
    QTest::newRow("yes") << "yes" << true;
}

void tst_MainWindowForms::closingWhileSmsSends()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow *sms = shop.click(SmsForm);
    QVERIFY(sms);
    // The sending form is hidden behind another pane when the window closes, so the question must
    // not depend on which form is current.
    shop.click(Clients);
    sms->sending = true;
    if (answer == "no")
        shop.interaction().expect(QMessageBox::No);
    else if (answer == "close")
        shop.interaction().expectClose();
    else
        shop.interaction().expect(QMessageBox::Yes);
    // close returns false when the close event is refused, which is how a no shows here.
    QCOMPARE(window->close(), closes);
    QVERIFY(shop.interaction().allUsed());
    QCOMPARE(shop.interaction().boxes().size(), 1);
    const ScriptedInteraction::Box box = shop.interaction().boxes().first();
    QCOMPARE(box.title, QStringLiteral("Confirmation"));
    QCOMPARE(box.text, QStringLiteral("Sending SMS messages. Cancel sending and close the program?"));
    QCOMPARE(box.defaultButton, QStringLiteral("No"));
    QCOMPARE(window->closing, closes);
    // The key is written only when the window really closes. A refused close must leave the ini
    // file without it, and the project open.
    QCOMPARE(QSettings(shop.fixture.iniPath(), QSettings::IniFormat).contains(QStringLiteral("Pst")), closes);
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(window->projectKind == 1, !closes);
}

void tst_MainWindowForms::endToEndFromTheMenuToAChangedRecord()
{
    Shop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    QCOMPARE(window->projectKind, 1);
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    QCOMPARE(pane->calls, QStringList{QStringLiteral("LoadData -1 0")});
    // In a single-user project the answer comes from the local database before request returns, so
    // it can be read on the next line.
    pane->request(Enums::RC_FormData, listSection);
    QCOMPARE(pane->answers.size(), 1);
    QVERIFY2(pane->answers.first().data.contains("Cleo"), pane->answers.first().data.constData());
    // A request of an object pane leaves the window waiting, and the tap does not end this itself.
    window->endWait();

    shop.interaction().expectDialog(withCard([&](TapCard *card) {
        QTRY_VERIFY(card->calls.contains(QStringLiteral("LoadData")));
        // Names object 12, its table t12, field 1 with the new value and, at the end, record 1.
        // The row "Cleo" becomes "Clea", and the other two rows have to stay.
        card->request(Enums::RC_EditRecord, "12||;t12||;1||,Clea||;||;||;1");
        QCOMPARE(card->answers.size(), 1);
        QCOMPARE(card->answers.first().code, int(Enums::RC_EditRecord));
        QCOMPARE(card->answers.first().data, QByteArray("1"));
        window->endWait();
        // The first value is false because a record was changed and not added; the pane receives
        // it as "AfterAddEdit 0 12 1".
        emit card->UpdateCaller(false, Clients, 1);
    }));
    emit pane->OpenModal(-1, Clients, 1, {1}, 1, false, -1);
    QVERIFY(shop.interaction().allUsed());
    // Read straight from the database, so the change is proved without relying on the window's own
    // answer.
    QCOMPARE(FixtureProject::rows(shop.project.db(), QStringLiteral("SELECT f0, f1 FROM t12 ORDER BY f0")),
             QStringList({QStringLiteral("1|Clea"), QStringLiteral("2|Anna"), QStringLiteral("3|Boris")}));
    QCOMPARE(pane->calls.last(), QStringLiteral("AfterAddEdit 0 12 1"));
    // Asked again, as the pane's list has to show the new name too and not just the table.
    pane->request(Enums::RC_FormData, listSection);
    QCOMPARE(pane->answers.size(), 2);
    QVERIFY2(pane->answers.last().data.contains("Clea"), pane->answers.last().data.constData());
    QVERIFY(shop.interaction().boxes().isEmpty());
}

namespace {
// Answers the next dialog: `drive` works it, then the named button is clicked.
std::function<int(QDialog *)> driveAndClick(std::function<void(QDialog *)> drive, const QString &button)
{
    // Holds copies of both arguments, since it runs after this function has returned. The result
    // is whatever the clicked button's handler has set; if there is no such button it stays at the
    // dialog's earlier result.
    return [=](QDialog *dialog) {
        drive(dialog);
        if (auto *target = dialog->findChild<QAbstractButton *>(button))
            QTest::mouseClick(target, Qt::LeftButton);
        return dialog->result();
    };
}

void chooseData(QDialog *dialog, const char *box, int id)
{
    auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box));
    QVERIFY(combo);
    // Looks for the id stored with an entry and not for its text or place. An id that is not in
    // the box gives -1, which clears the selection.
    combo->setCurrentIndex(combo->findData(id));
}

void doubleClickRow(QListWidget *list, int row)
{
    QVERIFY(list && list->count() > row);
    // The rectangle is in coordinates of the viewport, so the clicks are sent to the viewport and
    // not to the list widget around it.
    const QPoint point = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}
} // namespace

void tst_MainWindowForms::balanceFormDesignedEndToEnd()
{
    MainWindowFixture fixture;
    FixtureProject project;
    designerProject::build(project);
    balanceProject::build(project);
    QVERIFY(project.writeStructure() && project.createTables());
    // The test lets go of the database before the window opens the same project.
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    window->openStruct(false);
    sdiObjects *pane = window->structurePane;
    QVERIFY(pane && pane->objById(balanceProject::M));
    // Read before the form is created: it is the id the new form is going to get, and it serves to
    // find the form again in the pane and in the file.
    const int id = pane->nextObjId;
    const QString structureFile = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));

    // Create -> balance form -> M -> an extra column and a filter field -> Save.
    fixture.interaction.expectDialog([](QDialog *dialog) {
        auto *chooser = qobject_cast<modalNewObjForm *>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        // The choice is set directly in the chooser's fields and not by clicks, so the designer
        // that follows is the first dialog to be worked by hand.
        chooser->objType = 2;
        chooser->formType = Enums::Form_Balance;
        chooser->fT_LinkTable = false;
        return int(QDialog::Accepted);
    });
    // Filled by the scripted dialogs and compared after they have closed. The scripts hold
    // references to these variables, so they are declared out here.
    QString designer;
    Qt::WindowFlags designerFlags;
    Qt::WindowFlags objectFlags;
    bool objectIsWindow = false;
    Qt::WindowType objectType = Qt::Widget;
    QSet<int> objectLefts;
    QStringList objectStarts;
    fixture.interaction.expectDialog(driveAndClick(
        [&](QDialog *dialog) {
            designer = dialog->objectName();
            designerFlags = dialog->windowFlags();
            chooseData(dialog, "boxObj", balanceProject::M);
            dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_Toolbox"))->setCurrentIndex(1);
            // The double click on the toolbox entry adds the extra column, and the one below on
            // the field list adds the filter field; both are counted once the form is saved.
            doubleClickRow(dialog->findChild<QListWidget *>(QStringLiteral("listToolbox")), 0);
            doubleClickRow(dialog->findChild<QListWidget *>(QStringLiteral("listFieldsInList")), 0);
        },
        QStringLiteral("ctrl_Save")));
    // This single click runs both dialogs, first the chooser and then the designer, so both
    // scripts had to be queued by now.
    QTest::mouseClick(pane->btnCreate, Qt::LeftButton);
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QCOMPARE(designer, QStringLiteral("modalBalanceForm"));
    auto *form = dynamic_cast<omFormBal *>(pane->formById(id));
    QVERIFY(form);
    QCOMPARE(form->fullName(), QStringLiteral("_M"));
    QCOMPARE(form->extraFields.size(), 1);
    QCOMPARE(form->filterFields.size(), 1);

    // Its balance page: Add object -> Pay, date, income, colour -> Save.
    fixture.interaction.expectDialog(driveAndClick(
        [&](QDialog *dialog) {
            designer = dialog->objectName();
            objectFlags = dialog->windowFlags();
            objectIsWindow = dialog->isWindow() && dialog->parentWidget() == window;
            objectType = dialog->windowType();
            chooseData(dialog, "boxObject", balanceProject::Pay);
            // Under the program's style sheet the field rows start where
            // Object, Field and Colour do.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            for (const char *name : {"boxObject", "boxField", "colorEditor", "boxDate", "boxIncome", "boxExpense"}) {
                auto *editor = dialog->findChild<QWidget *>(QLatin1String(name));
                QVERIFY2(editor && editor->isVisible(), name);
                // Measured from the dialog's edge, because the editors may sit in different
                // containers whose own coordinates cannot be compared.
                const int left = editor->mapTo(dialog, QPoint(0, 0)).x();
                objectStarts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(left);
                // Equal positions fall together in the set, so a size of 1 means that all six
                // editors start in one line. The list of names and numbers is there for the
                // failure message.
                objectLefts.insert(left);
            }
            chooseData(dialog, "boxDate", 2);
            chooseData(dialog, "boxIncome", 3);
            auto *colour = dialog->findChild<ctrlColor *>();
            QVERIFY(colour);
            QTest::keyClicks(colour->findChild<QLineEdit *>(), QStringLiteral("#112233"));
        },
        QStringLiteral("ctrl_Save")));
    QTest::mouseClick(pane->btnBalObjAdd, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(designer, QStringLiteral("modalBalanceFormObj"));
    // A window of its own with the title bar and frame of the other dialogs.
    QVERIFY(objectIsWindow);
    QCOMPARE(objectType, Qt::Dialog);
    // The flags are compared with those of the first designer dialog, so the two must keep looking
    // alike whatever the exact flags are.
    QCOMPARE(objectFlags, designerFlags);
    QVERIFY2(objectLefts.size() == 1, qPrintable(objectStarts.join(QStringLiteral(", "))));
    QVERIFY(objectFlags.testFlag(Qt::WindowTitleHint) && !objectFlags.testFlag(Qt::FramelessWindowHint));
    auto *objects = pane->findChild<QListWidget *>(QStringLiteral("listFormBal_ObjList"));
    QCOMPARE(objects->count(), 1);
    QCOMPARE(objects->item(0)->text(), QStringLiteral("Pay"));
    objects->setCurrentRow(0);
    auto *relations = pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormBalObjRel"));
    QCOMPARE(relations->rowCount(), 2);
    QCOMPARE(relations->item(1, 1)->text(), QStringLiteral("Sum"));
    {
        // A second pane reads the project from disk again. What it finds has really been stored
        // and is not just held in memory by the first pane.
        sdiObjects reread(window->host, nullptr);
        bool read = false;
        QVERIFY(reread.openStructure(project.name, read, false) && read);
        auto *stored = dynamic_cast<omFormBal *>(reread.formById(id));
        QVERIFY(stored);
        // Creating one form has to move the next id on by exactly one, in the stored structure as
        // well.
        QCOMPARE(reread.nextObjId, id + 1);
        QCOMPARE(stored->balObjs.size(), 1);
        QCOMPARE(stored->balObjs.first()->objId, int(balanceProject::Pay));
        QCOMPARE(stored->balObjs.first()->incomeFieldId, 3);
        QCOMPARE(stored->balObjs.first()->colour, QStringLiteral("#112233"));
        QCOMPARE(stored->extraFields.first()->header, Enums::fieldTypeName(Enums::FT_String));
    }

    // Edit -> a header renamed in place -> Cancel: the file is as it was.
    const QByteArray saved = fileContents(structureFile);
    QVERIFY(!saved.isEmpty());
    fixture.interaction.expectDialog(driveAndClick(
        [](QDialog *dialog) {
            auto *extras = dialog->findChild<QListWidget *>(QStringLiteral("listExtraFields"));
            QVERIFY(extras && extras->count() == 1);
            // Changes the text in the dialog's list only. The form must not take it over before
            // Save.
            extras->item(0)->setText(QStringLiteral("Renamed"));
        },
        QStringLiteral("ctrl_Cancel")));
    QTest::mouseClick(pane->btnEdit, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fileContents(structureFile), saved);
    // The form in memory has to keep its old header too; an unchanged file alone would not show an
    // edit that slipped into the pane and would be stored by a later save.
    QCOMPARE(static_cast<omFormBal *>(pane->formById(id))->extraFields.first()->header,
             Enums::fieldTypeName(Enums::FT_String));
}

QTEST_MAIN(tst_MainWindowForms)
#include "tst_mainwindowforms.moc"
