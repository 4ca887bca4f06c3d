/*
 * Checks a progress panel that fades in over its host, shows a running animation and can offer a
 * cancel button. The tests drive the fade by calling updateTimeout directly, which makes the
 * opacity after a given number of ticks exact, and only one place waits for the real timer. State
 * is read from outside: the opacity from the panel's graphics effect, and the labels, frames and
 * button by object name among its children. showProgress has to come before the ticks, since it
 * resets the opacity and a tick on a hidden panel does nothing.
 */
#include "widgets/panelprogress.h"

#include "resources/vekoresources.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// The cast is unchecked: the panel must carry a QGraphicsOpacityEffect from its construction on.
// The opacity lives in that effect and not in the panel, so tests can read and set it without
// going through the panel's methods.
qreal opacityOf(panelProgress &panel)
{
    return static_cast<QGraphicsOpacityEffect *>(panel.graphicsEffect())->opacity();
}

void setOpacity(panelProgress &panel, qreal opacity)
{
    static_cast<QGraphicsOpacityEffect *>(panel.graphicsEffect())->setOpacity(opacity);
}

// An empty name matches a timer of whatever name, so the type alone decides. The search stays with
// direct children to keep out timers that belong to widgets deeper inside the panel.
QTimer *fadeTimer(panelProgress &panel)
{
    return panel.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// Returns the sheet set on that very frame, without anything inherited from its parents. The frame
// must exist under this object name, as the result of the search is used at once.
QString styleOf(panelProgress &panel, const char *name)
{
    return panel.findChild<QFrame *>(QLatin1String(name))->styleSheet();
}

// Ticks until the band is nearly opaque.
int ticksToNearlyOpaque(panelProgress &panel)
{
    int ticks = 0;
    // No events are processed in this loop, so the real timer cannot add ticks of its own to the
    // count. The limit of 1000 ends the loop when the opacity stops rising, and the caller's
    // comparison then fails instead of hanging.
    while (opacityOf(panel) < 0.6 && ticks < 1000) {
        panel.updateTimeout();
        ++ticks;
    }
    return ticks;
}

} // namespace

class tst_panelProgress : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the resources are in place before the
    // first panel is built and its animation is looked up.
    void initTestCase() { vekoInitResources(); }
    void builtHiddenStripAndAnimation();
    // A slot ending in _data is no test itself: it fills the table from which the slot of the same
    // name is run, once per row.
    void fadeStep_data();
    void fadeStep();
    void fadeSpeedDependsOnTitle_data();
    void fadeSpeedDependsOnTitle();
    void showStartsTheFadeAndSecondShowDoesNotRestart();
    void tickAfterHideChangesNothing();
    void hideOnHiddenPanelIsHarmless();
    void cancelEmitsOnceAndHidesTheStrip();
    void titleAndCancelSurviveHiding();
    void applyStyle_data();
    void applyStyle();
};

void tst_panelProgress::builtHiddenStripAndAnimation()
{
    QWidget host;
    panelProgress panel(&host);
    host.show();
    QVERIFY(!panel.shown());
    // isHidden asks for the frame's own state. isVisible would also be false when merely a parent
    // is not shown, and so would prove nothing about the strip.
    QVERIFY(panel.findChild<QFrame *>("frameCancel")->isHidden());
    QLabel *gif = panel.findChild<QLabel *>("labelGif");
    QVERIFY(gif->movie());
    QVERIFY(gif->movie()->isValid());
    QCOMPARE(panel.findChild<QPushButton *>("btnCancel")->text(), QStringLiteral("Cancel"));
    // The light band unless the owner asks otherwise.
    QCOMPARE(styleOf(panel, "frameProgress"), QStringLiteral("QFrame {background-color: #ffffff}"));
}

void tst_panelProgress::fadeStep_data()
{
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qreal>("after");
    QTest::newRow("start, titled") << 0.05 << "Loading" << 0.13;
    QTest::newRow("start, untitled") << 0.05 << "" << 0.07;
    QTest::newRow("just below 0.6, titled") << 0.59 << "Loading" << 0.67;
    QTest::newRow("just below 0.6, untitled") << 0.59 << "" << 0.61;
    QTest::newRow("at 0.6, titled") << 0.6 << "Loading" << 0.605;
    QTest::newRow("at 0.6, untitled") << 0.6 << "" << 0.605;
    QTest::newRow("near full is kept at 1") << 0.998 << "Loading" << 1.0;
    QTest::newRow("full stays full") << 1.0 << "" << 1.0;
}

void tst_panelProgress::fadeStep()
{
    QFETCH(qreal, opacity);
    QFETCH(QString, title);
    QFETCH(qreal, after);
    panelProgress panel;
    panel.SetLabelText(title);
    panel.showProgress();
    // Has to follow showProgress, which puts the opacity back to its start value of 0.05 and would
    // overwrite the row's value.
    setOpacity(panel, opacity);
    panel.updateTimeout();
    // The sums of decimal fractions are not exact in binary, hence the small tolerance. The value
    // reached is printed on failure.
    QVERIFY2(qAbs(opacityOf(panel) - after) < 1e-9, qPrintable(QString::number(opacityOf(panel))));
}

void tst_panelProgress::fadeSpeedDependsOnTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("ticks");
    // With a title, six ticks give 0.05 + 6 * 0.08 = 0.53 and the seventh gives 0.61, past the
    // limit of 0.6. Without one, 27 ticks give 0.59 and the 28th gives 0.61.
    QTest::newRow("titled") << "Saving" << 7;
    QTest::newRow("untitled") << "" << 28;
}

void tst_panelProgress::fadeSpeedDependsOnTitle()
{
    QFETCH(QString, title);
    QFETCH(int, ticks);
    panelProgress panel;
    // A title set and then cleared counts as none.
    panel.SetLabelText(QStringLiteral("before"));
    panel.SetLabelText(title);
    panel.showProgress();
    QCOMPARE(ticksToNearlyOpaque(panel), ticks);
}

void tst_panelProgress::showStartsTheFadeAndSecondShowDoesNotRestart()
{
    QWidget host;
    host.show();
    panelProgress panel(&host);
    panel.hide();
    // Full opacity beforehand makes the reset to 0.05 by showProgress visible in the check below.
    setOpacity(panel, 1.0);

    panel.showProgress();
    QVERIFY(panel.shown());
    QVERIFY(panel.isVisible());
    // No events have been processed since showProgress, so the timer is active but has not ticked
    // yet, and the opacity is still exactly the start value.
    QVERIFY(qAbs(opacityOf(panel) - 0.05) < 1e-9);
    QVERIFY(fadeTimer(panel)->isActive());
    QCOMPARE(fadeTimer(panel)->interval(), 7);
    QCOMPARE(panel.findChild<QLabel *>("labelGif")->movie()->state(), QMovie::Running);

    panel.updateTimeout();
    panel.updateTimeout();
    const qreal reached = opacityOf(panel);
    // The panel is already shown, so this call must keep the opacity reached. A restart would drop
    // it back to 0.05 and make the panel flicker.
    panel.showProgress();
    QCOMPARE(opacityOf(panel), reached);
    QVERIFY(panel.shown());

    // The timer really drives the fade.
    QTRY_VERIFY(opacityOf(panel) > reached);

    // After hiding, the next show starts from the beginning again.
    panel.hideProgress();
    panel.showProgress();
    QVERIFY(qAbs(opacityOf(panel) - 0.05) < 1e-9);
}

void tst_panelProgress::tickAfterHideChangesNothing()
{
    QWidget host;
    host.show();
    panelProgress panel(&host);
    panel.showProgress();
    panel.updateTimeout();
    panel.hideProgress();
    QVERIFY(!panel.shown());
    QVERIFY(!panel.isVisible());
    QVERIFY(!fadeTimer(panel)->isActive());
    QCOMPARE(panel.findChild<QLabel *>("labelGif")->movie()->state(), QMovie::NotRunning);

    // The tick is called by hand because the stopped timer no longer delivers one. It must leave
    // the opacity alone while the panel is not shown.
    const qreal before = opacityOf(panel);
    panel.updateTimeout();
    QCOMPARE(opacityOf(panel), before);
}

void tst_panelProgress::hideOnHiddenPanelIsHarmless()
{
    QWidget host;
    host.show();
    panelProgress panel(&host);
    panel.hide();
    // The panel was hidden by plain hide and never shown through showProgress. Two calls in a row
    // must leave nothing behind that keeps the later showProgress from working.
    panel.hideProgress();
    panel.hideProgress();
    QVERIFY(!panel.shown());
    QVERIFY(!panel.isVisible());
    panel.showProgress();
    QVERIFY(panel.shown());
    QVERIFY(panel.isVisible());
}

void tst_panelProgress::cancelEmitsOnceAndHidesTheStrip()
{
    QWidget host;
    host.resize(500, 460);
    panelProgress panel(&host);
    panel.resize(host.size());
    host.show();
    // The click below goes to the button's place on screen, so the host needs a real size and must
    // be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy cancels(&panel, &panelProgress::Cancel);

    panel.ShowCancel(true);
    panel.showProgress();
    auto *button = panel.findChild<QPushButton *>("btnCancel");
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(cancels.count(), 1);
    QVERIFY(panel.findChild<QFrame *>("frameCancel")->isHidden());
    QVERIFY(!button->isVisible());
    // Hiding the panel is the owner's answer; the animation goes on meanwhile.
    QVERIFY(panel.shown());
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.findChild<QLabel *>("labelGif")->movie()->state(), QMovie::Running);
}

void tst_panelProgress::titleAndCancelSurviveHiding()
{
    QWidget host;
    host.show();
    panelProgress panel(&host);
    panel.SetLabelText(QStringLiteral("Copying"));
    panel.ShowCancel(true);
    panel.showProgress();
    panel.hideProgress();
    panel.showProgress();
    QCOMPARE(panel.findChild<QLabel *>("labelTitle")->text(), QStringLiteral("Copying"));
    QVERIFY(panel.findChild<QFrame *>("frameCancel")->isVisible());
    // Still titled: the fast fade.
    QCOMPARE(ticksToNearlyOpaque(panel), 7);

    // Clearing the title while the panel is shown empties the label but must leave frameButton
    // visible.
    panel.SetLabelText(QString());
    QVERIFY(panel.findChild<QFrame *>("frameButton")->isVisible());
    QVERIFY(panel.findChild<QLabel *>("labelTitle")->text().isEmpty());
}

// The two styles differ in one colour: #ffffff is 255, 255, 255 and #dcdcdc is 220, 220, 220. The
// three middle frames share a plain sheet, while top and bottom carry mirrored gradients, with the
// band's colour on the side facing the middle. The sheets are compared as text, so even a changed
// space in the panel's strings fails a row.
void tst_panelProgress::applyStyle_data()
{
    QTest::addColumn<bool>("light");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("light")
        << true << "QFrame {background-color: #ffffff}"
        << "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(254, "
           "254, 254, 0), stop:0.8 rgba(255, 255, 255, 1), stop:1 rgba(255, 255, 255, 255));}"
        << "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
           "rgba(255, 255, 255, 255), stop:0.2 rgba(255, 255, 255, 1), stop:1 rgba(254, 254, 254, 0));}";
    QTest::newRow("dark")
        << false << "QFrame {background-color: #dcdcdc}"
        << "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(254, "
           "254, 254, 0), stop:0.8 rgba(220, 220, 220, 1), stop:1 rgba(220, 220, 220, 255));}"
        << "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
           "rgba(220, 220, 220, 255), stop:0.2 rgba(220, 220, 220, 1), stop:1 rgba(254, 254, 254, 0));}";
}

void tst_panelProgress::applyStyle()
{
    QFETCH(bool, light);
    QFETCH(QString, strip);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    panelProgress panel;
    // From the other style, so every sheet really changes.
    panel.applyStyle(!light);
    panel.applyStyle(light);
    QCOMPARE(styleOf(panel, "frameButton"), strip);
    QCOMPARE(styleOf(panel, "frameProgress"), strip);
    QCOMPARE(styleOf(panel, "frameCancel"), strip);
    QCOMPARE(styleOf(panel, "top"), top);
    QCOMPARE(styleOf(panel, "bottom"), bottom);
}

// Supplies main with a QApplication, which widgets need before they are built. The .moc file has
// to be included here because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_panelProgress)
#include "tst_panelprogress.moc"
