#include "network/base64bytes.h"
#include "tests/support/samplebytes.h"

#include <QtTest>

// The file store's Base64 must give exactly Qt's texts and bytes, also for
// texts a peer may send with padding, line breaks or stray characters.
class tst_Base64Bytes : public QObject
{
    Q_OBJECT
private slots:
    void encodeAsQt_data();
    void encodeAsQt();
    void decodeAsQt_data();
    void decodeAsQt();
};

void tst_Base64Bytes::encodeAsQt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (int size : {0, 1, 2, 3, 4, 5, 6, 7, 255, 256, 257, 4099})
        QTest::addRow("%d bytes", size) << sampleBytes(size);
    QTest::newRow("all ones") << QByteArray(10, '\xff');
}

void tst_Base64Bytes::encodeAsQt()
{
    QFETCH(QByteArray, bytes);
    QByteArray text(base64Bytes::encodedSize(bytes.size()), '?');
    base64Bytes::encodeTo(bytes.constData(), bytes.size(), text.data());
    QCOMPARE(text, bytes.toBase64());
    // Over one buffer, the bytes at its end.
    QByteArray inPlace(base64Bytes::encodedSize(bytes.size()), '?');
    std::copy(bytes.constBegin(), bytes.constEnd(), inPlace.end() - bytes.size());
    base64Bytes::encodeInPlace(inPlace.data(), bytes.size());
    QCOMPARE(inPlace, bytes.toBase64());
}

void tst_Base64Bytes::decodeAsQt_data()
{
    QTest::addColumn<QByteArray>("text");
    for (int size : {0, 1, 2, 3, 4, 5, 1000, 1001, 1002})
        QTest::addRow("clean %d", size) << sampleBytes(size).toBase64();
    QByteArray broken = sampleBytes(300).toBase64();
    broken.insert(76, "\r\n");
    broken.insert(200, '\n');
    QTest::newRow("line breaks") << broken;
    QTest::newRow("padding inside") << QByteArray("aGk=aGk=b2s=");
    QTest::newRow("stray characters") << QByteArray("aG!k*b2s=-_.");
    QTest::newRow("unpadded tail") << QByteArray("aGVsbG8");
    QTest::newRow("one character left") << QByteArray("aGVsb");
    QTest::newRow("high bytes") << QByteArray("aGk\xc3\xa9=b2s=");
}

void tst_Base64Bytes::decodeAsQt()
{
    QFETCH(QByteArray, text);
    QCOMPARE(base64Bytes::decode(text.constData(), text.size()), QByteArray::fromBase64(text));
    // Over the text's own buffer, behind a lead as in a message.
    QByteArray buffer = "{\"" + text;
    const int count = base64Bytes::decodeTo(buffer.constData() + 2, text.size(), buffer.data());
    QCOMPARE(buffer.left(count), QByteArray::fromBase64(text));
}

QTEST_MAIN(tst_Base64Bytes)
#include "tst_base64bytes.moc"
