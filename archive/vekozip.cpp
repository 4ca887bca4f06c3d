#include "archive/vekozip.h"

#include "archive/inflatestream.h"
#include "core/str.h"
#include "core/trtext.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

#include <sys/file.h>
#include <zlib.h>

static void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

vekoZip::vekoZip(QObject *parent)
    : QObject(parent)
{
}

bool vekoZip::writeCompressedFile(const QString &path, const QString &text, QString *error)
{
    return writeCompressedBytes(path, text.toUtf8(), error);
}

bool vekoZip::writeCompressedBytes(const QString &path, const QByteArray &utf8, QString *error)
{
    return writeWholeFile(path, qCompress(utf8, 9), error);
}

bool vekoZip::openLockedSave(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.handle() >= 0)
        ::flock(file.handle(), LOCK_EX | LOCK_NB);
    return true;
}

bool vekoZip::writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!openLockedSave(file)) {
        setError(error, trText(QStringLiteral("Cannot open file for writing: %1"))
                            .arg(file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, Str::dataWriteError() + QLatin1String(": ") + file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, Str::dataWriteError() + QLatin1String(": ") + file.errorString());
        return false;
    }
    return true;
}

QString vekoZip::pastLimitMessage(qint64 limit)
{
    return trText(QStringLiteral("The file unpacks to more than %1 MB.")).arg(limit >> 20);
}

bool vekoZip::announcesMoreThan(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(6);
    if (head.size() < 6)
        return false;
    // Every header the inflate of a block reads: deflate with a window of
    // at most 32 KB, no preset dictionary and a valid check. qCompress
    // writes 0x78, other writers may take a smaller window. The version
    // bytes of a zip's header are never one.
    const uchar method = uchar(head.at(4));
    const uchar flags = uchar(head.at(5));
    const bool zlibHeader = (method & 0x0F) == Z_DEFLATED && (method >> 4) <= 7 && !(flags & 0x20)
        && ((method << 8) | flags) % 31 == 0;
    return zlibHeader && qint64(qFromBigEndian<quint32>(head.constData())) > limit;
}

QByteArray vekoZip::readCompressedFile(const QString &path, QString *error, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, trText(QStringLiteral("Cannot open file: %1")).arg(file.errorString()));
        return QByteArray();
    }
    // The length the block announces, and a file longer than any block of
    // that much content compresses to, are refused before anything is read.
    const QByteArray announced = file.peek(4);
    if ((announced.size() == 4 && qint64(qFromBigEndian<quint32>(announced.constData())) > limit)
        || file.size() - 4 > qint64(compressBound(uLong(qMin<qint64>(limit, std::numeric_limits<uLong>::max()))))) {
        setError(error, pastLimitMessage(limit));
        return QByteArray();
    }
    const QByteArray block = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, Str::dataReadError() + QLatin1String(": ") + file.errorString());
        return QByteArray();
    }
    bool ok = false;
    QByteArray data = uncompressBlock(block, &ok, limit);
    if (!ok)
        setError(error, trText(QStringLiteral("The file is damaged or incomplete.")));
    return data;
}

QByteArray vekoZip::uncompressBlock(const QByteArray &block, bool *ok, qint64 limit)
{
    *ok = false;
    if (block.size() < 4)
        return QByteArray();
    const quint32 expected = qFromBigEndian<quint32>(block.constData());
    if (expected > quint32(std::numeric_limits<int>::max() - 1) || qint64(expected) > limit)
        return QByteArray();
    if (block.size() == 4) {
        *ok = expected == 0; // qCompress writes an empty text as a zero length alone
        return QByteArray();
    }

    // The announced length is only checked, never trusted for one large
    // allocation: the output grows as the stream delivers it.
    QBuffer in;
    in.setData(block.constData() + 4, block.size() - 4);
    QBuffer out;
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)
        || !inflateStream(in, in.size(), expected, out, QString(), nullptr))
        return QByteArray();
    *ok = true;
    return out.data();
}
