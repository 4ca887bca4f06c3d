/*
 * Runs unoClient through its life: starting a helper process, calls, time-outs, broken answers,
 * restarts and the quit. Most tests write scripts into a fresh folder with addScript, let
 * newClient build a command that names them, and then make calls through the handles that create
 * returns. The first create starts the helper and sends a hello as request 1 before its own
 * request 2, so the ids in scripted answers follow that count. Afterwards requests() and starts()
 * read the helper's log to show what really went over the pipe. Scripts have to be added before
 * newClient, which copies their list.
 */
#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"
#include "platform/uno/unoobject.h"
#include "tests/support/envvalue.h"
#include "tests/support/office/realoffice.h"
#include "tests/support/processgone.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtConcurrent>
#include <QtTest>


namespace {
const QString sourceDir = QStringLiteral(VEKO_SOURCE_DIR);

// The office the protocol's example session names.
unoOffice exampleOffice()
{
    unoOffice office;
    office.soffice = QStringLiteral("/usr/bin/soffice");
    office.profileUrl = QStringLiteral("file:///tmp/veko/office");
    office.headless = true;
    return office;
}

// The lines of PROTOCOL.md's session ("> " and "< " lines of its one block).
QStringList protocolSession()
{
    // A file that cannot be opened gives an empty list, which the size check in the replay test
    // turns into a failure.
    QFile file(sourceDir + QStringLiteral("/platform/uno/PROTOCOL.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The marker stays on the line, so the result can serve as a script and can be compared
        // with the log, which marks requests the same way.
        if (line.startsWith("> ") || line.startsWith("< "))
            lines << QString::fromUtf8(line);
    }
    return lines;
}
}

// The client against the stand-in helper of the test kit, which answers
// from scripts and writes down every line it reads.
class tst_UnoClient : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and data row. Replacing the folder deletes the
    // previous test's scripts and log, so the counts from requests() and starts() belong to one
    // test, and script numbers begin at 0 again.
    void init()
    {
        folder.reset(new QTemporaryDir);
        QVERIFY(folder->isValid());
        scripts.clear();
    }

    // Makes the calls of the documented session in its order. The script supplies the answers, so
    // the values checked on the way show how answers are read, and the comparison at the end shows
    // how requests are written.
    void protocolExamplesReplayByteForByte()
    {
        const QStringList session = protocolSession();
        QVERIFY(session.size() > 20);
        addScript(session);
        auto client = newClient();
        // This has to come before the first create, which is what sends the hello.
        client->setOffice(exampleOffice());

        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        QCOMPARE(client->hello().office, QStringLiteral("7.4.7.2"));
        QCOMPARE(client->hello().pid, qint64(4242));
        QCOMPARE(client->hello().pipe, QStringLiteral("veko_0f6c2a9e51d84b37a0c1e5f2d9b86a41"));
        QVERIFY(client->hello().started);
        automationHandle desktop;
        QCOMPARE(comGetValue("o", &desktop, manager, "createInstance(%S)", {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
        automationHandle hidden;
        QCOMPARE(comGetValue("o", &hidden, manager, "Bridge_GetStruct(%S)",
                             {QStringLiteral("com.sun.star.beans.PropertyValue")}),
                 automationResult::ok);
        QCOMPARE(comPutValue(hidden, "Name = %S", {QStringLiteral("Hidden")}), automationResult::ok);
        QCOMPARE(comPutValue(hidden, "Value = %b", {true}), automationResult::ok);
        automationValue properties;
        // The type flags say that the list holds objects; the value itself is a plain QVariantList
        // with one handle in it.
        properties.vt = automationValue::Array | automationValue::Object;
        properties.value = QVariantList{QVariant::fromValue(hidden)};
        automationHandle document;
        QCOMPARE(comGetValue("o", &document, desktop, "LoadComponentFromURL(%S, %S, %u, %v)",
                             {QStringLiteral("private:factory/swriter"), QStringLiteral("_blank"), 0u, properties}),
                 automationResult::ok);
        automationHandle text;
        QCOMPARE(comGetValue("o", &text, document, "getText"), automationResult::ok);
        QCOMPARE(comCallMethod(text, "setString(%S)", {QStringLiteral("Hallo")}), automationResult::ok);
        QString said;
        QCOMPARE(comGetValue("S", &said, text, "getString"), automationResult::ok);
        QCOMPARE(said, QStringLiteral("Hallo"));
        {
            // The block ends the enumerator and the paragraph here, before text is cleared. The
            // order in which handles go matters, since the log is compared as an ordered list.
            automationEnumeratorHandle paragraphs;
            QCOMPARE(comEnumBegin(&paragraphs, text), automationResult::ok);
            automationHandle paragraph;
            QCOMPARE(comEnumNextObject(paragraphs, &paragraph), automationResult::ok);
            QVERIFY(paragraph);
        }
        // textObject is a bare pointer to what text holds, so both numbers are copied out before
        // text.clear() can destroy the object.
        const auto *textObject = dynamic_cast<unoObject *>(text.data());
        const quint64 generation = textObject->generation();
        const qint64 handle = textObject->handle();
        text.clear();
        automationValue value;
        // Calls below the handle classes, because no live object is left to carry the released
        // handle. The cast is needed as status values are signed: 0x80070006 is 2147942406
        // unsigned and -2147024890 as a qint32.
        QCOMPARE(client->invoke(generation, handle, "getString", automationObject::invokeMethod | automationObject::invokeGet,
                                {}, &value),
                 qint32(0x80070006u));
        automationHandle cell;
        QCOMPARE(comGetValue("o", &cell, document, "getCellByPosition(%d, %d)", {-1, 0}),
                 automationResult::unknownName);
        // The quit comes before the log is read, so that anything it sends is compared too.
        client->quit();

        QStringList expected;
        for (const QString &line : session) {
            if (line.startsWith("> "))
                expected << line;
        }
        // Compares text, order and number of the requests: an extra, missing or differently
        // spelled line fails here.
        QCOMPARE(requests(), expected);
    }

    void malformedAnswerRestartsTheHelper()
    {
        // The first helper's answer to create breaks off before the id's value, so it is not JSON.
        // The second script is for the helper started next, whose ids begin at 1 again.
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":"});
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}"});
        auto client = newClient();
        automationHandle manager;
        // The failed create does not try again by itself; it is the caller's next create that
        // starts the second helper.
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::failed);
        QVERIFY(!manager);
        QVERIFY(!client->running());
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        QVERIFY(manager);
        QCOMPARE(starts(), 2);
    }

    void answerOfAnotherRequestIsMalformed()
    {
        // The answer is well-formed JSON, but it carries id 7 where request 2 is waiting. Taking
        // it would hand one call the result of another.
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":7}"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::failed);
        QVERIFY(!client->running());
    }

    // Past its time-out a call fails, the helper and the office it started
    // go, and the next create starts a new helper; objects of the old one
    // fail without a call.
    void timeOut()
    {
        // officeHello gives the client an office process whose end can be watched. The helper then
        // sleeps 60 s against a call time-out of 300 ms, so a client that waited for the answer
        // would break the 10 s bound below.
        addScript({"> hello", "< " + officeHello(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}",
                   "> slow", "< !sleep 60"});
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}"});
        auto client = newClient();
        client->setCallTimeout(300);
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        // Both process ids are noted while the helper runs, for the checks after it has gone.
        const qint64 helper = client->helperPid();
        const qint64 office = client->hello().pid;
        QVERIFY(office > 0);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(comCallMethod(manager, "slow"), automationResult::timedOut);
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(!client->running());
        // The helper must be gone by the time the call returns, while the office gets the waiting
        // time of QTRY_VERIFY to end.
        QVERIFY(processGone(helper));
        QTRY_VERIFY(processGone(office));
        QCOMPARE(comCallMethod(manager, "slow"), automationResult::disconnected);
        automationHandle again;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &again), automationResult::ok);
        QCOMPARE(starts(), 2);
        // The new helper also gave out handle 1, so the number alone would now reach its object.
        // The old manager must still fail, and the log must show a single "slow" request, the one
        // that timed out.
        QCOMPARE(comCallMethod(manager, "slow"), automationResult::disconnected);
        QCOMPARE(requests().filter("\"slow\"").size(), 1);
    }

    void helperDyingMidCallFailsTheCall()
    {
        // The helper exits instead of answering. The call must report a lost connection, not a
        // time-out, and do so soon after the exit.
        addScript({"> hello", "< " + officeHello(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}",
                   "> call", "< !exit"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        const qint64 office = client->hello().pid;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(comCallMethod(manager, "call"), automationResult::disconnected);
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(!client->running());
        QTRY_VERIFY(processGone(office));
    }

    void helperThatCannotStart()
    {
        // The program does not exist, so no process ever runs. The caller gets the same result as
        // for a refused hello.
        auto client = QSharedPointer<unoClient>::create(QStringList{folder->filePath("no-such-helper")});
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::classNotRegistered);
        QVERIFY(!client->running());
    }

    void refusedHelloEndsTheHelper()
    {
        // The script holds no create request: the refusal of the hello alone decides the result of
        // create.
        addScript({"> hello", "< {\"hr\":-2147221164,\"id\":1,\"message\":\"No module named 'uno'\"}"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::classNotRegistered);
        QVERIFY(!client->running());
    }

    // After the office went, create says hello again (the helper finds or
    // starts an office) and tries once more.
    void officeGoneHelloAgain()
    {
        // The ids run on from 1 to 4 because the same helper serves both rounds: hello 1, create 2
        // refused, hello 3, create 4. Hence one start but two hellos in the log.
        addScript({"> hello", "< " + helloAnswer(1), "> create",
                   "< {\"hr\":-2147417848,\"id\":2,\"message\":\"the office has gone\"}", "> hello",
                   "< " + helloAnswer(3), "> create", "< {\"handle\":1,\"hr\":0,\"id\":4}"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        QCOMPARE(starts(), 1);
        QCOMPARE(requests().filter("\"op\":\"hello\"").size(), 2);
    }

    // Another helper's objects cannot travel as arguments.
    void foreignObjectsAreRefused()
    {
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        // Built by hand with numbers that no scripted answer gave out.
        automationHandle foreign(new unoObject(client, 99, 5));
        QCOMPARE(comCallMethod(manager, "insert(%o)", {foreign}), automationResult::invalidArgument);
        // The hello and the create: the refused call never reached the helper.
        QCOMPARE(requests().size(), 2);
    }

    // Two threads call at once: each gets its own answers and the helper
    // reads whole lines only.
    void threadsNeverInterleave()
    {
        addScript({"> hello", "< " + helloAnswer(1), "> create", "< {\"handle\":1,\"hr\":0,\"id\":2}"});
        auto client = newClient();
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::ok);
        // A line this long exceeds the 4096 bytes Linux writes to a pipe in one piece, so two
        // unguarded writers could mix their lines.
        const QString longText(20000, QLatin1Char('x'));
        // Each thread calls through its own copy of the handle, all on one object. The outcome
        // goes back as a bool, and the checks stay in the test's own thread.
        const auto caller = [manager, longText](const QString &name) {
            for (int i = 0; i < 150; ++i) {
                QString echoed;
                // The helper answers with the name of the method called, so "second" arriving in
                // the first thread means the answers were swapped.
                if (comGetValue("S", &echoed, manager, name + "(%S)", {longText}) != automationResult::ok
                    || echoed != name)
                    return false;
            }
            return true;
        };
        QFuture<bool> first = QtConcurrent::run(caller, QStringLiteral("first"));
        QFuture<bool> second = QtConcurrent::run(caller, QStringLiteral("second"));
        QVERIFY(first.result());
        QVERIFY(second.result());
        const QStringList lines = requests();
        // Hello and create, then 2 threads with 150 calls each.
        QCOMPARE(lines.size(), 2 + 300);
        for (const QString &line : lines) {
            QJsonParseError error;
            // Skips the "> " marker; what remains must parse as one JSON document, which a mixed
            // line would not.
            QJsonDocument::fromJson(line.mid(2).toUtf8(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
    }

    // The helper runs isolated: modules in the user's PYTHONPATH (or site
    // folder) never replace the ones it imports.
    void helperIgnoresTheUsersPythonPath()
    {
        QFile module(folder->filePath(QStringLiteral("json.py")));
        QVERIFY(module.open(QIODevice::WriteOnly));
        // A decoy named like a module of Python's standard library. A helper that imported it
        // would exit before it could answer.
        module.write("raise SystemExit(3)\n");
        module.close();
        EnvValue path("PYTHONPATH", QFile::encodeName(folder->path()), true);
        const QStringList command = unoClient::helperCommand(sourceDir + QStringLiteral("/platform/uno/vekouno.py"));
        // With -I Python ignores the PYTHON variables and the user's site folder.
        QCOMPARE(command.mid(0, 2), QStringList({"/usr/bin/python3", "-I"}));
        auto client = QSharedPointer<unoClient>::create(command);
        unoOffice office;
        office.soffice = folder->filePath(QStringLiteral("no-such-office"));
        client->setOffice(office);
        automationHandle manager;
        // The helper itself answers: this office cannot start.
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::classNotRegistered);
        QVERIFY(!client->running());
    }

    // An office program that ends at once without an office ever listening
    // (as when the office it handed the start to never answers, or its own
    // could not open the display): the helper gives up and says the office
    // is not there, and ends.
    void officeThatNeverComesUp()
    {
        // Without a real office the test is skipped, unless VEKO_REQUIRE_OFFICE is 1: then its
        // absence is a failure, so a run meant to cover this cannot pass by skipping.
        if (!realOffice::available()) {
            if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
                QFAIL(realOffice::missing);
            QSKIP(realOffice::missing);
        }
        const QString launcher = folder->filePath(QStringLiteral("soffice"));
        QFile script(launcher);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $0 is the script's own path, so running it leaves soffice.ran beside it as proof of the
        // start.
        script.write("#!/bin/sh\ntouch \"$0.ran\"\nexit 0\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        auto client = QSharedPointer<unoClient>::create(
            unoClient::helperCommand(sourceDir + QStringLiteral("/platform/uno/vekouno.py")));
        unoOffice office;
        office.soffice = launcher;
        office.profileUrl = QUrl::fromLocalFile(folder->filePath(QStringLiteral("office"))).toString();
        client->setOffice(office);
        // Leaves the helper two minutes to give up by itself, so that the result is its answer and
        // not the client's time-out.
        client->setStartTimeout(120000);
        automationHandle manager;
        QCOMPARE(client->create("com.sun.star.ServiceManager", &manager), automationResult::classNotRegistered);
        QVERIFY(QFile::exists(launcher + QStringLiteral(".ran"))); // the helper got as far as the office
        QVERIFY(!client->running());
    }

    // The office's profile belongs to the program folder and the display.
    void profileForFolderAndDisplay_data()
    {
        // In the expected names each character of the display other than a letter or digit becomes
        // an underscore: host:10.0 gives host_10_0, and the five characters of ../.. give five
        // underscores, which keeps the profile inside the office folder. WAYLAND_DISPLAY wins over
        // DISPLAY, and with neither the name is none.
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("profile");
        QTest::newRow("X display") << QByteArray() << QByteArray(":0") << "file:///home/ann/veko%20one/office/_0";
        QTest::newRow("remote X display") << QByteArray() << QByteArray("host:10.0") << "file:///home/ann/veko%20one/office/host_10_0";
        QTest::newRow("Wayland first") << QByteArray("wayland-1") << QByteArray(":1") << "file:///home/ann/veko%20one/office/wayland_1";
        QTest::newRow("no display") << QByteArray() << QByteArray() << "file:///home/ann/veko%20one/office/none";
        QTest::newRow("no climbing out") << QByteArray() << QByteArray("../..") << "file:///home/ann/veko%20one/office/_____";
    }
    void profileForFolderAndDisplay()
    {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QString, profile);
        EnvValue w("WAYLAND_DISPLAY", wayland, !wayland.isEmpty());
        EnvValue x("DISPLAY", display, !display.isEmpty());
        QCOMPARE(unoClient::profileFor(QStringLiteral("/home/ann/veko one")), profile);
    }

private:
    // Reports an office that was not started by the helper, with pid 0, so the client has no
    // office process to end. The id must be the number of the hello being answered.
    QString helloAnswer(int id) const
    {
        return QStringLiteral("{\"headless\":true,\"hr\":0,\"id\":%1,\"office\":\"7.4\",\"pid\":0,\"protocol\":1,"
                              "\"python\":\"3\",\"started\":false}").arg(id);
    }
    // A hello whose office is a stand-in process of the helper's.
    QString officeHello(int id) const
    {
        // arg() replaces %1 and leaves %OFFICE% alone, as only a percent sign before a number
        // marks a place. The helper fills in the process id, unquoted because the field is a
        // number.
        return QStringLiteral("{\"headless\":true,\"hr\":0,\"id\":%1,\"office\":\"7.4\",\"pid\":%OFFICE%,"
                              "\"protocol\":1,\"python\":\"3\",\"started\":true}").arg(id);
    }
    void addScript(const QStringList &lines)
    {
        // The number is the count so far: script0.txt, then script1.txt. The list keeps that
        // order, which is the order of the helper's starts.
        const QString path = folder->filePath(QStringLiteral("script%1.txt").arg(scripts.size()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        scripts << path;
    }
    QSharedPointer<unoClient> newClient() const
    {
        // The arguments are the log first, then the scripts added so far. Restarts use the same
        // command, so one log covers all starts of a client.
        QStringList command{QStringLiteral("/usr/bin/python3"),
                            sourceDir + QStringLiteral("/tests/support/uno/standinhelper.py"), logPath()};
        return QSharedPointer<unoClient>::create(command + scripts);
    }
    QString logPath() const { return folder->filePath(QStringLiteral("helper.log")); }
    QStringList logLines() const
    {
        // No log means that no helper has run, and counts as no lines.
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList requests() const { return logLines().filter(QRegularExpression("^> ")); }
    int starts() const { return logLines().filter(QRegularExpression("^start ")).size(); }

    // Held by pointer so that init() can replace it; a QTemporaryDir removes its folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> folder;
    QStringList scripts;
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_UnoClient)
#include "tst_unoclient.moc"
