/*
 * Checks barcode pictures from the text to the painted pixels: which input gives no picture, how
 * many modules a text takes, where the bars land and whether the picture decodes to the same text.
 * Most tests go through render(), which encodes and paints; BarsOf skips the encoding and hands
 * drawBars() a module string of its own, so layout can be tested with chosen widths. In that
 * string a '1' is a bar and a '0' a gap, each scaled to a whole number of pixels. Positions are
 * measured on the top pixel row.
 */
#include "barcode/barcode.h"
#include "tests/support/barcodereader.h"

#include <QtTest>

#include <climits>
#include <cstring>

namespace {

// A renderer whose module string the test sets directly.
class BarsOf : public Barcode
{
public:
    // The symbology and the text "x" only satisfy the base constructor. Tests call drawBars() on
    // this class directly, so the string set here is what gets painted.
    BarsOf(const QString &moduleString, int width, int height)
        : Barcode(BC_Code128, "x", width, height, Qt::black, Qt::white)
    {
        modules = moduleString;
    }
};

// First and last pixel column painted in the foreground colour; -1 when none.
QPair<int, int> barSpan(const QImage &image, const QColor &foreground)
{
    // Only row 0 is scanned, so the result speaks for the whole picture only where the rows are
    // known to be alike, which columnsUniform() checks.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, 0) == foreground) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Compares each row with the top one, which is what makes the picture a set of vertical bars. A
// picture of one row passes without a comparison.
bool columnsUniform(const QImage &image)
{
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(x, 0))
                return false;
        }
    }
    return true;
}

} // namespace

class tst_Barcode : public QObject
{
    Q_OBJECT
private slots:
    void nothingToDraw_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        // The symbologies are given as plain numbers: 7 is Interleaved 2 of 5, and 27 to 30 are
        // Code 128 automatic, set A, set B and set C, as the rows of code128Picture_data() show.
        QTest::newRow("blank, Interleaved 2 of 5") << 7 << "   ";
        QTest::newRow("blank, Code 128") << 27 << " \t ";
        QTest::newRow("empty") << 29 << "";
        QTest::newRow("no symbology") << 0 << "123";
        QTest::newRow("unknown symbology") << 13 << "123";
        QTest::newRow("lower case in set A") << 28 << "abc";
        QTest::newRow("letter in Interleaved 2 of 5") << 7 << "12a4";
        QTest::newRow("no number in set C") << 30 << "abc";
    }
    void nothingToDraw()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        Barcode barcode(symbology, text, 180, 60, Qt::black, Qt::white);
        // Refused input leaves neither a picture nor modules, so a caller can test either one.
        QVERIFY(barcode.render().isNull());
        QVERIFY(barcode.moduleString().isEmpty());
    }

    void oddDigitCountGetsLeadingZero()
    {
        Barcode barcode(Barcode::BC_Interleaved2of5, "12345", 180, 60, Qt::black, Qt::white);
        const QImage image = barcode.render();
        // Interleaved 2 of 5 encodes digits in pairs, one in the bars and one in the gaps, so five
        // digits become six and text() shows the added zero.
        QCOMPARE(barcode.text(), QString("012345"));
        // Start and stop take 4 modules each and a digit takes 7, three narrow elements of 1 and
        // two wide ones of 2, which makes 50 modules here.
        QCOMPARE(barcode.moduleString().size(), 8 + 7 * 6);
        QCOMPARE(BarcodeReader::readInterleaved2of5(image), QString("012345"));
    }

    // The bars are centred, the smaller half of the spare pixels on the left.
    void layout_data()
    {
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("firstBar");
        QTest::addColumn<int>("lastBar");
        QTest::newRow("exact fit") << 90 << 180 << 0 << 179;
        // 180 / 91 gives 1 pixel a module, leaving 89 spare. The left margin is 89 / 2 = 44, and
        // the last bar sits at 44 + 91 - 1 = 134.
        QTest::newRow("one module more") << 91 << 180 << 44 << 134;
        // 100 / 7 gives 14 pixels a module and 98 in all, so one pixel is left free on each side.
        QTest::newRow("wide modules") << 7 << 100 << 1 << 98;
    }
    void layout()
    {
        QFETCH(int, modules);
        QFETCH(int, width);
        QFETCH(int, firstBar);
        QFETCH(int, lastBar);
        // Bars only at both ends mark the outer edges of the code, so barSpan() measures its full
        // extent. The module count must be at least 2.
        BarsOf bars("1" + QString(modules - 2, '0') + "1", width, 30);
        const QImage image = bars.drawBars();
        QCOMPARE(image.size(), QSize(width, 30));
        QCOMPARE(barSpan(image, Qt::black), qMakePair(firstBar, lastBar));
    }

    void moreModulesThanPixels()
    {
        // 200 modules in 180 pixels would get less than one pixel each. The picture keeps its size
        // but stays without bars, since a squeezed or cut code could not be read.
        BarsOf bars(QString(200, '1'), 180, 30);
        const QImage image = bars.drawBars();
        QCOMPARE(image.size(), QSize(180, 30));
        QCOMPARE(barSpan(image, Qt::black), qMakePair(-1, -1));
    }

    // Ten digits of Interleaved 2 of 5 in the documents' 180 × 60 picture.
    void interleavedPicture()
    {
        // Two unusual colours show that the given ones are used, which black on white could hide.
        const QColor foreground(Qt::darkBlue);
        const QColor background(Qt::yellow);
        Barcode barcode(Barcode::BC_Interleaved2of5, "1234567890", 180, 60, foreground, background);
        const QImage image = barcode.render();
        QCOMPARE(image.size(), QSize(180, 60));
        // One bit per pixel: the two colours come from the colour table of the image.
        QCOMPARE(image.depth(), 1);
        QCOMPARE(barcode.moduleString().size(), 78);
        // 78 modules at 2 pixels make 156, which leaves 24 spare: 12 on the left, and the last bar
        // ends at 12 + 156 - 1 = 167.
        QCOMPARE(barSpan(image, foreground), qMakePair(12, 167));
        QCOMPARE(image.pixelColor(0, 0), background);
        // The start pattern 1010 at two pixels a module.
        QCOMPARE(image.pixelColor(13, 0), foreground);
        // Modules cover pixels 12-13, 14-15 and 16-17, so 13 ends the first bar, 14 begins the gap
        // and 16 begins the second bar.
        QCOMPARE(image.pixelColor(14, 0), background);
        QCOMPARE(image.pixelColor(16, 0), foreground);
        QVERIFY(columnsUniform(image));

        Barcode plain(Barcode::BC_Interleaved2of5, "1234567890", 180, 60, Qt::black, Qt::white);
        QCOMPARE(BarcodeReader::readInterleaved2of5(plain.render()), QString("1234567890"));
    }

    // Automatic Code 128 in the documents' 250-pixel picture.
    void code128Picture_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::newRow("automatic") << 27 << "AB-12345x";
        QTest::newRow("set A") << 28 << "AB-12";
        QTest::newRow("set B") << 29 << "ab-12";
        QTest::newRow("set C") << 30 << "123456";
    }
    void code128Picture()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        Barcode barcode(symbology, text, 250, 80, Qt::black, Qt::white);
        const QImage image = barcode.render();
        QCOMPARE(image.size(), QSize(250, 80));
        QVERIFY(columnsUniform(image));
        // Decoding the picture leaves the encoder free in how it switches between code sets; only
        // the text has to come back.
        QCOMPARE(BarcodeReader::readCode128(image), text);
    }

    void code128TooLongForPicture()
    {
        Barcode barcode(Barcode::BC_Code128B, QString(30, 'x'), 250, 80, Qt::black, Qt::white);
        const QImage image = barcode.render();
        // Start, 30 characters and the check symbol are 32 symbols of 11 modules, and the stop has
        // 13: 365 modules, more than the 250 pixels. The text is still encoded, but no bar is
        // painted.
        QCOMPARE(barcode.moduleString().size(), 11 * 32 + 13);
        QCOMPARE(barSpan(image, Qt::black), qMakePair(-1, -1));
    }

    // Sizes no picture can have are refused before anything is encoded.
    void pictureSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("document size") << 250 << 80 << true;
        QTest::newRow("tallest") << 250 << 32767 << true;
        // 16384 * 16384 = 268435456 pixels is the upper limit for the area. The next row breaks it
        // although each side alone is below 32768.
        QTest::newRow("most pixels") << 16384 << 16384 << true;
        QTest::newRow("one row past the most pixels") << 16384 << 16385 << false;
        QTest::newRow("two billion high") << 250 << 2000000000 << false;
        QTest::newRow("one pixel too wide") << 32768 << 10 << false;
        QTest::newRow("one pixel too high") << 10 << 32768 << false;
        // The product of these sides does not fit an int, so the area has to be judged without
        // overflowing.
        QTest::newRow("largest ints") << INT_MAX << INT_MAX << false;
        QTest::newRow("no width") << 0 << 80 << false;
        QTest::newRow("height below zero") << 250 << -1 << false;
    }
    void pictureSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, drawn);
        QCOMPARE(Barcode::isDrawableSize(width, height), drawn);
        Barcode barcode(Barcode::BC_Code128, "AB-12", width, height, Qt::black, Qt::white);
        const QImage image = barcode.render();
        QCOMPARE(image.isNull(), !drawn);
        if (!drawn) {
            QVERIFY(barcode.moduleString().isEmpty());
            // There is no picture to go on with: the row comparison and the decoding below need
            // real pixel rows.
            return;
        }
        QCOMPARE(image.size(), QSize(width, height));
        // Comparing the top row with the bottom one shows that painting reached the last line,
        // without walking through up to 268 million pixels.
        QCOMPARE(std::memcmp(image.constScanLine(0), image.constScanLine(height - 1),
                             size_t(image.bytesPerLine())),
                 0);
        QCOMPARE(BarcodeReader::readCode128(image), QString("AB-12"));
    }

    // Drawing on its own checks the size too: no rows are written into a missing picture.
    void drawBarsRefusesHugeSizes()
    {
        BarsOf tall("1011", 250, 2000000000);
        QVERIFY(tall.drawBars().isNull());
        // Here the width alone is over the limit of 32767, while the area of 400000 pixels would
        // be fine.
        BarsOf wide("1011", 40000, 10);
        QVERIFY(wide.drawBars().isNull());
    }
};

QTEST_MAIN(tst_Barcode)
#include "tst_barcode.moc"
