#include "documents/documenttimings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

documentTimings &documentTimings::current()
{
    static documentTimings timings;
    return timings;
}

void documentTimings::wait(int ms)
{
    if (ms <= 0)
        return;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(deadline.remainingTime()));
        QThread::msleep(1);
    }
}
