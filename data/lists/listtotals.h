#pragma once

#include "data/sql/boundsql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class omObject;

// Column totals of a list: the sums of fields over every record that passes
// the filter, whatever total kind each item names.
class ListTotals
{
public:
    // Items "field id:kind" joined by "||:"; false when an item is not two
    // pieces or its field is no id.
    bool parse(const QString &text);
    bool isEmpty() const { return fields.isEmpty(); }

    // The sums joined by ",", each in fixed notation with its field's
    // decimals (a sum of no record is empty); false when the query gave no row.
    bool read(const QSqlDatabase &db, const QString &table, const BoundSql &where,
              const omObject *object, QString *text) const;

    // A section's totals part: false when it is malformed; `read` tells
    // whether sums came back into `text`.
    static bool readPart(const QSqlDatabase &db, const QString &part, const QString &table,
                         const BoundSql &where, const omObject *object, QString *text,
                         bool *read);

private:
    QList<int> fields;
};
