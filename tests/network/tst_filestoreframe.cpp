/*
 * Checks the framing of file store messages: an 8-byte big-endian length, a 4-byte big-endian
 * length, then the payload. A reader first calls peek, which judges the header and reports the
 * whole frame's size without consuming bytes. Once it says Ready, beginPayload and readPayload
 * take that one frame off the device.
 */
#include "network/filestoreframe.h"

#include <QBuffer>
#include <QtTest>

class tst_FileStoreFrame : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void peek_data();
    void peek();
    void takesOneFrame();
};

void tst_FileStoreFrame::layout()
{
    // The literal is split before "ab" because a and b are hex digits and would be read as part of
    // \x02. The size 14 is 8 + 4 + 2; it is passed explicitly since the data contains zero bytes.
    QCOMPARE(fileStoreFrame::build("ab"), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x02"
                                                     "\x00\x00\x00\x02"
                                                     "ab",
                                                     14));
    QCOMPARE(fileStoreFrame::build(QByteArray()), QByteArray(12, '\0'));
}

void tst_FileStoreFrame::peek_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("header");
    QTest::addColumn<qint64>("frameSize");
    const int incomplete = int(fileStoreFrame::Header::Incomplete);
    const int ready = int(fileStoreFrame::Header::Ready);
    const int broken = int(fileStoreFrame::Header::Broken);
    QTest::newRow("nothing") << QByteArray() << incomplete << qint64(0);
    QTest::newRow("fewer than 8") << QByteArray(5, '\0') << incomplete << qint64(0);
    QTest::newRow("length only") << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x03", 8) << incomplete << qint64(0);
    // Ready means the 12 header bytes are valid, not that the payload has arrived: one of 3 bytes
    // is here, and the size is 12 + 3 = 15.
    QTest::newRow("payload on its way") << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x03x", 13)
                                        << ready << qint64(15);
    // The first length may also count the 4 bytes of the second: 7 = 4 + 3. The frame is still 15
    // bytes. A first length of 5, as in the next row, fits neither form.
    QTest::newRow("length with the array's 4") << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00\x03xyz", 15)
                                               << ready << qint64(15);
    QTest::newRow("lengths differ") << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x03xyz", 15)
                                    << broken << qint64(0);
    QTest::newRow("negative") << QByteArray("\x80\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x03xyz", 15) << broken
                              << qint64(0);
    // The limit is inclusive: 0x40000000 is 2^30 and passes, one more is Broken. The header alone
    // decides, so no payload is needed.
    QTest::newRow("1 GiB") << QByteArray("\x00\x00\x00\x00\x40\x00\x00\x00\x40\x00\x00\x00", 12) << ready
                           << qint64(12) + (qint64(1) << 30);
    QTest::newRow("above 1 GiB") << QByteArray("\x00\x00\x00\x00\x40\x00\x00\x01\x40\x00\x00\x01", 12) << broken
                                 << qint64(0);
    // QDataStream writes 0xffffffff as the length of a null QByteArray; here it is refused.
    QTest::newRow("null array") << QByteArray("\x00\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff", 12) << broken
                                << qint64(0);
}

void tst_FileStoreFrame::peek()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, header);
    QFETCH(qint64, frameSize);
    // QBuffer works on bytes itself, not on a copy, so bytes has to outlive it.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    qint64 size = 0;
    QCOMPARE(int(fileStoreFrame::peek(&buffer, &size)), header);
    QCOMPARE(size, frameSize);
    // Peeking takes nothing.
    QCOMPARE(buffer.pos(), qint64(0));
}

void tst_FileStoreFrame::takesOneFrame()
{
    QByteArray bytes = fileStoreFrame::build(R"({"a":"1"})") + fileStoreFrame::build("next");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    qint64 size = 0;
    // The first frame takes 12 + 9 = 21 bytes. Reading past that would spoil the second header, so
    // the second round proves that the first stopped in the right place.
    for (const QByteArray &expected : {QByteArray(R"({"a":"1"})"), QByteArray("next")}) {
        QCOMPARE(fileStoreFrame::peek(&buffer, &size), fileStoreFrame::Header::Ready);
        QByteArray payload = fileStoreFrame::beginPayload(&buffer, size);
        // Starts at zero for each frame, as readPayload is handed it by pointer along with the
        // array to fill.
        qint64 received = 0;
        QVERIFY(fileStoreFrame::readPayload(&buffer, payload, &received));
        QCOMPARE(payload, expected);
    }
    QVERIFY(buffer.atEnd());
}

QTEST_MAIN(tst_FileStoreFrame)
#include "tst_filestoreframe.moc"
