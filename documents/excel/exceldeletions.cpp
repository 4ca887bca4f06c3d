/*
 * Strips the text of deletion markers from an open workbook and deletes the rows their conditions
 * ask for. A single pass walks the worksheets from last to first and, for each deletion marker,
 * searches, replaces the marker's text and deletes rows in that order. The place being worked on
 * is held by Excel's active cell and selection, not by variables here, so each step depends on the
 * one before it. The number of rows comes from the marker's condition, tested against the record
 * values in the export state.
 */
#include "documents/excel/exceldeletions.h"

#include "core/mainhost.h"
#include "documents/documentstate.h"
#include "documents/excel/excelbackend.h"
#include "documents/word/worddeletionmarker.h"
#include "formula/templatemarkers.h"
#include "runtime/documenthost.h"

#include <QtGlobal>

excelDeletions::excelDeletions(excelBackEnd &b) : backEnd(b) {}

void excelDeletions::excel_deleteConditional()
{
    documentState &state = backEnd.exportState();
    excelSearch &search = backEnd.layer();
    if (state.excelApp.isNull())
        return;
    const int kind = backEnd.hostKind();
    // The link view and the object pane already hold their markers in the state; the other hosts
    // read them from the workbook's own text.
    const QStringList markers =
        kind == documentHost::linkHost || kind == documentHost::paneHost
            ? state.templateMarkers
            : TemplateMarkers::collectMarkers(search.excel_findAll().join(QLatin1Char(' ')), true);
    for (int n = search.sheetCount(); n >= 1; --n) {
        if (kind == documentHost::linkHost && backEnd.mainWindow())
            backEnd.mainWindow()->endProgress();
        const officeObject sheet = search.activeSheet(n);
        if (sheet.isNull())
            continue;
        excelSearch::selectFirstCell(sheet);
        const officeObject cells = state.excelApp.querySubObject(QStringLiteral("Cells()"));
        for (const QString &marker : markers) {
            if (!wordDeletionMarker::isDeletionMarker(marker))
                continue;
            // The condition's "?" is no wildcard.
            const QString what = excelSearch::searchText(marker);
            for (int cycle = 1; cycle <= maxCycles; ++cycle) {
                const officeObject active = state.excelApp.querySubObject(QStringLiteral("ActiveCell()"));
                const officeObject found = cells.querySubObject(
                    QStringLiteral("Find(QVariant,QVariant,QVariant,QVariant,QVariant,QVariant)"),
                    {what, active.asVariant(), excelSearch::xlValues, excelSearch::xlPart, excelSearch::xlByRows,
                     xlNext});
                if (found.isNull())
                    break;
                // The deletions further down read their row from ActiveCell, so the hit has to be
                // activated first.
                found.dynamicCall(QStringLiteral("Activate()"));
                // One cell: every copy of the marker on the worksheet goes.
                const bool removed = state.excelApp.querySubObject(QStringLiteral("ActiveCell()"))
                                         .dynamicCall(QStringLiteral("Replace(QVariant,QVariant,QVariant,QVariant)"),
                                                      {what, QString(), excelSearch::xlPart, excelSearch::xlByRows})
                                         .toBool();
                // A text that could not be replaced would be found again in the next cycle, so the
                // marker is dropped for this worksheet.
                if (!removed)
                    break;
                // No more rows than a worksheet has.
                const qint64 count = qMin<qint64>(qAbs(qint64(wordDeletionMarker::count(marker, state.recordValues))),
                                                  maxRows);
                // The rows below move up after a delete, so the same row number takes the next row
                // each time: a marker in row 5 with a count of 3 removes the original rows 5, 6
                // and 7. With a count of 0 only the marker's text goes.
                for (qint64 i = 0; i < count; ++i) {
                    const int row = state.excelApp.querySubObject(QStringLiteral("ActiveCell()"))
                                        .property(QStringLiteral("Row"))
                                        .toInt();
                    state.excelApp.querySubObject(QStringLiteral("Rows(QVariant)"), {QStringLiteral("%1:%1").arg(row)})
                        .dynamicCall(QStringLiteral("Select()"));
                    state.excelApp.querySubObject(QStringLiteral("Selection"))
                        .dynamicCall(QStringLiteral("Delete(QVariant)"), {xlShiftUp});
                }
            }
        }
    }
}
