/*
 * Has SQLite call back as each statement starts on a Qt connection's native handle and collects
 * the expanded text, leaving out trigger comments. The recorder's own address is the callback
 * context, so it has to be destroyed before the connection closes.
 */
#include "tests/support/data/statementrecorder.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

StatementRecorder::StatementRecorder(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Checked before the cast, since another driver's handle would be read as the wrong pointer
    // type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (connection && sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &StatementRecorder::traced, this)
                          != SQLITE_OK)
        connection = nullptr;
}

StatementRecorder::~StatementRecorder()
{
    if (connection)
        sqlite3_trace_v2(connection, 0, nullptr, nullptr);
}

int StatementRecorder::traced(unsigned type, void *context, void *statement, void *sql)
{
    // Statements of triggers come as "-- " comments; they run inside their statement.
    if (type != SQLITE_TRACE_STMT || qstrncmp(static_cast<const char *>(sql), "--", 2) == 0)
        return 0;
    // SQLite allocates this text, hence sqlite3_free; null means no memory or a text over the
    // length limit.
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    auto *recorder = static_cast<StatementRecorder *>(context);
    if (!expanded) {
        recorder->lost = true;
        return 0;
    }
    recorder->recorded << QString::fromUtf8(expanded);
    sqlite3_free(expanded);
    return 0;
}
