// Many requests through the real client to the fake manager on 127.0.0.1,
// over a road that drops, doubles and reorders datagrams both ways: list
// pages, cards and saves (some of many chunks), each answered once and by
// content, each save applied once, and the heap in use steady once it is
// warm.
// VEKO_SOAK_REQUESTS sets the count.
#include "core/enums.h"
#include "core/logger.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/dtlsclient.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/samplebytes.h"
#include "tests/support/sleepingwait.h"
#include "tests/support/temphome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEKO_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VEKO_SOAK_ASAN)
#define VEKO_SOAK_ASAN 1
#endif
#ifdef VEKO_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

constexpr int objectId = 1;
constexpr int recordCount = 40;

// The sanitized build runs fewer, to stay within its share of the suite.
int requestCount()
{
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("VEKO_SOAK_REQUESTS", &ok);
    if (ok && given > 0)
        return given;
#ifdef VEKO_SOAK_ASAN
    return 300;
#else
    return 10000;
#endif
}

// The heap in use, in bytes: what the process has allocated and not freed.
// Not the resident size, which follows how the allocator keeps freed pages
// (and, under the address sanitizer, its quarantine of freed blocks).
qint64 memoryInUse()
{
#ifdef VEKO_SOAK_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}

// Requests before the memory is first measured: a thousand, or a fifth of
// a shorter run.
int warmCount(int count)
{
    return qMin(1000, qMax(1, count / 5));
}

QString originalName(int record)
{
    return QStringLiteral("client %1").arg(record, 3, 10, QLatin1Char('0'));
}

// One request of the mix and what its answer must hold.
struct Step
{
    Enums::RCode code;
    QByteArray payload;
    int answerCode;
    int record;
    QString saved; // the name a save writes
};

Step stepAt(int i)
{
    const int record = 1 + (i * 7) % recordCount;
    switch (i % 3) {
    case 0:
        return {Enums::RC_FormData, QByteArray("1||;L||;t1||;1||.0||:1||.1||;||;20||,") + QByteArray::number(i % 20)
                                        + "||;0:1:ASC",
                4, record, QString()};
    case 1:
        return {Enums::RC_ReadModal, "1||;t1||;1||;" + QByteArray::number(record) + "||:1", 6, record, QString()};
    default: {
        // Now and then a save of many chunks, with random text.
        QString name = QStringLiteral("saved %1").arg(i);
        if (i % 30 == 2)
            name += QLatin1Char(' ') + QString::fromLatin1(noiseBytes(3000, quint32(i)).toBase64());
        return {Enums::RC_EditRecord, "1||;t1||;1||," + name.toUtf8() + "||;||;||;" + QByteArray::number(record), 10,
                record, name};
    }
    }
}

} // namespace

class tst_NetWorkerSoak : public QObject
{
    Q_OBJECT

    QTemporaryDir logDir;
    logger log;

    // The client's last log lines, to tell why a request failed: what fits
    // the 1024 bytes Qt Test keeps of a message, read from the file's end.
    QByteArray logTail() const
    {
        QFile file(log.logPath);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        file.seek(qMax<qint64>(0, file.size() - 900));
        return file.readAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(logDir.isValid());
        log.logPath = logDir.filePath(QStringLiteral("vlog.txt"));
    }

    void manyRequestsOverALossyRoad()
    {
        const int count = requestCount();
        TempHome home;
        FixtureProject project;
        omObject *clients = project.addObject(objectId, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        QVERIFY(project.createTables());
        QHash<int, QString> names;
        for (int record = 1; record <= recordCount; ++record) {
            names.insert(record, originalName(record));
            QVERIFY(FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t1 (f0, f1) VALUES (?, ?)"),
                                         {record, names.value(record)}));
        }
        EngineResponder engine(project);
        FakeManager manager;
        manager.record()->keepTraffic(false);
        manager.answerWith(&engine);
        // Answers of several chunks now and then.
        manager.setChunkSize(512);
        fakeManagerFaults faults;
        // The client sends a request three times at most before it gives up:
        // a tenth of its datagrams lost would lose about one request in a
        // thousand for good, so its road loses fewer.
        faults.drop = 0.1;
        faults.dropIn = 0.01;
        faults.duplicate = 0.05;
        faults.duplicateIn = 0.05;
        faults.reorder = 0.05;
        faults.reorderIn = 0.05;
        // A manager that sends again soon and states a short wait unit: a
        // lost chunk is asked for and sent again within milliseconds, not
        // hundreds of them, so that ten thousand requests fit the test's time.
        faults.repeatMs = 10;
        faults.seed = 23;
        manager.setFaults(faults);
        manager.setWaitUnit(5);
        // Waits of a fifth, so that the lost requests and answers the road
        // makes are not the time measured; a lost request goes again after a
        // tenth. The client still waits hundreds of milliseconds before it
        // gives up, as a loaded machine needs.
        netTimings timings = netTimings().scaledDown(5);
        timings.confirmWait = netTimings().confirmWait / 10;
        dtlsClient run(manager.port(), timings);
        QTRY_VERIFY(run.linked);

        QElapsedTimer clock;
        clock.start();
        qint64 warm = -1;
        qint64 warmAt = 0;
        int saves = 0;
        for (int i = 0; i < count; ++i) {
            const Step step = stepAt(i);
            run.send(step.code, step.payload, true);
            // A lost connection ends the client's wait within its own limits.
            QVERIFY2(waitSleeping([&] { return !run.packets.isEmpty() || !run.timeouts.isEmpty(); }, 60000),
                     qPrintable(QStringLiteral("request %1 unanswered\n%2").arg(i).arg(QString::fromUtf8(logTail()))));
            QVERIFY2(run.timeouts.isEmpty(), qPrintable(QStringLiteral("request %1: the connection failed\n%2")
                                                             .arg(i)
                                                             .arg(QString::fromUtf8(logTail()))));
            QCOMPARE(run.packets.size(), 1);
            const packetUdp answer = run.packets.takeFirst();
            quint8 number = 0;
            netWorker *worker = run.client;
            onThread(worker, [&] { number = worker->lastRequestNumber(); });
            QCOMPARE(int(answer.number), int(number));
            QCOMPARE(int(answer.subcode), step.answerCode);
            const QString text = QString::fromUtf8(answer.payload);
            if (step.code == Enums::RC_ReadModal)
                QVERIFY2(text.contains(names.value(step.record)), qPrintable(text));
            else if (step.code == Enums::RC_FormData)
                QVERIFY2(text.contains(QStringLiteral("||;")), qPrintable(text));
            if (!step.saved.isEmpty()) {
                names.insert(step.record, step.saved);
                ++saves;
            }
            if (i + 1 == warmCount(count)) {
                warm = memoryInUse();
                warmAt = clock.elapsed();
            }
        }
        const qint64 elapsed = clock.elapsed();
        const qint64 after = memoryInUse();
        // A late copy of any answer would be handed on now.
        QTest::qWait(500);
        QCOMPARE(run.packets.size(), 0);
        QVERIFY(run.timeouts.isEmpty());

        // The manager acted on each request once, and on the saves in turn.
        const QList<packetUdp> handled = manager.record()->handled();
        QCOMPARE(handled.size(), count);
        for (int i = 0; i < count; ++i) {
            const Step step = stepAt(i);
            QCOMPARE(int(handled[i].code), int(step.code));
            QCOMPARE(handled[i].payload, step.payload);
        }
        QCOMPARE(manager.record()->handledOf(Enums::RC_EditRecord).size(), saves);
        for (int record = 1; record <= recordCount; ++record) {
            QCOMPARE(FixtureProject::rows(project.db(), QStringLiteral("SELECT f1 FROM t1 WHERE f0 = ?"), {record}),
                     QStringList(names.value(record)));
        }

        qInfo("%d requests in %lld ms (the first %d in %lld ms); memory %lld KB after them, %lld KB at the end",
              count, elapsed, warmCount(count), warmAt, warm / 1024, after / 1024);
        QVERIFY(warm > 0 && after > 0);
        QVERIFY2(after - warm < 10 * 1024 * 1024, qPrintable(QString::number((after - warm) / 1024)));
    }
};

QTEST_GUILESS_MAIN(tst_NetWorkerSoak)
#include "tst_networkersoak.moc"
