/*
 * Feeds command text to the control, clicks its run button and looks at what reaches the command
 * runner. With the console flag set, the lines are joined into one string and handed to a
 * terminal; without it they go to the runner as a list with the mode. The fake runner is never
 * passed to the control, so it has to exist before the click and outlive it. The last test creates
 * no fake and starts real processes.
 */
#include "runtime/controls/ctrltext.h"

#include "core/logger.h"
#include "tests/support/fakecommandrunner.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QPushButton *runButton(ctrlText &control)
{
    return control.findChild<QPushButton *>(QStringLiteral("obj_Right"));
}
QPlainTextEdit *editor(ctrlText &control)
{
    return control.findChild<QPlainTextEdit *>();
}
QByteArray fileText(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing log fails the comparison in the
    // test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_ctrlText : public QObject
{
    Q_OBJECT
private slots:
    void buttonFollowsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one command") << "ls" << true;
        // A lone line break counts as text for the button, although a click on such text runs
        // nothing.
        QTest::newRow("line break only") << "\n" << true;
    }
    void buttonFollowsTheText()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        FakeHost host;
        ctrlText control(nullptr, &host, 0, 0, false);
        QVERIFY(!runButton(control)->isEnabled());
        // Enables the button first, so the empty row proves that it is switched off again and not
        // merely left in its initial state.
        control.setText(QStringLiteral("x"));
        control.setText(text);
        QCOMPARE(runButton(control)->isEnabled(), enabled);
        QVERIFY(editor(control)->isReadOnly());
    }

    void consoleGetsTheJoinedText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("joined");
        // The mode picks the separator: 0 a line break, 1 "&&", 2 "||".
        QTest::newRow("every line") << 0 << "a\nb\nc";
        QTest::newRow("after success") << 1 << "a && b && c";
        QTest::newRow("after failure") << 2 << "a || b || c";
    }
    void consoleGetsTheJoinedText()
    {
        QFETCH(int, mode);
        QFETCH(QString, joined);
        FakeHost host;
        fakeCommandRunner runner;
        ctrlText control(nullptr, &host, 2, mode, true);
        // The blank line, the carriage return and the final line break must all vanish, leaving a,
        // b and c; mode 1 then gives "a && b && c".
        control.setText(QStringLiteral("a\n\nb\r\nc\n"));
        QTest::mouseClick(runButton(control), Qt::LeftButton);
        QCOMPARE(runner.started.size(), 1);
        QCOMPARE(runner.started.at(0).program, QStringLiteral("x-terminal-emulator"));
        // The commands travel as an argument of their own and are not pasted into the script, so
        // their quotes need no escaping. After the script, "sh" becomes $0 and the joined text $1,
        // which eval runs; exec sh then keeps a shell open in the terminal.
        QCOMPARE(runner.started.at(0).arguments,
                 (QStringList{"-e", "sh", "-c", "eval \"$1\"; exec sh", "sh", joined}));
        QVERIFY(runner.chains.isEmpty());
    }

    void withoutConsoleTheLinesAreChained()
    {
        FakeHost host;
        fakeCommandRunner runner;
        ctrlText control(nullptr, &host, 0, 2, false);
        control.setText(QStringLiteral("a\n\n  \nb c\nd"));
        QTest::mouseClick(runButton(control), Qt::LeftButton);
        QCOMPARE(runner.chains.size(), 1);
        // The line of spaces is dropped like the empty one, but the space inside "b c" stays, as
        // splitting into words is not done at this point.
        QCOMPARE(runner.chains.at(0).first, (QStringList{"a", "b c", "d"}));
        QCOMPARE(runner.chains.at(0).second, 2);
        QVERIFY(runner.started.isEmpty());
    }

    void onlyBlankLinesRunNothing()
    {
        FakeHost host;
        fakeCommandRunner runner;
        ctrlText control(nullptr, &host, 0, 0, true);
        control.setText(QStringLiteral("\n  \n"));
        QTest::mouseClick(runButton(control), Qt::LeftButton);
        QVERIFY(runner.started.isEmpty());
        QVERIFY(runner.chains.isEmpty());
    }

    void aProgramThatDoesNotStartIsLogged_data()
    {
        QTest::addColumn<bool>("console");
        QTest::addColumn<QString>("program");
        QTest::newRow("console") << true << "x-terminal-emulator";
        QTest::newRow("line") << false << "prog";
    }
    void aProgramThatDoesNotStartIsLogged()
    {
        QFETCH(bool, console);
        QFETCH(QString, program);
        // Locals are destroyed in reverse order, so the control goes first and the runner, host,
        // logger and home outlive it.
        TempHome home;
        logger log;
        FakeHost host;
        fakeCommandRunner runner;
        // Makes the start fail. The log must then name what was to be started: the terminal in
        // console mode, the line's own program otherwise.
        runner.starts = false;
        ctrlText control(nullptr, &host, 0, 0, console);
        control.setText(QStringLiteral("prog"));
        QTest::mouseClick(runButton(control), Qt::LeftButton);
        // The log is read a second time so that a failure prints its content.
        QVERIFY2(fileText(log.logPath).contains(program.toUtf8()), fileText(log.logPath).constData());
    }

    void visibleLinesFixTheHeight()
    {
        FakeHost host;
        // Set before the controls are built, as the expected height is worked out from this font.
        host.font = QFont(QStringLiteral("Sans"), 20);
        ctrlText fixed(nullptr, &host, 3, 0, false);
        // Three text lines plus 11 pixels: with a line height of 30 the editor would be 101 high.
        QCOMPARE(editor(fixed)->height(), 3 * QFontMetrics(*host.font).height() + 11);
        QCOMPARE(editor(fixed)->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // Zero visible lines means no fixed height, so the editor takes the space it is given.
        ctrlText growing(nullptr, &host, 0, 0, false);
        QCOMPARE(editor(growing)->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(editor(growing)->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void realRunnerStartsTheWords()
    {
        // The system runner: a line is a program and its words, no shell.
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        // touch creates its files relative to the working directory, which the started processes
        // inherit, so this must come before the click.
        QVERIFY(QDir::setCurrent(folder.path()));
        FakeHost host;
        ctrlText control(nullptr, &host, 0, 0, false);
        // Split at blanks, the first line passes "A;", "touch" and "B" to touch, the second
        // "$(touch" and "pwned)". A shell would instead create A and B and run the inner command.
        control.setText(QStringLiteral("touch A; touch B\ntouch $(touch pwned)"));
        QTest::mouseClick(runButton(control), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("A;") && QFile::exists("touch") && QFile::exists("B")
                                     && QFile::exists("$(touch") && QFile::exists("pwned)"),
                                 10000);
        // Checked after all five files exist, when both lines have done their work, so absence
        // here means that no shell read the text.
        QVERIFY(!QFile::exists("A"));
        QVERIFY(!QFile::exists("pwned"));
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(tst_ctrlText)
#include "tst_ctrltext.moc"
