#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The running executable's folder, read from the system so that it is known
// before any QCoreApplication exists.
QString executableFolder()
{
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

// A folder as the system resolves it, links followed, when it exists.
QString resolvedFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanFolder = QDir::cleanPath(folder);
    if (cleanFolder.isEmpty() || QDir::isRelativePath(cleanFolder) || QDir::isRelativePath(cleanPath))
        return false;
    if (cleanPath == cleanFolder || cleanFolder == QLatin1String("/"))
        return true;
    return cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

bool runsFromBuildTree()
{
    static const bool fromBuildTree = [] {
        const QString folder = executableFolder();
        return !folder.isEmpty() && isInsideFolder(folder, resolvedFolder(QStringLiteral(VEKO_BUILD_TREE)));
    }();
    return fromBuildTree;
}

QString helperFilePath(const QString &name)
{
    const QString folder = executableFolder();
    if (runsFromBuildTree())
        return QDir(folder).filePath(name);
    // Relative to the executable's folder, so that the installed tree may be
    // moved as a whole (a staging folder, another prefix).
    return QDir::cleanPath(QDir(folder).filePath(QStringLiteral(VEKO_HELPER_FOLDER) + QLatin1Char('/') + name));
}
