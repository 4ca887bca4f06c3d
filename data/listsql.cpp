/*
 * Runs a bound statement and logs a failure with its SQL text but without the bound values.
 * count() goes through run(), so a failed count is logged and then looks like an empty table to
 * the caller.
 */
#include "data/listsql.h"

#include "core/logger.h"
#include "data/schemasql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace listSql
{
bool run(QSqlQuery &query, const BoundSql &statement)
{
    // Has to be set before the statement is executed.
    query.setForwardOnly(true);
    if (schemaSql::exec(query, statement.text, statement.values))
        return true;
    if (logger *log = logger::instance())
        log->write(QStringLiteral("List query failed: %1 [%2]")
                       .arg(query.lastError().text(), statement.text));
    return false;
}

int count(const QSqlDatabase &db, const QString &table, const BoundSql &tail)
{
    QSqlQuery query(db);
    const BoundSql statement = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table) + tail;
    if (!run(query, statement) || !query.next())
        return 0;
    return query.value(0).toInt();
}
}
