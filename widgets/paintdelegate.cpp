#include "widgets/paintdelegate.h"

#include "widgets/gridcolor.h"

#include <QPainter>
#include <QPixmap>

namespace {

const int textPadding = 4;
const int picturePadding = 4;

} // namespace

PaintDelegate::PaintDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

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
