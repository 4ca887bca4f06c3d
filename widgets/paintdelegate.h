#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>
#include <QVector>

// The delegate of record grids whose cells name their own background colour
// (the background role as a colour name): the cell is filled with it, white
// while selected, and framed by grid lines on its top, left and bottom edges;
// the right edge is left to the next cell. A cell without a valid colour
// name is painted the standard way. Sizes are the standard ones, widened
// where a coloured cell's insets need more; a cell of plain text is
// measured once per text while the view's options stay. A
// one-line text in a cell narrower than its own size is elided as the view
// elides, and its tooltip, unless the cell has one, is the whole text.
class PaintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaintDelegate(QObject *parent = nullptr);
    ~PaintDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    // Whether the cell of `option` is narrower than the text's own size.
    bool cutShort(const QStyleOptionViewItem &option, const QModelIndex &index, const QString &text) const;
    // The room the standard size gives a one-line text beside its width, in
    // a cell of this one's kind (with or without a picture or a check box).
    int standardMargins(const QStyleOptionViewItem &option, const QModelIndex &index) const;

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
    mutable QHash<QString, QSize> colouredSizes; // one-line texts of cells of their own colour
    mutable QSize noTextSize;
    // The standard margins of each kind of cell met while the options stay.
    struct Margins
    {
        int features = 0; // the picture and check box features
        QSize decorationSize;
        int width = 0;
    };
    mutable QVector<Margins> margins;
};
