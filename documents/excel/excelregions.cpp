/*
 * Repeats a template's block of rows once per list record by copying it through the system
 * clipboard, then fills each copy. For a main list processMainObjList makes the copies and
 * excel_pasteMainList fills them; for a child list excel_prepare finds the block and
 * excel_pasteChildList copies and fills. Each pair shares the region's first row, its span and the
 * clipboard length in the export state, and must run in that order. A copied text whose length
 * does not match the kept one means that something else used the clipboard, and the document is
 * given up.
 */
#include "documents/excel/excelregions.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentfiller.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/excel/excelbackend.h"
#include "documents/officeobject.h"
#include "documents/word/wordregions.h"
#include "formula/templatemarkers.h"
#include "runtime/documenthost.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

namespace {

const int eventsEvery = 100; // records between the link view's event runs

QString plainText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// Read and dropped: the clipboard's MIME data makes the owner hand it over.
void readMime()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->mimeData();
}

// Excel's address of whole rows: 5 and 8 give "5:8", and 5 twice gives the single row "5:5".
QString rowsText(int first, int last)
{
    return QStringLiteral("%1:%2").arg(first).arg(last);
}

} // namespace

excelRegions::excelRegions(excelBackEnd &b) : backEnd(b) {}

// Returns the marker's row, or -1 when no worksheet shows it. The row is deleted, so everything
// below moves up by one, and the early return leaves that worksheet active for the callers, which
// go on with ActiveSheet. A marker in row 1 is noted but its row is kept, and the search goes on
// through the worksheets before it.
int excelRegions::excel_findRegion(const QString &marker)
{
    excelSearch &search = backEnd.layer();
    MainHost *main = backEnd.mainWindow();
    int result = -1;
    for (int n = search.sheetCount(); n >= 1; --n) {
        if (main)
            main->endProgress();
        const officeObject sheet = search.activeSheet(n);
        if (sheet.isNull())
            continue;
        const officeObject cells = sheet.querySubObject(QStringLiteral("Cells()"));
        const officeObject first = sheet.querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")});
        // Find starts after the cell it is given, so A1 itself is looked at last.
        const officeObject found =
            cells.querySubObject(QStringLiteral("Find(QVariant,QVariant,QVariant)"),
                                 {excelSearch::searchText(marker), first.asVariant(), excelSearch::xlValues});
        if (found.isNull())
            continue;
        const int row = found.property(QStringLiteral("Row")).toInt();
        result = row;
        if (row > 1) {
            const officeObject rows = sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rowsText(row, row)});
            rows.dynamicCall(QStringLiteral("Select()"));
            rows.dynamicCall(QStringLiteral("Delete()"));
            return row;
        }
    }
    return result;
}

// Leaves `blocks` copies of the region's rows on the worksheet and returns the block's text, from
// which its markers can be read. An empty text comes back when there is no usable region, when the
// clipboard was disturbed, or when the result view has no rows to show.
QString excelRegions::processMainObjList(const QString &name, int blocks)
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    const int kind = backEnd.hostKind();
    if (main)
        main->setProgressText(trText(QStringLiteral("Preparation of the document")) + Str::newLine()
                              + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!")));
    // The balance view's blocks are its card rows, copied all the same.
    documentDriver::takeClipboard(state, kind != documentHost::balanceHost);
    // The end marker is removed first, while the rows above it still have their numbers. Removing
    // the begin marker first would make the end's row one less, and the span below would be wrong.
    const int end = excel_findRegion(QStringLiteral("[...") + name + QStringLiteral("]"));
    state.regionFirstRow = excel_findRegion(excelBackEnd::regionText(name));
    if (end == -1 || state.regionFirstRow == -1 || !backEnd.alive())
        return QString();
    // With the begin marker in row 10 and the end marker in row 14 the block was rows 11 to 13.
    // After both marker rows went it is 10 to 12, and 14 - 10 - 2 gives the span 2: the number of
    // rows less one.
    state.regionSpan = end - state.regionFirstRow - 2;
    // An end marker right below or above its begin marker leaves no block.
    if (state.regionSpan < 0)
        return QString();
    const QString rows = rowsText(state.regionFirstRow, state.regionFirstRow + state.regionSpan);
    const officeObject sheet = state.excelApp.querySubObject(QStringLiteral("ActiveSheet"));
    const officeObject block = sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rows});
    if (block.isNull())
        return QString();
    block.dynamicCall(QStringLiteral("Select()"));
    showHiddenColumns(sheet);
    // A negative number stops after the preparation: the markers are gone, the hidden columns
    // shown and the single block selected.
    if (blocks < 0)
        return QString();

    // Each turn copies the selected block and inserts it at the same rows, which pushes the
    // earlier copies down. The template block counts as one more: 3 blocks make 4 copies, and the
    // delete after the loop leaves 3. With 0 the template block itself is deleted.
    for (int i = 0; i < blocks; ++i) {
        if (main)
            main->endProgress();
        state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Copy()"));
        const QString text = copiedText(false);
        // The first copy's length is the measure for the later ones. An empty text is not taken
        // for a disturbed clipboard, and the copying goes on.
        if (i == 0)
            state.clipboardLength = text.size();
        else if (!text.isEmpty() && !sameBlock(text.size(), state.clipboardLength)) {
            if (kind == documentHost::linkHost)
                backEnd.engine().log(QStringLiteral("vfl::pMOList CLIPBOARD CORRUPTED %1/%2/%3")
                                         .arg(text.size())
                                         .arg(state.clipboardLength)
                                         .arg(plainText().size()));
            interrupted();
            return QString();
        }
        sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rows}).dynamicCall(QStringLiteral("Select()"));
        state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Insert()"));
    }
    // One copy more than records: the last one goes.
    const officeObject surplus = state.excelApp.querySubObject(QStringLiteral("Selection"));
    const documentTimings &timings = documentTimings::current();
    if (kind == documentHost::resultHost)
        timings.wait(timings.afterCopy);
    // The length is taken anew from the last copy; excel_pasteMainList compares its own copy with
    // this one.
    QString text = plainText();
    state.clipboardLength = text.size();
    // The selection stays on the same row numbers, which now hold the next copy.
    // excel_pasteMainList copies that selection.
    surplus.dynamicCall(QStringLiteral("Delete()"));
    if (kind != documentHost::resultHost)
        return text;
    // A report whose counter shows no row asks for none.
    documentHost *host = backEnd.engine().documentsHost();
    if (!host || host->listRowTotal() == 0)
        return QString();
    // A text still empty after one more wait ends in a log entry and an empty result; the document
    // is not given up for it here.
    if (text.isEmpty()) {
        timings.wait(timings.afterCopy);
        text = plainText();
        if (text.isEmpty()) {
            backEnd.engine().log(QStringLiteral("!!! bufferPlain.isEmpty()"));
            return QString();
        }
        // The late text is the block the fill pass compares with.
        state.clipboardLength = text.size();
    }
    return text;
}

// Fills the copies that processMainObjList left. The first block is copied once more, both to
// check the clipboard and to read the markers from its text. Without list values there is nothing
// to do and the result is true; otherwise false means that the document was given up.
bool excelRegions::excel_pasteMainList(const QString &name)
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    documentHost *host = engine.documentsHost();
    const int kind = backEnd.hostKind();
    if (state.listValues.isEmpty())
        return true;
    const int records = wordRegions::rowCount(state.listValues);
    // A differing total is only logged: the rows in the list values decide how many blocks are
    // filled.
    if (kind == documentHost::resultHost && host && host->listTotalRecords() != records)
        engine.log(QStringLiteral("vfr::excel_pasteMainList %1/%2").arg(host->listTotalRecords()).arg(records));
    const officeObject sheet = state.excelApp.querySubObject(QStringLiteral("ActiveSheet"));
    state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Copy()"));
    const QString text = copiedText(true);
    if (!sameBlock(text.size(), state.clipboardLength)) {
        if (kind == documentHost::linkHost)
            engine.log(
                QStringLiteral("vfl::pMList CLIPBOARD CORRUPTED %1/%2").arg(text.size()).arg(state.clipboardLength));
        engine.stopProgress();
        interrupted();
        return false;
    }
    if (records > 0)
        engine.startProgress(trText(QStringLiteral("Creating document (%1: record %2 of %3)")), name, 1, records);
    fillBlocks(sheet, TemplateMarkers::collectMarkers(text, true), records, false);
    engine.stopProgress();
    return backEnd.alive();
}

// Fills one block per record, from the top down. Block positions are computed, not searched for,
// so the filling must not add or remove rows, or the blocks after it would be missed.
void excelRegions::fillBlocks(const officeObject &sheet, const QStringList &markers, int records, bool child)
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    const bool pumping = !child && backEnd.hostKind() == documentHost::linkHost;
    const int height = state.regionSpan + 1;
    for (int i = 0; i < records; ++i) {
        // Events run at records 0, 100, 200 and so on, without user input. Their handlers can end
        // the document, so it is asked for again before Excel is used.
        if (pumping && i % eventsEvery == 0) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!backEnd.alive())
                return;
        }
        engine.setProgressCurrent(i + 1);
        // With the first row 10 and a span of 2 the height is 3, so records 0, 1 and 2 take rows
        // 10:12, 13:15 and 16:18.
        const int first = state.regionFirstRow + i * height;
        const officeObject block =
            sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rowsText(first, first + state.regionSpan)});
        // A block that cannot be reached loses only its own record; the others keep their places
        // because the row comes from i.
        if (block.isNull())
            continue;
        // The replace below is given no range, so the block has to be selected before it runs.
        block.dynamicCall(QStringLiteral("Select()"));
        documentFiller::fillRow(state, backEnd.mainWindow(), markers, child);
        backEnd.layer().excel_findReplace();
    }
}

// Removes the child region's markers, works out its span as for a main list and returns the
// markers found in the block. The rows are copied here once for their text only;
// excel_pasteChildList multiplies them when the records are known. An empty list comes back when
// the region is not usable.
QStringList excelRegions::excel_prepare(const QString &name)
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    if (main)
        main->setProgressText(trText(QStringLiteral("Preparation of the document")) + Str::newLine()
                              + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!")));
    documentDriver::takeClipboard(state);
    const int end = excel_findRegion(QStringLiteral("[...") + name + QStringLiteral("]"));
    state.regionFirstRow = excel_findRegion(excelBackEnd::regionText(name));
    state.regionSpan = end - state.regionFirstRow - 2;
    // The span alone does not show a missing marker: with the end in row 9 and no begin marker it
    // is 9 + 1 - 2 = 8. Both rows are therefore tested as well.
    if (state.regionFirstRow <= 0 || end <= 0 || state.regionSpan < 0 || !backEnd.alive())
        return QStringList();
    // Kept for the progress text of excel_pasteChildList, which is given no name.
    childName = name;
    const officeObject sheet = state.excelApp.querySubObject(QStringLiteral("ActiveSheet"));
    sheet.querySubObject(QStringLiteral("Rows(QVariant)"),
                         {rowsText(state.regionFirstRow, state.regionFirstRow + state.regionSpan)})
        .dynamicCall(QStringLiteral("Select()"));
    state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Copy()"));
    const QString text = plainText();
    state.clipboardLength = text.size();
    return TemplateMarkers::collectMarkers(text, true);
}

// Makes one copy of the prepared block per child record, with one too many as in the main list,
// and fills them. Here the clipboard is checked once after the copying, not in each turn.
bool excelRegions::excel_pasteChildList()
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    const int records = wordRegions::rowCount(state.childValues);
    const officeObject sheet = state.excelApp.querySubObject(QStringLiteral("ActiveSheet"));
    const QString rows = rowsText(state.regionFirstRow, state.regionFirstRow + state.regionSpan);
    sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rows}).dynamicCall(QStringLiteral("Select()"));
    for (int i = 0; i < records; ++i) {
        state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Copy()"));
        // Selected anew in each turn, so that every copy goes in at the region's first row.
        sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {rows}).dynamicCall(QStringLiteral("Select()"));
        state.excelApp.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Insert()"));
    }
    const officeObject surplus = state.excelApp.querySubObject(QStringLiteral("Selection"));
    // The surplus block serves for its text, which gives both the length check and the markers, so
    // it is read before its rows are deleted.
    surplus.dynamicCall(QStringLiteral("Copy()"));
    readMime();
    documentTimings::current().wait(documentTimings::current().afterCopy);
    const QString text = plainText();
    surplus.dynamicCall(QStringLiteral("Delete()"));
    // Tested only after the delete, so that a list without records loses its template rows too.
    if (state.childValues.isEmpty())
        return true;
    if (!sameBlock(text.size(), state.clipboardLength)) {
        engine.log(QStringLiteral("vfl::pCList CLIPBOARD CORRUPTED %1/%2/%3")
                       .arg(text.size())
                       .arg(state.clipboardLength)
                       .arg(plainText().size()));
        interrupted();
        return false;
    }
    if (records > 0)
        engine.startProgress(documentDriver::listProgressFormat(), childName, 1, records);
    fillBlocks(sheet, TemplateMarkers::collectMarkers(text, true), records, true);
    engine.stopProgress();
    return backEnd.alive();
}

// Returns the text of the copy just made, with waits that differ by host; `fill` marks the call
// from the fill pass. The clipboard may hand its content over late, which is why it is looked at
// more than once, and the last look is the one returned.
QString excelRegions::copiedText(bool fill)
{
    const documentTimings &timings = documentTimings::current();
    switch (backEnd.hostKind()) {
    case documentHost::linkHost:
        if (fill) {
            readMime();
            timings.wait(timings.afterCopy);
            return plainText();
        }
        timings.wait(10);
        if (plainText().isEmpty()) {
            MainHost *main = backEnd.mainWindow();
            // At most ten waits of 20 while the text stays empty; after that whatever is there is
            // returned, and the caller judges it by its length.
            for (int i = 0; i < 10; ++i) {
                if (!plainText().isEmpty())
                    break;
                if (main)
                    main->endProgress();
                timings.wait(20);
            }
        }
        readMime();
        timings.wait(10);
        return plainText();
    case documentHost::resultHost: {
        timings.wait(timings.afterCopy);
        if (fill)
            return plainText();
        readMime();
        const QString text = plainText();
        // A differing text is looked at once more before it counts.
        if (!sameBlock(text.size(), backEnd.exportState().clipboardLength))
            return plainText();
        return text;
    }
    default:
        timings.wait(timings.clipboardLook);
        // The fill pass reads the text twice and keeps the second reading.
        if (fill)
            plainText();
        return plainText();
    }
}

// Shows the hidden ones among the first checkedColumns columns and notes their numbers under the
// worksheet's Index, for excelFinish::hideColumns. A second region on the same worksheet finds
// them shown already and leaves the notes as they are.
void excelRegions::showHiddenColumns(const officeObject &sheet)
{
    documentState &state = backEnd.exportState();
    const int index = sheet.property(QStringLiteral("Index")).toInt();
    // Kept over every region: each column the template hides is hidden again at the end.
    QList<int> &noted = state.hiddenColumns[index];
    for (int column = 1; column <= checkedColumns; ++column) {
        const officeObject col = sheet.querySubObject(QStringLiteral("Columns(QVariant)"), {column});
        if (col.isNull() || !col.property(QStringLiteral("Hidden")).toBool())
            continue;
        if (!noted.contains(column))
            noted << column;
        col.setProperty(QStringLiteral("Hidden"), false);
    }
    // The lookup above creates an entry even for a worksheet without hidden columns. It is taken
    // out again, so that an empty map still means nothing to hide.
    if (noted.isEmpty())
        state.hiddenColumns.remove(index);
}

// The common end for a disturbed clipboard. The callers return right after it, since the document
// has been given up.
void excelRegions::interrupted()
{
    MainHost *main = backEnd.mainWindow();
    backEnd.engine().stopProgress();
    // Excel quit unsaved and the overlay hidden before the user is told.
    backEnd.giveUp();
    if (main)
        main->messageBox(trText(QStringLiteral("Creation of the document interrupted: clipboard operation was performed.")), 0);
}
