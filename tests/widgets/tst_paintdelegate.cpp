/*
 * Checks PaintDelegate by pixels and by sizes. The painting tests put an item in a table, grab the
 * viewport as an image and look up where the fill, lines, text or picture landed, or compare two
 * such images. The measuring tests fill one table that has the delegate and one that keeps the
 * view's default, fit columns and rows to their contents and compare the numbers. Functions ending
 * in _data supply the rows that the test of the same name reads with QFETCH. Expected positions in
 * a Grid start from a 120 by 30 cell with one-pixel lines at top, left and bottom and a bare right
 * column.
 */
#include "widgets/paintdelegate.h"

#include "tests/support/gui/pixels.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QPair>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Eight hex digits are read with alpha first, so this is grey 102 at alpha 102 of 255, or 40
// percent. Line pixels must be compared with the blend over what lies below: over pink, red comes
// to 255 * 0.6 + 102 * 0.4, about 194.
const QColor gridColour(QStringLiteral("#66666666"));
const QColor pink(QStringLiteral("#ffc0cb"));
const QColor blue(Qt::blue);
const int cellWidth = 120;
const int cellHeight = 30;

// A one-cell grid without its own grid, headers or frame, so that every line
// in the picture comes from the delegate.
struct Grid {
    // With false the table keeps the view's default delegate and serves as the reference.
    // Everything else is set up alike, so a difference between two grids with the same item data
    // comes from the delegate.
    explicit Grid(bool withDelegate)
    {
        table.setRowCount(1);
        table.setColumnCount(1);
        table.setShowGrid(false);
        table.setFrameShape(QFrame::NoFrame);
        // Keeps the view from taking focus, whose highlighting could otherwise appear in the pixel
        // comparisons.
        table.setFocusPolicy(Qt::NoFocus);
        table.horizontalHeader()->hide();
        table.verticalHeader()->hide();
        table.setColumnWidth(0, cellWidth);
        table.setRowHeight(0, cellHeight);
        // The 40 spare pixels each way keep the whole cell in view, with some of the view's bare
        // background beside and below it.
        table.resize(cellWidth + 40, cellHeight + 40);
        if (withDelegate)
            table.setItemDelegate(new PaintDelegate(&table));
        // The table owns the item once it is set, so this pointer is good only while the item
        // stays in the table. The delegate is freed as the table's child, since setItemDelegate
        // takes no ownership.
        item = new QTableWidgetItem;
        table.setItem(0, 0, item);
    }
    // The image is null if the window is not exposed in time, which a test has to tell apart from
    // a picture without matching pixels. Rendering again after changing the item or the view's
    // settings gives the new state.
    QImage render()
    {
        table.show();
        if (!QTest::qWaitForWindowExposed(&table))
            return QImage();
        return Pixels::grab(table.viewport());
    }
    // In viewport coordinates, the same as those of the grabbed image. With the view's own grid
    // off the rectangle spans the full column and row, x 0 to 119 and y 0 to 29 at the initial
    // sizes.
    QRect cell() const { return table.visualItemRect(item); }
    QColor base() const { return table.palette().color(QPalette::Base); }

    QTableWidget table;
    QTableWidgetItem *item = nullptr;
};

// Text pixels: dark in every channel, unlike the grid, the fill and the picture.
bool isDark(const QColor &color)
{
    // All three channels have to be below 100. A grid line over pink is about (194, 156, 163) and
    // blue has 255 in one channel, so neither counts as text.
    return color.red() < 100 && color.green() < 100 && color.blue() < 100;
}

bool isBlue(const QColor &color)
{
    return Pixels::near(color, blue, 8);
}

// Where the font's own drawing puts the first and last dark column of the
// text in a rectangle of `width` starting at 0: the glyphs' side bearings.
QPair<int, int> textSpan(const QFont &font, const QString &text, int width, Qt::Alignment alignment)
{
    // The same isDark threshold is used here as on the rendered cells, so a faint antialiased edge
    // column is counted or skipped alike in both. For left alignment the first value is the
    // bearing itself; for right alignment the bearing is width - 1 minus the second.
    QImage image(width, cellHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, cellHeight), int(alignment), text);
    painter.end();
    const QRect dark = Pixels::boundsOf(image, image.rect(), isDark);
    return {dark.left(), dark.right()};
}

// A QPixmap needs the application object to exist, so this may be called from a running test but
// not to initialise a constant at namespace scope like the colours above.
QPixmap solid(const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

// A delegate that gives the cells of the first column a picture or a check
// box of its own, as a delegate built on this one may in initStyleOption.
class MarkingDelegate : public PaintDelegate
{
public:
    MarkingDelegate(QObject *parent, bool check) : PaintDelegate(parent), check(check) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base has to run first: it fills the option from the model, and the features below
        // are then added to that result with |= so that those already set survive.
        PaintDelegate::initStyleOption(option, index);
        if (index.column() != 0)
            return;
        if (check) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = Qt::Checked;
        } else {
            option->features |= QStyleOptionViewItem::HasDecoration;
            // The room asked for is 40 pixels wide although the picture is 16, so the marked cell
            // clearly needs more width than its text alone.
            option->decorationSize = QSize(40, 16);
            option->icon = QIcon(solid(blue, 16));
        }
    }

private:
    bool check;
};

} // namespace

// Qt Test runs the private slots in the order declared here, calling a test once for each row of
// its _data function. A failing check returns from the current call only, so the remaining rows
// and tests still run.
class tst_PaintDelegate : public QObject
{
    Q_OBJECT
private slots:
    void withoutColourLikeAStandardCell_data();
    void withoutColourLikeAStandardCell();
    void fillsItsColourWhiteWhileSelected_data();
    void fillsItsColourWhiteWhileSelected();
    void gridOnTopLeftAndBottomOnly();
    void textAndPictureStartFourPixelsIn();
    void alignedTextKeepsFourPixelsFromTheRight();
    void fitsContentsAsTheStandardDelegate();
    void oneLineTextsMeasureAsTheStandard_data();
    void oneLineTextsMeasureAsTheStandard();
    void colouredTextsHoldTheirInsets_data();
    void colouredTextsHoldTheirInsets();
    void markedCellMeasuredFirst_data();
    void markedCellMeasuredFirst();
    void manyWordsMeasureAsTheStandard();
    void wrappedRowsMeasureAsTheStandard();
    void textLongerThanItsCellIsElided_data();
    void textLongerThanItsCellIsElided();
    void fittedColumnsShowWholeTexts();
    void tooltipOfAnElidedText_data();
    void tooltipOfAnElidedText();
};

void tst_PaintDelegate::withoutColourLikeAStandardCell_data()
{
    // The background column is a QVariant so that a row can hold no value at all as well as text.
    // None of these values gives a colour, so the cell must look as the default delegate draws it.
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<bool>("selected");
    QTest::newRow("no background") << QVariant() << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("not a colour") << QVariant(QStringLiteral("nonsense")) << false;
    QTest::newRow("no background, selected") << QVariant() << true;
}

void tst_PaintDelegate::withoutColourLikeAStandardCell()
{
    QFETCH(QVariant, background);
    QFETCH(bool, selected);
    // Index 0 is the default delegate and index 1 is PaintDelegate. Both get the same text,
    // background and selection before they are rendered.
    std::unique_ptr<Grid> grids[2] = {std::make_unique<Grid>(false), std::make_unique<Grid>(true)};
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        grids[i]->item->setText(QStringLiteral("Hello"));
        grids[i]->item->setData(Qt::BackgroundRole, background);
        grids[i]->item->setSelected(selected);
        images[i] = grids[i]->render();
        QVERIFY(!images[i].isNull());
    }
    // An empty rectangle means that no pixel differs, in the cell or in the free viewport around
    // it.
    QCOMPARE(Pixels::differenceBounds(images[0], images[1]), QRect());
}

void tst_PaintDelegate::fillsItsColourWhiteWhileSelected_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("fill");
    // The colour is passed as text, in hex or as a name, and both forms must give the same fill.
    // Selection replaces the fill with white.
    QTest::newRow("pink") << pink.name() << false << pink;
    QTest::newRow("pink by its name") << QStringLiteral("pink") << false << pink;
    QTest::newRow("pink, selected") << pink.name() << true << QColor(Qt::white);
}

void tst_PaintDelegate::fillsItsColourWhiteWhileSelected()
{
    QFETCH(QString, background);
    QFETCH(bool, selected);
    QFETCH(QColor, fill);
    Grid grid(true);
    grid.item->setData(Qt::BackgroundRole, background);
    // Selecting must come before render, because the picture is taken there. The item has no text,
    // so nothing but the fill should lie between the lines.
    grid.item->setSelected(selected);
    const QImage image = grid.render();
    QVERIFY(!image.isNull());
    const QRect cell = grid.cell();
    // Everything inside the lines, up to the untouched right column.
    const QRect inside(cell.left() + 1, cell.top() + 1, cell.width() - 2, cell.height() - 2);
    // A tolerance of 0 asks for the exact fill colour. The bounds equal `inside` only if that
    // colour reaches all four of its edges.
    const QRect filled = Pixels::boundsOf(image, inside, [&fill](const QColor &c) { return Pixels::near(c, fill, 0); });
    QCOMPARE(filled, inside);
}

void tst_PaintDelegate::gridOnTopLeftAndBottomOnly()
{
    Grid grid(true);
    grid.item->setData(Qt::BackgroundRole, pink.name());
    const QImage image = grid.render();
    QVERIFY(!image.isNull());
    const QRect cell = grid.cell();
    // The centre, (59, 14) here, keeps each sample away from the corners, where two lines meet or
    // one ends.
    const int midX = cell.center().x();
    const int midY = cell.center().y();
    // The top and left lines lie over the fill; the bottom one lies below the
    // filled part, over the view's own background, as does the bare right column.
    QVERIFY(Pixels::near(image.pixelColor(midX, cell.top()), Pixels::blended(gridColour, pink)));
    QVERIFY(Pixels::near(image.pixelColor(cell.left(), midY), Pixels::blended(gridColour, pink)));
    QVERIFY(Pixels::near(image.pixelColor(midX, cell.bottom()), Pixels::blended(gridColour, grid.base())));
    QVERIFY(Pixels::near(image.pixelColor(cell.right(), midY), grid.base(), 0));
    // The top right corner shows that the top line, too, stops short of the right column.
    QVERIFY(Pixels::near(image.pixelColor(cell.right(), cell.top()), grid.base(), 0));
}

void tst_PaintDelegate::textAndPictureStartFourPixelsIn()
{
    // 30 - 8 = 22: the picture keeps 4 pixels above and below and is drawn as a square of that
    // side. The pixmap set below is only 10 by 10, so the test also covers scaling it up.
    const int side = cellHeight - 8;
    Grid text(true), picture(true), both(true);
    for (Grid *grid : {&text, &picture, &both})
        grid->item->setData(Qt::BackgroundRole, pink.name());
    for (Grid *grid : {&text, &both}) {
        grid->item->setText(QStringLiteral("HHHH"));
        grid->item->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    for (Grid *grid : {&picture, &both})
        grid->item->setData(Qt::DecorationRole, solid(blue, 10));

    // The three grids have the same geometry, so the rectangle of one serves for all of them.
    const QRect cell = text.cell();
    const QRect inner = cell.adjusted(1, 1, -1, -1);

    const QRect letters = Pixels::boundsOf(text.render(), inner, isDark);
    QVERIFY(!letters.isNull());
    // The text's room starts 4 pixels in, but the first dark column of an H lies further right by
    // the glyph's left bearing. With a bearing of 1 the letters start at cell.left() + 5.
    const int bearing = textSpan(text.table.viewport()->font(), QStringLiteral("HHHH"), cellWidth,
                                 Qt::AlignLeft | Qt::AlignVCenter).first;
    QCOMPARE(letters.left(), cell.left() + 4 + bearing);

    const QRect drawn = Pixels::boundsOf(picture.render(), inner, isBlue);
    QCOMPARE(drawn, QRect(cell.left() + 4, cell.top() + 4, side, side));

    // Drawn after the text, the picture covers its first letters.
    const QImage mixed = both.render();
    // The picture has to be in the same place with text as without it, so neither one makes room
    // for the other.
    QCOMPARE(Pixels::boundsOf(mixed, inner, isBlue), drawn);
    const QRect underPicture = Pixels::boundsOf(mixed, drawn, isDark);
    QVERIFY(underPicture.isNull());
    // Some letters must still show beyond the picture. Without this check the test would also pass
    // if the text were not drawn at all next to a picture.
    QVERIFY(!Pixels::boundsOf(mixed, inner, isDark).isNull());
}

void tst_PaintDelegate::alignedTextKeepsFourPixelsFromTheRight()
{
    Grid grid(true);
    grid.item->setData(Qt::BackgroundRole, pink.name());
    grid.item->setText(QStringLiteral("HHHH"));
    grid.item->setData(Qt::TextAlignmentRole, int(Qt::AlignRight | Qt::AlignVCenter));
    const QRect cell = grid.cell();
    const QRect letters = Pixels::boundsOf(grid.render(), cell.adjusted(1, 1, -1, -1), isDark);
    QVERIFY(!letters.isNull());
    // The text's room ends 4 pixels before the filled part, which ends one
    // pixel before the cell's right column.
    const int roomRight = cell.right() - 1 - 4;
    // The image's last column is 119. If the last dark one is 118 the bearing is 1, and the
    // letters in the cell are expected to end at 114 - 1 = 113.
    const int bearing = (cellWidth - 1)
        - textSpan(grid.table.viewport()->font(), QStringLiteral("HHHH"), cellWidth, Qt::AlignRight | Qt::AlignVCenter).second;
    QCOMPARE(letters.right(), roomRight - bearing);
}

namespace {

// A grid of texts, repeated texts, empty cells, a picture and two lines.
void fillSizes(QTableWidget &table, const QString &longest)
{
    // The nine texts fill the first three rows, three to a row, so `longest` at index 4 lands in
    // row 1, column 1. The last row holds the pictured cell and the two-line cell, and its third
    // cell has no item.
    table.setRowCount(4);
    table.setColumnCount(3);
    const QStringList texts{"a", "same", "same", "", longest, "a", "wide wide wide", "same", "x"};
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QTableWidgetItem;
        // The empty entry still becomes an item with a background, but its text is left unset.
        if (!texts.at(i).isEmpty())
            item->setText(texts.at(i));
        item->setData(Qt::BackgroundRole, QStringLiteral("#ffc0cb"));
        table.setItem(i / 3, i % 3, item);
    }
    QPixmap picture(40, 12);
    picture.fill(Qt::blue);
    auto *pictured = new QTableWidgetItem(QStringLiteral("same"));
    pictured->setData(Qt::DecorationRole, picture);
    table.setItem(3, 0, pictured);
    table.setItem(3, 1, new QTableWidgetItem(QStringLiteral("two\nlines")));
}

QList<int> sizes(QTableWidget &table)
{
    // Columns go first, because a row's height can depend on how its texts wrap in the final
    // column widths. The result lists all column widths, then all row heights: 3 + 4 = 7 numbers
    // for a table from fillSizes.
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    QList<int> all;
    for (int column = 0; column < table.columnCount(); ++column)
        all << table.columnWidth(column);
    for (int row = 0; row < table.rowCount(); ++row)
        all << table.rowHeight(row);
    return all;
}

} // namespace

// Texts measured once must keep giving the sizes a delegate measuring them
// anew gives, also after the grid's font or a text changed; those are never
// below the standard ones.
void tst_PaintDelegate::fitsContentsAsTheStandardDelegate()
{
    QTableWidget painted;
    QTableWidget fresh;
    QTableWidget standard;
    painted.setItemDelegate(new PaintDelegate(&painted));
    // `painted` keeps one delegate through the whole test, while `fresh` gets a new one for every
    // measurement and so has nothing remembered from earlier texts or fonts. The new delegate is
    // set before the old one is deleted, so the view does not hold a dangling pointer in between.
    const auto freshSizes = [&fresh]() {
        QAbstractItemDelegate *old = fresh.itemDelegate();
        fresh.setItemDelegate(new PaintDelegate(&fresh));
        delete old;
        return sizes(fresh);
    };
    // Compares entry by entry and needs lists of equal length, which holds here because all three
    // tables are 3 columns by 4 rows.
    const auto notBelow = [](const QList<int> &some, const QList<int> &least) {
        for (int i = 0; i < some.size(); ++i)
            if (some.at(i) < least.at(i))
                return false;
        return true;
    };
    for (QTableWidget *table : {&painted, &fresh, &standard})
        fillSizes(*table, QStringLiteral("long text"));
    QCOMPARE(sizes(painted), freshSizes());
    // Coloured cells may ask for more than the default delegate does, hence "not below" rather
    // than equal. This also measures `painted` a second time, when its texts are already known to
    // its delegate.
    QVERIFY(notBelow(sizes(painted), sizes(standard)));
    QFont bigger = painted.font();
    bigger.setPointSize(bigger.pointSize() * 2);
    for (QTableWidget *table : {&painted, &fresh, &standard}) {
        table->setFont(bigger);
        // This cell held "same" before. Both the font and a text change under the delegate that
        // has already measured them, so a size kept from before would show up as a difference from
        // `fresh`.
        table->item(0, 1)->setText(QStringLiteral("a much longer text than before"));
    }
    const QList<int> afterFont = freshSizes();
    QCOMPARE(sizes(painted), afterFont);
    // Column 1 now holds the much longer text and column 0 at most "wide wide wide", so the sizes
    // must have followed the change.
    QVERIFY(afterFont.first() < afterFont.at(1));
    QVERIFY(notBelow(afterFont, sizes(standard)));
    for (QTableWidget *table : {&painted, &fresh, &standard}) {
        // clear() drops the items but keeps the rows, the columns and the bigger font, so the
        // refilled table brings new items and a new longest text to the same delegate.
        table->clear();
        fillSizes(*table, QStringLiteral("the longest text of the grid by far"));
    }
    QCOMPARE(sizes(painted), freshSizes());
    QVERIFY(notBelow(sizes(painted), sizes(standard)));
}

void tst_PaintDelegate::oneLineTextsMeasureAsTheStandard_data()
{
    // These rows also feed colouredTextsHoldTheirInsets, so a text added here is tested there as
    // well.
    QTest::addColumn<QString>("text");
    QTest::newRow("kerned pairs") << QString::fromUtf8("AVAWAY To Ty LT");
    QTest::newRow("digits") << QString::fromUtf8("1334.18");
    QTest::newRow("cyrillic") << QString::fromUtf8("Съешь же ещё этих мягких булок");
    QTest::newRow("greek") << QString::fromUtf8("Ωμέγα ΑΒΓ");
    QTest::newRow("ligature letters") << QString::fromUtf8("office fluffy");
    QTest::newRow("ends in a ligature") << QString::fromUtf8("Sci-fi staff");
    QTest::newRow("ends overhanging") << QString::fromUtf8("jjjj f");
    QTest::newRow("italic-like overhang") << QString::fromUtf8("LT ΑΒΓ");
    QTest::newRow("leading spaces") << QString::fromUtf8("   indented");
    QTest::newRow("trailing spaces") << QString::fromUtf8("trailing   ");
    QTest::newRow("tab") << QString::fromUtf8("a\tb");
    QTest::newRow("soft hyphen") << QString::fromUtf8("soft\u00adhyphen");
    // The accents are separate code points after their letters, so the number of characters is
    // larger than the number of letters drawn.
    QTest::newRow("combining marks") << QString::fromUtf8("e\u0301te\u0301 cafe\u0301");
    QTest::newRow("hebrew") << QString::fromUtf8("שלום עולם");
    QTest::newRow("chinese") << QString::fromUtf8("漢字かな");
}

// One-line texts are measured by their glyphs once a first one set the
// margins: every kind of text must still fit as the standard delegate fits it,
// in the grid's font and in a bigger bold one.
void tst_PaintDelegate::oneLineTextsMeasureAsTheStandard()
{
    QFETCH(QString, text);
    QTableWidget painted;
    QTableWidget standard;
    painted.setItemDelegate(new PaintDelegate(&painted));
    for (QTableWidget *table : {&painted, &standard}) {
        table->setRowCount(2);
        table->setColumnCount(1);
        // The short text sits in the row above so that the column is not measured from the tested
        // text alone. It is also the first one that the delegate sees.
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        table->setItem(1, 0, new QTableWidgetItem(text));
    }
    // No background is set here, so the sizes must be equal to the default delegate's and not
    // merely at least as large.
    QCOMPARE(sizes(painted), sizes(standard));
    QFont bold = painted.font();
    bold.setPointSize(bold.pointSize() + 5);
    bold.setBold(true);
    for (QTableWidget *table : {&painted, &standard})
        table->setFont(bold);
    QCOMPARE(sizes(painted), sizes(standard));
}

void tst_PaintDelegate::colouredTextsHoldTheirInsets_data()
{
    oneLineTextsMeasureAsTheStandard_data();
}

// A coloured cell fitted to its text draws every pixel of it, as a cell with
// room to spare does, in the grid's font and in a bigger bold one.
void tst_PaintDelegate::colouredTextsHoldTheirInsets()
{
    QFETCH(QString, text);
    // Taken from a table rather than from the application, since a widget class can have a default
    // font of its own.
    QFont bold = QTableWidget().font();
    bold.setPointSize(bold.pointSize() + 5);
    bold.setBold(true);
    for (const QFont &font : {QTableWidget().font(), bold}) {
        Grid fitted(true), roomy(true);
        for (Grid *grid : {&fitted, &roomy}) {
            grid->table.setFont(font);
            grid->item->setData(Qt::BackgroundRole, pink.name());
            grid->item->setText(text);
        }
        // Has to follow the font and the text, because it fits the column to what the item holds
        // at this moment.
        fitted.table.resizeColumnsToContents();
        const int width = fitted.table.columnWidth(0);
        // With 40 pixels to spare, the roomy cell shows what the text looks like when the column
        // does not limit it. Both tables are then made wide enough to show the wider column fully.
        roomy.table.setColumnWidth(0, width + 40);
        fitted.table.resize(width + 80, cellHeight + 40);
        roomy.table.resize(width + 80, cellHeight + 40);
        const QImage shown = fitted.render();
        const QImage spare = roomy.render();
        QVERIFY(!shown.isNull() && !spare.isNull());
        // The right edge is not pulled in, unlike the left, top and bottom: a glyph that hangs
        // over into the bare right column has to be counted too.
        const QRect drawn = Pixels::boundsOf(shown, fitted.cell().adjusted(1, 1, 0, -1), isDark);
        const QRect whole = Pixels::boundsOf(spare, roomy.cell().adjusted(1, 1, 0, -1), isDark);
        QVERIFY(!whole.isNull());
        QCOMPARE(drawn, whole);
    }
}

void tst_PaintDelegate::markedCellMeasuredFirst_data()
{
    QTest::addColumn<bool>("check");
    QTest::newRow("picture") << false;
    QTest::newRow("check box") << true;
}

// A coloured cell with a picture or a check box measured first leaves the
// plain coloured cells beside it as wide as they are without it, in a bold
// font too, and their texts whole.
void tst_PaintDelegate::markedCellMeasuredFirst()
{
    QFETCH(bool, check);
    QFont bold = QTableWidget().font();
    bold.setPointSize(bold.pointSize() + 5);
    bold.setBold(true);
    const QString text = QStringLiteral("Sci-fi staff");
    int widths[2] = {0, 0};
    QRect drawn[2];
    // The first pass is the baseline with the plain delegate. The second differs only in the
    // delegate, which marks column 0, and column 1 is the one compared.
    for (int marked = 0; marked < 2; ++marked) {
        QTableWidget table(1, 2);
        table.setShowGrid(false);
        table.setFrameShape(QFrame::NoFrame);
        table.horizontalHeader()->hide();
        table.verticalHeader()->hide();
        table.setFont(bold);
        if (marked)
            table.setItemDelegate(new MarkingDelegate(&table, check));
        else
            table.setItemDelegate(new PaintDelegate(&table));
        for (int column = 0; column < 2; ++column) {
            auto *item = new QTableWidgetItem(column == 0 ? QStringLiteral("a") : text);
            item->setData(Qt::BackgroundRole, pink.name());
            table.setItem(0, column, item);
        }
        table.setRowHeight(0, cellHeight + 10);
        // The columns are fitted from left to right, so the marked cell in column 0 is measured
        // before the plain text in column 1.
        table.resizeColumnsToContents();
        widths[marked] = table.columnWidth(1);
        table.resize(table.columnWidth(0) + widths[marked] + 40, cellHeight + 50);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QImage shown = Pixels::grab(table.viewport());
        drawn[marked] = Pixels::boundsOf(shown, table.visualItemRect(table.item(0, 1)).adjusted(1, 1, 0, -1), isDark);
        // The marked column is wider, so column 1 starts further right in the second pass. Taking
        // off its position makes the two comparable: dark pixels from 35 in a column at 30 and
        // from 75 in a column at 70 both become 5.
        drawn[marked].translate(-table.columnViewportPosition(1), 0);
    }
    QCOMPARE(widths[1], widths[0]);
    QVERIFY(!drawn[0].isNull());
    QCOMPARE(drawn[1], drawn[0]);
}

// Words of every letter pair, one per column, each column as wide as the
// standard delegate makes it.
void tst_PaintDelegate::manyWordsMeasureAsTheStandard()
{
    const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,-/:()"
                                              "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЖЯ");
    // A single letter goes first, so the generated words are measured after a short text has been.
    QStringList words{QStringLiteral("a")};
    // A fixed seed makes the same words on every run, so a failure can be repeated. The quint32
    // arithmetic wraps at 2^32, which is well defined for unsigned numbers.
    quint32 seed = 11;
    for (int i = 0; i < 400; ++i) {
        QString word;
        // Gives 1 to 14 letters; the first word has 1 + 11 % 14 = 12.
        const int length = 1 + int(seed % 14);
        for (int c = 0; c < length; ++c) {
            seed = seed * 1103515245u + 12345u;
            // Uses the upper bits, since the low bits of such a generator repeat after short
            // periods. The unsigned remainder keeps the index from 0 to size - 1.
            word += letters.at(int((seed >> 16) % quint32(letters.size())));
        }
        // Every third word gets a space and its first three letters in capitals, so "abcde"
        // becomes "abcde ABC". A shorter word is repeated in full.
        if (i % 3 == 0)
            word = QStringLiteral("%1 %2").arg(word, word.left(3).toUpper());
        words << word;
    }
    QTableWidget painted;
    QTableWidget standard;
    painted.setItemDelegate(new PaintDelegate(&painted));
    for (QTableWidget *table : {&painted, &standard}) {
        table->setRowCount(1);
        // In a shared column only the widest word would decide the width; with a column each, an
        // error in any one word's width shows.
        table->setColumnCount(words.size());
        for (int i = 0; i < words.size(); ++i)
            table->setItem(0, i, new QTableWidgetItem(words.at(i)));
    }
    QCOMPARE(sizes(painted), sizes(standard));
}

// A fixed narrow column wraps a long line when the rows are fitted: the row
// grows as the standard delegate makes it, after short texts were measured.
void tst_PaintDelegate::wrappedRowsMeasureAsTheStandard()
{
    QTableWidget painted;
    QTableWidget standard;
    painted.setItemDelegate(new PaintDelegate(&painted));
    // Index 0 collects the heights with PaintDelegate and index 1 those with the default delegate,
    // in the order of the loop.
    QList<int> heights[2];
    int i = 0;
    for (QTableWidget *table : {&painted, &standard}) {
        table->setRowCount(3);
        table->setColumnCount(1);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("short")));
        table->setItem(2, 0, new QTableWidgetItem(QStringLiteral("a rather long line of several words")));
        // The texts are first measured at full length. Then the column is narrowed to 60 and the
        // rows are fitted, so a height worked out for one line must not be used for the wrapped
        // text.
        table->resizeColumnsToContents();
        table->setColumnWidth(0, 60);
        table->resizeRowsToContents();
        for (int row = 0; row < table->rowCount(); ++row)
            heights[i] << table->rowHeight(row);
        ++i;
    }
    QCOMPARE(heights[0], heights[1]);
    // Makes sure the long text really wrapped in the reference table; otherwise equal heights
    // would say nothing about wrapping.
    QVERIFY(heights[1].at(2) > heights[1].at(0));
}

namespace {

const QString longText = QStringLiteral("A long value that no cell of the grid holds whole");

} // namespace

void tst_PaintDelegate::textLongerThanItsCellIsElided_data()
{
    // The enum values travel as int, which QFETCH handles without registering a type, and are cast
    // back where they are used.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("alignment");
    QTest::newRow("right, left-aligned") << int(Qt::ElideRight) << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right, right-aligned") << int(Qt::ElideRight) << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("middle") << int(Qt::ElideMiddle) << int(Qt::AlignLeft | Qt::AlignVCenter);
}

// A coloured cell draws a text wider than the cell as the view elides it:
// exactly what the elided text itself gives.
void tst_PaintDelegate::textLongerThanItsCellIsElided()
{
    QFETCH(int, mode);
    QFETCH(int, alignment);
    Grid cut(true), reference(true);
    for (Grid *grid : {&cut, &reference}) {
        grid->table.setTextElideMode(Qt::TextElideMode(mode));
        grid->item->setData(Qt::BackgroundRole, pink.name());
        grid->item->setData(Qt::TextAlignmentRole, alignment);
    }
    cut.item->setText(longText);
    // The room the text is drawn in: the cell less its right column and
    // 4 pixels on either side.
    const QFontMetrics metrics(cut.table.font());
    // The room is 120 - 1 - 8 = 111 pixels. A width off by even a few pixels could cut the text at
    // another letter and make the pictures differ.
    const QString elided = metrics.elidedText(longText, Qt::TextElideMode(mode), cellWidth - 1 - 8);
    // Guards the comparison: if the text fitted, both grids would hold the same string and the
    // test would prove nothing.
    QVERIFY(elided != longText);
    reference.item->setText(elided);
    const QImage image = cut.render();
    QVERIFY(!image.isNull());
    QCOMPARE(Pixels::differenceBounds(image, reference.render()), QRect());

    // Without elision the text runs on to the cell's edge.
    reference.table.setTextElideMode(Qt::ElideNone);
    reference.item->setText(longText);
    // `image` is still the picture of the elided cell. It has to differ from the unelided one,
    // which shows that the elide mode has an effect on what is drawn.
    QVERIFY(!Pixels::differenceBounds(image, reference.render()).isNull());
}

// A column fitted to its contents draws its widest text whole, as a view
// that never elides draws it.
void tst_PaintDelegate::fittedColumnsShowWholeTexts()
{
    Grid fitted(true), whole(true);
    for (Grid *grid : {&fitted, &whole}) {
        grid->item->setData(Qt::BackgroundRole, pink.name());
        grid->item->setText(QStringLiteral("Fitted text"));
        grid->table.resizeColumnsToContents();
    }
    whole.table.setTextElideMode(Qt::ElideNone);
    // The elide mode must not influence the fitted width; the pictures below can only match if the
    // columns are equally wide.
    QCOMPARE(fitted.table.columnWidth(0), whole.table.columnWidth(0));
    const QImage image = fitted.render();
    QVERIFY(!image.isNull());
    QCOMPARE(Pixels::differenceBounds(image, whole.render()), QRect());
    // Every letter drawn: the text as wide as in a column with room to spare.
    const QRect dark = Pixels::boundsOf(image, fitted.cell().adjusted(1, 1, 0, -1), isDark);
    Grid roomy(true);
    roomy.item->setData(Qt::BackgroundRole, pink.name());
    roomy.item->setText(QStringLiteral("Fitted text"));
    roomy.table.setColumnWidth(0, fitted.table.columnWidth(0) + 40);
    const QImage spare = roomy.render();
    QVERIFY(!spare.isNull());
    // Agreeing with the unelided grid does not rule out that both are clipped at the column's
    // edge, so the text's width is also checked against a column 40 pixels wider.
    QCOMPARE(dark.width(), Pixels::boundsOf(spare, roomy.cell().adjusted(1, 1, 0, -1), isDark).width());
}

void tst_PaintDelegate::tooltipOfAnElidedText_data()
{
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownTip");
    // An empty `shown` means that no tooltip may appear. That holds for a text that fits and for
    // one with a line break, even though each of its lines is too long for the cell.
    QTest::addColumn<QString>("shown");
    const QVariant coloured(pink.name());
    QTest::newRow("elided") << coloured << longText << QString() << longText;
    QTest::newRow("elided, standard cell") << QVariant() << longText << QString() << longText;
    QTest::newRow("fits") << coloured << QStringLiteral("short") << QString() << QString();
    QTest::newRow("own tooltip wins") << coloured << longText << QStringLiteral("own") << QStringLiteral("own");
    QTest::newRow("two lines") << coloured << longText + "\n" + longText << QString() << QString();
}

void tst_PaintDelegate::tooltipOfAnElidedText()
{
    QFETCH(QVariant, background);
    QFETCH(QString, text);
    QFETCH(QString, ownTip);
    QFETCH(QString, shown);
    Grid grid(true);
    grid.item->setData(Qt::BackgroundRole, background);
    grid.item->setText(text);
    if (!ownTip.isEmpty())
        grid.item->setToolTip(ownTip);
    // The cell must be on screen before the event is sent, since the tooltip depends on the cell's
    // real position and width.
    QVERIFY(!grid.render().isNull());
    // The tooltip is shared by the whole application and may outlast a row that failed before its
    // own hideText below. It can take a moment to disappear, so the test waits for that.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint at = grid.cell().center();
    // Sent straight to the viewport with both local and global positions, as hovering would
    // produce it, so that the view passes it on for the item under the cell's centre.
    QHelpEvent help(QEvent::ToolTip, at, grid.table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.table.viewport(), &help);
    // sendEvent returns after the event has been handled, so absence is checked at once, while
    // appearance is given time.
    if (shown.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), shown);
    }
    QToolTip::hideText();
}

// The macro creates the QApplication that widgets need. As the test class is defined in a .cpp,
// its moc output has to be included here, after the class.
QTEST_MAIN(tst_PaintDelegate)
#include "tst_paintdelegate.moc"
