/*
 * Turns the totals part of a list section into a single SUM query over the filtered records and a
 * comma-joined text. readPart() parses first and then reads: a malformed part makes it return
 * false, while a failed query still returns true and is told through `read`. The parsed field ids
 * are the state between the two steps, so parse() has to precede read().
 */
#include "data/lists/listtotals.h"

#include "core/str.h"
#include "data/lists/listquery.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// Text without items is well formed and leaves the list empty. "5:1" keeps field 5 and drops the
// second piece; "5:" splits into one piece and fails.
bool ListTotals::parse(const QString &text)
{
    fields.clear();
    for (const QString &item : text.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList pieces = item.split(Str::colon(), Qt::SkipEmptyParts);
        int field = -1;
        if (pieces.size() != 2 || !sqlIdent::parseId(pieces.at(0), &field))
            return false;
        fields << field;
    }
    return true;
}

namespace
{
// -1 stands for a field that is missing or is neither a number nor a calculated one; read() then
// writes its sum without fixed decimals.
int decimalsOf(const omObject *object, int fieldId)
{
    const omField *field = omObject::fieldById(object, fieldId);
    if (const auto *number = dynamic_cast<const omNumberField *>(field))
        return number->decimals;
    if (const auto *calc = dynamic_cast<const omCalcField *>(field))
        return calc->decimals;
    return -1;
}
}

bool ListTotals::read(const QSqlDatabase &db, const QString &table, const BoundSql &where,
                      const omObject *object, QString *text) const
{
    QStringList sums;
    for (int field : fields)
        sums << QStringLiteral("SUM(%1.%2)").arg(table, sqlIdent::column(field));
    QSqlQuery query(db);
    // An empty field list would leave nothing after SELECT, so readPart() tests isEmpty() first.
    const BoundSql statement =
        QStringLiteral("SELECT %1 FROM %2").arg(sums.join(QStringLiteral(", ")), table) + where;
    if (!listQuery::run(query, statement) || !query.next())
        return false;
    QStringList texts;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant sum = query.value(i);
        const int decimals = decimalsOf(object, fields.at(i));
        texts << (sum.isNull() || decimals < 0 ? dbText::value(sum)
                                               : dbText::fixed(sum.toDouble(), decimals));
    }
    *text = texts.join(Str::comma());
    return true;
}

bool ListTotals::readPart(const QSqlDatabase &db, const QString &part, const QString &table,
                          const BoundSql &where, const omObject *object, QString *text,
                          bool *read)
{
    ListTotals totals;
    if (!totals.parse(part))
        return false;
    *read = !totals.isEmpty() && totals.read(db, table, where, object, text);
    return true;
}
