#pragma once

#include <QString>

struct documentState;

// The object pane's passes over every sheet of the Excel workbook its
// document has open; without an open workbook they do nothing.
namespace paneSheets {

// Every pair of apostrophes in the workbook becomes one double quote, as the
// markers' values were written with them in place of quotes.
void excel_restoreQuotes(documentState &state);
// Replaces `findText` by `replacement` in any part of a cell, sheet by sheet
// from the last to the first, each sheet activated first.
void excel_replaceInAllSheets(documentState &state, const QString &findText, const QString &replacement);

} // namespace paneSheets
