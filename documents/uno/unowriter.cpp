/*
 * Drives a Writer document over the suite's automation bridge, sending member paths and ".uno:"
 * commands and keeping the handles it works on between calls. open() sets the document and the
 * insertion point, on which the writing and table methods build. Searches share one descriptor
 * that is made on first use and dropped when the document changes. A list is filled by
 * takeRegion(), which cuts the region out and keeps it, followed by one pasteRegion() per record,
 * each leaving the view cursor where the next copy goes. Failed calls mostly show as null handles,
 * empty texts or false, so the steps test their handles before going on.
 */
#include "documents/uno/unowriter.h"

#include "documents/documenttimings.h"
#include "platform/com/comdispatch.h"

#include <QCoreApplication>

namespace {
bool ok(qint32 result)
{
    return automationResult::succeeded(result);
}

automationHandle object(const automationHandle &from, const QString &path, comArgs arguments = {})
{
    return unoSuite::objectAt(from, path, std::move(arguments));
}

// An empty text can mean a null handle, a failed call or a text that is empty; the callers cannot
// tell these apart.
QString textOf(const automationHandle &from, const QString &path)
{
    QString text;
    if (from)
        comGetValue("S", &text, from, path);
    return text;
}

// A paragraph break as the suite writes it in a range's text.
bool startsWithBreak(const QString &text)
{
    return text.startsWith(QChar(13)) || text.startsWith(QChar(10));
}
}

UnoWriter::UnoWriter() = default;

UnoWriter::~UnoWriter() = default;

bool UnoWriter::open(const QString &path, bool hidden, bool asTemplate)
{
    // Only this exact factory name is passed on unchanged. Anything else is taken as a file path
    // and percent-encoded.
    const QString url = path == QLatin1String("private:factory/swriter") ? path : toFileUrl(path);
    // The descriptor was made by the document open until now. It is dropped before the load, so
    // that it is gone even when the load fails and `document` becomes null.
    searchDescriptor.clear();
    document = suite.load(QStringLiteral("LoadComponentFromURL"), url, hidden, asTemplate);
    if (!document)
        return false;
    // Gives insertText() a valid place when it is called with atEnd false straight after opening.
    insertRange = object(document, QStringLiteral("getText().getEnd()"));
    hideSpellMarks();
    return true;
}

void UnoWriter::close()
{
    if (!document)
        return;
    // The modified flag goes first, so that the document counts as unchanged when it is closed.
    // The handles are dropped whatever the calls answer, which makes a second close() do nothing.
    comCallMethod(document, "setModified(%b)", {false});
    comCallMethod(document, "Close(%b)", {false});
    searchDescriptor.clear();
    document.clear();
}

void UnoWriter::setUnmodified()
{
    if (document)
        comCallMethod(document, "setModified(%b)", {false});
}

void UnoWriter::setVisible(bool visible)
{
    if (document)
        comCallMethod(document, "getCurrentController().getFrame().getContainerWindow().setVisible(%b)", {visible});
}

QString UnoWriter::title() const
{
    return textOf(unoSuite::frameOf(document), QStringLiteral(".Title"));
}

void UnoWriter::setTitle(const QString &text)
{
    const automationHandle frame = unoSuite::frameOf(document);
    if (frame)
        comPutValue(frame, ".Title = %S", {text});
}

bool UnoWriter::saveAs(const QString &path)
{
    return suite.storeAs(document, path);
}

QString UnoWriter::text() const
{
    // A text cursor of its own reads the body, so the user's selection and the view cursor stay
    // where they are. The first move collapses it at the start, the second extends it to the end.
    const automationHandle cursor = object(document, QStringLiteral("getText().createTextCursor()"));
    if (!cursor)
        return QString();
    comCallMethod(cursor, "gotoStart(%b)", {false});
    comCallMethod(cursor, "gotoEnd(%b)", {true});
    return textOf(cursor, QStringLiteral("getString()"));
}

void UnoWriter::gotoEnd()
{
    insertRange = object(document, QStringLiteral("getText().getEnd()"));
}

bool UnoWriter::insertText(const QString &text, bool atEnd)
{
    // With atEnd a cell chosen earlier is left for the document's end. Without it the text goes
    // where open(), gotoEnd(), insertTable(), selectTable() or gotoCell() last put insertRange.
    if (atEnd)
        gotoEnd();
    return insertRange && ok(comCallMethod(insertRange, "setString(%S)", {text}));
}

bool UnoWriter::insertTable(const QString &name, int columns)
{
    gotoEnd();
    const automationHandle table =
        object(document, QStringLiteral("createInstance(%S)"), {QStringLiteral("com.sun.star.text.TextTable")});
    const automationHandle text = object(insertRange, QStringLiteral("getText()"));
    // The size must be set before the table goes into the text: one row and `columns` columns. The
    // chain stops at the first failure, so false does not mean that no table was inserted; naming
    // it is the last step.
    return table && text && ok(comCallMethod(table, "initialize(%d, %d)", {1, columns}))
           && ok(comCallMethod(text, "insertTextContent (%o, %o, %b)", {insertRange, table, false}))
           && ok(comCallMethod(table, "setName(%S)", {name}));
}

bool UnoWriter::selectTable(const QString &name)
{
    currentTable = object(document, QStringLiteral("getTextTables().getByName(%S)"), {name});
    if (!currentTable)
        return false;
    // The anchor is only a stopover: gotoCell() replaces it with the end of the first cell. When
    // that fails, the anchor stays as the insertion point and the answer is false.
    insertRange = object(currentTable, QStringLiteral("getAnchor()"));
    return insertRange && gotoCell(0, 0);
}

bool UnoWriter::gotoCell(int column, int row)
{
    // Both positions count from zero, column first: (1, 0) is the second cell of the first row. A
    // cell that does not exist leaves insertRange as it was.
    const automationHandle end =
        object(currentTable, QStringLiteral("getCellByPosition(%d, %d).getText().getEnd()"), {column, row});
    if (!end)
        return false;
    insertRange = end;
    return true;
}

void UnoWriter::replaceAll(const QString &search, const QString &replacement)
{
    const automationHandle descriptor = literalSearch();
    if (!descriptor)
        return;
    // The descriptor is shared with the other searches and still holds their strings, so both are
    // set anew each time.
    comCallMethod(descriptor, "setSearchString(%S)", {search});
    comCallMethod(descriptor, "setReplaceString(%S)", {replacement});
    comCallMethod(document, "replaceAll(%o)", {descriptor});
}

// Goes through the command instead of the descriptor because the command selects what it finds in
// the view, where selectedText() can read it.
void UnoWriter::findText(const QString &text)
{
    suite.executeDispatch(document, QStringLiteral(".uno:ExecuteSearch"), unoSuite::findProperties(text));
}

QString UnoWriter::selectedText() const
{
    return textOf(object(controller(), QStringLiteral("getViewCursor()")), QStringLiteral("getString()"));
}

void UnoWriter::searchReplace(const QString &search, const QString &replacement, int algorithm, bool inSelection)
{
    // The ends of the selection are fetched as ranges before the command runs, because the search
    // moves the selection and a replacement may change the text's length. Selecting them again
    // lets pasteRegion() call this once per marker over the same copy.
    automationHandle start, end;
    if (inSelection) {
        if (!viewCursor)
            viewCursor = object(controller(), QStringLiteral("getViewCursor()"));
        start = object(viewCursor, QStringLiteral("getStart()"));
        end = object(viewCursor, QStringLiteral("getEnd()"));
    }
    suite.executeDispatch(document, QStringLiteral(".uno:ExecuteSearch"),
                          unoSuite::replaceProperties(search, replacement, algorithm, inSelection));
    if (inSelection && start && end) {
        moveViewCursor(start, false);
        moveViewCursor(end, true);
    }
}

void UnoWriter::replaceWithImage(const QString &marker, const QString &imagePath, int width, int height)
{
    const automationHandle text = object(document, QStringLiteral("getText()"));
    const automationHandle descriptor = literalSearch();
    if (!text || !descriptor)
        return;
    comCallMethod(descriptor, "setSearchString(%S)", {marker});
    const QString url = toFileUrl(imagePath);
    const automationHandle found = object(document, QStringLiteral("findAll(%o)"), {descriptor});
    int count = 0;
    if (!found || !ok(comGetValue("d", &count, found, "getCount()")))
        return;
    // The occurrences are collected before the first change. One whose cursor or picture cannot be
    // made keeps its marker as text, and the loop goes on with the next.
    for (int i = 0; i < count; ++i) {
        const automationHandle occurrence = object(found, QStringLiteral("getByIndex(%d)"), {i});
        const automationHandle cursor = object(text, QStringLiteral("createTextCursorByRange(%o)"), {occurrence});
        const automationHandle picture = object(document, QStringLiteral("createInstance(%S)"),
                                                {QStringLiteral("com.sun.star.text.GraphicObject")});
        if (!cursor || !picture)
            continue;
        comPutValue(picture, ".GraphicURL = %S", {url});
        // A picture of 100 by 40 pixels gets a width of 1500 and a height of 600.
        comPutValue(picture, ".Width = %d", {width * 15});
        comPutValue(picture, ".Height = %d", {height * 15});
        comPutValue(picture, ".AnchorType = %d", {1});
        // The cursor spans the marker, and true lets the picture take the place of the spanned
        // text; with false the marker would remain beside it.
        comCallMethod(text, "insertTextContent(%o, %o, %b)", {cursor, picture, true});
    }
}

void UnoWriter::insertGraphic(const QString &path, int waitTenths)
{
    if (waitTenths > 0)
        documentTimings::current().wait(waitTenths * 100);
    const QString url = path.startsWith(QLatin1String("file:///")) ? path : toFileUrl(path);
    suite.executeDispatch(document, QStringLiteral(".uno:InsertGraphic"),
                          {{QStringLiteral("FileName"), url}, {QStringLiteral("AsLink"), false}});
    // Lets pending events run after the insertion, while clicks and keys stay queued, so that the
    // user cannot start another action in the middle of a fill.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// With the markers "<<" and ">>", the text "a<<row>>b" gives "row", keeps "row" for pasting and
// leaves "ab". The document is not changed before the deletion at the end, so the earlier returns
// leave its text whole.
QString UnoWriter::takeRegion(const QString &beginMarker, const QString &endMarker)
{
    const automationHandle descriptor = literalSearch();
    if (!descriptor)
        return QString();
    comCallMethod(descriptor, "setSearchString(%S)", {beginMarker});
    const automationHandle begin = object(document, QStringLiteral("findFirst(%o)"), {descriptor});
    if (!begin)
        return QString();
    // Both ends of the begin marker are fetched now, because `begin` itself is moved further down
    // to span the inner text.
    const automationHandle beginStart = object(begin, QStringLiteral("getStart()"));
    const automationHandle beginEnd = object(begin, QStringLiteral("getEnd()"));
    comCallMethod(descriptor, "setSearchString(%S)", {endMarker});
    // Searching on from `begin` skips an end marker that stands before it.
    const automationHandle end = object(document, QStringLiteral("findNext(%o,%o)"), {begin, descriptor});
    if (!end || !beginStart || !beginEnd)
        return QString();
    const automationHandle endStart = object(end, QStringLiteral("getStart()"));
    const automationHandle endEnd = object(end, QStringLiteral("getEnd()"));
    if (!endStart || !endEnd)
        return QString();

    comCallMethod(begin, "collapseToEnd()");
    comCallMethod(begin, "gotoRange(%o,%b)", {endStart, true});
    const QString inner = textOf(begin, QStringLiteral("getString()"));
    regionStartsWithBreak = startsWithBreak(inner);

    // The transferable is made from the controller's selection, so the view cursor has to select
    // the inner text; the text cursor used above would not do.
    viewCursor = object(controller(), QStringLiteral("getViewCursor()"));
    if (!viewCursor)
        return QString();
    comCallMethod(viewCursor, "gotoStart(%b)", {false});
    moveViewCursor(beginEnd, false);
    moveViewCursor(endStart, true);
    regionTransferable = object(controller(), QStringLiteral("getTransferable()"));

    // The second selection takes in the markers as well. It must follow getTransferable(), since
    // the deletion removes the formatted original.
    comCallMethod(viewCursor, "gotoStart(%b)", {false});
    moveViewCursor(beginStart, false);
    moveViewCursor(endEnd, true);
    deleteSelection();
    return inner;
}

void UnoWriter::pasteRegion(const QMap<QString, QString> &values)
{
    const automationHandle view = controller();
    // Needs an earlier takeRegion(), which sets the view cursor and the transferable.
    if (!viewCursor || !view || !regionTransferable)
        return;
    // The anchor is the character before the paste, which the paste does not
    // move; at the document's start there is none, and the start serves.
    int movedLeft = 0;
    comGetValue("b", &movedLeft, viewCursor, "goLeft(%d, %b)", {1, false});
    const automationHandle anchor = object(viewCursor, QStringLiteral("getStart()"));
    if (movedLeft)
        comCallMethod(viewCursor, "goRight(%d, %b)", {1, false});
    comCallMethod(view, "insertTransferable(%o)", {regionTransferable});
    const automationHandle pastedEnd = object(viewCursor, QStringLiteral("getEnd()"));
    if (!anchor || !pastedEnd)
        return;

    // With "ab" before the cursor, the anchor lies between "a" and "b"; one step right from it is
    // the first position of the copy, however long the copy is.
    const auto toPastedStart = [&] {
        if (!movedLeft) {
            comCallMethod(viewCursor, "gotoStart(%b)", {false});
            return;
        }
        moveViewCursor(anchor, false);
        comCallMethod(viewCursor, "goRight(%d, %b)", {1, false});
    };
    toPastedStart();
    // Only this copy is selected, so the record's values do not reach markers elsewhere in the
    // document.
    moveViewCursor(pastedEnd, true);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        searchReplace(it.key(), it.value(), 0, true);
    // The collapsed cursor makes the deletion take the leading paragraph break, which would keep
    // the copy's table apart from the one before it; then the two can be merged.
    if (regionStartsWithBreak) {
        toPastedStart();
        deleteSelection();
        dispatchCommand(QStringLiteral(".uno:MergeTable"));
    }
    // Leaves the cursor behind the copy with nothing selected, ready for the next record.
    moveViewCursor(pastedEnd, false);
}

void UnoWriter::backspace()
{
    dispatchCommand(QStringLiteral(".uno:SwBackspace"));
}

// With nothing selected it removes the character after the cursor, which pasteRegion() uses to
// drop a leading break.
void UnoWriter::deleteSelection()
{
    dispatchCommand(QStringLiteral(".uno:Delete"));
}

void UnoWriter::gotoStartOfDocument()
{
    dispatchCommand(QStringLiteral(".uno:GoToStartOfDoc"));
}

void UnoWriter::hideSpellMarks()
{
    suite.executeDispatch(document, QStringLiteral(".uno:SpellOnline"), {{QStringLiteral("SpellOnline"), false}});
    suite.executeDispatch(document, QStringLiteral(".uno:HideSpellMark"), {{QStringLiteral("HideSpellMark"), true}});
}

void UnoWriter::dispatchCommand(const QString &command)
{
    executeDispatch(command, makeArgs());
}

void UnoWriter::print()
{
    suite.executeDispatch(document, QStringLiteral(".uno:Print"), {{QStringLiteral("Synchron"), true}});
}

bool UnoWriter::executeDispatch(const QString &command, const automationValue &properties)
{
    return suite.executeDispatch(document, command, properties);
}

// A descriptor that could not be made is tried again at the next search. The strings in it are
// those of the last search, so callers set theirs first.
automationHandle UnoWriter::literalSearch()
{
    if (!searchDescriptor)
        searchDescriptor = unoSuite::literalDescriptor(document);
    return searchDescriptor;
}

automationHandle UnoWriter::controller() const
{
    return object(document, QStringLiteral("getCurrentController()"));
}

// With `extend` the selection's fixed end stays and only the moving end goes to the range; without
// it the selection collapses there. A null range answers false and moves nothing.
bool UnoWriter::moveViewCursor(const automationHandle &to, bool extend)
{
    return to && ok(comCallMethod(viewCursor, "gotoRange(%o, %b)", {to, extend}));
}
