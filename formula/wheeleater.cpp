/*
 * Returning true stops a wheel event before its widget; other events pass to QObject's filter.
 */
#include "formula/wheeleater.h"

#include <QEvent>

wheelEater::wheelEater(QObject *parent)
    : QObject(parent)
{
}

bool wheelEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    return QObject::eventFilter(watched, event);
}
