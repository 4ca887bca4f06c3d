#pragma once

#include "data/transfer/sheetcellsink.h"

#include <QStringList>

// A sheet sink that writes down what a workbook format's reader gives it, one
// line an event ("cell 0 1 x2 text", "repeat 3 4", "unread 1 2", "past 5"),
// and answers false once the cells or texts given pass its bounds, each repeat
// counted, as the import's sink does.
class RecordingSheetSink : public SheetCellSink
{
public:
    // < 0: any number.
    explicit RecordingSheetSink(qint64 maxCells = -1, qint64 maxText = -1);

    bool cell(int row, int column, int repeat, const QString &text) override;
    bool repeatRow(int row, int count) override;
    void unreadCell(int row, int column) override;
    void rowsPastSheet(int count) override;

    // Only the texts of the cells, each as "row,column=text" (a repeated
    // cell once), for the tables that care about values alone.
    QStringList texts;
    QStringList events;
    qint64 cells = 0;
    qint64 textSize = 0;
    // Keeps only the counts, not the events (for the largest inputs).
    bool countOnly = false;

private:
    bool within() const;

    qint64 maxCells;
    qint64 maxText;
    qint64 rowCells = 0; // of the last row given
    qint64 rowText = 0;
    int lastRow = -1;
};
