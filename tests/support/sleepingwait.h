#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

// Handles events as they come until `done()`, at most `timeoutMs`; false on
// the time-out. The thread sleeps between events: processEvents with a time
// limit never sleeps, so a timer bounds WaitForMoreEvents instead, and the
// wait leaves the core to the threads it waits for.
template <typename Done>
bool waitSleeping(Done done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
