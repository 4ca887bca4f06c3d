#pragma once

#include <QByteArray>

#include <zlib.h>

// The traditional PKWARE zip encryption (a stream cipher keyed by the
// password). Debian's minizip is built without it, so entries are read raw
// and deciphered here. Header-only: the test kit writes such entries too.
class zipCrypto
{
public:
    explicit zipCrypto(const QByteArray &password)
    {
        for (char c : password)
            update(uchar(c));
    }

    // The 12 bytes before every encrypted entry; the last one checks the
    // password.
    static const int headerSize = 12;

    QByteArray decrypt(const QByteArray &data)
    {
        QByteArray out(data.size(), Qt::Uninitialized);
        for (int i = 0; i < data.size(); ++i) {
            const uchar plain = uchar(data.at(i)) ^ nextByte();
            update(plain);
            out[i] = char(plain);
        }
        return out;
    }

    QByteArray encrypt(const QByteArray &data)
    {
        QByteArray out(data.size(), Qt::Uninitialized);
        for (int i = 0; i < data.size(); ++i) {
            const uchar cipher = uchar(data.at(i)) ^ nextByte();
            update(uchar(data.at(i)));
            out[i] = char(cipher);
        }
        return out;
    }

private:
    static quint32 crcStep(quint32 crc, uchar byte)
    {
        return quint32(get_crc_table()[(crc ^ byte) & 0xff]) ^ (crc >> 8);
    }

    uchar nextByte() const
    {
        const quint32 temp = (keys[2] & 0xffff) | 2;
        return uchar(((temp * (temp ^ 1)) >> 8) & 0xff);
    }

    void update(uchar byte)
    {
        keys[0] = crcStep(keys[0], byte);
        keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813u + 1;
        keys[2] = crcStep(keys[2], uchar(keys[1] >> 24));
    }

    quint32 keys[3] = {305419896u, 591751049u, 878082192u};
};
