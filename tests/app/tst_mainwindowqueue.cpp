/*
 * Checks how a MainWindow connected to a server sorts incoming packets: which go to the open pane
 * at once, which are held in answerQueue during a wait, and which are dropped. ServerRoad supplies
 * the window with a fake network client whose login answer a test can script, and online() has to
 * succeed before a test relies on a logged-in project. Packets enter through push() on that
 * client, and TapWindow stands in for a pane and records what reaches it. The later tests script
 * the login answer itself and check the project, news, storage and user data built from it. Since
 * packets arrive asynchronously, results are awaited with QTRY macros or the record's waitFor().
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "core/settings.h"
#include "core/str.h"
#include "designer/structure/sdiobjects.h"
#include "network/packetudp.h"
#include "projects/sdipromo.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/samplebytes.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/taprouting.h"
#include "tests/support/gui/tapwindow.h"
#include "ui_mainwindow.h"
#include "widgets/panelprogress.h"

#include <QDialog>
#include <QJsonDocument>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {
// Counts by code, because a pane may also have received answers of other kinds in between.
int answersOf(const TapWindow *tap, int code)
{
    int count = 0;
    for (const TapWindow::Answer &answer : tap->answers)
        count += answer.code == code ? 1 : 0;
    return count;
}

QStringList menuButtons(MainWindow *window)
{
    QStringList names;
    for (QToolButton *button : window->ui->scrollAreaLeftMenuContents->findChildren<QToolButton *>())
        names << button->objectName();
    // Sorted by name so that comparisons do not depend on the order in which the buttons were
    // created.
    names.sort();
    return names;
}

// A list pane of the object 1 that waits for its answer to code 4.
TapWindow *waitingPane(ServerRoad &road)
{
    TapWindow *pane = road.open(1);
    if (!pane)
        return nullptr;
    // The request is what puts the window into its waiting state, with this code as the awaited
    // one. Callers have to check for null, which means that the pane did not open.
    pane->request(Enums::RC_FormData, QByteArrayLiteral("1||;L"));
    return pane;
}

packetUdp answerPacket(Enums::RCode code, const QByteArray &payload)
{
    return packetUdp(Enums::RC_ManagerToClient, code, 9, 0, payload);
}
} // namespace

class tst_MainWindowQueue : public QObject
{
    Q_OBJECT
private slots:
    void heldBackUntilTheWaitEnds();
    void lastNoticeOfTheShownObject();
    void systemCodesDoNotEndTheWalk();
    void loginAnswerEndsAWait();
    void malformedServerMessageStays();
    void projectClosedByTheServer_data();
    void projectClosedByTheServer();
    void loginBuildsTheProject_data();
    void loginBuildsTheProject();
    void filesFollowTheStorage_data();
    void filesFollowTheStorage();
    void loginNews_data();
    void loginNews();
    void loginUserDataAndStorage();
    void loginWithBrokenStructureDisconnects();
};

void tst_MainWindowQueue::heldBackUntilTheWaitEnds()
{
    ServerRoad road;
    QVERIFY(road.online());
    TapWindow *pane = waitingPane(road);
    QVERIFY(pane);
    QCOMPARE(road.window->awaitedCode, qint8(Enums::RC_FormData));
    // The request is recorded by the client, so the test waits until it has arrived before pushing
    // answers to it.
    QVERIFY(road.record->waitFor(QStringLiteral("request")));

    FakeNetWorker *client = road.client();
    client->push(Enums::RC_ChangeNotice, 0, changeNotice(QStringLiteral("10:01"), 1, QStringLiteral("5")));
    client->push(Enums::RC_ServerMessage, 0, serverMessage(2, QStringLiteral("Backup at noon")));
    client->push(answerPacket(Enums::RC_SelectData, QByteArrayLiteral("stray")));
    // The awaited answer is pushed last. Once the pane has it, the three packets before it have
    // been handled too, and the queue can be checked without further waiting.
    client->push(answerPacket(Enums::RC_FormData, QByteArrayLiteral("L||;1")));
    QTRY_COMPARE(pane->answers.size(), 1);
    QCOMPARE(pane->answers.first().code, int(Enums::RC_FormData));
    QCOMPARE(pane->answers.first().data, QByteArrayLiteral("L||;1"));
    // The notice and the message wait; the stray answer is gone.
    QCOMPARE(road.window->answerQueue.size(), 2);
    // Neither a box nor a journal entry may appear while the wait runs; both come with its end.
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
    QVERIFY(road.window->host->journal.all().isEmpty());

    // Announced before endWait(), which walks the queue and opens the box within the call.
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.window->endWait();
    QCOMPARE(road.fixture.interaction.boxes().size(), 1);
    QCOMPARE(road.fixture.interaction.boxes().first().title, QStringLiteral("Message from server"));
    QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Backup at noon"));
    QCOMPARE(answersOf(pane, Enums::RC_ChangeNotice), 1);
    // The pane learns only that something has changed. The details of the notice go to the
    // journal.
    QVERIFY(pane->answers.last().data.isEmpty());
    QCOMPARE(road.window->host->journal.all().size(), 1);
    QVERIFY(road.window->answerQueue.isEmpty());
    // Nothing is handed on twice.
    road.window->otherAnswer();
    // The awaited answer and the one notice, the same two as before the extra walk.
    QCOMPARE(pane->answers.size(), 2);
}

void tst_MainWindowQueue::lastNoticeOfTheShownObject()
{
    ServerRoad road;
    QVERIFY(road.online());
    TapWindow *pane = waitingPane(road);
    QVERIFY(pane);
    QCOMPARE(road.window->currentObjectId, 1);
    FakeNetWorker *client = road.client();
    // Two notices share a time and concern the shown object 1, the third concerns object 2, and
    // the last has no "action". That covers equal keys, a foreign object and an incomplete notice
    // in one walk.
    client->push(Enums::RC_ChangeNotice, 0, changeNotice(QStringLiteral("10:02"), 1, QStringLiteral("5")));
    client->push(Enums::RC_ChangeNotice, 0, changeNotice(QStringLiteral("10:02"), 1, QStringLiteral("6")));
    client->push(Enums::RC_ChangeNotice, 0, changeNotice(QStringLiteral("10:01"), 2, QStringLiteral("7")));
    client->push(Enums::RC_ChangeNotice, 0, QByteArrayLiteral(R"({"time":"10:03","objId":"1"})"));
    QTRY_COMPARE(road.window->answerQueue.size(), 4);

    road.window->endWait();
    // However many notices for the shown object are queued, the pane hears of them once and so
    // need not react to each.
    QCOMPARE(answersOf(pane, Enums::RC_ChangeNotice), 1);
    QVERIFY(road.window->answerQueue.isEmpty());
    // Every notice but the one without "action" is kept, equal times too.
    const QMultiMap<QString, journalEntry> journal = road.window->host->journal.all();
    QCOMPARE(journal.size(), 3);
    // The journal is keyed by time in a multimap; in a plain map the second entry for 10:02 would
    // replace the first.
    QCOMPARE(journal.values(QStringLiteral("10:02")).size(), 2);
    QCOMPARE(journal.value(QStringLiteral("10:01")).objId, 2);

    // A notice for another object alone reaches only the journal.
    client->push(Enums::RC_ChangeNotice, 0, changeNotice(QStringLiteral("10:05"), 2, QStringLiteral("8")));
    // No wait is running any more, so this notice is handled on arrival without a call to
    // endWait().
    QTRY_COMPARE(road.window->host->journal.all().size(), 4);
    QCOMPARE(answersOf(pane, Enums::RC_ChangeNotice), 1);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowQueue::systemCodesDoNotEndTheWalk()
{
    ServerRoad road;
    QVERIFY(road.online());
    TapWindow *pane = waitingPane(road);
    QVERIFY(pane);
    road.client()->push(Enums::RC_System37, 0, QByteArray());
    road.client()->push(Enums::RC_System38, 0, QByteArray());
    // Both are held back, since a wait is running and neither is the awaited code.
    QTRY_COMPARE(road.window->answerQueue.size(), 2);
    // Ordinary answers queued behind them (as they are while no wait runs).
    road.window->answerQueue << answerPacket(Enums::RC_FormData, QByteArrayLiteral("first"))
                             << answerPacket(Enums::RC_FormData, QByteArrayLiteral("second"));
    // Set directly because endWait() would walk the queue itself, and the test wants to start that
    // walk with otherAnswer().
    road.window->waiting = false;

    road.fixture.interaction.expect(QMessageBox::Ok);
    road.fixture.interaction.expect(QMessageBox::Ok);
    // One walk shows both system codes and goes on to the first ordinary answer, where it stops.
    // The queue goes from 4 packets to 1, and the next call delivers "second".
    road.window->otherAnswer();
    QCOMPARE(road.fixture.interaction.boxes().size(), 2);
    QCOMPARE(road.fixture.interaction.boxes().at(0).text, QStringLiteral("Unknown error 37"));
    QCOMPARE(road.fixture.interaction.boxes().at(1).text, QStringLiteral("Unknown error 38"));
    QCOMPARE(pane->answers.size(), 1);
    QCOMPARE(pane->answers.first().data, QByteArrayLiteral("first"));
    QCOMPARE(road.window->answerQueue.size(), 1);
    road.window->otherAnswer();
    QCOMPARE(pane->answers.size(), 2);
    QCOMPARE(pane->answers.last().data, QByteArrayLiteral("second"));
    QVERIFY(road.window->answerQueue.isEmpty());
}

void tst_MainWindowQueue::loginAnswerEndsAWait()
{
    // The empty script leaves the login unanswered, so the test can send the answer itself while a
    // pane is waiting.
    ServerRoad road([](FakeNetWorker *) {});
    QVERIFY(road.record->waitFor(QStringLiteral("lookForHost")));
    // The pane is made by hand and routed to the window, because the project and its menu do not
    // exist before the login.
    auto *pane = new TapWindow(QStringLiteral("formSdi"), 1, road.window);
    routeTapTo(pane, road.window);
    pane->request(Enums::RC_FormData, QByteArrayLiteral("1||;L"));
    QVERIFY(road.window->waiting);
    // The window is waiting for form data, not for this code. The login still has to be taken at
    // once, since holding it back would leave the window waiting without a project.
    road.client()->push(Enums::RC_Login, 0, QJsonDocument(serverLogin()).toJson(QJsonDocument::Compact));
    QVERIFY(road.online());
    QVERIFY(!road.window->waiting);
    QVERIFY(road.menuButton(1));
}

void tst_MainWindowQueue::malformedServerMessageStays()
{
    ServerRoad road;
    QVERIFY(road.online());
    // Splits into three parts at "||;", while the next message has no separator at all. Neither
    // may open a box, and both stay in the queue.
    road.client()->push(Enums::RC_ServerMessage, 0, QByteArrayLiteral("2||;a||;b"));
    QTRY_COMPARE(road.window->answerQueue.size(), 1);
    road.client()->push(Enums::RC_ServerMessage, 0, QByteArrayLiteral("just text"));
    QTRY_COMPARE(road.window->answerQueue.size(), 2);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
    // A good one behind them is shown all the same.
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.client()->push(Enums::RC_ServerMessage, 0, serverMessage(5, QStringLiteral("Hello")));
    // The walk has to pass over the two malformed messages to reach this one; stopping at the
    // first would block every later message.
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Hello"));
    // The good message never adds to the count: the two malformed ones are what remains.
    QCOMPARE(road.window->answerQueue.size(), 2);
}

void tst_MainWindowQueue::projectClosedByTheServer_data()
{
    // With subcode 16 a fixed sentence comes first and the server's text follows on a new line;
    // with 18 the text comes first and the closing notice follows. The text is trimmed, so "
    // Maintenance \n" is shown as "Maintenance", and a blank text leaves the fixed sentence
    // without an empty line after it.
    QTest::addColumn<int>("subcode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<QString>("shown");
    QTest::newRow("disconnected while waiting")
        << 16 << QStringLiteral("  Maintenance \n") << true
        << QStringLiteral("You are disconnected from the server by the administrator\nMaintenance");
    QTest::newRow("disconnected without a text")
        << 16 << QStringLiteral("  ") << false
        << QStringLiteral("You are disconnected from the server by the administrator");
    QTest::newRow("timed out") << 18 << QStringLiteral(" Idle for an hour ") << false
                               << QStringLiteral("Idle for an hour\nProject will be closed.");
}

void tst_MainWindowQueue::projectClosedByTheServer()
{
    QFETCH(int, subcode);
    QFETCH(QString, text);
    QFETCH(bool, waiting);
    QFETCH(QString, shown);
    ServerRoad road;
    QVERIFY(road.online());
    TapWindow *pane = road.open(1);
    QVERIFY(pane);
    if (waiting)
        pane->request(Enums::RC_FormData, QByteArrayLiteral("1||;L"));
    QVERIFY(road.window->waiting == waiting);
    // Held by a QPointer because closing the project may either hide or delete the dialog; the
    // check further down accepts both.
    QPointer<QDialog> dialog = new QDialog(road.window);
    road.window->trackDialog(dialog);
    dialog->show();

    // The box opens while the pushed message is being handled, so its answer has to be ready
    // first.
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.client()->push(Enums::RC_ServerMessage, 0, serverMessage(subcode, text));
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Message from server"));
    QCOMPARE(box.text, shown);
    QVERIFY(box.iconPixmapSet);

    // A goodbye and the end, both waited for on the client's thread; the
    // stop flag set directly.
    const QStringList names = road.record->names();
    // The goodbye has to come before the end, or there would be no connection left to send it on.
    // indexOf would give -1 for a missing name; the loop below rules that out by requiring exactly
    // one call of each.
    QVERIFY(names.indexOf(QStringLiteral("disconnectFromServer")) < names.lastIndexOf(QStringLiteral("preparingToDie")));
    for (const QString &slot : {QStringLiteral("disconnectFromServer"), QStringLiteral("preparingToDie")}) {
        const QList<netCall> calls = road.record->callsOf(slot);
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls.first().thread != QThread::currentThread());
    }
    const QList<netCall> stops = road.record->callsOf(QStringLiteral("setStopped"));
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops.first().args, QVariantList({true}));
    // Called straight from the window's thread, so the flag takes effect even while the client's
    // thread is busy and not handling queued calls.
    QCOMPARE(stops.first().thread, QThread::currentThread());

    QVERIFY(!road.window->net);
    // A wait has to end with the connection, since its answer can no longer arrive.
    QVERIFY(!road.window->waiting);
    QCOMPARE(road.window->projectKind, -1);
    // The open pane is emptied as well as hidden, so no data of the closed project stays in it.
    QVERIFY(pane->calls.contains(QStringLiteral("Clear")));
    QCOMPARE(road.window->windowTitle(), Enums::programTitle());
    QVERIFY(menuButtons(road.window).isEmpty());
    QVERIFY(!dialog || !dialog->isVisible());
    QVERIFY(road.window->newsPane && road.window->newsPane->isVisible());
    QVERIFY(!pane->isVisible());
}

void tst_MainWindowQueue::loginBuildsTheProject_data()
{
    // An empty address stands for a connection through the relay. The connection icon differs, 3
    // for the relay and 2 for the LAN, while projectKind is 3 in both rows.
    QTest::addColumn<QString>("lanAddress");
    QTest::addColumn<int>("buttonsKind");
    QTest::newRow("through the relay") << QString() << 3;
    QTest::newRow("in the LAN") << QStringLiteral("192.168.1.20") << 2;
}

void tst_MainWindowQueue::loginBuildsTheProject()
{
    QFETCH(QString, lanAddress);
    QFETCH(int, buttonsKind);
    ServerRoad road([lanAddress](FakeNetWorker *client) {
        client->setManagerAddress(lanAddress, 0);
        QJsonObject answer = serverLogin();
        // Sent as text and compared below as a number: "7" becomes the client id 7.
        answer.insert(QStringLiteral("CID"), QStringLiteral("7"));
        client->scriptLogin(answer);
    });
    QVERIFY(road.online());
    MainWindow *window = road.window;
    QCOMPARE(window->structurePane->objects.size(), 2);
    QCOMPARE(menuButtons(window), QStringList({QStringLiteral("tool_1"), QStringLiteral("tool_2")}));
    QCOMPARE(window->pageSize, 100);
    // The host hands the page size on to other parts, so it has to agree with the window's own
    // value after the login.
    QCOMPARE(window->host->pageSize(), 100);
    QCOMPARE(road.client()->clientId(), quint8(7));
    // The remote project is found in the program ini after the login, under the same key that
    // start-up reads.
    QCOMPARE(Settings::readIniValue(road.fixture.iniPath(), QStringLiteral("DB")).toString(), QStringLiteral("Remote"));
    QCOMPARE(window->projectKind, 3);
    QCOMPARE(window->ui->toolWork->property("iconSource").toString(), Str::connectionIcon(buttonsKind));
    QVERIFY(window->ui->toolWork->isVisible());
    QVERIFY(!window->progressPanel->shown());
    QVERIFY(window->newsPane && window->newsPane->isVisible());
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowQueue::filesFollowTheStorage_data()
{
    // Availability depends on both columns. Files in the server's own store (t 1) can be reached
    // in the LAN but not through the relay, while a cloud disk (t 2) can be reached through the
    // relay as well.
    QTest::addColumn<QString>("lanAddress");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<bool>("available");
    QTest::newRow("relay, server store") << QString() << R"({"t":1,"n":"Server"})" << false;
    QTest::newRow("relay, cloud disk") << QString() << R"({"t":2,"n":"Disk"})" << true;
    QTest::newRow("LAN, server store") << QStringLiteral("192.168.1.20") << R"({"t":1,"n":"Server"})" << true;
}

void tst_MainWindowQueue::filesFollowTheStorage()
{
    QFETCH(QString, lanAddress);
    QFETCH(QString, storage);
    QFETCH(bool, available);
    ServerRoad road([lanAddress, storage](FakeNetWorker *client) {
        client->setManagerAddress(lanAddress, 0);
        QJsonObject answer = serverLogin();
        // The storage description is itself JSON, placed as a string inside the JSON answer, so
        // the window has to parse it separately.
        answer.insert(QStringLiteral("Storage"), storage);
        client->scriptLogin(answer);
    });
    QVERIFY(road.online());
    QCOMPARE(road.window->host->filesAvailable(), available);
}

void tst_MainWindowQueue::loginNews_data()
{
    QTest::addColumn<bool>("withNews");
    QTest::addColumn<QByteArray>("packed");
    // True when the answer has no "P" at all and the pane shows content of its own. An empty "P"
    // is not the same: the server has spoken, and the pane stays blank.
    QTest::addColumn<bool>("ownContent");
    QTest::addColumn<QString>("shownText");
    const QByteArray html("<p>New <b>prices</b></p>");
    QTest::newRow("no news") << false << QByteArray() << true << QString();
    QTest::newRow("empty news") << true << QByteArray() << false << QString();
    // qCompress puts the unpacked length in front of its data. The text here has 24 bytes, so the
    // stated lengths of 1000 and 4 below are wrong in either direction, and 64 MiB exceeds the
    // limit before any unpacking.
    QTest::newRow("news") << true << qCompress(html) << false << QStringLiteral("New prices");
    // A length that lies is refused: nothing is shown, nothing is allocated for it.
    QTest::newRow("length above the cap") << true << lyingBlock(html, 64 * 1024 * 1024) << false << QString();
    QTest::newRow("length too long") << true << lyingBlock(html, 1000) << false << QString();
    QTest::newRow("length too short") << true << lyingBlock(html, 4) << false << QString();
}

void tst_MainWindowQueue::loginNews()
{
    QFETCH(bool, withNews);
    QFETCH(QByteArray, packed);
    QFETCH(bool, ownContent);
    QFETCH(QString, shownText);
    ServerRoad road([withNews, packed](FakeNetWorker *client) {
        QJsonObject answer = serverLogin();
        if (withNews)
            answer.insert(QStringLiteral("P"), QString::fromLatin1(packed.toBase64()));
        client->scriptLogin(answer);
    });
    QVERIFY(road.online());
    sdiPromo *news = road.window->newsPane;
    QVERIFY(news && news->isVisible());
    QCOMPARE(news->showWhenLoaded, ownContent);
    // toPlainText() drops the markup, so "New <b>prices</b>" is compared as "New prices".
    QCOMPARE(news->findChild<QTextBrowser *>(QStringLiteral("htmlDetail"))->toPlainText(), shownText);
}

void tst_MainWindowQueue::loginUserDataAndStorage()
{
    ServerRoad road([](FakeNetWorker *client) {
        QJsonObject answer = serverLogin();
        // Entries are separated by "||:" and name and value by "||,". This gives a=1, x without a
        // value, b=2, and c with two values. Entries that do not have exactly two parts are left
        // out, so a and b remain.
        answer.insert(QStringLiteral("UserData"), QStringLiteral("a||,1||:x||:b||,2||:c||,3||,4"));
        answer.insert(QStringLiteral("Storage"),
                      QStringLiteral(R"({"n":"Disk","t":2,"yu":"u","ya":"p","yd":"/files"})"));
        client->scriptLogin(answer);
    });
    QVERIFY(road.online());
    QHash<QString, QString> expected;
    expected.insert(QStringLiteral("a"), QStringLiteral("1"));
    expected.insert(QStringLiteral("b"), QStringLiteral("2"));
    QCOMPARE(road.window->userData, expected);
    // The filters and detail cards read it through the host.
    QCOMPARE(road.window->host->userData(), expected);
    QCOMPARE(road.window->fileStorage.name, QStringLiteral("Disk"));
    QCOMPARE(road.window->fileStorage.kind, 2);
    QCOMPARE(road.window->fileStorage.folder, QStringLiteral("/files"));
    // Gone with the connection.
    road.window->stopNetwork(true);
    QVERIFY(road.window->host->userData().isEmpty());
}

void tst_MainWindowQueue::loginWithBrokenStructureDisconnects()
{
    ServerRoad road([](FakeNetWorker *client) {
        QJsonObject answer = serverLogin();
        // Valid base64 whose content is no structure, so the failure comes when the structure is
        // loaded and not when the text is decoded.
        answer.insert(QStringLiteral("Struct"), QString::fromLatin1(QByteArrayLiteral("not a structure").toBase64()));
        client->scriptLogin(answer);
    });
    // Waits for the end of the client instead of online(), because this login never leads to an
    // open project.
    QVERIFY(road.record->waitFor(QStringLiteral("preparingToDie")));
    // Tried repeatedly, as the pointer may still be set for a moment after the client has recorded
    // its last call.
    QTRY_VERIFY(!road.window->net);
    QVERIFY(road.record->names().contains(QStringLiteral("disconnectFromServer")));
    QCOMPARE(road.window->netState, 0);
    // A structure that cannot be loaded must leave nothing half built: no kind, no menu buttons
    // and no overlay, and the user sees no box.
    QCOMPARE(road.window->projectKind, -1);
    QVERIFY(menuButtons(road.window).isEmpty());
    QVERIFY(!road.window->progressPanel->shown());
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

QTEST_MAIN(tst_MainWindowQueue)
#include "tst_mainwindowqueue.moc"
