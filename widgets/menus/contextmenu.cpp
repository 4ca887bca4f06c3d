#include "widgets/menus/contextmenu.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>

void styleMenu(QMenu *menu, bool opaquePaint)
{
    // The system's shadow is replaced by the effect, which needs a frameless,
    // translucent window to draw in.
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    if (opaquePaint)
        menu->setAttribute(Qt::WA_OpaquePaintEvent);

    auto *shadow = new QGraphicsDropShadowEffect(menu);
    shadow->setBlurRadius(9);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0));
    menu->setGraphicsEffect(shadow);
}

ContextMenu::ContextMenu(QWidget *parent, bool styled)
    : QMenu(parent)
{
    if (styled)
        styleMenu(this, true);
}

ContextMenu::ContextMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    styleMenu(this, true);
}
