/*
 * Sends synthetic mouse events to a WindowDragger and checks where the window ends up. Chrome
 * supplies a shown window at (50, 0) with the dragger as its grandchild; sendMouse() plays press,
 * drag, release and double click, and hover() plays moves with no button held. Each test starts
 * from fresh widgets, so the positions it expects count from its own start. A press has to come
 * before the moves, since travel is measured from it.
 */
#include "widgets/windowdragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A frameless window as the main window builds it: the drag area sits in the
// central widget, whose parent is the window that moves.
struct Chrome {
    Chrome()
    {
        // Both widgets belong to the window through Qt's parent chain and are deleted with it, so
        // the struct keeps plain pointers and needs no destructor.
        central = new QWidget(&window);
        central->setGeometry(0, 0, 300, 200);
        dragger = new WindowDragger(central);
        dragger->setGeometry(0, 0, 300, 20);
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(300, 200);
        window.move(50, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QWidget *central = nullptr;
    WindowDragger *dragger = nullptr;
};

// Mouse events carry the screen position explicitly: the drag follows it, not
// the position inside the moving window.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &screen)
{
    // Qt reports a move without a causing button, the held ones being in the buttons mask; a
    // release in turn no longer counts its own button as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // Mapped anew for each event, because an earlier move may have shifted the window under the
    // same screen point.
    const QPointF local = widget->mapFromGlobal(screen);
    QMouseEvent event(type, local, local, QPointF(screen), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void hover(QWidget *widget, const QPoint &screen)
{
    const QPointF local = widget->mapFromGlobal(screen);
    QMouseEvent event(QEvent::MouseMove, local, local, QPointF(screen), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class tst_WindowDragger : public QObject
{
    Q_OBJECT
private slots:
    void dragMovesTheWindowByTheMouseTravel();
    void releaseEndsTheDrag();
    void hoverMovesNothing();
    void programMaximizedWindowStaysButDoubleClickIsReported();
    void withoutGrandparentNothingMoves();
};

void tst_WindowDragger::dragMovesTheWindowByTheMouseTravel()
{
    Chrome chrome;
    QCOMPARE(chrome.window.pos(), QPoint(50, 0));

    sendMouse(chrome.dragger, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(160, 40));
    // Travel from the press is (60, 30), so the window goes from (50, 0) to (110, 30).
    QCOMPARE(chrome.window.pos(), QPoint(110, 30));

    // Each move is measured from the press, not from the previous move.
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(90, 15));
    // (90, 15) less (100, 10) is (-10, 5), which added to the starting (50, 0) gives (40, 5).
    QCOMPARE(chrome.window.pos(), QPoint(40, 5));
}

void tst_WindowDragger::releaseEndsTheDrag()
{
    Chrome chrome;
    sendMouse(chrome.dragger, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(120, 10));
    sendMouse(chrome.dragger, QEvent::MouseButtonRelease, QPoint(120, 10));
    QCOMPARE(chrome.window.pos(), QPoint(70, 0));

    // sendMouse() still marks the left button as held here, so the window stays put because of the
    // release and not because the button is up.
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(300, 200));
    QCOMPARE(chrome.window.pos(), QPoint(70, 0));
}

void tst_WindowDragger::hoverMovesNothing()
{
    Chrome chrome;
    hover(chrome.dragger, QPoint(100, 10));
    hover(chrome.dragger, QPoint(160, 40));
    QCOMPARE(chrome.window.pos(), QPoint(50, 0));
}

void tst_WindowDragger::programMaximizedWindowStaysButDoubleClickIsReported()
{
    Chrome chrome;
    chrome.window.setProperty("programMaximized", true);
    QSignalSpy doubleClicks(chrome.dragger, &WindowDragger::doubleClicked);

    sendMouse(chrome.dragger, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(160, 40));
    QCOMPARE(chrome.window.pos(), QPoint(50, 0));

    // The sequence Qt delivers for a double click: the second press arrives as MouseButtonDblClick
    // and is followed by a release of its own.
    sendMouse(chrome.dragger, QEvent::MouseButtonRelease, QPoint(160, 40));
    sendMouse(chrome.dragger, QEvent::MouseButtonDblClick, QPoint(160, 40));
    sendMouse(chrome.dragger, QEvent::MouseButtonRelease, QPoint(160, 40));
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(chrome.window.pos(), QPoint(50, 0));

    // Back to normal the same drag area moves the window again.
    chrome.window.setProperty("programMaximized", false);
    sendMouse(chrome.dragger, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(chrome.dragger, QEvent::MouseMove, QPoint(110, 20));
    QCOMPARE(chrome.window.pos(), QPoint(60, 10));
}

void tst_WindowDragger::withoutGrandparentNothingMoves()
{
    // Placed straight on a window the drag area has no grandparent: the
    // window it sits in is not the one it moves.
    QWidget window;
    window.move(50, 0);
    auto *dragger = new WindowDragger(&window);
    QSignalSpy doubleClicks(dragger, &WindowDragger::doubleClicked);
    sendMouse(dragger, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(dragger, QEvent::MouseMove, QPoint(160, 40));
    QCOMPARE(window.pos(), QPoint(50, 0));

    WindowDragger alone;
    alone.move(5, 5);
    sendMouse(&alone, QEvent::MouseButtonPress, QPoint(100, 10));
    sendMouse(&alone, QEvent::MouseMove, QPoint(160, 40));
    QCOMPARE(alone.pos(), QPoint(5, 5));
    // The signal does not depend on there being a window to move.
    sendMouse(dragger, QEvent::MouseButtonDblClick, QPoint(100, 10));
    QCOMPARE(doubleClicks.count(), 1);
}

QTEST_MAIN(tst_WindowDragger)
#include "tst_windowdragger.moc"
