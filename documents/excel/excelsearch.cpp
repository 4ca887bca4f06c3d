#include "documents/excel/excelsearch.h"

#include "core/mainhost.h"
#include "documents/documentstate.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace {
const QString fiveArguments = QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)");

// The text before a place of a cell: nothing but markers, which may all
// come out empty.
bool onlyMarkers(const QString &text)
{
    int at = 0;
    while (at < text.size()) {
        if (text.at(at) != QLatin1Char('['))
            return false;
        const int close = text.indexOf(QLatin1Char(']'), at);
        if (close < 0)
            return false;
        at = close + 1;
    }
    return true;
}

// A cell's values as Excel gives them: a list of rows of values, or one
// value for a single cell.
void appendValues(const QVariant &value, QStringList *texts)
{
    if (value.type() == QVariant::List) {
        for (const QVariant &row : value.toList()) {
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

excelSearch::excelSearch(documentState &s, MainHost *mainWindow, const documentTraits &t)
    : state(s), main(mainWindow), traits(t)
{
}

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

bool excelSearch::beginsCell(const QString &marker, const QStringList &texts)
{
    if (marker.isEmpty())
        return false;
    for (const QString &text : texts) {
        for (int at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
            if (onlyMarkers(text.left(at)))
                return true;
        }
    }
    return false;
}

QStringList excelSearch::cellMarkers(const QString &text)
{
    QStringList found;
    for (int open = text.indexOf(QLatin1Char('[')); open >= 0; open = text.indexOf(QLatin1Char('['), open + 1)) {
        const int close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        found << text.mid(open, close - open + 1);
    }
    return found;
}

int excelSearch::sheetCount() const
{
    const officeObject sheets = state.excelBook.querySubObject(QStringLiteral("Worksheets"));
    return sheets.isNull() ? 0 : sheets.dynamicCall(QStringLiteral("Count()")).toInt();
}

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
    // Record values never become formulas where the marker begins its cell.
    const QString text = beginsCell(marker, cells) ? textValue(value) : value;
    if (text.size() <= maxReplacement) {
        if (byColumns)
            selection.dynamicCall(QStringLiteral("Replace(QVariant,QVariant,QVariant,QVariant,QVariant)"),
                                  {what, text, xlPart, xlByColumns, true});
        else
            selection.dynamicCall(fiveArguments, {what, text, xlPart, xlByRows, true});
        return;
    }
    // Each piece ends with the token, which the next piece replaces.
    const QString token = QUuid::createUuid().toString().mid(1, 38 / 3);
    for (int offset = 0; offset < text.size(); offset += pieceLength)
        selection.dynamicCall(fiveArguments, {offset == 0 ? what : token, text.mid(offset, pieceLength) + token,
                                              xlPart, xlByRows, true});
    selection.dynamicCall(QStringLiteral("Replace(QVariant, QVariant)"), {token, QString()});
}

void excelSearch::excel_findReplace()
{
    if (main)
        main->endProgress();
    const officeObject selection = state.excelApp.querySubObject(QStringLiteral("Selection"));
    if (selection.isNull())
        return;
    for (auto it = state.replacements.cbegin(); it != state.replacements.cend(); ++it)
        replaceValue(selection, it.key(), it.value(), traits.excelByColumns);
}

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
    find.setProperty(QStringLiteral("WrapText"), true);
    replace.setProperty(QStringLiteral("WrapText"), true);
    for (int n = sheetCount(); n >= 1; --n) {
        const officeObject sheet = activeSheet(n);
        if (sheet.isNull())
            continue;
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
    cells = texts;
    return texts;
}

bool excelSearch::sheetMarkers(const officeObject &sheet, const officeObject &all, QStringList *markers,
                               QStringList *texts) const
{
    const auto read = [&](const officeObject &cell) {
        cell.dynamicCall(QStringLiteral("Activate()"));
        const QString text = cell.dynamicCall(QStringLiteral("Value()")).toString();
        *texts << text;
        *markers << cellMarkers(text);
    };
    const officeObject start = sheet.querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")});
    officeObject hit =
        all.querySubObject(QStringLiteral("Find(QVariant)"), {QStringLiteral("["), start.asVariant(), xlValues});
    if (hit.isNull())
        return true;
    bool rowRead = false;
    bool columnRead = false;
    const int row = hit.property(QStringLiteral("Row")).toInt(&rowRead);
    const int column = hit.property(QStringLiteral("Column")).toInt(&columnRead);
    if (!rowRead || !columnRead)
        return false;
    // Excel's search wraps; a cell met again ends the worksheet.
    QSet<QPair<int, int>> seen{qMakePair(row, column)};
    read(hit);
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

bool excelSearch::scanMarkers(QStringList *markers)
{
    QStringList found;
    QStringList texts;
    for (int n = sheetCount(); n >= 1; --n) {
        if (main)
            main->endProgress();
        const officeObject sheet = activeSheet(n);
        const officeObject all = sheet.querySubObject(QStringLiteral("Cells()"));
        if (all.isNull() || !sheetMarkers(sheet, all, &found, &texts))
            return false;
    }
    found.removeDuplicates();
    *markers = found;
    cells = texts;
    return true;
}
