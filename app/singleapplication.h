#pragma once

#include "app/instanceblock.h"

#include <QApplication>

class QTimer;

// The application object: one instance of the program serves the user. A
// second start that names an archive hands it to the running instance through
// the shared block, which the first instance polls every second.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int &argc, char **argv, const QString &key);

    bool isRunning() const { return running; }
    // Writes a message for the running instance; false, with nothing written,
    // when this instance is the first one.
    bool sendMessage(const QString &message);
    // The sender waits this long for the running instance to take a message.
    bool waitHandled(int timeoutMs) { return block.waitHandled(timeoutMs); }

public slots:
    void checkForMessage();

private:
    InstanceBlock block;
    bool running = false;
    QTimer *poll = nullptr;
};

// The archive named on the command line: the first argument, trimmed; empty
// when there is none.
QString archiveArgument(const QStringList &arguments);
