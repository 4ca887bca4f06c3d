// Where a combo box's list opens, against the window of the box.
#include "widgets/popupplacement.h"

#include <QtTest>

class tst_PopupPlacement : public QObject
{
    Q_OBJECT

private slots:
    void popupInWindow_data();
    void popupInWindow();
};

void tst_PopupPlacement::popupInWindow_data()
{
    QTest::addColumn<QRect>("popup");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("placed");
    // The window: 100,100 400×300 (bottom 399); the box 20 pixels tall.
    QTest::newRow("below, inside") << QRect(120, 160, 100, 120) << QRect(120, 140, 100, 20) << QRect(120, 160, 100, 120);
    // Below, the list would end at 380 + 120 = 500, past the window's end at 400. It moves above
    // the box: 360 - 120 = 240.
    QTest::newRow("below, past the bottom: above")
        << QRect(120, 380, 100, 120) << QRect(120, 360, 100, 20) << QRect(120, 240, 100, 120);
    // Below ends at 480 and above would start at 260 - 200 = 60, over the window's top at 100. So
    // the list ends with the window: 400 - 200 = 200.
    QTest::newRow("neither below nor above: at the window's foot")
        << QRect(120, 280, 100, 200) << QRect(120, 260, 100, 20) << QRect(120, 200, 100, 200);
    QTest::newRow("taller than the window: the window's height")
        << QRect(120, 280, 100, 500) << QRect(120, 260, 100, 20) << QRect(120, 100, 100, 300);
    // The list starts at 60, above the window, and is moved down to 100 with its height kept.
    QTest::newRow("over the box, past the top: down to it")
        << QRect(120, 60, 100, 120) << QRect(120, 110, 100, 20) << QRect(120, 100, 100, 120);
}

void tst_PopupPlacement::popupInWindow()
{
    QFETCH(QRect, popup);
    QFETCH(QRect, box);
    QFETCH(QRect, placed);
    // The leading :: is needed: inside this slot its own name hides the free function.
    QCOMPARE(::popupInWindow(popup, box, QRect(100, 100, 400, 300)), placed);
}

QTEST_MAIN(tst_PopupPlacement)
#include "tst_popupplacement.moc"
