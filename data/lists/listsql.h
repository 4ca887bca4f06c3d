#pragma once

#include "data/lists/germclauses.h"
#include "data/lists/listcolumns.h"
#include "data/sql/boundsql.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;
class omObject;

// The clauses, counts and endings shared by the list handlers.
namespace listSql
{
// The clauses of a list section over "t<object id>" or a link table
// "t<id>_<id>" (objId then -1): the filter's WHERE part
// (with " WHERE " in front when not empty), the record to select it names,
// and the tail of joins, WHERE part and ORDER BY that the sort adds.
struct Clauses {
    int objId = -1;
    QString table;
    int selectFlag = -1;
    int selectId = -1;
    BoundSql where;
    BoundSql tail;
    BoundSql reversedTail; // the same rows in the opposite order
    bool selects() const { return selectFlag != -1; }
};
// False when the table name is neither an object nor a link table.
bool clauses(const QString &table, const QString &filter, const QString &sort,
             const GermClauses::TimeFields &timeFields, Clauses *out);

// After a list has read its rows: the totals of a sixth section part (read
// over every filtered record) and the rows' link-path cells. `error` holds
// the text of the error box when either is malformed.
struct Ending {
    QString error;
    QString totals;
    bool haveTotals = false;
};
Ending finish(const QSqlDatabase &db, const Clauses &clauses, const QStringList &parts,
              const omObject *object, const ListColumns &columns, ListColumns::Parse parsed,
              QList<QStringList> *rows);
// "SELECT COUNT(*) FROM <table>" and the tail; 0 when the query fails. A
// whole table's count (no tail) is counted again only once the connection
// has seen a change of its database since the last count.
int count(const QSqlDatabase &db, const QString &table, const BoundSql &tail = BoundSql());
}
