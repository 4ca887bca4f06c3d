#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>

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
    // A text of one line in the grid's own font takes the standard size of
    // such a text, with the width its glyphs add up to: the extra width and
    // the height are taken from the first one measured the standard way.
    bool plainLine(const QString &text) const;
    int lineWidth(const QString &text) const;

    mutable Measure measured;
    mutable QHash<QString, QSize> textSizes;
    mutable QSize noTextSize;
    mutable QFontMetricsF metrics{QFont()};
    mutable int lineExtraWidth = -1;
    mutable int lineHeight = -1;
    mutable QHash<ushort, bool> inFont;
};
