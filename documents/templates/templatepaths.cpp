/*
 * Compares paths as cleaned absolute text and lists folder entries in a fixed order. The checks
 * build on each other: the deeper one applies the direct one twice, with a link test between.
 */
#include "documents/templates/templatepaths.h"

#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace templatePaths {

namespace {

QString cleanAbsolute(const QString &path)
{
    // Cleaning resolves ".." in the text alone: "/t/a/../b" becomes "/t/b". Without it, a path
    // could leave the folder and still begin with its name.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QFileInfoList sortedByName(QFileInfoList list)
{
    std::sort(list.begin(), list.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    return list;
}

} // namespace

bool liesIn(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo entry(cleanAbsolute(path));
    return isOneFileName(entry.fileName()) && entry.absolutePath() == cleanAbsolute(folder);
}

bool liesInOrBelow(const QString &folder, const QString &path)
{
    if (liesIn(folder, path))
        return true;
    // One level down at most: for "/t/sub/x" the parent "/t/sub" must itself lie in "/t" and be a
    // real folder.
    const QString parent = QFileInfo(cleanAbsolute(path)).absolutePath();
    return liesIn(folder, parent) && isRealFolder(parent) && liesIn(parent, path);
}

bool isRealFolder(const QString &path)
{
    const QFileInfo info(path);
    // isDir() follows links, so the link test is needed as well.
    return !path.isEmpty() && info.isDir() && !info.isSymLink();
}

QFileInfoList entries(const QString &folder, const QStringList &filters, bool withFolders)
{
    const QDir dir(folder);
    QFileInfoList listed;
    if (withFolders)
        listed = sortedByName(dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks));
    // Qt takes an empty filter list as "all files", hence the guard; subFolders() relies on it to
    // get folders only.
    if (!filters.isEmpty())
        listed += sortedByName(dir.entryInfoList(filters, QDir::Files | QDir::NoSymLinks));
    return listed;
}

QStringList subFolders(const QString &folder)
{
    QStringList names;
    if (!isRealFolder(folder))
        return names;
    for (const QFileInfo &entry : entries(folder, QStringList(), true))
        names << entry.fileName();
    return names;
}

} // namespace templatePaths
