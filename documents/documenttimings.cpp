#include "documents/documenttimings.h"

#include <QThread>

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
