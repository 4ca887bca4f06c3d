/*
 * Tidies and repairs a project database through a connection that is set up afresh for each run.
 * optimizeProject loads the object definitions itself, syncs the sort indexes of the object tables
 * and then compacts the file. repairProject loads nothing: it works on the objects list, so
 * loadObjects has to come first or there is no table to probe. Rows found unreadable are left
 * behind when repairTable copies the others into a new table.
 */
#include "data/schema/dboptimizer.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/schema/schemasql.h"
#include "data/schema/schematransaction.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

static const char *const connectionName = "db_opt";

DBOptimizer::DBOptimizer(MainHost *parent) : QObject(parent), mainWindow(parent) {}

DBOptimizer::~DBOptimizer()
{
    for (omObject *object : qAsConst(objects))
        qDeleteAll(object->fields);
    qDeleteAll(objects);
}

void DBOptimizer::loadObjects(const QString &projectName)
{
    QByteArray bytes = projectSchema::readStructureFile(projectName);
    // Parsing sees just the bytes before the first NUL. When the text is empty or does not parse,
    // objects keeps what it held.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    if (bytes.isEmpty())
        return;
    QJsonObject document;
    omStructure structure;
    if (!omStructure::parseDocument(bytes, document, nullptr) || !structure.readStructure(document))
        return;
    objects.append(structure.objects);
    structure.objects.clear(); // now ours
}

QString DBOptimizer::databasePath(const QString &projectName) const
{
    return QDir(mainWindow->projectDir(projectName, false)).filePath(QStringLiteral("Veko6_0.vdb"));
}

bool DBOptimizer::openConnection(const QString &path)
{
    const QString name = QLatin1String(connectionName);
    if (QSqlDatabase::contains(name)) {
        // The false keeps database() from opening the old connection just to close it. This
        // temporary handle is gone by the next statement, as removeDatabase needs: Qt warns about
        // a connection that is still in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), name);
    db.setDatabaseName(path);
    return db.open();
}

// Each index run keeps only the index it makes: the table ends with the index
// of the second sort field.
QString DBOptimizer::syncObjectIndexes(QSqlDatabase db, const omObject *object)
{
    const QString table = object->tableName();
    // With either sort field at -1 the table loses its indexes: the empty keep name equals no
    // index name.
    if (object->sortField == -1 || object->sortField2 == -1) {
        projectSchema::dropStaleIndexes(db, table, QString());
        return QString();
    }
    const QString error = projectSchema::syncIndexes(db, table, object->sortField);
    if (!error.isEmpty())
        return error;
    return projectSchema::syncIndexes(db, table, object->sortField2);
}

bool DBOptimizer::optimizeProject(const QString &projectName)
{
    loadObjects(projectName);
    if (objects.isEmpty())
        return false;
    const QString path = databasePath(projectName);
    // SQLite normally creates a missing database file on opening, so the file is tested first; a
    // wrong path would otherwise leave an empty database behind.
    if (!QFile(path).open(QIODevice::ReadOnly))
        return false;
    if (!openConnection(path))
        return false;
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(connectionName), false);

    mainWindow->showProgress(1, 0, 0);
    mainWindow->setProgressText(trText(QStringLiteral("Creating indexes")));
    QString error;
    for (const omObject *object : qAsConst(objects)) {
        mainWindow->endProgress();
        error = syncObjectIndexes(db, object);
        if (!error.isEmpty())
            break;
    }
    mainWindow->setProgressText(trText(QStringLiteral("Compress database")));
    // Compacting is skipped after an index error, while the lines below still close the connection
    // and hide the progress display.
    if (error.isEmpty())
        projectSchema::vacuum(db);
    db.close();
    mainWindow->hideProgress();
    return error.isEmpty();
}

// The rows that cannot be read whole, among the row ids the table holds.
static QList<qint64> unreadableRows(QSqlDatabase db, const QString &table)
{
    QList<qint64> ids;
    {
        QSqlQuery list(db);
        list.setForwardOnly(true);
        if (!list.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(table)))
            return QList<qint64>();
        while (list.next())
            ids << list.value(0).toLongLong();
    }
    QList<qint64> bad;
    for (qint64 id : qAsConst(ids)) {
        QSqlQuery probe(db);
        probe.setForwardOnly(true);
        probe.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid == ?").arg(table));
        probe.addBindValue(id);
        // No row and no error means that the row is absent, not damaged. A failed exec or an error
        // while stepping marks the id as bad.
        if (!probe.exec() || (!probe.next() && probe.lastError().isValid()))
            bad << id;
    }
    return bad;
}

bool DBOptimizer::repairProject(const QString &projectName)
{
    if (!openConnection(databasePath(projectName)))
        return false;
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(connectionName), false);
    for (const omObject *object : qAsConst(objects)) {
        const QString table = object->tableName();
        QString error;
        // The count tests whether the table can be queried. If it fails, for instance because
        // there is no such table, the object is passed over.
        schemaSql::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}, &error);
        if (!error.isEmpty())
            continue;
        const QList<qint64> bad = unreadableRows(db, table);
        if (!bad.isEmpty())
            repairTable(db, table, bad);
    }
    db.close();
    return true;
}

QString DBOptimizer::repairTable(QSqlDatabase db, const QString &table, const QList<qint64> &badIds)
{
    QString error;
    const QString create = schemaSql::storedCreateStatement(db, table, &error);
    if (!error.isEmpty())
        return error;
    const QList<QPair<QString, QString>> indexes = schemaSql::tableIndexes(db, table, &error);
    if (!error.isEmpty())
        return error;
    QStringList ids;
    for (qint64 id : badIds)
        ids << QString::number(id);

    SchemaTransaction transaction(db);
    if (!transaction.begin())
        return transaction.error;
    // Read before the renames, while the name still means the damaged table. If the highest id,
    // say 20, is among the bad rows, the copy ends at 19 and SQLite would hand out 20 again
    // without the saved counter.
    const qint64 counter = schemaSql::sequenceValue(db, table);
    // For table t5 and bad ids 4 and 9 the copy takes the rows WHERE rowid NOT IN (4, 9). Renaming
    // the old table to t5_broken frees its name for t5_new, and the damaged table stays in the
    // database. The chain stops at the first failing step.
    bool ok = transaction.run(QStringLiteral("CREATE TABLE %1_new (%2)")
                                  .arg(table, schemaSql::declarationList(create)))
              && transaction.run(QStringLiteral("INSERT INTO %1_new SELECT * FROM %1 WHERE rowid "
                                                "NOT IN (%2)")
                                     .arg(table, ids.join(QLatin1String(", "))))
              && transaction.run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_broken").arg(table))
              && transaction.run(QStringLiteral("ALTER TABLE %1_new RENAME TO %1").arg(table))
              && schemaSql::keepSequence(transaction, table, counter);
    // The index went with the damaged table; the new one gets it back.
    for (int i = 0; ok && i < indexes.size(); ++i) {
        // Index names are unique in a SQLite database, so the index now attached to the broken
        // table must go before its CREATE statement, read ahead of the renames, can run again.
        ok = transaction.run(QStringLiteral("DROP INDEX %1").arg(schemaSql::quotedName(indexes.at(i).first)))
             && transaction.run(indexes.at(i).second);
    }
    if (!ok) {
        transaction.rollback();
        return transaction.error;
    }
    return transaction.commit() ? QString() : transaction.error;
}
