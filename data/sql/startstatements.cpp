/*
 * Executes the statements one by one and stops at the first failure, without undoing the earlier
 * ones.
 */
#include "data/sql/startstatements.h"

#include <QSqlQuery>

bool runStartStatements(QSqlDatabase db, const QStringList &statements)
{
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            return false;
    }
    return true;
}
