/*
 * Builds the list from the numbered folders under the proc root: snapshot gathers and sorts the
 * ids, then processName reads small files in each folder to find a name. A process may end between
 * these steps, so an unreadable comm file yields an empty name and that process is left out.
 */
#include "platform/linuxprocesslist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// The kernel cuts "comm" to 15 characters.
constexpr int commLength = 15;

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(4096);
}
}

processList *processList::system()
{
    static linuxProcessList list;
    return &list;
}

linuxProcessList::linuxProcessList(const QString &procRoot)
    : root(procRoot)
{
}

bool linuxProcessList::snapshot(QVector<entry> &processes)
{
    processes.clear();
    QDir dir(root);
    if (!dir.exists())
        return false;
    QVector<quint32> ids;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const quint32 pid = name.toUInt(&ok);
        if (ok && pid > 0)
            ids.append(pid);
    }
    // entryList sorts names as text, which puts "10" before "9", so the ids are sorted again as
    // numbers.
    std::sort(ids.begin(), ids.end());
    for (quint32 pid : ids) {
        const QString name = processName(dir.filePath(QString::number(pid)));
        if (!name.isEmpty()) // the process ended while we looked
            processes.append({pid, name});
    }
    return true;
}

QString linuxProcessList::processName(const QString &folder) const
{
    QString comm = QString::fromUtf8(readSmallFile(folder + QStringLiteral("/comm"))).trimmed();
    if (comm.size() < commLength)
        return comm;
    // A name of the full comm length may be cut: take the file name of argv[0].
    const QByteArray cmdline = readSmallFile(folder + QStringLiteral("/cmdline"));
    const QByteArray first = cmdline.left(cmdline.indexOf('\0'));
    const QString program = QFileInfo(QString::fromUtf8(first)).fileName();
    // A cut "gnome-terminal-" with argv[0] "/usr/libexec/gnome-terminal-server" gives
    // "gnome-terminal-server". A process can rewrite argv[0] or have none; a file name that does
    // not continue comm is ignored.
    return program.startsWith(comm) ? program : comm;
}
