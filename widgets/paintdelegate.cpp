#include "widgets/paintdelegate.h"

#include "widgets/gridcolor.h"
#include "widgets/lineadvance.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

const int textPadding = 4;
const int picturePadding = 4;
// Enough for the texts of a large grid; beyond it the sizes are measured anew.
const int maxTextSizes = 65536;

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
        painter->drawText(cell.adjusted(textPadding, 0, -textPadding, 0), alignment, text.toString());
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
    if (!advance || !(now == measured) || textSizes.size() >= maxTextSizes) {
        measured = now;
        textSizes.clear();
        noTextSize = QSize();
        advance = std::make_unique<LineAdvance>(now.font);
        lineMargins.clear();
    }
    if (!display.isValid()) {
        if (!noTextSize.isValid())
            noTextSize = QStyledItemDelegate::sizeHint(option, index);
        return noTextSize;
    }
    const QString text = display.toString();
    auto found = textSizes.constFind(text);
    if (found != textSizes.constEnd())
        return *found;
    // A view that wraps texts in a given cell rectangle (fitting rows) may
    // break a long line: those are measured the standard way.
    const bool wraps = (option.features & QStyleOptionViewItem::WrapText) && option.rect.isValid();
    int script = 0;
    const int width = wraps ? -1 : advance->lineWidth(text, &script);
    QSize size;
    auto calibrated = lineMargins.constFind(script);
    if (width >= 0 && calibrated != lineMargins.constEnd()) {
        size = QSize(width + calibrated->width(), calibrated->height());
    } else {
        size = QStyledItemDelegate::sizeHint(option, index);
        if (width >= 0)
            lineMargins.insert(script, QSize(size.width() - width, size.height()));
    }
    textSizes.insert(text, size);
    return size;
}
