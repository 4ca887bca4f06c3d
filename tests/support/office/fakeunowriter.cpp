// The Writer model of the fake office.

#include "tests/support/office/fakeunomodels.h"

#include <QFile>

#include <algorithm>

namespace {
// Each placeholder is one character of story text, so an inserted picture or table takes up a
// position that ranges and searches can count. The nth pictureChar goes with the nth entry of
// data->graphics and the nth tableChar with the nth entry of data->tables; code that adds a
// placeholder must add the list entry at the matching place.
const QChar pictureChar(0xFFFC);
const QChar tableChar(0xFFF9);

using writerData = QSharedPointer<unoWriterData>;

// Works on its own copy, so the story keeps its placeholders. The newline that is inserted along
// with a table stays: "a", tableChar, "\nb" comes out as "a\nb".
QString plain(QString text)
{
    text.remove(pictureChar);
    text.remove(tableChar);
    return text;
}

// Where a plain search finds `what` in a story from `from` on; -1 when not.
int findIn(const QString &story, const QString &what, int from, Qt::CaseSensitivity cases)
{
    // An empty string would match at every position without advancing, and the loops in replaceIn
    // and "findAll" would never end.
    if (what.isEmpty())
        return -1;
    // QString::indexOf counts a negative start from the end of the string, hence the clamp to 0.
    return story.indexOf(what, qMax(0, from), cases);
}

class writerRange;
class writerGraphicFake;
class writerTableFake;

// Carries a copied piece of the body from "getTransferable" to "insertTransferable". The text
// keeps its placeholders, and graphics holds one entry for each pictureChar in it, in the same
// order. It answers no member itself; the controller reads the fields directly.
class writerSlice : public unoFake
{
public:
    writerSlice(officeHooks *hooks, const QString &text, const QList<unoGraphic> &graphics)
        : unoFake(QStringLiteral("Transferable"), hooks), text(text), graphics(graphics)
    {
    }
    QString text;
    QList<unoGraphic> graphics;

protected:
    qint32 answer(const QString &, int, const QVariantList &, automationValue *) override
    {
        return automationResult::unknownName;
    }
};

// One story of the document, named by its index: 0 is the body, and each table cell has a story of
// its own. It holds no text, only the index and the shared data, so several such objects see each
// other's edits.
class writerText : public unoFake
{
public:
    writerText(officeHooks *hooks, writerData data, int story)
        : unoFake(QStringLiteral("Text"), hooks), data(data), story(story)
    {
    }

protected:
    // Defined further down, because it needs the complete range, picture and table classes.
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override;

private:
    writerData data;
    int story;
};

// A text range or cursor (the view cursor among them): two marks of a story.
class writerRange : public unoFake
{
public:
    writerRange(officeHooks *hooks, writerData data, unoMarkHandle start, unoMarkHandle end,
                const QString &name = QStringLiteral("TextCursor"))
        : unoFake(name, hooks), data(data), start(start), end(end)
    {
    }
    // A range with two new marks of its own, so moving it leaves the range it was made from where
    // it was.
    static writerRange *over(officeHooks *hooks, writerData data, int story, int from, int to)
    {
        return new writerRange(hooks, data, data->mark(story, from, false), data->mark(story, to, true));
    }
    int story() const { return start->story; }
    // The marks may stand in either order, so positions are read through from() and to() and not
    // from start and end directly.
    int from() const { return qMin(start->pos, end->pos); }
    int to() const { return qMax(start->pos, end->pos); }
    QString content() const { return data->stories.value(story()).mid(from(), to() - from()); }

    writerData data;
    unoMarkHandle start, end;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        // Taken before any edit, this is the upper limit for the cursor moves below.
        const int length = data->stories.value(story()).size();
        // The moves take their "extend the selection" flag as the last argument. With no arguments
        // the index is -1, for which QList::value gives an invalid QVariant, and that reads as
        // false.
        const bool extend = arguments.value(arguments.size() - 1).toBool();
        if (is(member, "getStart"))
            return give(result, over(hooks, data, story(), from(), from()));
        if (is(member, "getEnd"))
            return give(result, over(hooks, data, story(), to(), to()));
        if (is(member, "getString"))
            return give(result, plain(content()));
        if (is(member, "setString") || (is(member, "String") && isPut(kinds))) {
            // Writes to the document itself, so whatever lay between the marks is replaced,
            // placeholders included.
            data->replace(story(), from(), to(), arguments.value(0).toString());
            return automationResult::ok;
        }
        if (is(member, "getText"))
            return give(result, new writerText(hooks, data, story()));
        if (is(member, "collapseToEnd")) {
            start->pos = end->pos = to();
            return automationResult::ok;
        }
        if (is(member, "collapseToStart")) {
            start->pos = end->pos = from();
            return automationResult::ok;
        }
        if (is(member, "gotoStart") || is(member, "gotoEnd")) {
            // When extending, the selection grows to take in the target: 3..5 becomes 0..5 for
            // "gotoStart" and, in a story of 9 characters, 3..9 for "gotoEnd". Otherwise both
            // marks land on the target.
            const int target = is(member, "gotoStart") ? 0 : length;
            set(extend ? qMin(from(), target) : target, extend ? qMax(to(), target) : target);
            return give(result, true);
        }
        if (is(member, "gotoRange")) {
            auto *range = argumentObject<writerRange>(arguments.value(0));
            // Positions mean something only within one story, so a range of another story, such as
            // a cell's, is refused and the cursor stays put.
            if (!range || range->story() != story())
                return automationResult::exception;
            // Extending covers both ranges and any gap between them: 2..4 extended to 7..9 gives
            // 2..9.
            if (extend)
                set(qMin(from(), range->from()), qMax(to(), range->to()));
            else
                set(range->from(), range->to());
            return automationResult::ok;
        }
        if (is(member, "goLeft") || is(member, "goRight")) {
            const int count = arguments.value(0).toInt();
            const bool left = is(member, "goLeft");
            // Movement starts from the edge that faces the direction. From 3..5, "goRight" by 2
            // has target 7: extended it selects 3..7, otherwise the cursor collapses at 7.
            const int target = left ? from() - count : to() + count;
            // A move that would leave the story is not shortened: the cursor stays and the answer
            // is false, which lets a caller loop until the end.
            if (target < 0 || target > length)
                return give(result, false);
            if (extend)
                set(left ? target : from(), left ? to() : target);
            else
                set(target, target);
            return give(result, true);
        }
        return automationResult::unknownName;
    }

private:
    // Writes through the mark handles. For the view cursor these are the document's own viewStart
    // and viewEnd, so a move also changes what the dispatched commands and the controller act on.
    void set(int from, int to)
    {
        start->pos = from;
        end->pos = to;
    }
};

// A picture before insertion: a bag of properties with no link to the document.
class writerGraphicFake : public unoStructFake
{
public:
    explicit writerGraphicFake(officeHooks *hooks) : unoStructFake(QStringLiteral("GraphicObject"), hooks) {}
    // Takes a snapshot of the properties. "insertTextContent" stores this copy, so properties set
    // on the object afterwards do not reach the document.
    unoGraphic graphic() const
    {
        unoGraphic g;
        g.url = field(QStringLiteral("GraphicURL")).toString();
        g.width = field(QStringLiteral("Width")).toInt();
        g.height = field(QStringLiteral("Height")).toInt();
        // -1 marks an anchor type that was never set, to tell it apart from one set to 0.
        g.anchorType = field(QStringLiteral("AnchorType")).isValid() ? field(QStringLiteral("AnchorType")).toInt() : -1;
        return g;
    }
};

// A cell is just the story index stored in its table, so its text object and the cell edit the
// same string.
class writerCell : public unoFake
{
public:
    writerCell(officeHooks *hooks, writerData data, int story) : unoFake(QStringLiteral("Cell"), hooks), data(data), story(story) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getText"))
            return give(result, new writerText(hooks, data, story));
        // Given without plain(): the insertions of pictures and tables below accept only story 0.
        if (is(member, "getString"))
            return give(result, data->stories.value(story));
        if (is(member, "setString")) {
            data->replace(story, 0, data->stories.at(story).size(), arguments.value(0).toString());
            return automationResult::ok;
        }
        return automationResult::unknownName;
    }

private:
    writerData data;
    int story;
};

// A text table: before it is inserted only its size; afterwards one of the
// document's tables.
class writerTableFake : public unoFake
{
public:
    // An id of 0 means not inserted yet; "insertTextContent" fills it in. Objects made by
    // "getByName" start with the id of an existing table.
    writerTableFake(officeHooks *hooks, writerData data, int id = 0)
        : unoFake(QStringLiteral("TextTable"), hooks), data(data), id(id)
    {
    }
    int rows = 1, columns = 1;
    QString name;
    writerData data;
    int id;

    // Looked up by id on each call, since positions in data->tables shift when a table is inserted
    // before this one. The pointer leads into that list and must not be kept across a change to
    // it. Null means not inserted, or no longer in the list.
    unoTable *table() const
    {
        for (unoTable &t : data->tables)
            if (t.id == id && id > 0)
                return &t;
        return nullptr;
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        unoTable *t = table();
        if (is(member, "initialize")) {
            // The cells are created at insertion from rows and columns, so the size is fixed from
            // then on.
            if (t)
                return automationResult::exception;
            rows = arguments.value(0).toInt();
            columns = arguments.value(1).toInt();
            return rows >= 1 && columns >= 1 ? automationResult::ok : automationResult::exception;
        }
        if (is(member, "setName") || is(member, "getName")) {
            if (is(member, "getName"))
                return give(result, t ? t->name : name);
            // The name is kept here as well as in the table, so one set before insertion is there
            // to be copied when the table is made.
            name = arguments.value(0).toString();
            if (t)
                t->name = name;
            return automationResult::ok;
        }
        if (!t)
            return automationResult::exception; // not inserted yet
        if (is(member, "getAnchor")) {
            // Pairs placeholders with tables by order. If the body has tableChars at 4 and 20 and
            // this table is second in data->tables, pos becomes 20. The range covers the
            // placeholder alone, not the newline after it.
            int index = 0, pos = -1;
            for (int i = 0; i < data->body().size(); ++i) {
                if (data->body().at(i) != tableChar)
                    continue;
                if (data->tables.value(index++).id == id)
                    pos = i;
            }
            if (pos < 0)
                return automationResult::exception;
            return give(result, writerRange::over(hooks, data, 0, pos, pos + 1));
        }
        if (is(member, "getCellByPosition")) {
            const int column = arguments.value(0).toInt();
            const int row = arguments.value(1).toInt();
            // Cells lie row by row. With 2 rows of 3 columns, column 1 of row 1 is index 4, and
            // row 2 gives 6, past the end. The column needs its own check: column 3 of row 0 would
            // give index 3, which is the first cell of row 1.
            if (column < 0 || row < 0 || column >= t->columns || row * t->columns + column >= t->cells.size())
                return automationResult::exception;
            return give(result, new writerCell(hooks, data, t->cells.at(row * t->columns + column)));
        }
        return automationResult::unknownName;
    }
};

// A view of data->tables that keeps no list of its own, so tables inserted later show up in it.
class writerTables : public unoFake
{
public:
    writerTables(officeHooks *hooks, writerData data) : unoFake(QStringLiteral("TextTables"), hooks), data(data) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getCount"))
            return give(result, data->tables.size());
        if (is(member, "getByName") || is(member, "hasByName")) {
            for (const unoTable &t : data->tables) {
                // Table names are compared with regard to case, unlike member names, and the first
                // match wins. For an unknown name "hasByName" answers false while "getByName"
                // raises an exception.
                if (t.name == arguments.value(0).toString())
                    return is(member, "hasByName") ? give(result, true)
                                                   : give(result, new writerTableFake(hooks, data, t.id));
            }
            return is(member, "hasByName") ? give(result, false) : automationResult::exception;
        }
        return automationResult::unknownName;
    }

private:
    writerData data;
};

qint32 writerText::answer(const QString &member, int, const QVariantList &arguments, automationValue *result)
{
    const int length = data->stories.value(story).size();
    if (is(member, "getEnd"))
        return give(result, writerRange::over(hooks, data, story, length, length));
    if (is(member, "getStart"))
        return give(result, writerRange::over(hooks, data, story, 0, 0));
    if (is(member, "createTextCursor"))
        return give(result, writerRange::over(hooks, data, story, 0, 0));
    if (is(member, "createTextCursorByRange")) {
        auto *range = argumentObject<writerRange>(arguments.value(0));
        if (!range || range->story() != story)
            return automationResult::exception;
        // The new cursor gets marks of its own; moving it does not move the range passed in.
        return give(result, writerRange::over(hooks, data, story, range->from(), range->to()));
    }
    if (is(member, "getString"))
        return give(result, plain(data->stories.value(story)));
    if (is(member, "setString")) {
        data->replace(story, 0, length, arguments.value(0).toString());
        return automationResult::ok;
    }
    if (is(member, "insertTextContent")) {
        auto *range = argumentObject<writerRange>(arguments.value(0));
        if (!range || range->story() != story)
            return automationResult::exception;
        // With absorb the content replaces the range, without it the content goes in after it. For
        // 2..5 that means replacing 2..5 or inserting at 5, where from equals range->to() and
        // nothing is removed.
        const bool absorb = arguments.value(2).toBool();
        const int from = absorb ? range->from() : range->to();
        if (auto *picture = argumentObject<writerGraphicFake>(arguments.value(1))) {
            // Pictures and tables can stand only in the body.
            if (story != 0)
                return automationResult::exception;
            data->replace(0, from, range->to(), QString(pictureChar), {picture->graphic()});
            return automationResult::ok;
        }
        if (auto *table = argumentObject<writerTableFake>(arguments.value(1))) {
            // A table object can be inserted once; after that table() finds its entry.
            if (story != 0 || table->table())
                return automationResult::exception;
            unoTable made;
            // The count plus one is only a first guess, as ids may have gaps. With ids 2 and 3
            // left the guess is 3, which is taken, so the new table gets 4.
            made.id = data->tables.size() + 1;
            while (std::any_of(data->tables.cbegin(), data->tables.cend(),
                               [&](const unoTable &t) { return t.id == made.id; }))
                ++made.id;
            made.name = table->name;
            made.columns = table->columns;
            // Each cell gets a new empty story at the end of data->stories, so the indexes held by
            // existing cells and ranges stay valid.
            for (int i = 0; i < table->rows * table->columns; ++i) {
                made.cells << data->stories.size();
                data->stories << QString();
            }
            // The number of tables before the insertion point is the new table's place in the
            // list. With tables at 4 and 20, inserting at 10 gives index 1, between them.
            // "getAnchor" relies on this order.
            const int index = data->body().left(from).count(tableChar);
            data->tables.insert(index, made);
            data->replace(0, from, range->to(), QString(tableChar) + QLatin1Char('\n'));
            // Ties the caller's object to the inserted table; from here on its cells and anchor
            // can be reached.
            table->id = made.id;
            return automationResult::ok;
        }
        return automationResult::exception;
    }
    return automationResult::unknownName;
}

// The result of "findAll": a fixed list of hits in text order. The hits are live ranges, so their
// text is read from the document when asked for.
class writerFound : public unoFake
{
public:
    writerFound(officeHooks *hooks, QList<automationHandle> ranges) : unoFake(QStringLiteral("Found"), hooks), ranges(ranges) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getCount"))
            return give(result, ranges.size());
        if (is(member, "getByIndex")) {
            const int index = arguments.value(0).toInt();
            if (index < 0 || index >= ranges.size())
                return automationResult::exception;
            *result = automationValue::of(ranges.at(index));
            return automationResult::ok;
        }
        return automationResult::unknownName;
    }

private:
    QList<automationHandle> ranges;
};

// Replaces every hit of `what` in [from, to) of a story; the hits' count.
int replaceIn(unoWriterData *data, int story, const QString &what, const QString &with, int from, int to,
              Qt::CaseSensitivity cases)
{
    int count = 0;
    // The end is a mark, read again on each pass, and not a number, because replacements change
    // the length of the text. A hit that reaches past it is left alone.
    auto limit = data->mark(story, to, true);
    // The search resumes after the inserted text. Replacing "a" with "aa" at 0 goes on from 2;
    // resuming at 0 or 1 would find the new text again and never finish.
    for (int at = findIn(data->stories.at(story), what, from, cases); at >= 0 && at + what.size() <= limit->pos;
         at = findIn(data->stories.at(story), what, at + with.size(), cases)) {
        data->replace(story, at, at + what.size(), with);
        ++count;
    }
    return count;
}

// Runs a dispatched command on the view selection, which it reads from and leaves in
// data->viewStart and data->viewEnd.
qint32 writerDispatch(officeHooks *hooks, writerData data, const QString &command, const unoPropertyPairs &properties)
{
    QVariantMap values;
    for (const auto &pair : properties)
        values.insert(pair.first, pair.second);
    // These are references, so assigning to them moves the view cursor, while from and to below
    // are copies of the positions before any edit.
    unoMark &start = *data->viewStart;
    unoMark &end = *data->viewEnd;
    const int from = qMin(start.pos, end.pos), to = qMax(start.pos, end.pos);
    const int length = data->stories.at(start.story).size();
    if (command == QLatin1String(".uno:ExecuteSearch")) {
        const QString what = values.value(QStringLiteral("SearchItem.SearchString")).toString();
        const int searchCommand = values.value(QStringLiteral("SearchItem.Command")).toInt();
        const Qt::CaseSensitivity cases = searchItemCases(values);
        if (searchCommand == 1) {
            // Searches from the end of the selection, so repeating the command steps from hit to
            // hit. There is no wrap to the start. On a miss the selection stays and the answer is
            // still ok, so a caller has to compare the view cursor.
            const int at = findIn(data->stories.at(start.story), what, to, cases);
            if (at >= 0) {
                start.pos = at;
                end.pos = at + what.size();
            }
            return automationResult::ok;
        }
        if (searchCommand != 3)
            return automationResult::ok;
        const QString with = values.value(QStringLiteral("SearchItem.ReplaceString")).toString();
        const bool inSelection = values.value(QStringLiteral("SearchItem.SearchFlags")).toInt() == 71680;
        if (inSelection) {
            // Limited to the selection in the cursor's own story; the other branch goes through
            // the body and each cell story.
            replaceIn(data.data(), start.story, what, with, from, to, cases);
        } else {
            for (int story = 0; story < data->stories.size(); ++story)
                replaceIn(data.data(), story, what, with, 0, data->stories.at(story).size(), cases);
        }
        // Replacing all leaves the cursor at the end of the text.
        start.story = end.story = 0;
        start.pos = end.pos = data->body().size();
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:InsertGraphic")) {
        // Outside the body the command does nothing yet answers ok, whereas "insertTextContent"
        // raises an exception there.
        if (start.story != 0)
            return automationResult::ok;
        unoGraphic g;
        g.url = values.value(QStringLiteral("FileName")).toString();
        g.inserted = true;
        g.anchorType = 1;
        data->replace(0, from, to, QString(pictureChar), {g});
        start.pos = end.pos;
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:Delete") || command == QLatin1String(".uno:SwBackspace")) {
        const bool forward = command == QLatin1String(".uno:Delete");
        // A selection is removed by either command. Without one, at position 4, Delete removes
        // 4..5 and SwBackspace 3..4; at the end or the start of the story respectively nothing is
        // removed.
        if (from < to)
            data->replace(start.story, from, to, QString());
        else if (forward && to < length)
            data->replace(start.story, to, to + 1, QString());
        else if (!forward && from > 0)
            data->replace(start.story, from - 1, from, QString());
        start.pos = end.pos = qMin(start.pos, end.pos);
        return automationResult::ok;
    }
    if (command == QLatin1String(".uno:GoToStartOfDoc")) {
        start.story = end.story = 0;
        start.pos = end.pos = 0;
        return automationResult::ok;
    }
    // Printing is only counted. Commands not handled above also end here and answer ok without
    // effect.
    if (command == QLatin1String(".uno:Print"))
        ++data->prints;
    Q_UNUSED(hooks)
    return automationResult::ok;
}

class writerController : public unoFake
{
public:
    writerController(officeHooks *hooks, writerData data) : unoFake(QStringLiteral("Controller"), hooks), data(data) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "getFrame")) {
            // The function copies the hooks pointer and the shared data and does not capture this,
            // so the frame can go on running commands after this controller is gone.
            officeHooks *h = hooks;
            writerData d = data;
            return give(result, makeUnoFrame(hooks, data, [h, d](const QString &command, const unoPropertyPairs &p) {
                            return writerDispatch(h, d, command, p);
                        }));
        }
        // Uses the document's own view marks and not copies, so moving this cursor changes the
        // selection for commands and for copy and paste.
        if (is(member, "getViewCursor"))
            return give(result, new writerRange(hooks, data, data->viewStart, data->viewEnd, QStringLiteral("ViewCursor")));
        const int from = qMin(data->viewStart->pos, data->viewEnd->pos);
        const int to = qMax(data->viewStart->pos, data->viewEnd->pos);
        if (is(member, "getTransferable")) {
            if (data->viewStart->story != 0)
                return automationResult::exception;
            // The raw text is taken, placeholders included, and as many graphics as it has
            // pictureChars, starting with the first one at or after from. This keeps text and
            // graphics matched when the slice is inserted.
            const QString text = data->body().mid(from, to - from);
            return give(result, new writerSlice(hooks, text, data->graphics.mid(data->graphicIndex(from),
                                                                                text.count(pictureChar))));
        }
        if (is(member, "insertTransferable")) {
            auto *slice = argumentObject<writerSlice>(arguments.value(0));
            if (!slice || data->viewStart->story != 0)
                return automationResult::exception;
            data->replace(0, from, to, slice->text, slice->graphics);
            // Puts the cursor after the pasted text, counted from the old start: 4 characters
            // pasted over 10..12 leave it at 14.
            data->viewStart->pos = data->viewEnd->pos = from + slice->text.size();
            // Hooks may be null. When present they are told only after the text and the cursor are
            // in place.
            if (hooks)
                hooks->pasted();
            return automationResult::ok;
        }
        return automationResult::unknownName;
    }

private:
    writerData data;
};

class writerDocument : public unoFake
{
public:
    writerDocument(officeHooks *hooks, writerData data)
        : unoFake(QStringLiteral("TextDocument"), hooks), data(data)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        // Checked before any member, so after "close" each call answers disconnected, a second
        // "close" too. The flag is in the shared data and so holds for other document objects over
        // the same data.
        if (data->closed)
            return automationResult::disconnected;
        if (is(member, "getText"))
            return give(result, new writerText(hooks, data, 0));
        if (is(member, "getCurrentController"))
            return give(result, new writerController(hooks, data));
        if (is(member, "createInstance")) {
            const QString service = arguments.value(0).toString();
            if (service == QLatin1String("com.sun.star.text.TextTable"))
                return give(result, new writerTableFake(hooks, data));
            if (service == QLatin1String("com.sun.star.text.GraphicObject"))
                return give(result, new writerGraphicFake(hooks));
            // An unknown service gives a null object and not an error, so the caller must test the
            // result.
            return nothing(result);
        }
        if (is(member, "createReplaceDescriptor") || is(member, "createSearchDescriptor"))
            return give(result, new unoSearchDescriptor(hooks));
        // The descriptor is the last argument in each search call: the only one for "findFirst",
        // "findAll" and "replaceAll", the second for "findNext", after the range to continue from.
        auto *descriptor = argumentObject<unoSearchDescriptor>(arguments.value(arguments.size() - 1));
        if (is(member, "replaceAll")) {
            if (!descriptor)
                return automationResult::exception;
            int count = 0;
            // Replacing covers the body and the cell stories, and the count is the sum over them.
            // The find calls below look only in the body.
            for (int story = 0; story < data->stories.size(); ++story)
                count += replaceIn(data.data(), story, descriptor->search, descriptor->replacement, 0,
                                   data->stories.at(story).size(), descriptor->cases());
            return give(result, count);
        }
        if (is(member, "findFirst") || is(member, "findNext")) {
            if (!descriptor)
                return automationResult::exception;
            int from = 0;
            if (is(member, "findNext")) {
                auto *after = argumentObject<writerRange>(arguments.value(0));
                if (!after || after->story() != 0)
                    return automationResult::exception;
                // Continues from the end of the given range, so hits do not overlap.
                from = after->to();
            }
            const int at = findIn(data->body(), descriptor->search, from, descriptor->cases());
            if (at < 0)
                return nothing(result);
            return give(result, writerRange::over(hooks, data, 0, at, at + descriptor->search.size()));
        }
        if (is(member, "findAll")) {
            if (!descriptor)
                return automationResult::exception;
            QList<automationHandle> ranges;
            // Steps over each whole hit: "aa" in "aaaa" is found at 0 and 2, not at 1.
            for (int at = findIn(data->body(), descriptor->search, 0, descriptor->cases()); at >= 0;
                 at = findIn(data->body(), descriptor->search, at + descriptor->search.size(), descriptor->cases()))
                ranges << automationHandle(writerRange::over(hooks, data, 0, at, at + descriptor->search.size()));
            return give(result, new writerFound(hooks, ranges));
        }
        if (is(member, "getTextTables"))
            return give(result, new writerTables(hooks, data));
        if (is(member, "setModified")) {
            data->modified = arguments.value(0).toBool();
            return automationResult::ok;
        }
        if (is(member, "isModified"))
            return give(result, data->modified);
        if (is(member, "close")) {
            data->closed = true;
            return automationResult::ok;
        }
        if (is(member, "storeAsURL"))
            return storeUnoDocument(data.data(), arguments, data->storedText());
        return automationResult::unknownName;
    }

private:
    writerData data;
};
}

officeFake *makeUnoWriter(officeHooks *hooks, fakeUnoOffice *office, QSharedPointer<unoWriterData> data)
{
    Q_UNUSED(office)
    return new writerDocument(hooks, data);
}
