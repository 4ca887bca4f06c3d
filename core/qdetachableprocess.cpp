#include "core/qdetachableprocess.h"

QDetachableProcess::QDetachableProcess(QObject *parent)
    : QProcess(parent)
{
    // The pipes close with this object; a detached program that writes its
    // output there would be ended by the broken pipe.
    setStandardOutputFile(QProcess::nullDevice());
    setStandardErrorFile(QProcess::nullDevice());
}

void QDetachableProcess::detach()
{
    waitForStarted(30000);
    setProcessState(QProcess::NotRunning);
}
