/*
 * Turns the host's list totals into marker replacements and puts them into the workbook, worksheet
 * by worksheet. The pairs travel through the shared export state: they are stored there,
 * excelSearch reads them for each selected range, and they are cleared at the end.
 */
#include "documents/excel/exceltotals.h"

#include "core/mainhost.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/excel/excelbackend.h"
#include "documents/officeobject.h"
#include "documents/totalfunction.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "runtime/documenthost.h"

#include <QLocale>

excelTotals::excelTotals(excelBackEnd &b) : backEnd(b) {}

QHash<QString, QString> excelTotals::replacements(const QHash<QString, QString> &totals, const QStringList &markers,
                                                  TextFunc &functions, const QString &separator,
                                                  bool emptyAsZero)
{
    // With "," as the separator, "1,234.50" becomes "1234.50". A locale without a separator leaves
    // the text alone.
    auto plain = [&separator](QString text) {
        if (!separator.isEmpty())
            text.remove(separator);
        return text;
    };
    QHash<QString, QString> out;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        const QString value = plain(it.value());
        // Emptiness is tested after the separator is gone, so a total of nothing but separators
        // counts as empty too.
        out.insert(it.key(), value.isEmpty() && emptyAsZero ? QStringLiteral("0") : value);
    }
    // Markers that totalFunction gives no text for are passed over. A text for a key already
    // present replaces the plain total, because these inserts come second.
    for (const QString &marker : markers) {
        if (const std::optional<QString> text = totalFunction::text(marker, totals, functions, separator))
            out.insert(marker, *text);
    }
    return out;
}

void excelTotals::excel_replaceTotals()
{
    documentState &state = backEnd.exportState();
    documentHost *host = backEnd.engine().documentsHost();
    usefulFunctions *functions = usefulFunctions::instance();
    if (!host || !functions || !backEnd.alive())
        return;
    MainHost *main = backEnd.mainWindow();
    excelSearch &search = backEnd.layer();
    state.replacements = replacements(host->listTotals(), state.templateMarkers, functions->textFunc,
                                      QLocale().groupSeparator(), backEnd.hostKind() == documentHost::resultHost);
    // Without a total the sheets would only be selected.
    if (state.replacements.isEmpty())
        return;
    for (int n = search.sheetCount(); n >= 1; --n) {
        if (main)
            main->endProgress();
        const officeObject sheet = search.activeSheet(n);
        if (sheet.isNull())
            continue;
        excelSearch::selectFirstCell(sheet);
        // This selection takes the place of "A1" and is what excel_findReplace works on, which
        // keeps the replacement to the used range.
        sheet.querySubObject(QStringLiteral("UsedRange()")).dynamicCall(QStringLiteral("Select()"));
        search.excel_findReplace();
    }
    // Pairs left in the state would be replaced again by the next excel_findReplace.
    state.replacements.clear();
}
