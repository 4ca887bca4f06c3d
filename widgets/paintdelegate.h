#pragma once

#include <QStyledItemDelegate>

// The delegate of record grids whose cells name their own background colour
// (the background role as a colour name): the cell is filled with it, white
// while selected, and framed by grid lines on its top, left and bottom edges;
// the right edge is left to the next cell. A cell without a valid colour
// name is painted the standard way.
class PaintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaintDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
