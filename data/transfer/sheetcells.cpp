/*
 * Collects the cells a sheet reader reports and cuts out of them one block of adjoining cells,
 * grown from the first cell held. Cells arrive in sheet order and are stored as runs: a row keeps
 * its index range in one shared list of cells, so repeats across and down cost no extra storage
 * though they count in full towards the limits. The first refusal sticks and makes later cells and
 * row repeats fail. Once reading is over, findRegion() has to run before the region's texts or its
 * rows past the sheet are asked for.
 */
#include "data/transfer/sheetcells.h"

#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

SheetCells::SheetCells(qint64 maxCells, qint64 maxText) : maxCells(maxCells), maxText(maxText) {}

bool SheetCells::refuse(Refusal why)
{
    // A later refusal never replaces the first, so the reason kept is the one that ended the
    // reading.
    if (refused == Refusal::None)
        refused = why;
    return false;
}

// Both counts stay far below qint64's range: each step adds at most a row's
// cells (16,384) times its repeat (1,048,576), and counting stops at the bound.
bool SheetCells::count(qint64 cellCount, qint64 textSize)
{
    cells += cellCount;
    if (cells > maxCells)
        return refuse(Refusal::TooManyCells);
    text += textSize;
    if (text > maxText)
        return refuse(Refusal::TooMuchText);
    return true;
}

bool SheetCells::cell(int row, int column, int repeat, const QString &value)
{
    if (refused != Refusal::None)
        return false;
    // Subtracting the repeat, already known to be at least 1, avoids the overflow that column +
    // repeat could give.
    if (row < 0 || row >= sheetRows || column < 0 || repeat < 1 || column > sheetColumns - repeat)
        return refuse(Refusal::Unreadable);
    if (rows.isEmpty() || rows.last().first != row) {
        // A row at or above one given before: no reader gives one.
        if (!rows.isEmpty() && row <= rows.last().last())
            return refuse(Refusal::Unreadable);
        rows.append(Row{row, 1, int(held.size()), int(held.size())});
        openRowCells = openRowText = 0;
    } else if (rows.last().count > 1 || column <= held.last().last()) {
        // A repeated row is closed, and cells must come left to right without overlap:
        // findRegion() searches each row by bisection.
        return refuse(Refusal::Unreadable);
    }
    const qint64 size = qint64(value.size()) * repeat;
    // Counted before it is stored, so a cell that passes a limit is never held.
    if (!count(repeat, size))
        return false;
    openRowCells += repeat;
    openRowText += size;
    held.append(Cell{column, repeat, value});
    rows.last().end = int(held.size());
    return true;
}

bool SheetCells::repeatRow(int row, int times)
{
    if (refused != Refusal::None)
        return false;
    if (rows.isEmpty() || rows.last().first != row || rows.last().count != 1 || times < 1)
        return refuse(Refusal::Unreadable);
    // The reader names what stands past the sheet's last row.
    times = qMin(times, sheetRows - row);
    rows.last().count = times;
    // The row's cells were counted once as they came, so only the further copies are added: 3
    // cells standing 4 times add 9, making 12.
    return count(openRowCells * (times - 1), openRowText * (times - 1));
}

void SheetCells::unreadCell(int row, int column)
{
    if (unread.size() < maxUnreadNames)
        unread.append({row, column});
}

void SheetCells::rowsPastSheet(int count)
{
    if (count > 0)
        pastSheet = int(qMin<qint64>(qint64(pastSheet) + count, sheetRows));
}

bool SheetCells::holdText(qint64 size)
{
    // Text held elsewhere draws on the same limit as the cells' text.
    return refused == Refusal::None && count(0, size);
}

bool SheetCells::findRegion()
{
    bottom = -1;
    if (rows.isEmpty())
        return true;
    // Cells next to the region in rows already in it, nearest first: those
    // right of it by their first column, those left of it by their last.
    using Next = std::pair<int, int>; // column, cell index
    // Each heap holds at most one cell per row, the nearest not yet taken; taking it brings in its
    // neighbour further out.
    std::priority_queue<Next, std::vector<Next>, std::greater<Next>> rightOf;
    std::priority_queue<Next> leftOf;
    QVector<int> rowOf(held.size()); // the row of each held cell, by index
    for (int r = 0; r < rows.size(); ++r)
        std::fill(rowOf.begin() + rows.at(r).begin, rowOf.begin() + rows.at(r).end, r);

    top = rows.first().first;
    left = right = held.at(rows.first().begin).column;
    firstRowIndex = 0;
    lastRowIndex = -1;
    bottom = top - 1;
    const auto absorb = [this](const Cell &cell) {
        left = qMin(left, cell.column);
        right = qMax(right, cell.last());
    };
    // Takes the row after the region's last into it, with its cells that
    // touch the region's columns.
    const auto addRow = [&](int r) {
        const Row &row = rows.at(r);
        const auto begin = held.cbegin() + row.begin;
        const auto end = held.cbegin() + row.end;
        const auto from = std::lower_bound(begin, end, left - 1, [](const Cell &cell, int column) {
            return cell.last() < column;
        });
        auto to = from;
        for (; to != end && to->column <= right + 1; ++to)
            absorb(*to);
        if (to != end)
            rightOf.push({to->column, int(to - held.cbegin())});
        if (from != begin)
            leftOf.push({(from - 1)->last(), int(from - 1 - held.cbegin())});
        lastRowIndex = r;
        bottom = row.last();
    };
    const auto touches = [this](int r) {
        const Row &row = rows.at(r);
        const auto end = held.cbegin() + row.end;
        const auto from = std::lower_bound(held.cbegin() + row.begin, end, left - 1, [](const Cell &cell, int column) {
            return cell.last() < column;
        });
        return from != end && from->column <= right + 1;
    };

    addRow(0);
    // Grows until nothing touches, diagonals included. With A1, D1, B2 and C2 held, A1 starts the
    // region and D1 waits in rightOf; row 2 widens it to column C, D1 now adjoins, and the region
    // ends as A1:D2. An empty row ends the growth downwards.
    for (;;) {
        if (!rightOf.empty() && rightOf.top().first <= right + 1) {
            const int index = rightOf.top().second;
            rightOf.pop();
            absorb(held.at(index));
            if (index + 1 < rows.at(rowOf.at(index)).end)
                rightOf.push({held.at(index + 1).column, index + 1});
        } else if (!leftOf.empty() && leftOf.top().first >= left - 1) {
            const int index = leftOf.top().second;
            leftOf.pop();
            absorb(held.at(index));
            if (index > rows.at(rowOf.at(index)).begin)
                leftOf.push({held.at(index - 1).last(), index - 1});
        } else if (lastRowIndex + 1 < rows.size() && rows.at(lastRowIndex + 1).first == bottom + 1
                   && touches(lastRowIndex + 1)) {
            addRow(lastRowIndex + 1);
        } else {
            break;
        }
    }
    // Blanks inside the region count here too: A1, B2 and C3 are three cells but make a region of
    // nine.
    if (qint64(regionRows()) * regionColumns() > maxCells) {
        bottom = -1;
        return refuse(Refusal::TooManyCells);
    }
    return true;
}

QList<QStringList> SheetCells::regionTexts() const
{
    QList<QStringList> out;
    if (bottom < 0)
        return out;
    const int width = regionColumns();
    out.reserve(regionRows());
    for (int r = firstRowIndex; r <= lastRowIndex; ++r) {
        const Row &row = rows.at(r);
        QStringList texts;
        texts.reserve(width);
        for (int c = 0; c < width; ++c)
            texts.append(QString());
        for (int i = row.begin; i < row.end; ++i) {
            const Cell &cell = held.at(i);
            // Cells of these rows that lie outside the region give an empty range and are skipped.
            for (int c = qMax(cell.column, left); c <= qMin(cell.last(), right); ++c)
                texts[c - left] = cell.text;
        }
        for (int n = 0; n < row.count; ++n)
            out.append(texts);
    }
    return out;
}

int SheetCells::regionRowsPastSheet() const
{
    // Rows past the sheet continue the region only when it reaches the sheet's last row.
    return bottom == sheetRows - 1 ? pastSheet : 0;
}

QStringList SheetCells::unreadNames() const
{
    // Sorted by row, then column, so that duplicates stand together for unique() to drop.
    QVector<QPair<int, int>> sorted = unread;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList names;
    for (const QPair<int, int> &cell : qAsConst(sorted))
        names << cellName(cell.first, cell.second);
    return names;
}

QString SheetCells::cellName(int row, int column)
{
    QString letters;
    // Letters have no zero digit, hence the c - 1: column 27 starts as 28, gives B, then 1 gives
    // A, so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letters + QString::number(row + 1);
}
