/*
 * Creates, extends and drops the object and link tables and reads columns back from them.
 * syncObjTable turns an object's fields into column declarations by way of columnType, then either
 * creates the table or has addMissingColumns supply what it lacks. Single statements go through
 * execute, while a group of added columns shares one transaction. Most failures are shown to the
 * user with showError, but addColumn and the reading functions stay silent.
 */
#include "data/schema/projectschema.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/schema/schemasql.h"
#include "data/schema/schematransaction.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// The log is used when there is no main window; with neither, the text is lost.
void projectSchema::showError(const QString &text)
{
    if (MainHost *host = MainHost::instance())
        host->message(text);
    else if (logger *log = logger::instance())
        log->write(text);
}

QString projectSchema::columnType(int fieldType)
{
    // The defaults also apply to rows that exist when a column is added later: they read as empty
    // text or 0. An FT_Object column has no default, so such rows hold NULL there.
    switch (fieldType) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Time:
    case Enums::FT_Radio:
    case Enums::FT_Composite:
    case Enums::FT_Combi:
    case Enums::FT_File:
    case Enums::FT_Period:
    case Enums::FT_Execute:
        return QStringLiteral("TEXT default \"\"");
    case Enums::FT_Number:
    case Enums::FT_Calc:
        return QStringLiteral("REAL default 0");
    case Enums::FT_Date:
        return QStringLiteral("INTEGER default 0");
    case Enums::FT_Object:
        return QStringLiteral("INTEGER");
    default:
        return QString();
    }
}

static bool execute(QSqlDatabase db, const QString &statement, QString *error = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    // The text is written on failure alone, so a caller that tests it must start with an empty
    // string.
    if (error)
        *error = query.lastError().text();
    return false;
}

bool projectSchema::createObjTable(QSqlDatabase db, int objId)
{
    QString error;
    // IF NOT EXISTS makes this succeed for a table that is there already, whose columns then stay
    // as they are.
    if (execute(db,
                QStringLiteral("CREATE TABLE IF NOT EXISTS t%1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT)")
                    .arg(objId),
                &error))
        return true;
    showError(trText(QStringLiteral("Create table error: %1.")).arg(error));
    return false;
}

// The column names a table has now.
static QSet<QString> existingColumns(QSqlDatabase db, const QString &table, QString *error)
{
    QSet<QString> names;
    QSqlQuery query(db);
    // table_info gives one row per column, with the name in field 1. For a table that does not
    // exist it gives no rows and no error, so the caller must know that the table is there;
    // syncObjTable counts it first.
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        *error = query.lastError().text();
        return names;
    }
    while (query.next())
        names.insert(query.value(1).toString());
    return names;
}

// Only the missing columns are added, so that any failing ALTER is a real
// failure (locked, disk full) and is reported.
static void addMissingColumns(QSqlDatabase db, const QString &table,
                              const QList<QPair<int, QString>> &columns)
{
    QString error;
    const QSet<QString> existing = existingColumns(db, table, &error);
    if (!error.isEmpty()) {
        projectSchema::showError(error);
        return;
    }
    QStringList statements;
    for (const auto &column : columns) {
        const QString name = QStringLiteral("f%1").arg(column.first);
        // If t5 has f0 and f1 and the fields are 1 and 4, with 4 a number, the single statement is
        // ALTER TABLE t5 ADD f4 REAL default 0.
        if (!existing.contains(name))
            statements << QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, name, column.second);
    }
    if (statements.isEmpty())
        return;
    SchemaTransaction transaction(db);
    bool ok = transaction.begin();
    // Stops at the first failing ALTER. SQLite rolls back schema changes too, so the table gets
    // the missing columns together or stays as it was.
    for (int i = 0; ok && i < statements.size(); ++i)
        ok = transaction.run(statements.at(i));
    if (ok) {
        ok = transaction.commit();
    } else {
        transaction.rollback();
    }
    if (!ok)
        projectSchema::showError(trText(QStringLiteral("Edit table error: %1.")).arg(transaction.error));
}

void projectSchema::syncObjTable(QSqlDatabase db, const omObject *object)
{
    const QString table = object->tableName();
    QString error;
    const int count = schemaSql::firstValue(db,
                                            QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                                           "WHERE tbl_name = ? AND type = 'table'"),
                                            {table}, &error)
                          .toInt();
    if (!error.isEmpty()) {
        showError(error);
        return;
    }

    QList<QPair<int, QString>> columns; // field id, type text
    for (const omField *field : object->fields) {
        if (!omField::isOwnValueType(field->type))
            continue;
        const QString type = columnType(field->type);
        // The column list is finished before the schema is touched, so an unknown type leaves the
        // table uncreated or unchanged instead of half built.
        if (type.isEmpty()) {
            showError(trText(QStringLiteral("Unknown database type: "))
                      + Enums::fieldTypeName(field->type));
            return;
        }
        columns.append({field->id, type});
    }

    if (count > 0) {
        addMissingColumns(db, table, columns);
        return;
    }
    // Declarations are joined with a comma and a blank, and column names start with f.
    // declarationsOf in the rebuild code splits the stored statement at that pattern, so the two
    // have to change together.
    QStringList declarations{QStringLiteral("f0 INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const auto &column : qAsConst(columns))
        declarations << QStringLiteral("f%1 %2").arg(column.first).arg(column.second);
    if (!execute(db,
                 QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                     .arg(table, declarations.join(QLatin1String(", "))),
                 &error))
        showError(trText(QStringLiteral("Create table error: %1.")).arg(error));
}

void projectSchema::addColumn(QSqlDatabase db, const QString &table, const QString &column,
                              const QString &type)
{
    // No error text is fetched: a failure, such as a column that exists already, goes unnoticed by
    // the caller.
    execute(db, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, type));
}

void projectSchema::addFieldColumn(QSqlDatabase db, int objId, int fieldId, int fieldType)
{
    addFieldColumnToTable(db, QStringLiteral("t%1").arg(objId), fieldId, fieldType);
}

void projectSchema::addFieldColumnToTable(QSqlDatabase db, const QString &table, int fieldId,
                                          int fieldType)
{
    addColumn(db, table, QStringLiteral("f%1").arg(fieldId), columnType(fieldType));
}

bool projectSchema::createLinkTable(QSqlDatabase db, int firstObjId, int secondObjId)
{
    QString error;
    // The order of the ids is part of the name: 3 and 7 give t3_7, while 7 and 3 give the separate
    // table t7_3.
    if (execute(db,
                QStringLiteral("CREATE TABLE IF NOT EXISTS t%1_%2 (f0 INTEGER PRIMARY KEY "
                               "AUTOINCREMENT, f1 INTEGER NOT NULL, f2 INTEGER NOT NULL)")
                    .arg(firstObjId)
                    .arg(secondObjId),
                &error))
        return true;
    showError(trText(QStringLiteral("Create table error: %1.")).arg(error));
    return false;
}

void projectSchema::dropTable(QSqlDatabase db, const QString &table)
{
    QString error;
    // Without IF EXISTS, dropping a table that is not there counts as a failure and is shown.
    if (!execute(db, QStringLiteral("DROP TABLE %1").arg(table), &error))
        showError(trText(QStringLiteral("Delete table error: %1.")).arg(error));
}

int projectSchema::recordCount(QSqlDatabase db, const QString &table)
{
    return schemaSql::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QMap<int, QString> projectSchema::columnValues(QSqlDatabase db, const QString &table, int fieldId)
{
    QMap<int, QString> values;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed query gives the same empty map as an empty table. NULL values come out as empty
    // text.
    if (!query.exec(QStringLiteral("SELECT f0, f%2 FROM %1 ORDER BY f0").arg(table).arg(fieldId)))
        return values;
    while (query.next())
        values.insert(query.value(0).toInt(), query.value(1).toString());
    return values;
}

QMultiMap<QString, QPair<QString, QString>>
projectSchema::selectColumns(QSqlDatabase db,
                             const QMultiMap<QPair<QString, QString>, QString> &request)
{
    QMultiMap<QString, QPair<QString, QString>> found;
    // Each pair of tag and table is queried once for its requested columns; a pair whose query
    // fails adds nothing to the result.
    const QList<QPair<QString, QString>> keys = request.uniqueKeys();
    for (const auto &key : keys) {
        QStringList columns = request.values(key);
        std::reverse(columns.begin(), columns.end()); // values() gives the last insert first
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0, %2 FROM %1")
                            .arg(key.second, columns.join(QLatin1String(", ")))))
            continue;
        while (query.next()) {
            const QString recordId = query.value(0).toString();
            // Field 0 is the record id, so the requested columns start at 1.
            for (int i = 1; i <= columns.size(); ++i) {
                const QString value = query.value(i).toString();
                // Empty and NULL values are left out. With tag a, record 12 holding "red" in f1
                // and nothing in f2 adds one entry, "red" -> (a, 12). Equal values from other
                // records or columns add further entries, and the entry does not tell which column
                // it came from.
                if (!value.isEmpty())
                    found.insert(value, {key.first, recordId});
            }
        }
    }
    return found;
}
