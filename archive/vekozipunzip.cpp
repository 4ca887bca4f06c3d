/*
 * Unpacks a zip archive through minizip in two walks over its directory. The first sums the
 * announced sizes so that the target can refuse the archive before anything is written; the second
 * makes folders, passes over symbolic links and streams each file out in pieces. The announced
 * sizes are not relied on: the bytes are counted again as they are read. The first failure ends
 * the walk, and entries finished before it stay.
 */
#include "archive/archivetarget.h"
#include "archive/vekozip.h"

#include "core/trtext.h"

#include <QFile>

#include <unzip.h>

namespace {

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString damagedText()
{
    return trText(QStringLiteral("The archive is damaged or incomplete."));
}

// Closes the archive on every way out.
struct zipHandle {
    unzFile file;
    ~zipHandle()
    {
        if (file)
            unzClose(file);
    }
};

bool isSymLinkEntry(const unz_file_info64 &info)
{
    const unsigned madeOnUnix = 3;
    // On Unix the upper 16 bits of the attributes hold the file mode, so 0xA1FF0000 gives 0120777,
    // whose type bits 0120000 mean a symbolic link. Other systems use these bits differently,
    // hence the check of the host byte.
    const uLong mode = info.external_fa >> 16;
    return (info.version >> 8) == madeOnUnix && (mode & 0170000) == 0120000;
}

// The entry name as a path with backslashes; zip writers use "/", some older
// Windows ones "\".
QString entryPath(const QByteArray &name, const unz_file_info64 &info)
{
    // Flag bit 11 marks a UTF-8 name; without it the name is taken in the local encoding.
    const bool utf8 = info.flag & (1u << 11);
    QString path = utf8 ? QString::fromUtf8(name) : QString::fromLocal8Bit(name);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

// Streams the current entry into a new file; a read error or a wrong
// checksum removes the file again.
bool extractEntry(unzFile zip, const QString &path, qint64 announced, archiveTarget &target,
                  QString *error)
{
    if (!target.admit(path, announced, 0)) // counted as it is read, the header may lie
        return setError(error, target.error);
    QFile out;
    if (!target.openFile(path, out))
        return setError(error, target.error);
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        // The output file exists by now, so each failure from here on has to remove it.
        out.remove();
        return setError(error, damagedText());
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    int read = 0;
    bool ok = true;
    while ((read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        written += read;
        // Checked before the write, so no byte beyond the announced size reaches the file.
        if (written > announced) {
            ok = setError(error, damagedText());
            break;
        }
        // The target gets the entry's size so far and the newly added bytes: reads of 262144 and
        // 1000 bytes end with 263144 and 1000.
        if (!target.admit(path, written, read)) {
            ok = setError(error, target.error);
            break;
        }
        if (out.write(buffer.constData(), read) != read) {
            ok = setError(error, trText(QStringLiteral("Cannot write file %1")).arg(out.fileName()));
            break;
        }
    }
    // Closing reports a checksum mismatch once the entry is read to its end, so its result counts.
    // It also runs after a failure, to release the entry.
    const int closed = unzCloseCurrentFile(zip);
    // Tested only while ok holds, so that an earlier, more exact error text is kept.
    if (ok && (read < 0 || closed != UNZ_OK || written != announced))
        ok = setError(error, damagedText());
    if (!ok)
        out.remove();
    return ok;
}

// The sum of the uncompressed sizes the central directory gives its entries.
bool declaredTotal(unzFile zip, qint64 *total)
{
    *total = 0;
    for (int step = unzGoToFirstFile(zip); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        if (step != UNZ_OK
            || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // Links are left out because unzipAll does not write them. The cap at 2^50 keeps a huge
        // size from turning negative as a qint64.
        if (!isSymLinkEntry(info))
            *total += qint64(qMin<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(1) << 50));
    }
    return true;
}

} // namespace

bool vekoZip::unzipAll(const QString &archivePath, const QString &targetFolder, QString *error,
                       const unpackLimits &limits)
{
    zipHandle zip {unzOpen64(QFile::encodeName(archivePath).constData())};
    if (!zip.file)
        return setError(error, damagedText());
    archiveTarget target(targetFolder, limits);
    qint64 declared = 0;
    if (!declaredTotal(zip.file, &declared))
        return setError(error, damagedText());
    if (!target.admitDeclared(declared, limits.freeSpace))
        return setError(error, target.error);
    for (int step = unzGoToFirstFile(zip.file); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(zip.file)) {
        unz_file_info64 info {};
        if (step != UNZ_OK
            || unzGetCurrentFileInfo64(zip.file, &info, nullptr, 0, nullptr, 0, nullptr, 0)
                   != UNZ_OK)
            return setError(error, damagedText());
        // The first call only tells the name's length, and the second fills a buffer of just that
        // size. A zero byte found below is therefore part of the name and no terminator.
        QByteArray name(int(info.size_filename), Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(zip.file, &info, name.data(), uLong(name.size()), nullptr, 0,
                                    nullptr, 0)
            != UNZ_OK)
            return setError(error, damagedText());
        if (isSymLinkEntry(info))
            continue;
        QString path = entryPath(name, info);
        if (name.contains('\0'))
            return setError(error, trText(QStringLiteral("The archive holds an unsafe path: %1"))
                                       .arg(path));
        // A trailing separator marks a folder: "docs/" has become "docs\" and is made as "docs".
        if (path.endsWith(QLatin1Char('\\'))) {
            path.chop(1);
            if (!target.makeFolder(path))
                return setError(error, target.error);
            continue;
        }
        if (info.flag & 1u) // encrypted: this reader has no password for it
            return setError(error, damagedText());
        if (!extractEntry(zip.file, path, qint64(info.uncompressed_size), target, error))
            return false;
    }
    return true;
}
