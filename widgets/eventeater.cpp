/*
 * Holds back input events while the host reports visible progress, asking it anew at each such
 * event.
 */
#include "widgets/eventeater.h"

#include "core/mainhost.h"

#include <QEvent>

namespace {

bool progressShown()
{
    MainHost *host = MainHost::instance();
    // Without a host nothing counts as shown, and input passes.
    return host && host->checkProgressVisibility();
}

} // namespace

eventEater::eventEater(QObject *parent)
    : QObject(parent)
{
}

bool eventEater::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (progressShown())
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        if (progressShown()) {
            // Marked as not accepted, though the watched object never gets it; a key press above
            // is swallowed as it came.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
