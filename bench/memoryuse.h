#pragma once

#include <QByteArray>
#include <QFile>

// The process's resident memory from /proc/self/status, in kB; -1 when it
// cannot be read.
namespace memoryUse
{
inline qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resident now.
inline qint64 currentKb()
{
    return statusKb("VmRSS:");
}

// The peak resident since the last reset.
inline qint64 peakKb()
{
    return statusKb("VmHWM:");
}

// Starts a new peak from what is resident now.
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
}
