#include "platform/linuxcommandrunner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A process that can be let go: its destructor then neither kills nor waits.
class releasableProcess : public QProcess
{
public:
    using QProcess::QProcess;
    void release() { setProcessState(QProcess::NotRunning); }
};

// One run of a chain of lines; deletes itself when the chain ends. Every
// line but the last is watched for its exit code; the last one is started
// detached, since nothing follows it.
class commandChain : public QObject
{
public:
    commandChain(const QStringList &lines, int mode, commandRunner::notStartedHandler notStarted)
        : lines(lines), mode(mode), notStarted(std::move(notStarted))
    {
        // At the program's end the running line goes on; the rest is dropped.
        if (qApp)
            connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
                if (process)
                    process->release();
            });
    }

    void startNext()
    {
        while (next < lines.size()) {
            const commandRunner::command command = linuxCommandRunner::splitLine(lines.at(next++));
            if (command.program.isEmpty())
                continue;
            if (next == lines.size()) {
                if (!QProcess::startDetached(command.program, command.arguments))
                    reportNotStarted(command.program);
                break;
            }
            startWatched(command);
            return;
        }
        deleteLater();
    }

private:
    void startWatched(const commandRunner::command &command)
    {
        process = new releasableProcess(this);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        connect(process, &QProcess::errorOccurred, this, [this, program = command.program](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            reportNotStarted(program);
            lineEnded(false);
        });
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                [this](int exitCode, QProcess::ExitStatus status) {
                    lineEnded(status == QProcess::NormalExit && exitCode == 0);
                });
        process->start(command.program, command.arguments);
    }

    void lineEnded(bool succeeded)
    {
        process->deleteLater();
        process = nullptr;
        const bool goOn = mode == commandRunner::afterSuccess   ? succeeded
                          : mode == commandRunner::afterFailure ? !succeeded
                                                                : true;
        if (goOn)
            startNext();
        else
            deleteLater();
    }

    void reportNotStarted(const QString &program)
    {
        if (notStarted)
            notStarted(program);
    }

    QStringList lines;
    int mode;
    commandRunner::notStartedHandler notStarted;
    int next = 0;
    QPointer<releasableProcess> process;
};

} // namespace

commandRunner *commandRunner::system()
{
    static linuxCommandRunner runner;
    return &runner;
}

QString linuxCommandRunner::terminal()
{
    const QString preferred = QStringLiteral("x-terminal-emulator");
    return QStandardPaths::findExecutable(preferred).isEmpty() ? QStringLiteral("xterm") : preferred;
}

bool linuxCommandRunner::startDetached(const command &command)
{
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}

void linuxCommandRunner::runChain(const QStringList &lines, int mode, notStartedHandler notStarted)
{
    (new commandChain(lines, mode, std::move(notStarted)))->startNext();
}

commandRunner::command linuxCommandRunner::splitLine(const QString &line)
{
    QStringList parts = QProcess::splitCommand(line);
    if (parts.isEmpty())
        return {};
    const QString program = parts.takeFirst();
    return {program, parts};
}
