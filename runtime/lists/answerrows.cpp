/*
 * Indexes the rows and cells in a section's fifth part by position, copying no cell text until a
 * row is asked for. read clears the old state, finds the spans in one scan and stores the section
 * only when the scan succeeds; cells then cuts one row's strings out of that stored text.
 */
#include "runtime/lists/answerrows.h"

#include "core/str.h"

namespace listPaging {

bool answerRows::read(const QString &section)
{
    text.clear();
    rowCells = {0};
    cellSpans.clear();
    int from = 0;
    for (int part = 0; part < 4; ++part) {
        const int at = section.indexOf(Str::sepParts(), from);
        if (at < 0)
            return false;
        from = at + 3;
    }
    // One pass over the rows: the three separators are "||" and a character
    // of their own, so no two of them overlap and each '|' pair is one of
    // them or none.
    const QChar *chars = section.constData();
    const int end = section.size();
    int rowStart = from;
    int cellStart = from;
    auto endRow = [&](int at) {
        if (at > rowStart) {
            cellSpans << cellStart << at;
            // The running cell count closes each kept row: a fifth part "7||,a||:||:8" gives,
            // counted from its start, the spans 0-1, 4-5 and 11-12 and rowCells {0, 2, 3}, so
            // size() is 2.
            rowCells << cellSpans.size() / 2;
        } else {
            cellSpans.resize(2 * rowCells.last());
        }
    };
    for (int at = section.indexOf(QLatin1Char('|'), from); at >= 0 && at + 2 < end;
         at = section.indexOf(QLatin1Char('|'), at)) {
        if (chars[at + 1] != QLatin1Char('|')) {
            at += 2;
            continue;
        }
        const QChar kind = chars[at + 2];
        if (kind == QLatin1Char(';')) {
            // A further part separator means a sixth part, so the rows gathered so far are
            // dropped.
            rowCells = {0};
            cellSpans.clear();
            return false;
        }
        if (kind == QLatin1Char(',')) {
            cellSpans << cellStart << at;
        } else if (kind == QLatin1Char(':')) {
            endRow(at);
            rowStart = at + 3;
        } else {
            // Moves one character only: in "a|||,b" the separator starts at the second bar, and
            // the first cell is "a|".
            ++at;
            continue;
        }
        at += 3;
        cellStart = at;
    }
    endRow(end);
    text = section;
    return true;
}

QStringList answerRows::cells(int row) const
{
    QStringList out;
    if (row < 0 || row >= size())
        return out;
    out.reserve(rowCells.at(row + 1) - rowCells.at(row));
    for (int cell = rowCells.at(row); cell < rowCells.at(row + 1); ++cell) {
        const int start = cellSpans.at(2 * cell);
        out << text.mid(start, cellSpans.at(2 * cell + 1) - start);
    }
    return out;
}

} // namespace listPaging
