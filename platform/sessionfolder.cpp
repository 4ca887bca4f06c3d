#include "platform/sessionfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int folderLockWaitMs = 5000;

const QString lockName = QStringLiteral(".lock");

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

// Making a folder and taking its lock, and the removal of the free ones,
// take turns: a folder just made is never seen unlocked.
std::unique_ptr<QLockFile> turnOf(const QString &prefix, const QString &base)
{
    auto turn = lockFile(QDir(base).filePath(prefix + QStringLiteral(".lock")));
    if (!turn->tryLock(folderLockWaitMs))
        return nullptr;
    return turn;
}

int removeFree(const QString &prefix, const QString &base)
{
    int removed = 0;
    const QStringList names = QDir(base).entryList({prefix + QStringLiteral("-*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = QDir(base).filePath(name);
        if (!ownPrivateFolder(path))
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
    const auto turn = turnOf(prefix, base);
    if (turn)
        removeFree(prefix, base);
    QTemporaryDir made(QDir(base).filePath(prefix + QStringLiteral("-XXXXXX")));
    if (!made.isValid())
        return;
    auto held = lockFile(QDir(made.path()).filePath(lockName));
    if (!held->tryLock(0))
        return; // the folder goes with `made`
    made.setAutoRemove(false);
    folder = made.path();
    lock = std::move(held);
}

sessionFolder::~sessionFolder() = default;

int sessionFolder::removeLeftovers(const QString &prefix, const QString &base)
{
    if (base.isEmpty())
        return 0;
    const auto turn = turnOf(prefix, base);
    return turn ? removeFree(prefix, base) : 0;
}
