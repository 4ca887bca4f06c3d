#pragma once

#include <QCoreApplication>
#include <QEvent>

// Delivers the events posted so far and those their handlers post in turn,
// deferred deletions and timers already due included, as the event loop does
// between two steps of a user: a number of rounds, never a time, so a loaded
// machine settles the same.
inline void drainPostedEvents(int rounds = 20)
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
