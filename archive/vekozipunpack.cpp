/*
 * Tells the archive format by its first bytes and unpacks the program's own one. That format is a
 * seven-byte header and a length-prefixed information text, then entries of a path length, a path,
 * a block length and a qCompress block. unpackOwn walks the entries twice, first to sum the
 * announced sizes and then to write the files, while archiveTarget decides on paths and limits.
 * The helpers read from the device's current position, so their calls must follow the order of the
 * fields.
 */
#include "archive/archivetarget.h"
#include "archive/inflatestream.h"
#include "archive/vekozip.h"

#include "core/trtext.h"

#include <QFile>
#include <QtEndian>

#include <limits>


namespace {

const char ownMagic[] = "Veko";
const int headerSize = 7;
const int maxInfoSize = 1000;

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

// Exactly `size` bytes, never more than the file still holds (a hostile
// length must not become one huge allocation).
bool readExactly(QIODevice &device, qint64 size, QByteArray &out)
{
    if (size < 0 || size > device.size() - device.pos())
        return false;
    out = device.read(size);
    return out.size() == size;
}

bool readLength(QIODevice &device, qint32 &length)
{
    QByteArray bytes;
    if (!readExactly(device, 4, bytes))
        return false;
    // The archive's own lengths are little-endian, unlike the big-endian size that opens a
    // qCompress block. A set top bit reads as a negative length and is refused.
    length = qFromLittleEndian<qint32>(bytes.constData());
    return length >= 0;
}

// The sum of the uncompressed lengths the entries announce, read without
// inflating anything; false when the entry list is damaged or truncated.
bool declaredTotal(QIODevice &archive, qint64 *total)
{
    *total = 0;
    QByteArray bytes;
    qint32 length = 0;
    while (!archive.atEnd()) {
        // Skips the path, then reads just the first four bytes of the block. With a path length of
        // 5 and a block length of 20 it skips 5, reads 4 and skips the other 16.
        if (!readLength(archive, length) || length > archive.size() - archive.pos()
            || !archive.seek(archive.pos() + length) || !readLength(archive, length)
            || length < 4 || !readExactly(archive, 4, bytes)
            || length - 4 > archive.size() - archive.pos()
            || !archive.seek(archive.pos() + length - 4))
            return false;
        *total += qFromBigEndian<quint32>(bytes.constData());
    }
    return true;
}

bool flushed(QFile &out, QString *error)
{
    // Writes are buffered, so a full disk may show only here. Left to the file's destructor, the
    // failure would go unreported.
    if (out.flush())
        return true;
    return setError(error, trText(QStringLiteral("Cannot write file %1")).arg(out.fileName())
                               + QLatin1String(": ") + out.errorString());
}

} // namespace

QByteArray vekoZip::readHeader(const QString &archivePath, QString *info)
{
    if (info)
        info->clear();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray header = file.read(headerSize);
    qint32 length = 0;
    QByteArray text;
    // The information text follows the seven header bytes just read. A failed check leaves it
    // empty, and the header is still returned.
    if (info && header.startsWith(ownMagic) && header.size() == headerSize
        && readLength(file, length) && length <= maxInfoSize && readExactly(file, length, text))
        *info = QString::fromUtf8(text);
    return header;
}

bool vekoZip::unpack(const QString &archivePath, const QString &targetFolder, QString *error,
                     const unpackLimits &limits)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return setError(error, trText(QStringLiteral("Cannot open file %1")).arg(archivePath));
    // The format is told by its magic bytes; an empty zip starts with its
    // end record.
    const QByteArray magic = file.peek(4);
    // The bytes were only peeked at, so unpackOwn still starts at the header. The zip reader opens
    // the path itself.
    if (magic == QByteArrayLiteral("PK\x03\x04") || magic == QByteArrayLiteral("PK\x05\x06")) {
        file.close();
        return unzipAll(archivePath, targetFolder, error, limits);
    }
    if (magic != QByteArray(ownMagic))
        return setError(error, trText(QStringLiteral("The file is not a project archive.")));
    return unpackOwn(file, targetFolder, error, limits);
}

bool vekoZip::unpackOwn(QIODevice &archive, const QString &targetFolder, QString *error,
                        const unpackLimits &limits)
{
    QByteArray bytes;
    qint32 length = 0;
    if (!readExactly(archive, headerSize, bytes) || !readLength(archive, length)
        || length > maxInfoSize || !readExactly(archive, length, bytes))
        return setError(error, damagedText());

    archiveTarget target(targetFolder, limits);
    // The summing pass runs to the end of the archive, so the start of the entries is kept for the
    // second pass.
    const qint64 firstEntry = archive.pos();
    qint64 declared = 0;
    if (!declaredTotal(archive, &declared) || !archive.seek(firstEntry))
        return setError(error, damagedText());
    // A refused total ends the work before the first file is opened.
    if (!target.admitDeclared(declared, limits.freeSpace))
        return setError(error, target.error);

    while (!archive.atEnd()) {
        if (!readLength(archive, length) || !readExactly(archive, length, bytes))
            return setError(error, damagedText());
        const QString path = QString::fromUtf8(bytes);
        if (bytes.contains('\0') || archiveTarget::safePieces(path).isEmpty())
            return setError(error, trText(QStringLiteral("The archive holds an unsafe path: %1"))
                                       .arg(path));
        // An empty file is a zero length alone, as qCompress writes it; any
        // other block holds a stream of what it announces.
        if (!readLength(archive, length) || length < 4 || !readExactly(archive, 4, bytes))
            return setError(error, damagedText());
        const qint64 announced = qFromBigEndian<quint32>(bytes.constData());
        // Both tests must agree: length 4 with size 0 is an empty file and length 30 with size 100
        // a stream, while length 4 with size 100 or length 30 with size 0 is damage.
        if ((length == 4) != (announced == 0) || announced > std::numeric_limits<int>::max() - 1)
            return setError(error, damagedText());
        // The whole announced size is counted before the file is opened, both as the entry's size
        // and as its share of the total.
        if (!target.admit(path, announced, announced))
            return setError(error, target.error);

        QFile out;
        if (!target.openFile(path, out))
            return setError(error, target.error);
        if (announced == 0) {
            if (!flushed(out, error)) {
                out.remove();
                return false;
            }
            continue;
        }
        // The four size bytes are already read, so length - 4 remain: with length 30 and the
        // position at 100, the block ends at 126.
        const qint64 blockEnd = archive.pos() + length - 4;
        if (!inflateStream(archive, length - 4, announced, out, out.fileName(), error)
            || !flushed(out, error)) {
            out.remove(); // no partial file is left behind
            return false;
        }
        // The next entry starts here, wherever inflating left the read position.
        if (!archive.seek(blockEnd))
            return setError(error, damagedText());
    }
    return true;
}
