#include "core/logger.h"
#include "core/settings.h"
#include "core/uiprefs.h"
#include "network/dtlsassociation.h"
#include "network/networker.h"
#include "tests/support/filecontents.h"
#include "tests/support/gui/certificateserver.h"
#include "tests/support/gui/dtlsclient.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/linkednetworker.h"
#include "tests/support/samplebytes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <atomic>

namespace {

// The lossy road's rounds of resend requests wait ever longer, since each
// deadline follows the rate the chunks came at since the first; on a loaded
// machine that passes Qt Test's five minutes for one function.
[[maybe_unused]] const bool longerFunctionTimeout = qputenv("QTEST_FUNCTION_TIMEOUT", "500000");

// Everything an association said, on the test thread.
struct heardLink
{
    explicit heardLink(DtlsAssociation *link)
    {
        QObject::connect(link, &DtlsAssociation::errorMessage, &receiver, [this](const QString &text) {
            errors << text;
            ++said;
        });
        QObject::connect(link, &DtlsAssociation::warningMessage, &receiver, [this](const QString &text) {
            warnings << text;
            ++said;
        });
        QObject::connect(link, &DtlsAssociation::infoMessage, &receiver, [this](const QString &text) {
            infos << text;
            ++said;
        });
        QObject::connect(link, &DtlsAssociation::EncryptedConnectionReady, &receiver, [this] {
            ++ready;
            ++said;
        });
        QObject::connect(link, &datagramLink::ready, &receiver, [this] { ++linkReady; });
        QObject::connect(link, &DtlsAssociation::DatagramReceived, &receiver,
                         [this](const QByteArray &datagram, const QString &sender) {
                             datagrams << datagram;
                             senders << sender;
                             ++said;
                         });
    }

    // The whole messages among the datagrams (each of one chunk).
    QList<packetUdp> messages() const
    {
        QList<packetUdp> found;
        for (const QByteArray &datagram : datagrams) {
            packetUdp p;
            udpChunk chunk;
            if (packetUdp::parseDatagram(datagram, p, chunk) && chunk.count == 1) {
                p.unpack(chunk.data);
                found << p;
            }
        }
        return found;
    }

    QObject receiver;
    QStringList errors, warnings, infos;
    QList<QByteArray> datagrams;
    QStringList senders;
    int ready = 0;
    int linkReady = 0;
    int said = 0;
};

// Sends request number `number` and gives the payload of its answer.
QByteArray roundTrip(DtlsAssociation &link, heardLink &heard, quint8 number)
{
    const int before = heard.messages().size();
    link.sendPacket(packetUdp(Enums::RC_FormData, 0, number, 0, "ask"), 1, 100, {});
    if (!QTest::qWaitFor([&] { return heard.messages().size() >= before + 2; }, 5000))
        return QByteArray();
    const packetUdp answer = heard.messages().last();
    return answer.number == number ? answer.payload : QByteArray();
}

// The program's own client for "Shop" on a machine of its own address
// (LocalNetWorker), searching from the relay on 127.0.0.1 at `relayPort`,
// its signals heard on the test thread.
struct searchingClient
{
    explicit searchingClient(quint16 relayPort)
    {
        Settings settings;
        settings.relays = QStringList(QStringLiteral("127.0.0.1"));
        settings.udpPort = relayPort;
        client = new LocalNetWorker(QStringLiteral("Shop"), settings, netTimings().scaledDown(5));
        QObject::connect(client, &netClient::AddToQueue, &receiver, [this](const packetUdp &p) { packets << p; });
        QObject::connect(client, &netClient::RequestTimeout, &receiver,
                         [this](const QString &msg) { timeouts << msg; });
        thread = startNetThread(client);
        netWorker *worker = client;
        QMetaObject::invokeMethod(worker, [worker] {
            worker->setConnectionParams(QStringLiteral("Shop"), QStringLiteral("anna"), QStringLiteral("pw"));
            worker->lookForHost();
        }, Qt::QueuedConnection);
    }
    ~searchingClient() { stopNetThread(QPointer<netClient>(client.data()), thread); }

    QObject receiver;
    QPointer<netWorker> client;
    QPointer<QThread> thread;
    QList<packetUdp> packets;
    QStringList timeouts;
};

} // namespace

class tst_DtlsAssociation : public QObject
{
    Q_OBJECT
private slots:
    // The whole search over DTLS on 127.0.0.1: the relay's hello and answer
    // (plain or wrapped), then the login on the manager's LAN port, or
    // through the relay's forwarding port when no LAN port is given.
    void search_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("direct");
        QTest::newRow("relay, then LAN") << false << true;
        QTest::newRow("wrapped relay answer, then forwarding") << true << false;
    }

    void search()
    {
        QFETCH(bool, wrapped);
        QFETCH(bool, direct);
        FakeManager relay;
        FakeManager lan;
        QVERIFY(relay.port() && lan.port());
        FakeManager &serving = direct ? lan : relay;
        // The relay names an address of this machine, so the manager is
        // local and reached on loopback.
        QJsonObject info {{"V", "6.0"}, {"FP", "7003"}, {"L4", localManagerL4()}};
        info.insert(direct ? "LPT" : "MP", QString::number(direct ? lan.port() : relay.port()));
        relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact), wrapped);
        serving.setClientId(6);
        serving.scriptAnswer(Enums::RC_Login, "{\"CID\":\"6\"}");

        searchingClient run(relay.port());
        const QList<packetUdp> &packets = run.packets;
        const QStringList &timeouts = run.timeouts;
        netWorker *client = run.client;
        QTRY_COMPARE_WITH_TIMEOUT(packets.size(), 1, 15000);
        QCOMPARE(int(packets.first().subcode), int(Enums::RC_Login));
        QCOMPARE(int(client->clientId()), 6);
        QCOMPARE(client->lanAddress(), direct ? QStringLiteral("127.0.0.1") : QString());
        QCOMPARE(client->filePort(), quint16(7003));
        QVERIFY(timeouts.isEmpty());

        const QList<packetUdp> hellos = relay.record()->messagesOf(Enums::RC_ClientHello);
        QCOMPARE(hellos.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(hellos.first().payload).object(),
                 QJsonObject({{"N", "Shop"}, {"V", "6.0.7"}}));
        const QList<packetUdp> logins =
            serving.record()->messagesOf(direct ? Enums::RC_Login : Enums::RC_ClientToManager);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(int(logins.first().subcode), direct ? 0 : int(Enums::RC_Login));
        QCOMPARE(QJsonDocument::fromJson(logins.first().payload).object().value("Login").toString(),
                 QStringLiteral("anna"));
        // The relay association was shut down once the relay had answered.
        QTRY_VERIFY(relay.record()->closes() >= 1);
    }

    // A relay that names only another machine's address sends the client
    // past loopback: whatever listens on the LAN port of 127.0.0.1 (another
    // local user's socket with the built-in key) hears no handshake and no
    // login.
    void loopbackOnlyForThisMachine()
    {
        FakeManager relay;
        FakeManager squatter;
        QVERIFY(relay.port() && squatter.port());
        const QByteArray elsewhere("\xC6\x33\x64\x07", 4); // 198.51.100.7
        const QJsonObject info {{"V", "6.0"},
                                {"LPT", QString::number(squatter.port())},
                                {"L4", QString::fromLatin1(elsewhere.toBase64())}};
        relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
        squatter.scriptAnswer(Enums::RC_Login, "{\"CID\":\"6\"}");

        searchingClient run(relay.port());
        // No forwarding port: the search ends after the LAN step.
        QTRY_COMPARE_WITH_TIMEOUT(run.timeouts, QStringList(QString()), 15000);
        QCOMPARE(relay.record()->messagesOf(Enums::RC_ClientHello).size(), 1);
        QVERIFY(squatter.record()->identities().isEmpty());
        QVERIFY(squatter.record()->messages().isEmpty());
        QCOMPARE(run.client->failureCause(), QStringLiteral("The server named by the relay did not answer."));
    }

    void initTestCase()
    {
        QVERIFY(logDir.isValid());
        log.logPath = logDir.filePath(QStringLiteral("vlog.txt"));
    }

    // The expected name with the expected key is let in and carries packets.
    // Another name is refused with an alert, which the association reports;
    // under another key the peer cannot read the client's last handshake
    // message and, as DTLS does with records it cannot read, drops it
    // without a word: the association never becomes ready, and once the
    // handshake times out it says that the key may differ. A plain datagram
    // that arrives before the handshake is done only goes to the handshake.
    void handshake_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("early");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("right key") << "Shop" << "Shop" << FakeManager::defaultKey() << false << "";
        QTest::newRow("plain datagram first") << "Shop" << "Shop" << FakeManager::defaultKey() << true << "";
        QTest::newRow("wrong key") << "Shop" << "Shop" << QByteArray("6bytes") << false << "silent";
        QTest::newRow("another name") << "Depot" << "Shop" << FakeManager::defaultKey() << false << "alert";
        // Characters outside Latin-1 travel as "?".
        QTest::newRow("name outside Latin-1") << QStringLiteral("Склад") << QStringLiteral("Склад")
                                              << FakeManager::defaultKey() << false << "";
    }

    void handshake()
    {
        QFETCH(QString, identity);
        QFETCH(QString, expected);
        QFETCH(QByteArray, key);
        QFETCH(bool, early);
        QFETCH(QString, refusal);
        FakeManager manager(expected);
        fakeManagerFaults faults;
        faults.earlyDatagram = early;
        manager.setFaults(faults);
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), identity, key);
        heardLink heard(&link);
        link.startHandshake();
        if (refusal == QLatin1String("alert")) {
            QTRY_VERIFY(!heard.errors.isEmpty());
            QVERIFY2(heard.errors.first().startsWith(identity + QStringLiteral(": handshake error - ")),
                     qPrintable(heard.errors.first()));
        } else if (refusal == QLatin1String("silent")) {
            // The peer had the name, so the key was used; past the first
            // retransmission the right key would long have been let in.
            QTRY_COMPARE(manager.record()->identities(), QStringList(identity));
            QTRY_COMPARE(heard.errors,
                         QStringList(identity + QStringLiteral(": handshake error - The encrypted connection could "
                                                               "not be set up: the connection key may differ from "
                                                               "the server's.")));
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(link.linkTrouble(), datagramLink::trouble::keyDiffers);
            QCOMPARE(heard.ready, 0);
            QVERIFY(!link.isEncrypted());
            QCOMPARE(manager.record()->handshakes(), 0);
            return;
        }
        QTRY_COMPARE(heard.ready, 1);
        QCOMPARE(heard.linkReady, 1);
        QVERIFY(heard.errors.isEmpty());
        QCOMPARE(manager.record()->identities(), QStringList(QString::fromLatin1(identity.toLatin1())));
        QVERIFY(heard.infos.contains(identity + QStringLiteral(": starting a handshake")));
        QVERIFY(heard.infos.contains(identity + QStringLiteral(": providing pre-shared key ...")));
        QCOMPARE(roundTrip(link, heard, 1), QByteArray("rows"));
        const QList<packetUdp> got = heard.messages();
        QCOMPARE(got.size(), 2);
        QCOMPARE(int(got[0].code), int(Enums::RC_Confirm));
        QCOMPARE(got[0].payload, QByteArray("110"));
        QCOMPARE(int(got[1].subcode), int(Enums::RC_FormData));
        QVERIFY(!heard.datagrams.contains(fakeEarlyDatagram));
        QCOMPARE(heard.senders, QStringList({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}));
        const QList<packetUdp> asked = manager.record()->messages();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].payload, QByteArray("ask"));
    }

    // A peer with a certificate but without the key gets no session: only
    // the key's suites are offered, and it answers the hello with a failure,
    // so the first datagram (the login, with the password) never reaches it.
    // That peer does not speak the protocol: the key is not what differs.
    void certificateOnlyPeer()
    {
        QVERIFY(!DtlsAssociation::keyCiphers().isEmpty());
        certificateServer server;
        QVERIFY(server.port());
        DtlsAssociation link(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        QObject::connect(&link, &datagramLink::ready, &heard.receiver, [&link] {
            link.sendPacket(packetUdp(Enums::RC_Login, 0, 1, 0, "{\"Password\":\"pw\"}"), 1, 100, {});
        });
        link.startHandshake();
        QTRY_VERIFY(!heard.errors.isEmpty());
        QVERIFY2(heard.errors.first().startsWith(QStringLiteral("Shop: handshake error - ")),
                 qPrintable(heard.errors.first()));
        QCOMPARE(heard.ready, 0);
        QVERIFY(!link.isEncrypted());
        QCOMPARE(link.linkTrouble(), datagramLink::trouble::noSharedSuite);
        QCOMPARE(server.handshakes, 0);
        QCOMPARE(server.datagrams, 0);
    }

    // Offered a certificate suite, such a peer sets up a session with it.
    // The session proves no key, so it is ended before the client hears of
    // it: nothing the client sends on ready reaches the peer.
    void certificateSuiteRefused()
    {
        QList<QSslCipher> certificateSuites;
        for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
            if (cipher.name().startsWith(QLatin1String("ECDHE-ECDSA-")))
                certificateSuites << cipher;
        }
        QVERIFY(!certificateSuites.isEmpty());
        certificateServer server;
        QVERIFY(server.port());
        DtlsAssociation link(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey(), nullptr, certificateSuites);
        heardLink heard(&link);
        QObject::connect(&link, &datagramLink::ready, &heard.receiver, [&link] {
            link.sendPacket(packetUdp(Enums::RC_Login, 0, 1, 0, "{\"Password\":\"pw\"}"), 1, 100, {});
        });
        link.startHandshake();
        QTRY_VERIFY(!heard.errors.isEmpty());
        QCOMPARE(heard.errors,
                 QStringList(QStringLiteral("Shop: handshake error - The encrypted connection could not be set up: "
                                            "the server does not speak the program's encrypted protocol.")));
        // The peer did finish its side of the handshake.
        QTRY_COMPARE(server.handshakes, 1);
        QCOMPARE(heard.ready, 0);
        QCOMPARE(heard.linkReady, 0);
        QVERIFY(!link.isEncrypted());
        QCOMPARE(link.linkTrouble(), datagramLink::trouble::noSharedSuite);
        QCOMPARE(server.datagrams, 0);
    }

    // With no key suite to offer, an association sends no hello at all: an
    // empty list would have the TLS library offer its certificate suites.
    void noKeySuiteOffersNothing()
    {
        QUdpSocket listener;
        QVERIFY(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
        DtlsAssociation link(QStringLiteral("127.0.0.1"), listener.localPort(), QStringLiteral("Shop"),
                             FakeManager::defaultKey(), nullptr, {});
        heardLink heard(&link);
        link.startHandshake();
        auto *socket = link.findChild<QUdpSocket *>();
        QVERIFY(socket);
        QTRY_COMPARE(socket->state(), QAbstractSocket::ConnectedState);
        // What the association sent is read before what is sent after it.
        QUdpSocket marker;
        QCOMPARE(marker.writeDatagram("marker", QHostAddress(QHostAddress::LocalHost), listener.localPort()),
                 qint64(6));
        QTRY_VERIFY(listener.hasPendingDatagrams());
        QByteArray first(int(listener.pendingDatagramSize()), Qt::Uninitialized);
        first.resize(int(listener.readDatagram(first.data(), first.size())));
        QCOMPARE(first, QByteArray("marker"));
        QCOMPARE(heard.errors,
                 QStringList(QStringLiteral("Shop: handshake error - The encrypted connection could not be set up: "
                                            "the TLS library of this computer offers no pre-shared-key suite.")));
        QCOMPARE(heard.ready, 0);
        QCOMPARE(link.linkTrouble(), datagramLink::trouble::noKeySuite);
    }

    // Of five chunks, only the two asked for leave.
    void onlyTheListedChunks()
    {
        const quint16 savedChunk = uiPrefs::datagramChunk;
        uiPrefs::datagramChunk = 100;
        FakeManager manager;
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        const packetUdp request(Enums::RC_ImportData, 0, 1, 0, noiseBytes(450, 1));
        QCOMPARE(request.toDatagrams(1, 100, {}, 100).size(), 5);
        link.sendPacket(request, 1, 100, {3, 1});
        link.sendPacket(packetUdp(Enums::RC_Heartbeat, 0, 0, 0, "112"), 1, 100, {});
        uiPrefs::datagramChunk = savedChunk;
        QTRY_COMPARE(manager.record()->messagesOf(Enums::RC_Heartbeat).size(), 1);
        QList<int> indices;
        for (const auto &datagram : manager.record()->datagrams()) {
            if (datagram.first.code != Enums::RC_ImportData)
                continue;
            QCOMPARE(int(datagram.second.count), 5);
            indices << datagram.second.index;
        }
        QCOMPARE(indices, QList<int>({1, 3}));
    }

    // A manager that sends again what is not acknowledged goes on, up to its
    // ten repeats, past a confirmation that need not be of the answer: of a
    // single answer when the request's chunks were asked for (it may be the
    // late confirmation of that resend request), of an answer of several
    // chunks in any case (the client confirms none of them).
    void answerRepeatedPastOtherConfirmations_data()
    {
        QTest::addColumn<bool>("severalChunks");
        QTest::newRow("single answer, request's chunks asked for") << false;
        QTest::newRow("answer of several chunks") << true;
    }

    void answerRepeatedPastOtherConfirmations()
    {
        QFETCH(bool, severalChunks);
        const quint16 savedChunk = uiPrefs::datagramChunk;
        uiPrefs::datagramChunk = 100;
        FakeManager manager;
        fakeManagerFaults faults;
        faults.repeatMs = 10;
        manager.setFaults(faults);
        manager.setChunkSize(100);
        const QByteArray answer = severalChunks ? noiseBytes(450, 2) : QByteArray("done");
        manager.scriptAnswer(Enums::RC_ImportData, answer);
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        const auto heardOf = [&](qint8 code, quint16 index) {
            int copies = 0;
            for (const QByteArray &datagram : heard.datagrams) {
                packetUdp p;
                udpChunk chunk;
                if (packetUdp::parseDatagram(datagram, p, chunk) && p.number == 1 && chunk.index == index
                    && (p.code == code || p.subcode == code))
                    ++copies;
            }
            return copies;
        };
        if (severalChunks) {
            link.sendPacket(packetUdp(Enums::RC_ImportData, 0, 1, 0, "ask"), 1, 100, {});
        } else {
            const packetUdp request(Enums::RC_ImportData, 0, 1, 0, noiseBytes(450, 1));
            QCOMPARE(request.toDatagrams(1, 100, {}, 100).size(), 5);
            link.sendPacket(request, 1, 100, {0, 1, 2, 3});
            QTRY_VERIFY(heardOf(Enums::RC_Resend, 0) > 0);
            link.sendPacket(request, 1, 100, {4});
        }
        uiPrefs::datagramChunk = savedChunk;
        QTRY_VERIFY(heardOf(Enums::RC_ImportData, 0) > 0);
        link.sendPacket(packetUdp(Enums::RC_Confirm, 0, 1, 0, "110"), 1, 100, {});
        QTRY_COMPARE(heardOf(Enums::RC_ImportData, 0), 11);
        QCOMPARE(manager.record()->handled().size(), 1);
    }

    // A stopped association says nothing more, also while the peer goes on
    // with its handshake; an encrypted one tells the peer it is closing.
    void stop()
    {
        FakeManager manager;
        DtlsAssociation stopped(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                                FakeManager::defaultKey());
        DtlsAssociation going(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                              FakeManager::defaultKey());
        heardLink quiet(&stopped);
        heardLink control(&going);
        stopped.startHandshake();
        going.startHandshake();
        const int saidBefore = quiet.said;
        stopped.stop();
        QTRY_COMPARE(control.ready, 1);
        manager.push(Enums::RC_ChangeNotice, "23");
        QTRY_COMPARE(control.datagrams.size(), 1);
        QCOMPARE(quiet.said, saidBefore);
        QCOMPARE(quiet.ready, 0);

        going.stop();
        QTRY_COMPARE(manager.record()->closes(), 1);
    }

    // The current port keeps the connection; another one hands it over.
    void reconnect()
    {
        FakeManager first;
        FakeManager second;
        first.scriptAnswer(Enums::RC_FormData, "first");
        second.scriptAnswer(Enums::RC_FormData, "second");
        DtlsAssociation link(QStringLiteral("127.0.0.1"), first.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        link.reconnect(first.port());
        QVERIFY(link.isEncrypted());
        QCOMPARE(roundTrip(link, heard, 1), QByteArray("first"));
        QCOMPARE(first.record()->handshakes(), 1);
        QCOMPARE(heard.ready, 1);

        link.reconnect(second.port());
        QCOMPARE(link.peerPort(), second.port());
        QTRY_COMPARE(heard.ready, 2);
        QCOMPARE(roundTrip(link, heard, 2), QByteArray("second"));
        QCOMPARE(second.record()->handshakes(), 1);
        QTRY_COMPARE(first.record()->closes(), 1);
        QCOMPARE(first.record()->messages().size(), 1);
    }

    // An empty datagram from the peer is read and let go; what follows it
    // still arrives.
    void emptyDatagram()
    {
        FakeManager manager;
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        manager.sendPlain(QByteArray());
        manager.push(Enums::RC_ChangeNotice, "23");
        QTRY_COMPARE(heard.messages().size(), 1);
        QCOMPARE(heard.messages().first().payload, QByteArray("23"));
    }

    // A third of the datagrams lost, others duplicated or reordered: a large
    // answer still arrives whole, and once. 2 MB of rows as the engine writes
    // them shrink to a few hundred chunks; 4 MB with random bytes in a text
    // field do not, so thousands of chunks are lost, reordered and sent again.
    void largeAnswerOverALossyRoad_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("resent");
        QByteArray rows;
        for (int i = 0; rows.size() < 2 * 1024 * 1024; ++i)
            rows += QByteArray::number(i) + "||;Customer " + QByteArray::number(i % 997) + "||;2024-"
                    + QByteArray::number(1 + i % 12) + '-' + QByteArray::number(1 + i % 28) + "||;"
                    + QByteArray::number((i * 7919) % 100000) + "||:";
        QTest::newRow("engine rows") << rows << 1;
        QByteArray random;
        for (int i = 0; random.size() < 4 * 1024 * 1024; ++i) {
            QByteArray text = noiseBytes(200, quint32(i + 1));
            text.replace('|', '/');
            random += QByteArray::number(i) + "||;" + text + "||:";
        }
        QTest::newRow("random text") << random << 1000;
    }

    void largeAnswerOverALossyRoad()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, resent);
        FakeManager manager;
        fakeManagerFaults faults;
        faults.drop = 1.0 / 3;
        faults.duplicate = 0.1;
        faults.reorder = 0.1;
        manager.setFaults(faults);
        manager.scriptAnswer(Enums::RC_FormData, answer);
        manager.scriptAnswer(Enums::RC_Hint, "after");
        dtlsClient run(manager.port(), netTimings().scaledDown(4));
        QTRY_VERIFY(run.linked);
        run.send(Enums::RC_FormData, "all", false);
        QTRY_COMPARE_WITH_TIMEOUT(run.packets.size(), 1, 240000);
        QVERIFY(run.packets[0].payload == answer);
        // The chunks the client asked for again, over all its requests.
        int asked = 0;
        for (const packetUdp &request : manager.record()->messagesOf(Enums::RC_Resend))
            asked += request.payload.count(',') + 1;
        QVERIFY2(asked >= resent, qPrintable(QString::number(asked)));
        manager.setFaults(fakeManagerFaults());
        run.send(Enums::RC_Hint, "next", false);
        QTRY_COMPARE(run.packets.size(), 2);
        QCOMPARE(run.packets[1].payload, QByteArray("after"));
        QVERIFY(run.timeouts.isEmpty());
    }

    // What the manager gets wrong ends over the real road as the transport
    // says.
    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("packets");
        QTest::addColumn<QStringList>("timeouts");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("requestsSeen");
        const QByteArray large = noiseBytes(2500, 3);
        QTest::newRow("silent") << "silent" << true << QByteArray("rows") << 0 << QStringList(QString())
                                << "wt confirmed, wfc: 0" << 3;
        QTest::newRow("confirmations withheld") << "withholdConfirmations" << true << QByteArray("rows") << 1
                                                << QStringList() << "" << 1;
        QTest::newRow("delayed") << "delay" << true << QByteArray("rows") << 1 << QStringList() << "" << 1;
        QTest::newRow("number ahead") << "numberAhead" << false << QByteArray("rows") << 0 << QStringList()
                                      << "pn != wn 2/1, code 106/4" << 1;
        QTest::newRow("foreign marker") << "foreignMarker" << false << QByteArray("rows") << 0 << QStringList()
                                        << "read dg not from 88 89 90" << 1;
        QTest::newRow("wrong count") << "wrongCount" << false << large << 0 << QStringList() << "!pc 4 != 3" << 1;
    }

    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, wait);
        QFETCH(QByteArray, answer);
        QFETCH(int, packets);
        QFETCH(QStringList, timeouts);
        QFETCH(QString, line);
        QFETCH(int, requestsSeen);
        FakeManager manager;
        fakeManagerFaults faults;
        faults.silent = fault == QLatin1String("silent");
        faults.withholdConfirmations = fault == QLatin1String("withholdConfirmations");
        faults.delayMs = fault == QLatin1String("delay") ? 100 : 0;
        faults.numberAhead = fault == QLatin1String("numberAhead");
        faults.foreignMarker = fault == QLatin1String("foreignMarker");
        faults.wrongCount = fault == QLatin1String("wrongCount");
        manager.setFaults(faults);
        manager.scriptAnswer(Enums::RC_FormData, answer);
        dtlsClient run(manager.port(), netTimings().scaledDown(10));
        QTRY_VERIFY(run.linked);
        const qint64 logStart = QFileInfo(log.logPath).size();
        run.send(Enums::RC_FormData, "ask", wait);
        if (!line.isEmpty())
            QTRY_VERIFY2(logSince(logStart).contains(line), qPrintable(logSince(logStart)));
        QTRY_COMPARE(run.packets.size(), packets);
        QTRY_COMPARE(run.timeouts, timeouts);
        onThread(run.client, [] {});
        QCoreApplication::processEvents();
        QCOMPARE(run.packets.size(), packets);
        if (packets)
            QCOMPARE(run.packets[0].payload, answer);
        QCOMPARE(run.timeouts, timeouts);
        QCOMPARE(manager.record()->messagesOf(Enums::RC_FormData).size(), requestsSeen);
    }

    // Heartbeats answered keep the connection; withheld, the sixth tick in a
    // row without an answer ends it.
    void heartbeat_data()
    {
        QTest::addColumn<bool>("withheld");
        QTest::newRow("answered") << false;
        QTest::newRow("withheld") << true;
    }

    void heartbeat()
    {
        QFETCH(bool, withheld);
        FakeManager manager;
        fakeManagerFaults faults;
        faults.withholdHeartbeats = withheld;
        manager.setFaults(faults);
        dtlsClient run(manager.port(), netTimings());
        QTRY_VERIFY(run.linked);
        netWorker *client = run.client;
        onThread(client, [client] { client->startHeartbeat(60); });
        if (withheld) {
            QTRY_COMPARE(run.timeouts, QStringList(QString()));
            QCOMPARE(manager.record()->messagesOf(Enums::RC_Heartbeat).size(), 6);
            return;
        }
        QTRY_VERIFY(manager.record()->messagesOf(Enums::RC_Heartbeat).size() > 8);
        QVERIFY(run.timeouts.isEmpty());
    }

private:
    QString logSince(qint64 from) const { return fileTextFrom(log.logPath, from); }

    QTemporaryDir logDir;
    logger log;
};

QTEST_GUILESS_MAIN(tst_DtlsAssociation)
#include "tst_dtlsassociation.moc"
