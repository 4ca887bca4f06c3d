#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <limits>

class QIODevice;
class QSaveFile;

// What unpacking may write; the defaults admit every archive pack writes.
struct unpackLimits {
    qint64 maxEntrySize = 2147483646;
    qint64 maxTotalSize = qint64(64) << 30;
    // The bytes the target volume can take; -1 asks the volume.
    qint64 freeSpace = -1;
    // Entries at the archive's top with these names are read whole once
    // unpacked: one that unpacks to more than maxReadWholeSize is refused
    // with vekoZip::pastLimitMessage before any of it is written.
    QStringList readWholeNames;
    qint64 maxReadWholeSize = 2147483646;
};

// The program's own archives and the compressed text files (the structure
// file "Veko6_0.vst" among them): a qCompress block, level 9, of UTF-8 text.
class vekoZip : public QObject
{
    Q_OBJECT
public:
    explicit vekoZip(QObject *parent = nullptr);

    // Writes the text's UTF-8 bytes compressed into the file, atomically: the
    // old file stays untouched unless the whole new content reached the disk.
    // False on any open, write or commit failure.
    static bool writeCompressedFile(const QString &path, const QString &text,
                                    QString *error = nullptr);
    // The same for text already encoded as UTF-8.
    static bool writeCompressedBytes(const QString &path, const QByteArray &utf8,
                                     QString *error = nullptr);
    // Writes the bytes into the file as they are, atomically as above.
    static bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // Opens a save file for writing and locks its temporary, which tells it
    // from one a killed save left behind (see removeSaveTemporaries).
    static bool openLockedSave(QSaveFile &file);
    // Removes what saves of the file that were killed midway left beside it
    // (QSaveFile's "<name>.XXXXXX"); a save still running keeps its own.
    static void removeSaveTemporaries(const QString &path);

    // The uncompressed bytes of a file written by writeCompressedFile. Empty
    // when the file cannot be opened, is not a complete, valid block or
    // unpacks to more than `limit` bytes; the error text then says which, so
    // callers can tell a damaged file from an empty one.
    static QByteArray readCompressedFile(const QString &path, QString *error = nullptr,
                                         qint64 limit = std::numeric_limits<int>::max() - 1);
    // The error text of a compressed file whose content passes `limit` bytes.
    static QString pastLimitMessage(qint64 limit);
    // Whether the file starts as a compressed block does (its length, then
    // a zlib header the block's inflate reads, of any window size) and
    // announces more than `limit` bytes; a file of another kind is no such
    // block, whatever its first bytes say.
    static bool announcesMoreThan(const QString &path, qint64 limit);

    // The most text a project's structure holds in any of its forms
    // (compressed, zip-packed or plain; in an archive, a project folder or a
    // server's answer). Real structures take a few MB; read whole and parsed,
    // a structure takes many times its text.
    static constexpr qint64 maxStructureText = qint64(16) << 20;

    // The uncompressed content of one qCompress block, checked strictly: the
    // zlib stream must be complete and give exactly the length the block
    // announces, and that length must not pass `limit`. Empty with ok false
    // otherwise.
    static QByteArray uncompressBlock(const QByteArray &block, bool *ok,
                                      qint64 limit = std::numeric_limits<int>::max() - 1);

    // Writes the folder's files into an archive of the program's own format,
    // with `info` (at most 1000 bytes of it) as its information text. The
    // archive replaces an older one only when it is complete; a database that
    // a connection holds open is packed from a consistent copy. The error text
    // is set when the folder cannot be written to or a copy fails.
    bool pack(const QString &folder, const QString &archivePath, const QString &info,
              QString *error = nullptr);
    // Unpacks an archive of the program's own format or a zip archive into the
    // target folder. Fails on an unsafe path, a damaged or truncated entry, a
    // file that cannot be written or an archive beyond the limits; files
    // written before a failure stay, nothing is written outside the target.
    static bool unpack(const QString &archivePath, const QString &targetFolder,
                       QString *error = nullptr, const unpackLimits &limits = unpackLimits());
    // The first seven bytes (fewer for a shorter file); empty when the file
    // cannot be opened. `info` gets the information text of an archive of
    // the own format, and stays empty for any other file.
    static QByteArray readHeader(const QString &archivePath, QString *info = nullptr);

    QString rootPath;
    QStringList fileList;
    // When set, pack writes this content under the relative path (parts
    // joined by "\\") in place of the file there, whether the file is on
    // disk or not; the file itself is not read.
    QString memoryFilePath;
    QByteArray memoryFileContent;
    // Set for a folder a user filled (the records' attached files): every
    // file travels, whatever its size or name, and the rules below for a
    // project folder's own leftovers do not apply.
    bool keepEveryFile = false;
    // After pack with keepEveryFile: the files and folders (relative paths,
    // parts joined by "/") that could not travel: too large for an entry,
    // unreadable, a linked folder, a broken link, anything but a file, a
    // name no record may hold (fileNames::isSafeName).
    QStringList leftOut;
    // Never packed, at any depth; compared case-sensitively.
    QStringList excludedNames {QStringLiteral("_files"), QStringLiteral("Veko6_0.ini"),
                               QStringLiteral("Veko6_0.log"), QStringLiteral("Veko6_0.vdb-journal"),
                               QStringLiteral("Thumbs.db")};

private:
    void collectFiles(const QString &relativePath);
    void collectEveryFile(const QString &relativePath);
    bool collectedFile(const QString &name, qint64 size, bool backupFolder) const;
    static bool unpackOwn(QIODevice &archive, const QString &targetFolder, QString *error,
                          const unpackLimits &limits);
    static bool unzipAll(const QString &archivePath, const QString &targetFolder,
                         QString *error, const unpackLimits &limits);
};
