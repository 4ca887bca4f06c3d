#pragma once

#include "data/transfer/sheetcellsink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The first sheet of a workbook as a format's reader gives it: every cell
// and text counted as it arrives (each repeat across columns and down rows
// again) against the bounds, a repeated row held once with its count, and
// the current region around the first used cell made into rows of texts.
class SheetCells : public SheetCellSink
{
public:
    static constexpr int sheetRows = 1048576;
    static constexpr int sheetColumns = 16384;
    // Cells named as unread at most; the rest are not kept.
    static constexpr int maxUnreadNames = 1000;

    // Unreadable: a cell past the sheet's edge, or cells out of the sheet's order.
    enum class Refusal { None, TooManyCells, TooMuchText, Unreadable };

    // `maxCells` cells and `maxText` characters (UTF-16 code units) at most.
    SheetCells(qint64 maxCells, qint64 maxText);

    bool cell(int row, int column, int repeat, const QString &text) override;
    bool repeatRow(int row, int count) override;
    void unreadCell(int row, int column) override;
    void rowsPastSheet(int count) override;

    // Texts the reader holds for the sheet outside its cells (shared
    // strings), counted against the same bound; false once it is passed.
    bool holdText(qint64 size);

    // Why the sheet stopped taking cells; None while it takes them.
    Refusal refusal() const { return refused; }
    qint64 cellCount() const { return cells; }
    qint64 textSize() const { return text; }

    // The current region around the first used cell: it grows while a
    // bordering row or column, corners included, holds a cell. Found once
    // the reader is done; false when its cells would pass the bound.
    bool findRegion();
    int regionRows() const { return bottom < 0 ? 0 : bottom - top + 1; }
    int regionColumns() const { return bottom < 0 ? 0 : right - left + 1; }
    // The region's rows, each of regionColumns texts; a repeated row shares
    // its texts with the first of its run.
    QList<QStringList> regionTexts() const;
    // Rows holding a value past the sheet's last row that continue the
    // region; 0 when the region does not reach the last row.
    int regionRowsPastSheet() const;

    // The cells named unread, as "B3", in sheet order.
    QStringList unreadNames() const;

    // "A1" for row 0, column 0.
    static QString cellName(int row, int column);

private:
    struct Cell {
        int column = 0;
        int repeat = 1;
        QString text;
        int last() const { return column + repeat - 1; }
    };
    // A row as the file gives it, standing `count` times from `first` on;
    // its cells are cells[begin, end).
    struct Row {
        int first = 0;
        int count = 1;
        int begin = 0;
        int end = 0;
        int last() const { return first + count - 1; }
    };

    bool refuse(Refusal why);
    bool count(qint64 cellCount, qint64 textSize);

    qint64 maxCells;
    qint64 maxText;
    qint64 cells = 0;
    qint64 text = 0;
    qint64 openRowCells = 0; // of the row being given, column repeats counted
    qint64 openRowText = 0;
    Refusal refused = Refusal::None;
    QVector<Row> rows;
    QVector<Cell> held;
    QVector<QPair<int, int>> unread; // row, column
    int pastSheet = 0;
    // The region found; bottom < 0 for none.
    int top = 0;
    int bottom = -1;
    int left = 0;
    int right = -1;
    int firstRowIndex = 0; // the rows' index of the region's first
    int lastRowIndex = -1;
};
