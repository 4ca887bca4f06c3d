/*
 * Switches a splitter between its own layout and a full-width first pane; whether `saved` is empty
 * tells which of the two is in force.
 */
#include "runtime/pane/splitterkeys.h"

#include <QKeyEvent>
#include <QSplitter>

bool splitterKeys::handle(QEvent *event, QSplitter *splitter, int fullWidth)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    if (key->key() == Qt::Key_Right) {
        // Saving again on a second Ctrl+Right would replace the user's layout with the collapsed
        // one.
        if (saved.isEmpty()) {
            saved = splitter->saveState();
            splitter->setSizes({fullWidth, 0});
        }
        return true;
    }
    if (key->key() == Qt::Key_Left) {
        if (!saved.isEmpty()) {
            splitter->restoreState(saved);
            saved.clear();
        }
        return true;
    }
    return false;
}
