/*
 * Exercises a fake network client that runs on a thread of its own, driven from the thread that
 * plays the GUI. Before each test, init starts client and thread and waits for the first record
 * entry; cleanup stops both. The tests script outcomes, invoke the client's slots mostly through
 * queued calls, and then check the signals that come back and the record of calls with their
 * thread, arguments and skipped flag. Packets and timeouts pass through a guiSide relay, so they
 * reach a spy once the test's event loop runs. Scripts are set before the requests that use them
 * are queued, as the client may run a request at once.
 */
#include "core/settings.h"
#include "tests/support/gui/fakenetworker.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Takes the client's signals on the GUI thread, as the main window does, and
// notes the thread each one arrived on.
class guiSide : public QObject
{
    Q_OBJECT
public:
    explicit guiSide(netClient *client)
    {
        // With this as context object, a signal emitted on the client's thread is queued and the
        // lambda runs on the thread guiSide lives on. The connection also ends with guiSide, which
        // the tests keep on the stack.
        connect(client, &netClient::AddToQueue, this, [this](const packetUdp &p) {
            // Noted before the relay signal goes out, so a test woken by its spy already finds the
            // entry.
            threads << QThread::currentThread();
            emit packet(p);
        });
        connect(client, qOverload<const QString &>(&netClient::RequestTimeout), this, [this](const QString &msg) {
            threads << QThread::currentThread();
            emit timeout(msg);
        });
    }
    QList<QThread *> threads;

signals:
    void packet(const packetUdp &p);
    void timeout(const QString &msg);
};

// QVERIFY in a helper returns from the helper alone: after a failed invoke the test counts as
// failed, but its body goes on. The Q_ARG types must match the slot's signature, or invokeMethod
// finds no slot and returns false.
void queueRequest(netClient *client, Enums::RCode code, const QByteArray &data, bool wait)
{
    QVERIFY(QMetaObject::invokeMethod(client, "request", Qt::QueuedConnection, Q_ARG(Enums::RCode, code),
                                      Q_ARG(QByteArray, data), Q_ARG(bool, wait)));
}

void queue(netClient *client, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(client, slot, Qt::QueuedConnection));
}

} // namespace

class tst_FakeNetWorker : public QObject
{
    Q_OBJECT
private:
    // Both QPointers turn null when their objects are deleted, which the tests use to see that
    // client and thread are gone. The record is shared, so its life does not hang on the client's.
    QPointer<FakeNetWorker> fake;
    QPointer<QThread> thread;
    std::shared_ptr<FakeNetRecord> record;

private slots:
    void init()
    {
        fake = new FakeNetWorker(QStringLiteral("Shop"));
        record = fake->record();
        thread = startNetThread(fake);
        // Waiting here makes "init" entry 0 of the record; the checks by index and by list of
        // names count on that.
        QVERIFY(record->waitFor(QStringLiteral("init")));
    }

    void cleanup()
    {
        // After blockingCallsWaitUntilDone both pointers are already null, so stopNetThread has to
        // return true for null as well.
        QVERIFY(stopNetThread(fake.data(), thread));
        QVERIFY(fake.isNull());
    }

    void startsOnItsOwnThread()
    {
        QCOMPARE(record->names(), QStringList{"init"});
        QCOMPARE(record->calls().first().thread, thread.data());
        QVERIFY(thread.data() != QThread::currentThread());
    }

    void requestGetsItsScriptedAnswer()
    {
        guiSide gui(fake);
        QSignalSpy spy(&gui, &guiSide::packet);
        fake->scriptAnswer(Enums::RC_FormData, "L||;1||:Ann");
        fake->scriptError(Enums::RC_DeleteRecords, Enums::RC_DeleteError, "in use");
        fake->setClientId(7); // as the login answer does, from the GUI thread

        // Requests are numbered from 1 in the order they run: the unscripted one is 1, RC_FormData
        // 2, RC_DeleteRecords 3. The first gets no packet, hence three requests but two packets.
        queueRequest(fake, Enums::RC_SelectData, "unscripted", true);
        queueRequest(fake, Enums::RC_FormData, "12|||L", false);
        queueRequest(fake, Enums::RC_DeleteRecords, "12||;5", true);
        QTRY_COMPARE(spy.count(), 2);

        const packetUdp answer = spy.at(0).at(0).value<packetUdp>();
        // A scripted answer comes as RC_ManagerToClient with the request's code as subcode, while
        // a scripted error carries its error code in code itself.
        QCOMPARE(answer.code, qint8(Enums::RC_ManagerToClient));
        QCOMPARE(answer.subcode, qint8(Enums::RC_FormData));
        QCOMPARE(answer.payload, QByteArray("L||;1||:Ann"));
        QCOMPARE(answer.clientId, quint8(7));
        QCOMPARE(answer.number, quint8(2)); // the answer carries the number of its request
        const packetUdp error = spy.at(1).at(0).value<packetUdp>();
        QCOMPARE(error.code, qint8(Enums::RC_DeleteError));
        QCOMPARE(error.payload, QByteArray("in use"));
        QCOMPARE(gui.threads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));

        const QList<netCall> requests = record->callsOf(QStringLiteral("request"));
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[1].args, (QVariantList{int(Enums::RC_FormData), QByteArray("12|||L"), false}));
        for (const netCall &call : requests) {
            QCOMPARE(call.thread, thread.data());
            QVERIFY(!call.skipped);
        }
        // A script is used once.
        queueRequest(fake, Enums::RC_FormData, "again", false);
        // The fourth request is recorded on the other thread, but a packet would still need this
        // thread's event loop. The short qWait runs it, so that an unwanted third packet could
        // show up in the spy.
        QVERIFY(record->waitFor(QStringLiteral("request"), 4));
        QTest::qWait(50);
        QCOMPARE(spy.count(), 2);
    }

    void loginScriptInTurn()
    {
        guiSide gui(fake);
        QSignalSpy packets(&gui, &guiSide::packet);
        QSignalSpy timeouts(&gui, &guiSide::timeout);
        // The three outcomes form one queue, used up by lookForHost and connectAfterRelogin alike:
        // error for the first call, login for the second, timeout for the third.
        fake->scriptLoginError(Enums::RC_AuthError);
        fake->scriptLogin(QJsonObject{{"CID", "12"}, {"PageSize", "50"}});
        fake->scriptLoginTimeout(QStringLiteral("Connection limit exceeded"));

        fake->setConnectionParams(QStringLiteral("Shop"), QStringLiteral("ann"), QStringLiteral("secret"));
        queue(fake, "lookForHost");
        // The relay delivers on this thread, so a packet emitted before wait() starts is not
        // missed; it stays queued until wait() runs the event loop.
        QVERIFY(packets.wait());
        QCOMPARE(packets.last().at(0).value<packetUdp>().code, qint8(Enums::RC_AuthError));

        QVERIFY(QMetaObject::invokeMethod(fake, "setCredentials", Qt::QueuedConnection,
                                          Q_ARG(QString, "bob"), Q_ARG(QString, "other")));
        queue(fake, "connectAfterRelogin");
        QVERIFY(packets.wait());
        const packetUdp login = packets.last().at(0).value<packetUdp>();
        QCOMPARE(login.code, qint8(Enums::RC_Login));
        const QJsonObject json = QJsonDocument::fromJson(login.payload).object();
        QCOMPARE(json.value("CID").toString(), QStringLiteral("12"));
        QCOMPARE(json.value("PageSize").toString(), QStringLiteral("50"));
        QCOMPARE(fake->login(), QStringLiteral("bob"));

        // Neither the login error nor the login stops the client; the timeout below does.
        QVERIFY(!fake->isStopped());
        queue(fake, "lookForHost");
        QVERIFY(timeouts.wait());
        QCOMPARE(timeouts.last().at(0).toString(), QStringLiteral("Connection limit exceeded"));
        QVERIFY(fake->isStopped());

        queue(fake, "lookForHost"); // nothing left: no outcome
        // The count is 3 and not 4 because connectAfterRelogin is recorded under its own name. The
        // outcomes also total 3: two packets and one timeout.
        QVERIFY(record->waitFor(QStringLiteral("lookForHost"), 3));
        QTest::qWait(50);
        QCOMPARE(packets.count() + timeouts.count(), 3);
        QCOMPARE(record->names(), (QStringList{"init", "setConnectionParams", "lookForHost", "setCredentials",
                                               "connectAfterRelogin", "lookForHost", "lookForHost"}));
        // A direct call is recorded on the caller's thread, a queued one on the client's.
        QCOMPARE(record->callsOf("setConnectionParams").first().thread, QThread::currentThread());
        QCOMPARE(record->callsOf("setCredentials").first().thread, thread.data());
        QCOMPARE(record->callsOf("setCredentials").first().args, (QVariantList{"bob", "other"}));
    }

    void failureOnDemand()
    {
        // Connected first, so it has run before the GUI side hears of it.
        QThread *emittedOn = nullptr;
        // The direct connection runs the lambda on the emitting thread. That write comes before
        // the queued delivery to gui, so emittedOn can be read here after wait() without a lock.
        connect(fake, qOverload<const QString &>(&netClient::RequestTimeout), fake,
                [&emittedOn] { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
        guiSide gui(fake);
        QSignalSpy timeouts(&gui, &guiSide::timeout);

        fake->fail(QStringLiteral("p.Number > waitNumber"));
        QVERIFY(timeouts.wait());
        QVERIFY(!fake->isStopped()); // the client goes on after this one
        // Without a message, fail() also stops the client, unlike the call above.
        fake->fail();
        QVERIFY(timeouts.wait());
        QCOMPARE(timeouts.last().at(0).toString(), QString());
        QVERIFY(fake->isStopped());
        QCOMPARE(emittedOn, thread.data());
        QCOMPARE(gui.threads.last(), QThread::currentThread());
    }

    // Qt Test finds the rows by the _data suffix and runs pushedMessages once for each, with init
    // and cleanup around every row.
    void pushedMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("subcode");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("server message") << int(Enums::RC_ServerMessage) << 16 << QByteArray("x||;Bye");
        QTest::newRow("change notice") << int(Enums::RC_ChangeNotice) << 0 << QByteArray("12||;5");
        QTest::newRow("system 37") << int(Enums::RC_System37) << 0 << QByteArray("37");
        QTest::newRow("system 38") << int(Enums::RC_System38) << 0 << QByteArray();
    }

    void pushedMessages()
    {
        QFETCH(int, code);
        QFETCH(int, subcode);
        QFETCH(QByteArray, payload);
        QThread *emittedOn = nullptr;
        connect(fake, &netClient::AddToQueue, fake, [&emittedOn] { emittedOn = QThread::currentThread(); },
                Qt::DirectConnection);
        guiSide gui(fake);
        QSignalSpy spy(&gui, &guiSide::packet);
        // Code and subcode are narrowed to qint8 here and widened again for the comparison, so
        // values in the rows must lie within -128 to 127.
        fake->push(qint8(code), qint8(subcode), payload);
        QVERIFY(spy.wait());
        const packetUdp p = spy.first().first().value<packetUdp>();
        QCOMPARE(int(p.code), code);
        QCOMPARE(int(p.subcode), subcode);
        // Pushed packets carry number 0, which sets them apart from answers, whose numbers follow
        // requests counted from 1.
        QCOMPARE(p.number, quint8(0));
        QCOMPARE(p.payload, payload);
        QCOMPARE(emittedOn, thread.data());
        QCOMPARE(gui.threads, QList<QThread *>{QThread::currentThread()});
    }

    // Each slot pauses first, so a call that did not wait would return
    // before the record is there.
    void blockingCallsWaitUntilDone()
    {
        QSignalSpy finished(fake.data(), &netClient::Finished);
        fake->setSlotPause(150);
        // A blocking queued call deadlocks if the receiver lives on the calling thread; here the
        // client's own thread runs the slot. The goodbye request is recorded inside
        // disconnectFromServer, so it is there too on return.
        QVERIFY(QMetaObject::invokeMethod(fake, "disconnectFromServer", Qt::BlockingQueuedConnection));
        QCOMPARE(record->names(), (QStringList{"init", "disconnectFromServer", "request"}));
        QCOMPARE(record->calls()[1].thread, thread.data());
        QCOMPARE(record->calls()[2].args, (QVariantList{int(Enums::RC_ClientGoodbye), QByteArray("105"), false}));

        fake->setStopped(true);
        QVERIFY(QMetaObject::invokeMethod(fake, "preparingToDie", Qt::BlockingQueuedConnection));
        QCOMPARE(record->names().last(), QStringLiteral("preparingToDie"));
        QCOMPARE(record->calls().last().thread, thread.data());
        // No event loop has run since the call, so Finished must have been emitted before
        // preparingToDie returned.
        QCOMPARE(finished.count(), 1);
        // Finished ends the thread and deletes the client on it.
        QTRY_VERIFY(thread.isNull());
        QVERIFY(fake.isNull());
    }

    void stoppedClientSkipsRequests()
    {
        guiSide gui(fake);
        QSignalSpy spy(&gui, &guiSide::packet);
        fake->scriptAnswer(Enums::RC_ReadValues, "first");
        fake->scriptAnswer(Enums::RC_ReadValues, "second");

        fake->setStopped(true); // directly from the GUI thread
        QVERIFY(fake->isStopped());
        queueRequest(fake, Enums::RC_ReadValues, "12", true);
        // Queued calls run in the order posted, so when this blocking call returns, the request
        // "12" has been handled while the client was still stopped.
        QVERIFY(QMetaObject::invokeMethod(fake, "disconnectFromServer", Qt::BlockingQueuedConnection));
        QVERIFY(QMetaObject::invokeMethod(fake, "setStopped", Qt::QueuedConnection, Q_ARG(bool, false)));
        queueRequest(fake, Enums::RC_ReadValues, "13", true);
        QVERIFY(spy.wait());
        QCOMPARE(spy.count(), 1);
        // The skipped request did not use up a script: "13" gets "first", and "second" stays
        // unused.
        QCOMPARE(spy.first().first().value<packetUdp>().payload, QByteArray("first"));

        const QList<netCall> calls = record->calls();
        // Entry 1 is the direct setStopped, 2 the request "12", 4 the goodbye made by
        // disconnectFromServer, 5 the queued setStopped and 6 the request "13".
        QCOMPARE(record->names(), (QStringList{"init", "setStopped", "request", "disconnectFromServer", "request",
                                               "setStopped", "request"}));
        QCOMPARE(calls[1].thread, QThread::currentThread());
        QVERIFY(calls[2].skipped);
        QVERIFY(calls[4].skipped); // the goodbye of a stopped client is not sent
        QCOMPARE(calls[5].thread, thread.data());
        QVERIFY(!calls[6].skipped);
    }

    void clearedParamsAndManagerAddress()
    {
        // The base name differs from the "Shop" given to the constructor, so the check below shows
        // that this call replaced it.
        fake->setConnectionParams(QStringLiteral("Other"), QStringLiteral("ann"), QStringLiteral("pw"));
        fake->setManagerAddress(QStringLiteral("192.168.0.5"), 4242);
        QCOMPARE(fake->baseName(), QStringLiteral("Other"));
        QCOMPARE(fake->lanAddress(), QStringLiteral("192.168.0.5"));
        QCOMPARE(fake->filePort(), quint16(4242));
        queue(fake, "clearConnectionParams");
        QVERIFY(record->waitFor(QStringLiteral("clearConnectionParams")));
        QCOMPARE(fake->baseName(), QString());
        QCOMPARE(fake->login(), QString());
    }
};

// Runs on a QCoreApplication without a display; the GUI thread of these tests is simply the main
// thread.
QTEST_GUILESS_MAIN(tst_FakeNetWorker)
#include "tst_fakenetworker.moc"
