/*
 * Checks a panel that shows a hint beside a table cell: its line breaks, place, height, scrolling
 * and links. setHints does the work in one call, taking the text, the cell's rectangle and the
 * wanted side, then sizing, placing and showing the panel. The tests read the geometry, the label
 * and the scroll bar afterwards. Sizes depend on the shared uiPrefs::rowHeight, which is set
 * before the first test and put back after the last. Links are checked by the rule alone and then
 * by a real click.
 */
#include "widgets/hintwidget.h"

#include "core/uiprefs.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class tst_HintWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void lineBreaksGiveLines_data();
    void lineBreaksGiveLines();
    void placedBesideTheCell_data();
    void placedBesideTheCell();
    void shortenedToTheAvailableBottom();
    void oneLineHintGetsTheSmallestPanel();
    void neverLeavesLessThanARowToScroll_data();
    void neverLeavesLessThanARowToScroll();
    void onlyWebAndMailLinksOpen_data();
    void onlyWebAndMailLinksOpen();
    void clickedLinkReachesTheBrowserOnlyForWebAddresses_data();
    void clickedLinkReachesTheBrowserOnlyForWebAddresses();

private:
    // Holds the shared row height from before the tests, so that cleanupTestCase can restore it.
    int savedRowHeight = 0;
};

namespace {

// The program's row height: the font's line height, twice the density (2) and 2.
int rowHeight()
{
    return QFontMetrics(QApplication::font()).height() + 6;
}

QString lines(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("line %1").arg(i);
    // No break follows the last line, so the count is exact: three lines have two breaks.
    return list.join(QLatin1Char('\n'));
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QLabel *label(hintWidget &hint)
{
    return hint.findChild<QLabel *>(QStringLiteral("label"));
}

QScrollArea *area(hintWidget &hint)
{
    return hint.findChild<QScrollArea *>(QStringLiteral("scroll_Area"));
}

// How many lines a hint takes, against a one-line hint in the same panel.
int shownLines(hintWidget &hint, const QString &text)
{
    // Both heights are taken at the same width, so margins cancel out and the difference is made
    // of whole lines. For "first\n\nsecond" it is about two line spacings, which gives 1 + 2 = 3.
    // Rounding absorbs a pixel or so.
    const int width = 300;
    hint.setHints(QStringLiteral("x"), QRect(100, 100, 80, 20), false);
    const int single = label(hint)->heightForWidth(width);
    hint.setHints(text, QRect(100, 100, 80, 20), false);
    const int extra = label(hint)->heightForWidth(width) - single;
    return 1 + qRound(double(extra) / label(hint)->fontMetrics().lineSpacing());
}

} // namespace

void tst_HintWidget::cleanupTestCase()
{
    uiPrefs::rowHeight = savedRowHeight;
}

void tst_HintWidget::initTestCase()
{
    savedRowHeight = uiPrefs::rowHeight;
    uiPrefs::rowHeight = rowHeight();
    // The cells below are placed by fixed distances from the screen's edges and need this much
    // room. If the check fails, Qt Test runs none of the tests.
    QVERIFY(available().width() >= 700 && available().height() >= 500);
}

void tst_HintWidget::lineBreaksGiveLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("no break") << "first second" << 1;
    QTest::newRow("line feed") << "first\nsecond" << 2;
    QTest::newRow("carriage return and line feed") << "first\r\nsecond" << 2;
    QTest::newRow("empty line between") << "first\n\nsecond" << 3;
}

void tst_HintWidget::lineBreaksGiveLines()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    hintWidget hint(QStringLiteral("#ff0000"));
    QCOMPARE(shownLines(hint, text), count);
    // Nothing here calls show(), so setHints must have done it.
    QVERIFY(hint.isVisible());
}

void tst_HintWidget::placedBesideTheCell_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<bool>("leftSide");
    QTest::addColumn<bool>("toTheLeft");
    const QRect screen = available();
    QTest::newRow("room on the right") << QRect(screen.x() + 100, screen.y() + 100, 80, 20) << false << false;
    QTest::newRow("left side asked") << QRect(screen.x() + 400, screen.y() + 100, 80, 20) << true << true;
    // The cell ends 150 - 80 = 70 pixels before the edge. The panel goes to the left although the
    // right side was asked for.
    QTest::newRow("near the right edge")
        << QRect(screen.x() + screen.width() - 150, screen.y() + 100, 80, 20) << false << true;
}

void tst_HintWidget::placedBesideTheCell()
{
    QFETCH(QRect, cell);
    QFETCH(bool, leftSide);
    QFETCH(bool, toTheLeft);
    hintWidget hint{QString()};
    hint.setHints(QStringLiteral("A hint"), cell, leftSide);
    const QRect panel = hint.geometry();
    const int margin = 4;
    // QRect::bottom() is the last row inside the rectangle. A cell at y 100 with height 20 has
    // bottom 119, so the panel starts at 118 and covers the cell's last two rows.
    QCOMPARE(panel.top(), cell.bottom() - 1);
    if (toTheLeft) {
        // For a cell at x 400 and 80 wide, right() is 479, so the panel starts at 403 minus its
        // own width and its last column is 402.
        QCOMPARE(panel.left(), cell.right() - panel.width() - cell.width() + margin);
        // The panel then overlaps the cell's left edge by a hair.
        QCOMPARE(panel.right(), cell.left() + margin - 2);
    } else {
        // For a cell at x 100 and 80 wide, right() is 179 and the panel starts at 177.
        QCOMPARE(panel.left(), cell.right() - margin / 2);
    }
}

void tst_HintWidget::shortenedToTheAvailableBottom()
{
    const QRect screen = available();
    const int bottom = screen.y() + screen.height();
    // The cell's bottom() is bottom - 218 + 19 = bottom - 199, and the panel starts one above
    // that, at bottom - 200.
    const QRect cell(screen.x() + 100, bottom - 218, 80, 20); // the panel's top is 200 above the bottom
    hintWidget hint{QString()};
    hint.setHints(lines(60), cell, false);
    const QRect panel = hint.geometry();
    QCOMPARE(panel.top(), bottom - 200);
    // Uses top plus height, because QRect::bottom() would be one less than the edge meant here.
    QCOMPARE(panel.top() + panel.height(), bottom);
    // The rest of the text is reached by scrolling.
    QVERIFY(area(hint)->verticalScrollBar()->maximum() > 0);
}

void tst_HintWidget::oneLineHintGetsTheSmallestPanel()
{
    hintWidget hint{QString()};
    hint.setHints(QStringLiteral("Call after 5 pm"), QRect(100, 50, 80, 20), false);
    QScrollArea *scroll = area(hint);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    // The content fills the viewport exactly, neither cut off nor stretched beyond it.
    QCOMPARE(scroll->widget()->height(), scroll->viewport()->height());
    QCOMPARE(hint.height(), hint.minimumHeight());
}

void tst_HintWidget::neverLeavesLessThanARowToScroll_data()
{
    QTest::addColumn<QString>("text");
    // Going up line by line brings the text's height past the panel's limit in small steps, so a
    // remainder of less than a row would show up in some row of the table.
    for (int count = 1; count <= 24; ++count)
        QTest::addRow("%d lines", count) << lines(count);
    // Wrapped texts: the label wraps once more in the scroll area than on its own.
    for (int count = 5; count <= 200; count += 5)
        QTest::addRow("%d words", count) << QStringLiteral("word ").repeated(count);
}

// A text that would scroll by less than a row gets a panel tall enough to
// show it whole; a longer one scrolls by at least a row.
void tst_HintWidget::neverLeavesLessThanARowToScroll()
{
    QFETCH(QString, text);
    hintWidget hint{QString()};
    hint.setHints(text, QRect(100, 10, 80, 20), false);
    // The scroll bar's maximum is the number of pixels by which the content is taller than its
    // viewport, and 0 when all of it is visible.
    const int scroll = area(hint)->verticalScrollBar()->maximum();
    QVERIFY2(scroll == 0 || scroll >= rowHeight(), qPrintable(QStringLiteral("scrolls by %1").arg(scroll)));
}

void tst_HintWidget::onlyWebAndMailLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << "http://example.com/a?b=1" << true;
    // The scheme is recognised whatever its case.
    QTest::newRow("https in capitals") << "HTTPS://example.com/" << true;
    QTest::newRow("mailto") << "mailto:office@example.com" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    // A bare path or file name has no scheme at all, so it is refused just like a scheme that is
    // not on the list.
    QTest::newRow("program path") << "/usr/bin/xterm" << false;
    QTest::newRow("relative name") << "setup.exe" << false;
    QTest::newRow("ftp") << "ftp://example.com/x" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_HintWidget::onlyWebAndMailLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QCOMPARE(hintWidget::isOpenableLink(QUrl(link)), opens);
}

void tst_HintWidget::clickedLinkReachesTheBrowserOnlyForWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.com/client?id=7" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
}

void tst_HintWidget::clickedLinkReachesTheBrowserOnlyForWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    // Made anew for each row and before the click, so it starts empty and holds just what this
    // click opens.
    UrlRecorder recorder;
    hintWidget hint{QString()};
    hint.setHints(QStringLiteral("<a href=\"%1\">open the client's page here</a>").arg(link),
                  QRect(100, 100, 80, 20), false);
    QLabel *shown = label(hint);
    // A point a little inside the label's top left corner, on the first line. The link's text is
    // long enough to lie under it. Both rows click the same spot, so the https row also shows that
    // the link is really hit when the file row opens nothing.
    const QPoint onLink(shown->contentsRect().left() + 10, shown->contentsRect().top() + 8);
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, onLink);
    if (opens) {
        QCOMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.first(), QUrl(link));
    } else {
        QVERIFY(recorder.urls.isEmpty());
    }
}

QTEST_MAIN(tst_HintWidget)
#include "tst_hintwidget.moc"
