/*
 * Runs one prepared SQLite statement directly on the driver's connection handle. After prepare(),
 * values are bound, and then either run() steps to the end or next() walks the rows while
 * columnInt64() reads the current one. Errors that SQLite returns go through failed(), which
 * stores the text for lastError() and drops the bindings.
 */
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
    // Empty text or a lone comment compiles to no statement. "SELECT 1; " passes because its tail
    // is blank, while a second statement or a trailing comment is refused.
    if (!stmt || (tail && !QByteArray(tail).trimmed().isEmpty())) {
        finalize();
        error = QCoreApplication::translate("SQLiteResult",
                                            "Unable to execute multiple statements at a time");
        return false;
    }
    return true;
}

// Positions count from 1. SQLite takes no new values while the statement is in the middle of its
// rows, so a reading loop has to reach the end first.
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

bool SQLiteBulkStatement::bindValues(const QVariantList &values)
{
    // The text binds below point into the strings of this list, which shares their data with the
    // caller's list and keeps it alive when the caller changes or drops its own.
    kept = values;
    if (!stmt || sqlite3_bind_parameter_count(stmt) != kept.size())
        return false;
    for (int i = 0; i < kept.size(); ++i) {
        const QVariant &value = kept.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (value.userType()) {
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, i + 1, value.toInt());
                break;
            // Unsigned values go in as 64 bits, since 4294967295 would not fit a 32-bit bind.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, i + 1, value.toDouble());
                break;
            case QMetaType::QString: {
                const auto *string = static_cast<const QString *>(value.constData());
                rc = sqlite3_bind_text16(stmt, i + 1, string->utf16(),
                                         string->size() * int(sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            default:
                // Drops the values bound before this one and leaves the error text as it was.
                sqlite3_clear_bindings(stmt);
                return false;
            }
        }
        if (rc != SQLITE_OK)
            return failed("Unable to bind parameters", rc);
    }
    return true;
}

bool SQLiteBulkStatement::next()
{
    if (!stmt) {
        error = QCoreApplication::translate("SQLiteResult", "No query");
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // sqlite3_reset() returns the code of the failed step and also readies the statement.
    if (rc != SQLITE_DONE)
        return failed("Unable to fetch row", sqlite3_reset(stmt));
    // The bindings stay, so a further call of next() runs the statement again from its first row.
    sqlite3_reset(stmt);
    return false;
}

// Columns count from 0, unlike bind positions. The value is there only while next() has just
// returned true, and NULL reads as 0.
qint64 SQLiteBulkStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(stmt, column);
}

bool SQLiteBulkStatement::sorted() const
{
    // The 0 leaves SQLite's counter running, so a sort in an earlier run still counts until the
    // statement is finalized.
    return stmt && sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 0) > 0;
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
    // A reset alone would keep the old bindings; once they are cleared, a parameter that is not
    // bound again is NULL.
    sqlite3_reset(stmt);
    // the bound bytes belong to the caller and go stale after this
    sqlite3_clear_bindings(stmt);
    return true;
}
