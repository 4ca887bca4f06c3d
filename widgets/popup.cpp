/*
 * Runs the notice on one opacity animation and one single-shot timer. showMessage places the
 * window, fades it in and starts the timer, whose timeout starts the slow fade-out. Both fades end
 * in hide, which looks at popupOpacity to tell whether the notice has just appeared or just
 * vanished.
 */
#include "widgets/popup.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const int fadeInDuration = 150;
const int fadeOutDuration = 1000;
const int quickFadeOutDuration = 200;

} // namespace

PopUp::PopUp(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);

    label = new QLabel(this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color : black; margin-top: 6px;margin-bottom: 6px;"
                                        "margin-left: 10px;margin-right: 10px; }"));
    layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    setLayout(layout);

    // The name must match the Q_PROPERTY: the animation reaches setPopupOpacity through it at each
    // step.
    animation = new QPropertyAnimation(this, "popupOpacity", this);
    // This also fires after the fade-in, when the opacity is 1 and hide does nothing.
    connect(animation, &QPropertyAnimation::finished, this, &PopUp::hide);

    hideTimer = new QTimer(this);
    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, QOverload<>::of(&PopUp::hideAnimation));
}

void PopUp::setPopupOpacity(float opacity)
{
    // Kept beside the window's own opacity because hide compares it with exactly 0.
    popupOpacity = opacity;
    setWindowOpacity(opacity);
}

void PopUp::setPopupText(QString text)
{
    label->setText(text);
    // showMessage relies on the new size being in place when it reads width().
    adjustSize();
}

void PopUp::showMessage(const QString &text, int x, int y, int duration, bool alignRight)
{
    setPopupText(text);
    // Keeps the window from flashing at full strength before the first step of the fade.
    setWindowOpacity(0.0);
    // With x 1000 and a notice 200 wide, the left edge comes to 800.
    if (alignRight)
        x -= width();
    setGeometry(x, y, width(), height());
    QWidget::show();
    fade(0.0f, 1.0f, fadeInDuration);
    // The time counts from the start of the fade-in and so includes its 150 ms. A message shown
    // while another is up restarts the timer.
    hideTimer->start(duration);
}

void PopUp::hideAnimation(int duration)
{
    // After an early call the pending timeout would otherwise start a second fade-out.
    hideTimer->stop();
    fade(1.0f, 0.0f, duration);
}

void PopUp::hideAnimation()
{
    hideAnimation(fadeOutDuration);
}

void PopUp::hideQuickly()
{
    hideAnimation(quickFadeOutDuration);
}

void PopUp::hide()
{
    // QWidget::hide is not virtual, so a call through a QWidget pointer skips this test and hides
    // at once.
    if (popupOpacity == 0.0f)
        QWidget::hide();
}

// A running fade is stopped first: a new one takes over from it (a stopped
// animation does not report finished, so the window is not hidden midway).
void PopUp::fade(float from, float to, int duration)
{
    animation->stop();
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

namespace {

// The outline used for both painting and the window mask, so the two agree. It lies 5 pixels
// inside the widget: a size of 100 by 40 gives a bubble of 90 by 30 with corners of radius 10.
QPainterPath bubble(const QSize &size)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(5, 5, size.width() - 10, size.height() - 10), 10, 10, Qt::AbsoluteSize);
    return path;
}

} // namespace

void PopUp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(QColor(252, 243, 207, 180)));
    painter.setPen(QPen(QBrush(QColor(50, 50, 50, 180)), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(bubble(size()));
}

// Without a compositing window manager the transparent margin shows black:
// the window's shape is the bubble itself.
void PopUp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setMask(QRegion(bubble(size()).toFillPolygon().toPolygon()));
}
