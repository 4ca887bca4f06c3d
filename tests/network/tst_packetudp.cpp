/*
 * Checks how packetUdp is built, copied, cut into datagrams and read back. toDatagrams compresses
 * the payload, splits the result into chunks and puts a full header before each; parseDatagram
 * takes one datagram apart into a header and a udpChunk. Joining the chunks in index order and
 * uncompressing gives the payload again. Refusals show as an empty list from toDatagrams and as
 * false from parseDatagram. Random input comes from fixed seeds, so a failure repeats.
 */
#include "core/enums.h"
#include "network/packetudp.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

namespace {

// The same seed gives the same bytes. They hardly compress, and the chunk counts expected in
// chunking_data and the limit in tooManyChunksIsRefused rest on that.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_PacketUdp : public QObject
{
    Q_OBJECT
private slots:
    void constructorsAndCopies()
    {
        const packetUdp full(Enums::RC_ManagerToClient, Enums::RC_FormData, 7, 9, "answer");
        QCOMPARE(full.code, qint8(106));
        QCOMPARE(full.subcode, qint8(4));
        QCOMPARE(full.number, quint8(7));
        QCOMPARE(full.clientId, quint8(9));
        QCOMPARE(full.reserved, quint8(0));
        QCOMPARE(full.payload, QByteArray("answer"));
        // Construction from single values sets no marker, though toDatagrams still writes 56454b.
        // It comes in with a header that was read or a packetTcp that has it.
        QVERIFY(!full.hasMarker());

        const packetUdp brief(Enums::RC_AuthError, 200, "no");
        QCOMPARE(brief.code, qint8(-100));
        QCOMPARE(brief.number, quint8(200));
        QCOMPARE(brief.subcode, qint8(0));
        QCOMPARE(brief.clientId, quint8(0));

        packetTcp tcp(Enums::RC_ClientToManager, Enums::RC_Hint, 255, 3, "x");
        tcp.reserved = 5;
        // The marker is no constructor argument, so it is filled in by hand to see that
        // conversion, assignment and copy each carry it along.
        std::memcpy(tcp.magic, "VEK", 3);
        const packetUdp fromTcp(tcp);
        packetUdp assigned;
        assigned = fromTcp;
        const packetUdp copied(assigned);
        const packetUdp *all[] = {&fromTcp, &assigned, &copied};
        for (const packetUdp *p : all) {
            QVERIFY(p->hasMarker());
            QCOMPARE(p->code, qint8(107));
            QCOMPARE(p->subcode, qint8(42));
            QCOMPARE(p->reserved, quint8(5));
            QCOMPARE(p->number, quint8(255));
            QCOMPARE(p->clientId, quint8(3));
            QCOMPARE(p->payload, QByteArray("x"));
        }
    }

    void travelsInVariants()
    {
        registerPacketTypes();
        QVERIFY(QMetaType::type("packetUdp") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("Enums::RCode") != QMetaType::UnknownType);
        const QVariant v = QVariant::fromValue(packetUdp(Enums::RC_Login, 1, "{}"));
        QCOMPARE(v.value<packetUdp>().payload, QByteArray("{}"));
    }

    // Every byte of the smallest datagram, written out by hand.
    void datagramLayout()
    {
        const packetUdp p(Enums::RC_ClientToManager, Enums::RC_FormData, 0x81, 0xfe, QByteArray());
        // The wait of -56 goes out as the byte c8, which is 200 when read unsigned. The fixed part
        // is 20 bytes: 8 of header, 2 for the count, 1 each for delay and wait, 2 for the index, 2
        // for the chunk length and 4 for the array length. With the 4 bytes of the compressed
        // empty payload the datagram has 24.
        const QList<QByteArray> datagrams = p.toDatagrams(16, -56, {}, 1128);
        QCOMPARE(datagrams.size(), 1);
        QCOMPARE(datagrams.first().toHex(),
                 hex("56454b"      // marker
                     "81" "6b" "04" "00" "fe" // number, code, sub-code, reserved, client id
                     "0001"        // chunk count
                     "10" "c8"     // delay, wait
                     "0000"        // chunk index
                     "0004"        // chunk length
                     "00000004"    // byte-array length
                     "00000000")   // the compressed empty payload
                     .toHex());
    }

    void chunking_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // The chunk size: chunkSize when above 0, the setting 0 when -1,
        // otherwise the compressed size plus chunkDelta.
        QTest::addColumn<int>("chunkDelta");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QList<quint16>>("indices");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<quint16>>("produced");

        const QByteArray text = randomBytes(3000, 1);
        QTest::newRow("empty payload") << QByteArray() << 0 << 1128 << QList<quint16>() << 1 << QList<quint16>{0};
        QTest::newRow("exactly one chunk") << text << 0 << 0 << QList<quint16>() << 1 << QList<quint16>{0};
        // The chunk size is one less than the compressed size, so chunk 1 holds a single byte.
        QTest::newRow("one byte over") << text << -1 << 0 << QList<quint16>() << 2 << QList<quint16>{0, 1};
        QTest::newRow("chunk size 0 is the default") << randomBytes(2500, 2) << 0 << -1 << QList<quint16>() << 3
                                                     << QList<quint16>{0, 1, 2};
        // The compressed block has 401 to 500 bytes, thus 5 chunks of up to 100. The count stays 5
        // though two are sent, and asking for 2, 0 gives 0, 2.
        QTest::newRow("chosen chunks in order") << randomBytes(480, 3) << 0 << 100 << QList<quint16>{2, 0} << 5
                                                << QList<quint16>{0, 2};
        QTest::newRow("chunk out of range") << randomBytes(480, 3) << 0 << 100 << QList<quint16>{7} << 5
                                            << QList<quint16>();
    }

    void chunking()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, chunkDelta);
        QFETCH(int, chunkSize);
        QFETCH(QList<quint16>, indices);
        QFETCH(int, count);
        QFETCH(QList<quint16>, produced);

        const QByteArray compressed = qCompress(payload, 9);
        // Turns the row's choice into a size: 100 stays 100, -1 becomes 0 for toDatagrams, and 0
        // becomes the compressed size plus the delta. effective is the size the chunks must then
        // have, with the default in place of 0.
        const int size = chunkSize > 0 ? chunkSize : chunkSize < 0 ? 0 : compressed.size() + chunkDelta;
        const int effective = size ? size : packetUdp::defaultChunkSize;
        const packetUdp p(Enums::RC_ManagerToClient, Enums::RC_SelectData, 12, 4, payload);
        const QList<QByteArray> datagrams = p.toDatagrams(2, 100, indices, quint16(size));

        QCOMPARE(datagrams.size(), produced.size());
        QByteArray joined;
        for (int n = 0; n < datagrams.size(); ++n) {
            packetUdp header;
            udpChunk chunk;
            QVERIFY(packetUdp::parseDatagram(datagrams[n], header, chunk));
            QVERIFY(header.hasMarker());
            QCOMPARE(header.code, qint8(106));
            QCOMPARE(header.subcode, qint8(5));
            QCOMPARE(header.number, quint8(12));
            QCOMPARE(header.clientId, quint8(4));
            QCOMPARE(int(chunk.count), count);
            QCOMPARE(chunk.delay, quint8(2));
            QCOMPARE(chunk.wait, quint8(100));
            QCOMPARE(chunk.index, produced[n]);
            // Chunk 2 at size 100 must hold the compressed bytes 200 to 299; for the last chunk
            // mid gives the shorter rest.
            QCOMPARE(chunk.data, compressed.mid(chunk.index * effective, effective));
            joined += chunk.data;
        }
        if (indices.isEmpty()) {
            QCOMPARE(joined, compressed);
            QCOMPARE(qUncompress(joined), payload);
        }
    }

    // The count, index and length fields are 16 bits wide.
    void tooManyChunksIsRefused()
    {
        const packetUdp p(Enums::RC_ClientToManager, Enums::RC_ImportData, 1, 1, randomBytes(70000, 4));
        // Guards the test's own premise: with chunk size 1 the count equals the compressed size,
        // which must not fit in 16 bits. At size 2 the count, rounded up, is near 35000 and fits.
        QVERIFY(qCompress(p.payload, 9).size() > 65535);
        QVERIFY(p.toDatagrams(1, 1, {}, 1).isEmpty());
        QCOMPARE(p.toDatagrams(1, 1, {}, 2).size(), (qCompress(p.payload, 9).size() + 1) / 2);
    }

    void malformedDatagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        // header 56454b 01 6a 04 00 02, count 1, delay 1, wait 1, index 0
        const QByteArray head = hex("56454b016a04000200010101" "0000");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << hex("56454b016a040002");
        QTest::newRow("no chunk length") << head;
        // The chunk length is written twice, as 16 bits and as the array's 32 bits; here 4 stands
        // against 5.
        QTest::newRow("lengths disagree") << head + hex("0004" "00000005" "0000000000");
        // ffffffff is how QDataStream writes a null byte array; it is refused though the chunk
        // length says 0.
        QTest::newRow("null array") << head + hex("0000" "ffffffff");
        QTest::newRow("chunk cut short") << head + hex("0004" "00000004" "000000");
        QTest::newRow("bytes after the chunk") << head + hex("0004" "00000004" "00000000" "ff");
    }

    void malformedDatagrams()
    {
        QFETCH(QByteArray, datagram);
        packetUdp header;
        udpChunk chunk;
        // A value that no row contains, so a parser that fills chunk before it has checked the
        // whole datagram is found out.
        chunk.index = 77;
        QVERIFY(!packetUdp::parseDatagram(datagram, header, chunk));
        QCOMPARE(chunk.index, quint16(77)); // left as it was
    }

    void everyCutOfADatagramIsRefused()
    {
        const packetUdp p(Enums::RC_ManagerToClient, Enums::RC_FormData, 3, 1, "L||;1||:a||,b");
        const QByteArray whole = p.toDatagrams(1, 1, {}, 1128).first();
        packetUdp header;
        udpChunk chunk;
        // The whole datagram has to pass first; otherwise the refusals below would prove nothing
        // about the cuts.
        QVERIFY(packetUdp::parseDatagram(whole, header, chunk));
        for (int size = 0; size < whole.size(); ++size)
            QVERIFY2(!packetUdp::parseDatagram(whole.left(size), header, chunk), qPrintable(QString::number(size)));
    }

    void foreignMarkerIsReadForTheCaller()
    {
        QByteArray datagram = packetUdp(Enums::RC_Confirm, 9, "110").toDatagrams(1, 1, {}, 1128).first();
        datagram[0] = 'X';
        packetUdp header;
        udpChunk chunk;
        // A wrong marker does not make parseDatagram return false. Code that calls it has to ask
        // hasMarker itself.
        QVERIFY(packetUdp::parseDatagram(datagram, header, chunk));
        QVERIFY(!header.hasMarker());
        QCOMPARE(QByteArray(header.magic, 3), QByteArray("XEK"));
    }

    void headerRead()
    {
        const QByteArray datagram = packetUdp(Enums::RC_Heartbeat, 0, 0, 17, "112").toDatagrams(1, 1, {}, 1128).first();
        {
            QDataStream in(datagram);
            packetUdp p;
            in >> p;
            QCOMPARE(in.status(), QDataStream::Ok);
            QCOMPARE(QByteArray(p.magic, 3), QByteArray("VEK"));
            QCOMPARE(p.code, qint8(112));
            QCOMPARE(p.clientId, quint8(17));
            // The header is 3 marker bytes and 5 fields of one byte, so the stream now stands at
            // the chunk count.
            QCOMPARE(in.device()->pos(), qint64(8));
        }
        // Six bytes still hold the marker, number, code and sub-code, yet the code and number in p
        // must stay as they were: a header that breaks off is not stored in part.
        QDataStream cut(datagram.left(6));
        packetUdp p(Enums::RC_Login, 5, "kept");
        cut >> p;
        QVERIFY(cut.status() != QDataStream::Ok);
        QCOMPARE(p.code, qint8(2));
        QCOMPARE(p.number, quint8(5));
    }

    // Bytes from anywhere must never crash the reader.
    void randomBytesDoNotCrash()
    {
        QRandomGenerator random(5);
        const QByteArray valid = packetUdp(Enums::RC_ManagerToClient, 4, 1, 1, "abc").toDatagrams(1, 1, {}, 1128).first();
        for (int round = 0; round < 2000; ++round) {
            // Odd rounds change one byte of a valid datagram, which gets further into the parser
            // than noise does; even rounds take 0 to 39 random bytes.
            QByteArray bytes = round % 2 ? valid : randomBytes(random.bounded(40), round);
            if (round % 2)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            packetUdp header;
            udpChunk chunk;
            // A changed datagram may be accepted, for example when the byte hit is the packet
            // number. The chunk must then account for all but the 20 fixed bytes.
            if (packetUdp::parseDatagram(bytes, header, chunk))
                QCOMPARE(int(chunk.data.size()), bytes.size() - 20);
        }
    }
};

QTEST_GUILESS_MAIN(tst_PacketUdp)
#include "tst_packetudp.moc"
