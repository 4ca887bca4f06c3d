/*
 * Reads one deletion marker, in its plain or its conditional form, and reports through the result
 * whether it takes part and through count how much goes with it.
 */
#include "documents/writer/writerdeletion.h"

#include "documents/word/worddeletionmarker.h"

#include <QStringList>

namespace {
// A count other than 0, in decimal.
bool countOf(const QString &text, int *count)
{
    // The whole text must be a number, so "5x" fails just as "0" does.
    bool ok = false;
    *count = text.toInt(&ok, 10);
    return ok && *count != 0;
}
}

bool writerDeletion::entry(const QString &marker, const QMap<QString, QString> &recordValues, int *count)
{
    *count = 0;
    if (!wordDeletionMarker::isDeletionMarker(marker))
        return false;
    const int open = marker.indexOf(QLatin1Char('('));
    // Up to the last closing bracket, so a value may contain brackets itself.
    const QString argument = marker.mid(open + 1, marker.lastIndexOf(QLatin1Char(')')) - open - 1);
    if (!argument.contains(QLatin1Char('?')))
        return countOf(argument, count);
    // "City=?5" still gives two parts, "City" and "?5", and so tests for an empty value.
    const QStringList fieldAndRest = argument.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (fieldAndRest.size() != 2)
        return false;
    const QStringList valueAndCount = fieldAndRest.at(1).split(QLatin1Char('?'));
    if (valueAndCount.size() != 2)
        return false;
    const auto value = recordValues.constFind(QLatin1Char('[') + fieldAndRest.at(0) + QLatin1Char(']'));
    if (value == recordValues.cend())
        return false;
    if (value.value() != valueAndCount.at(0)) {
        *count = 0;
        // The rule was understood but does not apply; its count is not even read.
        return true;
    }
    return countOf(valueAndCount.at(1), count);
}
