/*
 * Starts a child process, follows its output up to an agreed line and then kills it, so that a
 * test can look at what was left behind. Both runners work in the same order: read the line, kill
 * what still runs, wait for the end, and only then read exit status and stderr. In run the child
 * is this same program, which prints the awaited line through sayReady.
 */
#include "tests/support/killedchild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

killedChild killedChild::run(const QStringList &arguments, qint64 delayMicroseconds)
{
    killedChild result;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted(10000))
        return result;
    // A line already buffered is looked for first, so a child that wrote it and ended at once
    // still counts. One that ends silently leaves the loop by its state.
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(10000);
    result.ready = child.readLine().trimmed() == "ready";
    QElapsedTimer clock;
    clock.start();
    // A delay of zero enters neither branch and goes straight to the kill.
    if (result.ready && delayMicroseconds < 0)
        child.waitForFinished(60000);
    else if (result.ready && delayMicroseconds > 0)
        QThread::usleep(static_cast<unsigned long>(delayMicroseconds));
    if (child.state() != QProcess::NotRunning)
        child.kill();
    child.waitForFinished(10000);
    result.microseconds = clock.nsecsElapsed() / 1000;
    // A killed child has no NormalExit, so one caught at work is not finished.
    result.finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    result.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return result;
}

killedChild killedChild::atPoint(const QString &program, const QStringList &arguments)
{
    killedChild result;
    // The child's temporary files (an export's database snapshot) outlive
    // the kill; they go with this folder.
    QTemporaryDir temporary;
    // Declared after the folder, so it is destroyed first.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    if (!child.waitForStarted(10000))
        return result;
    // The child stops itself at its point: nothing runs on between its line and the kill.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // A child that never gets there is killed after five minutes.
        while (!child.canReadLine() && child.state() == QProcess::Running && clock.elapsed() < 300000)
            child.waitForReadyRead(1000);
        // No whole line is left: the child has ended or its time is up. Lines still buffered at
        // its end are read one by one before this, so `line` keeps the last.
        if (!child.canReadLine())
            break;
        result.line = QString::fromUtf8(child.readLine().trimmed());
        if (result.line.startsWith(QLatin1String("point "))) {
            result.ready = true;
            break;
        }
    }
    if (child.state() != QProcess::NotRunning)
        child.kill();
    child.waitForFinished(60000);
    result.finished = !result.ready && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    result.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return result;
}

void killedChild::sayReady()
{
    std::fputs("ready\n", stdout);
    // Output to a pipe is held back in a buffer; without the flush the parent would not see the
    // line while the work runs.
    std::fflush(stdout);
}
