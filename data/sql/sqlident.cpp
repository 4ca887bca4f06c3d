/*
 * Parses table names, column names and ids from text into integers and builds names back from
 * those integers. Table and column parsing rest on parseId, whose strict form gives each id a
 * single spelling, so a parsed name rebuilds to the same text. Outputs are written only on
 * success.
 */
#include "data/sql/sqlident.h"

#include <QStringList>

namespace sqlIdent
{
namespace
{
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
}

bool parseId(const QString &text, int *id)
{
    // "07" is refused because it would name the same id as "7".
    if (!allDigits(text) || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && id)
        *id = value;
    return ok;
}

bool parseInt(const QString &text, int *value)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign is removed for the digit check only; a lone "-" leaves an empty text and fails.
    // Leading zeros pass here, unlike in parseId.
    if (!allDigits(negative ? text.mid(1) : text))
        return false;
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok && value)
        *value = parsed;
    return ok;
}

QString Table::sql() const
{
    return isLink() ? QStringLiteral("t%1_%2").arg(first).arg(second) : table(first);
}

bool parseTable(const QString &text, Table *out)
{
    if (!text.startsWith(QLatin1Char('t')))
        return false;
    const QStringList ids = text.mid(1).split(QLatin1Char('_'));
    Table parsed;
    // "t3_5" gives 3 and 5, while "t3_" fails on its empty second part and "t1_2_3" on the number
    // of parts.
    if (ids.size() > 2 || !parseId(ids.at(0), &parsed.first))
        return false;
    if (ids.size() == 2 && !parseId(ids.at(1), &parsed.second))
        return false;
    if (out)
        *out = parsed;
    return true;
}

bool parseObjectTable(const QString &text, int *objId)
{
    Table parsed;
    if (!parseTable(text, &parsed) || parsed.isLink())
        return false;
    if (objId)
        *objId = parsed.first;
    return true;
}

bool parseColumn(const QString &text, int *fieldId)
{
    return text.startsWith(QLatin1Char('f')) && parseId(text.mid(1), fieldId);
}

QString table(int objId) { return QStringLiteral("t%1").arg(objId); }
QString column(int fieldId) { return QStringLiteral("f%1").arg(fieldId); }
}
