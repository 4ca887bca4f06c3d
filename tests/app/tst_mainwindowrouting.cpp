/*
 * Checks how the main window routes a request to the local engine or to a network client, and how
 * it hands the answer to whoever asked. Tap windows stand in for panes, cards and pickers:
 * routeTapTo() ties their requests to the window, and they record each answer and call that comes
 * back. The state shared by all of this is the window's requester, requesterKind, waiting and
 * awaitedCode, which a request sets and Response() reads. Some tests go the whole way through a
 * real project database; others set those members by hand and call Response() directly, so that
 * one rule is tested alone.
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "data/engine/localrequest.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/taprouting.h"
#include "tests/support/gui/tapwindow.h"
#include "widgets/panelprogress.h"

#include <QTest>

#include <memory>

namespace {
// A list section of the object "Clients" (12) with its id and name columns,
// and the detail section of the record the list selects.
const QByteArray listSection = "12||;L||;t12||;12||.0||:12||.1||;||;||;";
const QByteArray detailSection = "12||;D1||;-1||;12||.1";

QStringList boxTexts(const ScriptedInteraction &interaction)
{
    QStringList texts;
    for (const ScriptedInteraction::Box &box : interaction.boxes())
        texts << box.text;
    return texts;
}

// The main window on the single-user project "Shop" with three clients.
struct OpenShop
{
    // The project must be complete on disk and the ini must name it before start(), so that the
    // window comes up with it open. A failed step leaves ready false, because the && chain stops
    // there; each test checks ready first, since a constructor cannot end a test.
    OpenShop()
    {
        omObject *clients = project.addObject(12, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        ready = project.writeStructure() && project.createTables()
                && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t12 (f0, f1) VALUES (1, 'Cleo'), "
                                                                     "(2, 'Anna'), (3, 'Boris')"));
        // The engine's own answers on the same database, for comparison.
        engine.connectionName = project.db().connectionName();
        engine.project = project.name;
        project.registerIn(engine);
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
    }

    // Runs a request straight through the local engine with the fake host, past the window's
    // routing, as the reference for what the window must deliver. Old answers are cleared first.
    // Anything but exactly one answer gives a text no real answer equals, so the comparison fails
    // instead of first() being called on an empty list.
    QByteArray engineAnswer(Enums::RCode code, const QByteArray &payload)
    {
        engine.answers.clear();
        localRequest::run(&engine, code, payload);
        return engine.answers.size() == 1 ? engine.answers.first().data : QByteArray("(no single answer)");
    }

    // Made first, so that the window's host is the one in use afterwards.
    FakeHost engine;
    MainWindowFixture fixture;
    // Members are destroyed in reverse order, so the project goes first, then the window's fixture
    // and last the engine.
    FixtureProject project {QStringLiteral("Shop")};
    // Comes from the fixture's start(); tests use it but do not delete it.
    MainWindow *window = nullptr;
    bool ready = false;
};

// The client is put into the window before its thread starts, so the window already knows it when
// the first calls run over there.
void startClient(MainWindow *window, FakeNetWorker *client)
{
    window->net = client;
    startNetThread(client);
}

// Both pointers are taken while the client still lives, because its thread cannot be asked for
// afterwards. As QPointers they turn null if the objects are deleted during the stop. Without a
// client the thread is null too. A failed QVERIFY leaves only this helper, not the calling test.
void stopClient(MainWindow *window)
{
    QPointer<netClient> client = window->net;
    QPointer<QThread> thread = client ? client->thread() : nullptr;
    QVERIFY(stopNetThread(client, thread));
}
} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data supplies the rows
// for the slot of the same name. No state passes from one test to the next, as each builds its own
// fixture.
class tst_MainWindowRouting : public QObject
{
    Q_OBJECT

private slots:
    void localAnswerArrivesBeforeSendReturns();
    void requesterRules();
    void answerDispatch_data();
    void answerDispatch();
    void answerForAGoneRequesterIsDropped();
    void changeNoticeEntersTheJournal();
    void errorAnswers_data();
    void errorAnswers();
    void refusedConnection_data();
    void refusedConnection();
    void isLocal_data();
    void isLocal();
    void remoteRequestGoesToTheClient();
    void failureWithTextShowsItsBox();
};

// Sends a list and a detail section in one request and compares the delivered answer byte for byte
// with the engine's own.
void tst_MainWindowRouting::localAnswerArrivesBeforeSendReturns()
{
    OpenShop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    // Kind 1 is a project for a single user, which counts as local whether or not localOpen is
    // set.
    QCOMPARE(window->projectKind, 1);
    TapWindow pane(QStringLiteral("formSdi"), 12, window);
    routeTapTo(&pane, window);

    const QByteArray payload = listSection + "|||" + detailSection;
    pane.request(Enums::RC_FormData, payload);
    // No event ran in between: the answer came inside the call.
    QCOMPARE(pane.answers.size(), 1);
    // Taken as a copy, because the second request below appends to the same list.
    const TapWindow::Answer answer = pane.answers.first();
    QCOMPARE(answer.code, int(Enums::RC_FormData));
    QCOMPARE(answer.data, shop.engineAnswer(Enums::RC_FormData, payload));
    QVERIFY2(answer.data.startsWith("L||;") && answer.data.contains("|||D1||;"), answer.data.constData());
    QCOMPARE(answer.requester, &pane);
    QCOMPARE(answer.requesterKind, 1);
    // Delivery does not end the wait: the flag and the awaited code stay until the requester calls
    // endWait().
    QVERIFY(window->waiting);
    QCOMPARE(int(window->awaitedCode), int(Enums::RC_FormData));
    window->endWait();
    QVERIFY(!window->waiting);

    // A closing separator adds no empty section.
    pane.request(Enums::RC_FormData, payload + "|||");
    QCOMPARE(pane.answers.size(), 2);
    QCOMPARE(pane.answers.last().data, answer.data);
    QVERIFY(shop.fixture.interaction.boxes().isEmpty());
}

// Which requests make their sender the new target for answers: it depends on the sender's name
// and, for a card, on whether it waits.
void tst_MainWindowRouting::requesterRules()
{
    OpenShop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    TapWindow pane(QStringLiteral("formSdi"), 12, window);
    TapWindow card(QStringLiteral("formModal"), 12, window);
    TapWindow chat(QStringLiteral("modalChat"), 1, window);
    TapWindow picker(QStringLiteral("formSelect"), 12, window);
    TapWindow view(QStringLiteral("viewForm"), 30, window);
    for (TapWindow *tap : {&pane, &card, &chat, &picker, &view})
        routeTapTo(tap, window);

    // The wait is ended at once, so that a set flag after the next request could only come from
    // the card.
    pane.request(Enums::RC_FormData, listSection);
    window->endWait();
    // A record card that does not wait leaves the routing alone: the list
    // answer still reaches the pane, and nobody waits for it.
    card.request(Enums::RC_FormData, listSection, false);
    QCOMPARE(window->requester.data(), &pane);
    QCOMPARE(window->requesterKind, 1);
    QVERIFY(!window->waiting);
    // One answer is the pane's own, the second is the one the card asked for.
    QCOMPARE(pane.answers.size(), 2);
    QVERIFY(card.answers.isEmpty());

    // A chat window changes neither member, though it waits.
    chat.request(Enums::RC_FormData, listSection);
    QCOMPARE(window->requester.data(), &pane);
    QCOMPARE(window->requesterKind, 1);
    QVERIFY(window->waiting);
    window->endWait();

    // The pane stands last on purpose. It is still the requester when the loop begins, so in first
    // place its row would pass even if nothing changed; here every row has to replace both
    // members.
    const struct {
        TapWindow *tap;
        int kind;
    } kinds[] = {{&card, 3}, {&picker, 2}, {&view, 4}, {&pane, 1}};
    for (const auto &entry : kinds) {
        // Unlocking gets no local answer.
        entry.tap->request(Enums::RC_Unlock, "12||;1", true);
        QCOMPARE(window->requester.data(), entry.tap);
        QCOMPARE(window->requesterKind, entry.kind);
        QCOMPARE(int(window->awaitedCode), int(Enums::RC_Unlock));
    }
}

// Each digit in "kinds" is a requesterKind: 1 for formSdi, 2 for formSelect, 3 for formModal and 4
// for viewForm, as requesterRules() shows. So "124" means everyone but the record card, and an
// empty string means that no requester hears of the answer.
void tst_MainWindowRouting::answerDispatch_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kinds"); // the requester kinds that get the answer
    QTest::newRow("4 list data") << 4 << "124";
    QTest::newRow("8 filter init") << 8 << "124";
    QTest::newRow("11 delete records") << 11 << "124";
    QTest::newRow("13 import") << 13 << "124";
    QTest::newRow("19 template list") << 19 << "124";
    QTest::newRow("24 delete sub-record") << 24 << "124";
    QTest::newRow("30 tags") << 30 << "124";
    QTest::newRow("42 hint") << 42 << "124";
    QTest::newRow("5 picker data") << 5 << "2";
    QTest::newRow("6 record card") << 6 << "34";
    QTest::newRow("9 add record") << 9 << "34";
    QTest::newRow("10 edit record") << 10 << "34";
    QTest::newRow("43 previous record") << 43 << "34";
    QTest::newRow("25 read values") << 25 << "14";
    QTest::newRow("40 save values") << 40 << "14";
    QTest::newRow("26 sums") << 26 << "4";
    QTest::newRow("27 result data") << 27 << "4";
    QTest::newRow("29 result document") << 29 << "4";
    QTest::newRow("33 result table") << 33 << "4";
    QTest::newRow("34 composite") << 34 << "4";
    QTest::newRow("39 SMS gateways") << 39 << "4";
    QTest::newRow("41 sub-list") << 41 << "4";
    QTest::newRow("106 transport") << 106 << "";
    QTest::newRow("110 confirmation") << 110 << "";
}

// Offers each code to all four kinds in turn. The window name "any" is none of the routed names,
// so only the requesterKind set by hand can decide.
void tst_MainWindowRouting::answerDispatch()
{
    QFETCH(int, code);
    QFETCH(QString, kinds);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    for (int kind = 1; kind <= 4; ++kind) {
        TapWindow tap(QStringLiteral("any"), kind, window);
        window->requester = &tap;
        window->requesterKind = kind;
        window->Response(code, QByteArray("x||;y"));
        // A search for one digit is enough, as kinds have a single digit. For code 9 with "34" it
        // is false in passes 1 and 2 and true in passes 3 and 4.
        const bool delivered = kinds.contains(QString::number(kind));
        QCOMPARE(tap.answers.size(), delivered ? 1 : 0);
        if (delivered) {
            QCOMPARE(tap.answers.first().code, code);
            QCOMPARE(tap.answers.first().data, QByteArray("x||;y"));
        }
    }
    // A code that the current kind does not take is dropped silently, not reported as an error.
    QVERIFY(fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowRouting::answerForAGoneRequesterIsDropped()
{
    OpenShop shop;
    QVERIFY(shop.ready);
    MainWindow *window = shop.window;
    // Made on the heap, so that it can be deleted while the window is still running.
    auto *pane = new TapWindow(QStringLiteral("formSdi"), 12, window);
    routeTapTo(pane, window);
    pane->request(Enums::RC_FormData, listSection);
    QCOMPARE(pane->answers.size(), 1);
    delete pane;
    // The window's pointer is a guarded one and clears itself; requesterKind does not. A kind
    // without a requester is therefore a normal state that Response() has to cope with.
    QVERIFY(!window->requester);
    window->Response(Enums::RC_FormData, QByteArray("L||;0"));
    QCOMPARE(window->requesterKind, 1);
    QVERIFY(shop.fixture.interaction.boxes().isEmpty());
}

// The journal takes a valid notice whatever kind of window asked last; only the forwarding depends
// on the kind.
void tst_MainWindowRouting::changeNoticeEntersTheJournal()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // The numbers are sent as strings. The journal entry turns objId into the integer 12 but keeps
    // recKey as the text "5".
    const QByteArray notice(R"({"action":"2","time":"10:00","objId":"12","recKey":"5","user":"ann"})");
    for (int kind = 1; kind <= 4; ++kind) {
        TapWindow tap(QStringLiteral("any"), kind, window);
        window->requester = &tap;
        window->requesterKind = kind;
        // Data that is no notice is dropped.
        window->Response(Enums::RC_ChangeNotice, QByteArray("12"));
        QVERIFY(tap.answers.isEmpty());
        // The journal grows over the passes: in pass 3 it holds the two entries of passes 1 and 2,
        // and the malformed data must not add a third.
        QCOMPARE(window->host->journal.all().size(), kind - 1);
        window->Response(Enums::RC_ChangeNotice, notice);
        QCOMPARE(window->host->journal.all().size(), kind);
        // Only the list windows hear of it, with no data.
        const bool list = kind == 1 || kind == 4;
        QCOMPARE(tap.answers.size(), list ? 1 : 0);
        if (list) {
            QCOMPARE(tap.answers.first().code, int(Enums::RC_ChangeNotice));
            QVERIFY(tap.answers.first().data.isEmpty());
        }
    }
    const journalEntry entry = window->host->journal.all().first();
    QCOMPARE(entry.objId, 12);
    QCOMPARE(entry.recKey, QStringLiteral("5"));
    QVERIFY(fixture.interaction.boxes().isEmpty());
}

// Text sent with an error replaces the built-in one; with empty data the code selects the text,
// and a code without a text of its own is shown by number. The bytes d0 90 are the UTF-8 form of
// the Cyrillic letter А, so the row also proves that the data is decoded as UTF-8.
void tst_MainWindowRouting::errorAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("-106 empty") << -106 << QByteArray() << "Delete record error";
    QTest::newRow("-106 with a text") << -106 << QByteArray("Record 5 is used by \xd0\x90") << "Record 5 is used by А";
    QTest::newRow("-107 empty") << -107 << QByteArray() << "Import data error";
    QTest::newRow("unknown -120") << -120 << QByteArray() << "Unknown error -120";
    QTest::newRow("system 37") << 37 << QByteArray() << "Unknown error 37";
    QTest::newRow("no row: 22") << 22 << QByteArray("locked") << "locked";
}

void tst_MainWindowRouting::errorAnswers()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    TapWindow pane(QStringLiteral("formSdi"), 12, window);
    window->requester = &pane;
    window->requesterKind = 1;
    window->showProgress(true, false, false);
    // The reply has to be scripted before Response(), which opens the box during the call.
    fixture.interaction.expect(QMessageBox::Ok);
    window->Response(code, data);
    QCOMPARE(boxTexts(fixture.interaction), QStringList(text));
    QVERIFY(!window->progressPanel->shown());
    // The failure reaches the pane as a call to requestFailed, not as an answer it might take for
    // data.
    QVERIFY(pane.answers.isEmpty());
    // A window with an overlay of its own stops waiting too.
    QCOMPARE(pane.calls, QStringList("requestFailed"));
}

// Every row gets the data "6.1", but only -103 puts it into its text.
void tst_MainWindowRouting::refusedConnection_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-101") << -101 << "User access not set";
    QTest::newRow("-102") << -102 << "Connection limit exceeded";
    QTest::newRow("-103") << -103 << "Your version of the program is forbidden to connect. Allowed versions: 6.1";
}

// A refusal also makes the window tell its client to drop the connection parameters, and that call
// has to run in the client's thread.
void tst_MainWindowRouting::refusedConnection()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    auto *client = new FakeNetWorker(QStringLiteral("Remote"));
    // The record is shared with the client and fetched before the thread starts; from then on the
    // test looks at the record instead of the client.
    std::shared_ptr<FakeNetRecord> record = client->record();
    startClient(window, client);
    QVERIFY(record->waitFor(QStringLiteral("init")));
    window->showProgress(true, false, false);
    fixture.interaction.expect(QMessageBox::Ok);
    window->Response(code, QByteArray("6.1"));
    QCOMPARE(boxTexts(fixture.interaction), QStringList(text));
    QVERIFY(!window->progressPanel->shown());
    // The call is made in another thread, so it is waited for first; only then is there surely an
    // entry for first() below.
    QVERIFY(record->waitFor(QStringLiteral("clearConnectionParams")));
    QVERIFY(record->callsOf(QStringLiteral("clearConnectionParams")).first().thread != QThread::currentThread());
    stopClient(window);
}

// isLocal(true) asks for the kind alone: 1 and 2 pass. isLocal(false) also wants the project held
// here, so kind 2 passes only with localOpen, while kind 1 passes in both cases.
void tst_MainWindowRouting::isLocal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("localOpen");
    QTest::addColumn<bool>("held");    // isLocal(false)
    QTest::addColumn<bool>("anyKind"); // isLocal(true)
    QTest::newRow("single-user") << 1 << true << true << true;
    QTest::newRow("single-user, not open") << 1 << false << true << true;
    QTest::newRow("multi-user opened here") << 2 << true << true << true;
    QTest::newRow("multi-user through the server") << 2 << false << false << true;
    QTest::newRow("remote") << 3 << false << false << false;
    QTest::newRow("none") << -1 << false << false << false;
}

void tst_MainWindowRouting::isLocal()
{
    QFETCH(int, kind);
    QFETCH(bool, localOpen);
    QFETCH(bool, held);
    QFETCH(bool, anyKind);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start(false);
    window->projectKind = kind;
    window->localOpen = localOpen;
    QCOMPARE(window->isLocal(false), held);
    QCOMPARE(window->isLocal(true), anyKind);
}

// A project that is not held here gets its requests handled by the client, in the client's thread,
// with code, payload and wait flag unchanged.
void tst_MainWindowRouting::remoteRequestGoesToTheClient()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    TapWindow pane(QStringLiteral("formSdi"), 12, window);
    routeTapTo(&pane, window);
    // Nothing is sent while there is no client.
    window->projectKind = 2;
    pane.request(Enums::RC_FormData, listSection, false);
    QVERIFY(pane.answers.isEmpty());

    auto *client = new FakeNetWorker(QStringLiteral("Shop"));
    std::shared_ptr<FakeNetRecord> record = client->record();
    startClient(window, client);
    pane.request(Enums::RC_FormData, listSection, false);
    pane.request(Enums::RC_SelectData, "12", true);
    // Waits for two recorded requests, since at(1) below needs the second.
    QVERIFY(record->waitFor(QStringLiteral("request"), 2));
    const QList<netCall> calls = record->callsOf(QStringLiteral("request"));
    QCOMPARE(calls.at(0).args, QVariantList({int(Enums::RC_FormData), listSection, false}));
    // Had the request made without a client been kept and sent later, this second call would be
    // RC_FormData.
    QCOMPARE(calls.at(1).args, QVariantList({int(Enums::RC_SelectData), QByteArray("12"), true}));
    QVERIFY(calls.at(0).thread != QThread::currentThread());
    // The fake client only records, so no answer may turn up; the awaited code is nevertheless
    // that of the last request.
    QVERIFY(pane.answers.isEmpty());
    QCOMPARE(int(window->awaitedCode), int(Enums::RC_SelectData));
    stopClient(window);
}

// A failure that brings its own text goes three ways: the requester is told, the progress panel
// closes and the text appears in a box.
void tst_MainWindowRouting::failureWithTextShowsItsBox()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->showProgress(true, false, false);
    fixture.interaction.expect(QMessageBox::Ok);
    TapWindow picker(QStringLiteral("formSelect"), 12, window);
    window->requester = &picker;
    window->requesterKind = 2;
    window->requestTimeout(QStringLiteral("Base Shop is not found"));
    QCOMPARE(picker.calls, QStringList("requestFailed"));
    QCOMPARE(fixture.interaction.boxes().size(), 1);
    QCOMPARE(fixture.interaction.boxes().first().title, QStringLiteral("Connection impossible"));
    QCOMPARE(fixture.interaction.boxes().first().text, QStringLiteral("Base Shop is not found"));
    QVERIFY(!window->progressPanel->shown());
}

// The class with Q_OBJECT is declared in a source file, so its moc file has to be included after
// it.
QTEST_MAIN(tst_MainWindowRouting)
#include "tst_mainwindowrouting.moc"
