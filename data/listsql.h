#pragma once

#include "data/boundsql.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

// Statements of the list handlers: bound values, and every failure written to
// the general log (the user sees the handler's own answer, not the SQL error).
namespace listSql
{
bool run(QSqlQuery &query, const BoundSql &statement);
// "SELECT COUNT(*) FROM <table>" and the tail; 0 when the query fails.
int count(const QSqlDatabase &db, const QString &table, const BoundSql &tail = BoundSql());
}
