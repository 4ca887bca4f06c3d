#include "archive/archivetarget.h"

#include "core/trtext.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

archiveTarget::archiveTarget(const QString &folder, const unpackLimits &limits)
    : root(QDir::cleanPath(QDir(folder).absolutePath())), maxEntry(limits.maxEntrySize),
      maxTotal(limits.maxTotalSize), readWholeNames(limits.readWholeNames),
      maxReadWhole(limits.maxReadWholeSize)
{
}

QStringList archiveTarget::safePieces(const QString &path)
{
    const QStringList pieces = path.split(QLatin1Char('\\'));
    for (const QString &piece : pieces) {
        if (!fileNames::isSafeName(piece))
            return QStringList();
    }
    return pieces;
}

bool archiveTarget::fail(const QString &text)
{
    error = text;
    return false;
}

// Walks down the first `count` pieces, creating missing folders; an existing
// link or a file in the way stops the walk.
bool archiveTarget::enter(const QStringList &pieces, int count, QString &path)
{
    path = root;
    if (!QDir().mkpath(root))
        return fail(trText(QStringLiteral("Cannot create folder %1")).arg(root));
    for (int i = 0; i < count; ++i) {
        const QString next = path + QLatin1Char('/') + pieces.at(i);
        const QFileInfo info(next);
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return fail(trText(QStringLiteral("Cannot create folder %1")).arg(next));
        if (!info.exists() && !QDir(path).mkdir(pieces.at(i)))
            return fail(trText(QStringLiteral("Cannot create folder %1")).arg(next));
        path = next;
    }
    return true;
}

static QString unsafePathText(const QString &entryPath)
{
    return trText(QStringLiteral("The archive holds an unsafe path: %1")).arg(entryPath);
}

bool archiveTarget::makeFolder(const QString &entryPath)
{
    const QStringList pieces = safePieces(entryPath);
    if (pieces.isEmpty())
        return fail(unsafePathText(entryPath));
    QString path;
    return enter(pieces, pieces.size(), path);
}

bool archiveTarget::openFile(const QString &entryPath, QFile &file)
{
    const QStringList pieces = safePieces(entryPath);
    if (pieces.isEmpty())
        return fail(unsafePathText(entryPath));
    QString folder;
    if (!enter(pieces, pieces.size() - 1, folder))
        return false;
    const QString path = folder + QLatin1Char('/') + pieces.last();
    const QFileInfo info(path);
    const QString cannotWrite = trText(QStringLiteral("Cannot write file %1")).arg(path);
    if (info.isSymLink() || info.isDir())
        return fail(cannotWrite);
    if (info.exists() && !QFile::remove(path))
        return fail(cannotWrite);
    // A new file only: O_EXCL never follows a link put in its place meanwhile.
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(cannotWrite + QLatin1String(": ") + file.errorString());
    return true;
}

bool archiveTarget::admit(const QString &entryPath, qint64 entrySize, qint64 newBytes)
{
    // A name holds no backslash, so only an entry at the top matches it; case
    // counts, as it does where the unpacked file is looked for.
    if (entrySize > maxReadWhole && readWholeNames.contains(entryPath))
        return fail(vekoZip::pastLimitMessage(maxReadWhole));
    total += newBytes;
    if (entrySize > maxEntry || total > maxTotal)
        return fail(trText(QStringLiteral("The archive unpacks to more than the allowed size.")));
    return true;
}

qint64 archiveTarget::volumeFreeSpace() const
{
    // The target may not exist yet: its nearest existing folder tells the volume.
    QDir dir(root);
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp())
            break;
    QStorageInfo volume(dir);
    volume.refresh();
    if (!volume.isValid() || !volume.isReady())
        return -1;
    return volume.bytesAvailable();
}

bool archiveTarget::admitDeclared(qint64 declaredTotal, qint64 freeSpace)
{
    if (declaredTotal > maxTotal)
        return fail(trText(QStringLiteral("The archive unpacks to more than the allowed size.")));
    const qint64 available = freeSpace < 0 ? volumeFreeSpace() : freeSpace;
    if (available >= 0 && declaredTotal > available)
        return fail(trText(QStringLiteral("There is not enough free space on the disk to unpack "
                                          "the archive.")));
    return true;
}
