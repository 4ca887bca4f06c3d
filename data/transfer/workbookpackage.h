#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// A workbook package read from its file once and written anew in memory
// from its entries' packed bytes under clean headers; each entry is checked
// where it was copied to: unpacked to its end with its size and checksum
// verified, and within the bounds of XmlBounds when it is XML. Only those
// bytes are read from there on, by the sheet scan and the spreadsheet
// library alike: what they read is what was checked, whatever the file
// becomes and however another zip reader would take the original's headers.
class WorkbookPackage
{
public:
    // Larger packages (as their entries declare) are refused before any is unpacked.
    static constexpr qint64 maxUnpackedSize = 256LL * 1024 * 1024;
    // The package is held in memory: packing grows no real package past its
    // unpacked size by more than its headers.
    static constexpr qint64 maxFileSize = maxUnpackedSize + maxUnpackedSize / 16;
    // The archive written anew has no 64-bit records.
    static constexpr int maxEntries = 65535;

    // False when the file is no package of entries that all read whole.
    bool read(const QString &path);

    // The package written anew; empty until one was checked.
    const QByteArray &bytes() const { return package; }
    // What the named entry unpacks to (its name as stored); -1 when there is none.
    qint64 entrySize(const QByteArray &name) const { return entries.value(name.toLower()).size; }
    // The XML entries whose root element has this local name, by their
    // names in lower case: what a reader takes them for, whatever names them.
    QList<QByteArray> entriesRootedAt(const QByteArray &localName) const;

private:
    struct Entry {
        qint64 size = -1;
        QByteArray root; // the root element's local name; empty for no XML
    };

    void clear();

    QByteArray package;
    QHash<QByteArray, Entry> entries; // by lower-case name
};
