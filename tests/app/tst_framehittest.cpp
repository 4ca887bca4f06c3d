/*
 * Checks the two functions behind a window frame drawn by the program itself: one tells which part
 * of the frame a cursor position hits, the other works out the new geometry when that part is
 * dragged. Both are tested as plain calculations on points, sizes and rectangles, without any
 * window. Each test function runs once per row of its _data function, and all rows start from the
 * same window of 400 x 300 at (100, 50), so the expected numbers can be worked out by hand.
 */
#include "app/framehittest.h"

#include <QTest>

// Needed so that FrameArea can be stored in a QVariant, which is how test columns and QFETCH carry
// their values.
Q_DECLARE_METATYPE(FrameArea)

class tst_FrameHitTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void resize_data();
    void resize();
};

void tst_FrameHitTest::hitTest_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("background");
    QTest::addColumn<FrameArea>("area");

    // The window spans x 100..499 and y 50..349 (400 x 300 at (100, 50)).
    const QSize free(0, 0);
    // 16777215 is Qt's QWIDGETSIZE_MAX, the maximum size of a widget that has no limit set.
    const QSize unlimited(16777215, 16777215);
    // The bands are eight pixels wide and lie inside the window: on the left x 100 to 107, on the
    // right 492 to 499. The rows test both ends of them and the first pixel beyond.
    QTest::newRow("left band, first pixel") << QPoint(100, 200) << free << unlimited << false << false << FrameArea::Left;
    QTest::newRow("left band, eighth pixel") << QPoint(107, 200) << free << unlimited << false << false << FrameArea::Left;
    QTest::newRow("just inside the left band") << QPoint(108, 200) << free << unlimited << false << false << FrameArea::None;
    QTest::newRow("right band, last pixel") << QPoint(499, 200) << free << unlimited << false << false << FrameArea::Right;
    QTest::newRow("right band, first pixel") << QPoint(492, 200) << free << unlimited << false << false << FrameArea::Right;
    QTest::newRow("outside on the right") << QPoint(500, 200) << free << unlimited << false << false << FrameArea::None;
    // The same width holds vertically: the top band is y 50 to 57 and the bottom band 342 to 349.
    QTest::newRow("top band") << QPoint(300, 57) << free << unlimited << false << false << FrameArea::Top;
    QTest::newRow("bottom band") << QPoint(300, 342) << free << unlimited << false << false << FrameArea::Bottom;
    QTest::newRow("top-left corner") << QPoint(102, 52) << free << unlimited << false << false << FrameArea::TopLeft;
    QTest::newRow("top-right corner") << QPoint(497, 52) << free << unlimited << false << false << FrameArea::TopRight;
    QTest::newRow("bottom-left corner") << QPoint(102, 347) << free << unlimited << false << false << FrameArea::BottomLeft;
    QTest::newRow("bottom-right corner") << QPoint(497, 347) << free << unlimited << false << false << FrameArea::BottomRight;
    // An equal minimum and maximum width of 400 means the width cannot change, so the side bands
    // vanish and a corner keeps only its vertical part. Fixed height works the same way the other
    // round.
    QTest::newRow("fixed width: no side bands") << QPoint(102, 200) << QSize(400, 0) << QSize(400, 16777215) << false << false << FrameArea::None;
    QTest::newRow("fixed width: corner is bottom") << QPoint(102, 347) << QSize(400, 0) << QSize(400, 16777215) << false << false << FrameArea::Bottom;
    QTest::newRow("fixed height: corner is right") << QPoint(497, 347) << QSize(0, 300) << QSize(16777215, 300) << false << false << FrameArea::Right;
    QTest::newRow("fixed height: no top band") << QPoint(300, 52) << QSize(0, 300) << QSize(16777215, 300) << false << false << FrameArea::None;
    // This is the point of the top-left corner row; only the maximised flag differs.
    QTest::newRow("maximised: nothing") << QPoint(102, 52) << free << unlimited << true << false << FrameArea::None;
    // The last three rows show the order of the decision: bands first, then the bare background as
    // caption, and nothing over a child widget.
    QTest::newRow("bare background drags") << QPoint(300, 200) << free << unlimited << false << true << FrameArea::Caption;
    QTest::newRow("a band wins over the background") << QPoint(499, 200) << free << unlimited << false << true << FrameArea::Right;
    QTest::newRow("a child: nothing") << QPoint(300, 200) << free << unlimited << false << false << FrameArea::None;
}

void tst_FrameHitTest::hitTest()
{
    QFETCH(QPoint, cursor);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(bool, maximized);
    QFETCH(bool, background);
    QFETCH(FrameArea, area);
    FrameHit hit;
    hit.window = QRect(100, 50, 400, 300);
    hit.cursor = cursor;
    hit.minimumSize = minimum;
    hit.maximumSize = maximum;
    hit.maximized = maximized;
    hit.onBackground = background;
    QCOMPARE(frameHitTest(hit), area);
}

void tst_FrameHitTest::resize_data()
{
    QTest::addColumn<FrameArea>("area");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    // Only the dragged side counts: the 9 in y is ignored and the width grows from 400 to 450.
    QTest::newRow("right wider") << FrameArea::Right << QPoint(50, 9) << QRect(100, 50, 450, 300);
    // Dragging the left side changes position and width together: x goes from 100 to 70 and the
    // width to 430, so the right edge stays at 499.
    QTest::newRow("left wider, right edge kept") << FrameArea::Left << QPoint(-30, 0) << QRect(70, 50, 430, 300);
    QTest::newRow("top lower") << FrameArea::Top << QPoint(0, 20) << QRect(100, 70, 400, 280);
    QTest::newRow("bottom-right") << FrameArea::BottomRight << QPoint(10, 20) << QRect(100, 50, 410, 320);
    // A move by 390 would leave a width of 10. The minimum of 200 wins, and x stops at 300 so that
    // the right edge still does not move.
    QTest::newRow("not below the minimum") << FrameArea::Left << QPoint(390, 0) << QRect(300, 50, 200, 300);
    QTest::newRow("caption resizes nothing") << FrameArea::Caption << QPoint(40, 40) << QRect(100, 50, 400, 300);
}

void tst_FrameHitTest::resize()
{
    QFETCH(FrameArea, area);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    // The limits are the same for all rows: at least 200 x 100 and no real maximum.
    QCOMPARE(resizedGeometry(QRect(100, 50, 400, 300), area, delta, QSize(200, 100), QSize(16777215, 16777215)),
             expected);
}

// The tested code works on plain values, so the test runs without an application object and needs
// no display.
QTEST_APPLESS_MAIN(tst_FrameHitTest)
#include "tst_framehittest.moc"
