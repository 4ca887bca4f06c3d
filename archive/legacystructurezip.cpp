#include "archive/legacystructurezip.h"

#include "archive/vekozip.h"
#include "archive/zipcrypto.h"

#include <QFile>

#include <unzip.h>
#include <zlib.h>

namespace {

const qint64 maxEntrySize = vekoZip::maxStructureText;

// The current entry's bytes as stored: compressed, and encrypted when the
// entry is.
bool readRaw(unzFile zip, const unz_file_info64 &info, QByteArray &raw)
{
    if (info.compressed_size > quint64(maxEntrySize))
        return false;
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return false;
    raw.clear();
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0
           && raw.size() + qint64(read) <= qint64(info.compressed_size))
        raw.append(buffer.constData(), read);
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    return read == 0 && closed && quint64(raw.size()) == info.compressed_size;
}

QByteArray inflateRaw(const QByteArray &data, qint64 expected)
{
    if (expected > maxEntrySize)
        return QByteArray();
    QByteArray out(int(expected), Qt::Uninitialized);
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = result == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return complete ? out : QByteArray();
}

// The entry with one password, or nothing: a wrong password fails the check
// byte or, rarely past it, the checksum, and its garbage is never handed on.
QByteArray decryptEntry(const QByteArray &raw, const unz_file_info64 &info, int method,
                        const QByteArray &password)
{
    if (raw.size() < zipCrypto::headerSize)
        return QByteArray();
    zipCrypto cipher(password);
    const QByteArray header = cipher.decrypt(raw.left(zipCrypto::headerSize));
    // With a trailing data descriptor the check byte is that of the time.
    const uchar check = (info.flag & 8u) ? uchar(info.dosDate >> 8) : uchar(info.crc >> 24);
    if (uchar(header.at(zipCrypto::headerSize - 1)) != check)
        return QByteArray();
    const QByteArray data = cipher.decrypt(raw.mid(zipCrypto::headerSize));
    QByteArray plain;
    if (method == 0)
        plain = data;
    else if (method == Z_DEFLATED)
        plain = inflateRaw(data, qint64(info.uncompressed_size));
    if (quint64(plain.size()) != info.uncompressed_size
        || crc32(0, reinterpret_cast<const Bytef *>(plain.constData()), uInt(plain.size()))
               != info.crc)
        return QByteArray();
    return plain;
}

// `past` is set when the entry gives more than it may hold.
QByteArray readPlain(unzFile zip, bool &past)
{
    QByteArray result;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return result;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0
           && !(past = result.size() + qint64(read) > maxEntrySize))
        result.append(buffer.constData(), read);
    const int closed = unzCloseCurrentFile(zip); // checks the checksum
    return read == 0 && closed == UNZ_OK ? result : QByteArray();
}

} // namespace

QByteArray readLegacyStructureZip(const QString &filePath, const QList<QByteArray> &passwords,
                                  QString *error)
{
    unzFile zip = unzOpen64(QFile::encodeName(filePath).constData());
    if (!zip)
        return QByteArray();
    QByteArray result;
    unz_file_info64 info {};
    QByteArray raw;
    bool past = false;
    if (unzLocateFile(zip, "r4", 1) == UNZ_OK
        && unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
        // No password gives an entry of another size than announced.
        if (info.uncompressed_size > quint64(maxEntrySize)) {
            past = true;
        } else if (!(info.flag & 1u)) {
            result = readPlain(zip, past);
        } else if (readRaw(zip, info, raw)) {
            for (const QByteArray &password : passwords) {
                if (!password.isEmpty())
                    result = decryptEntry(raw, info, int(info.compression_method), password);
                if (!result.isEmpty())
                    break;
            }
        }
    }
    unzClose(zip);
    if (past && error)
        *error = vekoZip::pastLimitMessage(maxEntrySize);
    return result;
}
