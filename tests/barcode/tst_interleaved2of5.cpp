/*
 * Tests the Interleaved 2 of 5 encoder against exact module strings and by reading the bars back
 * into digits. It also fixes that text() returns the digits as encoded, with any added zero, and
 * that unsuitable text gives an empty result.
 */
#include "barcode/interleaved2of5.h"
#include "tests/support/barcodereader.h"

#include <QtTest>

class tst_Interleaved2of5 : public QObject
{
    Q_OBJECT
private slots:
    void modules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encodedText");
        QTest::addColumn<QString>("modules");
        // The first digit of a pair sets the five bars and the second the five spaces between
        // them; wide is two modules, narrow one. For "12" the bars run 2,1,1,1,2 and the spaces
        // 1,2,1,1,2. Each digit thus takes 7 modules, and start and stop add 4 each.
        QTest::newRow("one pair") << "12" << "12" << "1010" "11010010101100" "1101";
        QTest::newRow("odd length gets a zero") << "5" << "05" << "1010" "10010110011010" "1101";
        QTest::newRow("leading zeros kept") << "0001" << "0001"
                                            << "1010" "10101100110010" "10010110110100" "1101";
        QTest::newRow("ten digits")
            << "1234567890" << "1234567890"
            << "1010" "11010010101100" "11011010010100" "11010011001010" "10010101100110"
               "10110100110010" "1101";
    }
    void modules()
    {
        QFETCH(QString, text);
        QFETCH(QString, encodedText);
        QFETCH(QString, modules);
        Interleaved2of5 encoder(text);
        const QString result = encoder.encode();
        QCOMPARE(result, modules);
        QCOMPARE(encoder.text(), encodedText);
        QCOMPARE(result.size(), 8 + 7 * encodedText.size());
        QCOMPARE(BarcodeReader::interleaved2of5Digits(BarcodeReader::runsOfModules(result)), encodedText);
    }

    void nineteenDigitsStillEncode()
    {
        // The largest signed 64-bit value. The zero that evens out its nineteen digits makes
        // twenty characters but leaves the value in range.
        Interleaved2of5 encoder("9223372036854775807");
        const QString result = encoder.encode();
        QCOMPARE(encoder.text(), QString("09223372036854775807"));
        QCOMPARE(result.size(), 8 + 7 * 20);
        QCOMPARE(BarcodeReader::interleaved2of5Digits(BarcodeReader::runsOfModules(result)),
                 QString("09223372036854775807"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "12a4";
        QTest::newRow("twenty digits") << "12345678901234567890";
        // BarcodeCommon::isNumber accepts signs and surrounding blanks, so these rows need a
        // stricter check, for digits only.
        QTest::newRow("sign") << "+123";
        QTest::newRow("minus sign") << "-123";
        QTest::newRow("trailing blank") << "1234 ";
        QTest::newRow("leading blank") << " 1234";
        QTest::newRow("empty") << "";
    }
    void refused()
    {
        QFETCH(QString, text);
        Interleaved2of5 encoder(text);
        QVERIFY(encoder.encode().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Interleaved2of5)
#include "tst_interleaved2of5.moc"
