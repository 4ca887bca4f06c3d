/*
 * Turns a number function marker into text: it cuts out the argument, looks up the total of that
 * name and formats its value with the function named before the parenthesis.
 */
#include "documents/totalfunction.h"

#include "formula/textfunc.h"

std::optional<QString> totalFunction::text(const QString &marker, const QHash<QString, QString> &totals, TextFunc &functions,
                            const QString &separator)
{
    const int open = marker.indexOf(QLatin1Char('('));
    // The last ")" counts, so an argument may hold parentheses itself.
    const int close = marker.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return std::nullopt;
    const QString argument = marker.mid(open + 1, close - open - 1);
    if (argument.contains(QLatin1Char('?')))
        return std::nullopt;
    const auto total = totals.constFind(QLatin1Char('[') + argument + QLatin1Char(']'));
    if (total == totals.constEnd())
        return std::nullopt;
    const QMap<QString, NumberFunction> table = functions.functionTable();
    // The lookup key includes the parenthesis: in "[NumW(total.Sum)]" `open` is 5, and five
    // characters from index 1 give "NumW(".
    const auto entry = table.constFind(marker.mid(1, open));
    if (entry == table.constEnd())
        return std::nullopt;
    // A copy, so taking out the separators leaves the caller's totals as they are.
    QString value = total.value();
    if (!separator.isEmpty())
        value.remove(separator);
    return functions.formatNumber(entry->code, entry->language, value, entry->capital);
}
