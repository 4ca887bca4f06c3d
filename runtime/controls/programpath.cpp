#include "runtime/controls/programpath.h"

#include "core/programfolder.h"

#include <QDir>

namespace ProgramPath {

bool isRelative(const QString &stored)
{
    return stored.startsWith(QLatin1String(".."));
}

QString toStored(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(programFolder()));
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Only a path below the folder itself: "/home/veko2" is not inside "/home/veko".
    if (!clean.startsWith(folder + QLatin1Char('/')))
        return path;
    QString rest = clean.mid(folder.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("..") + rest;
}

QString resolve(const QString &stored)
{
    if (!isRelative(stored))
        return stored;
    // Only the leading ".." stands for the program folder; the rest keeps its meaning.
    QString rest = stored.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    return QDir::cleanPath(programFolder() + rest);
}

} // namespace ProgramPath
