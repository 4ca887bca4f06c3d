#include "documents/pane/panesheets.h"

#include "core/str.h"
#include "documents/documentstate.h"

namespace {
constexpr int xlPart = 2;   // a hit anywhere in a cell
constexpr int xlByRows = 1; // the search goes row by row
} // namespace

void paneSheets::excel_restoreQuotes(documentState &state)
{
    excel_replaceInAllSheets(state, QStringLiteral("''"), Str::quote());
}

void paneSheets::excel_replaceInAllSheets(documentState &state, const QString &findText, const QString &replacement)
{
    if (state.excelBook.isNull())
        return;
    const officeObject sheets = state.excelBook.querySubObject(QStringLiteral("Worksheets"));
    const int count = sheets.isNull() ? 0 : sheets.dynamicCall(QStringLiteral("Count()")).toInt();
    for (int index = count; index >= 1; --index) {
        const officeObject sheet = sheets.querySubObject(QStringLiteral("Item( int )"), {index});
        if (sheet.isNull())
            continue;
        sheet.dynamicCall(QStringLiteral("Activate()"));
        sheet.querySubObject(QStringLiteral("Cells()"))
            .dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant)"),
                         {findText, replacement, xlPart, xlByRows});
    }
}
