/*
 * Moves a path to the trash, made absolute from the current directory.
 */
#include "data/recyclebin.h"

#include <QFile>
#include <QFileInfo>

namespace recycleBin
{
bool moveFolder(const QString &path)
{
    return QFile::moveToTrash(QFileInfo(path).absoluteFilePath());
}
}
