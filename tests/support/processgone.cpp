/*
 * Probes the process with signal 0, then reads its state from /proc to tell a zombie from a
 * running process.
 */
#include "tests/support/processgone.h"

#include <QFile>

#include <csignal>

bool processGone(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name may itself contain ")", so the state letter is taken two characters after
    // the last one.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}
