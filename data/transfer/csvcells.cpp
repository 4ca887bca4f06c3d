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
    if (sep.isEmpty())
        return {text};
    const QChar quote = QLatin1Char('"');
    const bool trailing = text.endsWith(sep);
    QStringList cells;
    while (!text.isEmpty()) {
        int s = 0;
        if (!takeSimpleCell(text, sep, cells, &s)) {
            const int nextQuote = text.indexOf(quote, 1);
            if (s < text.size() && (nextQuote < 0 || s < nextQuote)) {
                const int e = text.indexOf(QString(quote) + sep, s);
                if (e >= 0) {
                    cells << text.left(e + 1);
                    text.remove(0, e + 1 + sep.size());
                } else {
                    cells << text;
                    text.clear();
                }
            } else {
                cells << text.left(s);
                text.remove(0, s + sep.size());
            }
        }
    }
    if (trailing)
        cells << QString();
    return cells;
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
