#include "formula/stringscrambler.h"

#include "core/compressedblock.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QTime>
#include <QtDebug>

#include <limits>

namespace {

constexpr char version = 3;
enum Flag : char { FlagCompressed = 0x01, FlagChecksum = 0x02, FlagHash = 0x04 };

} // namespace

StringScrambler::StringScrambler() : generator(quint32(QTime::currentTime().msec())) {}

StringScrambler::StringScrambler(quint64 key) : StringScrambler()
{
    setKey(key);
}

void StringScrambler::setKey(quint64 key)
{
    m_key = key;
    keyParts.resize(8);
    for (int i = 0; i < 8; ++i)
        keyParts[i] = char((key >> (8 * i)) & 0xff);
}

void StringScrambler::setRandomSource(std::function<quint32()> source)
{
    random = std::move(source);
}

quint16 StringScrambler::checksum(const QByteArray &data)
{
    return qChecksum(data.constData(), uint(data.size()), Qt::ChecksumIso3309);
}

QByteArray StringScrambler::encryptToBytes(const QByteArray &plain)
{
    if (!hasKey()) {
        qWarning("No key set.");
        error = ErrorNoKeySet;
        return QByteArray();
    }
    QByteArray data = plain;
    char flags = 0;
    if (compression == CompressionAlways) {
        data = qCompress(data, 9);
        flags |= FlagCompressed;
    } else if (compression == CompressionAuto) {
        const QByteArray compressed = qCompress(data, 9);
        if (compressed.size() < data.size()) {
            data = compressed;
            flags |= FlagCompressed;
        }
    }
    QByteArray integrity;
    if (protection == ProtectionChecksum) {
        const quint16 sum = checksum(data);
        integrity.append(char(sum >> 8)).append(char(sum & 0xff));
        flags |= FlagChecksum;
    } else if (protection == ProtectionHash) {
        integrity = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
        flags |= FlagHash;
    }
    const quint32 next = random ? random() : generator.generate();
    QByteArray block = char(next & 0xff) + integrity + data;
    char last = 0;
    for (int i = 0; i < block.size(); ++i) {
        block[i] = char(block.at(i) ^ keyParts.at(i % 8) ^ last);
        last = block.at(i);
    }
    error = ErrorNoError;
    return QByteArray(1, version) + QByteArray(1, flags) + block;
}

QString StringScrambler::encryptToString(const QString &plain)
{
    return QString::fromLatin1(encryptToBytes(plain.toUtf8()).toBase64());
}

QByteArray StringScrambler::decryptToBytes(const QByteArray &cipher)
{
    if (!hasKey()) {
        qWarning("No key set.");
        error = ErrorNoKeySet;
        return QByteArray();
    }
    // Every cipher has at least its two header bytes and the random byte; a
    // shorter text is no cipher, and must not read as a deciphered empty one.
    if (cipher.size() < 3 || cipher.at(0) != version) {
        qWarning("Invalid version or not a cyphertext.");
        error = ErrorUnknownVersion;
        return QByteArray();
    }
    const char flags = cipher.at(1);
    QByteArray block = cipher.mid(2);
    char last = 0;
    for (int i = 0; i < block.size(); ++i) {
        const char current = block.at(i);
        block[i] = char(current ^ last ^ keyParts.at(i % 8));
        last = current;
    }
    QByteArray data = block.mid(1);
    bool intact = true;
    if (flags & FlagChecksum) {
        if (data.size() < 2) {
            intact = false;
        } else {
            const quint16 stored = quint16((quint8(data.at(0)) << 8) | quint8(data.at(1)));
            data = data.mid(2);
            intact = stored == checksum(data);
        }
    } else if (flags & FlagHash) {
        if (data.size() < 20) {
            intact = false;
        } else {
            const QByteArray stored = data.left(20);
            data = data.mid(20);
            intact = stored == QCryptographicHash::hash(data, QCryptographicHash::Sha1);
        }
    }
    if (!intact) {
        error = ErrorIntegrityFailed;
        return QByteArray();
    }
    // The stated length is checked before room is taken for it, which a
    // damaged text without protection would otherwise make enormous.
    if (flags & FlagCompressed) {
        const QByteArray packed = data;
        uncompressBlock(packed, data, quint32(std::numeric_limits<int>::max() - 64));
    }
    error = ErrorNoError;
    return data;
}

QByteArray StringScrambler::decryptToBytes(const QString &cipherText)
{
    return decryptToBytes(QByteArray::fromBase64(cipherText.toLatin1()));
}

QString StringScrambler::decryptToString(const QString &cipherText)
{
    return QString::fromUtf8(decryptToBytes(cipherText));
}
