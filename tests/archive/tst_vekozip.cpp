/*
 * Checks that a text written as one compressed block reads back unchanged, and that damaged,
 * missing or foreign files are reported instead of passing for empty text. Most tests build bytes
 * or a path in one shared temporary folder, call the static vekoZip functions and then look at
 * both the result and the error text. The two must be read together, because an empty result is
 * also what a valid empty text gives. The last test compares the quick look at a block's announced
 * length with what a full read accepts.
 */
#include "archive/vekozip.h"

#include "tests/support/filecontents.h"
#include "tests/support/foldertree.h"
#include "tests/support/zipbuilder.h"
#include "tests/support/zlibblock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

class tst_vekoZip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void damaged_data();
    void damaged();
    void missingFile();
    void unwritablePath();
    void replacesWholeFile();
    void announcedLength_data();
    void announcedLength();

private:
    // Shared by all tests and rows and deleted with the test object. Rows of one test reuse the
    // same file name, so each row has to write its file anew.
    QTemporaryDir dir;
};

void tst_vekoZip::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("json") << QStringLiteral(R"({"OO":{"OL":[]},"n":"Склад ü"})");
    // qCompress() turns no input into four zero bytes, a length of 0 with no stream behind it.
    // Reading that must succeed, while the "header only" row of damaged_data() has four bytes
    // announcing 5016 and must fail.
    QTest::newRow("empty") << QString();
    // Larger than one inflate chunk, and well compressible.
    QTest::newRow("large") << QString(300000, QLatin1Char('x')) + QStringLiteral("end");
}

void tst_vekoZip::roundTrip()
{
    QFETCH(QString, text);
    const QString path = dir.filePath(QStringLiteral("round.vst"));
    QString error;
    QVERIFY(vekoZip::writeCompressedFile(path, text, &error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), qCompress(text.toUtf8(), 9)); // the file is one level-9 block
    file.close();

    // A marker text: if it is still there after the read, success left the caller's string alone.
    error = QStringLiteral("unset");
    QCOMPARE(vekoZip::readCompressedFile(path, &error), text.toUtf8());
    QCOMPARE(error, QStringLiteral("unset")); // no error reported
}

void tst_vekoZip::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = qCompress(QByteArray(5000, 'a') + "tail of the text", 9);
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5a);
    QByteArray wrongLength = good;
    // The length is big-endian, so index 3 is its lowest byte: 5016 becomes 5017 while the stream
    // still holds 5016 bytes.
    wrongLength[3] = char(wrongLength[3] + 1);
    QByteArray huge = good;
    // Changes the highest byte of the length, which then announces over two billion bytes for a
    // tiny stream.
    huge[0] = char(0x7f);
    QTest::newRow("truncated") << good.left(good.size() - 5);
    QTest::newRow("header only") << good.left(4);
    QTest::newRow("short") << QByteArray("\x00\x01", 2);
    QTest::newRow("flipped byte") << flipped;
    QTest::newRow("length differs") << wrongLength;
    QTest::newRow("huge length") << huge;
    // Read as a length, the first four characters would also announce about two billion bytes.
    QTest::newRow("plain text") << QByteArray(R"({"OO":{"OL":[]}})");
    QTest::newRow("empty file") << QByteArray();
}

// A damaged structure file must never read as an empty structure.
void tst_vekoZip::damaged()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath(QStringLiteral("damaged.vst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    QString error;
    QVERIFY(vekoZip::readCompressedFile(path, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    // Starts as true so that only the call itself can turn it to false.
    bool ok = true;
    QVERIFY(vekoZip::uncompressBlock(bytes, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_vekoZip::missingFile()
{
    QString error;
    QVERIFY(vekoZip::readCompressedFile(dir.filePath(QStringLiteral("none.vst")), &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void tst_vekoZip::unwritablePath()
{
    QString error;
    // Missing parent folders are not created; the write fails instead.
    QVERIFY(!vekoZip::writeCompressedFile(dir.filePath(QStringLiteral("no/such/dir/x.vst")),
                                          QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!vekoZip::writeCompressedFile(dir.path(), QStringLiteral("x"))); // a folder
}

void tst_vekoZip::replacesWholeFile()
{
    const QString path = dir.filePath(QStringLiteral("replace.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QString(2000, QLatin1Char('l'))));
    // The second text is much shorter, so remains of the first would show up in the read below.
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral("short")));
    QCOMPARE(vekoZip::readCompressedFile(path), QByteArray("short"));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("replace*")}, QDir::Files),
             QStringList({QStringLiteral("replace.vst")})); // no temporary file left
}

void tst_vekoZip::announcedLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("block"); // a compressed block the read takes
    const QByteArray text = QByteArray(R"(<DB ver="5.1"><OO nid="1" seq=""/></DB>)").repeated(100);
    QTest::newRow("qCompress") << qCompress(text, 9) << true;
    // 14 window bits mean 2^14 = 16384 bytes. The first stream byte differs with the window size,
    // so a check for the usual 0x78 alone would miss this row and the next.
    QTest::newRow("window of 16 KB") << zlibBlock(text, 14) << true;
    QTest::newRow("window of 512 bytes") << zlibBlock(text, 9) << true;
    QByteArray dictionary = qCompress(text, 9);
    // 0x78BB is 30907 = 31 * 997, so the header check still holds, and bit 0x20 asks for a
    // dictionary the reader does not have.
    dictionary[5] = char(0xBB); // a valid check, with the preset dictionary flag
    QTest::newRow("preset dictionary") << dictionary << false;
    QByteArray method = qCompress(text, 9);
    // The low four bits name the method: 7 here, where deflate is 8.
    method[4] = char(0x77);
    QTest::newRow("no deflate") << method << false;
    const QString zip = dir.filePath(QStringLiteral("older.zip"));
    QVERIFY(ZipBuilder().add("r4", text).write(zip));
    QTest::newRow("zip") << fileContents(zip) << false;
    QTest::newRow("plain XML") << QByteArray("<?xml version=\"1.0\"?>") + text << false;
}

// The length a compressed block announces is trusted for a refusal only
// when a zlib stream the read would inflate follows it.
void tst_vekoZip::announcedLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, block);
    const QString path = dir.filePath(QStringLiteral("announced.vst"));
    // Four length bytes and the two bytes of the zlib header must be there for the check to have
    // something to judge.
    QVERIFY(bytes.size() > 6 && writeFile(path, bytes));
    const qint64 announced = qFromBigEndian<quint32>(bytes.constData());
    // The limit is exclusive. The text has 3900 bytes, so a block exceeds 3899 but not 3900; the
    // other rows exceed neither, whatever number their first bytes form.
    QCOMPARE(vekoZip::announcesMoreThan(path, announced - 1), block);
    QVERIFY(!vekoZip::announcesMoreThan(path, announced));
    QString error;
    // Ties both functions together: what counts as a block above is also what the full read can
    // inflate.
    QCOMPARE(vekoZip::readCompressedFile(path, &error).isEmpty(), !block);
}

QTEST_GUILESS_MAIN(tst_vekoZip)
#include "tst_vekozip.moc"
