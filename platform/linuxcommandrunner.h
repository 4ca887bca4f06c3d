#pragma once

#include "platform/commandrunner.h"

// The system's terminal emulator, else xterm; chains run by QProcess signals,
// so the caller's thread never waits for a program.
class linuxCommandRunner : public commandRunner
{
public:
    QString terminal() override;
    bool startDetached(const command &command) override;
    void runChain(const QStringList &lines, int mode, notStartedHandler notStarted) override;

    // A line as a program and its arguments (quotes group, nothing else is read).
    static command splitLine(const QString &line);
};
