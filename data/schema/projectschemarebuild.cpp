/*
 * Removes columns from object tables by rebuilding them. The stored CREATE statement is cut into
 * column declarations, the declarations are filtered by name, and replaceTable copies the data
 * into a table made from the rest. rebuildObjTable filters by the names to drop, keepColumns by
 * the names to keep; pruneImportedTables takes the latter from the fields in the structure file.
 */
#include "data/schema/projectschema.h"

#include "data/schema/schemasql.h"
#include "data/schema/schematransaction.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QJsonObject>

// The declarations of a stored CREATE statement, one whole declaration each.
static QStringList declarationsOf(const QString &createStatement)
{
    // Splitting at a comma, a blank and f relies on column names that start with f. From "f0
    // INTEGER PRIMARY KEY AUTOINCREMENT, f3 REAL default 0" come the f0 declaration and "3 REAL
    // default 0", and the loop gives the second its f back.
    QStringList pieces = schemaSql::declarationList(createStatement)
                             .split(QStringLiteral(", f"), Qt::SkipEmptyParts);
    for (QString &piece : pieces) {
        if (!piece.startsWith(QLatin1Char('f')))
            piece.prepend(QLatin1Char('f'));
    }
    return pieces;
}

static bool startsWithColumn(const QString &declaration, const QStringList &names,
                             bool orUnderscore)
{
    for (const QString &name : names) {
        // The blank after the name keeps f1 from matching f12. With orUnderscore, f1 also covers
        // names that go on with an underscore, such as f1_2.
        if (declaration.startsWith(name + QLatin1Char(' '))
            || (orUnderscore && declaration.startsWith(name + QLatin1Char('_'))))
            return true;
    }
    return false;
}

// Copies "t%1" into a new table with the kept declarations and puts it in the
// old one's place, in one transaction. The AUTOINCREMENT counter goes over too.
static QString replaceTable(QSqlDatabase db, int objId, const QStringList &declarations)
{
    const QString table = QStringLiteral("t%1").arg(objId);
    QStringList columns;
    // The first word of a declaration is the column name. Listing the names in declaration order
    // makes the SELECT below fit the new table, as INSERT matches by position.
    for (const QString &declaration : declarations)
        columns << declaration.section(QLatin1Char(' '), 0, 0);
    const QString joined = declarations.join(QLatin1String(", "));
    const bool counted = joined.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    SchemaTransaction transaction(db);
    if (!transaction.begin())
        return transaction.error;
    // The counter must be read before DROP TABLE, because SQLite deletes the table's sequence
    // entry along with it. The indexes of the old table go too; syncIndexes is what makes a sort
    // index again.
    const qint64 counter = schemaSql::sequenceValue(db, table);
    const bool ok =
        transaction.run(QStringLiteral("CREATE TABLE %1_new (%2)").arg(table, joined))
        && transaction.run(QStringLiteral("INSERT INTO %1_new SELECT %2 FROM %1")
                               .arg(table, columns.join(QLatin1String(", "))))
        && transaction.run(QStringLiteral("DROP TABLE %1").arg(table))
        && transaction.run(QStringLiteral("ALTER TABLE %1_new RENAME TO %1").arg(table))
        && (!counted || schemaSql::keepSequence(transaction, table, counter));
    if (!ok) {
        transaction.rollback();
        return transaction.error;
    }
    return transaction.commit() ? QString() : transaction.error;
}

QString projectSchema::rebuildObjTable(QSqlDatabase db, int objId, const QStringList &dropColumns)
{
    QString error;
    const QString create = schemaSql::storedCreateStatement(db, QStringLiteral("t%1").arg(objId), &error);
    if (!error.isEmpty())
        return error;
    QStringList kept;
    for (const QString &declaration : declarationsOf(create)) {
        if (!startsWithColumn(declaration, dropColumns, true))
            kept << declaration;
    }
    return replaceTable(db, objId, kept);
}

QString projectSchema::keepColumns(QSqlDatabase db, int objId, const QStringList &keep)
{
    QString error;
    bool found = false;
    const QString create =
        schemaSql::storedCreateStatement(db, QStringLiteral("t%1").arg(objId), &error, &found);
    // Without a stored statement there is nothing to rebuild. The error may be empty then, and
    // pruneImportedTables goes on with the next object.
    if (!found)
        return error;
    // The key column is added to the names so that record ids survive the copy even if the caller
    // does not list f0.
    const QStringList names = QStringList(keep) << QStringLiteral("f0");
    QStringList kept;
    for (const QString &declaration : declarationsOf(create)) {
        if (startsWithColumn(declaration, names, false))
            kept << declaration;
    }
    return replaceTable(db, objId, kept);
}

void projectSchema::pruneImportedTables(const QString &projectName, QSqlDatabase db)
{
    // The import has written the converted structure by now: its objects
    // name the columns that stay.
    QByteArray bytes = readStructureFile(projectName);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QJsonObject document;
    omStructure structure;
    if (bytes.isEmpty() || !omStructure::parseDocument(bytes, document, nullptr)
        || !structure.readStructure(document))
        return;
    for (const omObject *object : qAsConst(structure.objects)) {
        if (object->id == 0 || object->type != 1)
            continue;
        QStringList keep;
        // Fields without a column do no harm here: a name that matches no declaration is simply
        // not used.
        for (const omField *field : object->fields)
            keep << QStringLiteral("f%1").arg(field->id);
        // The first failure ends the run. Tables rebuilt before it stay rebuilt, as each had its
        // own transaction.
        if (!keepColumns(db, object->id, keep).isEmpty())
            return;
    }
}
