#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class omObject;

// The functions that read and shape a local project's stored structure and
// tables. They keep no state between calls; each runs on the connection it is
// given. Object tables are "t%1" with the key "f0" and one column "f%1" per
// value-holding field; link tables are "t%1_%2"; indexes "index_%1_%2".
namespace projectSchema
{
// The uncompressed structure file "Veko6_0.vst" of a project (a folder inside
// the program's "Project" folder). Empty when the project name is not a plain
// folder name, the folder or file is missing, or the file is damaged or
// unpacks past omStructure::maxFileText; the error text then says why.
QByteArray readStructureFile(const QString &projectName, QString *error = nullptr);

// The critical box of the schema functions (through the main window).
void showError(const QString &text);

// Column declaration type of a field type; empty for types without a column.
QString columnType(int fieldType);

bool createObjTable(QSqlDatabase db, int objId);
// Creates the object's table, or adds the columns it lacks; failures are shown.
void syncObjTable(QSqlDatabase db, const omObject *object);
void addColumn(QSqlDatabase db, const QString &table, const QString &column, const QString &type);
void addFieldColumn(QSqlDatabase db, int objId, int fieldId, int fieldType);
void addFieldColumnToTable(QSqlDatabase db, const QString &table, int fieldId, int fieldType);
bool createLinkTable(QSqlDatabase db, int firstObjId, int secondObjId);
void dropTable(QSqlDatabase db, const QString &table);

// Index functions return an error text, empty on success.
QString syncIndexes(QSqlDatabase db, const QString &table, int fieldId);
QString dropStaleIndexes(QSqlDatabase db, const QString &table, const QString &keepIndex);
QString vacuum(QSqlDatabase db);

int recordCount(QSqlDatabase db, const QString &table);
// Record id -> value text of one column, in record id order.
QMap<int, QString> columnValues(QSqlDatabase db, const QString &table, int fieldId);
// (tag, table) -> column names in; value text -> (tag, record id text) out.
QMultiMap<QString, QPair<QString, QString>>
selectColumns(QSqlDatabase db, const QMultiMap<QPair<QString, QString>, QString> &request);

// Rebuilds of "t%1" (SQLite cannot drop columns); error text, empty on success.
QString rebuildObjTable(QSqlDatabase db, int objId, const QStringList &dropColumns);
QString keepColumns(QSqlDatabase db, int objId, const QStringList &keep);
// After an import of an older project: every ordinary object's table keeps
// only the columns of its fields. Reports nothing.
void pruneImportedTables(const QString &projectName, QSqlDatabase db);

// One embedded data set into "t%1"; records whose key field value is in the
// table already are skipped (key field -1: no test).
void insertEmbeddedRecords(QSqlDatabase db, int objId, const QList<QMap<int, QString>> &records,
                           int keyFieldId);
}
