#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>

#include <memory>

class LineAdvance;

// The delegate of record grids whose cells name their own background colour
// (the background role as a colour name): the cell is filled with it, white
// while selected, and framed by grid lines on its top, left and bottom edges;
// the right edge is left to the next cell. A cell without a valid colour
// name is painted the standard way. Sizes are the standard ones; a cell of
// plain text is measured once per text while the view's options stay.
class PaintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaintDelegate(QObject *parent = nullptr);
    ~PaintDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // What the measured sizes depend on besides the text.
    struct Measure
    {
        const QWidget *widget = nullptr;
        const QStyle *style = nullptr;
        QFont font;
        QRect rect;
        QSize decorationSize;
        int decorationPosition = 0;
        int features = 0;
        int direction = 0;
        bool operator==(const Measure &other) const;
    };
    mutable Measure measured;
    mutable QHash<QString, QSize> textSizes;
    mutable QSize noTextSize;
    // Texts of one line that are shaped here take the standard size of such
    // a text with their own width: the extra width and the height come from
    // the first one of their script measured the standard way.
    mutable std::unique_ptr<LineAdvance> advance;
    mutable QHash<int, QSize> lineMargins;
};
