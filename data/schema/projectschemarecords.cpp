/*
 * Adds a data set to an object table in two passes: the first builds an INSERT per accepted
 * record, the second runs them in one transaction. Key tests belong to the first pass, so records
 * are compared with the rows present before the call, not with each other.
 */
#include "data/schema/projectschema.h"

#include "core/trtext.h"
#include "data/schema/schemasql.h"
#include "data/schema/schematransaction.h"

namespace {
struct QueuedInsert {
    QString statement;
    QVariantList values;
};
}

// Values are bound: a value is never read as SQL or as a column name.
void projectSchema::insertEmbeddedRecords(QSqlDatabase db, int objId,
                                          const QList<QMap<int, QString>> &records, int keyFieldId)
{
    const QString table = QStringLiteral("t%1").arg(objId);
    QList<QueuedInsert> inserts;
    for (const QMap<int, QString> &record : records) {
        if (keyFieldId != -1) {
            // A record without the key field, or a failed key test, ends the whole call; nothing
            // has been written yet, so the inserts queued before it are dropped too.
            if (!record.contains(keyFieldId))
                return;
            QString error;
            bool found = false;
            const int count = schemaSql::firstValue(db,
                                                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE f%2 = ?")
                                                        .arg(table)
                                                        .arg(keyFieldId),
                                                    {record.value(keyFieldId)}, &error, &found)
                                  .toInt();
            if (!error.isEmpty() || !found)
                return;
            if (count > 0)
                continue;
        }
        QStringList columns;
        QStringList marks;
        QVariantList values;
        // The three lists grow in step, so marks and values line up. A record {1: "a", 4: "b"} for
        // t5 gives INSERT INTO t5 (f1, f4) VALUES(?, ?) with a and b bound.
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            columns << QStringLiteral("f%1").arg(it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
        inserts.append({QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                            .arg(table, columns.join(QLatin1String(", ")),
                                 marks.join(QLatin1String(", "))),
                        values});
    }

    SchemaTransaction transaction(db);
    transaction.begin();
    for (const QueuedInsert &insert : qAsConst(inserts))
        transaction.run(insert.statement, insert.values); // a failed record is lost alone
    if (!transaction.commit())
        showError(trText(QStringLiteral("Add values error: %1.")).arg(transaction.error));
}
