/*
 * Reads back what was trashed under the temporary data folder, where Trash/files holds the items
 * and Trash/info their records.
 */
#include "tests/support/temptrash.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

TempTrash::TempTrash() = default;

QStringList TempTrash::trashedNames() const
{
    return QDir(data.filePath(QStringLiteral("Trash/files")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QString TempTrash::originalPath(const QString &trashedName) const
{
    // The path is stored percent-encoded, so "a%20b" comes back as "a b"; a missing record gives
    // an empty string.
    QSettings info(data.filePath(QStringLiteral("Trash/info/%1.trashinfo").arg(trashedName)),
                   QSettings::IniFormat);
    return QUrl::fromPercentEncoding(info.value(QStringLiteral("Trash Info/Path")).toByteArray());
}

QString TempTrash::trashedPath(const QString &name) const
{
    return data.filePath(QStringLiteral("Trash/files/") + name);
}
