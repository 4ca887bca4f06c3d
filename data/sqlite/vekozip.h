#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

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

    // The uncompressed bytes of a file written by writeCompressedFile. Empty
    // when the file cannot be opened or is not a complete, valid block; the
    // error text then says which, so callers can tell a damaged file from an
    // empty one.
    static QByteArray readCompressedFile(const QString &path, QString *error = nullptr);

    // The uncompressed content of one qCompress block, checked strictly: the
    // zlib stream must be complete and give exactly the length the block
    // announces. Empty with ok false otherwise.
    static QByteArray uncompressBlock(const QByteArray &block, bool *ok);
};
