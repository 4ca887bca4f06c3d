#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Runs the program's start statements ("DbStart") on a freshly opened project
// connection, in order; false at the first that fails.
bool runStartStatements(QSqlDatabase db, const QStringList &statements);
