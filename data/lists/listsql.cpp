#include "data/lists/listsql.h"

#include "core/str.h"
#include "data/lists/germclauses.h"
#include "data/lists/listquery.h"
#include "data/lists/listtotals.h"
#include "data/schema/schemasql.h"
#include "data/sql/sqlident.h"
#include "sqlite/sqlitechangestamp.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace
{
// Whole-table counts with what their connection had seen of the database: a
// page turn over a table nobody changed does not count it again. Per thread,
// as the connections are.
struct TableCount {
    SQLiteChangeStamp stamp;
    int count = 0;
};
using TableKey = QPair<quint64, QString>; // (open serial, table)
thread_local QHash<TableKey, TableCount> tableCounts;
const int maxTableCounts = 64;
}

namespace listSql
{
bool clauses(const QString &table, const QString &filter, const QString &sort,
             const GermClauses::TimeFields &timeFields, Clauses *out)
{
    Clauses c;
    sqlIdent::Table parsed;
    if (!sqlIdent::parseTable(table, &parsed))
        return false;
    // A link table's records are the link object's; its id is not in the name.
    c.objId = parsed.isLink() ? -1 : parsed.first;
    c.table = parsed.sql();
    c.where = GermClauses::whereClause(filter, c.selectFlag, c.selectId, c.table);
    if (!c.where.isEmpty())
        c.where = QStringLiteral(" WHERE ") + c.where;
    c.tail = GermClauses::orderClause(c.table, sort, c.where, timeFields);
    c.reversedTail = GermClauses::orderClause(c.table, sort, c.where, timeFields, true);
    *out = c;
    return true;
}

int count(const QSqlDatabase &db, const QString &table, const BoundSql &tail)
{
    // Only the whole table's count is kept: a filter may hold values that
    // change with the clock.
    SQLiteChangeStamp stamp;
    const bool kept = tail.isEmpty() && tail.values.isEmpty() && sqliteChangeStamp(db, &stamp);
    const TableKey key(stamp.open, table);
    if (kept) {
        const auto found = tableCounts.constFind(key);
        if (found != tableCounts.constEnd() && found->stamp == stamp)
            return found->count;
    }
    QSqlQuery query(db);
    const BoundSql statement = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table) + tail;
    if (!listQuery::run(query, statement) || !query.next())
        return 0;
    const int counted = query.value(0).toInt();
    if (kept) {
        if (tableCounts.size() >= maxTableCounts)
            tableCounts.clear();
        tableCounts.insert(key, TableCount{stamp, counted});
    }
    return counted;
}

Ending finish(const QSqlDatabase &db, const Clauses &clauses, const QStringList &parts,
              const omObject *object, const ListColumns &columns, ListColumns::Parse parsed,
              QList<QStringList> *rows)
{
    Ending ending;
    if (parts.size() == 6
        && !ListTotals::readPart(db, parts.at(5), clauses.table, clauses.where, object,
                                 &ending.totals, &ending.haveTotals))
        ending.error = Str::wrongRequestFormat();
    else if (parsed == ListColumns::BadPath)
        ending.error = Str::dataReadError();
    else
        columns.fillPaths(db, *rows);
    return ending;
}
}
