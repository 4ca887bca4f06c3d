/*
 * Writes values as CSV cells and finds the cells and records of CSV text again, in bytes and in
 * UTF-16 alike. Reading rests on one state machine, scan(), which walks on from an offset and a
 * place and says what stopped it; cutting a line, splitting a text into records and finding a
 * record's end are loops around it. Offset and place live in the caller's variables, so a search
 * that ran out of bytes can go on later. Writing encloses whatever the readers would otherwise
 * take for a quote, a separator or a line end.
 */
#include "data/transfer/csvcells.h"

#include <cstring>

namespace
{
// Where the reader stands: before a cell's first sign, in an unquoted run, in
// a quoted value, or right after a quote in one (closing it unless another
// quote doubles it).
enum Place : unsigned char { CellStart, Plain, Quoted, QuoteSeen };
enum class Stop { Separator, LineEnd, End };

const char quote = '"';

// The units of a text (bytes or UTF-16) and of its separator.
template <class Unit>
struct Text
{
    // Borrowed, not owned: good only while the QByteArray or QString it came from lives unchanged.
    const Unit *data;
    int size;
};

Text<char> units(const QByteArray &bytes) { return {bytes.constData(), bytes.size()}; }
Text<ushort> units(const QString &text) { return {text.utf16(), text.size()}; }

int findUnit(const char *data, int from, int size, char unit)
{
    // The length turns unsigned, so `from` must not pass `size`; when equal, nothing is searched
    // and the result is -1.
    const void *found = std::memchr(data + from, unit, size_t(size - from));
    return found ? int(static_cast<const char *>(found) - data) : -1;
}

int findUnit(const ushort *data, int from, int size, ushort unit)
{
    for (int at = from; at < size; ++at)
        if (data[at] == unit)
            return at;
    return -1;
}

// The next separator's first sign from `from`, or with `lineEnds` the next
// LF or NUL if that comes first.
template <class Unit>
int nextStop(const Unit *data, int from, int size, Unit first, bool lineEnds)
{
    if (!lineEnds)
        return findUnit(data, from, size, first);
    for (int at = from; at < size; ++at) {
        const Unit unit = data[at];
        if (unit == first || unit == Unit('\n') || unit == Unit('\0'))
            return at;
    }
    return -1;
}

template <class Unit>
bool sameUnits(const Unit *a, const Unit *b, int count)
{
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Reads on from `at` to the end of the cell: past its separator (Separator),
// at a LF or NUL outside quotes when `lineEnds` (LineEnd), or to the end of
// the units (End; without `last`, before a separator's first signs there).
template <class Unit>
Stop scan(Text<Unit> text, Text<Unit> sep, bool lineEnds, bool last, int &at, Place &place)
{
    const Unit *data = text.data;
    const int size = text.size;
    for (;;) {
        switch (place) {
        case CellStart:
        // When the bytes end here the place stays QuoteSeen, so a doubled quote split between two
        // reads is still seen as one.
        case QuoteSeen:
            // A quote opens a quoted value, or right after one doubles it.
            if (at >= size)
                return Stop::End;
            if (data[at] == Unit(quote)) {
                place = Quoted;
                ++at;
            } else {
                // The sign is not passed over, as it may begin a separator, which makes the cell
                // empty. What follows a closing quote is plain too, and further quotes in it mean
                // nothing.
                place = Plain;
            }
            break;
        case Quoted: {
            const int closing = findUnit(data, at, size, Unit(quote));
            if (closing < 0) {
                at = size;
                return Stop::End;
            }
            at = closing + 1;
            place = QuoteSeen;
            break;
        }
        case Plain:
            if (sep.size == 0 && !lineEnds) {
                at = size;
                return Stop::End;
            }
            for (;;) {
                const int found = sep.size == 0 ? nextStop(data, at, size, Unit('\n'), true)
                                                : nextStop(data, at, size, sep.data[0], lineEnds);
                if (found < 0) {
                    at = size;
                    return Stop::End;
                }
                at = found;
                if (sep.size == 0 || data[at] != sep.data[0])
                    return Stop::LineEnd;
                const int left = size - at;
                if (left >= sep.size && sameUnits(data + at, sep.data, sep.size)) {
                    at += sep.size;
                    place = CellStart;
                    return Stop::Separator;
                }
                // With the separator "||" and the bytes "a|", `at` stays at 1, so that the next
                // read compares the whole separator from there.
                if (left < sep.size && !last && sameUnits(data + at, sep.data, left))
                    return Stop::End; // the rest of the separator may follow
                // One sign on, not a separator's length: in "|||." the separator "||." begins at
                // the second sign.
                ++at;
            }
        }
    }
}

template <class Unit>
void cutUnits(Text<Unit> line, Text<Unit> sep, std::vector<csvCells::Span> *cells)
{
    cells->clear();
    int at = 0;
    Place place = CellStart;
    for (;;) {
        const int start = at;
        if (scan(line, sep, false, true, at, place) != Stop::Separator) {
            cells->push_back({start, line.size - start});
            return;
        }
        // `at` is already past the separator. For `a;"b;c";d` cut at ";" the spans are {0,1},
        // {2,5} and {8,1}; the second is 8 - 1 - 2 = 5 long, its quotes counted.
        cells->push_back({start, at - sep.size - start});
    }
}

bool needsQuotes(QChar c, const QString &sep)
{
    const ushort u = c.unicode();
    // A NUL ends a record as a LF does.
    return u == ushort(quote) || u == '\r' || u == '\n' || u == 0 || sep.contains(c);
}

// A tab or space that belongs to the separator must stay, or trimming would take empty cells off
// the edge of a line.
bool trimmable(QChar c, const QString &sep) { return c.isSpace() && !sep.contains(c); }
}

namespace csvCells
{
QString cell(const QString &value, const QString &sep)
{
    bool enclose = false;
    for (const QChar c : value) {
        if (needsQuotes(c, sep)) {
            enclose = true;
            break;
        }
    }
    if (!enclose)
        return value;
    QString inner = value;
    // Doubled before the enclosing quotes are added, or those would be doubled too: a"b becomes
    // "a""b".
    inner.replace(QLatin1Char(quote), QLatin1String("\"\""));
    return QLatin1Char(quote) + inner + QLatin1Char(quote);
}

// An empty list and a list of one empty value both give an empty line, which cells() reads as one
// empty cell.
QString line(const QStringList &values, const QString &sep)
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        if (i)
            text += sep;
        text += cell(values.at(i), sep);
    }
    return text;
}

void cut(const QByteArray &line, const QByteArray &sep, std::vector<Span> *cells)
{
    cutUnits(units(line), units(sep), cells);
}

QStringList cells(const QString &line, const QString &sep)
{
    std::vector<Span> spans;
    // These spans count UTF-16 units, as mid() does; those from cut() count bytes.
    cutUnits(units(line), units(sep), &spans);
    QStringList texts;
    texts.reserve(int(spans.size()));
    for (const Span &span : spans)
        texts << line.mid(span.start, span.size);
    return texts;
}

QString unquoted(const QString &cell)
{
    const QChar mark = QLatin1Char(quote);
    if (!cell.contains(mark))
        return cell;
    QString text = cell;
    // A lone quote is both the first and the last sign, hence the length check; it stays as text.
    if (text.size() > 1 && text.startsWith(mark) && text.endsWith(mark))
        text = text.mid(1, text.size() - 2);
    QString result;
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != mark) {
            result += text.at(i++);
            continue;
        }
        int run = 0;
        while (i < text.size() && text.at(i) == mark) {
            ++run;
            ++i;
        }
        // Half the run, rounded up: two quotes give one, three give two, and a single one stays.
        result += QString((run + 1) / 2, mark);
    }
    return result;
}

QStringList header(const QString &text, const QString &sep)
{
    int from = 0;
    int to = text.size();
    while (from < to && trimmable(text.at(from), sep))
        ++from;
    while (to > from && trimmable(text.at(to - 1), sep))
        --to;
    if (from == to)
        return {};
    const QString line = text.mid(from, to - from);
    std::vector<Span> spans;
    cutUnits(units(line), units(sep), &spans);
    // "a;b;" names two columns. Only one empty span goes, so "a;;" keeps an empty second name, and
    // a last name written as "" has length 2 and stays.
    if (spans.size() > 1 && spans.back().size == 0)
        spans.pop_back();
    QStringList names;
    names.reserve(int(spans.size()));
    for (const Span &span : spans)
        names << unquoted(line.mid(span.start, span.size));
    return names;
}

QStringList records(const QString &text, const QString &sep)
{
    const Text<ushort> all = units(text);
    QStringList found;
    int start = 0;
    while (start < all.size) {
        int at = start;
        Place place = CellStart;
        // The place carries over from cell to cell; a quoted value that is never closed takes the
        // rest of the text into this record.
        while (scan(all, units(sep), true, true, at, place) == Stop::Separator) {
        }
        int end = at;
        if (end > start && all.data[end - 1] == ushort('\r'))
            --end;
        // In "a\r\n\r\nb" the second line shrinks to nothing once its CR is dropped, so the
        // records are "a" and "b".
        if (end > start)
            found << text.mid(start, end - start);
        start = at + 1;
    }
    return found;
}

void RecordEnd::setSeparator(const QByteArray &separator)
{
    sep = separator;
}

void RecordEnd::restart(int from)
{
    // An offset into the `data` that the next find() gets. The place starts anew, so that a quote
    // left open before does not reach into this record.
    at = from;
    place = CellStart;
}

int RecordEnd::find(const char *data, int size, bool last)
{
    // Goes on from the stored offset, so the bytes before it must still stand where they stood, or
    // dropped() must have told the shift. With `a;"b` the search stops at 4 inside quotes; once a
    // LF, `c"` and another LF follow, it passes the LF at 4 and finds the one at 7.
    Place where = Place(place);
    Stop stop;
    do
        stop = scan(Text<char>{data, size}, units(sep), true, last, at, where);
    while (stop == Stop::Separator);
    place = where;
    // `at` stays on the LF or NUL, so find() gives the same offset again until restart() moves
    // past it.
    return stop == Stop::LineEnd ? at : -1;
}

void RecordEnd::chopLineEnd(QByteArray *record)
{
    if (record->endsWith('\r'))
        record->chop(1);
}
}
