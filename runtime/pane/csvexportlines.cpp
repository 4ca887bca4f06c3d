#include "runtime/pane/csvexportlines.h"

#include "core/str.h"

namespace csvExportLines
{
QString cell(const QString &text, const QString &sep)
{
    const QString quote = Str::quote();
    const bool enclose = (!sep.isEmpty() && text.contains(sep)) || text.contains(QLatin1Char('\r'))
                         || text.contains(QLatin1Char('\n')) || text.contains(quote);
    if (!enclose)
        return text;
    QString inner = text;
    inner.replace(quote, quote + quote);
    return quote + inner + quote;
}

QString engineValue(const QString &cell)
{
    const QString quote = Str::quote();
    if (!cell.contains(quote))
        return cell;
    QString text = cell;
    return text.replace(quote + quote, quote);
}

QList<QByteArray> lineCells(const QByteArray &row, const QByteArray &sep)
{
    if (sep.isEmpty())
        return {row};
    const char quote = '"';
    const QByteArray closing = quote + sep;
    QList<QByteArray> cells;
    int at = 0;
    while (at < row.size()) {
        const int s = row.indexOf(sep, at);
        if (row.at(at) == quote) {
            const int q = row.indexOf(quote, at + 1);
            if (s < 0 && q < 0) {
                cells << row.mid(at);
                break;
            }
            if (q <= s) {
                // The separator comes after the closing quote, or nothing closes.
                cells << row.mid(at, s - at);
                at = s + sep.size();
                continue;
            }
            // A separator inside the quotes, or none at all.
            const int end = row.indexOf(closing, at + 1);
            if (end < 0) {
                cells << row.mid(at);
                break;
            }
            cells << row.mid(at, end + 1 - at);
            at = end + 1 + sep.size();
            continue;
        }
        if (s < 0) {
            cells << row.mid(at);
            break;
        }
        cells << row.mid(at, s - at);
        at = s + sep.size();
    }
    return cells;
}

namespace
{
// No column remembers more texts than memoSize; once it has been asked
// memoTrial cells, a column that found fewer than half of them converted
// before forgets them.
const int memoSize = 32768;
const int memoTrial = 2 * memoSize;
}

CellTexts::CellTexts(int columns, const QString &sep, Display display)
    : sep(sep), display(std::move(display)), memos(columns)
{
}

QString CellTexts::convert(int column, const char *cell, int size) const
{
    return csvExportLines::cell(display(column, engineValue(QString::fromUtf8(cell, size))), sep);
}

void CellTexts::append(int column, const char *cell, int size, QString *line)
{
    Memo &memo = memos[column];
    if (!memo.on) {
        *line += convert(column, cell, size);
        return;
    }
    ++memo.asked;
    // One key over the cell's bytes, set again for each cell: no allocation
    // per look-up.
    probe.setRawData(cell, uint(size));
    const auto known = memo.texts.constFind(probe);
    if (known != memo.texts.constEnd()) {
        ++memo.found;
        *line += *known;
        return;
    }
    const QString text = convert(column, cell, size);
    *line += text;
    if (memo.asked >= memoTrial && memo.found * 2 < memo.asked) {
        memo.on = false;
        memo.texts = QHash<QByteArray, QString>();
    } else if (memo.texts.size() < memoSize) {
        // A copy of its own: the cell lies in the answer's bytes.
        memo.texts.insert(QByteArray(cell, size), text);
    }
}
}
