#include "core/logger.h"
#include "core/settings.h"
#include "core/uiprefs.h"
#include "network/networker.h"
#include "tests/support/gui/fakedatagramlink.h"
#include "tests/support/gui/fakenetworker.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The client with its failure and its password in reach of the test.
class probeWorker : public netWorker
{
public:
    using netWorker::netWorker;
    using netWorker::fail;
    using netClient::password;
};

// Runs the call on the object's thread and waits for it.
void onThread(QObject *object, const std::function<void()> &call)
{
    QMetaObject::invokeMethod(object, call, Qt::BlockingQueuedConnection);
}

// Queued the way the main window sends a request.
void send(netWorker *client, Enums::RCode code, const QByteArray &data, bool wait = false)
{
    QMetaObject::invokeMethod(client, [client, code, data, wait] { client->request(code, data, wait); },
                              Qt::QueuedConnection);
}

// What a client on its thread told the test thread.
struct heard
{
    QList<packetUdp> packets;
    QStringList timeouts;
    int finished = 0;
};

// A client on a running thread, its signals heard on the test thread, with
// a fake link to the manager when lanAddress is given (empty: no link) or
// through the relay (the text "relay").
struct runningClient
{
    explicit runningClient(const QString &link = QString(), const Settings &settings = Settings(),
                           const netTimings &timings = netTimings())
    {
        client = new probeWorker(QStringLiteral("Shop"), settings, timings);
        QObject::connect(client, &netClient::AddToQueue, &receiver, [this](const packetUdp &p) { got.packets << p; });
        QObject::connect(client, &netClient::RequestTimeout, &receiver,
                         [this](const QString &msg) { got.timeouts << msg; });
        QObject::connect(client, &netClient::Finished, &receiver, [this] { ++got.finished; });
        thread = startNetThread(client);
        onThread(client, [] {}); // init has run
        if (link.isNull())
            return;
        fake = new FakeDatagramLink;
        sent = fake->record();
        fake->moveToThread(thread);
        probeWorker *worker = client;
        FakeDatagramLink *road = fake;
        const QString lan = link == QLatin1String("relay") ? QString() : link;
        onThread(client, [worker, road, lan] { worker->useManagerLink(road, lan); });
    }
    ~runningClient() { stopNetThread(QPointer<netClient>(client.data()), thread); }

    QList<linkDatagram> datagrams() const { return sent ? sent->datagrams() : QList<linkDatagram>(); }

    QObject receiver;
    heard got;
    QPointer<probeWorker> client;
    QPointer<QThread> thread;
    QPointer<FakeDatagramLink> fake;
    std::shared_ptr<FakeLinkRecord> sent;
};

QByteArray payloadOf(const linkDatagram &datagram)
{
    packetUdp p;
    p.unpack(datagram.chunk.data);
    return p.payload;
}

} // namespace

class tst_NetWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(logDir.isValid());
        log.logPath = logDir.filePath(QStringLiteral("vlog.txt"));
    }

    // Numbers run 1 ... 255 and start again at 1, never 0; every request is
    // sent from the client's own thread.
    void requestsNumberedOnTheNetworkThread()
    {
        runningClient run(QStringLiteral("192.168.1.5"));
        for (int i = 0; i < 256; ++i)
            send(run.client, Enums::RC_FormData, QByteArray::number(i));
        QTRY_COMPARE_WITH_TIMEOUT(run.datagrams().size(), 256, 20000);
        const QList<linkDatagram> sent = run.datagrams();
        for (int i = 0; i < 256; ++i) {
            QCOMPARE(int(sent[i].packet.number), i < 255 ? i + 1 : 1);
            QCOMPARE(sent[i].thread, run.thread.data());
            QCOMPARE(payloadOf(sent[i]), QByteArray::number(i));
        }
        QVERIFY(run.thread.data() != QThread::currentThread());
        QVERIFY(run.got.timeouts.isEmpty());
    }

    void requestPackets_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("sentCode");
        QTest::addColumn<int>("sentSubcode");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("delay");
        QTest::newRow("direct") << "10.0.0.2" << int(Enums::RC_FormData) << int(Enums::RC_FormData) << 0 << true << 16;
        QTest::newRow("direct file operation") << "10.0.0.2" << int(Enums::RC_FileOperation)
                                               << int(Enums::RC_FileOperation) << 0 << true << 16;
        QTest::newRow("direct goodbye") << "10.0.0.2" << int(Enums::RC_ClientGoodbye)
                                        << int(Enums::RC_ClientGoodbye) << 0 << true << 16;
        QTest::newRow("relay") << "relay" << int(Enums::RC_FormData) << int(Enums::RC_ClientToManager)
                               << int(Enums::RC_FormData) << true << 16;
        QTest::newRow("relay file operation") << "relay" << int(Enums::RC_FileOperation)
                                              << int(Enums::RC_ClientToManager) << int(Enums::RC_FileOperation)
                                              << true << 32;
        QTest::newRow("relay goodbye") << "relay" << int(Enums::RC_ClientGoodbye) << int(Enums::RC_ClientGoodbye)
                                       << int(Enums::RC_ClientGoodbye) << false << 1;
    }

    void requestPackets()
    {
        QFETCH(QString, link);
        QFETCH(int, code);
        QFETCH(int, sentCode);
        QFETCH(int, sentSubcode);
        QFETCH(bool, numbered);
        QFETCH(int, delay);
        runningClient run(link);
        run.client->setClientId(7);
        send(run.client, Enums::RC_Hint, "first");
        send(run.client, Enums::RCode(code), "asked");
        QTRY_COMPARE(run.datagrams().size(), 2);
        const linkDatagram sent = run.datagrams().last();
        QCOMPARE(int(sent.packet.code), sentCode);
        QCOMPARE(int(sent.packet.subcode), sentSubcode);
        QCOMPARE(int(sent.packet.number), numbered ? 2 : 0);
        QCOMPARE(int(sent.packet.clientId), 7);
        QCOMPARE(int(sent.chunk.delay), delay);
        QCOMPARE(int(sent.chunk.wait), 100);
        QCOMPARE(payloadOf(sent), QByteArray("asked"));
        quint16 pacing = 0;
        onThread(run.client, [&] { pacing = run.client->currentPacing(); });
        QCOMPARE(pacing, quint16(16)); // a doubled pacing is for that packet only
    }

    void waitingRequestStartsTheConfirmationWait_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("waits") << true;
        QTest::newRow("does not wait") << false;
    }

    void waitingRequestStartsTheConfirmationWait()
    {
        QFETCH(bool, wait);
        const netTimings timings = netTimings().scaledDown(10);
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), timings);
        QTimer *timer = run.client->findChild<QTimer *>(QStringLiteral("waitTimer"));
        QVERIFY(timer);
        send(run.client, Enums::RC_EditRecord, "1", wait);
        bool active = false;
        int interval = 0;
        onThread(run.client, [&] {
            active = timer->isActive();
            interval = timer->interval();
        });
        QCOMPARE(active, wait);
        if (!wait)
            return;
        QCOMPARE(interval, 333);
        // Nothing confirms it: the connection counts as lost.
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QVERIFY(run.client->isStopped());
    }

    void stoppedAndFailedClientsSendNothing()
    {
        runningClient run(QStringLiteral("10.0.0.2"));
        run.client->setStopped(true); // the GUI thread raises it directly
        send(run.client, Enums::RC_FormData, "while stopped");
        QMetaObject::invokeMethod(run.client, [client = run.client.data()] { client->setStopped(false); },
                                  Qt::QueuedConnection);
        send(run.client, Enums::RC_FormData, "after");
        QTRY_COMPARE(run.datagrams().size(), 1);
        QCOMPARE(payloadOf(run.datagrams().first()), QByteArray("after"));
        QCOMPARE(int(run.datagrams().first().packet.number), 1); // the refused one took no number

        onThread(run.client, [&] { run.client->fail(QStringLiteral("Connection limit exceeded")); });
        QTRY_COMPARE(run.got.timeouts, QStringList(QStringLiteral("Connection limit exceeded")));
        QVERIFY(run.client->isStopped());
        send(run.client, Enums::RC_FormData, "after the failure");
        onThread(run.client, [] {});
        QCOMPARE(run.datagrams().size(), 1);
    }

    void connectionParameters()
    {
        runningClient run(QStringLiteral("relay"));
        probeWorker *client = run.client;
        struct seen
        {
            bool authEmpty;
            QString name, login, password;
        };
        const auto look = [client] {
            seen s {};
            onThread(client, [&] {
                s = {client->isAuthEmpty(), client->baseName(), client->login(), client->password()};
            });
            return s;
        };
        QMetaObject::invokeMethod(client, [client] {
            client->setCredentials(QStringLiteral("old"), QStringLiteral("o"));
            client->setConnectionParams(QStringLiteral("Depot"), QStringLiteral("anna"), QStringLiteral("pw"));
        }, Qt::QueuedConnection);
        seen s = look();
        QVERIFY(!s.authEmpty);
        QCOMPARE(s.name, QStringLiteral("Depot"));
        QCOMPARE(s.login, QStringLiteral("anna"));
        QCOMPARE(s.password, QStringLiteral("pw"));
        QMetaObject::invokeMethod(client, [client] { client->setCredentials(QStringLiteral("bob"), QStringLiteral("new")); },
                                  Qt::QueuedConnection);
        s = look();
        QVERIFY(s.authEmpty);
        QCOMPARE(s.name, QStringLiteral("Depot"));
        QCOMPARE(s.login, QStringLiteral("bob"));
        QCOMPARE(s.password, QStringLiteral("new"));
        QMetaObject::invokeMethod(client, [client] { client->clearConnectionParams(); }, Qt::QueuedConnection);
        s = look();
        QVERIFY(s.name.isEmpty() && s.login.isEmpty() && s.password.isEmpty());

        // The goodbye leaves as "105".
        onThread(client, [client] { client->disconnectFromServer(); });
        QCOMPARE(run.datagrams().size(), 1);
        const linkDatagram goodbye = run.datagrams().first();
        QCOMPARE(int(goodbye.packet.code), int(Enums::RC_ClientGoodbye));
        QCOMPARE(int(goodbye.packet.subcode), int(Enums::RC_ClientGoodbye));
        QCOMPARE(payloadOf(goodbye), QByteArray("105"));
    }

    // Without any connection a request is answered at once, and the search
    // ends with a lost connection, so the main window never waits for ever.
    void withoutAConnection()
    {
        runningClient run;
        send(run.client, Enums::RC_FormData, "1");
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QVERIFY(!run.client->isStopped());
        QMetaObject::invokeMethod(run.client, [client = run.client.data()] { client->lookForHost(); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(run.got.timeouts.size(), 2);
        QCOMPARE(run.got.timeouts.last(), QString());
        QVERIFY(run.client->isStopped());
        QVERIFY(run.got.packets.isEmpty());
    }

    // The end, also without a connection ever made: Finished, the thread
    // quits, and the timers and links go with the client.
    void shutdown_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("never connected") << false;
        QTest::newRow("with a link") << true;
    }

    void shutdown()
    {
        QFETCH(bool, link);
        runningClient run(link ? QStringLiteral("10.0.0.2") : QString());
        QList<QPointer<QTimer>> timers;
        for (QTimer *timer : run.client->findChildren<QTimer *>())
            timers << timer;
        QCOMPARE(timers.size(), 5);
        QCOMPARE(bool(run.fake), link);
        const qint64 logStart = QFileInfo(log.logPath).size();
        QPointer<netClient> client(run.client.data());
        QVERIFY(stopNetThread(client, run.thread));
        QTRY_COMPARE(run.got.finished, 1);
        QVERIFY(run.client.isNull());
        QVERIFY(run.fake.isNull());
        for (const QPointer<QTimer> &timer : timers)
            QVERIFY(timer.isNull());
        QFile file(log.logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.seek(qMax<qint64>(logStart, 0));
        const QString lines = QString::fromUtf8(file.readAll());
        QVERIFY(lines.contains(QStringLiteral("  preptodie\r\n")));
        QVERIFY(lines.contains(QStringLiteral("  preptodie END\r\n")));
    }

    void receivedBlocks()
    {
        runningClient run(QStringLiteral("10.0.0.2"));
        const packetUdp header(Enums::RC_ManagerToClient, Enums::RC_DeleteRecords, 1, 3, QByteArray());
        // Not a zlib stream: marked and dropped, so no answer reads as a success.
        run.fake->inject(singleChunkDatagram(header, QByteArray::fromHex("0000ffff0102")));
        // The four zero bytes: an empty payload.
        run.fake->inject(singleChunkDatagram(header, QByteArray(4, '\0')));
        run.fake->inject(singleChunkDatagram(header, qCompress("8||;done", 9)));
        QTRY_COMPARE(run.got.packets.size(), 2);
        QCOMPARE(run.got.packets[0].payload, QByteArray());
        QCOMPARE(run.got.packets[0].subcode, qint8(Enums::RC_DeleteRecords));
        QCOMPARE(run.got.packets[1].payload, QByteArray("8||;done"));
        QVERIFY(run.got.timeouts.isEmpty());
        // 300 MiB stated over a 20-byte block ends the connection.
        run.fake->inject(singleChunkDatagram(header, QByteArray::fromHex("12c00000") + QByteArray(16, 'x')));
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QVERIFY(run.client->isStopped());
        QCOMPARE(run.got.packets.size(), 2);
    }

    void tooLargeRequest()
    {
        const quint16 savedChunk = uiPrefs::datagramChunk;
        uiPrefs::datagramChunk = 1;
        runningClient run(QStringLiteral("10.0.0.2"));
        QByteArray payload(70000, Qt::Uninitialized);
        QRandomGenerator random(11);
        for (char &byte : payload)
            byte = char(random.generate());
        send(run.client, Enums::RC_ImportData, payload, true);
        QTRY_COMPARE(run.got.timeouts, QStringList(QStringLiteral("The request is too large to be sent.")));
        uiPrefs::datagramChunk = savedChunk;
        QVERIFY(run.datagrams().isEmpty());
        bool waiting = true;
        QTimer *timer = run.client->findChild<QTimer *>(QStringLiteral("waitTimer"));
        onThread(run.client, [&] { waiting = timer->isActive(); });
        QVERIFY(!waiting);
    }

    // "Relays" is read as plain host names, in order.
    void relaysFromTheSettings()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Veko6_0.ini"));
        {
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("Relays"), QStringList({QStringLiteral("relay-b.example"),
                                                                  QStringLiteral(" relay-a.example ")}));
        }
        Settings settings;
        settings.load(ini);
        QCOMPARE(netWorker(QStringLiteral("Shop"), settings).relays(),
                 QStringList({QStringLiteral("relay-b.example"), QStringLiteral("relay-a.example")}));
        QVERIFY(netWorker(QStringLiteral("Shop"), Settings()).relays().isEmpty());
    }

private:
    QTemporaryDir logDir;
    logger log;
};

QTEST_GUILESS_MAIN(tst_NetWorker)
#include "tst_networker.moc"
