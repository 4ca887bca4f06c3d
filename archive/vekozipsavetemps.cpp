/*
 * Deletes the leftovers of killed saves: it lists the plain files beside the target, picks those
 * named after it with a dot and six ASCII letters, and unlinks each one whose lock it can take.
 * The lock separates an abandoned temporary from one in use, because the system drops it when its
 * holder dies.
 */
#include "archive/vekozip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSaveFile's temporary beside "<name>": "<name>." and six letters.
bool isSaveTemporaryName(const QString &name, const QString &prefix)
{
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

// Removes the plain file unless a save that is still writing holds its lock.
void removeUnlessLocked(const QByteArray &path)
{
    // O_NOFOLLOW refuses a symbolic link at the name, and O_NONBLOCK keeps the open from hanging
    // on a pipe.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened {};
    struct stat named {};
    // The name must still lead to the opened inode, and LOCK_NB turns a held lock into a refusal
    // instead of a wait.
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::lstat(path.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino
        && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.constData());
    ::close(descriptor);
}

} // namespace

void vekoZip::removeSaveTemporaries(const QString &path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QString prefix = file.fileName() + QLatin1Char('.');
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (isSaveTemporaryName(name, prefix))
            removeUnlessLocked(QFile::encodeName(folder.filePath(name)));
    }
}
