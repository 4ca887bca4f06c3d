/*
 * Checks the stream operators of packetTcp, the length-led frames they write, and unpackPayload,
 * which opens the compressed block inside a frame. Packets are written by operator<< and read back
 * from a stream over the body, which is the frame without its leading four-byte length. Two kinds
 * of damage are kept apart: bytes missing from the body show in the stream's status, while a block
 * that arrives whole but does not unpack leaves the status Ok and shows in blockState.
 */
#include "core/enums.h"
#include "network/packettcp.h"
#include "network/packetudp.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray frameOf(const packetTcp &packet)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << packet;
    return frame;
}

// Reads a frame the way the client does: the length first, then the packet
// from that many bytes.
bool readFrame(const QByteArray &frame, packetTcp &packet)
{
    QDataStream in(frame);
    quint32 length = 0;
    in >> length;
    // The status is tested first because a frame under four bytes gives no length, and
    // frame.size() - 4 would be negative. With an empty payload the frame has 20 bytes and the
    // length must read 16.
    if (in.status() != QDataStream::Ok || length != quint32(frame.size() - 4))
        return false;
    QDataStream body(frame.mid(4));
    body >> packet;
    return body.status() == QDataStream::Ok;
}

} // namespace

// addColumn and QFETCH need the enum's meta type, so this has to stand outside the unnamed
// namespace and before the first use.
Q_DECLARE_METATYPE(payloadState)

class tst_PacketTcp : public QObject
{
    Q_OBJECT
private slots:
    // An empty payload: N = 4 and L = 16, every byte written out by hand.
    void frameLayout()
    {
        // The constructor takes code, sub-code, number and client id, but the frame has the number
        // first: 0x90, then 107 as 6b, 2 as 02, the reserved 0 and 05. L is 8 header bytes, 4 for
        // the block's length and 4 for the block: 16, or 0x10.
        const packetTcp p(Enums::RC_ClientToManager, Enums::RC_Login, 0x90, 0x05, QByteArray());
        QCOMPARE(frameOf(p).toHex(), QByteArray("00000010"   // frame length
                                                "56454b"     // marker
                                                "90" "6b" "02" "00" "05"
                                                "00000004"   // compressed length
                                                "00000000"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("request text") << QByteArray("4|||12||;L||;0||:1");
        QRandomGenerator random(1);
        QByteArray big(200000, Qt::Uninitialized);
        for (char &c : big)
            c = char(random.bounded(256));
        QTest::newRow("large") << big;
    }

    void roundTrip()
    {
        QFETCH(QByteArray, payload);
        // The values differ from one another, so swapped fields show. 250 and 200 use the top bit
        // of an unsigned byte, -100 that of a signed one.
        packetTcp sent(Enums::RC_ManagerToClient, Enums::RC_AuthError, 250, 200, payload);
        sent.reserved = 3;
        packetTcp read;
        QVERIFY(readFrame(frameOf(sent), read));
        const packetUdp handed(read);
        QVERIFY(handed.hasMarker());
        QCOMPARE(handed.number, quint8(250));
        QCOMPARE(handed.code, qint8(106));
        QCOMPARE(handed.subcode, qint8(-100));
        QCOMPARE(handed.reserved, quint8(3));
        QCOMPARE(handed.clientId, quint8(200));
        QCOMPARE(handed.payload, payload);
    }

    // The frame length is right also on a stream that holds data already.
    void framesBackToBack()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << packetTcp(Enums::RC_Heartbeat, 0, "112") << packetTcp(Enums::RC_ClientToManager, 9, "second");
        }
        QDataStream in(bytes);
        QByteArray payloads;
        for (int n = 0; n < 2; ++n) {
            quint32 length = 0;
            in >> length;
            // Taking exactly length bytes into a stream of their own lets body.atEnd() prove that
            // the length covers one packet and no more.
            QByteArray frame(int(length), Qt::Uninitialized);
            QCOMPARE(in.readRawData(frame.data(), frame.size()), int(length));
            QDataStream body(frame);
            packetTcp p;
            body >> p;
            QCOMPARE(body.status(), QDataStream::Ok);
            QVERIFY(body.atEnd());
            payloads += p.payload;
        }
        QVERIFY(in.atEnd());
        QCOMPARE(payloads, QByteArray("112second"));
    }

    void everyCutOfAFrameIsRefused()
    {
        // mid(4) takes off the frame length, so the cuts fall in the 8 header bytes, the block's
        // length or the block.
        const QByteArray body = frameOf(packetTcp(Enums::RC_ClientToManager, Enums::RC_FormData, 4, 1, "abc")).mid(4);
        for (int size = 0; size < body.size(); ++size) {
            QDataStream in(body.left(size));
            packetTcp p;
            in >> p;
            QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(size)));
        }
    }

    // A block that does not uncompress gives an empty payload; the packet is
    // still read.
    // A block that does not uncompress is read, but marked: taken as an empty
    // payload an answer would read as a success.
    void badCompressedBlock()
    {
        // The outer length is right: 6 bytes are stated and 6 follow. The block itself claims
        // 0xffff unpacked bytes, but 0102 is no zlib stream.
        const QByteArray body = QByteArray::fromHex("56454b" "01" "6a" "04" "00" "02" "00000006" "0000ffff0102");
        QDataStream in(body);
        // Starts with other values so that the read has to replace them: code 2 becomes 106 and
        // "old" must be gone.
        packetTcp p(Enums::RC_Login, 1, "old");
        in >> p;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(p.code, qint8(106));
        QVERIFY(p.payload.isEmpty());
        QCOMPARE(p.blockState, payloadState::corrupt);
        // The mark goes along when the packet is handed on.
        QCOMPARE(packetUdp(p).blockState, payloadState::corrupt);
    }

    void payloadBlocks_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<payloadState>("state");
        QTest::addColumn<QByteArray>("payload");
        const QByteArray text = QByteArrayLiteral("1||;L||;t1");
        // qCompress puts the unpacked size in front of the zlib stream as four big-endian bytes,
        // here 0000000a for the 10 bytes of text. Several rows below change that prefix or the
        // stream.
        const QByteArray good = qCompress(text, 9);
        QTest::newRow("qCompress output") << good << payloadState::intact << text;
        QTest::newRow("four zero bytes: empty") << QByteArray(4, '\0') << payloadState::intact << QByteArray();
        QTest::newRow("qCompress of nothing") << qCompress(QByteArray(), 9) << payloadState::intact << QByteArray();
        QTest::newRow("no bytes") << QByteArray() << payloadState::corrupt << QByteArray();
        QTest::newRow("three bytes") << QByteArray(3, '\0') << payloadState::corrupt << QByteArray();
        QTest::newRow("zero length with a stream") << QByteArray(4, '\0') + good.mid(4) << payloadState::corrupt
                                                  << QByteArray();
        QByteArray shorter = good;
        // Byte 3 is the lowest byte of the size, so the block now states 9 where the stream yields
        // 10.
        shorter[3] = char(text.size() - 1);
        QTest::newRow("length one short") << shorter << payloadState::corrupt << QByteArray();
        QByteArray longer = good;
        longer[3] = char(text.size() + 1);
        QTest::newRow("length one long") << longer << payloadState::corrupt << QByteArray();
        // The last four bytes of a zlib stream are its checksum, so this cut leaves the data whole
        // and the checksum short.
        QTest::newRow("stream cut") << good.left(good.size() - 3) << payloadState::corrupt << QByteArray();
        // 300 MiB stated over a 20-byte block: refused before anything is taken.
        QTest::newRow("300 MiB stated") << QByteArray::fromHex("12c00000") + QByteArray(16, 'x')
                                        << payloadState::oversized << QByteArray();
        QTest::newRow("256 MiB and one stated") << QByteArray::fromHex("10000001") + QByteArray(16, 'x')
                                                << payloadState::oversized << QByteArray();
        // Allowed by the limit, but no zlib stream of 16 bytes grows that much.
        QTest::newRow("200 MiB stated over 16 bytes") << QByteArray::fromHex("0c800000") + QByteArray(16, 'x')
                                                      << payloadState::corrupt << QByteArray();
    }

    void payloadBlocks()
    {
        QFETCH(QByteArray, block);
        QFETCH(payloadState, state);
        QFETCH(QByteArray, payload);
        // Not empty at first, so a refused block must clear the output and not just leave it.
        QByteArray out = "stale";
        QCOMPARE(unpackPayload(block, out), state);
        QCOMPARE(out, payload);
        // The same through a whole frame.
        QByteArray body;
        {
            // The header goes down raw, with its size given because one of the 8 bytes is 0.
            // operator<< then adds the block's length; the null block of the row "no bytes" goes
            // out as ffffffff with nothing behind it and still has to read as Ok.
            QDataStream write(&body, QIODevice::WriteOnly);
            write.writeRawData("VEK\x01\x6a\x04\x00\x02", 8);
            write << block;
        }
        QDataStream in(body);
        packetTcp p;
        in >> p;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(p.blockState, state);
        QCOMPARE(p.payload, payload);
    }

    // A large payload still unpacks to the byte.
    void largePayloadUnpacks()
    {
        QByteArray payload(3 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (int i = 0; i < payload.size(); ++i)
            payload[i] = char(random.bounded(16));
        QByteArray out;
        QCOMPARE(unpackPayload(qCompress(payload, 9), out), payloadState::intact);
        QCOMPARE(out, payload);
    }

    // A length far beyond the bytes present must not be trusted.
    void hugeClaimedLength()
    {
        // States 2147483632 bytes of block and brings 4. Unlike in badCompressedBlock it is the
        // outer length that is false, so the stream has to fail.
        const QByteArray body = QByteArray::fromHex("56454b" "01" "6a" "04" "00" "02" "7ffffff0" "00000004");
        QDataStream in(body);
        packetTcp p;
        in >> p;
        QVERIFY(in.status() != QDataStream::Ok);
    }
};

QTEST_GUILESS_MAIN(tst_PacketTcp)
#include "tst_packettcp.moc"
