/*
 * Checks that a file's bytes and some JSON fields become one compact JSON text, with the bytes in
 * base64 under cont64, and come back out of it. The build tests compare exact text and two sources
 * of bytes, an array and an open device. The read tests run one table through both read and
 * readInPlace and expect equal results. The table holds texts in which the content is hard to
 * find, and sizes around maxFields.
 */
#include "network/filestoremessage.h"
#include "tests/support/samplebytes.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QtTest>

class tst_FileStoreMessage : public QObject
{
    Q_OBJECT
private slots:
    void buildIsCompactJson();
    void buildFromAFile_data();
    void buildFromAFile();
    void read_data();
    void read();
};

void tst_FileStoreMessage::buildIsCompactJson()
{
    // The fn value holds an escaped "cont64":"" that must stay plain text. The bytes 00 01 fe give
    // AAH+, and the key lands between code and fn because QJsonObject keeps its keys sorted.
    const QJsonObject fields {{"code", "3"}, {"fn", "say \"cont64\":\"\" here"}, {"rid", "2"}};
    const QByteArray json = fileStoreMessage::build(fields, QByteArray("\x00\x01\xfe", 3));
    QCOMPARE(json, QByteArray(R"({"code":"3","cont64":"AAH+","fn":"say \"cont64\":\"\" here","rid":"2"})"));
    QJsonObject expected = fields;
    expected.insert("cont64", "AAH+");
    QCOMPARE(QJsonDocument::fromJson(json).object(), expected);
}

void tst_FileStoreMessage::buildFromAFile_data()
{
    QTest::addColumn<int>("size");
    // Sizes 0 to 3 meet the base64 endings: 3 bytes fill a group, 1 leaves == and 2 leave =. 70001
    // is two over a multiple of three, so a long file ends padded as well.
    for (int size : {0, 1, 2, 3, 100, 70001})
        QTest::addRow("%d bytes", size) << size;
}

// The file read straight into its message gives the text of its bytes.
void tst_FileStoreMessage::buildFromAFile()
{
    QFETCH(int, size);
    QByteArray bytes = sampleBytes(size);
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject fields {{"code", "3"}, {"fn", "a.bin"}};
    QCOMPARE(fileStoreMessage::build(fields, &file, 12), fileStoreMessage::build(fields, bytes, 12));
}

void tst_FileStoreMessage::read_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("fn");
    QTest::addColumn<bool>("hasContent");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plain") << QByteArray(R"({"cont64":"aGk=","fn":"a"})") << true << "a" << true << QByteArray("hi");
    QTest::newRow("spaces") << QByteArray(" { \"fn\" : \"a\" ,\n \"cont64\" : \"aGk=\" } ") << true << "a" << true
                            << QByteArray("hi");
    // The first cont64 in this text is inside the fn string, behind escaped quotes. The later,
    // real key counts: b2s= decodes to ok, while aGk= would give hi.
    QTest::newRow("key inside a value") << QByteArray(R"({"fn":"x\",\"cont64\":\"aGk=","cont64":"b2s="})") << true
                                        << R"(x","cont64":"aGk=)" << true << QByteArray("ok");
    QTest::newRow("escaped content") << QByteArray(R"({"cont64":"aG\u0073=","fn":"a"})") << true << "a" << true
                                     << QByteArray("hk");
    QTest::newRow("no content") << QByteArray(R"({"error":"-1"})") << true << QString() << false << QByteArray();
    // Present but empty: has is true here and false in the row above, though bytes is empty in
    // both.
    QTest::newRow("empty content") << QByteArray(R"({"cont64":"","fn":"e"})") << true << "e" << true << QByteArray();
    QTest::newRow("not an object") << QByteArray(R"(["cont64"])") << false << QString() << false << QByteArray();
    QTest::newRow("broken after the content") << QByteArray(R"({"cont64":"aGk=","fn":)") << false << QString()
                                              << false << QByteArray();
    // Some writers escape every slash; the content is still read in the text.
    QTest::newRow("escaped slashes") << QByteArray(R"({"cont64":"\/\/8=","fn":"s"})") << true << "s" << true
                                     << QByteArray("\xff\xff");
    // Past the bound only the parser's part counts: the fields, or a text
    // without a plain content.
    const int most = fileStoreMessage::maxFields;
    const QByteArray content = "\"cont64\":\"" + QByteArray(most, 'A') + "\"";
    const QByteArray fields = R"({"fn":"f","x":")";
    QTest::newRow("large content") << "{" + content + R"(,"fn":"f"})" << true << "f" << true
                                   << QByteArray(most / 4 * 3, '\0');
    // Without the A characters the text has exactly maxFields bytes: the 14 left free are the
    // closing quote and comma (2), the bare content member (11) and the brace (1). One more x, in
    // the next row, and the read fails.
    QTest::newRow("fields at the bound")
        << fields + QByteArray(most - fields.size() - 14, 'x') + R"(",)" + content + "}" << true << "f" << true
        << QByteArray(most / 4 * 3, '\0');
    QTest::newRow("fields past the bound")
        << fields + QByteArray(most - fields.size() - 13, 'x') + R"(",)" + content + "}" << false << QString()
        << false << QByteArray();
    QTest::newRow("a whole text past the bound")
        << "{\"fn\":\"f\",\"x\":[" + QByteArray("0,").repeated(most / 2) + "0]}" << false << QString() << false
        << QByteArray();
}

void tst_FileStoreMessage::read()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, fn);
    QFETCH(bool, hasContent);
    QFETCH(QByteArray, content);
    QJsonObject fields;
    QByteArray bytes;
    bool has = false;
    QCOMPARE(fileStoreMessage::read(json, &fields, &bytes, &has), ok);
    if (!ok) {
        // A copy, since readInPlace may write into the text it is given.
        QByteArray text = json;
        QVERIFY(!fileStoreMessage::readInPlace(text, &fields, &bytes, &has));
        return;
    }
    QCOMPARE(fields.value("fn").toString(), fn);
    QVERIFY(!fields.contains("cont64"));
    QCOMPARE(has, hasContent);
    QCOMPARE(bytes, content);
    // Decoded over the text itself, the same.
    QByteArray text = json;
    QJsonObject inPlaceFields;
    QByteArray inPlaceBytes;
    QVERIFY(fileStoreMessage::readInPlace(text, &inPlaceFields, &inPlaceBytes, &has));
    QCOMPARE(inPlaceFields, fields);
    QCOMPARE(has, hasContent);
    QCOMPARE(inPlaceBytes, content);
}

QTEST_MAIN(tst_FileStoreMessage)
#include "tst_filestoremessage.moc"
