#include "sqlite/sqlitebulkstatement.h"

#include "sqlite/sqlitecipherdriver.h"
#include "sqlite/sqliteerror.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QVariant>

#include <sqlite3.h>

SQLiteBulkStatement::~SQLiteBulkStatement() { finalize(); }

void SQLiteBulkStatement::finalize()
{
    if (stmt) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

bool SQLiteBulkStatement::failed(const char *driverText, int code)
{
    error = sqliteError(connection, QCoreApplication::translate("SQLiteResult", driverText),
                        QSqlError::StatementError, code)
                .text();
    // no bytes of a failed line stay bound
    if (stmt)
        sqlite3_clear_bindings(stmt);
    return false;
}

bool SQLiteBulkStatement::prepare(const QSqlDatabase &db, const QString &sql)
{
    finalize();
    error.clear();
    auto *driver = qobject_cast<SQLiteCipherDriver *>(db.driver());
    connection = driver && db.isOpen() ? qvariant_cast<sqlite3 *>(driver->handle()) : nullptr;
    if (!connection) {
        error = QCoreApplication::translate("SQLiteResult", "No query");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection, text.constData(), text.size() + 1, &stmt, &tail);
    if (rc != SQLITE_OK)
        return failed("Unable to execute statement", rc);
    if (!stmt || (tail && !QByteArray(tail).trimmed().isEmpty())) {
        finalize();
        error = QCoreApplication::translate("SQLiteResult",
                                            "Unable to execute multiple statements at a time");
        return false;
    }
    return true;
}

bool SQLiteBulkStatement::bindText(int position, const char *utf8, int size)
{
    const int rc = sqlite3_bind_text(stmt, position, utf8, size, SQLITE_STATIC);
    return rc == SQLITE_OK || failed("Unable to bind parameters", rc);
}

bool SQLiteBulkStatement::bindInt(int position, qint64 value)
{
    const int rc = sqlite3_bind_int64(stmt, position, value);
    return rc == SQLITE_OK || failed("Unable to bind parameters", rc);
}

bool SQLiteBulkStatement::run()
{
    if (!stmt) {
        error = QCoreApplication::translate("SQLiteResult", "No query");
        return false;
    }
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        return failed("Unable to fetch row", sqlite3_reset(stmt)); // ready for the next run
    sqlite3_reset(stmt);
    // the bound bytes belong to the caller and go stale after this
    sqlite3_clear_bindings(stmt);
    return true;
}
