#pragma once

#include <QRect>

class QWidget;

// Where a combo box's list opens: where Qt put it (below the box, or over it)
// while that stays inside the box's window, else above the box, else as
// much of it inside the window as fits. Qt keeps the list on the screen
// only, so a box near the bottom of a window opened its list past it.
QRect popupInWindow(const QRect &popup, const QRect &box, const QRect &window);

// Keeps the list of the combo box `list` belongs to inside the box's window
// each time it opens; for the style's polish of a combo box's list window.
void keepPopupInWindow(QWidget *list);
