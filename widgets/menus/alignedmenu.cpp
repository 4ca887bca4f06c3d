#include "widgets/menus/alignedmenu.h"

#include "widgets/menus/contextmenu.h"

AlignedMenu::AlignedMenu(QWidget *anchor, bool keepPosition, QWidget *container, QWidget *parent)
    : QMenu(parent), anchor(anchor), keepPosition(keepPosition), container(container)
{
    styleMenu(this, true);
}

void AlignedMenu::showEvent(QShowEvent *event)
{
    if (!keepPosition && anchor && container) {
        // Right edge 9 pixels past the anchor's right edge; the y where it was opened stays.
        const int x = anchor->geometry().right() + container->geometry().left() - (width() - 1) + 9;
        move(x, y());
    }
    QMenu::showEvent(event);
}
