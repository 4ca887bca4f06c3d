#pragma once

#include <QString>
#include <QtGlobal>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One statement of a "VSQLITE" connection run many times with values bound
// straight from UTF-8 bytes and integers, without the Qt value and placeholder
// handling of QSqlQuery. Bound text is not copied: it has to stay valid until
// run() returns.
class SQLiteBulkStatement
{
public:
    SQLiteBulkStatement() = default;
    ~SQLiteBulkStatement();
    Q_DISABLE_COPY(SQLiteBulkStatement)

    // False with the error set when the connection is no open "VSQLITE" one or
    // the text is no single statement.
    bool prepare(const QSqlDatabase &db, const QString &sql);
    bool bindText(int position, const char *utf8, int size);
    bool bindInt(int position, qint64 value);
    // Steps the statement to its end, then makes it ready for the next values.
    bool run();
    void finalize();
    QString lastError() const { return error; }

private:
    bool failed(const char *driverText, int code);

    sqlite3 *connection = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QString error;
};
