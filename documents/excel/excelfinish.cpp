/*
 * Brings a filled workbook to its end: the remaining values are written, conditional rows removed,
 * the template's macro run, and the result printed or shown. finalPass writes the filter values
 * and then either leaves the ending to the answer for linked records or calls closingSteps itself.
 * The replacements map in the export state is shared between the passes, so a pass clears it when
 * its values are written. Excel is asked to quit only on the print path; on the other it is made
 * visible and left to the user.
 */
#include "documents/excel/excelfinish.h"

#include "core/mainhost.h"
#include "data/transfer/exporthelper.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/excel/excelbackend.h"
#include "documents/word/wordmarkerpasses.h"
#include "formula/templatemarkers.h"
#include "runtime/documenthost.h"

excelFinish::excelFinish(excelBackEnd &b) : backEnd(b) {}

void excelFinish::closingSteps()
{
    const bool pane = backEnd.hostKind() == documentHost::paneHost;
    if (!backEnd.alive())
        return;
    if (pane || backEnd.hostKind() == documentHost::linkHost) {
        backEnd.layer().excel_replaceText();
        backEnd.layer().excel_replaceFormatted();
    }
    // The order counts: the macro runs after the user markers and the deletions, so it meets the
    // rows as they will stay.
    excel_replaceCurrentUser();
    backEnd.deleteConditional();
    excel_runTemplateMacro();
    if (pane && backEnd.mainWindow())
        backEnd.mainWindow()->endProgress();
    excel_makeVisible(!pane);
}

void excelFinish::finalPass()
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    excelSearch &search = backEnd.layer();
    if (!backEnd.alive())
        return;
    const int kind = backEnd.hostKind();
    // Collected before the worksheets are written: the test and the loop below use the
    // replacements as they stand after this call.
    const QList<int> links = engine.collectFinalMarkers(false);
    // The balance view passes its worksheets by when there is nothing to write.
    if (kind != documentHost::balanceHost || !state.replacements.isEmpty()) {
        for (int n = search.sheetCount(); n >= 1; --n) {
            if (kind == documentHost::linkHost && backEnd.mainWindow())
                backEnd.mainWindow()->endProgress();
            const officeObject sheet = search.activeSheet(n);
            if (sheet.isNull())
                continue;
            excelSearch::selectFirstCell(sheet);
            // The result view widens the selection from the first cell to the used range before
            // the replace, which is given no range of its own.
            if (kind == documentHost::resultHost)
                sheet.querySubObject(QStringLiteral("UsedRange()")).dynamicCall(QStringLiteral("Select()"));
            search.excel_findReplace();
        }
    }
    // Emptied before the linked records are asked for, so that the filter values just written are
    // not carried into the steps that follow.
    state.replacements.clear();
    state.fieldMap->clear();
    // The linked records' answer fills them in and ends the document.
    if (links.isEmpty() || !engine.requestLinkedRecords(links, engine.finalFilterValues()))
        closingSteps();
}

// Takes the markers from where the host keeps them, picks the user markers whose key the current
// user's data knows, and writes them in one go. A user marker with an unknown key is left in the
// workbook. Without a main window there is no user data, so nothing is replaced.
void excelFinish::excel_replaceCurrentUser()
{
    documentState &state = backEnd.exportState();
    QStringList markers;
    switch (backEnd.hostKind()) {
    case documentHost::linkHost: markers = TemplateMarkers::collectMarkers(state.templateText, false); break;
    case documentHost::paneHost: markers = state.templateMarkers; break;
    default:
        markers = TemplateMarkers::collectMarkers(backEnd.layer().excel_findAll().join(QLatin1Char(' ')), true);
        break;
    }
    MainHost *main = backEnd.mainWindow();
    const QHash<QString, QString> user = main ? main->userData() : QHash<QString, QString>();
    state.replacements.clear();
    for (const QString &marker : qAsConst(markers)) {
        if (!wordMarkerPasses::isUserMarker(marker))
            continue;
        // A lookup by iterator tells a missing key from an empty value: the empty value is still
        // inserted, while the missing key leaves its marker alone.
        const auto value = user.constFind(wordMarkerPasses::userKey(marker));
        if (value != user.cend())
            state.replacements.insert(marker, value.value());
    }
    // On every worksheet: the selection the steps before left covers the
    // first one at most.
    if (!state.replacements.isEmpty())
        backEnd.layer().replaceOnEverySheet();
    // The map belongs to the whole export, so the user's values must not stay in it for a later
    // pass.
    state.replacements.clear();
}

void excelFinish::excel_runTemplateMacro()
{
    const documentState &state = backEnd.exportState();
    if (!backEnd.engine().hostTraits().excelMacro || !backEnd.alive())
        return;
    if (!backEnd.engine().templateMacroAllowed())
        return;
    // A workbook without the macro is refreshed all the same.
    state.excelApp.dynamicCall(QStringLiteral("Run(QString)"), {QStringLiteral("veko")});
    // Refreshing after the macro lets pivot tables and data connections pick up what the macro
    // changed.
    state.excelBook.dynamicCall(QStringLiteral("RefreshAll()"));
}

// Ends in either print() or show(), then reports the document done. Printing needs both the
// request and a host that prints; a request on another host falls back to showing the workbook.
void excelFinish::excel_makeVisible(bool restore)
{
    const documentState &state = backEnd.exportState();
    if (!backEnd.alive())
        return;
    // Done before the branch below, because the hidden columns must be missing from the printout
    // too, and after print() Excel has been told to quit.
    if (restore) {
        hideColumns();
        documentDriver::giveClipboardBack(backEnd.exportState());
    }
    if (MainHost *main = backEnd.mainWindow())
        main->endProgress();
    if (state.printOrSend && backEnd.engine().hostTraits().excelPrints)
        print();
    else
        show();
    // Excel's objects go; a shown workbook stays with the user.
    backEnd.engine().documentDone();
}

void excelFinish::hideColumns()
{
    const documentState &state = backEnd.exportState();
    if (state.hiddenColumns.isEmpty())
        return;
    // The balance view records the columns of its active worksheet.
    if (backEnd.engine().hostTraits().excelActiveSheetColumns) {
        // The worksheet numbers in the map are disregarded here: all recorded columns are hidden
        // on the active worksheet.
        const officeObject sheet = state.excelApp.querySubObject(QStringLiteral("ActiveSheet"));
        for (const QList<int> &columns : state.hiddenColumns)
            for (const int column : columns)
                sheet.querySubObject(QStringLiteral("Columns(QVariant)"), {column})
                    .setProperty(QStringLiteral("Hidden"), true);
        return;
    }
    // The keys are the Index values noted by excelRegions::showHiddenColumns: an entry of 2 with
    // columns 3 and 5 hides C and E on item 2. An item that is not there is passed by.
    const officeObject sheets = state.excelBook.querySubObject(QStringLiteral("Worksheets"));
    for (auto it = state.hiddenColumns.cbegin(); it != state.hiddenColumns.cend(); ++it) {
        const officeObject sheet = sheets.querySubObject(QStringLiteral("Item( int )"), {it.key()});
        if (sheet.isNull())
            continue;
        for (const int column : it.value())
            sheet.querySubObject(QStringLiteral("Columns(QVariant)"), {column})
                .setProperty(QStringLiteral("Hidden"), true);
    }
}

void excelFinish::print()
{
    const documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    if (main)
        main->setProgressText(trText(QStringLiteral("Sending to print")));
    documentTimings::current().wait(documentTimings::current().beforePrint);
    if (main)
        main->hideProgress();
    // Pages only when the user chose a range (a prepared 1 to 1 would print
    // the first page alone), the printer only when one was chosen.
    if (!state.printAllPages) {
        // The arguments go by position as first page, last page, copies and preview, so pages 2 to
        // 5 give 2, 5, 1, false. A chosen printer becomes the fifth, and the signature is picked
        // by the list's length so that the two agree.
        QVariantList arguments{state.printFromPage, state.printToPage, 1, false};
        if (!state.printerName.isEmpty())
            arguments << state.printerName;
        state.excelBook.dynamicCall(arguments.size() == 5
                                        ? QStringLiteral("PrintOut(QVariant, QVariant, QVariant, QVariant, QVariant)")
                                        : QStringLiteral("PrintOut(QVariant, QVariant, QVariant, QVariant)"),
                                    arguments);
    } else {
        // Excel quits right after: its printer of the session is set.
        if (!state.printerName.isEmpty())
            state.excelApp.setProperty(QStringLiteral("ActivePrinter"), state.printerName);
        state.excelBook.dynamicCall(QStringLiteral("PrintOut()"));
    }
    state.excelApp.dynamicCall(QStringLiteral("Quit()"));
}

void excelFinish::show()
{
    const documentState &state = backEnd.exportState();
    // Visible comes last in the list, so the window appears with screen updating and events
    // already on.
    for (const char *name : {"ScreenUpdating", "EnableEvents", "DisplayStatusBar", "Visible"})
        state.excelApp.setProperty(QLatin1String(name), true);
    // Alerts back on: the user closes or overwrites the workbook with Excel asking.
    state.excelApp.setProperty(QStringLiteral("DisplayAlerts"), true);
    state.excelBook.dynamicCall(QStringLiteral("Activate()"));
    if (MainHost *main = backEnd.mainWindow())
        main->hideProgress();
}
