#pragma once

#include "sqlite/sqlcachedresult.h"

#include <QSqlRecord>

struct sqlite3;
struct sqlite3_stmt;
class SQLiteCipherDriver;

// Runs one statement of a "VSQLITE" connection: UTF-16 prepare, positional binding,
// stepping, and the rows handed to the row cache.
class SQLiteResult : public SqlCachedResult
{
    friend class SQLiteCipherDriver;

public:
    explicit SQLiteResult(const SQLiteCipherDriver *driver);
    ~SQLiteResult() override;

    QVariant handle() const override;

protected:
    bool exec() override;
    bool prepare(const QString &query) override;
    bool reset(const QString &query) override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void virtual_hook(int id, void *data) override;
    void detachFromResultSet() override;
    bool gotoNext(ValueCache &values, int index) override;

private:
    sqlite3 *connection() const;
    SQLiteCipherDriver *ownDriver() const;
    void finalize();
    void fail(const char *text, int code);
    bool bindValues();
    bool fetchRow(ValueCache &values, int index, bool initial);
    void readColumn(ValueCache &values, int slot, int column);
    void fillColumnInfo(bool emptyResult);

    sqlite3_stmt *stmt = nullptr;
    QSqlRecord columnInfo;
    ValueCache firstRow;
    ValueCache boundKeep; // bound strings and blobs are bound without copying
    bool firstRowPending = false;
    bool firstRowStatus = false;
};
