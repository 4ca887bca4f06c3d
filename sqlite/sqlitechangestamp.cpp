#include "sqlite/sqlitechangestamp.h"

#include "sqlite/sqlitecipherdriver.h"

#include <QSqlDatabase>
#include <QVariant>

#include <sqlite3.h>

bool sqliteChangeStamp(const QSqlDatabase &db, SQLiteChangeStamp *stamp)
{
    const auto *driver = qobject_cast<const SQLiteCipherDriver *>(db.driver());
    sqlite3 *handle = driver && driver->isOpen() ? driver->handle().value<sqlite3 *>() : nullptr;
    if (!handle || !driver->openSerial() || !sqlite3_get_autocommit(handle))
        return false;
    // "data_version" starts a read of its own, so it sees every commit made
    // before it; the connection's own changes and schema changes it leaves out.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT data_version, schema_version FROM pragma_data_version, pragma_schema_version",
                           -1, &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    const bool read = sqlite3_step(statement) == SQLITE_ROW;
    SQLiteChangeStamp now;
    now.open = driver->openSerial();
    now.ownChanges = sqlite3_total_changes64(handle);
    if (read) {
        now.othersCommits = sqlite3_column_int64(statement, 0);
        now.schema = sqlite3_column_int64(statement, 1);
    }
    sqlite3_finalize(statement);
    if (!read)
        return false;
    *stamp = now;
    return true;
}
