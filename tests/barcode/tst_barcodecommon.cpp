/*
 * Checks which texts count as a number for the barcode classes: each data row pairs a text with
 * the expected verdict, and one test method compares them. A last test pins down that the base
 * class encodes nothing yet keeps the text it was given.
 */
#include "barcode/barcodecommon.h"

#include <QtTest>

class tst_BarcodeCommon : public QObject
{
    Q_OBJECT
private slots:
    void isNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << "0012" << true;
        QTest::newRow("blanks around") << " 12\t" << true;
        QTest::newRow("plus sign") << "+5" << true;
        QTest::newRow("minus sign") << "-5" << true;
        QTest::newRow("blank inside") << "1 000" << false;
        QTest::newRow("group separator") << "1,000" << false;
        QTest::newRow("decimal point") << "1.5" << false;
        QTest::newRow("hexadecimal") << "0x10" << false;
        QTest::newRow("letter") << "12a4" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank only") << "  " << false;
        // The value decides, not the length: it must fit a signed 64-bit integer, -2^63 to 2^63-1.
        // So nineteen digits can pass and twenty fail, while a long run of zeros before a 1 still
        // passes as 1.
        QTest::newRow("largest") << "9223372036854775807" << true;
        QTest::newRow("one above largest") << "9223372036854775808" << false;
        QTest::newRow("smallest") << "-9223372036854775808" << true;
        QTest::newRow("one below smallest") << "-9223372036854775809" << false;
        QTest::newRow("twenty digits") << "12345678901234567890" << false;
        QTest::newRow("leading zeros beyond nineteen") << "0000000000000000000000001" << true;
    }
    void isNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(BarcodeCommon::isNumber(text), number);
    }

    void baseEncodesNothing()
    {
        BarcodeCommon base("123");
        QVERIFY(base.encode().isEmpty());
        QCOMPARE(base.text(), QString("123"));
    }
};

QTEST_GUILESS_MAIN(tst_BarcodeCommon)
#include "tst_barcodecommon.moc"
