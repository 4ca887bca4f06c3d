/*
 * Runs real command lines through the runner and judges most of them by the files they leave
 * behind. Each test works in its own empty folder, which is made the current directory, so
 * relative names in the command lines and in the checks mean the same place. A chain goes on after
 * runChain has returned, so results are polled with a timeout, and that polling also keeps the
 * event loop turning. Programs that cannot start leave no file and are observed through a callback
 * or a return value.
 */
#include "platform/linuxcommandrunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The runner on real programs, in a temporary working folder.
class tst_LinuxCommandRunner : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so an X left by one row
    // cannot satisfy the next.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder->path()));
    }
    void cleanup()
    {
        // The process leaves the folder before reset() deletes it, otherwise its current directory
        // would vanish beneath it.
        QDir::setCurrent(previous);
        folder.reset();
    }

    void consoleScriptTakesTheTextAsOneArgument()
    {
        const commandRunner::command console = commandRunner::consoleCommand("xterm", "a || b");
        QCOMPARE(console.program, QStringLiteral("xterm"));
        // After "-c" and the script, sh takes the next argument as $0 and the one after it as $1.
        // The text "a || b" is therefore data for eval and is never pasted into the script, and
        // exec sh then leaves a shell open in the window.
        QCOMPARE(console.arguments, (QStringList{"-e", "sh", "-c", "eval \"$1\"; exec sh", "sh", "a || b"}));
    }

    void consoleScriptRunsTheTextInTheShell()
    {
        // The fixed script as the terminal would run it, with the window's
        // shell fed an empty input so that it ends.
        const commandRunner::command console = commandRunner::consoleCommand("xterm", "touch one && touch 'two words'");
        QProcess shell;
        shell.setStandardInputFile(QProcess::nullDevice());
        // Index 0 is the terminal's own "-e", so the program is "sh" at index 1 and its arguments
        // begin at "-c".
        shell.start(console.arguments.at(1), console.arguments.mid(2));
        QVERIFY(shell.waitForFinished(10000));
        QVERIFY(QFile::exists("one"));
        QVERIFY(QFile::exists("two words"));
    }

    void linesAreNeverReadByAShell_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QStringList>("absent");

        // Splitting at spaces gives one touch with three names: "A;", "touch" and "B". A shell
        // would have made A instead, which is why A must be absent.
        QTest::newRow("semicolon") << "touch A; touch B" << QStringList{"A;", "touch", "B"} << QStringList{"A"};
        QTest::newRow("command substitution") << "touch $(touch pwned)" << QStringList{"$(touch", "pwned)"}
                                              << QStringList{"pwned"};
        QTest::newRow("quotes group") << "touch \"a b\" c" << QStringList{"a b", "c"} << QStringList{"a", "b"};
        // Here the files named "|" and ">" are the proof, since a shell would create x, y and z as
        // well.
        QTest::newRow("pipe and redirect") << "touch x | touch y > z" << QStringList{"x", "|", "y", ">", "z"}
                                           << QStringList{};
    }
    void linesAreNeverReadByAShell()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, created);
        QFETCH(QStringList, absent);
        linuxCommandRunner runner;
        runner.runChain({line}, commandRunner::everyLine, nullptr);
        // Waiting for the expected files comes first: before touch has run, the absence checks
        // below would pass without proving anything.
        for (const QString &name : created)
            QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(name), qPrintable(name), 10000);
        for (const QString &name : absent)
            QVERIFY2(!QFile::exists(name), qPrintable(name));
    }

    void chainFollowsTheExitCodes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("runs");

        QTest::newRow("every line after failure") << 0 << "false" << true;
        QTest::newRow("every line after success") << 0 << "true" << true;
        QTest::newRow("after success, failed") << 1 << "false" << false;
        QTest::newRow("after success, succeeded") << 1 << "true" << true;
        QTest::newRow("after failure, failed") << 2 << "false" << true;
        QTest::newRow("after failure, succeeded") << 2 << "true" << false;
        // A program that cannot start counts as failed: mode 2 goes on to the next line, while
        // mode 1 in the row below stops.
        QTest::newRow("after failure, not started") << 2 << "no-such-program-x1" << true;
        QTest::newRow("after success, not started") << 1 << "no-such-program-x1" << false;
    }
    void chainFollowsTheExitCodes()
    {
        QFETCH(int, mode);
        QFETCH(QString, first);
        QFETCH(bool, runs);
        linuxCommandRunner runner;
        runner.runChain({first, "touch X"}, mode, nullptr);
        if (runs) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("X"), 10000);
        } else {
            // Absence cannot be polled for, so the test gives a wrongly continued chain 700 ms to
            // create X. qWait keeps handling events, which lets the chain advance meanwhile.
            QTest::qWait(700);
            QVERIFY(!QFile::exists("X"));
        }
    }

    void linesRunOneAfterTheOther()
    {
        linuxCommandRunner runner;
        // The sleep makes overlap visible: if the lines started together, 2 and 3 would reach the
        // log before 1. The empty line must neither stop the chain nor add output.
        runner.runChain({"sh -c \"sleep 0.2; echo 1 >> log\"", "", "sh -c \"echo 2 >> log\"",
                         "sh -c \"echo 3 >> log\""},
                        commandRunner::everyLine, nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(contents("log"), QByteArray("1\n2\n3\n"), 10000);
    }

    void theCallerNeverWaits()
    {
        linuxCommandRunner runner;
        QElapsedTimer clock;
        clock.start();
        runner.runChain({"sleep 3", "touch X"}, commandRunner::everyLine, nullptr);
        // Far below the first line's time: the call only starts it.
        QVERIFY(clock.elapsed() < 2000);
        bool timerRan = false;
        // The timer can fire only if the event loop is free while "sleep 3" runs. X must still be
        // missing just after that, and appear once the sleep has ended.
        QTimer::singleShot(10, [&timerRan] { timerRan = true; });
        QTRY_VERIFY(timerRan);
        QVERIFY(!QFile::exists("X"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("X"), 15000);
    }

    void programsThatDoNotStartAreReported()
    {
        linuxCommandRunner runner;
        QStringList notStarted;
        auto record = [&notStarted](const QString &program) { notStarted << program; };
        // The callback gets the program name without its arguments, so "x1 a" is reported without
        // the "a". The second report also shows that the chain continued after the first failure.
        runner.runChain({"no-such-program-x1 a", "no-such-program-x2"}, commandRunner::everyLine, record);
        QTRY_COMPARE(notStarted, (QStringList{"no-such-program-x1", "no-such-program-x2"}));
        QVERIFY(!runner.startDetached({"no-such-program-x3", {}}));
        QVERIFY(!runner.startDetached({}));
    }

private:
    // An unreadable file gives an empty array, so polling can begin before the log exists.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> folder;
    QString previous;
};

QTEST_GUILESS_MAIN(tst_LinuxCommandRunner)
#include "tst_linuxcommandrunner.moc"
