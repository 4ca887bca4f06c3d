#include "archive/vekozip.h"

#include "sqlite/databasesnapshot.h"

#include "core/str.h"
#include "core/trtext.h"
#include "platform/filenames.h"
#include "platform/sessionfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace {

const QByteArray header = QByteArrayLiteral("Veko600");
const int maxInfoSize = 1000;
const qint64 maxFileSize = 2147483646;

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

void writeBlock(QIODevice &out, const QByteArray &bytes)
{
    char length[4];
    qToLittleEndian<qint32>(bytes.size(), length);
    out.write(length, 4);
    out.write(bytes);
}

// At most 1000 bytes, cut before a character rather than inside one.
QByteArray infoBytes(const QString &info)
{
    QByteArray bytes = info.toUtf8();
    if (bytes.size() > maxInfoSize) {
        int cut = maxInfoSize;
        while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    return bytes;
}

// Where a file's content is read from: the file itself, or a consistent copy
// when a connection holds it open as a database.
class sourceReader
{
public:
    sourceReader() : openDatabases(databaseSnapshot::openFiles()) {}

    // The journal and write-ahead files of a copied database: the copy holds
    // what they add.
    bool belongsToCopy(const QString &path) const
    {
        for (const char *suffix : {"-wal", "-shm", "-journal"}) {
            const QLatin1String tail(suffix);
            if (path.endsWith(tail)
                && openDatabases.contains(QFileInfo(path.chopped(tail.size())).canonicalFilePath()))
                return true;
        }
        return false;
    }

    bool read(const QString &path, QByteArray &content, QString *error)
    {
        QString source = path;
        if (!openDatabases.isEmpty()) {
            const QString connection = openDatabases.value(QFileInfo(path).canonicalFilePath());
            if (!connection.isEmpty()) {
                if (!copies)
                    copies = makeScratchDir(QStringLiteral("veko-pack"));
                if (!copies)
                    return false;
                source = copies->filePath(QStringLiteral("snapshot"));
                QFile::remove(source);
                if (!databaseSnapshot::copy(connection, source, error))
                    return false;
            }
        }
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
        return file.error() == QFileDevice::NoError;
    }

private:
    QHash<QString, QString> openDatabases;
    std::unique_ptr<QTemporaryDir> copies;
};

} // namespace

bool vekoZip::collectedFile(const QString &name, qint64 size, bool backupFolder) const
{
    if (excludedNames.contains(name) || size < 1 || size > maxFileSize
        || name.startsWith(QLatin1String("~$")))
        return false;
    const QString suffix = QFileInfo(name).suffix();
    if (suffix == QLatin1String("tmp"))
        return false;
    return !backupFolder || (suffix != QLatin1String("vbase") && suffix != QLatin1String("vpr"));
}

namespace {
QString shownPath(const QString &relative)
{
    return QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
}
} // namespace

void vekoZip::collectFiles(const QString &relativePath)
{
    if (keepEveryFile) {
        collectEveryFile(relativePath);
        return;
    }
    const QDir folder(rootPath + shownPath(relativePath));
    const bool backupFolder = folder.dirName().compare(QLatin1String("Backup"), Qt::CaseInsensitive) == 0;
    const QString prefix = relativePath.mid(1);

    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (collectedFile(file.fileName(), file.size(), backupFolder))
            fileList << prefix + file.fileName();
    }
    // Linked folders are not walked: a link back up would never end.
    const QFileInfoList folders = folder.entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &sub : folders) {
        if (!excludedNames.contains(sub.fileName()))
            collectFiles(relativePath + sub.fileName() + QLatin1Char('\\'));
    }
}

void vekoZip::collectEveryFile(const QString &relativePath)
{
    const QDir folder(rootPath + shownPath(relativePath));
    const QString prefix = relativePath.mid(1);
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString relative = prefix + entry.fileName();
        // A name no record may hold: the unpack would refuse it, or a
        // backslash split it into folders.
        if (!fileNames::isSafeName(entry.fileName())) {
            leftOut << shownPath(prefix) + entry.fileName();
            continue;
        }
        if (entry.isDir()) {
            // A linked folder is named, not walked (a link back up would never end).
            if (entry.isSymLink() || !entry.isReadable() || !entry.isExecutable())
                leftOut << shownPath(relative) + QLatin1Char('/');
            else
                collectEveryFile(QLatin1Char('\\') + relative + QLatin1Char('\\'));
        } else if (entry.isFile() && entry.size() <= maxFileSize) {
            fileList << relative;
        } else {
            leftOut << shownPath(relative); // too large, a broken link, a device
        }
    }
}

bool vekoZip::pack(const QString &folder, const QString &archivePath, const QString &info,
                   QString *error)
{
    rootPath = QDir::cleanPath(folder);
    fileList.clear();
    leftOut.clear();
    collectFiles(QStringLiteral("\\"));
    if (!memoryFilePath.isEmpty() && !fileList.contains(memoryFilePath))
        fileList << memoryFilePath;

    // Written beside the target and renamed over it only when complete. A
    // read-only older archive is made writable so that it can be replaced.
    const QFileInfo target(archivePath);
    if (target.exists())
        QFile::setPermissions(archivePath, QFile::permissions(archivePath) | QFileDevice::WriteOwner
                                               | QFileDevice::WriteUser);
    const QString self = target.absoluteFilePath();
    // What an export killed midway left beside the target goes before this one writes.
    removeSaveTemporaries(archivePath);
    QSaveFile out(archivePath);
    if (!openLockedSave(out))
        return setError(error, trText(QStringLiteral("Saving to this folder is blocked by the system.")));
    out.write(header);
    writeBlock(out, infoBytes(info));

    sourceReader reader;
    for (const QString &relative : qAsConst(fileList)) {
        QString local = relative;
        local.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = rootPath + QLatin1Char('/') + local;
        if (QFileInfo(path).absoluteFilePath() == self || reader.belongsToCopy(path))
            continue; // an archive is never packed into itself
        QByteArray content;
        QString readError;
        if (relative == memoryFilePath) {
            content = memoryFileContent;
        } else if (!reader.read(path, content, &readError)) {
            if (keepEveryFile) {
                leftOut << shownPath(relative);
                continue;
            }
            out.cancelWriting();
            return readError.isEmpty() ? false : setError(error, readError);
        }
        if (content.isEmpty() && !keepEveryFile)
            continue; // emptied since it was collected: a project folder's empty files stay out
        const QByteArray block = qCompress(content, 9);
        if (block.isEmpty()) {
            out.cancelWriting();
            return setError(error, Str::dataWriteError());
        }
        writeBlock(out, relative.toUtf8());
        writeBlock(out, block);
    }
    if (!out.commit())
        return setError(error, Str::dataWriteError() + QLatin1String(": ") + out.errorString());
    return true;
}
