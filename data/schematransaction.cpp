/*
 * Wraps one connection's transaction, preparing and binding each statement itself and keeping the
 * error text of a failed step. After a failed run the transaction is still open, and the caller
 * decides to roll back.
 */
#include "data/schematransaction.h"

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
    bool ok = query.prepare(statement);
    // Execution is skipped when prepare fails, so the error read below belongs to the step that
    // failed.
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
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
    error = db.lastError().text();
    db.rollback();
    return false;
}

void SchemaTransaction::rollback()
{
    db.rollback();
}
