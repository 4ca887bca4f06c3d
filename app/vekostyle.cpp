/*
 * Adjusts the base style in a few places and hands everything else to QProxyStyle. It draws its
 * own drop line in item views, lays out tool button labels itself and fixes the small icon size.
 * Combo box popups are passed to a placement helper when they are polished. The label drawing
 * works in the button's own coordinates and takes its spacing from the current density.
 */
#include "app/vekostyle.h"

#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "widgets/popupplacement.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyleOption>
#include <QToolButton>

namespace {

// The density spacing; before the utility object exists, the value it
// would answer.
int densitySpacing()
{
    if (const usefulFunctions *functions = usefulFunctions::instance())
        return functions->density();
    return uiPrefs::density;
}

QIcon::Mode iconMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    // The hover look is kept for auto-raise buttons; other enabled ones keep the normal icon under
    // the mouse.
    if ((state & QStyle::State_MouseOver) && (state & QStyle::State_AutoRaise))
        return QIcon::Active;
    return QIcon::Normal;
}

} // namespace

VekoStyle::VekoStyle() = default;
VekoStyle::~VekoStyle() = default;

void VekoStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A combo box's popup is a window whose parent is the combo box, which is how it is told from
    // other windows.
    if (widget->isWindow() && qobject_cast<QComboBox *>(widget->parentWidget()))
        keepPopupInWindow(widget);
}

void VekoStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    // A null rectangle means there is no drop position to mark, so the base style handles it.
    if (element != PE_IndicatorItemViewItemDrop || !option || option->rect.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The line spans the whole view, whether it marks a gap or a row.
    const int y = option->rect.top();
    // The option's rectangle covers one item at most, so the view's width is used where there is
    // one. The pen is 6 wide and centred on y, so about half of the line lies above the item's
    // top.
    const int right = widget ? widget->width() : option->rect.right();
    painter->save();
    painter->setPen(QPen(accentColor, 6));
    painter->drawLine(0, y, right, y);
    painter->restore();
}

void VekoStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element != CE_ToolButtonLabel || !option || option->rect.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto *toolOption = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const auto *button = qobject_cast<const QToolButton *>(widget);
    if (!toolOption || !button)
        return;

    const QStyle::State state = option->state;
    QRect r(0, 0, button->width(), button->height());
    const int density = densitySpacing();
    int shiftX = 0;
    int shiftY = 0;
    // Pressed and checked buttons share one shift, applied below to picture and text alike so that
    // they move together.
    if (state & (State_Sunken | State_On)) {
        shiftX = QProxyStyle::pixelMetric(PM_ButtonShiftHorizontal, option, widget);
        shiftY = QProxyStyle::pixelMetric(PM_ButtonShiftVertical, option, widget);
    }

    QPixmap picture;
    QSize iconSize = button->iconSize();
    if (!button->icon().isNull()) {
        // The icon is never asked for larger than the button itself.
        const QSize wanted = button->iconSize().boundedTo(r.size());
        picture = button->icon().pixmap(button->window()->windowHandle(), wanted, iconMode(state),
                                        (state & State_On) ? QIcon::On : QIcon::Off);
        // A pixmap's size is in device pixels while the layout is in logical ones: 48 pixels at a
        // ratio of 2 take up 24. Without an icon, iconSize stays the button's own setting and
        // still reserves room.
        const qreal ratio = picture.devicePixelRatio();
        iconSize = QSize(qRound(picture.width() / ratio), qRound(picture.height() / ratio));
    }
    const int w = iconSize.width();
    const int h = iconSize.height();

    // The option's style, not the button's: a button without an icon shows
    // its text (the calendar's month and year buttons have none).
    const Qt::ToolButtonStyle buttonStyle = toolOption->toolButtonStyle;
    if (buttonStyle == Qt::ToolButtonIconOnly) {
        r.translate(shiftX, shiftY);
        if (!picture.isNull())
            proxy()->drawItemPixmap(painter, r, Qt::AlignCenter, picture);
        return;
    }

    painter->save();
    painter->setFont(button->font());
    int flags = Qt::TextShowMnemonic;
    // The hide flag drops the "&" from the text without underlining the letter after it.
    if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
        flags |= Qt::TextHideMnemonic;
    // A button with an arrow gets no picture here, though the room for one is still kept.
    const bool drawPicture = !(toolOption->features & QStyleOptionToolButton::Arrow) && !picture.isNull();

    QRect pictureRect = r;
    QRect textRect = r;
    if (buttonStyle == Qt::ToolButtonTextUnderIcon) {
        // With an icon 24 high and a density of 4, the picture area is 32 high, so the centred
        // icon covers 4 to 27 and the text starts at 28.
        pictureRect.setHeight(density + h + 4);
        textRect.setTop(r.top() + h + 4);
        textRect.setBottom(textRect.bottom() - 1);
        pictureRect.translate(shiftX, shiftY);
        if (drawPicture)
            proxy()->drawItemPixmap(painter, pictureRect, Qt::AlignCenter, picture);
        flags |= Qt::AlignCenter;
    } else {
        // With an icon 24 wide, the picture area is 30 and the text starts at 30. The 4 taken off
        // the left when drawing moves the centred icon to 5 through 28, clear of the button's
        // edge.
        pictureRect.setWidth(w + 6);
        textRect.setLeft(r.left() + w + 6);
        pictureRect.translate(shiftX, shiftY);
        if (drawPicture)
            proxy()->drawItemPixmap(painter, pictureRect.adjusted(4, 0, 0, 0), Qt::AlignCenter, picture);
        flags |= Qt::AlignLeft | Qt::AlignVCenter;
    }

    const QFontMetrics metrics(button->font());
    // Without a picture the icon's room gives way to a text it would cut:
    // such a button is sized for its text alone.
    if (picture.isNull() && buttonStyle != Qt::ToolButtonTextUnderIcon
        && metrics.horizontalAdvance(button->text()) > textRect.width()) {
        textRect = r;
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
    }
    textRect.translate(shiftX, shiftY);
    // Cut only after the rectangle is final, since its width sets where the ellipsis falls.
    const QString text = metrics.elidedText(button->text(), Qt::ElideRight, textRect.width());
    // The option's palette carries the colours a style sheet gives the button.
    proxy()->drawItemText(painter, visualRect(option->direction, r, textRect), flags, option->palette,
                          state & State_Enabled, text, QPalette::ButtonText);
    // Pairs with the save above, so the button's font does not leak into later drawing.
    painter->restore();
}

int VekoStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // A fixed size, whatever the base style or the widget would answer.
    if (metric == PM_SmallIconSize)
        return 24;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
