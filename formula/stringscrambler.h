#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <functional>

// The scrambler of texts kept inside the program, in the SimpleCrypt format:
// a version byte, a flags byte, then one random byte, an optional integrity
// value and the (optionally compressed) text, each byte XOR-ed with a key part
// and the previous cipher byte. It holds a 64-bit key split into eight key
// parts; without a key it refuses to work.
class StringScrambler
{
public:
    enum CompressionMode { CompressionAuto, CompressionAlways, CompressionNever };
    enum IntegrityProtectionMode { ProtectionNone, ProtectionChecksum, ProtectionHash };
    enum Error { ErrorNoError, ErrorNoKeySet, ErrorUnknownVersion, ErrorIntegrityFailed };

    StringScrambler();
    explicit StringScrambler(quint64 key);

    void setKey(quint64 key);
    bool hasKey() const { return !keyParts.isEmpty(); }
    quint64 key() const { return m_key; }

    CompressionMode compressionMode() const { return compression; }
    void setCompressionMode(CompressionMode mode) { compression = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return protection; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { protection = mode; }
    // The outcome of the last operation; every failure gives an empty result.
    Error lastError() const { return error; }

    QByteArray encryptToBytes(const QByteArray &plain);
    // Base64 of the cipher of the text's UTF-8 bytes.
    QString encryptToString(const QString &plain);
    QByteArray decryptToBytes(const QByteArray &cipher);
    QByteArray decryptToBytes(const QString &cipherText);
    QString decryptToString(const QString &cipherText);

    // The random byte of each cipher comes from here (its low byte); tests
    // give a fixed source to get known answers.
    void setRandomSource(std::function<quint32()> source);

    // CRC-16 of ISO 3309 (X.25): reflected 0x1021, start 0xFFFF, complemented.
    static quint16 checksum(const QByteArray &data);

private:
    quint64 m_key = 0;
    QByteArray keyParts; // byte i is bits 8*i..8*i+7 of the key; empty until keyed
    CompressionMode compression = CompressionAuto;
    IntegrityProtectionMode protection = ProtectionChecksum;
    Error error = ErrorNoError;
    QRandomGenerator generator;
    std::function<quint32()> random;
};
