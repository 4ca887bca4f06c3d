#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/settings.h"
#include "formula/usefulfunctions.h"
#include "network/networker.h"
#include "projects/sdibases.h"
#include "projects/sdipromo.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/certificateserver.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/linkednetworker.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/tapwindow.h"
#include "ui_mainwindow.h"
#include "widgets/panelprogress.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

namespace {
// The fake_manager program started with the arguments, and the relay port it
// prints at start (0 when it printed none). The test's client counts
// localManagerAddress as its machine's.
std::unique_ptr<QProcess> startManagerProgram(const QStringList &arguments, quint16 *printed)
{
    auto manager = std::make_unique<QProcess>();
    manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager->start(QStringLiteral(FAKE_MANAGER), QStringList({QStringLiteral("--lan"), localManagerAddress()}) + arguments);
    QString line;
    while (!line.contains(QLatin1Char('\n')) && manager->waitForReadyRead(20000))
        line += QString::fromUtf8(manager->readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("udp=(\\d+)")).match(line);
    *printed = match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
    return manager;
}

int fakesWithParams(const ServerRoad &road, const QString &baseName)
{
    int count = 0;
    for (const std::shared_ptr<FakeNetRecord> &record : qAsConst(*road.records)) {
        for (const netCall &call : record->callsOf(QStringLiteral("setConnectionParams")))
            count += call.args.value(0).toString() == baseName ? 1 : 0;
    }
    return count;
}

// The threads of this process.
int runningThreads()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The choice box of a failure, answered by the button with the text (empty:
// closed by its window's close button).
void answerChoice(ScriptedInteraction &interaction, const QString &button)
{
    if (button.isEmpty())
        interaction.expectClose();
    else
        interaction.expectButton(button);
}

// The program's own client, its waits scaled down, made for every project
// while it lives.
struct ScaledRealClients
{
    ScaledRealClients()
    {
        setNetClientMaker([](const QString &baseName, const Settings &settings) -> netClient * {
            return new LocalNetWorker(baseName, settings, netTimings().scaledDown(5));
        });
    }
    ~ScaledRealClients() { setNetClientMaker({}); }
};

// The program with the real client, logged in to a server connection of the
// base name through the relay on 127.0.0.1 at the port.
struct ProgramOnRelay
{
    bool online(const QString &baseName, quint16 port)
    {
        addServerConnection(fixture, baseName, 3);
        fixture.setIni(QStringLiteral("Relays"), QStringLiteral("127.0.0.1"));
        fixture.setIni(QStringLiteral("udp"), port);
        window = fixture.start();
        return QTest::qWaitFor([this] { return window->netState == Enums::NS_Online; }, 20000);
    }

    ScaledRealClients made;
    MainWindowFixture fixture;
    fakeProtectedStore store;
    MainWindow *window = nullptr;
};

// A relay and a manager on 127.0.0.1 for the server project "Remote": the
// relay names the manager's LAN port, the manager answers the login with the
// server structure. The program settings point "Relays" and "udp" at them.
struct RemoteRoad
{
    explicit RemoteRoad(const QByteArray &relayKey = FakeManager::defaultKey())
        : relayKey(relayKey)
    {
        serve();
        addServerConnection(fixture, QStringLiteral("Remote"), 3);
        fixture.setIni(QStringLiteral("Relays"), QStringLiteral("127.0.0.1"));
        fixture.setIni(QStringLiteral("udp"), relay->port());
    }
    // The relay and the manager, on free ports or, started again as a
    // server is, on the ports they had.
    void serve(quint16 relayPort = 0, quint16 managerPort = 0)
    {
        relay = std::make_unique<FakeManager>(QStringLiteral("Remote"), relayKey, relayPort);
        manager = std::make_unique<FakeManager>(QStringLiteral("Remote"), managerPort);
        QJsonObject info {{"V", "6.0"}, {"LPT", QString::number(manager->port())}, {"L4", localManagerL4()}};
        relay->setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
        manager->setClientId(7);
    }
    void scriptLogin() { manager->scriptAnswer(Enums::RC_Login, QJsonDocument(serverLogin()).toJson()); }
    bool online(int timeoutMs = 20000) const
    {
        return QTest::qWaitFor([this] { return window && window->netState == Enums::NS_Online; }, timeoutMs);
    }

    QByteArray relayKey;
    std::unique_ptr<FakeManager> relay;
    std::unique_ptr<FakeManager> manager;
    ScaledRealClients clients;
    MainWindowFixture fixture;
    fakeProtectedStore store;
    MainWindow *window = nullptr;
};
} // namespace

class tst_MainWindowNet : public QObject
{
    Q_OBJECT
private slots:
    void failureBeforeLogin_data();
    void failureBeforeLogin();
    void connectionLost_data();
    void connectionLost();
    void failureWithText();
    void ignoredWithoutAClient_data();
    void ignoredWithoutAClient();
    void cancelWhileConnecting();
    void realClientCannotConnect_data();
    void realClientCannotConnect();
    void realClientThroughTheRelay();
    void realClientSearchSilent();
    void realClientFailureCause_data();
    void realClientFailureCause();
    void neverUpKeepsTheLayout();
    void loginTakenNeverAnswered_data();
    void loginTakenNeverAnswered();
    void managerRestarted();
    void managerProgramOnItsPort();
    void managerProgramMakesClients();
};

namespace {

// The cause line of a search that no relay on 127.0.0.1 answered.
QString noRelayLine(quint16 port)
{
    return QStringLiteral("No relay answered on 127.0.0.1:%1. Check the settings \"Relays\" and \"udp\".").arg(port);
}

// The cause named when none of the servers the relay named answered; the
// relay names this machine's addresses, loopback among them, on `lanPort`,
// and the forwarding port when `forwardingPort` is not 0.
QString silentServerLine(quint16 lanPort, quint16 forwardingPort = 0)
{
    QString tried = QStringLiteral("127.0.0.1:%1, %2:%1").arg(lanPort).arg(localManagerAddress());
    if (forwardingPort)
        tried += QStringLiteral(", 127.0.0.1:%1").arg(forwardingPort);
    return QStringLiteral("The server named by the relay did not answer on %1. Check the setting \"Relays\".")
        .arg(tried);
}

// A port of 127.0.0.1 that nothing listens on.
quint16 deadPort()
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return socket.localPort();
}

} // namespace

void tst_MainWindowNet::failureBeforeLogin_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clients");
    QTest::addColumn<bool>("projectsPane");
    QTest::newRow("Retry") << QStringLiteral("Retry") << 2 << false;
    QTest::newRow("Close") << QStringLiteral("Close") << 1 << true;
}

void tst_MainWindowNet::failureBeforeLogin()
{
    QFETCH(QString, button);
    QFETCH(int, clients);
    QFETCH(bool, projectsPane);
    ServerRoad road([](FakeNetWorker *) {});
    QVERIFY(road.record->waitFor(QStringLiteral("lookForHost")));
    answerChoice(road.fixture.interaction, button);
    road.client()->fail();
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Cannot connect to project Remote"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList({QStringLiteral("Retry"), QStringLiteral("Close")}));
    // The failed client was told to finish, without a goodbye.
    QVERIFY(road.record->names().contains(QStringLiteral("preparingToDie")));
    QVERIFY(!road.record->names().contains(QStringLiteral("disconnectFromServer")));

    QCOMPARE(road.maker.count(), clients);
    if (clients == 2) {
        QVERIFY(road.window->net);
        QCOMPARE(road.window->net.data(), static_cast<netClient *>(road.client()));
        QVERIFY(road.client()->record()->waitFor(QStringLiteral("lookForHost")));
    }
    QCOMPARE(fakesWithParams(road, QStringLiteral("Remote")), clients);
    if (clients == 1) {
        QVERIFY(!road.window->net);
    }
    QCOMPARE(road.window->basesPane->isVisible(), projectsPane);
    QCOMPARE(road.window->windowTitle(), Enums::programTitle());
}

void tst_MainWindowNet::connectionLost_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("clients");
    QTest::addColumn<bool>("projectsPane");
    // What the client found ended the connection, told in the box.
    QTest::addColumn<QString>("cause");
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << false << 1 << false << QString();
    QTest::newRow("Restore") << QStringLiteral("Restore") << true << 2 << false << QString();
    QTest::newRow("Quit") << QStringLiteral("Quit") << true << 1 << true << QString();
    QTest::newRow("closed") << QString() << true << 1 << true << QString();
    QTest::newRow("Cancel, the cause known")
        << QStringLiteral("Cancel") << false << 1 << false
        << QStringLiteral("The server's datagrams kept failing their check: the connection was ended.");
}

void tst_MainWindowNet::connectionLost()
{
    QFETCH(QString, button);
    QFETCH(bool, cleared);
    QFETCH(int, clients);
    QFETCH(bool, projectsPane);
    QFETCH(QString, cause);
    ServerRoad road;
    QVERIFY(road.online());
    QPointer<TapWindow> pane = road.open(1);
    QVERIFY(pane);
    auto calls = std::make_shared<QStringList>();
    pane->lastingCalls = calls;
    answerChoice(road.fixture.interaction, button);
    if (cause.isEmpty())
        road.client()->fail();
    else
        road.client()->failWithCause(cause);
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Alert"));
    QCOMPARE(box.text, QStringLiteral("Connection with the project Remote interrupted.")
                           + (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Restore"), QStringLiteral("Quit")}));

    QCOMPARE(calls->contains(QStringLiteral("Clear")), cleared);
    QCOMPARE(road.maker.count(), clients);
    QCOMPARE(road.window->basesPane->isVisible(), projectsPane);
    if (button == QLatin1String("Cancel")) {
        // The windows keep their data; no client is left.
        QVERIFY(!road.window->net);
        QVERIFY(road.menuButton(1));
        QVERIFY(pane && pane->isVisible());
        QVERIFY(!road.window->progressPanel->shown());
    } else if (button == QLatin1String("Restore")) {
        // The new client logs in again and the menu is rebuilt.
        QVERIFY(road.online());
        QCOMPARE(fakesWithParams(road, QStringLiteral("Remote")), 2);
        QVERIFY(road.menuButton(1));
    } else {
        QVERIFY(!road.window->net);
        QVERIFY(!road.menuButton(1));
        QVERIFY(!pane);
        QCOMPARE(road.window->projectKind, -1);
    }
}

void tst_MainWindowNet::failureWithText()
{
    ServerRoad road;
    QVERIFY(road.online());
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.client()->fail(QStringLiteral("No answer from the manager"));
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Connection impossible"));
    QCOMPARE(box.text, QStringLiteral("No answer from the manager"));
    QVERIFY(box.iconPixmapSet);
    QVERIFY(road.record->names().contains(QStringLiteral("preparingToDie")));
    QVERIFY(!road.record->names().contains(QStringLiteral("disconnectFromServer")));
    QVERIFY(!road.window->net);
    QCOMPARE(road.window->netState, 0);
    QVERIFY(road.window->newsPane && road.window->newsPane->isVisible());
    QVERIFY(road.window->newsPane->showWhenLoaded);
}

void tst_MainWindowNet::ignoredWithoutAClient_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("single-user") << 1;
    QTest::newRow("multi-user opened here") << 2;
}

void tst_MainWindowNet::ignoredWithoutAClient()
{
    QFETCH(int, kind);
    ServerRoad road;
    QVERIFY(road.online());
    // A single-user project is left alone even with a client.
    if (kind == 2)
        road.window->stopNetwork(false);
    road.window->projectKind = kind;
    road.window->localOpen = kind == 2;
    const QString title = road.window->windowTitle();
    road.window->setNetStatus(Enums::NS_Offline, true);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
    QCOMPARE(road.window->projectKind, kind);
    QCOMPARE(road.window->windowTitle(), title);
    QCOMPARE(bool(road.window->net), kind == 1);
}

// Cancel on the overlay while connecting: the client ends without a goodbye
// and the home pane shows.
void tst_MainWindowNet::cancelWhileConnecting()
{
    ServerRoad road([](FakeNetWorker *) {});
    QVERIFY(road.record->waitFor(QStringLiteral("lookForHost")));
    QVERIFY(road.window->progressPanel->shown());
    road.window->progressCanceled();
    QVERIFY(!road.window->net);
    QVERIFY(road.record->names().contains(QStringLiteral("preparingToDie")));
    QVERIFY(!road.record->names().contains(QStringLiteral("disconnectFromServer")));
    QVERIFY(!road.window->progressPanel->shown());
    QVERIFY(road.window->newsPane && road.window->newsPane->isVisible());
}

void tst_MainWindowNet::realClientCannotConnect_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Close") << QStringList({QStringLiteral("Close")});
    QTest::newRow("Retry, then Close") << QStringList({QStringLiteral("Retry"), QStringLiteral("Close")});
}

// The program's own client, opened from the projects pane: no manager can be
// found yet, so the user is offered Retry and Close; each client made ends on
// its own thread and nothing is left running.
void tst_MainWindowNet::realClientCannotConnect()
{
    QFETCH(QStringList, buttons);
    MainWindowFixture fixture;
    fakeProtectedStore store;
    addServerConnection(fixture, QStringLiteral("Remote"), 3, QStringLiteral("anna"), false);
    fixture.setIni(QStringLiteral("ScramblerKey"), QStringLiteral("0x0102030405060708"));
    MainWindow *window = fixture.start();
    // The program's scrambler is keyed from the settings at start.
    QCOMPARE(usefulFunctions::instance()->scrambler.key(), quint64(0x0102030405060708ULL));
    window->openBaseManager();
    auto *list = window->basesPane->findChild<QListWidget *>(QStringLiteral("listBases"));
    const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Remote"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    for (const QString &button : buttons)
        fixture.interaction.expectButton(button);
    const int threadsBefore = runningThreads();
    const QPoint centre = list->visualItemRect(items.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    // The failure comes back through the event loop: the client is still here.
    QPointer<netClient> client = window->net.data();
    QVERIFY(qobject_cast<netWorker *>(client.data()));
    QPointer<QThread> thread = client->thread();
    QVERIFY(thread && thread != QThread::currentThread());
    QCOMPARE(window->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(),
             QStringLiteral("Connecting to project Remote..."));

    // A scripted Retry answers at once, so the next client's box may already
    // be there when the first is looked at: wait for all of them.
    QTRY_COMPARE(fixture.interaction.boxes().size(), buttons.size());
    for (int i = 0; i < buttons.size(); ++i) {
        const ScriptedInteraction::Box box = fixture.interaction.boxes().at(i);
        QCOMPARE(box.title, QStringLiteral("Error"));
        // No relay is set.
        QCOMPARE(box.text, QStringLiteral("Cannot connect to project Remote\nCheck the settings \"Relays\" and \"udp\"."));
        QCOMPARE(box.buttons, QStringList({QStringLiteral("Retry"), QStringLiteral("Close")}));
    }
    QVERIFY(fixture.interaction.allUsed());
    QTRY_VERIFY(thread.isNull());
    QVERIFY(client.isNull());
    QVERIFY(!window->net);
    QVERIFY(window->basesPane->isVisible());
    // Every client made ran its shutdown to the end, and its thread is gone.
    QTRY_COMPARE(runningThreads(), threadsBefore);
    QFile log(fixture.home.filePath(QStringLiteral("vlog.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    QCOMPARE(lines.count(QStringLiteral("  T lookForHost ")), buttons.size());
    QCOMPARE(lines.count(QStringLiteral("  preptodie END\r\n")), buttons.size());
}

// The program's own client over DTLS on 127.0.0.1: the relay, then the
// manager's LAN port; the login answer's structure fills the left menu. A
// manager gone silent with nothing asked is noticed by the missed beats, and
// Cancel keeps the menu.
void tst_MainWindowNet::realClientThroughTheRelay()
{
    RemoteRoad road;
    road.scriptLogin();
    road.window = road.fixture.start();
    QVERIFY(road.online());
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_2")));
    QCOMPARE(road.window->net->lanAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(int(road.window->net->clientId()), 7);
    const QList<packetUdp> logins = road.manager->record()->messagesOf(Enums::RC_Login);
    QCOMPARE(logins.size(), 1);
    const QJsonObject login = QJsonDocument::fromJson(logins.first().payload).object();
    QCOMPARE(login.value("Login").toString(), QStringLiteral("anna"));
    QCOMPARE(login.value("AuthEmpty").toString(), QStringLiteral("0"));
    QCOMPARE(road.relay->record()->messagesOf(Enums::RC_ClientHello).size(), 1);
    QTRY_VERIFY(road.relay->record()->closes() >= 1);

    road.fixture.interaction.expectButton(QStringLiteral("Cancel"));
    fakeManagerFaults silent;
    silent.silent = true;
    road.manager->setFaults(silent);
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 1, 20000);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.text, QStringLiteral("Connection with the project Remote interrupted."));
    QCOMPARE(box.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Restore"), QStringLiteral("Quit")}));
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    QVERIFY(road.manager->record()->messagesOf(Enums::RC_Heartbeat).size() >= 6);
    road.fixture.closeWindow();
}

// No relay answers: "Cannot connect"; Retry with the relay answering again
// logs in.
void tst_MainWindowNet::realClientSearchSilent()
{
    RemoteRoad road;
    road.scriptLogin();
    fakeManagerFaults silent;
    silent.silent = true;
    road.relay->setFaults(silent);
    road.fixture.interaction.expectButton(QStringLiteral("Retry"));
    FakeManager *relay = road.relay.get();
    road.fixture.interaction.onBox = [relay](const ScriptedInteraction::Box &) { relay->setFaults(fakeManagerFaults()); };
    road.window = road.fixture.start();
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 1, 20000);
    QCOMPARE(road.fixture.interaction.boxes().first().text,
             QStringLiteral("Cannot connect to project Remote\n") + noRelayLine(road.relay->port()));
    QVERIFY(road.online());
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    QCOMPARE(road.manager->record()->messagesOf(Enums::RC_Login).size(), 1);
    road.fixture.interaction.onBox = nullptr;
    road.fixture.closeWindow();
}

void tst_MainWindowNet::realClientFailureCause_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("relay moved") << "relay moved";
    QTest::newRow("wrong key") << "wrong key";
    QTest::newRow("manager stopped") << "manager stopped";
    QTest::newRow("relay speaks no key suite") << "certificate relay";
    QTest::newRow("no key suite here") << "no key suite";
    QTest::newRow("login answer cut") << "answer cut";
}

// Faults that all end before a login: the box names what failed and the
// setting to check, and the user can close it.
void tst_MainWindowNet::realClientFailureCause()
{
    QFETCH(QString, cause);
    RemoteRoad road(cause == QLatin1String("wrong key") ? QByteArray("other!") : FakeManager::defaultKey());
    road.scriptLogin();
    const quint16 nobody = deadPort();
    QVERIFY(nobody);
    QString line;
    // A DTLS server with a certificate and none of the key's suites.
    certificateServer certificateRelay;
    if (cause == QLatin1String("certificate relay")) {
        QVERIFY(certificateRelay.port());
        road.fixture.setIni(QStringLiteral("udp"), certificateRelay.port());
        line = QStringLiteral("The encrypted connection could not be set up: it was refused on every try. The "
                              "server does not speak the program's encrypted protocol, or another machine answers "
                              "in its name. Check the settings \"Relays\" and \"udp\".");
    } else if (cause == QLatin1String("no key suite")) {
        setNetClientMaker([](const QString &baseName, const Settings &settings) -> netClient * {
            auto *client = new LocalNetWorker(baseName, settings, netTimings().scaledDown(5));
            client->offerSuites({});
            return client;
        });
        line = QStringLiteral("The encrypted connection could not be set up: the TLS library of this computer "
                              "offers no pre-shared-key suite.");
    } else if (cause == QLatin1String("answer cut")) {
        // The login answer's first chunk, and nothing of the rest.
        fakeManagerFaults cut;
        cut.firstChunkOnly = true;
        road.manager->setFaults(cut);
        road.manager->setChunkSize(256);
        line = silentServerLine(road.manager->port());
    } else if (cause == QLatin1String("relay moved")) {
        road.fixture.setIni(QStringLiteral("udp"), nobody);
        line = noRelayLine(nobody);
    } else if (cause == QLatin1String("wrong key")) {
        line = QStringLiteral("The encrypted connection could not be set up: the connection key may differ from the "
                              "server's. Check the setting \"DtlsPsk\".");
    } else {
        const QJsonObject info {{"V", "6.0"}, {"LPT", QString::number(nobody)}, {"L4", localManagerL4()}};
        road.relay->setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
        line = silentServerLine(nobody);
    }
    road.fixture.interaction.expectButton(QStringLiteral("Close"));
    road.window = road.fixture.start();
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 1, 20000);
    const ScriptedInteraction::Box box = road.fixture.interaction.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Cannot connect to project Remote\n") + line);
    QCOMPARE(box.buttons, QStringList({QStringLiteral("Retry"), QStringLiteral("Close")}));
    QCOMPARE(road.manager->record()->messagesOf(Enums::RC_Login).size(), cause == QLatin1String("answer cut") ? 1 : 0);
    QCOMPARE(certificateRelay.datagrams, 0);
    if (cause == QLatin1String("no key suite")) {
        // Nothing was offered to the relay.
        QVERIFY(road.relay->record()->identities().isEmpty());
        QCOMPARE(road.relay->record()->handshakes() + road.relay->record()->failedHandshakes(), 0);
    }
    QTRY_VERIFY(!road.window->net);
    road.fixture.closeWindow();
}

void tst_MainWindowNet::loginTakenNeverAnswered_data()
{
    QTest::addColumn<bool>("firstAnswered");
    QTest::newRow("at start, then Retry") << false;
    QTest::newRow("after Restore") << true;
}

// The manager confirms the login and then says nothing, not even to the
// heartbeats; the relay's forwarding port takes the next login the same way.
// The search ends on its own and the box says why: at start and on Retry,
// or after a lost connection's Restore.
void tst_MainWindowNet::loginTakenNeverAnswered()
{
    QFETCH(bool, firstAnswered);
    RemoteRoad road;
    // No login answered unless scripted; no beats answered once muted.
    const quint16 managerPort = road.manager->port();
    road.manager.reset();
    road.manager = std::make_unique<FakeManager>(QStringLiteral("Remote"), managerPort);
    QVERIFY(road.manager->port());
    road.manager->setClientId(7);
    fakeManagerFaults mute;
    mute.withholdHeartbeats = true;
    FakeManager forwarding(QStringLiteral("Remote"));
    fakeManagerFaults unconfirmed;
    unconfirmed.withholdConfirmations = true;
    forwarding.setFaults(unconfirmed);
    const QJsonObject info {{"V", "6.0"},
                            {"LPT", QString::number(managerPort)},
                            {"MP", QString::number(forwarding.port())},
                            {"L4", localManagerL4()}};
    road.relay->setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
    QStringList expected;
    if (firstAnswered) {
        road.scriptLogin();
        road.window = road.fixture.start();
        QVERIFY(road.online());
        expected << QStringLiteral("Connection with the project Remote interrupted.");
        road.fixture.interaction.expectButton(QStringLiteral("Restore"));
    } else {
        expected << QStringLiteral("Cannot connect to project Remote\n") + silentServerLine(managerPort, forwarding.port());
        road.fixture.interaction.expectButton(QStringLiteral("Retry"));
    }
    expected << QStringLiteral("Cannot connect to project Remote\n") + silentServerLine(managerPort, forwarding.port());
    road.fixture.interaction.expectButton(QStringLiteral("Close"));
    road.manager->setFaults(mute);
    if (!firstAnswered)
        road.window = road.fixture.start();
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 2, 60000);
    QStringList texts;
    for (const ScriptedInteraction::Box &box : road.fixture.interaction.boxes())
        texts << box.text;
    QCOMPARE(texts, expected);
    // Two logins reached the LAN manager (the start's and Retry's, or the
    // answered one and Restore's); each search that failed went on through
    // the forwarding port, which also had that login's two resends.
    QTRY_VERIFY(!road.window->net);
    const int searches = firstAnswered ? 1 : 2;
    QCOMPARE(road.manager->record()->messagesOf(Enums::RC_Login).size(), 2);
    QVERIFY(road.manager->record()->messagesOf(Enums::RC_ClientToManager).isEmpty());
    QCOMPARE(forwarding.record()->messagesOf(Enums::RC_ClientToManager).size(), 3 * searches);
    road.fixture.closeWindow();
}

// A connection that never came up leaves the project's layout as the last
// login left it: "Cannot connect", Close, and the next login shows the left
// menu as wide as before. Close opens the projects pane, which clears the
// last project.
void tst_MainWindowNet::neverUpKeepsTheLayout()
{
    RemoteRoad road;
    road.manager->setLoginAnswer(QJsonDocument(serverLogin()).toJson());
    const QString projectIni = road.fixture.home.filePath(QStringLiteral("Project/Remote/") + Enums::iniFileName());
    auto layout = [&] {
        return QStringList({Settings::readIniValue(projectIni, QStringLiteral("MSS")).toByteArray().toBase64(),
                            Settings::readIniValue(projectIni, QStringLiteral("MSG")).toByteArray().toBase64()});
    };
    auto menuWidth = [&] {
        return road.window->findChild<QSplitter *>(QStringLiteral("splitterMain"))->sizes().value(0);
    };

    road.window = road.fixture.start();
    QVERIFY(road.online());
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    const int shownWidth = menuWidth();
    QVERIFY(shownWidth > 0);
    road.fixture.closeWindow();
    const QStringList saved = layout();
    QVERIFY(!saved.first().isEmpty());

    fakeManagerFaults silent;
    silent.silent = true;
    road.relay->setFaults(silent);
    road.fixture.interaction.expectButton(QStringLiteral("Close"));
    road.window = road.fixture.start();
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 1, 20000);
    QCOMPARE(road.fixture.interaction.boxes().first().text,
             QStringLiteral("Cannot connect to project Remote\n") + noRelayLine(road.relay->port()));
    QTRY_VERIFY(road.window->basesPane && road.window->basesPane->isVisible());
    QCOMPARE(Settings::readIniValue(road.fixture.iniPath(), QStringLiteral("DB")).toString(), QString());
    road.fixture.closeWindow();
    QCOMPARE(layout(), saved);

    road.relay->setFaults(fakeManagerFaults());
    road.fixture.setIni(QStringLiteral("DB"), QStringLiteral("Remote"));
    road.window = road.fixture.start();
    QVERIFY(road.online());
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    QCOMPARE(menuWidth(), shownWidth);
    road.fixture.closeWindow();
}

// The manager is down at login: "Cannot connect". It is started again on
// its ports, as a server restarts, and Retry with the same settings logs in.
void tst_MainWindowNet::managerRestarted()
{
    RemoteRoad road;
    const quint16 relayPort = road.relay->port();
    const quint16 managerPort = road.manager->port();
    road.relay.reset();
    road.manager.reset();
    road.fixture.interaction.expectButton(QStringLiteral("Retry"));
    road.fixture.interaction.onBox = [&](const ScriptedInteraction::Box &) {
        road.serve(relayPort, managerPort);
        road.scriptLogin();
    };
    road.window = road.fixture.start();
    QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxes().size(), 1, 20000);
    QCOMPARE(road.fixture.interaction.boxes().first().text,
             QStringLiteral("Cannot connect to project Remote\n") + noRelayLine(relayPort));
    QVERIFY(road.online());
    QCOMPARE(road.relay->port(), relayPort);
    QCOMPARE(road.manager->port(), managerPort);
    QVERIFY(road.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    QCOMPARE(road.manager->record()->messagesOf(Enums::RC_Login).size(), 1);
    road.fixture.interaction.onBox = nullptr;
    road.fixture.closeWindow();
}

// The fake_manager program serving a project folder: started again with
// --port it takes the relay port it had, and the program logs in with the
// settings it kept.
void tst_MainWindowNet::managerProgramOnItsPort()
{
    FixtureProject project(QStringLiteral("Shop"));
    omObject *clients = project.addObject(1, QStringLiteral("Clients"));
    clients->inMenu = true;
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    QVERIFY(project.writeStructure());
    QVERIFY(project.createTables());
    auto serve = [&](quint16 port, quint16 *printed) {
        return startManagerProgram({QStringLiteral("--port"), QString::number(port), project.folder(),
                                    QStringLiteral("Shop")},
                                   printed);
    };
    quint16 port = 0;
    std::unique_ptr<QProcess> first = serve(0, &port);
    QVERIFY(port != 0);
    first->kill();
    QVERIFY(first->waitForFinished(20000));
    quint16 again = 0;
    std::unique_ptr<QProcess> second = serve(port, &again);
    QCOMPARE(again, port);

    ProgramOnRelay program;
    QVERIFY(program.online(QStringLiteral("Shop"), port));
    QVERIFY(program.window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    program.fixture.closeWindow();
}

// The fake_manager program makes a project of clients in an empty folder
// and serves it: the program's list shows its first page of them. A folder
// that holds a project is not written over.
void tst_MainWindowNet::managerProgramMakesClients()
{
    QTemporaryDir served;
    const QString folder = served.filePath(QStringLiteral("Remote"));
    quint16 port = 0;
    std::unique_ptr<QProcess> manager =
        startManagerProgram({QStringLiteral("--clients"), QStringLiteral("200"), folder, QStringLiteral("Remote")},
                            &port);
    QVERIFY(port != 0);
    QProcess again;
    again.start(QStringLiteral(FAKE_MANAGER), {QStringLiteral("--clients"), QStringLiteral("5"), folder});
    QVERIFY(again.waitForFinished(20000));
    QCOMPARE(again.exitCode(), 1);
    QVERIFY(QString::fromUtf8(again.readAllStandardError()).contains(QStringLiteral("already holds a project")));

    ProgramOnRelay program;
    QVERIFY(program.online(QStringLiteral("Remote"), port));
    MainWindow *window = program.window;
    QToolButton *entry = window->findChild<QToolButton *>(QStringLiteral("tool_1"));
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton);
    auto rows = [window] {
        QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_1"));
        return pane ? pane->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(rows() && rows()->rowCount() == 100, 20000);
    QTableWidget *list = rows();
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Client 001"));
    QCOMPARE(list->item(99, 0)->text(), QStringLiteral("Client 100"));
    QCOMPARE(list->item(6, 2)->text(), QStringLiteral("107.00"));
    program.fixture.closeWindow();
}

QTEST_MAIN(tst_MainWindowNet)
#include "tst_mainwindownet.moc"
