#pragma once

#include "platform/commandrunner.h"

#include <QPair>
#include <QVector>

// Records the programs and chains asked for, starts nothing. Installs itself
// while it lives.
class fakeCommandRunner : public commandRunner
{
public:
    fakeCommandRunner() { setCurrent(this); }
    ~fakeCommandRunner() override { setCurrent(nullptr); }

    QString terminal() override { return terminalName; }
    bool startDetached(const command &command) override
    {
        started << command;
        return starts;
    }
    void runChain(const QStringList &lines, int mode, notStartedHandler notStarted) override
    {
        chains << qMakePair(lines, mode);
        if (!starts && notStarted && !lines.isEmpty())
            notStarted(lines.first());
    }

    QVector<command> started;
    QVector<QPair<QStringList, int>> chains; // lines and mode of each chain
    QString terminalName = QStringLiteral("x-terminal-emulator");
    bool starts = true; // false: nothing starts
};
