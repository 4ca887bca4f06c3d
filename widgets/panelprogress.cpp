/*
 * Fades the overlay in with a repeating timer whose ticks each add a step to a graphics effect's
 * opacity. showProgress starts the movie and the timer together, and hideProgress stops both;
 * isShownFlag ties them, so a repeated show changes nothing and a tick while hidden is ignored. A
 * title only changes the speed of the fade. A Cancel click is passed on as a signal and hides the
 * strip, while the overlay itself stays until hideProgress is called.
 */
#include "widgets/panelprogress.h"
#include "ui_panelprogress.h"

#include "core/trtext.h"

#include <QGraphicsOpacityEffect>
#include <QMovie>
#include <QTimer>

namespace {

const char *const animationFile = ":img/img/progress.gif";
const int fadeInterval = 7;
const qreal startOpacity = 0.05;
// Below this opacity the band fades in fast; above it slowly to full.
const qreal nearlyOpaque = 0.6;
const qreal stepWithTitle = 0.08;
const qreal stepWithoutTitle = 0.02;
const qreal stepToFull = 0.005;

const char *const stripStyle = "QFrame {background-color: %1}";
const char *const lightStrip = "#ffffff";
const char *const darkStrip = "#dcdcdc";
const char *const lightTop =
    "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(254, 254, 254, 0), stop:0.8 rgba(255, 255, 255, 1), stop:1 rgba(255, 255, 255, 255));}";
const char *const lightBottom =
    "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(255, 255, 255, 255), stop:0.2 rgba(255, 255, 255, 1), stop:1 rgba(254, 254, 254, 0));}";
// Unlike the light gradients, the dark ones hold a %1, the alpha of their outer edge, so they must
// go through arg() before use.
const char *const darkTop =
    "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(254, 254, 254, %1), stop:0.8 rgba(220, 220, 220, 1), stop:1 rgba(220, 220, 220, 255));}";
const char *const darkBottom =
    "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
    "stop:0 rgba(220, 220, 220, 255), stop:0.2 rgba(220, 220, 220, 1), stop:1 rgba(254, 254, 254, %1));}";

} // namespace

panelProgress::panelProgress(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::panelProgress)
{
    ui->setupUi(this);
    ui->btnCancel->setText(trText(QStringLiteral("Cancel")));

    // The movie, the effect and the timer are children of this widget and die with it; only ui
    // needs the delete in the destructor.
    animation = new QMovie(QString::fromLatin1(animationFile), QByteArray(), this);
    ui->labelGif->setMovie(animation);
    ShowCancel(false);
    connect(ui->btnCancel, &QPushButton::clicked, this, &panelProgress::cancelClicked);

    opacityEffect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacityEffect);
    fadeTimer = new QTimer(this);
    connect(fadeTimer, &QTimer::timeout, this, &panelProgress::updateTimeout);

    isShownFlag = false;
    hasTitle = false;
    applyStyle(true);
}

panelProgress::~panelProgress()
{
    delete ui;
}

void panelProgress::showProgress()
{
    // A second call during a showing must not throw the opacity back to its start and fade in
    // again.
    if (isShownFlag)
        return;
    isShownFlag = true;
    setVisible(true);
    animation->start();
    opacityEffect->setOpacity(startOpacity);
    fadeTimer->start(fadeInterval);
}

void panelProgress::hideProgress()
{
    // The opacity is left as it is, since the next showProgress sets it anew.
    isShownFlag = false;
    animation->stop();
    fadeTimer->stop();
    setVisible(false);
}

void panelProgress::updateTimeout()
{
    // The slot is public, so it may also be called while the band is hidden.
    if (!isShownFlag)
        return;
    const qreal opacity = opacityEffect->opacity();
    qreal step = stepToFull;
    if (opacity < nearlyOpaque)
        step = hasTitle ? stepWithTitle : stepWithoutTitle;
    // The effect keeps the value within 0 to 1.
    opacityEffect->setOpacity(opacity + step);
}

void panelProgress::SetLabelText(QString text)
{
    ui->labelTitle->setText(text);
    // An empty text counts as no title and selects the slower first phase of the fade.
    hasTitle = !text.isEmpty();
}

void panelProgress::ShowCancel(bool show)
{
    cancelShown = show;
    ui->frameCancel->setVisible(show);
}

void panelProgress::cancelClicked()
{
    // Emitted before the strip is hidden: a directly connected slot still finds cancelVisible()
    // true, and a ShowCancel(true) made there is undone by the next line.
    emit Cancel();
    ShowCancel(false);
}

void panelProgress::applyStyle(bool light)
{
    const QString strip = QString::fromLatin1(stripStyle).arg(QLatin1String(light ? lightStrip : darkStrip));
    ui->frameButton->setStyleSheet(strip);
    ui->frameProgress->setStyleSheet(strip);
    ui->frameCancel->setStyleSheet(strip);
    if (light) {
        ui->top->setStyleSheet(QString::fromLatin1(lightTop));
        ui->bottom->setStyleSheet(QString::fromLatin1(lightBottom));
    } else {
        ui->top->setStyleSheet(QString::fromLatin1(darkTop).arg(0));
        ui->bottom->setStyleSheet(QString::fromLatin1(darkBottom).arg(0));
    }
}
