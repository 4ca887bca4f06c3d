/*
 * Cuts condition texts and formulas apart by searching for square brackets from left to right. All
 * three public methods find a name through bracketsFrom, and the two for conditions then look for
 * an operator directly behind the "]".
 */
#include "model/forms/omrestext.h"

#include "core/enums.h"

namespace {

// The first operator, in matching order, with which the text begins at `from`.
QString operatorAt(const QString &text, int from)
{
    const QStringView rest = QStringView(text).mid(from);
    // The first match wins, so the order of the list matters: were ">" listed before ">=", the
    // text ">=5" would give ">" and leave "=5" as the value.
    for (const QString &op : Enums::conditionOperators()) {
        if (rest.startsWith(op))
            return op;
    }
    return QString();
}

// The next "[" from `from` and the first "]" after it; false when either is missing.
bool bracketsFrom(const QString &text, int from, int &open, int &close)
{
    open = text.indexOf(QLatin1Char('['), from);
    close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
    return close >= 0;
}

} // namespace

QStringList omResText::splitConditions(const QString &text)
{
    QStringList result;
    int position = 0;
    int open = -1;
    int close = -1;
    while (position < text.size() && bracketsFrom(text, position, open, close)) {
        if (operatorAt(text, close + 1).isEmpty())
            return QStringList();
        // An operator has at least one character, so the search can start behind it. In
        // "[A]>1,[B]>2" the "]" is at 2, the search starts at 4 and finds the comma at 5; the next
        // round starts at 6.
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

QStringList omResText::parseCondition(const QString &condition)
{
    QString name;
    QString op;
    QString value;
    int open = -1;
    int close = -1;
    if (bracketsFrom(condition, 0, open, close)) {
        name = condition.mid(open + 1, close - open - 1);
        op = operatorAt(condition, close + 1);
        // With an empty operator the value is everything behind the "]"; spaces are kept.
        value = condition.mid(close + 1 + op.size());
    }
    return {name, op, value};
}

QStringList omResText::bracketNames(const QString &text)
{
    QStringList names;
    int position = 0;
    int open = -1;
    int close = -1;
    while (position < text.size() && bracketsFrom(text, position, open, close)) {
        names.append(text.mid(open + 1, close - open - 1));
        position = close + 1;
    }
    return names;
}
