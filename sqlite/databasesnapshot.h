#pragma once

#include <QHash>
#include <QString>

// Consistent copies of SQLite databases that connections of this thread hold
// open, for packing them without their journal.
namespace databaseSnapshot
{
// Canonical file path -> connection name, for every open SQLite connection of
// this thread that has a database file.
QHash<QString, QString> openFiles();
// Copies the connection's database into a new file at `copyPath` with
// SQLite's backup; false with an error text when the copy fails.
bool copy(const QString &connectionName, const QString &copyPath, QString *error);
}
