#include "widgets/paintdelegate.h"

#include "widgets/gridcolor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

namespace {

const int textPadding = 4;
const int picturePadding = 4;
// Enough for the texts of a large grid; beyond it the sizes are measured anew.
const int maxTextSizes = 65536;

// A text laid out over several lines is not elided.
bool oneLine(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator);
}

} // namespace

PaintDelegate::PaintDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

PaintDelegate::~PaintDelegate() = default;

void PaintDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QColor background(index.data(Qt::BackgroundRole).toString());
    if (!background.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const QRect item = option.rect;
    const QRect cell = item.adjusted(0, 0, -1, -1);
    painter->fillRect(cell, option.state.testFlag(QStyle::State_Selected) ? QColor(Qt::white) : background);

    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid()) {
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        const QRect room = cell.adjusted(textPadding, 0, -textPadding, 0);
        QString shown = text.toString();
        if (option.textElideMode != Qt::ElideNone && oneLine(shown) && cutShort(option, index, shown))
            shown = option.fontMetrics.elidedText(shown, option.textElideMode, room.width());
        painter->drawText(room, alignment, shown);
    }

    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>()) {
        const QPixmap picture = decoration.value<QPixmap>();
        if (!picture.isNull()) {
            const int side = item.height() - 2 * picturePadding;
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawPixmap(item.left() + picturePadding, item.top() + picturePadding,
                                picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
    }

    painter->save();
    painter->setPen(QPen(gridColor(), 1));
    painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
    painter->drawLine(cell.left(), item.top(), cell.left(), item.bottom());
    painter->drawLine(cell.left(), item.bottom(), cell.right(), item.bottom());
    painter->restore();
}

bool PaintDelegate::Measure::operator==(const Measure &other) const
{
    return widget == other.widget && style == other.style && rect == other.rect
           && decorationSize == other.decorationSize && decorationPosition == other.decorationPosition
           && features == other.features && direction == other.direction && font == other.font;
}

QSize PaintDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A size, font, check box or picture of the cell's own is measured the
    // standard way each time.
    if (index.data(Qt::SizeHintRole).isValid() || index.data(Qt::FontRole).isValid()
        || index.data(Qt::CheckStateRole).isValid() || index.data(Qt::DecorationRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return QStyledItemDelegate::sizeHint(option, index);

    Measure now;
    now.widget = option.widget;
    now.style = option.widget ? option.widget->style() : QApplication::style();
    now.font = option.font;
    now.rect = option.rect;
    now.decorationSize = option.decorationSize;
    now.decorationPosition = int(option.decorationPosition);
    now.features = int(option.features);
    now.direction = int(option.direction);
    if (!(now == measured) || textSizes.size() + colouredSizes.size() >= maxTextSizes) {
        measured = now;
        textSizes.clear();
        colouredSizes.clear();
        noTextSize = QSize();
        margins.clear();
    }
    if (!display.isValid()) {
        if (!noTextSize.isValid())
            noTextSize = QStyledItemDelegate::sizeHint(option, index);
        return noTextSize;
    }
    const QString text = display.toString();
    // A cell of its own colour draws its text 4 pixels in from both sides
    // and its grid line on the left: its text needs that much room, which
    // the standard margins do not give (its last letters were cut).
    const bool coloured = QColor(index.data(Qt::BackgroundRole).toString()).isValid() && oneLine(text);
    QHash<QString, QSize> &sizes = coloured ? colouredSizes : textSizes;
    auto found = sizes.constFind(text);
    if (found != sizes.constEnd())
        return *found;
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (coloured && !text.isEmpty())
        size.setWidth(qMax(size.width(), size.width() - standardMargins(option, index) + 2 * textPadding + 1));
    else if (coloured)
        size.setWidth(qMax(size.width(), 2 * textPadding + 1));
    sizes.insert(text, size);
    return size;
}

int PaintDelegate::standardMargins(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The standard size of a one-line text is its width plus the style's
    // margins: measured once per kind of cell on a probe, so that a text is
    // shaped once. A picture or a check box widens the margins of its own
    // kind only: measured on the first cell met, they would cut the texts of
    // the plain cells after it.
    QStyleOptionViewItem probe = option;
    initStyleOption(&probe, index);
    Margins kind;
    kind.features = int(probe.features
                        & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator));
    if (probe.features.testFlag(QStyleOptionViewItem::HasDecoration))
        kind.decorationSize = probe.decorationSize;
    for (const Margins &known : qAsConst(margins))
        if (known.features == kind.features && known.decorationSize == kind.decorationSize)
            return known.width;
    probe.text = QStringLiteral("x");
    const QStyle *style = probe.widget ? probe.widget->style() : QApplication::style();
    const QSize standard = style->sizeFromContents(QStyle::CT_ItemViewItem, &probe, QSize(), probe.widget);
    QTextLayout layout(probe.text, probe.font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    kind.width = qMax(0, standard.width() - qCeil(line.naturalTextWidth()));
    margins.append(kind);
    return kind.width;
}

bool PaintDelegate::cutShort(const QStyleOptionViewItem &option, const QModelIndex &index, const QString &text) const
{
    if (text.isEmpty())
        return false;
    // Measured with the options the view fits its columns with, so that the
    // sizes it measured are found again.
    QStyleOptionViewItem fitted = option;
    fitted.rect = QRect();
    fitted.features &= ~QStyleOptionViewItem::Alternate;
    return sizeHint(fitted, index).width() > option.rect.width();
}

bool PaintDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    if (event && view && event->type() == QEvent::ToolTip && index.isValid()
        && !index.data(Qt::ToolTipRole).isValid()) {
        const QVariant display = index.data(Qt::DisplayRole);
        const QString text = display.toString();
        if (display.userType() == QMetaType::QString && oneLine(text) && cutShort(option, index, text)) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), view->visualRect(index));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
