#pragma once

#include <QVector>
#include <QtGlobal>

struct sqlite3;
class SQLiteResult;

// Shared by the driver and its results; not part of the driver's public header.
struct SQLiteCipherDriverPrivate
{
    sqlite3 *access = nullptr;
    quint64 openSerial = 0; // of the open connection; no other open shares it
    QVector<SQLiteResult *> results; // live results, which finalize their statements at close
};
