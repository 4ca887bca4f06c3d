#include "data/lists/listquery.h"

#include "core/logger.h"
#include "data/schema/schemasql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace listQuery
{
bool run(QSqlQuery &query, const BoundSql &statement)
{
    query.setForwardOnly(true);
    if (schemaSql::exec(query, statement.text, statement.values))
        return true;
    if (logger *log = logger::instance())
        log->write(QStringLiteral("List query failed: %1 [%2]")
                       .arg(query.lastError().text(), statement.text));
    return false;
}
}
