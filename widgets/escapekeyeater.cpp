/*
 * Returns true for an Escape key press, which ends its delivery; other events go to the base
 * class.
 */
#include "widgets/escapekeyeater.h"

#include <QKeyEvent>

escapeKeyEater::escapeKeyEater()
    : QObject(nullptr)
{
}

bool escapeKeyEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, event);
}
