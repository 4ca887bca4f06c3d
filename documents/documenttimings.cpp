/*
 * Blocks the calling thread for a set time or until a condition holds, with one shared table of
 * times whose waiter, when set, takes the place of the sleeping.
 */
#include "documents/documenttimings.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {
constexpr int pollMs = 2; // between two looks at a condition
}

documentTimings &documentTimings::current()
{
    static documentTimings timings;
    return timings;
}

void documentTimings::wait(int ms) const
{
    if (waiter)
        waiter(ms);
    else if (ms > 0)
        QThread::msleep(ms);
}

bool documentTimings::waitUntil(int ms, const std::function<bool()> &ready) const
{
    if (ready())
        return true;
    if (waiter) {
        waiter(ms);
        return ready();
    }
    if (ms <= 0)
        return false;
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // At least 1 ms, as the deadline may pass between the two calls; one more look follows the
        // sleep.
        QThread::msleep(qMin<qint64>(pollMs, qMax<qint64>(1, deadline.remainingTime())));
        if (ready())
            return true;
    }
    return false;
}
