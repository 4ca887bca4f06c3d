/*
 * Plays Excel's part for automation calls from an in-memory model of workbooks. Calls enter at the
 * application object, which hands out books, sheets and ranges as wrappers over shared data, so a
 * cell changed through one range is seen through the others. State that must outlast a call
 * (selection, search settings, last copied rows) lives in fakeExcel, to which the wrappers hold a
 * plain pointer, so it has to outlive them. Adding or opening a workbook sets the selected sheet;
 * before that, Selection, ActiveSheet, Cells and Rows give no object. Rows and columns count from
 * 1 in calls and from 0 in the vectors.
 */
#include "tests/support/office/fakeexcel.h"

#include "tests/support/fakeplatform.h"

#include <QClipboard>
#include <algorithm>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

// Rows may differ in length, so the column is checked against its own row. A place outside the
// data reads like an empty cell, as an invalid QVariant, which lets callers scan a full rectangle:
// with rows (a, b) and (c), cell(2, 2) is invalid.
QVariant excelSheet::cell(int row, int column) const
{
    if (row < 1 || row > rows.size() || column < 1 || column > rows.at(row - 1).size())
        return QVariant();
    return rows.at(row - 1).at(column - 1);
}

// Grows the sheet just far enough for the cell: setCell(3, 2) on an empty sheet makes two empty
// rows and a third of two cells. Positions below 1 are dropped without a word.
void excelSheet::setCell(int row, int column, const QVariant &value)
{
    if (row < 1 || column < 1)
        return;
    while (rows.size() < row)
        rows.append(QVector<QVariant>());
    // Taken after the rows have grown, because appending to the outer vector could move them and
    // leave the reference dangling.
    QVector<QVariant> &cells = rows[row - 1];
    while (cells.size() < column)
        cells.append(QVariant());
    cells[column - 1] = value;
}

// The width of the widest row, and 0 for a sheet without rows; callers that need a real block
// raise it to 1.
int excelSheet::columnCount() const
{
    int count = 0;
    for (const QVector<QVariant> &row : rows)
        count = qMax(count, row.size());
    return count;
}

namespace {
// Excel's search text: "*" any run, "?" one character, "~" takes the next
// character as it is.
QRegularExpression searchPattern(const QString &what, bool whole, bool matchCase)
{
    // Each character is translated by itself, so whatever a regular expression would treat as
    // special is escaped: "a.b*" becomes "a\.b.*", and "a~*" becomes "a\*".
    QString pattern;
    for (int i = 0; i < what.size(); ++i) {
        const QChar c = what.at(i);
        // The tilde uses up the character after it. One at the very end has nothing to take and
        // falls through to the last branch, where it stands for itself.
        if (c == QLatin1Char('~') && i + 1 < what.size())
            pattern += QRegularExpression::escape(QString(what.at(++i)));
        else if (c == QLatin1Char('*'))
            pattern += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    // Unanchored, a match anywhere in the text counts; anchored, "ab" no longer finds "abc".
    if (whole)
        pattern = QStringLiteral("^(?:") + pattern + QStringLiteral(")$");
    return QRegularExpression(pattern, matchCase ? QRegularExpression::NoPatternOption
                                                 : QRegularExpression::CaseInsensitiveOption);
}

// The text form shared by the clipboard, SaveAs and sheetText, and the reverse of what excelBooks
// reads. An empty cell leaves its tab in place: the rows (a, empty, b) and (c) become "a\t\tb\nc",
// with no line break at the end.
QString rowsText(const QVector<QVector<QVariant>> &rows)
{
    QStringList lines;
    for (const QVector<QVariant> &row : rows) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << cell.toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// An object that accepts any member: a put is remembered under the member's name, a read gives
// back the last put, or an invalid value if there was none. It answers ok throughout, so a
// misspelt member goes unnoticed here.
class excelSink : public officeFake
{
public:
    using officeFake::officeFake;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (isPut(kinds) && !arguments.isEmpty())
            values.insert(member, arguments.first());
        else
            give(result, values.value(member));
        return automationResult::ok;
    }
    QVariantMap values;
};

// A rectangle given by positions, not by the cells in it. After rows are inserted or deleted above
// it, the same range object covers the same row numbers with other contents.
class excelRange : public officeFake
{
public:
    // A block of a sheet; `columns` (or `rows`) spans whole columns (rows).
    excelRange(officeHooks *hooks, fakeExcel *excel, QSharedPointer<excelSheet> sheet, int top, int left, int bottom,
               int right, bool wholeRows = false)
        : officeFake(QStringLiteral("Range"), hooks), sheet(sheet), top(top), left(left), bottom(bottom),
          right(right), excel(excel), wholeRows(wholeRows)
    {
    }

    QSharedPointer<excelSheet> sheet;
    // Both corners are inclusive. They are public because a range passed as an argument (After in
    // Find, a corner in Range) is read through its top and left.
    int top, left, bottom, right;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override;

private:
    // Whole rows carry 1 for both left and right, so row 4 alone would pass for the cell A4
    // without the first test.
    bool single() const { return !wholeRows && top == bottom && left == right; }
    // The cells a search covers: one cell stands for the whole sheet.
    void scope(int *t, int *l, int *b, int *r) const
    {
        // On a sheet of 5 rows and 3 columns, the single cell B2 searches rows 1 to 5 and columns
        // 1 to 3, the entire row 2 searches row 2 over the same columns, and A1:B2 searches just
        // itself. The minimum of 1 keeps an empty sheet at one cell, so find() does not divide by
        // zero.
        if (single() || wholeRows) {
            *t = single() ? 1 : top;
            *b = single() ? qMax(1, sheet->rowCount()) : bottom;
            *l = 1;
            *r = qMax(1, sheet->columnCount());
        } else {
            *t = top; *l = left; *b = bottom; *r = right;
        }
    }
    // An argument left out arrives as an invalid QVariant, since QVariantList::value gives one
    // past the end, and then the setting of the earlier search stays. Find and Replace order their
    // arguments differently, so the caller picks them out.
    void keepSettings(const QVariant &lookAt, const QVariant &order, const QVariant &matchCase)
    {
        if (lookAt.isValid())
            excel->lookAt = lookAt.toInt();
        if (order.isValid())
            excel->searchOrder = order.toInt();
        if (matchCase.isValid())
            excel->matchCase = matchCase.toBool();
    }
    qint32 find(const QString &what, excelRange *after, automationValue *result);
    qint32 replace(const QString &what, const QString &with, automationValue *result);

    // Not owned; the search settings, the selection and the copied rows are read and written
    // through it.
    fakeExcel *excel;
    bool wholeRows;
};

// Numbers the cells of the scope from 0 in search order and tries each one once, beginning behind
// the start cell and ending on it. The first match comes back as a range of one cell.
qint32 excelRange::find(const QString &what, excelRange *after, automationValue *result)
{
    int t, l, b, r;
    scope(&t, &l, &b, &r);
    const QRegularExpression pattern = searchPattern(what, excel->lookAt == 1, excel->matchCase);
    const int rows = b - t + 1;
    const int columns = r - l + 1;
    const int count = rows * columns;
    // Any value but 2 searches by rows.
    const bool byRows = excel->searchOrder != 2;
    // Turns a search index into a cell. In a block of 2 rows and 3 columns, index 4 is the second
    // row, second column when going by rows, and the first row, third column when going by
    // columns.
    auto place = [&](int index, int *row, int *column) {
        *row = t + (byRows ? index / columns : index % rows);
        *column = l + (byRows ? index % columns : index / rows);
    };
    // The search starts behind the After cell (the block's first cell when
    // none is given) and wraps.
    int start = 0;
    const int afterRow = after ? after->top : t;
    const int afterColumn = after ? after->left : l;
    // The search index of the After cell, the reverse of place(). It may be negative or past the
    // end when After lies outside the scope.
    start = byRows ? (afterRow - t) * columns + (afterColumn - l) : (afterColumn - l) * rows + (afterRow - t);
    for (int step = 1; step <= count; ++step) {
        int row, column;
        // The % of a negative number is negative or zero in C++, so count is added before the
        // second %: with count 6 and start -3, the first step gives -2, then 4. At the last step
        // the index is the start cell again, so a sole match there is still found.
        place(((start + step) % count + count) % count, &row, &column);
        const QVariant value = sheet->cell(row, column);
        // Empty cells are passed over first; their text would be an empty string, which "*"
        // matches.
        if (value.isValid() && pattern.match(value.toString()).hasMatch())
            return give(result, new excelRange(hooks, excel, sheet, row, column, row, column));
    }
    // No match is an absent object and not an error, so the caller has to test what it gets.
    return give(result, static_cast<officeFake *>(nullptr));
}

// Works through the scope cell by cell with the settings kept in fakeExcel and answers whether any
// cell matched. A cell that holds a locked text counts as a match though it stays as it is.
qint32 excelRange::replace(const QString &what, const QString &with, automationValue *result)
{
    // A replacement of 255 characters is taken, one of 256 refused. The check comes before the
    // loop, so a refused call changes no cell, although its search settings have been kept by
    // then.
    if (with.size() > 255)
        return automationResult::exception;
    int t, l, b, r;
    scope(&t, &l, &b, &r);
    const bool whole = excel->lookAt == 1;
    const QRegularExpression pattern = searchPattern(what, whole, excel->matchCase);
    bool any = false;
    for (int row = t; row <= b; ++row) {
        for (int column = l; column <= r; ++column) {
            const QVariant value = sheet->cell(row, column);
            if (!value.isValid())
                continue;
            QString text = value.toString();
            if (!pattern.match(text).hasMatch())
                continue;
            // A text shown by a formula: reported replaced, there again.
            if (std::any_of(hooks->lockedTexts.cbegin(), hooks->lockedTexts.cend(),
                            [&text](const QString &locked) { return text.contains(locked); })) {
                any = true;
                continue;
            }
            // The replacement is taken as it stands, "\\1" and "$" included.
            QString replaced;
            // The end of the last match copied so far. Replacing "-" by "+" in "a-b-c" adds "a+",
            // then "b+", and the tail "c" after the loop.
            int at = 0;
            QRegularExpressionMatchIterator it = pattern.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                // In a part search "*" matches all of "abc" and then once more the empty run at
                // its end; without this test the replacement would be put in twice.
                if (match.capturedLength() == 0)
                    continue;
                replaced += text.mid(at, match.capturedStart() - at) + with;
                at = match.capturedEnd();
            }
            replaced += text.mid(at);
            // The cell holds a text from here on, whatever type its value had before.
            sheet->setCell(row, column, replaced);
            any = true;
        }
    }
    return give(result, any);
}

qint32 excelRange::answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result)
{
    // The settings must be stored before the search, because find() takes them from fakeExcel and
    // not from the arguments.
    if (member == QLatin1String("Find")) {
        // What, After, LookIn, LookAt, SearchOrder, SearchDirection, MatchCase.
        keepSettings(arguments.value(3), arguments.value(4), arguments.value(6));
        excel->findWhat = arguments.value(0).toString();
        return find(excel->findWhat, argumentObject<excelRange>(arguments.value(1)), result);
    }
    // Needs an earlier Find, whose text it repeats; Replace leaves that text alone, but the
    // settings a Replace passed do apply here.
    if (member == QLatin1String("FindNext"))
        return find(excel->findWhat, argumentObject<excelRange>(arguments.value(0)), result);
    if (member == QLatin1String("Replace")) {
        // What, Replacement, LookAt, SearchOrder, MatchCase.
        keepSettings(arguments.value(2), arguments.value(3), arguments.value(4));
        return replace(arguments.value(0).toString(), arguments.value(1).toString(), result);
    }
    if (member == QLatin1String("Value") || member == QLatin1String("Value2")) {
        // One value goes into every cell of the block, and the sheet grows where the block reaches
        // past its data.
        if (isPut(kinds)) {
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                    sheet->setCell(row, column, arguments.value(0));
            return automationResult::ok;
        }
        // A single cell gives its bare value; a larger block gives a list of rows, each a list of
        // cells, even when there is one row: A1:B1 gives ((a, b)). Empty cells stay in as invalid
        // values, so positions in the lists match those in the block.
        if (single())
            return give(result, sheet->cell(top, left));
        QVariantList rows;
        for (int row = top; row <= bottom; ++row) {
            QVariantList cells;
            for (int column = left; column <= right; ++column)
                cells << sheet->cell(row, column);
            rows << QVariant(cells);
        }
        return give(result, rows);
    }
    if (member == QLatin1String("Row"))
        return give(result, top);
    if (member == QLatin1String("Column"))
        return give(result, left);
    // Only the numbers and the sheet are kept, from which the application builds a new range for
    // Selection. The whole-rows mark has to go along, or a selected row would come back as its
    // first cell.
    if (member == QLatin1String("Select") || member == QLatin1String("Activate")) {
        excel->selectedSheet = sheet;
        excel->selection[0] = top;
        excel->selection[1] = left;
        excel->selection[2] = bottom;
        excel->selection[3] = right;
        excel->selectedRows = wholeRows;
        // As Excel's: True.
        return give(result, true);
    }
    if (member == QLatin1String("Copy")) {
        excel->copiedRows.clear();
        // Whole rows are copied up to the widest row the sheet has at this moment.
        const int lastColumn = wholeRows ? sheet->columnCount() : right;
        for (int row = top; row <= bottom; ++row) {
            QVector<QVariant> cells;
            for (int column = wholeRows ? 1 : left; column <= lastColumn; ++column)
                cells << sheet->cell(row, column);
            excel->copiedRows << cells;
        }
        // Kept next to the clipboard so that Insert can tell whether the clipboard still holds
        // this copy.
        excel->copiedText = rowsText(excel->copiedRows);
        QGuiApplication::clipboard()->setText(excel->copiedText);
        return automationResult::ok;
    }
    if (member == QLatin1String("Insert")) {
        // Copied rows still on the clipboard go in above the selected rows.
        const bool copied = !excel->copiedRows.isEmpty()
                            && QGuiApplication::clipboard()->text() == excel->copiedText;
        // The number of rows put in is that of the copy, not of the selection: with 2 rows copied,
        // Insert at row 5 adds rows 5 and 6. Without a valid copy, as many empty rows go in as the
        // range spans.
        const QVector<QVector<QVariant>> inserted =
            copied ? excel->copiedRows : QVector<QVector<QVariant>>(bottom - top + 1);
        // A vector takes an insert at its end at the latest, so a shorter sheet is filled up
        // first: with 2 rows and an insert at row 5, two empty rows are added.
        while (sheet->rows.size() < top - 1)
            sheet->rows.append(QVector<QVariant>());
        // Going backwards at one fixed place keeps the order: C, then B, then A inserted at the
        // same index end up as A, B, C.
        for (int i = inserted.size() - 1; i >= 0; --i)
            sheet->rows.insert(top - 1, inserted.at(i));
        if (copied)
            hooks->pasted();
        return automationResult::ok;
    }
    if (member == QLatin1String("Delete")) {
        // Removes from the bottom up, so the numbers of the rows still to go do not shift. Rows
        // past the end of the sheet are cut off first, and entire rows go whatever columns the
        // range has.
        for (int row = qMin(bottom, sheet->rowCount()); row >= top; --row)
            sheet->rows.removeAt(row - 1);
        return automationResult::ok;
    }
    if (member == QLatin1String("SpecialCells")) {
        if (arguments.value(0).toInt() != 11) // xlCellTypeLastCell
            return automationResult::exception;
        // The corner of the used block, which may itself be empty: rows of 1, 3 and 1 cells give
        // row 3, column 3. An empty sheet gives A1.
        const int rows = qMax(1, sheet->rowCount());
        const int columns = qMax(1, sheet->columnCount());
        return give(result, new excelRange(hooks, excel, sheet, rows, columns, rows, columns));
    }
    // Hiding is kept by column number on the sheet. A put covers all columns of the range, while a
    // read answers for the leftmost alone.
    if (member == QLatin1String("Hidden")) {
        if (isPut(kinds)) {
            for (int column = left; column <= right; ++column) {
                if (arguments.value(0).toBool())
                    sheet->hiddenColumns.insert(column);
                else
                    sheet->hiddenColumns.remove(column);
            }
            return automationResult::ok;
        }
        return give(result, sheet->hiddenColumns.contains(left));
    }
    if (member == QLatin1String("EntireRow"))
        return give(result, new excelRange(hooks, excel, sheet, top, 1, bottom, 1, true));
    if (member == QLatin1String("AutoFit"))
        return automationResult::ok; // widths are not modelled
    // An unknown member fails instead of passing quietly, so a call the model lacks shows up in
    // the test.
    return automationResult::memberNotFound;
}

class excelSheetFake : public officeFake
{
public:
    excelSheetFake(officeHooks *hooks, fakeExcel *excel, QSharedPointer<excelSheet> sheet, int index)
        : officeFake(QStringLiteral("Worksheet"), hooks), excel(excel), sheet(sheet), index(index)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Activate")) {
            // Changes the sheet alone; the selected block keeps its numbers and now means the same
            // cells on this sheet.
            excel->selectedSheet = sheet;
            return automationResult::ok;
        }
        if (member == QLatin1String("Index"))
            return give(result, index);
        // The position is not checked here: Cells(0, 1) gives a range that reads as empty and
        // drops what is written to it.
        if (member == QLatin1String("Cells") && arguments.size() == 2) {
            const int row = arguments.at(0).toInt();
            const int column = arguments.at(1).toInt();
            return give(result, new excelRange(hooks, excel, sheet, row, column, row, column));
        }
        // The block starts at A1 even if the first rows are empty, and its size is fixed now; rows
        // added later lie outside it.
        if (member == QLatin1String("Cells") || member == QLatin1String("UsedRange"))
            return give(result, new excelRange(hooks, excel, sheet, 1, 1, qMax(1, sheet->rowCount()),
                                               qMax(1, sheet->columnCount())));
        if (member == QLatin1String("Range")) {
            // Collects row and column pairs from all arguments, so "A1:B3", the two texts "A1" and
            // "B3", and two range objects lead to the same four numbers. Of a range object only
            // the top left cell counts.
            QList<int> corners;
            for (const QVariant &argument : arguments) {
                if (auto *cell = argumentObject<excelRange>(argument)) {
                    corners << cell->top << cell->left;
                    continue;
                }
                for (const QString &part : argument.toString().split(QLatin1Char(':'))) {
                    int row, column;
                    if (!cellAddress(part, &row, &column))
                        return automationResult::exception;
                    corners << row << column;
                }
            }
            // A single cell serves as both corners.
            if (corners.size() == 2)
                corners << corners.at(0) << corners.at(1);
            if (corners.size() != 4)
                return automationResult::badParamCount;
            // The corners may come in any order: "B3:A1" yields 3, 2, 1, 1 and becomes rows 1 to
            // 3, columns 1 to 2.
            return give(result, new excelRange(hooks, excel, sheet, qMin(corners[0], corners[2]),
                                               qMin(corners[1], corners[3]), qMax(corners[0], corners[2]),
                                               qMax(corners[1], corners[3])));
        }
        if (member == QLatin1String("Rows")) {
            const QStringList span = arguments.value(0).toString().split(QLatin1Char(':'));
            const int first = span.value(0).toInt();
            const int last = span.size() > 1 ? span.at(1).toInt() : first;
            // A text that is no number turns into 0 and is refused here too. Unlike the corners of
            // Range, a reversed span such as "5:3" is an error.
            if (first < 1 || last < first)
                return automationResult::exception;
            return give(result, new excelRange(hooks, excel, sheet, first, 1, last, 1, true));
        }
        if (member == QLatin1String("Columns")) {
            // A number names one column. Letters convert to 0, which is how the span form is
            // recognised below.
            int first = arguments.value(0).toInt();
            int last = first;
            // A span of letters: "A:A", "B:D".
            if (first == 0) {
                const QStringList span = arguments.value(0).toString().split(QLatin1Char(':'));
                int row;
                // cellAddress() reads full cell addresses, so a row number is added to the
                // letters: "B:D" is read as "B1" and "D1" and gives columns 2 to 4.
                if (span.size() != 2 || !cellAddress(span.at(0) + QLatin1Char('1'), &row, &first)
                    || !cellAddress(span.at(1) + QLatin1Char('1'), &row, &last) || last < first)
                    return automationResult::exception;
            }
            return give(result, new excelRange(hooks, excel, sheet, 1, first, qMax(1, sheet->rowCount()), last));
        }
        if (member == QLatin1String("Pictures"))
            return give(result, new pictures(hooks, sheet));
        return automationResult::memberNotFound;
    }

private:
    class pictures : public officeFake
    {
    public:
        pictures(officeHooks *hooks, QSharedPointer<excelSheet> sheet)
            : officeFake(QStringLiteral("Pictures"), hooks), sheet(sheet)
        {
        }

    protected:
        qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
        {
            if (member != QLatin1String("Insert"))
                return automationResult::memberNotFound;
            if (!QFile::exists(arguments.value(0).toString()))
                return automationResult::exception;
            // Just the path is recorded. Size or position put on the returned picture stays with
            // that object and does not reach the sheet.
            sheet->pictures << arguments.value(0).toString();
            return give(result, new excelSink(QStringLiteral("Picture"), hooks));
        }

    private:
        QSharedPointer<excelSheet> sheet;
    };

    fakeExcel *excel;
    QSharedPointer<excelSheet> sheet;
    // Counted from 1 in the workbook, but 0 when the sheet was reached through the application,
    // which does not look up its position.
    int index;
};

class excelSheets : public officeFake
{
public:
    excelSheets(officeHooks *hooks, fakeExcel *excel, QSharedPointer<excelBookData> book)
        : officeFake(QStringLiteral("Worksheets"), hooks), excel(excel), book(book)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Count"))
            return give(result, book->sheets.size());
        if (member == QLatin1String("Item")) {
            const int index = arguments.value(0).toInt();
            // Item counts from 1, the list from 0; an index outside the workbook is an error and
            // not an absent object.
            if (index < 1 || index > book->sheets.size())
                return automationResult::exception;
            return give(result, new excelSheetFake(hooks, excel, book->sheets.at(index - 1), index));
        }
        return automationResult::memberNotFound;
    }

private:
    fakeExcel *excel;
    QSharedPointer<excelBookData> book;
};

class excelBook : public officeFake
{
public:
    excelBook(officeHooks *hooks, fakeExcel *excel, QSharedPointer<excelBookData> book)
        : officeFake(QStringLiteral("Workbook"), hooks), excel(excel), book(book)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Worksheets"))
            return give(result, new excelSheets(hooks, excel, book));
        if (member == QLatin1String("SaveAs"))
            return saveAs(arguments.value(0).toString());
        if (member == QLatin1String("RefreshAll")) {
            book->refreshed = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("PrintOut")) {
            ++book->prints;
            return automationResult::ok;
        }
        // Closing leaves the workbook in fakeExcel::books, so a test can still look into it
        // afterwards.
        if (member == QLatin1String("Activate") || member == QLatin1String("Close"))
            return automationResult::ok;
        return automationResult::memberNotFound;
    }

private:
    // The sheets in the text a workbook is made from; a saved workbook is
    // never an empty file.
    qint32 saveAs(const QString &path)
    {
        // Writes what Workbooks.Open can read back: cell texts only, without hidden columns or
        // pictures.
        QStringList pages;
        for (const QSharedPointer<excelSheet> &sheet : qAsConst(book->sheets))
            pages << rowsText(sheet->rows);
        QByteArray bytes = pages.join(QLatin1Char('\f')).toUtf8();
        if (bytes.isEmpty())
            bytes = "\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return automationResult::exception;
        file.write(bytes);
        // Set once the file could be opened, so a failed save leaves the earlier path standing.
        book->savedAs = path;
        return automationResult::ok;
    }

    fakeExcel *excel;
    QSharedPointer<excelBookData> book;
};

class excelBooks : public officeFake
{
public:
    excelBooks(officeHooks *hooks, fakeExcel *excel) : officeFake(QStringLiteral("Workbooks"), hooks), excel(excel) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Count"))
            return give(result, excel->books.size());
        // "Open" loads the template file itself; the model makes the same
        // document of it as "Add" does.
        if (member != QLatin1String("Add") && member != QLatin1String("Open"))
            return automationResult::memberNotFound;
        // "Add" without a template: a new workbook of one empty sheet.
        const bool blank = member == QLatin1String("Add") && arguments.isEmpty();
        QFile file(arguments.value(0).toString());
        // A failed start gives no object and adds no workbook. For a blank workbook the file has
        // no name, and the order of the tests keeps it from being opened.
        if (hooks->failAdd() || (!blank && !file.open(QIODevice::ReadOnly)))
            return give(result, static_cast<officeFake *>(nullptr));
        auto book = QSharedPointer<excelBookData>::create();
        if (!blank)
            book->templatePath = file.fileName();
        // Splitting an empty text still gives one empty page, so there is at least one sheet and
        // first() below has something to return.
        const QString text = blank ? QString() : QString::fromUtf8(file.readAll());
        for (const QString &page : text.split(QLatin1Char('\f'))) {
            auto sheet = QSharedPointer<excelSheet>::create();
            // Each sheet gets its own copy, so showing a column on one sheet leaves the others as
            // they were.
            sheet->hiddenColumns = excel->templateHiddenColumns;
            const QStringList lines = page.split(QLatin1Char('\n'));
            for (int row = 0; row < lines.size(); ++row) {
                const QStringList cells = lines.at(row).split(QLatin1Char('\t'));
                // Empty pieces are not stored, which keeps such cells invalid and lets a line
                // break at the end of the file add no row: "a\t\tb\n" makes one row of three
                // cells, the middle one empty.
                for (int column = 0; column < cells.size(); ++column)
                    if (!cells.at(column).isEmpty())
                        sheet->setCell(row + 1, column + 1, cells.at(column));
            }
            book->sheets << sheet;
        }
        // Appended last, which makes it the one book() returns by default.
        excel->books << book;
        excel->selectedSheet = book->sheets.first();
        return give(result, new excelBook(hooks, excel, book));
    }

private:
    fakeExcel *excel;
};

class excelApplication : public officeFake
{
public:
    excelApplication(officeHooks *hooks, fakeExcel *excel) : officeFake(QStringLiteral("Excel"), hooks), excel(excel) {}

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Workbooks"))
            return give(result, new excelBooks(hooks, excel));
        QSharedPointer<excelSheet> sheet = excel->selectedSheet;
        if (member == QLatin1String("Selection") || member == QLatin1String("ActiveCell")) {
            if (!sheet)
                return give(result, static_cast<officeFake *>(nullptr));
            const int *s = excel->selection;
            // The active cell is the top left cell of the selection.
            if (member == QLatin1String("ActiveCell"))
                return give(result, new excelRange(hooks, excel, sheet, s[0], s[1], s[0], s[1]));
            return give(result, new excelRange(hooks, excel, sheet, s[0], s[1], s[2], s[3], excel->selectedRows));
        }
        if (member == QLatin1String("ActiveSheet") || member == QLatin1String("Cells") || member == QLatin1String("Rows")) {
            if (!sheet)
                return give(result, static_cast<officeFake *>(nullptr));
            // Answers Cells and Rows for the active sheet and lives for this call only;
            // ActiveSheet itself gets an object of its own, since the caller keeps that one.
            excelSheetFake active(hooks, excel, sheet, 0);
            QVector<automationValue> typed;
            // invoke() takes the arguments last first, as IDispatch does, while answer() has them
            // in call order: Cells(3, 2) is passed on as 2, 3.
            for (int i = arguments.size() - 1; i >= 0; --i)
                typed << automationValue::of(arguments.at(i));
            if (member == QLatin1String("ActiveSheet"))
                return give(result, new excelSheetFake(hooks, excel, sheet, 0));
            return active.invoke(member, kinds, typed, result);
        }
        // A new object at every request, so what is put on one is gone at the next and has no
        // effect on Find or Replace.
        if (member == QLatin1String("FindFormat") || member == QLatin1String("ReplaceFormat"))
            return give(result, new excelSink(member, hooks));
        if (member == QLatin1String("Run")) {
            const QString macro = arguments.value(0).toString();
            // A test must list a macro in fakeExcel::macros before it can run. Runs are noted in
            // order, repeats included.
            if (!excel->macros.contains(macro))
                return automationResult::exception;
            excel->ranMacros << macro;
            return automationResult::ok;
        }
        if (member == QLatin1String("Quit")) {
            excel->quit = true;
            return automationResult::ok;
        }
        static const QStringList properties{QStringLiteral("Caption"),      QStringLiteral("Visible"),
                                            QStringLiteral("DisplayAlerts"), QStringLiteral("ScreenUpdating"),
                                            QStringLiteral("EnableEvents"), QStringLiteral("DisplayStatusBar"),
                                            QStringLiteral("ActivePrinter")};
        // A fixed list, so a misspelt property fails. One that was not put yet reads as an invalid
        // value, unless the test filled it in beforehand.
        if (!properties.contains(member))
            return automationResult::memberNotFound;
        if (isPut(kinds)) {
            excel->properties.insert(member, arguments.value(0));
            return automationResult::ok;
        }
        return give(result, excel->properties.value(member));
    }

private:
    fakeExcel *excel;
};
}

// Each application object made by the lambda works on this same fakeExcel, so workbooks and
// settings carry over from one to the next.
fakeExcel::fakeExcel(fakeAutomation &automation)
    : officeProgram(automation, QStringLiteral("Excel.Application"), [this] { return new excelApplication(&hooks, this); })
{
}

// Counts from 0, and a negative index means the newest workbook. An index past the end gives a
// null pointer, as an empty list does.
QSharedPointer<excelBookData> fakeExcel::book(int index) const
{
    if (books.isEmpty())
        return QSharedPointer<excelBookData>();
    return books.value(index < 0 ? books.size() - 1 : index);
}

// The sheet counts from 1 but the workbook from 0. An unknown sheet gives an empty list, while a
// sheet without cells gives a list of one empty text.
QStringList fakeExcel::sheetText(int sheet, int index) const
{
    QSharedPointer<excelBookData> data = book(index);
    if (!data || sheet < 1 || sheet > data->sheets.size())
        return QStringList();
    return rowsText(data->sheets.at(sheet - 1)->rows).split(QLatin1Char('\n'));
}
