/*
 * Tests the Code 128 encoder by turning its module string ("1" for bar, "0" for space) back into
 * symbol values or text with the reader. The mode in the rows is 0 for automatic choice of code
 * set and 1, 2 or 3 for set A, B or C. One group of tests fixes the exact symbols, one sends whole
 * code sets there and back, and one expects an empty string for text that can't be encoded.
 */
#include "barcode/code128.h"
#include "tests/support/barcodereader.h"

#include <QtTest>

using Values = QVector<int>;
Q_DECLARE_METATYPE(Values)

namespace {

// In the text handed to the encoder these four characters stand for the function symbols. They lie
// above 127, where code set B ends, so they clash with no ordinary character of a set.
const QChar fnc1(200);
const QChar fnc2(201);
const QChar fnc3(202);
const QChar fnc4(203);

QString encoded(const QString &text, int mode)
{
    Code128 encoder(text, mode);
    return encoder.encode();
}

} // namespace

class tst_Code128 : public QObject
{
    Q_OBJECT
private slots:
    // Symbol values from the start to the stop (106), the check symbol before the stop.
    void symbols_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Values>("values");
        // The check symbol is the start value plus each value times its position, modulo 103. Here
        // 105 + 1*12 + 2*34 + 3*56 + 4*78 = 665, and 665 mod 103 = 47.
        QTest::newRow("digit pairs start in set C") << "12345678" << 0 << Values{105, 12, 34, 56, 78, 47, 106};
        QTest::newRow("odd last digit switches to set A")
            << "12345" << 0 << Values{105, 12, 34, 101, 21, 57, 106};
        QTest::newRow("lower case starts in set B, digits switch to C")
            << "ab12" << 0 << Values{104, 65, 66, 99, 12, 28, 106};
        QTest::newRow("single digit stays in set A, lower case switches to B")
            << "A1b" << 0 << Values{103, 33, 17, 100, 66, 13, 106};
        QTest::newRow("upper case after lower case switches to A")
            << "abC" << 0 << Values{104, 65, 66, 101, 35, 23, 106};
        QTest::newRow("single digit after lower case asks for set A")
            << "a1" << 0 << Values{104, 65, 101, 17, 10, 106};
        QTest::newRow("mixed text") << "A12345b" << 0 << Values{103, 33, 99, 12, 34, 101, 21, 100, 66, 99, 106};
        QTest::newRow("apostrophe") << "'" << 0 << Values{103, 7, 7, 106};
        QTest::newRow("FNC1 asks for set A first")
            << QString(fnc1) + "0112345678901231" << 0
            << Values{103, 102, 99, 1, 12, 34, 56, 78, 90, 12, 31, 69, 106};
        // The same value means different things in different sets: 100 is FNC4 in set B but the
        // switch to B in set A, and 101 is the reverse. Here 100 is FNC4, then 101 switches to A
        // for 33, the letter "A".
        QTest::newRow("FNC4 in set B") << "a" + QString(fnc4) + "A" << 0 << Values{104, 65, 100, 101, 33, 83, 106};
        QTest::newRow("FNC4 in set A") << "A" + QString(fnc4) << 0 << Values{103, 33, 101, 29, 106};
        QTest::newRow("set C even") << "1234" << 3 << Values{105, 12, 34, 82, 106};
        QTest::newRow("set C odd gets a zero") << "123" << 3 << Values{105, 1, 23, 49, 106};
        QTest::newRow("set A upper case") << "AB" << 1 << Values{103, 33, 34, 101, 106};
        QTest::newRow("set B upper case") << "AB" << 2 << Values{104, 33, 34, 102, 106};
    }
    void symbols()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(Values, values);
        const QString modules = encoded(text, mode);
        // Each symbol takes 11 modules except the stop, which takes 13. Seven values give 11 * 6 +
        // 13 = 79.
        QCOMPARE(modules.size(), 11 * (values.size() - 1) + 13);
        QVERIFY(modules.endsWith("110001110101" "1"));
        QCOMPARE(BarcodeReader::code128Values(BarcodeReader::runsOfModules(modules)), values);
    }

    // Every symbol of every code set, read back from the bars.
    void everySymbolReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QString setA, setB;
        // Starts at 1 because character 0 is refused, as refused_data shows.
        for (int c = 1; c < 96; ++c)
            setA += QChar(c);
        for (int c = 32; c < 128; ++c)
            setB += QChar(c);
        const QString functions = QString(fnc1) + fnc2 + fnc3 + fnc4;
        QTest::newRow("set A") << setA + functions << 1;
        QTest::newRow("set B") << setB + functions << 2;
        // Set C takes numbers of at most nineteen significant digits: nine pairs a symbol.
        for (int first = 0; first < 100; first += 9) {
            QString pairs;
            // Padding to two digits keeps the count even, so no zero is added and the text reads
            // back unchanged. The last row holds the pair 99 alone.
            for (int v = first; v < qMin(first + 9, 100); ++v)
                pairs += QString::number(v).rightJustified(2, '0');
            QTest::addRow("set C from %d", first) << pairs << 3;
        }
        QTest::newRow("automatic") << "Hello, World! 2024 " + QString(QChar(9)) + "x" << 0;
    }
    void everySymbolReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        const QString modules = encoded(text, mode);
        QVERIFY(!modules.isEmpty());
        QCOMPARE(BarcodeReader::code128Text(BarcodeReader::code128Values(BarcodeReader::runsOfModules(modules))),
                 text);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("lower case in set A") << "abc" << 1;
        QTest::newRow("control character in set B") << "a" + QString(QChar(9)) << 2;
        QTest::newRow("letter among digits in set C") << "12a4" << 3;
        QTest::newRow("no number in set C") << "abc" << 3;
        // BarcodeCommon::isNumber accepts a sign, so this row needs more than that check to be
        // refused: a sign has no place in a digit pair.
        QTest::newRow("sign in set C") << "+12" << 3;
        QTest::newRow("twenty digits in set C") << "12345678901234567890" << 3;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Код") << 0;
        QTest::newRow("code zero") << QString(QChar(0)) << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QVERIFY(encoded(text, mode).isEmpty());
    }

    void textIsKept()
    {
        // Three digits are an odd count, so the bars carry an added zero, but text() must still
        // return what was passed in.
        Code128 encoder("123", Code128::SetC);
        encoder.encode();
        QCOMPARE(encoder.text(), QString("123"));
    }
};

QTEST_GUILESS_MAIN(tst_Code128)
#include "tst_code128.moc"
