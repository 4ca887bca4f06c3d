/*
 * Tests the EAN-13 class in two stages: the code, check digit and module string it derives from
 * the digits, and the picture it paints from them. Pictures are probed at single pixels or scanned
 * back into digits by the reader. The probes address columns by module number, counted over the
 * 113 modules of a full symbol, quiet zones included. Painting also has to end the painter it is
 * given, even when there is nothing to draw.
 */
#include "barcode/ean13.h"
#include "tests/support/barcodereader.h"

#include <QPainter>
#include <QtTest>

namespace {

// The parts are quiet zone 9, guard 3, six digits of 7, centre guard 5, six digits of 7, guard 3
// and quiet zone 9, together 113 modules. The first digit has no bars of its own: it selects which
// of two patterns each left-hand digit uses, so 4 and 5 give different sequences.
const char *const symbol4006381333931 =
    "000000000" "101" "0001101" "0100111" "0101111" "0111101" "0001001" "0110011" "01010"
    "1000010" "1000010" "1000010" "1110100" "1000010" "1100110" "101" "000000000";
const char *const symbol4006381333930 =
    "000000000" "101" "0001101" "0100111" "0101111" "0111101" "0001001" "0110011" "01010"
    "1000010" "1000010" "1000010" "1110100" "1000010" "1110010" "101" "000000000";
const char *const symbol5901234123457 =
    "000000000" "101" "0001011" "0100111" "0110011" "0010011" "0111101" "0011101" "01010"
    "1100110" "1101100" "1000010" "1011100" "1001110" "1000100" "101" "000000000";

const int dpi300 = 11811; // dots per metre

// A one-bit picture of the symbol's nominal size at 300 dpi, times a factor.
QImage nominalPicture(double factor)
{
    // At factor 1 this is 440 by 306 pixels, just under 4 pixels a module. The pixels are left
    // unset, so tests that paint on it directly rely on paint to lay the white ground.
    QImage image(int(37.29 * factor * 300 / 25.4), int(25.93 * factor * 300 / 25.4), QImage::Format_Mono);
    image.setDotsPerMeterX(dpi300);
    image.setDotsPerMeterY(dpi300);
    return image;
}

QImage painted(const QString &digits, QImage image, bool antialias = false)
{
    Ean13 ean(digits);
    // paint ends the painter, so the image can be returned while the painter object still exists.
    QPainter painter(&image);
    ean.paint(QRectF(0, 0, image.width(), image.height()), &painter, antialias);
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Rows from the top that are dark in a column before the first light one.
int darkFromTop(const QImage &image, int x)
{
    int y = 0;
    while (y < image.height() && dark(image, x, y))
        ++y;
    return y;
}

// Column at the middle of a module of the 113.
int moduleColumn(const QImage &image, int module)
{
    // Half a module is added to land inside the bar and not on its edge: in a picture 440 wide,
    // module 9 gives int(9.5 * 440 / 113) = 36.
    return int((module + 0.5) * image.width() / 113);
}

} // namespace

class tst_Ean13 : public QObject
{
    Q_OBJECT
private slots:
    void encode_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("checkDigit");
        QTest::addColumn<QString>("modules");
        QTest::newRow("twelve digits") << "400638133393" << "4006381333931" << 1 << symbol4006381333931;
        // A check digit is worked out and appended even when thirteen digits are given. With
        // weights 1 and 3 in turn from the left, these sum to 90, so it is 0; ending in 0 instead
        // of 1 they sum to 89, so it is 1. The bars show only the first thirteen.
        QTest::newRow("thirteen digits kept") << "4006381333931" << "40063813339310" << 0 << symbol4006381333931;
        QTest::newRow("wrong check digit drawn as given")
            << "4006381333930" << "40063813339301" << 1 << symbol4006381333930;
        QTest::newRow("first digit 5") << "590123412345" << "5901234123457" << 7 << symbol5901234123457;
        QTest::newRow("beyond thirteen cut")
            << "40063813339319876" << "40063813339310" << 0 << symbol4006381333931;
    }
    void encode()
    {
        QFETCH(QString, digits);
        QFETCH(QString, code);
        QFETCH(int, checkDigit);
        QFETCH(QString, modules);
        Ean13 ean(digits);
        QCOMPARE(ean.code(), code);
        QCOMPARE(ean.checkDigit(), checkDigit);
        QCOMPARE(ean.moduleString(), modules);
        QCOMPARE(BarcodeReader::ean13Digits(BarcodeReader::runsOfModules(modules)), code.left(13));
    }

    void nonDigitsCountAsZero()
    {
        Ean13 withLetter("40063A133393");
        Ean13 withZero("400630133393");
        QCOMPARE(withLetter.moduleString(), withZero.moduleString());
        QCOMPARE(withLetter.checkDigit(), withZero.checkDigit());
        QCOMPARE(withLetter.code().left(12), QString("40063A133393"));
    }

    void shortCode()
    {
        // The check digit follows the digits present: 1 + 3*2 + 3 + 3*4 + 5 = 27, so 3 is
        // appended. The five digits after the first fill the left half and the right half stays
        // empty, which leaves 64 modules. They keep the width of 1/113 of the rectangle, so module
        // 70 is past the end.
        Ean13 ean("12345");
        QCOMPARE(ean.code(), QString("123453"));
        QCOMPARE(ean.moduleString(), QString("000000000" "101" "0010011" "0111101" "0011101" "0110001" "0100001"
                                             "01010" "101" "000000000"));
        const QImage image = painted("12345", nominalPicture(1));
        // The existing modules are drawn, nothing beyond them.
        QVERIFY(dark(image, moduleColumn(image, 9), 10));
        QVERIFY(!dark(image, moduleColumn(image, 70), 10));
    }

    void emptyTextChangesNothing()
    {
        Ean13 ean("400638133393");
        ean.encode("");
        QCOMPARE(ean.code(), QString("4006381333931"));

        Ean13 empty("");
        QVERIFY(empty.moduleString().isEmpty());
        QImage image(100, 60, QImage::Format_RGB32);
        // A grey ground shows up even a white fill, which paint must not make for an empty code.
        image.fill(Qt::gray);
        QPainter painter(&image);
        empty.paint(QRectF(0, 0, 100, 60), &painter, false);
        QVERIFY(!painter.isActive());
        QCOMPARE(image.pixelColor(50, 30), QColor(Qt::gray));
    }

    void paintedSymbolReadsBack()
    {
        QImage image = nominalPicture(1);
        image.fill(1);
        Ean13 ean("400638133393");
        QPainter painter(&image);
        ean.paint(QRectF(0, 0, image.width(), image.height()), &painter, false);
        QVERIFY(!painter.isActive());
        QCOMPARE(BarcodeReader::readEan13(image, 10), QString("4006381333931"));
        // Quiet zones are white.
        QVERIFY(!dark(image, moduleColumn(image, 111), 10));
    }

    void drawEncodesFirst()
    {
        QImage image = nominalPicture(1);
        Ean13 ean("400638133393");
        QPainter painter(&image);
        ean.draw(QRectF(0, 0, image.width(), image.height()), &painter, false, "590123412345");
        QCOMPARE(BarcodeReader::readEan13(image, 10), QString("5901234123457"));
    }

    // Guard bars run to the bottom, digit bars stop above the 8-point digits, and the
    // first digit stands in the left quiet zone.
    void layout()
    {
        const QImage image = painted("400638133393", nominalPicture(1));
        const int h = image.height();
        // Modules 9, 55 and 103 are bars of the left, centre and right guards. Modules 59 and 99
        // below are bars of the first and last digits of the right half.
        QCOMPARE(darkFromTop(image, moduleColumn(image, 9)), h);
        QCOMPARE(darkFromTop(image, moduleColumn(image, 55)), h);
        QCOMPARE(darkFromTop(image, moduleColumn(image, 103)), h);

        // The height of 8 points in pixels, about 33.3, so the band under the digit bars must be
        // 34 to 50 pixels high.
        const double em = 8.0 * 300 / 72;
        const int digitBar = darkFromTop(image, moduleColumn(image, 59));
        const int band = h - digitBar;
        QVERIFY2(band >= em && band <= 1.5 * em, qPrintable(QString::number(band)));
        QCOMPARE(darkFromTop(image, moduleColumn(image, 99)), digitBar);

        const int quietEnd = moduleColumn(image, 8);
        bool digitInQuietZone = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x <= quietEnd; ++x) {
                if (dark(image, x, y)) {
                    QVERIFY(y >= digitBar);
                    digitInQuietZone = true;
                }
            }
        }
        QVERIFY(digitInQuietZone);
    }

    void digitsScaleWithTheRectangle()
    {
        const QImage nominal = painted("400638133393", nominalPicture(1));
        // The resolution stays at 300 dpi while the size doubles, so a font of fixed point size
        // would leave the band unchanged and fail here. The 3 pixels allow for rounding.
        const QImage doubled = painted("400638133393", nominalPicture(2));
        const int band = nominal.height() - darkFromTop(nominal, moduleColumn(nominal, 59));
        const int doubledBand = doubled.height() - darkFromTop(doubled, moduleColumn(doubled, 59));
        QVERIFY2(qAbs(doubledBand - 2 * band) <= 3, qPrintable(QString("%1 %2").arg(band).arg(doubledBand)));
        QCOMPARE(BarcodeReader::readEan13(doubled, 10), QString("4006381333931"));
    }

    void antialiasAsAsked()
    {
        auto greyPixels = [](bool antialias) {
            // At 140 pixels for 113 modules, bar edges fall between pixels, so antialiasing has to
            // leave grey ones. The format must hold grey, which the one-bit picture can't.
            QImage image(140, 98, QImage::Format_RGB32);
            image = painted("400638133393", image, antialias);
            int grey = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    grey += p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255);
                }
            }
            return grey;
        };
        QCOMPARE(greyPixels(false), 0);
        QVERIFY(greyPixels(true) > 0);
    }
};

// Painting the digits needs fonts, hence a GUI application, unlike the tests that only compare
// strings.
QTEST_MAIN(tst_Ean13)
#include "tst_ean13.moc"
