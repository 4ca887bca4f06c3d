#include "archive/vekozip.h"

#include <QFile>
#include <QTemporaryDir>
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

private:
    QTemporaryDir dir;
};

void tst_vekoZip::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("json") << QStringLiteral(R"({"OO":{"OL":[]},"n":"Склад ü"})");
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
    wrongLength[3] = char(wrongLength[3] + 1);
    QByteArray huge = good;
    huge[0] = char(0x7f);
    QTest::newRow("truncated") << good.left(good.size() - 5);
    QTest::newRow("header only") << good.left(4);
    QTest::newRow("short") << QByteArray("\x00\x01", 2);
    QTest::newRow("flipped byte") << flipped;
    QTest::newRow("length differs") << wrongLength;
    QTest::newRow("huge length") << huge;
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
    QVERIFY(!vekoZip::writeCompressedFile(dir.filePath(QStringLiteral("no/such/dir/x.vst")),
                                          QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!vekoZip::writeCompressedFile(dir.path(), QStringLiteral("x"))); // a folder
}

void tst_vekoZip::replacesWholeFile()
{
    const QString path = dir.filePath(QStringLiteral("replace.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QString(2000, QLatin1Char('l'))));
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral("short")));
    QCOMPARE(vekoZip::readCompressedFile(path), QByteArray("short"));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("replace*")}, QDir::Files),
             QStringList({QStringLiteral("replace.vst")})); // no temporary file left
}

QTEST_GUILESS_MAIN(tst_vekoZip)
#include "tst_vekozip.moc"
