#pragma once

#include <QSqlError>

struct sqlite3;

// An error of the driver or its results: the driver text, SQLite's current UTF-16
// message of the connection as the database text, and the result code in decimal
// (none when code is negative).
QSqlError sqliteError(sqlite3 *db, const QString &driverText, QSqlError::ErrorType type,
                      int code = -1);
