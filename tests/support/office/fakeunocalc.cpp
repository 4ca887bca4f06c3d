// The Calc model of the fake office.

#include "tests/support/office/fakeunomodels.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>

namespace {
using calcData = QSharedPointer<unoCalcData>;

// Calc's search text: "~" takes the next character as it is.
QString searchLiteral(const QString &what)
{
    QString literal;
    for (int i = 0; i < what.size(); ++i) {
        // The character after "~" is copied without being looked at, so "a~*b" gives "a*b" and
        // "~~" gives "~". A "~" at the very end has nothing to take and stays.
        if (what.at(i) == QLatin1Char('~') && i + 1 < what.size())
            ++i;
        literal += what.at(i);
    }
    return literal;
}

// "B3" -> row 2, column 1 (from 0); false for another text.
bool cellName(const QString &text, int *row, int *column)
{
    if (!cellAddress(text, row, column))
        return false;
    // Sheet names count rows from 1, the cells here from 0. A row of 0 would end as -1, which the
    // last line refuses. After a false result the two numbers must not be used.
    --*row;
    --*column;
    return *row >= 0;
}

// A rectangle given by its corners, both included. It also serves as a single cell, a cursor and
// the current selection. It holds no text, so it shows later changes of the cells, but it stays at
// its place when rows above it are inserted or deleted.
class calcRange : public unoFake
{
public:
    calcRange(officeHooks *hooks, calcData data, int sheet, int top, int left, int bottom, int right)
        : unoFake(QStringLiteral("CellRange"), hooks), data(data), sheet(sheet), top(top), left(left), bottom(bottom),
          right(right)
    {
    }
    calcData data;
    int sheet, top, left, bottom, right;
    // The index is not checked here; ranges are made with the index of an existing sheet.
    unoCalcSheet &cells() const { return *data->sheets.at(sheet); }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getString"))
            return give(result, cells().cell(top, left));
        if (is(member, "setString")) {
            // Only the top left cell is written, however large the range is, which matches what
            // getString reads.
            cells().setCell(top, left, arguments.value(0).toString());
            data->modified = true;
            return automationResult::ok;
        }
        if (is(member, "getCellByPosition")) {
            // The column comes first, and both count from the corner of the range: in "B2:D4" the
            // position (1, 0) is C2. Positions outside the range raise an exception, even where
            // the sheet has cells.
            const int column = left + arguments.value(0).toInt();
            const int row = top + arguments.value(1).toInt();
            if (arguments.value(0).toInt() < 0 || arguments.value(1).toInt() < 0 || row > bottom || column > right)
                return automationResult::exception;
            return give(result, new calcRange(hooks, data, sheet, row, column, row, column));
        }
        if (is(member, "gotoEndOfUsedArea")) {
            // The used area may end before the cursor. qMax keeps the corners in order then: a
            // cursor in row 9 of a sheet used up to row 3 stays in row 9.
            bottom = qMax(top, cells().endRow());
            right = qMax(left, cells().endColumn());
            // The argument asks to expand. In a sheet used up to row 4 and column 2, a cursor at
            // A1 then spans (0, 0) to (4, 2); without it the cursor is the single cell (4, 2).
            if (!arguments.value(0).toBool()) {
                top = bottom;
                left = right;
            }
            return automationResult::ok;
        }
        if (is(member, "RangeAddress")) {
            // A snapshot: the struct doesn't follow when the range is moved later.
            auto *address = new unoStructFake(QStringLiteral("CellRangeAddress"), hooks);
            address->fields = {{QStringLiteral("Sheet"), sheet},      {QStringLiteral("StartColumn"), left},
                               {QStringLiteral("StartRow"), top},     {QStringLiteral("EndColumn"), right},
                               {QStringLiteral("EndRow"), bottom}};
            return give(result, address);
        }
        return automationResult::unknownName;
    }
};

// Holds the index of the sheet and not the sheet itself, so each call works on the current data.
// The object can be made anew at will; two with the same index are the same sheet.
class calcSheet : public unoStructFake
{
public:
    calcSheet(officeHooks *hooks, calcData data, int index)
        : unoStructFake(QStringLiteral("Sheet"), hooks), data(data), index(index)
    {
    }
    calcData data;
    int index;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        unoCalcSheet &cells = *data->sheets.at(index);
        // All ranges of a sheet pass through here. Negative positions and reversed corners such as
        // "B3:A1" raise an exception, while a range beyond the used cells is fine, as reading
        // there gives empty text.
        const auto range = [&](int top, int left, int bottom, int right) -> qint32 {
            if (top < 0 || left < 0 || bottom < top || right < left)
                return automationResult::exception;
            return give(result, new calcRange(hooks, data, index, top, left, bottom, right));
        };
        if (is(member, "getCellByPosition")) {
            const int column = arguments.value(0).toInt(), row = arguments.value(1).toInt();
            return range(row, column, row, column);
        }
        // The call gives left, top, right, bottom; the ranges here want top, left, bottom, right,
        // so the arguments are reordered.
        if (is(member, "getCellRangeByPosition"))
            return range(arguments.value(1).toInt(), arguments.value(0).toInt(), arguments.value(3).toInt(),
                         arguments.value(2).toInt());
        if (is(member, "getCellRangeByName")) {
            // "B2:C4" gives rows 1 to 3 and columns 1 to 2. A single name such as "B2" has no
            // second corner and uses the first one for both.
            const QStringList corners = arguments.value(0).toString().split(QLatin1Char(':'));
            int top, left, bottom, right;
            if (!cellName(corners.value(0), &top, &left))
                return automationResult::exception;
            bottom = top;
            right = left;
            if (corners.size() == 2 && !cellName(corners.at(1), &bottom, &right))
                return automationResult::exception;
            return range(top, left, bottom, right);
        }
        if (is(member, "createCursorByRange")) {
            // The cursor is a new range, so moving it leaves the given one alone. A range of
            // another sheet is refused, because its positions would be applied to this sheet.
            auto *over = argumentObject<calcRange>(arguments.value(0));
            if (!over || over->sheet != index)
                return automationResult::exception;
            return range(over->top, over->left, over->bottom, over->right);
        }
        if (is(member, "createSearchDescriptor") || is(member, "createReplaceDescriptor"))
            return give(result, new unoSearchDescriptor(hooks));
        // Null for the members that take no descriptor; the two searches below check it before
        // use.
        auto *descriptor = argumentObject<unoSearchDescriptor>(arguments.value(0));
        if (is(member, "findFirst")) {
            const QString what = descriptor ? descriptor->search : QString();
            if (!descriptor || what.isEmpty())
                return automationResult::exception;
            // Goes along the rows from the top and stops at the first cell that contains the text
            // anywhere, not only as its whole content.
            for (int row = 0; row < cells.rows.size(); ++row)
                for (int column = 0; column < cells.rows.at(row).size(); ++column)
                    if (cells.cell(row, column).contains(what, descriptor->cases()))
                        return range(row, column, row, column);
            return nothing(result);
        }
        if (is(member, "replaceAll")) {
            if (!descriptor)
                return automationResult::exception;
            const QString what = descriptor->search;
            const QString with = descriptor->replacement;
            // Counts changed cells, not places: replacing "a" in a cell "aa" adds 1. An empty
            // search text is contained in every string, so it is left out and the count stays 0.
            int count = 0;
            for (QStringList &row : cells.rows)
                for (QString &cell : row)
                    if (!what.isEmpty() && cell.contains(what, descriptor->cases())) {
                        cell.replace(what, with, descriptor->cases());
                        ++count;
                    }
            return give(result, count);
        }
        // The name can only be read; setting it ends as an unknown name.
        if (is(member, "Name") && !isPut(kinds))
            return give(result, cells.name);
        return automationResult::unknownName;
    }
};

class calcSheets : public unoFake
{
public:
    calcSheets(officeHooks *hooks, calcData data) : unoFake(QStringLiteral("Sheets"), hooks), data(data) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getCount"))
            return give(result, data->sheets.size());
        if (is(member, "getByIndex")) {
            const int index = arguments.value(0).toInt();
            // The sheet objects index the list without a check of their own, so a bad index has to
            // be stopped here.
            if (index < 0 || index >= data->sheets.size())
                return automationResult::exception;
            return give(result, new calcSheet(hooks, data, index));
        }
        return automationResult::unknownName;
    }

private:
    calcData data;
};

// Every row ends with a line feed, the last one too: the rows "a", "b" and "c" give "a", tab, "b",
// line feed, "c", line feed.
QString rowsText(const QVector<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

// The cell texts go in as they are. A paste compares the clipboard with this string to recognise
// its own block, so it must be built in one way only.
QString rowsHtml(const QVector<QStringList> &rows)
{
    QString html = QStringLiteral("<table>");
    for (const QStringList &row : rows)
        html += QStringLiteral("<tr><td>") + row.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table>");
}

// Runs a command on the shown sheet. Commands it doesn't know, and known ones it can't carry out,
// return ok as well, so only the data tells whether something happened.
qint32 calcDispatch(officeHooks *hooks, fakeUnoOffice *office, calcData data, const QString &command,
                    const unoPropertyPairs &properties)
{
    QVariantMap values;
    for (const auto &pair : properties)
        values.insert(pair.first, pair.second);
    unoCalcSheet &shown = *data->sheets.at(data->shown);
    // `s` points into the document, so writing to it moves the selection. The four numbers are
    // copies from before the command and keep their values while it runs.
    int *s = data->selection;
    const int top = s[0], left = s[1], bottom = s[2], right = s[3];
    if (command == QLatin1String(".uno:GoToCell")) {
        int row, column;
        if (!cellName(values.value(QStringLiteral("ToPoint")).toString(), &row, &column))
            return automationResult::ok;
        // The jump leaves a single cell selected. A name that can't be read leaves the old
        // selection.
        s[0] = s[2] = row;
        s[1] = s[3] = column;
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:Copy")) {
        office->copiedRows.clear();
        for (int row = top; row <= bottom; ++row) {
            QStringList cells;
            for (int column = left; column <= right; ++column)
                cells << shown.cell(row, column);
            // Empty cells at the end of a row are dropped, so a later paste leaves the cells at
            // those places alone. A row without any text stays as an empty entry, which keeps the
            // rows below it at their distance.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            office->copiedRows << cells;
        }
        office->copiedText = rowsText(office->copiedRows);
        office->copiedHtml = rowsHtml(office->copiedRows);
        auto *mime = new QMimeData;
        mime->setText(office->copiedText);
        mime->setHtml(office->copiedHtml);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
        // The copy is counted first: with intrudeAfterCopy at 2 the other program writes right
        // after the second copy and at no other. 0 never matches, since the count is at least 1
        // here.
        if (++office->copies == office->intrudeAfterCopy && office->intruder) {
            const QString written = office->intruder(office->copiedText);
            if (written.isEmpty())
                QGuiApplication::clipboard()->clear();
            else
                QGuiApplication::clipboard()->setText(written);
        }
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:InsertRows")) {
        // One empty row per selected row, all put in at the top: a selection of rows 2 to 4 moves
        // the old row 2 to 5. If the selection starts past the stored rows there is nothing to
        // move, and inserting there would be out of range.
        for (int row = top; row <= bottom; ++row)
            if (top <= shown.rows.size())
                shown.rows.insert(top, QStringList());
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:DeleteRows")) {
        // Goes from the bottom up so that the remaining row numbers stay right, and starts at the
        // last stored row if the selection reaches past it. With 3 rows and rows 1 to 5 selected,
        // it removes 2, then 1.
        for (int row = qMin(bottom, shown.rows.size() - 1); row >= top; --row)
            shown.rows.removeAt(row);
        // The office leaves the top left cell selected.
        s[2] = top;
        s[3] = left;
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:Paste")) {
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVector<QStringList> rows;
        // If the clipboard still holds the block of the last copy, its rows are taken as they
        // were. The text would lose the empty rows, as the split below skips them: "a", an empty
        // row and "b" would come in as two rows.
        if (mime && ((mime->hasHtml() && mime->html() == office->copiedHtml) || mime->text() == office->copiedText)) {
            rows = office->copiedRows;
        } else if (mime && !mime->text().isEmpty()) {
            for (const QString &line : mime->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                rows << line.split(QLatin1Char('\t'));
        }
        // Only the top left cell of the selection counts; the block may reach beyond it, and the
        // sheet grows to fit.
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows.at(row).size(); ++column)
                shown.setCell(top + row, left + column, rows.at(row).at(column));
        hooks->pasted();
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:ExecuteSearch")) {
        // Only the command with the value 3 does anything here: it replaces in all cells that
        // match.
        if (values.value(QStringLiteral("SearchItem.Command")).toInt() != 3)
            return automationResult::ok;
        // The search text is freed of its "~" signs, the replacement is taken literally.
        const QString what = searchLiteral(values.value(QStringLiteral("SearchItem.SearchString")).toString());
        const QString with = values.value(QStringLiteral("SearchItem.ReplaceString")).toString();
        // The whole value is compared, not a single bit, so every other value searches the whole
        // sheet.
        const bool inSelection = values.value(QStringLiteral("SearchItem.SearchFlags")).toInt() == 71680;
        const Qt::CaseSensitivity cases = searchItemCases(values);
        for (int row = 0; row < shown.rows.size() && !what.isEmpty(); ++row) {
            for (int column = 0; column < shown.rows.at(row).size(); ++column) {
                if (inSelection && (row < top || row > bottom || column < left || column > right))
                    continue;
                // A copy, changed and then written back to the same place. The cell exists
                // already, so writing doesn't lengthen the row the loop is running over.
                QString cell = shown.cell(row, column);
                if (cell.contains(what, cases))
                    shown.setCell(row, column, cell.replace(what, with, cases));
            }
        }
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:Print"))
        ++data->prints;
    return automationResult::ok;
}

class calcController : public unoFake
{
public:
    calcController(officeHooks *hooks, fakeUnoOffice *office, calcData data)
        : unoFake(QStringLiteral("Controller"), hooks), office(office), data(data)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getFrame")) {
            // The function is given copies of these and not the controller, which may be gone by
            // the time the frame runs a command. The data is shared, so it lives on with the
            // frame.
            officeHooks *h = hooks;
            fakeUnoOffice *o = office;
            calcData d = data;
            return give(result, makeUnoFrame(hooks, data, [h, o, d](const QString &command, const unoPropertyPairs &p) {
                            return calcDispatch(h, o, d, command, p);
                        }));
        }
        if (is(member, "activesheet") || is(member, "getActiveSheet"))
            return give(result, new calcSheet(hooks, data, data->shown));
        if (is(member, "setActiveSheet")) {
            auto *sheet = argumentObject<calcSheet>(arguments.value(0));
            if (!sheet)
                return automationResult::exception;
            // There is one selection for the whole document, so a change of sheet sets it back to
            // A1. Activating the sheet already shown keeps it.
            if (sheet->index != data->shown) {
                data->shown = sheet->index;
                std::fill(data->selection, data->selection + 4, 0);
            }
            return automationResult::ok;
        }
        if (is(member, "select")) {
            auto *range = argumentObject<calcRange>(arguments.value(0));
            if (!range)
                return automationResult::exception;
            // Selecting also brings the sheet of the range into view, as the selection is
            // understood as part of the shown sheet.
            data->shown = range->sheet;
            data->selection[0] = range->top;
            data->selection[1] = range->left;
            data->selection[2] = range->bottom;
            data->selection[3] = range->right;
            return give(result, true);
        }
        return automationResult::unknownName;
    }

private:
    fakeUnoOffice *office;
    calcData data;
};

class calcDocument : public unoFake
{
public:
    calcDocument(officeHooks *hooks, fakeUnoOffice *office, calcData data)
        : unoFake(QStringLiteral("SpreadsheetDocument"), hooks), office(office), data(data)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        // Once closed, the document answers every call with `disconnected`, a second close too.
        // Sheets and ranges fetched before share the data and still work.
        if (data->closed)
            return automationResult::disconnected;
        if (is(member, "getSheets"))
            return give(result, new calcSheets(hooks, data));
        if (is(member, "getCurrentController"))
            return give(result, new calcController(hooks, office, data));
        if (is(member, "getCurrentSelection")) {
            // The range is made from the present corners and doesn't follow later selections.
            const int *s = data->selection;
            return give(result, new calcRange(hooks, data, data->shown, s[0], s[1], s[2], s[3]));
        }
        if (is(member, "setModified")) {
            data->modified = arguments.value(0).toBool();
            return automationResult::ok;
        }
        if (is(member, "close")) {
            // Only a flag: the data stays in the office's list and can still be examined after the
            // close.
            data->closed = true;
            return automationResult::ok;
        }
        if (is(member, "storeAsURL"))
            return storeUnoDocument(data.data(), arguments, data->storedText());
        return automationResult::unknownName;
    }

private:
    fakeUnoOffice *office;
    calcData data;
};
}

officeFake *makeUnoCalc(officeHooks *hooks, fakeUnoOffice *office, QSharedPointer<unoCalcData> data)
{
    return new calcDocument(hooks, office, data);
}
