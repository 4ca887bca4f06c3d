#pragma once

#include "data/sql/boundsql.h"

class QSqlQuery;

// Runs the statements of the list handlers forward only, with their bound
// values; a failure is written to the general log with the statement (the user
// sees the handler's own answer, not the SQL error).
namespace listQuery
{
bool run(QSqlQuery &query, const BoundSql &statement);
}
