#pragma once

#include <QByteArray>

struct sqlite3;

// An SQLite VFS over the system's default one that encrypts the main database file and
// its rollback journal of a keyed connection (page format in sqlite/pagecodec.h).
// Files of unkeyed connections pass through unchanged. On a keyed file:
// - "PRAGMA journal_mode=WAL" and temporary data outside memory are refused, and a
//   write-ahead log is never opened;
// - memory-mapped reads are off, so every page goes through the codec;
// - a rollback journal is opened only when the key matches the file (or the file is
//   still empty), and an unkeyed connection opens no journal of an encrypted file, so
//   that a wrong key or none never plays a hot journal back into the database.

// The name of the VFS, registered with SQLite on the first call.
const char *codecVfsName();

// Keys the main database of a connection opened through the VFS, before it reads
// anything; an empty key leaves it unkeyed. SQLITE_MISUSE when the main database is
// not a file of this VFS (an in-memory database, another VFS).
int codecVfsSetKey(sqlite3 *db, const QByteArray &key);

// Gives the main database of `to` (a file of this VFS, not read yet) the key of the
// main database of `from`, so a copy made with the backup API stays encrypted. An
// unkeyed source, or one of another VFS, leaves `to` unkeyed.
int codecVfsCopyKey(sqlite3 *from, sqlite3 *to);
