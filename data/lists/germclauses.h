#pragma once

#include "data/sql/boundsql.h"

#include <QString>

#include <functional>

class MainHost;

// Filter and sort clauses of list queries over the table named `table`
// ("t<object id>"), as SQL text with bound values. The engine offers them as
// Germ::whereClause and the others; units below the engine include this.
struct GermClauses
{
    // The conditions of all filter items joined by " AND " (the caller puts
    // " WHERE " in front of a non-empty one); a record-to-select item sets
    // selectFlag to 0 and selectId to its record.
    static BoundSql whereClause(const QString &filter, int &selectFlag, int &selectId,
                                const QString &table);
    static BoundSql conditionClause(int type, const QString &column, const QString &value,
                                    const QString &table);
    // Whether a field of an object holds times (object id, field id).
    using TimeFields = std::function<bool(int, int)>;
    // The time fields of the project the host has open.
    static TimeFields timeFieldsOf(MainHost *host);
    // The query tail after "FROM <table>": the joins a sort through links
    // needs, the WHERE part and ORDER BY, whose last key is always the record
    // id so that pages keep one order. A time field sorts "HHmm" and the
    // "HH:mm" of records written by earlier cards as one form. `reversed`
    // gives the same rows in exactly the opposite order.
    static BoundSql orderClause(const QString &table, const QString &sort, const BoundSql &where,
                                const TimeFields &timeFields, bool reversed = false);
};
