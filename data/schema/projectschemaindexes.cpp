/*
 * Keeps a table's indexes down to the wanted one and compacts the database. syncIndexes has
 * dropStaleIndexes clear the others before it creates its own.
 */
#include "data/schema/projectschema.h"

#include "data/schema/schemasql.h"
#include "data/schema/schematransaction.h"

#include <QSqlError>
#include <QSqlQuery>

QString projectSchema::syncIndexes(QSqlDatabase db, const QString &table, int fieldId)
{
    // mid(1) cuts the leading t: table t5 with field 3 gives index_5_3, link table t5_7 with field
    // 1 gives index_5_7_1.
    const QString index = QStringLiteral("index_%1_%2").arg(table.mid(1)).arg(fieldId);
    dropStaleIndexes(db, table, index);
    QSqlQuery query(db);
    // LOCALE is not a collation built into SQLite; the connection has to provide it or the
    // statement fails.
    if (query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %3 ON %1(f%2 COLLATE LOCALE)")
                       .arg(table)
                       .arg(fieldId)
                       .arg(index)))
        return QString();
    return query.lastError().text();
}

QString projectSchema::dropStaleIndexes(QSqlDatabase db, const QString &table,
                                        const QString &keepIndex)
{
    QStringList stale;
    {
        // The names are collected first and the query ends with this block, since SQLite refuses
        // to drop an index while a SELECT is still being read.
        QSqlQuery query(db);
        query.prepare(
            QStringLiteral("SELECT name FROM sqlite_master WHERE tbl_name = ? AND type = 'index'"));
        query.addBindValue(table);
        if (!query.exec())
            return query.lastError().text();
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (name != keepIndex)
                stale << name;
        }
    }
    SchemaTransaction transaction(db);
    if (!transaction.begin())
        return transaction.error;
    // The drops done before a failing one stay; the failure is still reported.
    QString dropError;
    for (const QString &name : qAsConst(stale)) {
        if (!transaction.run(QStringLiteral("DROP INDEX %1").arg(schemaSql::quotedName(name)))) {
            dropError = transaction.error;
            break;
        }
    }
    if (!transaction.commit())
        return transaction.error;
    return dropError;
}

QString projectSchema::vacuum(QSqlDatabase db)
{
    // SQLite refuses VACUUM inside a transaction, so an open one must be finished before this
    // call.
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("VACUUM")))
        return QString();
    return query.lastError().text();
}
