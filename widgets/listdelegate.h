#pragma once

#include <QStyledItemDelegate>

// Frames a list with thin grid-coloured lines above its first and below its
// last item; a list of one item gets none.
class ListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
