/*
 * Cuts condition texts into single conditions, a single condition into name, operator and value,
 * and collects the bracketed names of a text. All three work by scanning for bracket pairs from
 * left to right and keep no state between calls.
 */
#include "model/omrestext.h"

#include "core/enums.h"

namespace {

// The first operator, in matching order, with which the text begins at `from`.
QString operatorAt(const QString &text, int from)
{
    // The first match wins, so an operator that begins with another must come before it in the
    // list.
    const QStringView rest = QStringView(text).mid(from);
    for (const QString &op : Enums::conditionOperators()) {
        if (rest.startsWith(op))
            return op;
    }
    return QString();
}

} // namespace

// The text is taken as it stands, so the operator must follow "]" directly. One pair without an
// operator empties the whole result, while a missing bracket only ends the scan.
QStringList omResText::splitConditions(const QString &text)
{
    QStringList result;
    int position = 0;
    while (position < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), position);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        if (operatorAt(text, close + 1).isEmpty())
            return QStringList();
        // Any comma ends the condition, even one within quotes.
        const int comma = text.indexOf(QLatin1Char(','), close + 2);
        if (comma < 0) {
            result.append(text.mid(open).trimmed());
            break;
        }
        result.append(text.mid(open, comma - open).trimmed());
        position = comma + 1;
    }
    result.removeDuplicates();
    return result;
}

// The result has three parts in every case, all empty when there is no bracket pair, so callers
// can index it without checking its size.
QStringList omResText::parseCondition(const QString &condition)
{
    QString name;
    QString op;
    QString value;
    const int open = condition.indexOf(QLatin1Char('['));
    const int close = open < 0 ? -1 : condition.indexOf(QLatin1Char(']'), open);
    if (close >= 0) {
        name = condition.mid(open + 1, close - open - 1);
        op = operatorAt(condition, close + 1);
        value = condition.mid(close + 1 + op.size());
    }
    return {name, op, value};
}

// Repeats and order are kept: "[A]+[B]*[A]" gives A, B, A, and "[]" gives an empty name.
QStringList omResText::bracketNames(const QString &text)
{
    QStringList names;
    int position = 0;
    while (position < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), position);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        names.append(text.mid(open + 1, close - open - 1));
        position = close + 1;
    }
    return names;
}
