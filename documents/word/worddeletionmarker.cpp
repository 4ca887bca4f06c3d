/*
 * Reads deletion markers by plain string splitting, without touching Word or any shared state, and
 * answers 0 for text it cannot parse.
 */
#include "documents/word/worddeletionmarker.h"

#include <QStringList>

namespace {
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : 0;
}
}

bool wordDeletionMarker::isDeletionMarker(const QString &marker)
{
    const int open = marker.indexOf(QLatin1Char('('));
    return open > 0 && marker.mid(1, open) == QLatin1String("Del(") && marker.lastIndexOf(QLatin1Char(')')) > open;
}

int wordDeletionMarker::count(const QString &marker, const QMap<QString, QString> &recordValues)
{
    if (!isDeletionMarker(marker))
        return 0;
    const int open = marker.indexOf(QLatin1Char('('));
    const QString argument = marker.mid(open + 1, marker.lastIndexOf(QLatin1Char(')')) - open - 1);
    if (!argument.contains(QLatin1Char('?')))
        return wholeNumber(argument);
    // For "[Del(kind=2?5)]" the parts are "kind" and "2?5", then "2" and "5"; a record whose
    // "[kind]" is "2" gives 5. A value with its own "=", as in "kind=a=b?5", makes three parts and
    // gives 0.
    const QStringList fieldAndRest = argument.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (fieldAndRest.size() != 2)
        return 0;
    const QStringList valueAndCount = fieldAndRest.at(1).split(QLatin1Char('?'));
    if (valueAndCount.size() != 2)
        return 0;
    const QString key = QLatin1Char('[') + fieldAndRest.at(0) + QLatin1Char(']');
    // A field the record does not hold fails the condition; it is not taken as an empty value.
    const auto value = recordValues.constFind(key);
    if (value == recordValues.cend() || value.value() != valueAndCount.at(0))
        return 0;
    return wholeNumber(valueAndCount.at(1));
}
