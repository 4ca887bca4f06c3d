/*
 * Moves an item to the trash through Qt and then verifies where it landed. moveToBin checks the
 * path, has makeHomeTrash prepare the home trash, lets Qt do the move, and accepts the result only
 * when isTrashFiles recognises the folder. An item that landed elsewhere is moved back if
 * possible, and the call still fails.
 */
#include "platform/linuxrecyclebin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

recycleBin *recycleBin::system()
{
    static linuxRecycleBin bin;
    return &bin;
}

linuxRecycleBin::linuxRecycleBin(int pathLimit)
    : limit(pathLimit)
{
}

int linuxRecycleBin::defaultPathLimit()
{
    return PATH_MAX - 1; // room for the terminating zero
}

QString linuxRecycleBin::homeTrash()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG rules ask, and HOME is tried next.
    if (!data.isEmpty() && QDir::isAbsolutePath(data))
        return QDir::cleanPath(data + QStringLiteral("/Trash"));
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share/Trash"));
}

// Qt gives up on a trash it cannot make with one mkdir and then writes
// "files" and "info" into the working folder: the trash is made here first.
bool linuxRecycleBin::makeHomeTrash(const QString &trash)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ExeOwner;
    if (trash.isEmpty())
        return false;
    // Remembered before mkpath, so that only a trash made here gets its permissions set; an
    // existing one keeps its own.
    const bool existed = QFileInfo(trash).isDir();
    if (!existed && !QDir().mkpath(trash))
        return false;
    if (!existed && !QFile::setPermissions(trash, ownerOnly))
        return false;
    for (const QString &name : {QStringLiteral("files"), QStringLiteral("info")}) {
        const QString folder = trash + QLatin1Char('/') + name;
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder) || !QFile::setPermissions(folder, ownerOnly))
            return false;
    }
    return true;
}

// The "files" folder of the home trash or of a device's own trash
// ("$topdir/.Trash/$uid", "$topdir/.Trash-$uid").
bool linuxRecycleBin::isTrashFiles(const QString &folder, const QString &trash)
{
    const QFileInfo files(folder);
    if (folder.isEmpty() || files.fileName() != QLatin1String("files"))
        return false;
    // Both sides are resolved, so a home trash reached through a link still compares equal.
    const QString top = QFileInfo(files.absolutePath()).canonicalFilePath();
    if (top == QFileInfo(trash).canonicalFilePath())
        return true;
    const QString uid = QString::number(getuid());
    const QFileInfo topInfo(top);
    if (topInfo.fileName() == QStringLiteral(".Trash-") + uid)
        return true;
    // For user id 1000, "/media/usb/.Trash-1000/files" passes the test above and
    // "/media/usb/.Trash/1000/files" passes this one.
    return topInfo.fileName() == uid && QFileInfo(topInfo.absolutePath()).fileName() == QLatin1String(".Trash");
}

bool linuxRecycleBin::moveToBin(const QString &path)
{
    // The limit counts encoded bytes, not characters: in UTF-8 an "é" takes two.
    if (path.isEmpty() || QFile::encodeName(path).size() > limit)
        return false;
    const QFileInfo item(path);
    // exists() follows links, so a dangling link needs the second test to be movable.
    if (!item.exists() && !item.isSymLink())
        return false;
    const QString trash = homeTrash();
    if (!makeHomeTrash(trash))
        return false;
    QString landed;
    if (!QFile::moveToTrash(path, &landed))
        return false;
    const QFileInfo arrived(landed);
    if (!landed.isEmpty() && (arrived.exists() || arrived.isSymLink())
        && isTrashFiles(QFileInfo(arrived.absolutePath()).canonicalFilePath(), trash))
        return true;
    // Anywhere else, the working folder above all: put it back.
    if (!landed.isEmpty() && QFile::rename(landed, item.absoluteFilePath()))
        QFile::remove(arrived.absolutePath() + QStringLiteral("/../info/") + arrived.fileName()
                      + QStringLiteral(".trashinfo"));
    // Failure is returned even when the item is back in place. Its ".trashinfo" record is removed
    // only after the rename succeeded, so an item that could not be put back keeps the note of its
    // origin.
    return false;
}
