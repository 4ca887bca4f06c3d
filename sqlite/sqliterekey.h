#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// Stores the main database of a connection of the codec VFS under a new key (none
// when newKey is empty): SQLite's backup API copies it into a new file in the same
// folder (a rekeyCopy), keyed with newKey, which then replaces the original by a rename. Writers are
// kept out meanwhile. The connection goes on reading the replaced file and must be
// opened again. On failure the database is as it was and *message holds the reason.
bool sqliteRekey(sqlite3 *db, const QByteArray &newKey, QString *message);
