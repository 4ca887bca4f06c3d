#include "tests/support/gui/inputevents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

EventTally::EventTally(QObject *watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

bool EventTally::eventFilter(QObject *watched, QEvent *event)
{
    ++seen[event->type()];
    return QObject::eventFilter(watched, event);
}

bool turnWheel(QWidget *target, int notches)
{
    const QPoint at = target->rect().center();
    QWheelEvent wheel(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return wheel.isAccepted();
}

bool pressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return press.isAccepted();
}
