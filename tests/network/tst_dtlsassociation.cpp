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
#include "tests/support/network/dtlsroad.h"
#include "tests/support/network/forgedrecords.h"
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
        QObject::connect(link, &datagramLink::failed, &receiver, [this] { ++failed; });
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
    int failed = 0;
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
// offering `suites` (all key suites unless told), its signals heard on the
// test thread.
struct searchingClient
{
    explicit searchingClient(quint16 relayPort, const QList<QSslCipher> &suites = {})
    {
        Settings settings;
        settings.relays = QStringList(QStringLiteral("127.0.0.1"));
        settings.udpPort = relayPort;
        auto *local = new LocalNetWorker(QStringLiteral("Shop"), settings, netTimings().scaledDown(5));
        if (!suites.isEmpty())
            local->offerSuites(suites);
        client = local;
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

// A peer on 127.0.0.1 that answers every datagram with one fatal alert of
// the given description, in the clear, as a TLS library refusing a hello.
struct alertingPeer
{
    explicit alertingPeer(quint8 description)
    {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this, description] {
            while (socket.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 fromPort = 0;
                QByteArray datagram(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), Qt::Uninitialized);
                socket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort);
                lastPort = fromPort;
                socket.writeDatagram(clearAlert(description, quint64(answered++)), from, fromPort);
            }
        });
    }
    quint16 port() const { return socket.localPort(); }

    QUdpSocket socket;
    int answered = 0;
    // The port of the last datagram answered.
    quint16 lastPort = 0;
};

// The road's held peer answers: whether the link comes up once, says no
// error and reads the peer's message.
bool answeredAndRead(DtlsRoad &road)
{
    road.setPeerReads(-1);
    road.carry();
    return road.ready == 1 && road.failed == 0 && road.lost == 0 && road.errors.isEmpty()
           && road.sendSealed("after") && road.received == QList<QByteArray>({"after"});
}

QString saidBy(const DtlsRoad &road)
{
    return QStringLiteral("ready %1, failed %2, lost %3, read %4; ")
               .arg(road.ready)
               .arg(road.failed)
               .arg(road.lost)
               .arg(road.received.size())
           + (road.warnings + road.errors).join(QLatin1Char('\n'));
}

// A manager that speaks only a block suite, whose sessions one forged
// record ends, and answers every login.
void serveBlockSuite(FakeManager &manager)
{
    manager.serveSuites(keySuite(QStringLiteral("PSK-AES128-CBC-SHA256")));
    manager.setClientId(6);
    manager.setLoginAnswer("{\"CID\":\"6\"}");
}

// The rows of a stranger's alerts met by the handshakes: how many, and
// whether the link comes up.
void forgedAlertRows(bool twice)
{
    QTest::addColumn<int>("forged");
    QTest::addColumn<bool>("comesUp");
    QTest::newRow("once") << 1 << true;
    if (twice)
        QTest::newRow("twice") << 2 << true;
    QTest::newRow("on every try") << 100 << false;
}

// A road on 127.0.0.1 between one client and a peer: it carries every
// datagram as it stands, and once told, each one from the peer twice.
struct copyingRoad
{
    explicit copyingRoad(quint16 peerPort) : peer(peerPort)
    {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 fromPort = 0;
                QByteArray datagram(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), Qt::Uninitialized);
                datagram.resize(int(socket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort)));
                const QHostAddress local(QHostAddress::LocalHost);
                if (fromPort != peer) {
                    client = fromPort;
                    socket.writeDatagram(datagram, local, peer);
                    continue;
                }
                for (int i = 0; i < (copying ? 2 : 1); ++i)
                    socket.writeDatagram(datagram, local, client);
            }
        });
    }
    quint16 port() const { return socket.localPort(); }

    QUdpSocket socket;
    const quint16 peer;
    quint16 client = 0;
    bool copying = false;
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
        QCOMPARE(run.client->failureCause(),
                 QStringLiteral("The server named by the relay did not answer on 198.51.100.7:%1. Check the "
                                "setting \"Relays\".")
                     .arg(squatter.port()));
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

    // Why a peer refused the hello is read from its alert, not from the
    // library's words for it: refusing every suite offered is the peer not
    // speaking the protocol, whatever it refuses with; another refusal
    // leaves the key in doubt.
    void refusalByAlert_data()
    {
        QTest::addColumn<int>("description");
        QTest::addColumn<int>("found");
        QTest::newRow("handshake failure") << 40 << int(datagramLink::trouble::noSharedSuite);
        QTest::newRow("insufficient security") << 71 << int(datagramLink::trouble::noSharedSuite);
        QTest::newRow("unknown key name") << 115 << int(datagramLink::trouble::keyDiffers);
        QTest::newRow("decrypt error") << 51 << int(datagramLink::trouble::keyDiffers);
    }

    void refusalByAlert()
    {
        QFETCH(int, description);
        QFETCH(int, found);
        alertingPeer peer {quint8(description)};
        QVERIFY(peer.port());
        DtlsAssociation link(QStringLiteral("127.0.0.1"), peer.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_VERIFY(!heard.errors.isEmpty());
        QVERIFY2(heard.errors.first().startsWith(QStringLiteral("Shop: handshake error - ")),
                 qPrintable(heard.errors.first()));
        QCOMPARE(heard.ready, 0);
        QCOMPARE(int(link.linkTrouble()), found);
    }

    // An alert in the clear from the manager's address during the handshake
    // can be anyone's: the handshake is tried again on a new socket and the
    // session comes up. Only an alert that meets every try is taken as the
    // peer's refusal of the suites, and the failure is told once.
    void forgedAlertInHandshake_data() { forgedAlertRows(true); }

    void forgedAlertInHandshake()
    {
        QFETCH(int, forged);
        QFETCH(bool, comesUp);
        FakeManager manager;
        fakeManagerFaults faults;
        faults.forgedAlerts = forged;
        manager.setFaults(faults);
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        if (comesUp)
            QTRY_COMPARE(heard.ready, 1);
        else
            QTRY_COMPARE(heard.failed, 1);
        // The manager's own answer to the last try may come after it failed.
        int tries = 0;
        for (const QString &warning : qAsConst(heard.warnings)) {
            if (warning == QStringLiteral("Shop: dropped a datagram after the last handshake try"))
                continue;
            QVERIFY2(warning.startsWith(QStringLiteral("Shop: handshake error - "))
                         && warning.endsWith(QStringLiteral("; trying again")),
                     qPrintable(warning));
            ++tries;
        }
        QCOMPARE(tries, comesUp ? forged : 2);
        if (!comesUp) {
            QCOMPARE(heard.errors.size(), 1);
            QVERIFY2(heard.errors.first().startsWith(QStringLiteral("Shop: handshake error - ")),
                     qPrintable(heard.errors.first()));
            QCOMPARE(link.linkTrouble(), datagramLink::trouble::noSharedSuite);
            QCOMPARE(heard.ready, 0);
            QCOMPARE(manager.record()->handshakes(), 0);
            return;
        }
        QVERIFY2(heard.errors.isEmpty(), qPrintable(heard.errors.join('\n')));
        QCOMPARE(heard.failed, 0);
        QCOMPARE(link.linkTrouble(), datagramLink::trouble::none);
        QCOMPARE(roundTrip(link, heard, 1), QByteArray("rows"));
        QCOMPARE(manager.record()->handshakes(), 1);
    }

    // A stranger's record at the session's epoch in the middle of a
    // handshake, the peer's answer still on its way: the session comes up
    // and reads the peer's message. The library would keep a record too
    // short for the suite until the peer's change of cipher, and then read
    // nothing more of the session while it stays up. Carried by hand, the
    // datagrams meet the link in the same order on every run.
    void strangerInHandshake_data()
    {
        QTest::addColumn<QByteArray>("forged");
        QTest::addColumn<int>("peerReads");
        // Those in the clear are the handshake's own to refuse; one may
        // wait for a resend, which no timer of the road makes.
        for (const strangerRecord &record : strangerRecords()) {
            if (record.bytes.mid(3, 2) == QByteArray(2, '\0'))
                continue;
            for (int reads : {0, 2})
                QTest::addRow("%s, after %d of the link's", record.name, reads) << record.bytes << reads;
        }
    }

    void strangerInHandshake()
    {
        QFETCH(QByteArray, forged);
        QFETCH(int, peerReads);
        DtlsRoad road;
        road.setPeerReads(peerReads);
        road.openLink();
        QCOMPARE(road.peerRead, peerReads);
        QCOMPARE(road.ready, 0);
        road.sendPlain(forged);
        QVERIFY2(answeredAndRead(road), qPrintable(saidBy(road)));
    }

    // The records of a session that ended, sent again to the association
    // that takes its place while its handshake runs: the peer's messages of
    // a few bytes are shorter than a record of the new handshake can be, and
    // dropped. The new session comes up and reads the peer's message.
    void oldSessionInRenewal_data()
    {
        QTest::addColumn<QString>("suite");
        QTest::newRow("AEAD") << QString();
        QTest::newRow("block") << "PSK-AES128-CBC-SHA256";
    }

    void oldSessionInRenewal()
    {
        QFETCH(QString, suite);
        DtlsRoad road(suite.isEmpty() ? DtlsAssociation::keyCiphers() : keySuite(suite));
        road.openLink();
        QVERIFY(road.sendSealed("first") && road.sendSealed("second"));
        QCOMPARE(road.received.size(), 2);
        const QList<QByteArray> old = road.delivered;
        road.link()->stop();
        road.setPeerReads(2);
        road.openLink();
        QCOMPARE(road.ready, 0);
        // Those of its handshake in the clear would be taken for the new
        // one's and wait for a resend, which no timer of the road makes.
        for (const QByteArray &datagram : old) {
            if (datagram.mid(3, 2) != QByteArray(2, '\0'))
                road.sendPlain(datagram);
        }
        QVERIFY2(answeredAndRead(road), qPrintable(saidBy(road)));
    }

    // Once the last try failed, an alert sent on to the link starts no
    // handshake: it is dropped with a word, and no hello answers it.
    void noHandshakeAfterTheLastTry()
    {
        alertingPeer peer {40};
        QVERIFY(peer.port());
        DtlsAssociation link(QStringLiteral("127.0.0.1"), peer.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.failed, 1);
        const int hellos = peer.answered;
        QVERIFY(hellos >= 3);
        peer.socket.writeDatagram(forgedRecord(21, 0, 99, QByteArray("\x02\x28", 2)), QHostAddress::LocalHost,
                                  peer.lastPort);
        QTRY_VERIFY2(heard.warnings.contains(QStringLiteral("Shop: dropped a datagram after the last handshake try")),
                     qPrintable(heard.warnings.join('\n')));
        QCOMPARE(peer.answered, hellos);
        QCOMPARE(heard.errors.size(), 1);
        QCOMPARE(heard.failed, 1);
    }

    // Records nobody but the session's peer could have made are dropped
    // before the TLS library sees them, each kind said in a warning: the
    // session goes on, what the peer sends next arrives and a request is
    // answered. A change-cipher record at the session's epoch shorter than
    // the suite's MAC had the library end the session.
    void forgedRecordKeepsTheSession_data()
    {
        QTest::addColumn<QByteArray>("forged");
        QTest::addColumn<QString>("warning");
        // Messages of the manager before the forged record.
        QTest::addColumn<int>("before");
        for (const strangerRecord &record : strangerRecords())
            QTest::newRow(record.name) << record.bytes << record.warning << record.before;
    }

    void forgedRecordKeepsTheSession()
    {
        QFETCH(QByteArray, forged);
        QFETCH(QString, warning);
        QFETCH(int, before);
        FakeManager manager;
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        for (int i = 0; i < before; ++i) {
            manager.push(Enums::RC_ChangeNotice, QByteArray::number(i));
            QTRY_COMPARE(heard.messages().size(), i + 1);
        }
        // From the manager's own socket, so from its address and port; the
        // message after it is read after it.
        manager.sendPlain(forged);
        manager.push(Enums::RC_ChangeNotice, "23");
        QTRY_COMPARE(heard.messages().size(), before + 1);
        QCOMPARE(heard.warnings, QStringList(warning));
        QVERIFY2(heard.errors.isEmpty(), qPrintable(heard.errors.join('\n')));
        QVERIFY(link.isEncrypted());
        QCOMPARE(roundTrip(link, heard, 1), QByteArray("rows"));
        QCOMPARE(manager.record()->closes(), 0);
    }

    // A road that delivers a datagram twice: the library drops the copy,
    // which is said as what it is, and the message arrives once.
    void copyOfARecordSaid()
    {
        FakeManager manager;
        copyingRoad road(manager.port());
        QVERIFY(road.port());
        DtlsAssociation link(QStringLiteral("127.0.0.1"), road.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey());
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        road.copying = true;
        manager.push(Enums::RC_ChangeNotice, "23");
        QTRY_COMPARE(heard.warnings, QStringList(QStringLiteral("Shop: dropped a copy of a record already read")));
        QCOMPARE(heard.messages().size(), 1);
        QVERIFY2(heard.errors.isEmpty(), qPrintable(heard.errors.join('\n')));
        QVERIFY(link.isEncrypted());
    }

    // Thousands of datagrams of junk from the manager's address, in rounds
    // that fit the socket's buffer: the session lives through them under
    // an AEAD suite. (Under a block suite a record of the session's form
    // with a wrong MAC ends it: sessionLostIsRenewed.)
    void junkFloodKeepsTheSession_data()
    {
        QTest::addColumn<QString>("suite");
        QTest::newRow("stream AEAD") << "ECDHE-PSK-CHACHA20-POLY1305";
        QTest::newRow("block AEAD") << "PSK-AES256-GCM-SHA384";
    }

    void junkFloodKeepsTheSession()
    {
        QFETCH(QString, suite);
        const QList<QSslCipher> offered = keySuite(suite);
        QCOMPARE(offered.size(), 1);
        FakeManager manager;
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        DtlsAssociation link(QStringLiteral("127.0.0.1"), manager.port(), QStringLiteral("Shop"),
                             FakeManager::defaultKey(), nullptr, offered);
        heardLink heard(&link);
        link.startHandshake();
        QTRY_COMPARE(heard.ready, 1);
        const QList<QByteArray> junk = junkDatagrams(4000, 11);
        for (int round = 0; round * 50 < junk.size(); ++round) {
            for (const QByteArray &datagram : junk.mid(round * 50, 50))
                manager.sendPlain(datagram);
            manager.push(Enums::RC_ChangeNotice, QByteArray::number(round));
            QTRY_COMPARE(heard.messages().size(), round + 1);
            QVERIFY2(heard.errors.isEmpty(), qPrintable(heard.errors.join('\n')));
        }
        QVERIFY(link.isEncrypted());
        QCOMPARE(roundTrip(link, heard, 1), QByteArray("rows"));
        QCOMPARE(manager.record()->closes(), 0);
    }

    // Under a block suite the library ends the session on a record of the
    // session's form whose MAC is wrong, which nothing can tell from a true
    // one before the library reads it. The client then sets up a new
    // association to the manager and logs in again on its own: the main
    // window hears of no login and no end, and the next request, also one
    // asked while the new association comes up, is answered. A request that
    // was waiting may have reached the manager, and a save sent again in a
    // new session would be done twice: that ends the connection at once, and
    // the main window decides as after an interruption.
    void sessionLostIsRenewed_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("idle") << "idle";
        QTest::newRow("asked while renewing") << "renewing";
        QTest::newRow("request waiting") << "waiting";
    }

    void sessionLostIsRenewed()
    {
        QFETCH(QString, when);
        FakeManager manager;
        manager.setClientId(6);
        manager.setLoginAnswer("{\"CID\":\"6\"}");
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        const QList<QSslCipher> block = keySuite(QStringLiteral("PSK-AES128-CBC-SHA256"));
        QCOMPARE(block.size(), 1);
        dtlsClient run(manager.port(), netTimings(), block);
        QTRY_VERIFY(run.linked);
        const qint64 logStart = QFileInfo(log.logPath).size();
        if (when == QLatin1String("waiting")) {
            manager.holdAnswers(Enums::RC_FormData);
            run.send(Enums::RC_FormData, "ask", true);
            QTRY_COMPARE(manager.heldAnswers(), 1);
        }
        // Of the session's form, its MAC wrong.
        manager.sendPlain(forgedRecord(23, 1, 1000, noiseBytes(80, 9)));
        if (when == QLatin1String("waiting")) {
            QTRY_COMPARE(run.timeouts, QStringList(QString()));
            QVERIFY2(logSince(logStart).contains(QStringLiteral("U association to 127.0.0.1:%1 lost while #1 waited")
                                                     .arg(manager.port())),
                     qPrintable(logSince(logStart)));
            QCOMPARE(manager.record()->messagesOf(Enums::RC_Login).size(), 0);
            QCOMPARE(manager.record()->handledOf(Enums::RC_FormData).size(), 1);
            QVERIFY(run.packets.isEmpty());
            return;
        }
        if (when == QLatin1String("renewing")) {
            // The new association's hello waits for the manager.
            manager.freeze();
            QTRY_VERIFY2(logSince(logStart).contains(QStringLiteral("lost, renewed")), qPrintable(logSince(logStart)));
            run.send(Enums::RC_FormData, "ask", true);
            netWorker *worker = run.client;
            onThread(worker, [] {});
            manager.thaw();
        }
        QTRY_VERIFY2(manager.record()->messagesOf(Enums::RC_Login).size() == 1, qPrintable(logSince(logStart)));
        QCOMPARE(manager.record()->handshakes(), 2);
        if (when == QLatin1String("idle"))
            run.send(Enums::RC_FormData, "ask", true);
        QTRY_COMPARE(run.packets.size(), 1);
        QCOMPARE(run.packets[0].payload, QByteArray("rows"));
        QCOMPARE(manager.record()->handledOf(Enums::RC_FormData).size(), 1);
        QVERIFY(run.timeouts.isEmpty());
        const QString said = logSince(logStart);
        QVERIFY2(said.contains(QStringLiteral("Shop: the TLS library ended the session - ")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("U association to 127.0.0.1:%1 lost, renewed").arg(manager.port())),
                 qPrintable(said));
    }

    // A server that speaks only a block suite, its session ended by a forged
    // record, and a stranger's alert meeting the new association's
    // handshake. Once: the handshake is tried again, the login goes again
    // and the save asked meanwhile goes once and is answered. On every try:
    // the renewal fails and the connection ends at once with its cause; the
    // save held for the login never left, which the main window reads to say
    // that the record was not saved.
    void forgedAlertInRenewal_data() { forgedAlertRows(false); }

    void forgedAlertInRenewal()
    {
        QFETCH(int, forged);
        QFETCH(bool, comesUp);
        FakeManager manager;
        serveBlockSuite(manager);
        manager.scriptAnswer(Enums::RC_AddRecord, "201");
        dtlsClient run(manager.port(), netTimings());
        QTRY_VERIFY(run.linked);
        fakeManagerFaults faults;
        faults.forgedAlerts = forged;
        manager.setFaults(faults);
        const qint64 logStart = QFileInfo(log.logPath).size();
        manager.sendPlain(forgedRecord(23, 1, 1000, noiseBytes(80, 9)));
        // The new association's hello waits for the manager.
        manager.freeze();
        QTRY_VERIFY2(logSince(logStart).contains(QStringLiteral("lost, renewed")), qPrintable(logSince(logStart)));
        run.send(Enums::RC_AddRecord, "record", true);
        netWorker *worker = run.client;
        onThread(worker, [] {});
        QVERIFY(!worker->awaitedRequestSent());
        manager.thaw();
        if (comesUp) {
            QTRY_COMPARE(run.packets.size(), 1);
            QCOMPARE(run.packets[0].payload, QByteArray("201"));
            QVERIFY(worker->awaitedRequestSent());
            QCOMPARE(manager.record()->handledOf(Enums::RC_AddRecord).size(), 1);
            QCOMPARE(manager.record()->handshakes(), 2);
            QVERIFY(run.timeouts.isEmpty());
            return;
        }
        QTRY_COMPARE(run.timeouts, QStringList(QString()));
        QVERIFY(!worker->awaitedRequestSent());
        QCOMPARE(worker->failureCause(),
                 QStringLiteral("The encrypted connection to the server ended and could not be set up again."));
        QVERIFY2(logSince(logStart).contains(QStringLiteral("U renewed association did not come up")),
                 qPrintable(logSince(logStart)));
        QCOMPARE(manager.record()->messagesOf(Enums::RC_Login).size(), 0);
        QCOMPARE(manager.record()->messagesOf(Enums::RC_AddRecord).size(), 0);
    }

    // A server that speaks only a block suite, and a stream of forged
    // records of its session's form from its address: each ends a session.
    // A few renewals within a minute are made, and one loss more ends the
    // connection with a cause that says what happened. Spread over more
    // than that, each loss is renewed, and the log says so the first time
    // and at every power of ten.
    void forgedStreamUnderBlockSuite_data()
    {
        QTest::addColumn<bool>("spread");
        QTest::newRow("within a minute") << false;
        QTest::newRow("each a minute after the last") << true;
    }

    void forgedStreamUnderBlockSuite()
    {
        QFETCH(bool, spread);
        FakeManager manager;
        serveBlockSuite(manager);
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        dtlsClient run(manager.port(), netTimings());
        QTRY_VERIFY(run.linked);
        const qint64 logStart = QFileInfo(log.logPath).size();
        const int renewals = spread ? 10 : 3;
        for (int i = 0; i < renewals; ++i) {
            if (spread)
                run.clocked->skipTime(netTimings().renewalSpan);
            manager.sendPlain(forgedRecord(23, 1, 1000 + quint64(i), noiseBytes(80, 9 + quint32(i))));
            QTRY_VERIFY2(manager.record()->messagesOf(Enums::RC_Login).size() == i + 1,
                         qPrintable(logSince(logStart)));
        }
        if (spread) {
            run.send(Enums::RC_FormData, "ask", true);
            QTRY_COMPARE(run.packets.size(), 1);
            QCOMPARE(run.packets[0].payload, QByteArray("rows"));
            QVERIFY(run.timeouts.isEmpty());
            const QString said = logSince(logStart);
            const QString lost = QStringLiteral("U association to 127.0.0.1:%1 lost, renewed").arg(manager.port());
            QCOMPARE(said.count(lost), 2);
            QVERIFY2(said.contains(lost + QStringLiteral(" (10 so far)")), qPrintable(said));
            QCOMPARE(said.count(QStringLiteral("U renewed association ready, login")), 2);
            QCOMPARE(said.count(QStringLiteral("udp RC_Login response")), 2);
            QCOMPARE(said.count(QStringLiteral("Shop: the TLS library ended the session - ")), 2);
            return;
        }
        manager.sendPlain(forgedRecord(23, 1, 2000, noiseBytes(80, 20)));
        QTRY_COMPARE(run.timeouts, QStringList(QString()));
        QCOMPARE(run.client->failureCause(),
                 QStringLiteral("The server's datagrams kept failing their check: the connection was ended."));
        QCOMPARE(manager.record()->messagesOf(Enums::RC_Login).size(), 3);
        QCOMPARE(manager.record()->handshakes(), 4);
    }

    // The same through the relay's forwarding port: the new association
    // goes to that port, and the login again is wrapped for the manager.
    // Lost while the main window's login waits, the login goes again and
    // its answer is the main window's.
    void lostForwardingSessionIsRenewed_data()
    {
        QTest::addColumn<bool>("duringLogin");
        QTest::newRow("logged in") << false;
        QTest::newRow("during the login") << true;
    }

    void lostForwardingSessionIsRenewed()
    {
        QFETCH(bool, duringLogin);
        FakeManager relay;
        QVERIFY(relay.port());
        const QJsonObject info {{"V", "6.0"}, {"MP", QString::number(relay.port())}};
        relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
        relay.setClientId(6);
        relay.setLoginAnswer("{\"CID\":\"6\"}");
        relay.scriptAnswer(Enums::RC_FormData, "rows");
        if (duringLogin)
            relay.holdAnswers(Enums::RC_Login);
        searchingClient run(relay.port(), keySuite(QStringLiteral("PSK-AES128-CBC-SHA256")));
        if (duringLogin)
            QTRY_COMPARE_WITH_TIMEOUT(relay.heldAnswers(), 1, 15000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(run.packets.size(), 1, 15000);
        const int handshakes = relay.record()->handshakes();
        relay.sendPlain(forgedRecord(23, 1, 1000, noiseBytes(80, 9)));
        QTRY_COMPARE(relay.record()->messagesOf(Enums::RC_ClientToManager).size(), 2);
        QCOMPARE(relay.record()->handshakes(), handshakes + 1);
        QCOMPARE(int(relay.record()->messagesOf(Enums::RC_ClientToManager).last().subcode), int(Enums::RC_Login));
        if (duringLogin) {
            QTRY_COMPARE(relay.heldAnswers(), 2);
            relay.releaseHeld();
            QTRY_COMPARE(run.packets.size(), 1);
        }
        QCOMPARE(int(run.packets.first().subcode), int(Enums::RC_Login));
        netWorker *worker = run.client;
        QMetaObject::invokeMethod(worker, [worker] { worker->request(Enums::RC_FormData, "ask", true); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(run.packets.size(), 2);
        QCOMPARE(run.packets[1].payload, QByteArray("rows"));
        QVERIFY(run.timeouts.isEmpty());
    }

    // The client's log says what was dropped, once per kind and a kind's
    // count at every power of ten, also through a flood of mixed junk, and
    // the request after it is answered.
    void droppedRecordsLogged()
    {
        FakeManager manager;
        manager.scriptAnswer(Enums::RC_FormData, "rows");
        dtlsClient run(manager.port(), netTimings().scaledDown(10));
        QTRY_VERIFY(run.linked);
        const qint64 logStart = QFileInfo(log.logPath).size();
        const QByteArray changeCipher = QByteArray::fromHex("14fefd000100000000005000080102030405060708");
        for (int i = 0; i < 12; ++i)
            manager.sendPlain(changeCipher);
        manager.sendPlain(forgedRecord(23, 1, 90, noiseBytes(8, 1)));
        // In rounds that fit the socket's buffer, each ended by a message
        // of the manager's.
        const QList<QByteArray> junk = junkDatagrams(2000, 5);
        int rounds = 0;
        for (; rounds * 50 < junk.size(); ++rounds) {
            for (const QByteArray &datagram : junk.mid(rounds * 50, 50))
                manager.sendPlain(datagram);
            manager.push(Enums::RC_ChangeNotice, QByteArray::number(rounds));
            QTRY_COMPARE(run.packets.size(), rounds + 1);
        }
        run.send(Enums::RC_FormData, "ask", true);
        QTRY_COMPARE(run.packets.size(), rounds + 1);
        QCOMPARE(run.packets.last().payload, QByteArray("rows"));
        QVERIFY(run.timeouts.isEmpty());
        QStringList said;
        for (const QString &line : logSince(logStart).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString text = line.section(QStringLiteral("  "), 1).trimmed();
            if (text.startsWith(QLatin1String("Shop: ")))
                said << text;
        }
        const QString control = QStringLiteral("Shop: dropped a handshake or change-cipher record after the handshake");
        const QString length = QStringLiteral("Shop: dropped a record of a length the session's suite cannot give");
        QCOMPARE(said.count(control), 1);
        QCOMPARE(said.count(length), 1);
        QVERIFY2(said.contains(control + QStringLiteral(" (10 so far)")), qPrintable(said.join('\n')));
        QVERIFY2(said.removeDuplicates() == 0, qPrintable(said.join('\n')));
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
                                            "it was refused on every try. The server does not speak the "
                                            "program's encrypted protocol, or another machine answers in its "
                                            "name.")));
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
