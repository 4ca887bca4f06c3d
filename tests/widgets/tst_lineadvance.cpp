/*
 * Measures a fixed set of sample strings with LineAdvance and checks the results against Qt's own:
 * advances against QFontMetricsF, whole-pixel line widths against a laid-out QTextLayout line.
 * Both comparisons run once per font row, and the second borrows its rows from the first. Each row
 * also says whether LineAdvance should shape text in that font itself or leave it to Qt, so a
 * silent fallback to Qt fails even though the widths agree. The last test pins which kinds of text
 * count as directly shaped.
 */
#include "widgets/lineadvance.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>

namespace {

// Texts of every kind a grid shows: kerned pairs, ligatures, accented
// letters, digits and punctuation, Greek and Cyrillic, scripts mixed, and
// texts Qt's text engine cuts into items or measures otherwise.
QStringList sampleTexts()
{
    QStringList texts{QStringLiteral("a"),
                      QStringLiteral("AVAWAY To Ty LT"),
                      QStringLiteral("1334.18"),
                      QStringLiteral("12.03.2024"),
                      QStringLiteral("office fluffy ffi ffl"),
                      QStringLiteral("Sci-fi staff"),
                      QStringLiteral("jjjj f"),
                      QStringLiteral("   indented"),
                      QStringLiteral("trailing   "),
                      QString::fromUtf8("Съешь же ещё этих мягких булок"),
                      QString::fromUtf8("Ωμέγα ΑΒΓ"),
                      QString::fromUtf8("Größe çà œuvre Ærø"),
                      QString::fromUtf8("Latin and Кириллица"),
                      QString::fromUtf8("Ωmega"),
                      QString::fromUtf8("a\tb"),
                      QString::fromUtf8("soft\u00adhyphen"),
                      QString::fromUtf8("e\u0301te\u0301"),
                      QString::fromUtf8("שלום עולם"),
                      QString::fromUtf8("漢字かな"),
                      QString::fromUtf8("stop\u009cafter")};
    const QString latin = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                            "      .,;:-/()!?'\"&%fffilTVAWYéßøñÉÅ");
    const QString cyrillic = QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ 0123.,-");
    const QString greek = QString::fromUtf8("αβγδεζηθικλμνξοπρστυφχψωάέήίόύώΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ 0123.,-");
    // A fixed seed gives the same texts in every run, so a failure can be repeated. Unsigned
    // arithmetic wraps at 2^32 by definition, and the shift keeps the better mixed high half. From
    // 5 the first call yields 18655, so text 0 gets 1 + 18655 % 30 = 26 letters.
    quint32 seed = 5;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int i = 0; i < 3000; ++i) {
        // Of five texts in a row three are Latin, one is Cyrillic (i % 5 == 3) and one Greek (i %
        // 5 == 4).
        const QString &letters = i % 5 == 3 ? cyrillic : i % 5 == 4 ? greek : latin;
        QString text;
        const int length = 1 + int(next() % 30);
        for (int c = 0; c < length; ++c)
            text += letters.at(int(next() % quint32(letters.size())));
        // This adds a character of the Cyrillic pool to 31 of the texts, i = 0, 97, ... 2910,
        // which can put two scripts into one text.
        if (i % 97 == 0)
            text += cyrillic.at(int(next() % quint32(cyrillic.size())));
        texts << text;
    }
    return texts;
}

QFont styled(int pointSize, bool bold, bool italic, const QString &family = QString())
{
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

class tst_LineAdvance : public QObject
{
    Q_OBJECT
private slots:
    void equalsTheTextEngine_data();
    void equalsTheTextEngine();
    void linesAsTheLayout_data();
    void linesAsTheLayout();
    void shapesPlainRunsDirectly();
};

void tst_LineAdvance::equalsTheTextEngine_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("direct");
    QTest::newRow("application font") << QApplication::font() << true;
    QTest::newRow("small") << styled(7, false, false) << true;
    QTest::newRow("large bold") << styled(17, true, false) << true;
    QTest::newRow("italic") << styled(10, false, true) << true;
    QTest::newRow("serif") << styled(11, false, false, QStringLiteral("DejaVu Serif")) << true;
    QTest::newRow("monospace") << styled(10, false, false, QStringLiteral("DejaVu Sans Mono")) << true;
    QFont pixels = QApplication::font();
    // A pixel size leaves QFont::pointSize() at -1, so this row covers a font whose size cannot be
    // read in points.
    pixels.setPixelSize(13);
    QTest::newRow("pixel size") << pixels << true;
    // Full hinting gives whole-pixel advances.
    QFont hinted = styled(12, false, false);
    hinted.setHintingPreference(QFont::PreferFullHinting);
    QTest::newRow("full hinting") << hinted << true;
    QFont unhinted = styled(12, false, false);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QTest::newRow("no hinting") << unhinted << true;
    QFont unkerned = styled(12, false, false);
    unkerned.setKerning(false);
    QTest::newRow("no kerning") << unkerned << true;
    // The fonts from here on are expected to be left to Qt, hence false; their widths must still
    // agree.
    QFont spaced = styled(12, false, false);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QTest::newRow("letter spacing") << spaced << false;
    QFont words = styled(12, false, false);
    words.setWordSpacing(4);
    QTest::newRow("word spacing") << words << false;
    QFont capitals = styled(12, false, false);
    capitals.setCapitalization(QFont::SmallCaps);
    QTest::newRow("small capitals") << capitals << false;
    QFont unshaped = styled(12, false, false);
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    QTest::newRow("no shaping") << unshaped << false;
}

// Every text measures exactly as QFontMetricsF measures it; fonts with
// settings of their own are left to Qt.
void tst_LineAdvance::equalsTheTextEngine()
{
    QFETCH(QFont, font);
    QFETCH(bool, direct);
    // One object measures the whole list, so anything it keeps from one text must not disturb the
    // next.
    LineAdvance advance(font);
    const QFontMetricsF metrics(font);
    int shapedHere = 0;
    const QStringList texts = sampleTexts();
    for (const QString &text : texts) {
        const qreal ours = advance.of(text);
        const qreal engine = metrics.horizontalAdvance(text);
        QVERIFY2(ours == engine, qPrintable(QStringLiteral("\"%1\": %2, the engine %3").arg(text).arg(ours).arg(engine)));
        shapedHere += advance.shapesDirectly(text) ? 1 : 0;
    }
    // With 20 listed and 3000 generated texts the bound is 3020 * 9 / 10 = 2718, so at least 2719
    // must be shaped directly. The rest leaves room for tabs, mixed scripts and the like.
    if (direct)
        QVERIFY2(shapedHere > texts.size() * 9 / 10, qPrintable(QString::number(shapedHere)));
    else
        QCOMPARE(shapedHere, 0);
}

void tst_LineAdvance::linesAsTheLayout_data()
{
    equalsTheTextEngine_data();
}

// A line's whole pixels are what a laid-out line of the text takes, its last
// glyph's overhang included (ligatures and italics at the end).
void tst_LineAdvance::linesAsTheLayout()
{
    QFETCH(QFont, font);
    LineAdvance advance(font);
    int measured = 0;
    for (const QString &text : sampleTexts()) {
        const int ours = advance.lineWidth(text);
        // A negative width means that LineAdvance gives no answer for this text; the count below
        // keeps such skips from emptying the test.
        if (ours < 0)
            continue;
        ++measured;
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // The huge width and NoWrap keep the text on one line; naturalTextWidth() still reports
        // the text's own extent.
        line.setLineWidth(100000);
        layout.endLayout();
        const int laidOut = qCeil(line.naturalTextWidth());
        QVERIFY2(ours == laidOut, qPrintable(QStringLiteral("\"%1\": %2, laid out %3").arg(text).arg(ours).arg(laidOut)));
    }
    QFETCH(bool, direct);
    // With direct fonts some lines must have been measured, with the others none at all.
    QCOMPARE(measured > 0, direct);
    QCOMPARE(advance.lineWidth(QStringLiteral("trailing ")), -1);
}

void tst_LineAdvance::shapesPlainRunsDirectly()
{
    LineAdvance advance(QApplication::font());
    // Spaces at the end do not prevent direct shaping, though lineWidth() refuses a text that ends
    // in one.
    for (const char *text : {"office fluffy", "1334.18", "Größe", "Съешь же", "Ωμέγα ΑΒΓ", "  a b  "})
        QVERIFY2(advance.shapesDirectly(QString::fromUtf8(text)), text);
    for (const char *text : {"", "Latin Кириллица", "a\tb", "soft\u00adhyphen", "e\u0301", "שלום", "漢字"})
        QVERIFY2(!advance.shapesDirectly(QString::fromUtf8(text)), text);
}

QTEST_MAIN(tst_LineAdvance)
#include "tst_lineadvance.moc"
