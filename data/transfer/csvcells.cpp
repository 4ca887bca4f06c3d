#include "data/transfer/csvcells.h"

namespace
{
// The two cuts every rule shares: an unquoted cell, and a quoted cell whose
// closing quote stands right before the separator. False when neither fits.
bool takeSimpleCell(QString &text, const QString &sep, QStringList &cells, int *separatorAt)
{
    int s = text.indexOf(sep);
    if (s < 0)
        s = text.size();
    *separatorAt = s;
    const QString before = text.left(s);
    if (!text.startsWith(QLatin1Char('"')))
        cells << before;
    else if (before.size() > 1 && before.endsWith(QLatin1Char('"')))
        cells << before.mid(1, before.size() - 2);
    else
        return false;
    text.remove(0, s + sep.size());
    return true;
}

// The next separator from `from`: a one-byte one by memchr, which a
// matcher's set-up would outweigh on a short line.
int findSep(const QString &text, const QString &sep, int from) { return text.indexOf(sep, from); }
int findSep(const QByteArray &text, const QByteArray &sep, int from)
{
    return sep.size() == 1 ? text.indexOf(sep.at(0), from) : text.indexOf(sep, from);
}

// The next quote followed by the separator, from `from`.
int findQuoteSep(const QString &text, const QString &quoteSep, int from) { return text.indexOf(quoteSep, from); }
int findQuoteSep(const QByteArray &text, const QByteArray &quoteSep, int from)
{
    if (quoteSep.size() != 2)
        return text.indexOf(quoteSep, from);
    for (int at = text.indexOf(quoteSep.at(1), from + 1); at > 0; at = text.indexOf(quoteSep.at(1), at + 1))
        if (text.at(at - 1) == quoteSep.at(0))
            return at - 1;
    return -1;
}

// The quote closing the quoted value opened at `from`: the first one that is
// not doubled; -1 when none closes it.
template <class Text, class Char>
int closingQuote(const Text &text, Char quote, int from)
{
    const int size = text.size();
    for (int at = text.indexOf(quote, from + 1); at >= 0; at = text.indexOf(quote, at + 2)) {
        if (at + 1 >= size || text.at(at + 1) != quote)
            return at;
    }
    return -1;
}

// True when `sep` stands at `at` in the text.
template <class Text>
bool sepAt(const Text &text, const Text &sep, int at)
{
    if (text.size() - at < sep.size())
        return false;
    for (int i = 0; i < sep.size(); ++i)
        if (text.at(at + i) != sep.at(i))
            return false;
    return true;
}

// A data line's cut, on texts and on bytes alike. A quoted value ends at the
// first quote that is not doubled; when the separator or the line's end
// follows it, the cell is the value, quotes kept when it holds quotes or the
// separator, else without them. Any other cell is the text up to the next
// separator, or without its enclosing quotes when it is quoted and ends
// before it; a quoted cell holding the separator runs, quotes kept, to the
// first quote followed by a separator (or to the line's end).
template <class Text, class Char>
void lineCut(const Text &text, const Text &sep, Char quote, std::vector<csvCells::Span> *cells)
{
    cells->clear();
    const int size = text.size();
    if (sep.isEmpty()) {
        cells->push_back({0, size});
        return;
    }
    const Text quoteSep = Text(1, quote) + sep;
    const int step = sep.size();
    int from = 0;
    while (from < size) {
        int s = findSep(text, sep, from);
        if (s < 0)
            s = size;
        const int before = s - from;
        if (text.at(from) == quote) {
            const int close = closingQuote(text, quote, from);
            if (close >= 0 && (close + 1 == size || sepAt(text, sep, close + 1))) {
                // no quote and no separator inside: the value as it stands
                if (s > close && text.indexOf(quote, from + 1) == close)
                    cells->push_back({from + 1, close - from - 1});
                else
                    cells->push_back({from, close + 1 - from});
                from = close + 1 == size ? size : close + 1 + step;
                continue;
            }
        }
        if (text.at(from) != quote) {
            cells->push_back({from, before});
            from = s + step;
        } else if (before > 1 && text.at(s - 1) == quote) {
            cells->push_back({from + 1, before - 2});
            from = s + step;
        } else {
            const int nextQuote = text.indexOf(quote, from + 1);
            if (s < size && (nextQuote < 0 || s < nextQuote)) {
                const int e = findQuoteSep(text, quoteSep, s);
                const int end = e >= 0 ? e + 1 : size;
                cells->push_back({from, end - from});
                from = e >= 0 ? end + step : size;
            } else {
                cells->push_back({from, before});
                from = s + step;
            }
        }
    }
    if (text.endsWith(sep))
        cells->push_back({size, 0});
}
}

namespace csvCells
{
QStringList header(QString text, const QString &sep)
{
    if (sep.isEmpty())
        return {text};
    const QChar quote = QLatin1Char('"');
    QStringList cells;
    while (!text.isEmpty()) {
        int s = 0;
        if (!takeSimpleCell(text, sep, cells, &s)) {
            const int e = text.indexOf(QString(quote) + sep, s);
            if (e >= 0) {
                cells << text.mid(1, e - 1);
                text.remove(0, e + 1 + sep.size());
            } else if (text.size() > 1 && text.endsWith(quote)) {
                cells << text.mid(1, text.size() - 2);
                break;
            } else {
                cells << text.mid(1);
                text.remove(0, 1);
            }
        }
    }
    return cells;
}

QStringList line(QString text, const QString &sep)
{
    std::vector<Span> spans;
    lineCut(text, sep, QChar(QLatin1Char('"')), &spans);
    QStringList cells;
    cells.reserve(int(spans.size()));
    for (const Span &span : spans)
        cells << text.mid(span.start, span.size);
    return cells;
}

void lineSpans(const QByteArray &line, const QByteArray &sep, std::vector<Span> *cells)
{
    lineCut(line, sep, '"', cells);
}

QString unquoted(const QString &cell)
{
    const QChar quote = QLatin1Char('"');
    if (!cell.contains(quote))
        return cell;
    QString text = cell;
    if (text.size() > 1 && text.startsWith(quote) && text.endsWith(quote))
        text = text.mid(1, text.size() - 2);
    QString result;
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != quote) {
            result += text.at(i++);
            continue;
        }
        int run = 0;
        while (i < text.size() && text.at(i) == quote) {
            ++run;
            ++i;
        }
        result += QString((run + 1) / 2, quote);
    }
    return result;
}
}
