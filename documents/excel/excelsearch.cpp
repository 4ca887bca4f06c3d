/*
 * Fills markers into an Excel workbook and reads texts and markers back out of it, through
 * automation calls on the objects kept in the shared export state. A replacement runs from the
 * pairs in that state through replacementOrder and replaceValue to putValue, which issues Excel's
 * Replace calls. excel_findReplace works on the application's selection, so its caller has to
 * activate a worksheet and select a range first, as replaceOnEverySheet does. The other
 * workbook-wide replacements go straight to a worksheet's cells. Of the readers, excel_findAll
 * takes whole blocks of values, while scanMarkers lets Excel search for the opening bracket.
 */
#include "documents/excel/excelsearch.h"

#include "core/mainhost.h"
#include "documents/documentstate.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace {
// The arguments are Excel's What, Replacement, LookAt, SearchOrder and MatchCase, so the calls
// that pass true last tell upper from lower case.
const QString fiveArguments = QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)");

// A cell's values as Excel gives them: a list of rows of values, or one
// value for a single cell.
void appendValues(const QVariant &value, QStringList *texts)
{
    if (value.type() == QVariant::List) {
        for (const QVariant &row : value.toList()) {
            // A row may be a list of cells or a bare value; both shapes are taken, and empty cells
            // leave no entry, so positions in the result say nothing about cell addresses.
            if (row.type() == QVariant::List) {
                for (const QVariant &cell : row.toList())
                    if (!cell.isNull() && cell.isValid() && !cell.toString().isEmpty())
                        *texts << cell.toString();
            } else if (!row.isNull() && row.isValid() && !row.toString().isEmpty()) {
                *texts << row.toString();
            }
        }
        return;
    }
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty())
        *texts << value.toString();
}
}

// The state and the traits are held by reference and have to outlive this object. The main window
// may be null and is checked before each use.
excelSearch::excelSearch(documentState &s, MainHost *mainWindow, const documentTraits &t)
    : state(s), main(mainWindow), traits(t)
{
}

// Excel's search reads "*" and "?" as wildcards and "~" as their escape, so each gets a "~" in
// front: "[a*b]" becomes "[a~*b]" and no longer matches "[axxb]".
QString excelSearch::searchText(const QString &marker)
{
    QString text;
    text.reserve(marker.size() + 4);
    for (const QChar c : marker) {
        if (c == QLatin1Char('~') || c == QLatin1Char('*') || c == QLatin1Char('?'))
            text += QLatin1Char('~');
        text += c;
    }
    return text;
}

// "=A1", "@x" and "-5 kg" get the apostrophe, while "-5" and "+3,5" match the number pattern and
// stay numbers for Excel. A lone "-" has no digit and is guarded too.
QString excelSearch::textValue(const QString &value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (value.isEmpty())
        return value;
    const QChar first = value.at(0);
    const bool sign = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
                      || first == QLatin1Char('@');
    if (!sign || number.match(value).hasMatch())
        return value;
    return QLatin1Char('\'') + value;
}

// With "[a]" empty and "[b]" holding "=x", a cell "[a][b]" is first cut to "[b]", which the
// whole-cell pass for guarded values can then match. Within the two groups the order is that of
// the hash, which is not fixed.
QStringList excelSearch::replacementOrder(const QHash<QString, QString> &replacements)
{
    // Guarded values last: the markers beside them are gone by then, so a
    // cell that comes out as the value alone is found whole.
    QStringList plain;
    QStringList guarded;
    for (auto it = replacements.cbegin(); it != replacements.cend(); ++it)
        (textValue(it.value()) == it.value() ? plain : guarded) << it.key();
    return plain + guarded;
}

QStringList excelSearch::cellMarkers(const QString &text)
{
    QStringList found;
    // The search goes on behind the "[" and not behind the "]", so a nested marker is found as
    // well: "[a[b]" gives "[a[b]" and "[b]".
    for (int open = text.indexOf(QLatin1Char('[')); open >= 0; open = text.indexOf(QLatin1Char('['), open + 1)) {
        const int close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        found << text.mid(open, close - open + 1);
    }
    return found;
}

// Without a Worksheets object the count is 0, and the loops over the worksheets simply do not run.
int excelSearch::sheetCount() const
{
    const officeObject sheets = state.excelBook.querySubObject(QStringLiteral("Worksheets"));
    return sheets.isNull() ? 0 : sheets.dynamicCall(QStringLiteral("Count()")).toInt();
}

// Activation matters beyond the returned object: Excel selects cells only on the active worksheet,
// and the application's Selection and ActiveCell follow it.
officeObject excelSearch::activeSheet(int n) const
{
    const officeObject sheets = state.excelBook.querySubObject(QStringLiteral("Worksheets"));
    const officeObject sheet = sheets.querySubObject(QStringLiteral("Item( int )"), {n});
    if (!sheet.isNull())
        sheet.dynamicCall(QStringLiteral("Activate()"));
    return sheet;
}

void excelSearch::selectFirstCell(const officeObject &sheet)
{
    sheet.querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")})
        .dynamicCall(QStringLiteral("Select()"));
}

// --- replacing

void excelSearch::replaceValue(const officeObject &selection, const QString &marker, const QString &value,
                               bool byColumns, bool escaped) const
{
    const QString what = escaped ? searchText(marker) : marker;
    // A record value never becomes a formula. The apostrophe that keeps it
    // text goes only where the value is the cell's whole text; inside other
    // text Excel makes no formula of it, and the apostrophe would show.
    const QString guarded = textValue(value);
    // The whole-cell pass has to come first. With the value "=x", the cell "[a]" becomes "'=x"
    // here, and only markers inside longer text, such as "n [a]", are left for the partial pass,
    // giving "n =x". The other way round, the partial pass would fill the whole cell with a
    // formula.
    if (guarded != value)
        putValue(selection, what, guarded, xlWhole, byColumns);
    putValue(selection, what, value, xlPart, byColumns);
}

// A text of up to 255 characters goes in one call. A longer one is chained: 300 characters go in
// as 243 plus the 12 of the token, then the token is replaced by the last 57 plus the token, and
// at the end the token is removed. The chained calls go by rows whatever byColumns says.
void excelSearch::putValue(const officeObject &selection, const QString &what, const QString &text, int lookAt,
                           bool byColumns) const
{
    if (text.size() <= maxReplacement) {
        if (byColumns)
            selection.dynamicCall(QStringLiteral("Replace(QVariant,QVariant,QVariant,QVariant,QVariant)"),
                                  {what, text, lookAt, xlByColumns, true});
        else
            selection.dynamicCall(fiveArguments, {what, text, lookAt, xlByRows, true});
        return;
    }
    // Each piece ends with the token, which the next piece replaces.
    const QString token = QUuid::createUuid().toString().mid(1, 38 / 3);
    // Only the first piece looks for the marker with the caller's lookAt. Later pieces look for
    // the token, which by then stands behind text already written, so a whole-cell match would
    // miss it.
    for (int offset = 0; offset < text.size(); offset += pieceLength)
        selection.dynamicCall(fiveArguments, {offset == 0 ? what : token, text.mid(offset, pieceLength) + token,
                                              offset == 0 ? lookAt : xlPart, xlByRows, true});
    // Excel keeps LookAt from the call before when it is left out. A text that gets here has at
    // least two pieces, so that call was a partial one and the token is found at the end of the
    // text.
    selection.dynamicCall(QStringLiteral("Replace(QVariant, QVariant)"), {token, QString()});
}

void excelSearch::excel_findReplace()
{
    if (main)
        main->endProgress();
    // The range is whatever the caller selected last; with no selection nothing is replaced.
    const officeObject selection = state.excelApp.querySubObject(QStringLiteral("Selection"));
    if (selection.isNull())
        return;
    for (const QString &marker : replacementOrder(state.replacements))
        replaceValue(selection, marker, state.replacements.value(marker), traits.excelByColumns);
}

// Selecting the single cell "A1" makes the replacement cover the whole worksheet. The pairs stay
// in the state afterwards.
void excelSearch::replaceOnEverySheet()
{
    for (int n = sheetCount(); n >= 1; --n) {
        const officeObject sheet = activeSheet(n);
        if (sheet.isNull())
            continue;
        selectFirstCell(sheet);
        excel_findReplace();
    }
}

// The search text goes to Excel unescaped, so a "*", "?" or "~" in it would act as a wildcard or
// escape. The call works on the worksheet's cells and does not depend on the selection.
void excelSearch::excel_replaceInAllSheets(const QString &what, const QString &replacement)
{
    for (int n = sheetCount(); n >= 1; --n) {
        const officeObject sheet = activeSheet(n);
        if (sheet.isNull())
            continue;
        sheet.querySubObject(QStringLiteral("Cells()"))
            .dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant)"),
                         {what, replacement, xlPart, xlByRows});
    }
}

void excelSearch::excel_replaceText()
{
    excel_replaceInAllSheets(QStringLiteral("''"), QStringLiteral("\""));
}

void excelSearch::excel_normalizeEllipsis()
{
    // The ellipsis's UTF-8 bytes read as windows-1251, then the ellipsis.
    excel_replaceInAllSheets(QString::fromUtf16(u"\u0432\u0402\u00A6"), QStringLiteral("..."));
    excel_replaceInAllSheets(QString(QChar(0x2026)), QStringLiteral("..."));
}

void excelSearch::excel_replaceFormatted()
{
    const officeObject find = state.excelApp.querySubObject(QStringLiteral("FindFormat"));
    const officeObject replace = state.excelApp.querySubObject(QStringLiteral("ReplaceFormat"));
    if (find.isNull() || replace.isNull())
        return;
    // Both formats belong to the application, not to a worksheet, so setting them once before the
    // loop serves all the Replace calls below.
    find.setProperty(QStringLiteral("WrapText"), true);
    replace.setProperty(QStringLiteral("WrapText"), true);
    for (int n = sheetCount(); n >= 1; --n) {
        const officeObject sheet = activeSheet(n);
        if (sheet.isNull())
            continue;
        // The last two arguments switch on Excel's SearchFormat and ReplaceFormat, so the call
        // goes by the wrap setting made above.
        sheet.querySubObject(QStringLiteral("Cells()"))
            .dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, "
                                        "QVariant, QVariant)"),
                         {QString(), QString(), xlPart, xlByRows, false, false, true, true});
    }
}

// --- reading

QStringList excelSearch::excel_findAll()
{
    QStringList texts;
    for (int n = sheetCount(); n >= 1; --n) {
        const officeObject sheet = activeSheet(n);
        if (sheet.isNull())
            continue;
        selectFirstCell(sheet);
        // With "A1" just selected, the selection is the top left corner and the active cell leads
        // to Excel's last used cell. The range between them can be read in one call instead of
        // cell by cell.
        const officeObject first = state.excelApp.querySubObject(QStringLiteral("Selection"));
        const officeObject last = state.excelApp.querySubObject(QStringLiteral("ActiveCell()"))
                                      .querySubObject(QStringLiteral("SpecialCells(QVariant)"), {xlCellTypeLastCell});
        if (first.isNull() || last.isNull())
            continue;
        const officeObject used =
            sheet.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {first.asVariant(), last.asVariant()});
        used.dynamicCall(QStringLiteral("Select()"));
        // A used area of "A1" alone gives its one value, gathered as well.
        appendValues(used.property(QStringLiteral("Value")), &texts);
    }
    return texts;
}

bool excelSearch::sheetMarkers(const officeObject &sheet, const officeObject &all, QStringList *markers) const
{
    const auto read = [&](const officeObject &cell) {
        cell.dynamicCall(QStringLiteral("Activate()"));
        *markers << cellMarkers(cell.dynamicCall(QStringLiteral("Value()")).toString());
    };
    // Excel starts behind the cell given as the start, so a marker in "A1" itself is met last,
    // after the search has wrapped.
    const officeObject start = sheet.querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")});
    officeObject hit =
        all.querySubObject(QStringLiteral("Find(QVariant)"), {QStringLiteral("["), start.asVariant(), xlValues});
    // No "[" on the worksheet is a normal result: no markers are added and the scan goes on.
    if (hit.isNull())
        return true;
    bool rowRead = false;
    bool columnRead = false;
    const int row = hit.property(QStringLiteral("Row")).toInt(&rowRead);
    const int column = hit.property(QStringLiteral("Column")).toInt(&columnRead);
    // The loop below ends by comparing places, so a first hit without a row or column stops the
    // scan before it starts.
    if (!rowRead || !columnRead)
        return false;
    // Excel's search wraps; a cell met again ends the worksheet.
    QSet<QPair<int, int>> seen{qMakePair(row, column)};
    read(hit);
    // With hits in B2 and C5, the next search gives B2 again, which is in the set, and the loop
    // ends without reading it twice.
    for (;;) {
        if (main)
            main->endProgress();
        hit = all.querySubObject(QStringLiteral("FindNext(QVariant)"), {hit.asVariant()});
        if (hit.isNull())
            break;
        const QPair<int, int> place(hit.property(QStringLiteral("Row")).toInt(),
                                    hit.property(QStringLiteral("Column")).toInt());
        if (seen.contains(place))
            break;
        seen.insert(place);
        read(hit);
    }
    return true;
}

// The markers are gathered in a local list and handed over only at the end, so a failure leaves
// the caller's list as it was. A worksheet that cannot be reached fails the whole scan here, where
// the replacing loops skip it. A workbook without worksheets gives an empty list and true.
bool excelSearch::scanMarkers(QStringList *markers)
{
    QStringList found;
    for (int n = sheetCount(); n >= 1; --n) {
        if (main)
            main->endProgress();
        const officeObject sheet = activeSheet(n);
        const officeObject all = sheet.querySubObject(QStringLiteral("Cells()"));
        if (all.isNull() || !sheetMarkers(sheet, all, &found))
            return false;
    }
    // The first occurrence of a marker is kept, so the order is that of the walk from the last
    // worksheet.
    found.removeDuplicates();
    *markers = found;
    return true;
}
