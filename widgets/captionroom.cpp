#include "widgets/captionroom.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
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

void keepValueWhole(QLineEdit *value, int most)
{
    value->ensurePolished();
    // What the edit keeps around its text at any width: frame, padding,
    // text margins and the two pixels QLineEdit leaves on each side.
    QStyleOptionFrame option;
    option.initFrom(value);
    option.rect = QRect(0, 0, 1000, value->sizeHint().height());
    option.lineWidth = value->hasFrame() ? value->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, value)
                                          : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    const QRect contents = value->style()->subElementRect(QStyle::SE_LineEditContents, &option, value);
    const QMargins margins = value->textMargins();
    const int around = option.rect.width() - contents.width() + margins.left() + margins.right() + 4;
    const int need = value->fontMetrics().horizontalAdvance(value->text()) + around + 1;
    value->setMinimumWidth(qMax(value->minimumWidth(), qMin(need, most)));
}
