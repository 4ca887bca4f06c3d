/*
 * Wraps one connection's transaction and keeps the error text of the step that failed. Statements
 * run through schemaSql::exec between begin and commit; a failed run does not roll back by itself,
 * so the caller has to.
 */
#include "data/schema/schematransaction.h"

#include "data/schema/schemasql.h"

#include <QSqlError>
#include <QSqlQuery>

bool SchemaTransaction::begin()
{
    if (db.transaction())
        return true;
    error = db.lastError().text();
    return false;
}

bool SchemaTransaction::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(db);
    if (!schemaSql::exec(query, statement, values)) {
        error = query.lastError().text();
        return false;
    }
    rowsAffected = query.numRowsAffected();
    return true;
}

bool SchemaTransaction::commit()
{
    if (db.commit())
        return true;
    // Read before the rollback, which may replace the connection's last error.
    error = db.lastError().text();
    db.rollback();
    return false;
}

void SchemaTransaction::rollback()
{
    db.rollback();
}
