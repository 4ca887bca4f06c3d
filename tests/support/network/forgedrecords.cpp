/*
 * Builds DTLS records byte by byte for tests of what a link does with foreign datagrams.
 * forgedRecord writes the header, and the alert, the framed half of the junk and nearly all
 * stranger records are made through it. strangerRecords ties its bytes to the exact text of the
 * link's warnings, so a change of wording there has to be made here too.
 */
#include "tests/support/network/forgedrecords.h"

#include "network/dtlsassociation.h"
#include "tests/support/samplebytes.h"

#include <QRandomGenerator>

QByteArray forgedRecord(quint8 type, quint16 epoch, quint64 sequence, const QByteArray &body, int length,
                        quint16 version)
{
    // A given length is written even when it does not fit the body; that is how a record claims
    // more bytes than follow it.
    const int stated = length < 0 ? body.size() : length;
    // The header takes 13 bytes, high byte first in each field: type 1, version 2, epoch 2,
    // sequence 6, length 2.
    QByteArray record;
    record += char(type);
    record += char(version >> 8);
    record += char(version & 0xff);
    record += char(epoch >> 8);
    record += char(epoch & 0xff);
    // Writes the low 48 bits: sequence 0x0102 becomes 00 00 00 00 01 02.
    for (int shift = 40; shift >= 0; shift -= 8)
        record += char((sequence >> shift) & 0xff);
    record += char((stated >> 8) & 0xff);
    record += char(stated & 0xff);
    return record + body;
}

QByteArray clearAlert(quint8 description, quint64 sequence)
{
    // The body is the level, 2 for fatal, and the description: 40 gives the bytes 02 28.
    return forgedRecord(21, 0, sequence, QByteArray("\x02", 1) + char(description));
}

QList<QByteArray> junkDatagrams(int count, quint32 seed)
{
    // Everything drawn comes from this one generator, so an added or moved draw changes all junk
    // after it for the same seed.
    QRandomGenerator random(seed);
    QList<QByteArray> junk;
    for (int i = 0; i < count; ++i) {
        // The upper bound is left out: 1 to 199 bytes.
        const QByteArray body = noiseBytes(int(random.bounded(1, 200)), random.generate());
        // Even places hold bare noise, odd ones the same kind of noise behind a header.
        if (i % 2 == 0) {
            junk << body;
            continue;
        }
        // Types 20 to 23, the ones DTLS 1.2 defines.
        const auto type = quint8(20 + random.bounded(4));
        const auto epoch = quint16(random.bounded(3));
        // The mask keeps the sequence to the 48 bits its field holds.
        junk << forgedRecord(type, epoch, random.generate64() & 0xffffffffffffULL, body);
    }
    return junk;
}

QList<strangerRecord> strangerRecords()
{
    const QByteArray eight = QByteArray::fromHex("0102030405060708");
    const QString control = QStringLiteral("Shop: dropped a handshake or change-cipher record after the handshake");
    const QString length = QStringLiteral("Shop: dropped a record of a length the session's suite cannot give");
    const QString epoch = QStringLiteral("Shop: dropped a record of another epoch");
    // The fields are name, bytes, warning and messages before. Sequence numbers from 81 up lie
    // ahead of the peer's few records, so they are not refused as old. The last entry needs its 70
    // messages: they bring the peer's numbering to at least 69, and record 2 is then more than 64
    // behind.
    return {
        // Shorter than the suite's MAC, it had the library end the session.
        {"change cipher at the session's epoch", QByteArray::fromHex("14fefd00010000000000500008") + eight, control},
        {"handshake record", forgedRecord(22, 1, 81, noiseBytes(60, 2)), control},
        {"change cipher in the clear", forgedRecord(20, 0, 3, QByteArray(1, '\x01')), control},
        {"short application record", forgedRecord(23, 1, 82, eight), length},
        {"short alert", forgedRecord(21, 1, 83, QByteArray("\x02\x28", 2)), length},
        {"overlong application record", forgedRecord(23, 1, 84, noiseBytes(20000, 3)), length},
        {"alert in the clear", forgedRecord(21, 0, 5, QByteArray("\x02\x28", 2)), epoch},
        // Under an AEAD suite the library drops it unread.
        {"application record of the session's form", forgedRecord(23, 1, 88, noiseBytes(80, 10)),
         QStringLiteral("Shop: dropped a record that failed its check")},
        {"next epoch", forgedRecord(23, 2, 0, noiseBytes(80, 4)), epoch},
        {"older version", forgedRecord(23, 1, 85, noiseBytes(80, 5), -1, 0xfeff),
         QStringLiteral("Shop: dropped a record of another protocol version")},
        {"unknown type", forgedRecord(24, 1, 86, noiseBytes(80, 6)),
         QStringLiteral("Shop: dropped a record of an unknown type")},
        {"length past the datagram", forgedRecord(23, 1, 87, noiseBytes(40, 7), 400),
         QStringLiteral("Shop: dropped bytes that are no whole record")},
        // The library throws away a header of another version alone and
        // reads on right after it.
        {"short record behind a header past the datagram",
         forgedRecord(23, 1, 89, forgedRecord(23, 1, 90, eight), 400, 0xfeff),
         QStringLiteral("Shop: dropped bytes that are no whole record")},
        {"short record inside one of another version",
         forgedRecord(23, 1, 91, forgedRecord(23, 1, 92, eight) + noiseBytes(40, 11), -1, 0xfeff),
         QStringLiteral("Shop: dropped a record of another protocol version")},
        {"behind the replay window", forgedRecord(23, 1, 2, noiseBytes(80, 8)),
         QStringLiteral("Shop: dropped a record behind the replay window"), 70},
    };
}

// Looks only among the link's own key suites and compares the name exactly, case included.
QList<QSslCipher> keySuite(const QString &name)
{
    QList<QSslCipher> found;
    for (const QSslCipher &cipher : DtlsAssociation::keyCiphers()) {
        if (cipher.name() == name)
            found << cipher;
    }
    return found;
}
