#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One statement of a "VSQLITE" connection run many times with values bound
// straight from UTF-8 bytes and integers, without the Qt value and placeholder
// handling of QSqlQuery, or one whose many rows are read without a Qt value
// per cell. Bound text is not copied: it has to stay valid until run() returns.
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
    // Binds the values in order as the driver's queries do; false for a
    // value of another type than null, integer, double or text, or a count
    // that is not the statement's (the caller then takes QSqlQuery, whose
    // errors tell why). The values are kept until the next call.
    bool bindValues(const QVariantList &values);
    // Steps the statement to its end, then makes it ready for the next values.
    bool run();
    // Reading row by row: true while a row is there; at the end or on an
    // error false, with the error set in the latter case.
    bool next();
    qint64 columnInt64(int column) const;
    // True once the statement has sorted rows itself: no index gave their order.
    bool sorted() const;
    void finalize();
    QString lastError() const { return error; }

private:
    bool failed(const char *driverText, int code);

    sqlite3 *connection = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QString error;
    QVariantList kept; // the bound values, whose text SQLite reads in place
};
