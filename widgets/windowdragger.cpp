/*
 * Remembers the cursor and window positions at the press and places the window relative to both on
 * each move.
 */
#include "widgets/windowdragger.h"

#include <QMouseEvent>
#include <QVariant>

WindowDragger::WindowDragger(QWidget *parent)
    : QWidget(parent)
{
}

QWidget *WindowDragger::movedWindow() const
{
    QWidget *parent = parentWidget();
    return parent ? parent->parentWidget() : nullptr;
}

void WindowDragger::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    // Screen coordinates are used because local ones would shift as the window moves along.
    pressPosition = event->screenPos().toPoint();
    if (QWidget *window = movedWindow())
        windowPosition = window->pos();
}

void WindowDragger::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void WindowDragger::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void WindowDragger::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *window = movedWindow();
    if (!window || !dragging || window->property("programMaximized").toBool())
        return;
    // Window at (100, 50), press at (300, 60), cursor now at (320, 75): it moves to (120, 65).
    window->move(windowPosition + (event->screenPos().toPoint() - pressPosition));
}
