#pragma once

#include <QMenu>

// The program's pop-up menu: frameless and translucent with a soft black
// shadow in place of the system's.
class ContextMenu : public QMenu
{
public:
    explicit ContextMenu(QWidget *parent = nullptr, bool styled = true);
    ContextMenu(const QString &title, QWidget *parent);
};

// Gives a menu the program's look; the menus of the kit call it.
void styleMenu(QMenu *menu, bool opaquePaint);
