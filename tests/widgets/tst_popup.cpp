/*
 * Checks a small message window that fades in, stays for a given time and fades out again.
 * showMessage sets the text, places the window, starts the fade-in and restarts the hide timer;
 * the fade-out runs through the same opacity property and ends with the window hidden. Most tests
 * first wait for full opacity, so that the fade-in no longer changes the value they go on to
 * examine. Timings are real, and the limits therefore leave room for timer slack and a slow
 * machine.
 */
#include "widgets/popup.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QtTest>

namespace {

// The pop-up's own timer, found by type. It counts down the time a message stays, so its state
// tells whether a fade-out is still to come.
QTimer *hideTimer(PopUp &popUp)
{
    return popUp.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

QString textOf(PopUp &popUp)
{
    return popUp.findChild<QLabel *>()->text();
}

} // namespace

class tst_PopUp : public QObject
{
    Q_OBJECT
private slots:
    void windowNeverTakesTheFocus();
    void placement_data();
    void placement();
    void fadesInThenOutAfterItsTime();
    void secondMessageReplacesTheFirstAndRestartsItsTime();
    void messageDuringFadeOutStaysShown();
    void hideAnimationZeroHidesAtOnce();
    void hideActsOnlyAtZeroOpacity();
    void hideQuicklyFadesOutFast();
    void fadeOutWhileHiddenHasNoVisibleEffect();
    void windowIsShapedLikeItsBubble();
};

void tst_PopUp::windowNeverTakesTheFocus()
{
    QWidget window;
    PopUp popUp(&window);
    // The pop-up has a parent and still must be a window of its own, not a child drawn inside it.
    // Flags and attributes can be read without showing it.
    QVERIFY(popUp.isWindow());
    QVERIFY(popUp.windowFlags() & Qt::Tool);
    QVERIFY(popUp.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popUp.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(popUp.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(popUp.testAttribute(Qt::WA_ShowWithoutActivating));
}

void tst_PopUp::placement_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // Right-aligned, x is the first pixel beyond the window: 800 - 300 = 500 is the left edge, and
    // the last pixel is 500 + 300 - 1 = 799. Left-aligned, x is the left edge itself and the last
    // pixel is 1099.
    QTest::newRow("right-aligned at 800") << 800 << true << 500 << 799;
    QTest::newRow("left-aligned at 800") << 800 << false << 800 << 1099;
}

void tst_PopUp::placement()
{
    QFETCH(int, x);
    QFETCH(bool, alignRight);
    QFETCH(int, left);
    QFETCH(int, right);
    PopUp popUp;
    // A fixed width makes the edges independent of the text and of the font on the machine.
    popUp.setFixedWidth(300);
    popUp.showMessage(QStringLiteral("Go to Projects to create first base"), x, 40, 10000, alignRight);
    QCOMPARE(popUp.width(), 300);
    QCOMPARE(popUp.geometry().left(), left);
    QCOMPARE(popUp.geometry().right(), right);
    QCOMPARE(popUp.geometry().top(), 40);
    QVERIFY(popUp.isVisible());
}

void tst_PopUp::fadesInThenOutAfterItsTime()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("Saved"), 10, 10, 300, false);
    QCOMPARE(textOf(popUp), QStringLiteral("Saved"));
    // Fitted to the text and the label's margins.
    QVERIFY(popUp.width() > popUp.findChild<QLabel *>()->fontMetrics().horizontalAdvance("Saved") + 20);
    // Read before events are processed again, so the fade-in cannot have finished yet.
    QVERIFY(popUp.getPopupOpacity() < 1.0f);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    QVERIFY(popUp.isVisible());
    QCOMPARE(popUp.windowOpacity(), 1.0);
    // 300 ms shown, then a 1000 ms fade-out.
    QTRY_VERIFY_WITH_TIMEOUT(!popUp.isVisible(), 5000);
    QCOMPARE(popUp.getPopupOpacity(), 0.0f);
}

void tst_PopUp::secondMessageReplacesTheFirstAndRestartsItsTime()
{
    // Long enough for the wait to stand out of the timer's 5 % slack.
    PopUp popUp;
    popUp.showMessage(QStringLiteral("first"), 10, 10, 2000, false);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    // 400 ms of the 2000 pass, leaving about 1600. With 5 % slack, 100 ms, that is 1700 at most,
    // under the limit of 1750 below.
    QTest::qWait(400);
    QTimer *timer = hideTimer(popUp);
    QVERIFY(timer->isActive());
    const int leftOfFirst = timer->remainingTime();
    QVERIFY2(leftOfFirst < 1750, qPrintable(QString::number(leftOfFirst)));

    // Started before showMessage, so the measured time covers at least what has passed since the
    // timer's restart.
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    popUp.showMessage(QStringLiteral("second"), 200, 300, 2000, false);
    QCOMPARE(textOf(popUp), QStringLiteral("second"));
    QCOMPARE(popUp.pos(), QPoint(200, 300));
    QVERIFY(timer->isActive());
    // Less the time a loaded machine took since the restart.
    const int leftOfSecond = timer->remainingTime();
    // A restarted timer has 2000 ms left, or 1900 with the slack, less the time already gone. The
    // limit of 1850 lies above what the first message had left.
    QVERIFY2(leftOfSecond > 1850 - sinceSecond.elapsed(), qPrintable(QString::number(leftOfSecond)));
    // The fade-in starts over.
    QVERIFY(popUp.getPopupOpacity() < 1.0f);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    QVERIFY(popUp.isVisible());
}

void tst_PopUp::messageDuringFadeOutStaysShown()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("first"), 10, 10, 10000, false);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    popUp.hideAnimation(1000);
    QTRY_VERIFY(popUp.getPopupOpacity() < 0.9f);
    // The new message takes over from the running fade-out with a fade-in of its own.
    popUp.showMessage(QStringLiteral("second"), 10, 10, 10000, false);
    // The fade-out was caught not far below 0.9, so a value under 0.5 straight after the call
    // shows that the fade-in begins low again and does not climb from where the fade-out stood.
    QVERIFY(popUp.getPopupOpacity() < 0.5f);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    // Longer than the 1000 ms of the replaced fade-out. Had it gone on in the background, its end
    // would have hidden the second message by now.
    QTest::qWait(1100);
    QVERIFY(popUp.isVisible());
    QCOMPARE(popUp.getPopupOpacity(), 1.0f);
    QCOMPARE(textOf(popUp), QStringLiteral("second"));
}

void tst_PopUp::hideAnimationZeroHidesAtOnce()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("note"), 10, 10, 10000, false);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    popUp.hideAnimation(0);
    // There is no waiting here: with a duration of 0 the opacity, the hiding and the stopping of
    // the timer must be done when the call returns.
    QCOMPARE(popUp.getPopupOpacity(), 0.0f);
    QVERIFY(!popUp.isVisible());
    QVERIFY(!hideTimer(popUp)->isActive());
}

void tst_PopUp::hideActsOnlyAtZeroOpacity()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("note"), 10, 10, 10000, false);
    // The fade-in must be over, or its next step would overwrite the opacities set by hand below.
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    popUp.hide();
    QVERIFY(popUp.isVisible());
    // Nearly invisible is not enough: at 0.01 hide still leaves the window up, and only exactly 0
    // lets it go.
    popUp.setPopupOpacity(0.01f);
    popUp.hide();
    QVERIFY(popUp.isVisible());
    popUp.setPopupOpacity(0.0f);
    popUp.hide();
    QVERIFY(!popUp.isVisible());
}

void tst_PopUp::hideQuicklyFadesOutFast()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("note"), 10, 10, 10000, false);
    QTRY_COMPARE(popUp.getPopupOpacity(), 1.0f);
    popUp.hideQuickly();
    // The timer must stop at once, or it would fire later and begin a second fade-out.
    QVERIFY(!hideTimer(popUp)->isActive());
    auto *animation = popUp.findChild<QPropertyAnimation *>();
    QCOMPARE(animation->duration(), 200);
    QCOMPARE(animation->endValue().toFloat(), 0.0f);
    QTRY_VERIFY_WITH_TIMEOUT(!popUp.isVisible(), 3000);
    QCOMPARE(popUp.getPopupOpacity(), 0.0f);
}

void tst_PopUp::fadeOutWhileHiddenHasNoVisibleEffect()
{
    PopUp popUp;
    // No message was ever shown. Neither way of hiding may bring the window up, and the 250 ms
    // wait below outlasts the 200 ms of the quick fade.
    popUp.hideAnimation(0);
    QVERIFY(!popUp.isVisible());
    popUp.hideQuickly();
    QTRY_COMPARE(popUp.getPopupOpacity(), 0.0f);
    QTest::qWait(250);
    QVERIFY(!popUp.isVisible());
}

void tst_PopUp::windowIsShapedLikeItsBubble()
{
    PopUp popUp;
    popUp.showMessage(QStringLiteral("Saved"), 100, 100, 1000, false);
    const QRegion shape = popUp.mask();
    QVERIFY(!shape.isEmpty());
    // The margin and the rounded corners are no part of the window.
    QVERIFY(!shape.contains(QPoint(1, popUp.height() / 2)));
    // Near a corner (6, 6) is cut away, while in the middle of the top edge the bubble already
    // covers the point at y = 8.
    QVERIFY(!shape.contains(QPoint(6, 6)));
    QVERIFY(!shape.contains(QPoint(popUp.width() - 2, popUp.height() - 2)));
    QVERIFY(shape.contains(QPoint(popUp.width() / 2, popUp.height() / 2)));
    QVERIFY(shape.contains(QPoint(popUp.width() / 2, 8)));
}

QTEST_MAIN(tst_PopUp)
#include "tst_popup.moc"
