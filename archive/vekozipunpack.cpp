#include "archive/archivetarget.h"
#include "archive/vekozip.h"

#include "core/trtext.h"

#include <QFile>
#include <QtEndian>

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
    length = qFromLittleEndian<qint32>(bytes.constData());
    return length >= 0;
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

    archiveTarget target(targetFolder, limits.maxEntrySize, limits.maxTotalSize);
    while (!archive.atEnd()) {
        if (!readLength(archive, length) || !readExactly(archive, length, bytes))
            return setError(error, damagedText());
        const QString path = QString::fromUtf8(bytes);
        if (bytes.contains('\0') || archiveTarget::safePieces(path).isEmpty())
            return setError(error, trText(QStringLiteral("The archive holds an unsafe path: %1"))
                                       .arg(path));
        // A packed file is never empty, so an empty or short block is damage.
        if (!readLength(archive, length) || !readExactly(archive, length, bytes) || length <= 4)
            return setError(error, damagedText());
        const qint64 announced = qFromBigEndian<quint32>(bytes.constData());
        if (!target.admit(announced, announced))
            return setError(error, target.error);
        bool ok = false;
        const QByteArray data = uncompressBlock(bytes, &ok);
        if (!ok || data.isEmpty())
            return setError(error, damagedText());

        QFile out;
        if (!target.openFile(path, out))
            return setError(error, target.error);
        if (out.write(data) != data.size() || !out.flush())
            return setError(error, trText(QStringLiteral("Cannot write file %1"))
                                       .arg(out.fileName()) + QLatin1String(": ") + out.errorString());
    }
    return true;
}
