#include "widgets/listdelegate.h"

#include "widgets/gridcolor.h"

#include <QPainter>

ListDelegate::ListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QAbstractItemModel *model = index.model();
    const int rows = model ? model->rowCount() : 0;
    if (rows == 1)
        return;
    const bool first = index.row() == 0;
    const bool last = index.row() == rows - 1;
    if (!first && !last)
        return;
    const QRect rect = option.rect;
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(QPen(gridColor(), 1));
    if (first)
        painter->drawLine(rect.left() + 1, rect.top(), rect.right() - 1, rect.top());
    if (last)
        painter->drawLine(rect.left() + 1, rect.bottom(), rect.right() - 1, rect.bottom());
    painter->restore();
}
