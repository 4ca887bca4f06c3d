#pragma once

#include "platform/platformservice.h"

#include <QString>
#include <QStringList>

#include <functional>

// Runs the command lines a user keeps in a record: in a new console window,
// where the console's shell reads the text, or line by line without any shell.
// Started programs run on independently of whoever asked.
class commandRunner : public platformService<commandRunner>
{
public:
    // A program and its arguments, never one shell text.
    struct command
    {
        QString program;
        QStringList arguments;
    };

    // How the lines of a chain follow one another.
    enum chainMode {
        everyLine = 0,      // each line after the one before has ended
        afterSuccess = 1,   // a line only when the one before exited with 0
        afterFailure = 2,   // a line only when the one before failed
    };

    // Called with the program of a line that could not be started.
    using notStartedHandler = std::function<void(const QString &program)>;

    virtual ~commandRunner() = default;

    // The console that shows `text` run by its shell: the terminal starts
    // "sh -c" with a fixed script that evaluates its first argument and then
    // stays open. The text is that argument, never part of the script.
    static command consoleCommand(const QString &terminal, const QString &text);

    // Starts the console of `text`; false when the terminal does not start.
    bool runInConsole(const QString &text) { return startDetached(consoleCommand(terminal(), text)); }

    // The terminal program of this system.
    virtual QString terminal() = 0;
    // Starts a program that outlives the caller; false when it does not start.
    virtual bool startDetached(const command &command) = 0;
    // Starts the lines one after the other as `mode` says, each split into
    // program and arguments, and returns at once.
    virtual void runChain(const QStringList &lines, int mode, notStartedHandler notStarted) = 0;

    static commandRunner *system();
};
