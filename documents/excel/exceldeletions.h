#pragma once

#include <QtGlobal>

class excelBackEnd;

// The conditional rows of an Excel workbook (excel_deleteConditional): on
// every worksheet, last to first, each "[Del(...)]" marker's text goes, and
// when its condition holds the marker's row and the rows below it up to its
// count are deleted (a negative count the same). The condition's rules are
// Word's (wordDeletionMarker).
class excelDeletions
{
public:
    // Search cycles of one marker on one worksheet, each counted: a marker a
    // formula shows again after its text went must not be deleted for ever.
    static constexpr int maxCycles = 19;
    static constexpr int xlShiftUp = -4121;
    static constexpr int xlNext = 1;
    static constexpr qint64 maxRows = 1048576; // a worksheet's rows

    explicit excelDeletions(excelBackEnd &backEnd);

    void excel_deleteConditional();

private:
    excelBackEnd &backEnd;
};
