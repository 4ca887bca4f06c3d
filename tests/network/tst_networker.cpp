#include "core/logger.h"
#include "core/settings.h"
#include "core/uiprefs.h"
#include "network/networker.h"
#include "network/transportrules.h"
#include "tests/support/filecontents.h"
#include "tests/support/gui/clockednetworker.h"
#include "tests/support/gui/fakedatagramlink.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/samplebytes.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

// The client with its failure and its password in reach of the test.
class probeWorker : public clockedNetWorker
{
public:
    using clockedNetWorker::clockedNetWorker;
    using netWorker::fail;
    using netClient::password;
};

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

// Whether the client's timer of that name runs, read on the client's thread.
bool timerRuns(const runningClient &run, const QString &name)
{
    QTimer *timer = run.client->findChild<QTimer *>(name);
    bool active = false;
    if (timer)
        onThread(run.client, [&] { active = timer->isActive(); });
    return active;
}

QList<linkDatagram> sentOf(const runningClient &run, qint8 code)
{
    QList<linkDatagram> found;
    for (const linkDatagram &datagram : run.datagrams()) {
        if (datagram.packet.code == code)
            found << datagram;
    }
    return found;
}

// A message as the manager cuts it, chunks of 1000 bytes, with its wait unit.
QList<QByteArray> fromManager(qint8 code, qint8 subcode, quint8 number, const QByteArray &payload, quint8 wait = 100)
{
    return packetUdp(code, subcode, number, 4, payload).toDatagrams(16, qint8(wait), {}, 1000);
}

QByteArray answerDatagram(qint8 code, qint8 subcode, quint8 number, const QByteArray &payload)
{
    return fromManager(code, subcode, number, payload).first();
}

// The state of a client timer right after each of its time-outs was handled
// (its interval, or -1 when it was left stopped), taken on the client's thread.
class timerTrace
{
public:
    explicit timerTrace(QTimer *timer)
    {
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            QMutexLocker lock(&mutex);
            list << (timer->isActive() ? timer->interval() : -1);
        }, Qt::DirectConnection);
    }
    QList<int> steps() const
    {
        QMutexLocker lock(&mutex);
        return list;
    }

private:
    mutable QMutex mutex;
    QList<int> list;
};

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
        runningClient run(QString(), Settings(), netTimings().scaledDown(10));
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
        const packetUdp header(Enums::RC_ManagerToClient, Enums::RC_DeleteRecords, 0, 3, QByteArray());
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

    void waitUnitRule_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("next");
        QTest::newRow("400 ms") << 100 << 400 << 250;
        QTest::newRow("600 ms stops at one byte") << 100 << 600 << 255;
        QTest::newRow("a minute") << 255 << 60000 << 255;
        QTest::newRow("at once") << 100 << 0 << 50;
        QTest::newRow("never below 3") << 4 << 0 << 3;
    }

    void waitUnitRule()
    {
        QFETCH(int, unit);
        QFETCH(int, measured);
        QFETCH(int, next);
        QCOMPARE(int(transportRules::nextWaitUnit(quint8(unit), measured)), next);
    }

    // The wait for the rest of a pass projects the pass's own pace onto its
    // own chunks: a resend round after a long first pass waits as long as
    // one after a short one. Whatever the datagrams say, the wait stays
    // between the least wait unit (3 ms) and the 10 s an answer gets; a
    // quick peer's chunks are awaited by its own wait, however slow the
    // client's round trip has been.
    void chunkWaitPerPass_data()
    {
        QTest::addColumn<qint64>("passStart");
        QTest::addColumn<int>("heldAtStart");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("heldBefore");
        QTest::addColumn<qint64>("sinceStart");
        QTest::addColumn<int>("peerWait");
        QTest::addColumn<qint64>("firstWait");
        QTest::addColumn<qint64>("wait");
        QTest::newRow("first chunk") << qint64(500) << 0 << 3000 << 0 << qint64(0) << 20 << qint64(60) << qint64(60);
        QTest::newRow("second chunk") << qint64(500) << 0 << 300 << 1 << qint64(10) << 20 << qint64(60)
                                      << qint64(3040);
        QTest::newRow("first pass") << qint64(500) << 0 << 3000 << 2000 << qint64(2000) << 20 << qint64(60)
                                    << qint64(3020);
        QTest::newRow("resent, first") << qint64(60000) << 2000 << 1000 << 2000 << qint64(0) << 20 << qint64(60)
                                       << qint64(60);
        QTest::newRow("resent after a minute") << qint64(60000) << 2000 << 500 << 2010 << qint64(100) << 20
                                               << qint64(60) << qint64(5020);
        QTest::newRow("resent after ten minutes") << qint64(600000) << 2000 << 500 << 2010 << qint64(100) << 20
                                                  << qint64(60) << qint64(5020);
        // A second chunk a second after the first of 65535 would wait 18 hours.
        QTest::newRow("huge count") << qint64(500) << 0 << 65535 << 1 << qint64(1000) << 20 << qint64(60)
                                    << qint64(10000);
        QTest::newRow("huge count, later chunk") << qint64(500) << 0 << 65535 << 100 << qint64(1000) << 20
                                                 << qint64(60) << qint64(10000);
        // A peer stating 5 ms: 15 ms for the rest after its first chunk, 5
        // after chunks that came at once, as it asks.
        QTest::newRow("quick peer, first chunk") << qint64(500) << 0 << 3000 << 0 << qint64(0) << 5 << qint64(15)
                                                 << qint64(15);
        QTest::newRow("quick peer, chunks at once") << qint64(500) << 0 << 3000 << 2 << qint64(0) << 5 << qint64(15)
                                                    << qint64(5);
        QTest::newRow("quick peer, resent at once") << qint64(60000) << 2000 << 10 << 2001 << qint64(0) << 5
                                                    << qint64(15) << qint64(10);
        // A peer's wait of 0 would ask for the chunks at every tick; one of
        // 1 ms is raised only where its rule gives less than 3.
        QTest::newRow("zero wait, first chunk") << qint64(500) << 0 << 3000 << 0 << qint64(0) << 0 << qint64(3)
                                                << qint64(3);
        QTest::newRow("zero wait, chunks at once") << qint64(500) << 0 << 3000 << 2 << qint64(0) << 0 << qint64(3)
                                                   << qint64(3);
        QTest::newRow("zero wait, second chunk at once") << qint64(500) << 0 << 2 << 1 << qint64(0) << 0
                                                         << qint64(3) << qint64(3);
        QTest::newRow("wait of 1, first chunk") << qint64(500) << 0 << 3000 << 0 << qint64(0) << 1 << qint64(3)
                                                << qint64(3);
        QTest::newRow("wait of 1, chunks at once") << qint64(500) << 0 << 3000 << 2 << qint64(0) << 1 << qint64(3)
                                                   << qint64(3);
        QTest::newRow("slow first pass") << qint64(500) << 0 << 40 << 1 << qint64(5000) << 20 << qint64(60)
                                         << qint64(10000);
        QTest::newRow("slow first pass, later chunk") << qint64(500) << 0 << 40 << 20 << qint64(100000) << 20
                                                      << qint64(60) << qint64(10000);
    }

    void chunkWaitPerPass()
    {
        QFETCH(qint64, passStart);
        QFETCH(int, heldAtStart);
        QFETCH(int, count);
        QFETCH(int, heldBefore);
        QFETCH(qint64, sinceStart);
        QFETCH(int, peerWait);
        QFETCH(qint64, firstWait);
        QFETCH(qint64, wait);
        const transportRules::waitBounds bounds = transportRules::chunkWaitBounds(netTimings().answerWait);
        transportRules::chunkRound pass{-1, heldAtStart, count};
        QCOMPARE(transportRules::roundWait(pass, heldAtStart, passStart, peerWait, bounds), firstWait);
        QCOMPARE(pass.startedAt, passStart);
        QCOMPARE(transportRules::roundWait(pass, heldBefore, passStart + sinceStart, peerWait, bounds), wait);
    }

    // A peer stating a wait of 5 ms is asked for a lost chunk once that wait
    // has passed, not after three of the client's own wait units (765 ms
    // here): the client's clock moved on 400 ms, the next checks ask.
    void quickPeerAskedWithinItsWait()
    {
        netTimings timings;
        timings.waitUnit = 255;
        timings.repeat = 10;
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), timings);
        run.client->setClientId(4);
        send(run.client, Enums::RC_FormData, "ask");
        QTRY_COMPARE(run.datagrams().size(), 1);
        const QByteArray body = noiseBytes(3500, 6);
        const QList<QByteArray> answer = fromManager(Enums::RC_ManagerToClient, Enums::RC_FormData, 1, body, 5);
        QCOMPARE(answer.size(), 4);
        timerTrace checks(run.client->findChild<QTimer *>(QStringLiteral("repeatTimer")));
        run.fake->inject(answer[0]);
        run.fake->inject(answer[2]);
        onThread(run.client, [] {});
        run.client->skipTime(400);
        // The check under way may have read the clock before it moved.
        const int before = checks.steps().size();
        QTRY_VERIFY(checks.steps().size() >= before + 2);
        const QList<linkDatagram> asked = sentOf(run, Enums::RC_Resend);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(payloadOf(asked.first()), QByteArray("1,3"));
        run.fake->inject(answer[1]);
        run.fake->inject(answer[3]);
        QTRY_COMPARE(run.got.packets.size(), 1);
        QCOMPARE(run.got.packets[0].payload, body);
        QVERIFY(run.got.timeouts.isEmpty());
    }

    // The answer is confirmed before the main window has it; a repeat of it
    // (the confirmation was lost) is confirmed again but handed on once,
    // while a message pushed twice is two messages.
    void singleChunkAnswersConfirmed()
    {
        runningClient run(QStringLiteral("10.0.0.2"));
        run.client->setClientId(4);
        QMutex mutex;
        QList<int> sentWhenHandedOn;
        QObject::connect(run.client, &netClient::AddToQueue, run.client, [&] {
            QMutexLocker lock(&mutex);
            sentWhenHandedOn << run.sent->datagrams().size();
        }, Qt::DirectConnection);
        send(run.client, Enums::RC_FormData, "ask", true);
        QTRY_COMPARE(run.datagrams().size(), 1);
        const QByteArray answer = answerDatagram(Enums::RC_ManagerToClient, Enums::RC_FormData, 1, "rows");
        const QByteArray notice = answerDatagram(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, "23");
        for (const QByteArray &datagram : {answer, answer, notice, notice})
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 3);
        onThread(run.client, [] {});
        QCOMPARE(run.got.packets[0].payload, QByteArray("rows"));
        QCOMPARE(run.got.packets[1].payload, QByteArray("23"));
        QCOMPARE(run.got.packets[2].payload, QByteArray("23"));
        {
            QMutexLocker lock(&mutex);
            QCOMPARE(sentWhenHandedOn, QList<int>({2, 4, 5}));
        }
        const QList<linkDatagram> sent = run.datagrams();
        QCOMPARE(sent.size(), 5);
        QList<int> numbers;
        for (const linkDatagram &confirmation : sent.mid(1)) {
            QCOMPARE(int(confirmation.packet.code), int(Enums::RC_Confirm));
            QCOMPARE(int(confirmation.packet.subcode), 0);
            QCOMPARE(int(confirmation.packet.clientId), 4);
            QCOMPARE(int(confirmation.chunk.delay), 1);
            QCOMPARE(payloadOf(confirmation), QByteArray("110"));
            numbers << confirmation.packet.number;
        }
        QCOMPARE(numbers, QList<int>({1, 1, 0, 0}));
        bool waiting = true;
        QTimer *timer = run.client->findChild<QTimer *>(QStringLiteral("waitTimer"));
        onThread(run.client, [&] { waiting = timer->isActive(); });
        QVERIFY(!waiting); // the answer ended the wait
        QVERIFY(run.got.timeouts.isEmpty());
    }

    // An answer of three chunks arriving 2, 0, 1, with a pushed message of
    // three chunks in between: the answer is handed on once and whole, the
    // push is refused while the answer is incomplete and taken whole when it
    // comes again, late copies of the answer fall to the number filter, and
    // nothing of several chunks is confirmed.
    void chunksAssembled()
    {
        runningClient run(QStringLiteral("10.0.0.2"));
        run.client->setClientId(4);
        send(run.client, Enums::RC_FormData, "ask");
        QTRY_COMPARE(run.datagrams().size(), 1);
        const QByteArray body = noiseBytes(2500, 1);
        const QByteArray pushed = noiseBytes(2500, 2);
        const QList<QByteArray> answer = fromManager(Enums::RC_ManagerToClient, Enums::RC_FormData, 1, body);
        const QList<QByteArray> push = fromManager(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, pushed);
        QCOMPARE(answer.size(), 3);
        QCOMPARE(push.size(), 3);
        const qint64 logStart = QFileInfo(log.logPath).size();
        for (const QByteArray &datagram : {answer[2], push[0], answer[0], push[1], answer[1], push[2], answer[0],
                                           push[0], push[1], push[2]})
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 2);
        onThread(run.client, [] {});
        QCOMPARE(run.got.packets.size(), 2);
        QCOMPARE(int(run.got.packets[0].subcode), int(Enums::RC_FormData));
        QCOMPARE(run.got.packets[0].payload, body);
        QCOMPARE(int(run.got.packets[1].subcode), int(Enums::RC_ChangeNotice));
        QCOMPARE(run.got.packets[1].payload, pushed);
        QCOMPARE(run.datagrams().size(), 1);
        const QString lines = logSince(logStart);
        QVERIFY2(lines.contains(QStringLiteral("! dg 106/23 #0 while 106/4 #1 is assembled, dropped")), qPrintable(lines));
        QVERIFY(lines.contains(QStringLiteral("r all #1")));
        QVERIFY(lines.contains(QStringLiteral("pn != wn 1/0, code 106/4")));
        QVERIFY(run.got.timeouts.isEmpty());
    }

    // Late copies of a pushed message of three chunks, once it is complete:
    // dropped at once, with no assembly begun and nothing asked again. The
    // next push of the same header is taken whole, and so are the same bytes
    // pushed again once an answer's wait has passed.
    void lateCopiesOfACompleteMessage()
    {
        const netTimings timings = netTimings().scaledDown(10);
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), timings);
        run.client->setClientId(4);
        const QByteArray pushed = noiseBytes(2500, 2);
        const QList<QByteArray> push = fromManager(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, pushed);
        QCOMPARE(push.size(), 3);
        const qint64 logStart = QFileInfo(log.logPath).size();
        for (const QByteArray &datagram : {push[1], push[0], push[2], push[2], push[0]})
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 1);
        QVERIFY(run.client->findChild<QTimer *>(QStringLiteral("repeatTimer")));
        QVERIFY(!timerRuns(run, QStringLiteral("repeatTimer")));
        const QString lines = logSince(logStart);
        QVERIFY2(lines.contains(QStringLiteral("dg 106/23 #0 chunk 2/3 of a complete message again, dropped")),
                 qPrintable(lines));
        QVERIFY(lines.contains(QStringLiteral("dg 106/23 #0 chunk 0/3 of a complete message again, dropped")));

        const QByteArray next = noiseBytes(2500, 3);
        for (const QByteArray &datagram : fromManager(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, next))
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 2);
        QCOMPARE(run.got.packets[1].payload, next);
        for (const QByteArray &datagram : push)
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 3);
        QCOMPARE(run.got.packets[2].payload, pushed);

        run.client->skipTime(timings.answerWait + 1);
        for (const QByteArray &datagram : push)
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 4);
        QCOMPARE(run.got.packets[3].payload, pushed);
        QVERIFY(sentOf(run, Enums::RC_Resend).isEmpty());
        QVERIFY(run.got.timeouts.isEmpty());
    }

    // Pushes, of one chunk and of several, while a request waits for its
    // confirmation: they answer no request, so its wait runs on and the
    // request, lost, goes again.
    void pushesLeaveTheWaitRunning()
    {
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), netTimings().scaledDown(10));
        run.client->setClientId(4);
        send(run.client, Enums::RC_FormData, "ask", true);
        QTRY_COMPARE(sentOf(run, Enums::RC_FormData).size(), 1);
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, "23"));
        for (const QByteArray &datagram :
             fromManager(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, noiseBytes(2500, 6)))
            run.fake->inject(datagram);
        QTRY_COMPARE(run.got.packets.size(), 2);
        QVERIFY(timerRuns(run, QStringLiteral("waitTimer")));
        QTRY_VERIFY(sentOf(run, Enums::RC_FormData).size() >= 2);
        const QList<linkDatagram> sent = sentOf(run, Enums::RC_FormData);
        QCOMPARE(sent.last().packet.number, sent.first().packet.number);
    }

    // "3,,5" resends chunks 3 and 5 of the last request, "x" chunk 0, each
    // with the full count; the pacing doubles once to 32 and halves again
    // after 21 ordinary messages.
    void resendRequests()
    {
        runningClient run(QStringLiteral("10.0.0.2"));
        run.client->setClientId(4);
        send(run.client, Enums::RC_ImportData, noiseBytes(6500, 3));
        QTRY_COMPARE(run.datagrams().size(), 7);
        const QList<linkDatagram> original = run.datagrams();
        const auto pacing = [&] {
            quint16 value = 0;
            onThread(run.client, [&] { value = run.client->currentPacing(); });
            return value;
        };
        const auto resentChunks = [&] {
            QList<int> indices;
            for (const linkDatagram &datagram : sentOf(run, Enums::RC_ImportData).mid(7)) {
                indices << datagram.chunk.index;
                if (datagram.chunk.count != 7 || datagram.chunk.delay != 32
                    || datagram.bytes.mid(20) != original[datagram.chunk.index].bytes.mid(20))
                    indices << -1;
            }
            return indices;
        };
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_Resend, 0, "3,,5"));
        QTRY_COMPARE(resentChunks(), QList<int>({3, 5}));
        QCOMPARE(pacing(), quint16(32));
        run.fake->inject(answerDatagram(Enums::RC_Resend, 0, 0, "x"));
        QTRY_COMPARE(resentChunks(), QList<int>({3, 5, 0}));
        QCOMPARE(pacing(), quint16(32));
        for (int i = 0; i < 20; ++i)
            run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, "23"));
        QTRY_COMPARE(run.got.packets.size(), 20);
        QCOMPARE(pacing(), quint16(32));
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, "23"));
        QTRY_COMPARE(run.got.packets.size(), 21);
        QCOMPARE(pacing(), quint16(16));
    }

    // A request of several chunks whose missing chunk the manager asks for,
    // the manager then silent: the chunk goes again, the request stays
    // awaited, is resent whole twice unconfirmed, and the connection counts
    // as lost, as for any unconfirmed request.
    void askedForChunksStillAwaited()
    {
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), netTimings().scaledDown(10));
        run.client->setClientId(4);
        send(run.client, Enums::RC_ImportData, noiseBytes(6500, 7), true);
        QTRY_COMPARE(run.datagrams().size(), 7);
        run.fake->inject(answerDatagram(Enums::RC_Resend, 0, 1, "3"));
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QList<int> indices;
        for (const linkDatagram &datagram : sentOf(run, Enums::RC_ImportData)) {
            QCOMPARE(int(datagram.packet.number), 1);
            indices << datagram.chunk.index;
        }
        const QList<int> whole {0, 1, 2, 3, 4, 5, 6};
        QCOMPARE(indices, whole + QList<int>({3}) + whole + whole);
        QVERIFY(run.got.packets.isEmpty());
    }

    // Unconfirmed, a request is resent twice a wait of 2 units apart, then
    // waited for seven times 4 units, then the connection counts as lost; a
    // login waits its own times and goes on with the search.
    void unconfirmedRequest_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("resendWait");
        QTest::addColumn<int>("extraWait");
        QTest::addColumn<QString>("lastLine");
        const netTimings timings = netTimings().scaledDown(10);
        QTest::newRow("request") << int(Enums::RC_EditRecord) << 2 * timings.waitUnit << 4 * timings.waitUnit
                                 << "wt confirmed, wfc: 0";
        QTest::newRow("login") << int(Enums::RC_Login) << timings.loginWait << timings.loginExtraWait
                               << "midTimeout ";
    }

    void unconfirmedRequest()
    {
        QFETCH(int, code);
        QFETCH(int, resendWait);
        QFETCH(int, extraWait);
        QFETCH(QString, lastLine);
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), netTimings().scaledDown(10));
        timerTrace trace(run.client->findChild<QTimer *>(QStringLiteral("waitTimer")));
        const qint64 logStart = QFileInfo(log.logPath).size();
        send(run.client, Enums::RCode(code), "1", true);
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QList<int> expected {resendWait, resendWait};
        for (int i = 0; i < 7; ++i)
            expected << extraWait;
        expected << -1;
        QCOMPARE(trace.steps(), expected);
        const QList<linkDatagram> sent = run.datagrams();
        QCOMPARE(sent.size(), 3);
        for (const linkDatagram &datagram : sent) {
            QCOMPARE(int(datagram.packet.code), code);
            QCOMPARE(int(datagram.packet.number), 1);
        }
        QVERIFY(logSince(logStart).contains(lastLine));
    }

    // Confirmed, the answer gets its own wait and nothing is resent.
    void confirmedRequestWaitsForItsAnswer()
    {
        const netTimings timings = netTimings().scaledDown(10);
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), timings);
        QTimer *timer = run.client->findChild<QTimer *>(QStringLiteral("waitTimer"));
        timerTrace trace(timer);
        send(run.client, Enums::RC_EditRecord, "1", true);
        run.fake->inject(answerDatagram(Enums::RC_Confirm, 0, 1, "110"));
        int interval = 0;
        QTRY_VERIFY([&] {
            bool active = false;
            onThread(run.client, [&] {
                active = timer->isActive();
                interval = timer->interval();
            });
            return active && interval == timings.answerWait;
        }());
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        QCOMPARE(trace.steps(), QList<int>({-1}));
        QCOMPARE(run.datagrams().size(), 1); // no resend, and a confirmation is not confirmed
    }

    // A confirmed login gives the client its id and starts the heartbeat; a
    // refused one changes nothing when its confirmation comes late.
    void loginConfirmation_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("confirmed") << false;
        QTest::newRow("refused first") << true;
    }

    void loginConfirmation()
    {
        QFETCH(bool, refused);
        const netTimings timings = netTimings().scaledDown(10);
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), timings);
        send(run.client, Enums::RC_Login, "{}", true);
        if (refused)
            run.fake->inject(answerDatagram(qint8(-100), 0, 1, "refused"));
        run.fake->inject(answerDatagram(Enums::RC_Confirm, 0, 1, "110"));
        onThread(run.client, [] {});
        QTRY_COMPARE(run.got.packets.size(), refused ? 1 : 0);
        QTimer *heartbeat = run.client->findChild<QTimer *>(QStringLiteral("heartbeatTimer"));
        bool beating = false;
        int period = 0;
        onThread(run.client, [&] {
            beating = heartbeat->isActive();
            period = heartbeat->interval();
        });
        QCOMPARE(beating, !refused);
        QCOMPARE(int(run.client->clientId()), refused ? 0 : 4);
        if (!refused)
            QCOMPARE(period, timings.heartbeat);
    }

    // Heartbeats go out as (112, 0, 0, id, "112") at pace 1; the sixth tick in
    // a row without an answer ends the connection; an answer starts the count
    // again and brings the wait unit nearer the time it took.
    void heartbeat_data()
    {
        QTest::addColumn<int>("answeredAfter");
        QTest::addColumn<int>("beatsSent");
        QTest::newRow("never answered") << 0 << 6;
        QTest::newRow("third answered") << 3 << 9;
    }

    void heartbeat()
    {
        QFETCH(int, answeredAfter);
        QFETCH(int, beatsSent);
        runningClient run(QStringLiteral("10.0.0.2"));
        run.client->setClientId(4);
        probeWorker *client = run.client;
        // The ticks are the test's, one at a time.
        onThread(client, [client] { client->startHeartbeat(3600000); });
        const qint64 logStart = QFileInfo(log.logPath).size();
        int ticks = 0;
        while (run.got.timeouts.isEmpty() && ticks < 20) {
            onThread(client, [client] { client->heartbitTimeout(); });
            ++ticks;
            if (ticks == answeredAfter) {
                run.fake->inject(answerDatagram(Enums::RC_Heartbeat, 0, 0, "112"));
                onThread(client, [] {});
            }
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(run.got.timeouts, QStringList(QString()));
        const QList<linkDatagram> beats = run.datagrams();
        QCOMPARE(beats.size(), beatsSent);
        for (const linkDatagram &beat : beats) {
            QCOMPARE(int(beat.packet.code), int(Enums::RC_Heartbeat));
            QCOMPARE(int(beat.packet.number), 0);
            QCOMPARE(int(beat.packet.clientId), 4);
            QCOMPARE(int(beat.chunk.delay), 1);
            QCOMPARE(payloadOf(beat), QByteArray("112"));
        }
        QVERIFY(logSince(logStart).contains(QStringLiteral("hbMiss 5")));
        if (answeredAfter) {
            quint8 unit = 0;
            onThread(client, [&] { unit = client->currentWaitUnit(); });
            QVERIFY(unit >= 50 && unit < 100);
            QCOMPARE(int(beats.last().chunk.wait), int(unit));
            QCOMPARE(int(beats.first().chunk.wait), 100);
        }
    }

    // Missing chunks are asked for once their deadline has passed: (99, S,
    // the last number, id, their indices), S the code straight to the
    // manager and the sub-code through the relay.
    void missingChunks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("asked");
        QTest::newRow("direct") << "10.0.0.2" << int(Enums::RC_ManagerToClient);
        QTest::newRow("relay") << "relay" << int(Enums::RC_FormData);
    }

    void missingChunks()
    {
        QFETCH(QString, link);
        QFETCH(int, asked);
        runningClient run(link, Settings(), netTimings().scaledDown(10));
        run.client->setClientId(4);
        send(run.client, Enums::RC_FormData, "ask");
        QTRY_COMPARE(run.datagrams().size(), 1);
        const QByteArray body = noiseBytes(3500, 4);
        const QList<QByteArray> answer = fromManager(Enums::RC_ManagerToClient, Enums::RC_FormData, 1, body, 100);
        QCOMPARE(answer.size(), 4);
        run.fake->inject(answer[0]);
        run.fake->inject(answer[2]);
        onThread(run.client, [] {});
        QVERIFY(sentOf(run, Enums::RC_Resend).isEmpty()); // not before the deadline
        QTRY_VERIFY(!sentOf(run, Enums::RC_Resend).isEmpty());
        const linkDatagram resend = sentOf(run, Enums::RC_Resend).first();
        QCOMPARE(int(resend.packet.subcode), asked);
        QCOMPARE(int(resend.packet.number), 1);
        QCOMPARE(int(resend.packet.clientId), 4);
        QCOMPARE(payloadOf(resend), QByteArray("1,3"));
        run.fake->inject(answer[3]);
        run.fake->inject(answer[1]);
        QTRY_COMPARE(run.got.packets.size(), 1);
        QCOMPARE(run.got.packets[0].payload, body);
        QVERIFY(run.got.timeouts.isEmpty());
    }

    // 99 resend requests for one message, and when its chunks are still
    // missing after the last one the connection counts as lost: without an
    // end the main window would wait for ever.
    void missingChunksGivenUp()
    {
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), netTimings().scaledDown(40));
        run.client->setClientId(4);
        send(run.client, Enums::RC_FormData, "ask");
        const qint64 logStart = QFileInfo(log.logPath).size();
        run.fake->inject(fromManager(Enums::RC_ManagerToClient, Enums::RC_FormData, 1, noiseBytes(1500, 5), 3).first());
        QTRY_COMPARE_WITH_TIMEOUT(run.got.timeouts, QStringList(QString()), 30000);
        QCOMPARE(sentOf(run, Enums::RC_Resend).size(), 99);
        QVERIFY(run.got.packets.isEmpty());
        QVERIFY(logSince(logStart).contains(QStringLiteral("still missing after 99 requests")));
    }

    // With 5 awaited: 7 and 3 are dropped and logged, with no text for the
    // main window; 0 passes, and confirmations and heartbeat answers pass
    // whatever their number.
    void numberFilter()
    {
        runningClient run(QStringLiteral("10.0.0.2"), Settings(), netTimings().scaledDown(10));
        run.client->setClientId(4);
        for (int i = 0; i < 4; ++i)
            send(run.client, Enums::RC_FormData, "earlier");
        send(run.client, Enums::RC_FormData, "awaited", true);
        QTRY_COMPARE(run.datagrams().size(), 5);
        const qint64 logStart = QFileInfo(log.logPath).size();
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_FormData, 7, "ahead"));
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_FormData, 3, "behind"));
        run.fake->inject(answerDatagram(Enums::RC_Confirm, 0, 9, "110"));
        run.fake->inject(answerDatagram(Enums::RC_Heartbeat, 0, 9, "112"));
        run.fake->inject(answerDatagram(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, "pushed"));
        QTRY_COMPARE(run.got.packets.size(), 1);
        onThread(run.client, [] {});
        QCOMPARE(run.got.packets[0].payload, QByteArray("pushed"));
        QVERIFY(run.got.timeouts.isEmpty());
        const QString lines = logSince(logStart);
        QVERIFY(lines.contains(QStringLiteral("pn != wn 7/5, code 106/4")));
        QVERIFY(lines.contains(QStringLiteral("pn != wn 3/5, code 106/4")));
        QTimer *timer = run.client->findChild<QTimer *>(QStringLiteral("waitTimer"));
        int interval = 0;
        quint8 unit = 0;
        onThread(run.client, [&] {
            interval = timer->interval();
            unit = run.client->currentWaitUnit();
        });
        QCOMPARE(interval, netTimings().scaledDown(10).answerWait); // the confirmation counted
        QVERIFY(unit < netTimings().scaledDown(10).waitUnit);       // and so did the heartbeat answer
    }

    // Datagrams that cannot belong to a message are dropped, each with its
    // line in the log, and none is confirmed.
    void droppedDatagrams_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QString>("line");
        packetUdp foreign(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, 4, QByteArray());
        std::memcpy(foreign.magic, "XYZ", 3);
        udpChunk one;
        one.count = 1;
        one.data = qCompress(QByteArray("23"), 9);
        QTest::newRow("foreign marker") << QList<QByteArray>({craftedDatagram(foreign, one)})
                                        << "read dg not from 88 89 90";
        const packetUdp notice(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, 4, QByteArray());
        udpChunk past = one;
        past.count = 2;
        past.index = 2;
        QTest::newRow("index past the count") << QList<QByteArray>({craftedDatagram(notice, past)})
                                              << "! packetNumber >= packetCount 2/2";
        const packetUdp anonymous(Enums::RC_ManagerToClient, Enums::RC_ChangeNotice, 0, 0, QByteArray());
        udpChunk first = one;
        first.count = 2;
        QTest::newRow("several chunks without client id")
            << QList<QByteArray>({craftedDatagram(anonymous, first)}) << "p.Id==0, packetCount: 2";
        udpChunk other = first;
        other.count = 3;
        other.index = 1;
        QTest::newRow("another count") << QList<QByteArray>({craftedDatagram(notice, first), craftedDatagram(notice, other)})
                                       << "!pc 3 != 2";
    }

    void droppedDatagrams()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QString, line);
        runningClient run(QStringLiteral("10.0.0.2"));
        const qint64 logStart = QFileInfo(log.logPath).size();
        for (const QByteArray &datagram : datagrams)
            run.fake->inject(datagram);
        QTRY_VERIFY2(logSince(logStart).contains(line), qPrintable(logSince(logStart)));
        onThread(run.client, [] {});
        QVERIFY(run.got.packets.isEmpty());
        QVERIFY(sentOf(run, Enums::RC_Confirm).isEmpty());
        QVERIFY(run.got.timeouts.isEmpty());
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
    QString logSince(qint64 from) const { return fileTextFrom(log.logPath, from); }

    QTemporaryDir logDir;
    logger log;
};

QTEST_GUILESS_MAIN(tst_NetWorker)
#include "tst_networker.moc"
