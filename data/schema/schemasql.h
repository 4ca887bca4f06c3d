#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QSqlQuery;
class SchemaTransaction;

// Small statement helpers shared by the schema functions and maintenance.
namespace schemaSql
{
// Prepares the statement, binds the values in order to its "?" and runs it.
bool exec(QSqlQuery &query, const QString &statement, const QVariantList &values);

// The first column of the first row. `error` gets the statement's error text
// (empty when it ran); `found` tells whether there was a row.
QVariant firstValue(QSqlDatabase db, const QString &statement,
                    const QVariantList &values = QVariantList(), QString *error = nullptr,
                    bool *found = nullptr);

// The CREATE statement SQLite keeps for a table.
QString storedCreateStatement(QSqlDatabase db, const QString &table, QString *error,
                              bool *found = nullptr);
// The text inside the outer parentheses of a CREATE statement; parentheses
// inside quotes or nested types do not end it.
QString declarationList(const QString &createStatement);

// The table's AUTOINCREMENT counter, 0 when it has none.
qint64 sequenceValue(QSqlDatabase db, const QString &table);
// Raises the table's counter to at least `counter` inside a transaction, so
// that a rebuilt table never hands out the id of a deleted record again.
bool keepSequence(SchemaTransaction &transaction, const QString &table, qint64 counter);

// A name read from the database file (which may come from an archive) as a
// quoted identifier.
QString quotedName(QString name);

// Names and CREATE statements of the table's own indexes.
QList<QPair<QString, QString>> tableIndexes(QSqlDatabase db, const QString &table,
                                            QString *error);
}
