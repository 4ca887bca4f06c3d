#pragma once

#include <QCoreApplication>
#include <QTest>

// Lets `ms` milliseconds pass and then runs the events that fell due: a
// single-shot timer of at most that interval started before the call has
// fired for sure (a wait alone may end while the process was not running).
inline void runDueTimers(int ms = 20)
{
    QTest::qWait(ms);
    QCoreApplication::processEvents();
}
