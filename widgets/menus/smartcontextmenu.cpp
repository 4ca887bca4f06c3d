#include "widgets/menus/smartcontextmenu.h"

#include "core/trtext.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QKeyEvent>

smartContextMenu::smartContextMenu(QWidget *parent)
    : QMenu(parent)
{
    styleMenu(this, false);
}

void smartContextMenu::setView(QAction *action)
{
    deleteAction = action;
}

void smartContextMenu::setShiftPressed(bool pressed)
{
    if (!deleteAction)
        return;
    // Shift deletes without asking, so the question mark goes.
    const QString text = trText(QStringLiteral("Delete"));
    deleteAction->setText(pressed ? text : text + QStringLiteral(" ?"));
    shift = pressed;
}

void smartContextMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        setShiftPressed(true);
    QMenu::keyPressEvent(event);
}

void smartContextMenu::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        setShiftPressed(false);
    QMenu::keyReleaseEvent(event);
}
