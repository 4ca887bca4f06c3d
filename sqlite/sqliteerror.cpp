/*
 * Builds a Qt error from the connection's latest message, so it must run before another SQLite
 * call replaces that message.
 */
#include "sqlite/sqliteerror.h"

#include <sqlite3.h>

QSqlError sqliteError(sqlite3 *db, const QString &driverText, QSqlError::ErrorType type, int code)
{
    const auto *message = static_cast<const QChar *>(sqlite3_errmsg16(db));
    return QSqlError(driverText, message ? QString(message) : QString(), type,
                     code < 0 ? QString() : QString::number(code));
}
