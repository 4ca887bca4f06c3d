/*
 * Builds value answers and shortens runs of quotes.
 */
#include "data/engine/valueanswer.h"

#include "core/str.h"

namespace valueAnswer
{
QString success(int subKind, const QString &data)
{
    return Str::sepMessages() + QString::number(subKind) + Str::sepParts() + data;
}

QString failure(const QString &message) { return message + Str::sepMessages(); }

QString reduceQuotes(QString value)
{
    const QString three = QStringLiteral("\"\"\"");
    // Repeats because one pass is not enough: five quotes become four, then three, then two.
    while (value.contains(three))
        value.replace(three, QStringLiteral("\"\""));
    return value;
}
}
