#include "core/enums.h"
#include "core/settings.h"
#include "network/packettcp.h"
#include "tests/support/gui/faketcpmanager.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/linkednetworker.h"
#include "tests/support/samplebytes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

namespace {

using frameList = QList<QByteArray>;
// What reached the main window: sub-code and number of each packet.
using deliveries = QList<QPair<int, int>>;

QByteArray frame(qint8 code, qint8 subcode, quint8 number, const QByteArray &payload = "x")
{
    return FakeTcpManager::frame(code, subcode, number, 5, payload);
}

QByteArray data(qint8 subcode, quint8 number, const QByteArray &payload = "x")
{
    return frame(Enums::RC_ManagerToClient, subcode, number, payload);
}

// A client that found the manager's TCP port through the relay but no
// datagram road, then got new credentials: it takes the TCP road to
// 127.0.0.1 on the given port.
struct TcpRoad
{
    explicit TcpRoad(quint16 port, bool tcpLogin = true, int buffer = 0)
        : run([tcpLogin, buffer] {
              Settings settings;
              settings.relays = QStringList(QStringLiteral("127.0.0.1"));
              settings.udpPort = 9191;
              settings.tcpLogin = tcpLogin;
              settings.socketBuffer = buffer;
              return settings;
          }())
    {
        run.start();
        const openedLink relay = run.waitForLink(1);
        if (!relay.link)
            return;
        relay.link->becomeReady();
        if (!QTest::qWaitFor([this] { return !run.sentBy(1).isEmpty(); }, 5000))
            return;
        const QJsonObject answer {
            {"V", "6.0"}, {"LPU", QString::number(port)}, {"MP", "7004"}, {"L4", localManagerL4()}};
        run.answer(1, Enums::RC_RelayInfo, 0, 0, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        // The forwarding port's link is made but never comes up.
        if (!run.waitForLink(2).link)
            return;
        LinkedNetWorker *client = run.client;
        QMetaObject::invokeMethod(client, [client] {
            client->setCredentials(QStringLiteral("bob"), QStringLiteral("new"));
            client->connectAfterRelogin();
        }, Qt::QueuedConnection);
    }

    // The packets the main window got after the login's answer.
    QList<packetUdp> afterLogin() const { return run.packets.mid(1); }

    SearchRun run;
};

deliveries codesAndNumbers(const QList<packetUdp> &packets)
{
    deliveries list;
    for (const packetUdp &p : packets)
        list << qMakePair(int(p.subcode), int(p.number));
    return list;
}

bool timerActive(QObject *client, const char *name)
{
    QTimer *timer = client->findChild<QTimer *>(QLatin1String(name));
    bool active = false;
    onThread(client, [&] { active = timer && timer->isActive(); });
    return active;
}

} // namespace

class tst_NetWorkerTcp : public QObject
{
    Q_OBJECT
private slots:
    // The login goes out as (2, 0, n, 0, JSON) and waits; its confirmation
    // and answer end the wait, the answer reaches the main window and starts
    // the heartbeat.
    void login()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{\"CID\":\"5\"}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(manager.receivedOf(Enums::RC_Login).size(), 1);
        const packetTcp login = manager.receivedOf(Enums::RC_Login).first();
        QCOMPARE(int(login.subcode), 0);
        QCOMPARE(int(login.clientId), 0);
        QVERIFY(login.number != 0);
        const QJsonObject values = QJsonDocument::fromJson(login.payload).object();
        QCOMPARE(values.value("Login").toString(), QStringLiteral("bob"));
        QCOMPARE(values.value("Password").toString(), QStringLiteral("new"));
        QCOMPARE(values.value("AuthEmpty").toString(), QStringLiteral("1"));
        QTRY_COMPARE(road.run.packets.size(), 1);
        QCOMPARE(int(road.run.packets.first().code), int(Enums::RC_Login));
        QCOMPARE(road.run.client->lanAddress(), QStringLiteral("127.0.0.1"));
        QVERIFY(timerActive(road.run.client, "heartbeatTimer"));
        QVERIFY(!timerActive(road.run.client, "waitTimer"));
        QVERIFY(!road.run.client->inDatagramMode());
        QVERIFY(road.run.timeouts.isEmpty());
    }

    // Frames as the manager may write them: several in one write, a length
    // before its body, repeats by number and effective code.
    void frames_data()
    {
        QTest::addColumn<frameList>("writes");
        QTest::addColumn<deliveries>("delivered");

        using pairs = deliveries;
        QTest::newRow("two frames in one read") << frameList({data(4, 11) + data(5, 12)}) << pairs({{4, 11}, {5, 12}});
        QTest::newRow("data after a heartbeat")
            << frameList({frame(Enums::RC_Heartbeat, 0, 0) + data(4, 13)}) << pairs({{4, 13}});
        const QByteArray whole = data(4, 14);
        QTest::newRow("length first, body later")
            << frameList({whole.left(4), whole.mid(4, 5), whole.mid(9)}) << pairs({{4, 14}});
        QTest::newRow("same number, same code") << frameList({data(4, 15), data(4, 15)}) << pairs({{4, 15}});
        QTest::newRow("same number, other code") << frameList({data(4, 16) + data(5, 16)})
                                                 << pairs({{4, 16}, {5, 16}});
        QTest::newRow("number 0 never a repeat") << frameList({data(23, 0), data(23, 0) + data(23, 0)})
                                                 << pairs({{23, 0}, {23, 0}, {23, 0}});
        QTest::newRow("0 resets the number") << frameList({data(4, 17), data(4, 0), data(4, 17)})
                                             << pairs({{4, 17}, {4, 0}, {4, 17}});
        QByteArray foreign = data(4, 18);
        foreign.replace(4, 3, "XYZ");
        QTest::newRow("foreign marker dropped") << frameList({foreign + data(4, 19)}) << pairs({{4, 19}});
    }

    void frames()
    {
        QFETCH(frameList, writes);
        QFETCH(deliveries, delivered);
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(road.run.packets.size(), 1);
        for (const QByteArray &bytes : writes) {
            manager.write(bytes);
            QTest::qWait(30);
        }
        QTRY_COMPARE(codesAndNumbers(road.afterLogin()), delivered);
        QTest::qWait(50);
        QCOMPARE(codesAndNumbers(road.afterLogin()), delivered);
        QVERIFY(road.run.timeouts.isEmpty());
    }

    // A frame larger than the socket's read buffer is still read whole.
    void frameLargerThanTheReadBuffer()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port(), true, 16);
        QTRY_COMPARE(road.run.packets.size(), 1);
        const QByteArray payload = noiseBytes(100 * 1024, 11);
        manager.write(data(4, 20, payload));
        QTRY_COMPARE(road.afterLogin().size(), 1);
        QCOMPARE(road.afterLogin().first().payload, payload);
    }

    // Frames no manager writes end the connection instead of waiting for
    // bytes that never come or reading a block that is not there.
    void brokenFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray length(4, '\0');
        qToBigEndian<quint32>(5, length.data());
        QTest::newRow("shorter than its header") << length + QByteArray(5, 'V');
        qToBigEndian<quint32>(300u * 1024u * 1024u, length.data());
        QTest::newRow("over 256 MiB") << length;
        QByteArray lying = data(4, 21);
        qToBigEndian<quint32>(quint32(lying.size() - 4 - 12 + 1), lying.data() + 4 + 8);
        QTest::newRow("block length not L - 12") << lying;
    }

    void brokenFrames()
    {
        QFETCH(QByteArray, bytes);
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(road.run.packets.size(), 1);
        manager.write(bytes + data(4, 22));
        QTRY_COMPARE(road.run.timeouts, QStringList(QString()));
        QTRY_VERIFY(!manager.connected() || road.run.client->isStopped());
        QVERIFY(road.afterLogin().isEmpty());
    }

    // A request goes out as (code, 0, n, 0, data); a waiting one ends the
    // client when no answer comes; a confirmation with nothing awaited
    // starts no wait.
    void requests()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(road.run.packets.size(), 1);
        manager.write(frame(Enums::RC_Confirm, 0, 30, "110"));
        QTest::qWait(50);
        QVERIFY(!timerActive(road.run.client, "waitTimer"));

        LinkedNetWorker *client = road.run.client;
        QMetaObject::invokeMethod(client, [client] { client->request(Enums::RC_FormData, "asked", false); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(manager.receivedOf(Enums::RC_FormData).size(), 1);
        const packetTcp asked = manager.receivedOf(Enums::RC_FormData).first();
        QCOMPARE(asked.payload, QByteArray("asked"));
        QCOMPARE(int(asked.clientId), 0);
        QVERIFY(!timerActive(road.run.client, "waitTimer"));

        manager.setSilent(true);
        QMetaObject::invokeMethod(client, [client] { client->request(Enums::RC_FormData, "waits", true); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(manager.receivedOf(Enums::RC_FormData).size(), 2);
        QTRY_COMPARE(road.run.timeouts, QStringList(QString()));
    }

    // The manager closed the connection: a waiting request that cannot be
    // written ends at once, as one that went out unanswered does, and counts
    // as not sent.
    void requestOnAClosedConnection()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(road.run.packets.size(), 1);
        LinkedNetWorker *client = road.run.client;
        // No beat may end the client first.
        onThread(client, [client] { client->findChild<QTimer *>(QStringLiteral("heartbeatTimer"))->stop(); });
        manager.hangUp();
        auto closed = [client] {
            bool gone = false;
            onThread(client, [&] {
                const QTcpSocket *socket = client->findChild<QTcpSocket *>();
                gone = socket && socket->state() == QAbstractSocket::UnconnectedState;
            });
            return gone;
        };
        QTRY_VERIFY(closed());
        QMetaObject::invokeMethod(client, [client] { client->request(Enums::RC_AddRecord, "new", true); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(road.run.timeouts, QStringList(QString()));
        QVERIFY(!client->awaitedRequestSent());
        QVERIFY(!timerActive(client, "waitTimer"));
        QVERIFY(manager.receivedOf(Enums::RC_AddRecord).isEmpty());
    }

    // A manager gone silent after the login: the sixth missed beat ends the
    // client. The beats carry the filler.
    void silentManager()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port());
        QTRY_COMPARE(road.run.packets.size(), 1);
        manager.setSilent(true);
        QTRY_COMPARE_WITH_TIMEOUT(road.run.timeouts, QStringList(QString()), 10000);
        const QList<packetTcp> beats = manager.receivedOf(Enums::RC_Heartbeat);
        QCOMPARE(beats.size(), 6);
        QCOMPARE(beats.first().payload.size(), 232);
        QVERIFY(beats.first().payload.endsWith(' '));
    }

    // Without "TcpLogin" the password does not cross the LAN in clear.
    void tcpLoginOff()
    {
        FakeTcpManager manager;
        manager.setLoginAnswer("{}");
        TcpRoad road(manager.port(), false);
        QTRY_COMPARE(road.run.timeouts,
                     QStringList(QStringLiteral("Login over an unencrypted connection is switched off.")));
        QTest::qWait(50);
        QVERIFY(manager.received().isEmpty());
        QVERIFY(road.run.packets.isEmpty());
    }

    // No LAN address takes the connection: the attempts end after their wait.
    void noLanSocket()
    {
        quint16 closed = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
            closed = probe.serverPort();
        }
        TcpRoad road(closed);
        QTRY_COMPARE(road.run.timeouts, QStringList(QString()));
        QVERIFY(road.run.packets.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_NetWorkerTcp)
#include "tst_networkertcp.moc"
