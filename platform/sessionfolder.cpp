#include "platform/sessionfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int folderLockWaitMs = 5000;

const QString lockName = QStringLiteral(".lock");
// What a folder's name starts with while it is being made.
const QString stagingMark = QStringLiteral(".");

// A real folder (no link) of this user that nobody else may enter.
bool ownPrivateFolder(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Stale only when its process is gone: a long run keeps its lock.
std::unique_ptr<QLockFile> lockFile(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// The removals of the free folders take turns.
std::unique_ptr<QLockFile> turnOf(const QString &prefix, const QString &base, int waitMs = folderLockWaitMs)
{
    auto turn = lockFile(QDir(base).filePath(prefix + QStringLiteral(".lock")));
    if (!turn->tryLock(waitMs))
        return nullptr;
    return turn;
}

// Renames `from` to `to` unless `to` is there already.
bool renameNew(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the name is fresh unless it exists.
    struct stat status;
    return ::lstat(target.constData(), &status) != 0 && errno == ENOENT
           && ::rename(source.constData(), target.constData()) == 0;
}

int removeFree(const QString &prefix, const QString &base)
{
    int removed = 0;
    const QStringList names = QDir(base).entryList({prefix + QStringLiteral("-*"), stagingMark + prefix + QStringLiteral("-*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = QDir(base).filePath(name);
        if (!ownPrivateFolder(path))
            continue;
        // One still being made has no lock yet; one whose maker died before
        // naming it has a free one.
        if (name.startsWith(stagingMark) && !QFileInfo::exists(QDir(path).filePath(lockName)))
            continue;
        const auto lock = lockFile(QDir(path).filePath(lockName));
        if (!lock->tryLock(0))
            continue; // an instance still running holds it
        // Nobody takes it again meanwhile: new folders wait for this turn.
        lock->unlock();
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}
}

QString userRuntimeFolder(bool make)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && ownPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("veko-%1").arg(::getuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (make)
        ::mkdir(native.constData(), 0700);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
        return QString();
    if ((status.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return folder;
}

sessionFolder::sessionFolder(const QString &prefix, const QString &base)
{
    if (base.isEmpty())
        return;
    if (const auto turn = turnOf(prefix, base, 0))
        removeFree(prefix, base);
    // else another instance is sweeping, for this one too. The folder is
    // made under a name no sweep takes, locked, and only then named: no
    // sweep ever sees it without its lock.
    QTemporaryDir made(QDir(base).filePath(stagingMark + prefix + QStringLiteral("-XXXXXX")));
    if (!made.isValid())
        return;
    auto held = lockFile(QDir(made.path()).filePath(lockName));
    if (!held->tryLock(0))
        return; // the folder goes with `made`
    const QString named = QDir(base).filePath(QFileInfo(made.path()).fileName().mid(stagingMark.size()));
    if (!renameNew(made.path(), named))
        return;
    made.setAutoRemove(false);
    folder = named;
    lock = std::move(held);
}

sessionFolder::~sessionFolder()
{
    if (!lock)
        return;
    // The lock file was made before the folder got its name: the lock lets
    // go of its handle, and its file goes by the name it has now.
    lock.reset();
    QFile::remove(QDir(folder).filePath(lockName));
}

int sessionFolder::removeLeftovers(const QString &prefix, const QString &base)
{
    if (base.isEmpty())
        return 0;
    const auto turn = turnOf(prefix, base);
    return turn ? removeFree(prefix, base) : 0;
}

namespace {
const QString runPrefix = QStringLiteral("veko-run");
}

QString runScratchFolder()
{
    static QMutex guard;
    static std::unique_ptr<sessionFolder> made;
    const QMutexLocker locked(&guard);
    // Made anew when it went, with the runtime folder it stood in.
    if (!made || made->path().isEmpty() || !QFileInfo(made->path()).isDir())
        made = std::make_unique<sessionFolder>(runPrefix);
    return made->path();
}

std::unique_ptr<QTemporaryDir> makeScratchDir(const QString &name)
{
    const QString folder = runScratchFolder();
    if (folder.isEmpty())
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QDir(folder).filePath(name + QStringLiteral("-XXXXXX")));
    if (!dir->isValid())
        return nullptr;
    return dir;
}

int removeRunScratchLeftovers()
{
    return sessionFolder::removeLeftovers(runPrefix);
}
