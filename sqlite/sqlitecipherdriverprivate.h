#pragma once

#include <QVector>

struct sqlite3;
class SQLiteResult;

// Shared by the driver and its results; not part of the driver's public header.
struct SQLiteCipherDriverPrivate
{
    sqlite3 *access = nullptr;
    QVector<SQLiteResult *> results; // live results, which finalize their statements at close
};
