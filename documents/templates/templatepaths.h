#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// The rules every change in a templates folder keeps: names are single file
// names, paths stay inside the folder (or one of its sub-folders), and no
// symbolic link is followed or listed.
namespace templatePaths {

// `path` names an entry directly in `folder`, by a single file name.
bool liesIn(const QString &folder, const QString &path);
// `path` names an entry of `folder` or of one of its real sub-folders.
bool liesInOrBelow(const QString &folder, const QString &path);
// A real folder, not a symbolic link to one.
bool isRealFolder(const QString &path);
// The entries to list: the files matching the filters and, with
// `withFolders`, the sub-folders before them; each group by name
// (case-sensitive); links left out.
QFileInfoList entries(const QString &folder, const QStringList &filters, bool withFolders);
// The names of the real sub-folders, by name.
QStringList subFolders(const QString &folder);

} // namespace templatePaths
