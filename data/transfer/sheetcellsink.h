#pragma once

#include <QString>

// Where a workbook format's reader puts the first sheet's cells, streaming,
// in the order the file holds them (rows down, cells across). Rows and
// columns count from 0 and stay inside the sheet (1,048,576 rows, 16,384
// columns); the sink counts what it is given against the reader's bounds and
// answers false once one is passed, and the reader then stops at once.
class SheetCellSink
{
public:
    virtual ~SheetCellSink() = default;

    // A cell holding `text` (already the import's text, see sheetValueText),
    // standing in `repeat` columns from `column` on. Empty cells are not given.
    virtual bool cell(int row, int column, int repeat, const QString &text) = 0;
    // The row just given stands `count` times in all: its cells again in the
    // `count - 1` rows after it. Rows without a cell are not given.
    virtual bool repeatRow(int row, int count) = 0;
    // A cell holding a value the reader cannot read; named to the user.
    virtual void unreadCell(int row, int column) = 0;
    // Rows holding a value that the file places past the sheet's last row.
    virtual void rowsPastSheet(int count) = 0;
};
