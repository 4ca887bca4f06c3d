/*
 * Appends blocks of lines to a text file in a given folder, each headed by its time and closed by
 * an empty line.
 */
#include "designer/upkeep/errorlist.h"

#include <QDir>
#include <QFile>

namespace errorList
{
QString fileName()
{
    return QStringLiteral("error.txt");
}

bool append(const QString &folder, const QDateTime &time, const QStringList &lines)
{
    QFile file(QDir(folder).filePath(fileName()));
    // Append mode keeps earlier blocks and creates a missing file, but not a missing folder.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString block = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\n')
        + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    const bool written = file.write(block.toUtf8()) >= 0;
    // The list names the project's fields and formulas: its owner's alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();
    return written;
}
}
