/*
 * Drives a spreadsheet in two ways: by direct calls on sheets and cells, and by dispatched
 * commands that act on the current selection of its view. The row operations therefore depend on
 * order: selectRows() or takeMarkerRow() sets the selection, and deleteRows(), deleteContents(),
 * setBold() or a replacement in the selection then work on it. Row blocks are multiplied through
 * the clipboard, with copiedText carrying the copied text from selectRows() to copyRowBlock().
 * open() fills the document and sheets handles that the other methods start from, and close()
 * empties them.
 */
#include "documents/uno/unocalc.h"

#include "documents/documenttimings.h"
#include "platform/com/comdispatch.h"

namespace {
constexpr int lastColumn = 25;   // Z
constexpr int clipboardChecks = 10;
constexpr int clipboardSlack = 2; // characters a copy's text may differ by

bool ok(qint32 result)
{
    return automationResult::succeeded(result);
}

automationHandle object(const automationHandle &from, const QString &path, comArgs arguments = {})
{
    return unoSuite::objectAt(from, path, std::move(arguments));
}

// The last row and column of the cell cursor of a sheet over a range (or
// of the cursor itself, `range` null); false when one of them is unknown.
bool rangeEnd(const automationHandle &sheet, const automationHandle &range, int *row, int *column)
{
    const automationHandle cursor = range ? object(sheet, QStringLiteral("createCursorByRange(%o)"), {range}) : sheet;
    const automationHandle address = object(cursor, QStringLiteral(".RangeAddress"));
    return address && ok(comGetValue("d", row, address, ".EndRow"))
           && (!column || ok(comGetValue("d", column, address, ".EndColumn")));
}

// "$C$5" for column index 2, row index 4.
QString cellReference(int column, int row)
{
    // One letter only, so the column must lie between 0 and 25; 26 would give "[" and not "AA".
    // takeMarkerRow() checks this before it calls.
    return QStringLiteral("$%1$%2").arg(QChar(QLatin1Char('A').unicode() + column)).arg(row + 1);
}

void waitFor(int ms)
{
    documentTimings::current().wait(ms);
}
}

// The suite must exist before its service manager is used. It does because the class declares
// suite ahead of clipboardSeam; the order of declaration decides, not this list.
UnoCalc::UnoCalc() : clipboardSeam(officeClipboard::forSuite(suite.serviceManager))
{
}

UnoCalc::~UnoCalc() = default;

bool UnoCalc::open(const QString &path, bool hidden, bool asTemplate)
{
    // The factory address is already a URL; toFileUrl would turn it into the path of a file.
    const QString url = path == QLatin1String("private:factory/scalc") ? path : toFileUrl(path);
    document = suite.load(QStringLiteral("loadComponentFromURL"), url, hidden, asTemplate);
    if (!document)
        return false;
    sheets = object(document, QStringLiteral("getSheets()"));
    return true;
}

void UnoCalc::close()
{
    if (!document)
        return;
    // The outcome is not looked at: both handles are dropped whatever the office answers.
    comCallMethod(document, "Close(%b)", {false});
    sheets.clear();
    document.clear();
}

bool UnoCalc::setVisible(bool visible)
{
    const automationHandle window =
        object(unoSuite::frameOf(document), QStringLiteral("getContainerWindow()"));
    return window && ok(comCallMethod(window, "setVisible(%b)", {visible}));
}

bool UnoCalc::saveAs(const QString &path)
{
    return suite.storeAs(document, path);
}

bool UnoCalc::setCellText(const QString &text, int row, int column)
{
    const automationHandle first = sheet(0);
    // The office counts from 0 and takes the column first: row 3, column 2 becomes
    // getCellByPosition(1,2).
    const automationHandle cell = object(first, QStringLiteral("getCellByPosition(%d,%d)"),
                                         {qMax(0, column - 1), qMax(0, row - 1)});
    return cell && ok(comCallMethod(cell, "setString(%S)", {text}));
}

QStringList UnoCalc::usedCellTexts() const
{
    QStringList texts;
    const int count = sheetCount();
    for (int index = 0; index < count; ++index) {
        const automationHandle each = sheet(index);
        const automationHandle corner = object(each, QStringLiteral("getCellbyPosition(%d,%d)"), {0, 0});
        const automationHandle cursor = object(each, QStringLiteral("createCursorByRange(%o)"), {corner});
        int endRow = 0, endColumn = 0;
        // With true the cursor is stretched from A1 to the end of the used area instead of being
        // moved there.
        if (!cursor || !ok(comCallMethod(cursor, "gotoEndOfUsedArea(%b)", {true}))
            || !rangeEnd(cursor, automationHandle(), &endRow, &endColumn))
            continue;
        if (endRow == 0 && endColumn == 0) {
            // A1 alone: a one-marker template's only text.
            QString only;
            if (ok(comGetValue("S", &only, corner, "getString()")) && !only.isEmpty())
                texts << only;
            continue;
        }
        const automationHandle area = object(each, QStringLiteral("getCellRangeByPosition(%d,%d,%d,%d)"),
                                             {0, 0, endColumn, endRow});
        if (!area)
            continue;
        // Goes row by row and keeps empty cells as empty texts: a used area that ends at C2
        // (endColumn 2, endRow 1) gives six entries. A cell that cannot be read counts as empty
        // too.
        for (int row = 0; row <= endRow; ++row) {
            for (int column = 0; column <= endColumn; ++column) {
                QString text;
                comGetValue("S", &text, area, "getCellByPosition(%d,%d).getString()", {column, row});
                texts << text;
            }
        }
    }
    return texts;
}

bool UnoCalc::replaceAll(const QString &search, const QString &replacement)
{
    if (!sheets)
        return false;
    bool done = true;
    const int count = sheetCount();
    for (int index = 0; index < count; ++index) {
        const automationHandle each = sheet(index);
        const automationHandle descriptor = unoSuite::literalDescriptor(each);
        // `done` stands last in the chain, so a failure on an earlier sheet does not keep this one
        // from being searched, yet the result stays false.
        done = descriptor && ok(comCallMethod(descriptor, "setSearchString(%S)", {search}))
               && ok(comCallMethod(descriptor, "setReplaceString(%S)", {replacement}))
               && ok(comCallMethod(each, "replaceAll(%o)", {descriptor})) && done;
    }
    return done;
}

void UnoCalc::findText(const QString &text)
{
    suite.executeDispatch(document, QStringLiteral(".uno:ExecuteSearch"), unoSuite::findProperties(text));
}

void UnoCalc::searchReplace(const QString &search, const QString &replacement, int algorithm, bool inSelection)
{
    suite.executeDispatch(document, QStringLiteral(".uno:ExecuteSearch"),
                          unoSuite::replaceProperties(search, replacement, algorithm, inSelection));
}

void UnoCalc::replaceInRows(int first, int last, const QMap<QString, QString> &values)
{
    // The keys come in sorted order, so a replacement text that contains a later key is itself
    // changed when that key's turn comes.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Selected again for each pair, since the replacement is bound to the current selection
        // and an earlier search can have moved it.
        selectRows(first, last, false);
        QString search = it.key();
        search.replace(QLatin1Char('~'), QLatin1String("~~"));
        searchReplace(search, it.value(), 0, true);
    }
}

void UnoCalc::gotoFirstCell()
{
    suite.executeDispatch(document, QStringLiteral(".uno:GoToCell"), {{QStringLiteral("ToPoint"), QStringLiteral("$A$1")}});
}

void UnoCalc::selectRows(int first, int last, bool copy)
{
    // Cleared first, so that a failed selection or one without a copy leaves no older text for
    // clipboardTextAfterCopy() to return.
    copiedText.clear();
    const automationHandle view = controller();
    const automationHandle shown = object(view, QStringLiteral(".activesheet"));
    // Rows 3 to 5 become "A3:Z5", on the sheet that is shown and not necessarily the first.
    const automationHandle range = object(shown, QStringLiteral("getCellRangeByName(%S)"),
                                          {QStringLiteral("A%1:Z%2").arg(first).arg(last)});
    if (!range || !ok(comCallMethod(view, "select(%o)", {range})))
        return;
    if (copy) {
        dispatchCommand(QStringLiteral(".uno:Copy"));
        // The office's copy returns once it is done: the wait ends as soon
        // as the clipboard holds a text.
        copiedText = waitForText(documentTimings::current().officeCopy);
    }
}

// The search also hits cells that merely contain the marker, so the hit is selected and its whole
// text compared. Only the first hit of each sheet is looked at; if it fails the comparison, the
// next sheet is tried.
int UnoCalc::takeMarkerRow(const QString &marker)
{
    gotoFirstCell();
    const automationHandle view = controller();
    const int count = sheetCount();
    for (int index = 0; index < count; ++index) {
        const automationHandle each = sheet(index);
        const automationHandle descriptor = unoSuite::literalDescriptor(each);
        if (!descriptor || !ok(comCallMethod(descriptor, "setSearchString(%S)", {marker})))
            continue;
        const automationHandle found = object(each, QStringLiteral("findFirst(%o)"), {descriptor});
        int row = 0, column = 0;
        if (!found || !rangeEnd(each, found, &row, &column))
            continue;
        // A hit beyond Z ends the search without trying later sheets.
        if (column > lastColumn)
            return -1;
        // The reference names no sheet: the hit's sheet must be the one shown.
        comCallMethod(view, "setActiveSheet(%o)", {each});
        suite.executeDispatch(document, QStringLiteral(".uno:GoToCell"),
                              {{QStringLiteral("ToPoint"), cellReference(column, row)}});
        const automationHandle selection = object(document, QStringLiteral("getCurrentSelection()"));
        QString text;
        if (!selection || !ok(comGetValue("S", &text, selection, "getString()")) || text != marker)
            continue;
        int selectedRow = 0;
        if (!rangeEnd(each, selection, &selectedRow, nullptr))
            continue;
        // The row was read before this, because deleting changes the selection. A marker in
        // spreadsheet row 5 returns 4, one less than the number selectRows() takes for that place.
        deleteRows();
        return selectedRow;
    }
    return -1;
}

QString UnoCalc::waitForText(int ms) const
{
    QString text;
    // Each reading overwrites the last, so a wait that runs out returns the empty text read last.
    documentTimings::current().waitUntil(ms, [this, &text] {
        text = clipboardSeam->text();
        return !text.isEmpty();
    });
    return text;
}

QString UnoCalc::clipboardTextAfterCopy() const
{
    QString text = copiedText;
    // A text from selectRows() skips the loop. Otherwise up to ten more waits follow the one made
    // there, and they are also spent when the selection itself failed.
    for (int check = 0; text.isEmpty() && check < clipboardChecks; ++check)
        text = waitForText(documentTimings::current().officeCopy);
    return text;
}

// The first pass takes the block out and pastes it back as the first copy; each later pass copies
// rows first to last again and inserts another block at the same place. Rows 3 to 5 with a count
// of 4 end up as rows 3 to 14. A count of 0 changes nothing and returns 0.
int UnoCalc::copyRowBlock(int first, int last, int count)
{
    officeClipboardCopy saved;
    int firstLength = 0;
    for (int pass = 0; pass < count; ++pass) {
        selectRows(first, last, true);
        const QString text = clipboardTextAfterCopy();
        if (pass == 0) {
            firstLength = text.size();
            deleteRows();
            // Deleting leaves one cell selected: the rows are selected again,
            // so that as many rows go in as the block has.
            selectRows(first, last, false);
            // Taken while the clipboard still holds the block from the first pass; later passes
            // fall back on it.
            saved = clipboardSeam->save();
        } else if (qAbs(text.size() - firstLength) > clipboardSlack) {
            // With a first copy of 40 characters, 42 passes but 43 or 0 gets here. A differing
            // text counts as another program's and ends the work, with the copies pasted so far
            // left in the sheet. An empty one counts as a copy that did not arrive, and the saved
            // block is used instead.
            if (!text.isEmpty())
                return -1;
            // Waits first, so that a copy arriving late does not overwrite the content put back.
            waitFor(documentTimings::current().officeCopy);
            clipboardSeam->restore(saved);
        }
        dispatchCommand(QStringLiteral(".uno:InsertRows"));
        dispatchCommand(QStringLiteral(".uno:Paste"));
    }
    return 0;
}

void UnoCalc::deleteRows()
{
    dispatchCommand(QStringLiteral(".uno:DeleteRows"));
}

void UnoCalc::deleteContents(bool all)
{
    if (all)
        suite.executeDispatch(document, QStringLiteral(".uno:Delete"), {{QStringLiteral("Flags"), QStringLiteral("A")}});
    else
        dispatchCommand(QStringLiteral(".uno:Delete"));
}

void UnoCalc::setBold()
{
    // The explicit true sets bold; without it the command would toggle what the selection has.
    suite.executeDispatch(document, QStringLiteral(".uno:Bold"), {{QStringLiteral("Bold"), true}});
}

void UnoCalc::dispatchCommand(const QString &command)
{
    executeDispatch(command, makeArgs());
}

void UnoCalc::print()
{
    suite.executeDispatch(document, QStringLiteral(".uno:Print"), {{QStringLiteral("Synchron"), true}});
}

bool UnoCalc::executeDispatch(const QString &command, const automationValue &properties)
{
    return suite.executeDispatch(document, command, properties);
}

automationHandle UnoCalc::controller() const
{
    return object(document, QStringLiteral("getCurrentController()"));
}

automationHandle UnoCalc::sheet(int index) const
{
    return object(sheets, QStringLiteral("getByIndex(%d)"), {index});
}

int UnoCalc::sheetCount() const
{
    int count = 0;
    // A failure counts as no sheets, so the loops over the sheets do not run.
    if (!sheets || !ok(comGetValue("d", &count, sheets, "getCount()")))
        return 0;
    return count;
}
