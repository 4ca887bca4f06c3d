/*
 * Renders a ConturedLabel into an image and judges it by counting pixels rather than against a
 * stored picture. The render function paints the label on white, Ink sorts the pixels by grey
 * value and bounds them, and regularBlack supplies a reference count for the weight. One test, run
 * for three alignments, checks colour, outline, centring, weight and baseline from these numbers.
 */
#include "widgets/conturedlabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

namespace {

bool isGrey(QRgb pixel)
{
    // Allows for rounding by 1 between neighbouring channels. Red and blue are each held against
    // green, so (119, 120, 121) is still grey.
    return qAbs(qRed(pixel) - qGreen(pixel)) <= 1 && qAbs(qGreen(pixel) - qBlue(pixel)) <= 1;
}

// What a rendered label shows on its white background.
struct Ink {
    explicit Ink(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (!isGrey(pixel))
                    ++coloured;
                const int value = qGray(pixel);
                // The classes overlap on purpose: a value of 30 is black and widens both boxes,
                // 220 is light grey and widens only inkBox, 252 widens only inkBox, and 255 is
                // bare background.
                if (value < 40) {
                    ++black;
                    // Uniting with a null rectangle gives the other one, so the first black pixel
                    // starts the box.
                    blackBox |= QRect(x, y, 1, 1);
                }
                if (value < 255)
                    inkBox |= QRect(x, y, 1, 1);
                if (value >= 200 && value < 250)
                    ++lightGrey;
            }
    }
    int black = 0;
    int lightGrey = 0;
    int coloured = 0;
    QRect blackBox;
    QRect inkBox;
};

QImage render(QLabel &label)
{
    QPalette palette = label.palette();
    // The background has to be pure white, as Ink counts every darker pixel as ink.
    palette.setColor(QPalette::Window, Qt::white);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// The same text filled in the regular weight, for the comparison of weight.
int regularBlack(const QFont &font, const QString &text, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(10, size.height() - 10, font, text);
    painter.fillPath(path, Qt::black);
    // Ends the painting before Ink reads the image.
    painter.end();
    return Ink(image).black;
}

} // namespace

class tst_ConturedLabel : public QObject
{
    Q_OBJECT
private slots:
    void paintsBoldBlackTextWithGreyOutline_data();
    void paintsBoldBlackTextWithGreyOutline();
};

void tst_ConturedLabel::paintsBoldBlackTextWithGreyOutline_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("margin");
    QTest::newRow("centred") << int(Qt::AlignCenter) << 0;
    // Margin and indent would shift the text of a plain QLabel. Here they must not move it from
    // the centre.
    QTest::newRow("left with margin and indent") << int(Qt::AlignLeft | Qt::AlignTop) << 30;
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignBottom) << 5;
}

void tst_ConturedLabel::paintsBoldBlackTextWithGreyOutline()
{
    QFETCH(int, alignment);
    QFETCH(int, margin);
    // Straight letters without descenders, so the lowest black row marks the baseline. The word is
    // also symmetric, so the middle of its box is the middle of the text.
    const QString text = QStringLiteral("HIHIH");
    ConturedLabel label(text);
    QFont font = label.font();
    font.setPixelSize(24);
    // Set to regular so that any boldness found below comes from the label itself.
    font.setWeight(QFont::Normal);
    label.setFont(font);
    label.setAlignment(Qt::Alignment(alignment));
    label.setMargin(margin);
    label.setIndent(margin);
    label.resize(300, 60);

    const Ink ink(render(label));
    QVERIFY(ink.black > 50);
    QCOMPARE(ink.coloured, 0);
    // The outline shows around the fill, light grey on the white.
    QVERIFY(ink.lightGrey > 50);
    // Strictly wider on all four sides, so an outline missing on one side fails.
    QVERIFY(ink.inkBox.left() < ink.blackBox.left());
    QVERIFY(ink.inkBox.right() > ink.blackBox.right());
    QVERIFY(ink.inkBox.top() < ink.blackBox.top());
    QVERIFY(ink.inkBox.bottom() > ink.blackBox.bottom());
    // Centred across, whatever the alignment.
    QVERIFY2(qAbs(ink.blackBox.center().x() - label.width() / 2) <= 3,
             qPrintable(QString::number(ink.blackBox.center().x())));
    // Bold: more black than the regular weight would give.
    const int regular = regularBlack(font, text, label.size());
    // More than a tenth above the regular count: 500 regular pixels ask for at least 551.
    QVERIFY2(ink.black > regular * 11 / 10,
             qPrintable(QStringLiteral("%1 against %2").arg(ink.black).arg(regular)));
    // Capitals stand on the baseline: half the height plus half a line, less 6.
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    // Integer halves: with a line height of 29 this is 30 + 14 - 6 = 38, and the last black row
    // may be 36 to 38.
    const int baseline = label.height() / 2 + QFontMetrics(bold).height() / 2 - 6;
    QVERIFY2(ink.blackBox.bottom() >= baseline - 2 && ink.blackBox.bottom() <= baseline,
             qPrintable(QString::number(ink.blackBox.bottom())));
}

QTEST_MAIN(tst_ConturedLabel)
#include "tst_conturedlabel.moc"
