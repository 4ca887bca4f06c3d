#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// Consistent copies of SQLite databases that connections of this thread hold
// open, for packing them without their journal, and the journal a killed
// transaction can leave.
namespace databaseSnapshot
{
// Canonical file path -> connection name, for every open SQLite connection of
// this thread that has a database file.
QHash<QString, QString> openFiles();
// Copies the connection's database into a new file at `copyPath` with
// SQLite's backup; false with an error text when the copy fails.
bool copy(const QString &connectionName, const QString &copyPath, QString *error);
// Removes the database's journal when it belongs to no transaction: a process
// killed before its transaction wrote to the database leaves a journal that
// SQLite ignores (it is not hot) and keeps until the next write. True when
// such a journal went.
bool removeStaleJournal(const QSqlDatabase &db);
}
