#pragma once

#include <QtGlobal>

class QSqlDatabase;

// What an open "VSQLITE" connection has seen of its main database. Two equal
// stamps of one open mean that no row and no table of it changed in between,
// through this connection or any other: what was read after the first still
// holds.
struct SQLiteChangeStamp
{
    quint64 open = 0;        // the driver's serial of the open
    qint64 ownChanges = -1;  // rows this connection changed
    qint64 othersCommits = -1; // "data_version": commits of other connections
    qint64 schema = -1;      // "schema_version"

    bool operator==(const SQLiteChangeStamp &other) const
    {
        return open == other.open && ownChanges == other.ownChanges && othersCommits == other.othersCommits
               && schema == other.schema;
    }
    bool operator!=(const SQLiteChangeStamp &other) const { return !(*this == other); }
};

// False, and the stamp left, for a connection that is no open "VSQLITE" one
// or that is inside a transaction (what it reads there may be rolled back).
bool sqliteChangeStamp(const QSqlDatabase &db, SQLiteChangeStamp *stamp);
