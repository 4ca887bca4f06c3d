#include "widgets/popupplacement.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

// Moves the list as it is shown, after Qt has placed it.
class PopupPlacer : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            place(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void place(QWidget *list)
    {
        auto *box = qobject_cast<QComboBox *>(list->parentWidget());
        // A box that is a window of its own has no window to stay in.
        if (!box || box->isWindow())
            return;
        const QWidget *window = box->window();
        const QRect inWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
        const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect placed = popupInWindow(list->geometry(), boxRect, inWindow);
        if (placed != list->geometry())
            list->setGeometry(placed);
    }
};

} // namespace

QRect popupInWindow(const QRect &popup, const QRect &box, const QRect &window)
{
    if (window.contains(popup))
        return popup;
    QRect placed = popup;
    if (popup.bottom() > window.bottom()) {
        placed.moveBottom(box.top() - 1);
        if (placed.top() < window.top()) {
            // Neither below nor above: its end on the window's, its top
            // within the window, and what is left scrolls.
            placed.moveBottom(window.bottom());
            if (placed.top() < window.top())
                placed.setTop(window.top());
        }
    } else if (popup.top() < window.top()) {
        placed.moveTop(window.top());
    }
    return placed;
}

void keepPopupInWindow(QWidget *list)
{
    static const char *const placed = "vekoPopupPlaced";
    if (!list || list->property(placed).toBool())
        return;
    list->setProperty(placed, true);
    list->installEventFilter(new PopupPlacer(list));
}
