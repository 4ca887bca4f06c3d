#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes small zip archives for tests through minizip: plain, password
// protected (traditional PKWARE encryption) or with symbolic-link entries.
class ZipBuilder
{
public:
    struct Entry {
        QByteArray name;   // as stored, "/" separated; a trailing "/" makes a folder
        QByteArray data;
        QByteArray password; // empty: not encrypted
        bool symLink = false; // a Unix link whose target is `data`
    };

    ZipBuilder &add(const QByteArray &name, const QByteArray &data,
                    const QByteArray &password = QByteArray());
    ZipBuilder &addSymLink(const QByteArray &name, const QByteArray &target);
    bool write(const QString &path) const;

    // The entry names of an archive, as its central directory lists them.
    static QStringList entryNames(const QString &path);
    // What the named entry of an archive unpacks to; empty when it has none.
    static QByteArray entryData(const QString &path, const QByteArray &entry);
    // The archive with the named entry declaring another unpacked size in its
    // local and central headers (a hostile archive); the bytes unchanged when
    // the entry is missing.
    static QByteArray withDeclaredSize(QByteArray archive, const QByteArray &entry, quint32 size);
    // The same for the entry's packed size.
    static QByteArray withDeclaredPackedSize(QByteArray archive, const QByteArray &entry, quint32 size);
    // The archive with the named entry's checksum wrong in its local header
    // only: the central directory, which most zip checks read, is intact.
    static QByteArray withWrongLocalCrc(QByteArray archive, const QByteArray &entry);
    // The archive with `copies` (at most 100) more central records of the named
    // entry, each under a name of its own, all pointing at its one local entry:
    // entries sharing their bytes.
    static QByteArray withCentralCopies(QByteArray archive, const QByteArray &entry, int copies);

    QList<Entry> entries;
};
