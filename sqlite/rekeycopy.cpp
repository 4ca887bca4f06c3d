#include "sqlite/rekeycopy.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is still the one that the path names.
bool isNamed(int descriptor, const QByteArray &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0
           && sameFile(opened, named);
}

// Empties, then removes the file, so that no page of it stays readable through
// another name or a descriptor someone still holds.
void wipe(int descriptor, const QByteArray &path)
{
    if (::ftruncate(descriptor, 0) == 0)
        ::fsync(descriptor);
    if (isNamed(descriptor, path))
        ::unlink(path.constData());
}

// Makes a rename in the folder durable.
void syncFolder(const QString &folder)
{
    const int descriptor = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

rekeyCopy::rekeyCopy(const QString &databasePath)
    : database(databasePath), copy(copyPath(databasePath))
{
}

rekeyCopy::~rekeyCopy()
{
    if (descriptor < 0)
        return;
    if (!replaced)
        wipe(descriptor, native(copy));
    ::close(descriptor);
}

QString rekeyCopy::copyPath(const QString &databasePath)
{
    return databasePath + QStringLiteral("-rekey");
}

void rekeyCopy::removeStale(const QString &databasePath)
{
    const QByteArray path = native(copyPath(databasePath));
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0)
        return;
    if (S_ISLNK(named.st_mode)) {
        ::unlink(path.constData()); // only the link goes, not what it points at
        return;
    }
    if (!S_ISREG(named.st_mode))
        return;
    const int descriptor = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // A re-key that is still running holds the lock.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && isNamed(descriptor, path))
        wipe(descriptor, path);
    ::close(descriptor);
}

bool rekeyCopy::create(QString *message)
{
    removeStale(database);
    const QByteArray path = native(copy);
    descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        *message = errno == EEXIST
                       ? QStringLiteral("another change of the key is writing %1").arg(copy)
                       : systemError();
        return false;
    }
    // Between the creation and the lock a cleaner may just have taken the file.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !isNamed(descriptor, path)
        || ::fchmod(descriptor, 0600) != 0) {
        *message = QStringLiteral("the copy %1 could not be kept for this change of the key").arg(copy);
        return false;
    }
    return true;
}

bool rekeyCopy::replaceDatabase(QString *message)
{
    const QByteArray target = native(database);
    struct stat original {};
    if (descriptor < 0 || !isNamed(descriptor, native(copy))) {
        *message = QStringLiteral("the copy %1 was taken away").arg(copy);
        return false;
    }
    if (::stat(target.constData(), &original) != 0 || ::fsync(descriptor) != 0) {
        *message = systemError();
        return false;
    }
    if (std::rename(native(copy).constData(), target.constData()) != 0) {
        *message = systemError();
        return false;
    }
    replaced = true;
    // Only now, under the database's name, may the file be as open as the old one was.
    ::fchmod(descriptor, original.st_mode & 07777);
    syncFolder(QFileInfo(database).absolutePath());
    return true;
}
