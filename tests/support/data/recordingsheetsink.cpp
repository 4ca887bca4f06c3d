/*
 * Counts cells and text as they arrive and logs each event unless countOnly is set. Row sums kept
 * by cell() let repeatRow() count whole repeated rows.
 */
#include "tests/support/data/recordingsheetsink.h"

RecordingSheetSink::RecordingSheetSink(qint64 maxCells, qint64 maxText) : maxCells(maxCells), maxText(maxText) {}

// A total equal to its bound still passes.
bool RecordingSheetSink::within() const
{
    return (maxCells < 0 || cells <= maxCells) && (maxText < 0 || textSize <= maxText);
}

// A row's cells must come together, since a new row number resets the row sums. "ab" with repeat 3
// adds 3 cells and 6 characters.
bool RecordingSheetSink::cell(int row, int column, int repeat, const QString &text)
{
    if (row != lastRow) {
        lastRow = row;
        rowCells = rowText = 0;
    }
    rowCells += repeat;
    rowText += qint64(text.size()) * repeat;
    cells += repeat;
    textSize += qint64(text.size()) * repeat;
    if (!countOnly) {
        events << QStringLiteral("cell %1 %2 x%3 %4").arg(row).arg(column).arg(repeat).arg(text);
        texts << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(text);
    }
    return within();
}

// The first copy was already counted by cell(), hence count - 1: 4 cells with count 3 add 8.
bool RecordingSheetSink::repeatRow(int row, int count)
{
    cells += rowCells * (count - 1);
    textSize += rowText * (count - 1);
    if (!countOnly)
        events << QStringLiteral("repeat %1 %2").arg(row).arg(count);
    return within();
}

void RecordingSheetSink::unreadCell(int row, int column)
{
    if (!countOnly)
        events << QStringLiteral("unread %1 %2").arg(row).arg(column);
}

void RecordingSheetSink::rowsPastSheet(int count)
{
    if (!countOnly)
        events << QStringLiteral("past %1").arg(count);
}
