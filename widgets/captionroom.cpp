#include "widgets/captionroom.h"

#include <QAbstractButton>
#include <QEvent>
#include <QToolButton>

namespace {

void fitCaption(QAbstractButton *button)
{
    button->setMinimumWidth(qMin(button->maximumWidth(), qMax(button->minimumWidth(), button->sizeHint().width())));
}

// Puts the caption's width back after each polish, which sets the style
// sheet's minimum again.
class CaptionWidthKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::FontChange)
            fitCaption(static_cast<QAbstractButton *>(watched));
        return false;
    }
};

bool showsCaption(const QAbstractButton *button)
{
    const auto *tool = qobject_cast<const QToolButton *>(button);
    return !button->text().isEmpty()
           && !(tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

} // namespace

void keepCaptionsWhole(QWidget *root)
{
    auto *keeper = new CaptionWidthKeeper(root);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!showsCaption(button))
            continue;
        button->installEventFilter(keeper);
        button->ensurePolished();
        fitCaption(button);
    }
}
