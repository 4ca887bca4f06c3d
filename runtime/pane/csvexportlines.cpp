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
}
