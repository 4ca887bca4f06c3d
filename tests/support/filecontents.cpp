/*
 * Reads stored files back for comparison; one that cannot be opened gives the same empty result as
 * an empty file.
 */
#include "tests/support/filecontents.h"

#include "archive/vekozip.h"

#include <QFile>
#include <QTemporaryDir>

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QFileDevice::Permissions storedPermissions(const QString &path)
{
    return QFile::permissions(path)
        & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
           | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
           | QFileDevice::ExeOther);
}

QString fileTextFrom(const QString &path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A negative offset reads from the start, and one equal to the file's size gives empty text.
    file.seek(qMax<qint64>(offset, 0));
    return QString::fromUtf8(file.readAll());
}

QString storedContent(const QString &document)
{
    QTemporaryDir unpacked;
    QString error;
    if (!unpacked.isValid() || !vekoZip::unpack(document, unpacked.path(), &error))
        return QString();
    // Read before returning, since the folder is removed together with unpacked.
    return QString::fromUtf8(fileContents(unpacked.filePath(QStringLiteral("content.xml"))));
}
