/*
 * Runs bound statements on a SQLite connection and reads what the database keeps about its tables,
 * indexes and counters. Single-value reads share one path that prepares, binds, executes and steps
 * to the first row, so the stored CREATE text and the AUTOINCREMENT counter differ only in their
 * SQL. Raising a counter goes through the caller's SchemaTransaction instead, so it commits or
 * rolls back with the caller's other steps.
 */
#include "data/schema/schemasql.h"

#include "data/schema/schematransaction.h"

#include <QSqlError>
#include <QSqlQuery>

bool schemaSql::exec(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QVariant schemaSql::firstValue(QSqlDatabase db, const QString &statement,
                               const QVariantList &values, QString *error, bool *found)
{
    QSqlQuery query(db);
    const bool ok = exec(query, statement, values);
    const bool hasRow = ok && query.next();
    // A statement that ran without giving a row leaves the error empty, so only `found` separates
    // a missing row from a stored NULL.
    if (error)
        *error = ok ? QString() : query.lastError().text();
    if (found)
        *found = hasRow;
    return hasRow ? query.value(0) : QVariant();
}

QString schemaSql::storedCreateStatement(QSqlDatabase db, const QString &table, QString *error,
                                         bool *found)
{
    return firstValue(db,
                      QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? "
                                     "AND type = 'table'"),
                      {table}, error, found)
        .toString();
}

QString schemaSql::declarationList(const QString &createStatement)
{
    const int open = createStatement.indexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    // For "CREATE TABLE t1 (a DECIMAL(5,2), b)" the depth goes 1, 2, 1, 0 and the result is "a
    // DECIMAL(5,2), b".
    int depth = 0;
    QChar quote;
    for (int i = open; i < createStatement.size(); ++i) {
        const QChar c = createStatement.at(i);
        // A doubled quote, as in 'it''s', closes and reopens at once, so the text after it still
        // counts as quoted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return createStatement.mid(open + 1, i - open - 1);
        }
    }
    return QString();
}

qint64 schemaSql::sequenceValue(QSqlDatabase db, const QString &table)
{
    // Without any AUTOINCREMENT table there is no sqlite_sequence: no counter.
    return firstValue(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table})
        .toLongLong();
}

bool schemaSql::keepSequence(SchemaTransaction &transaction, const QString &table, qint64 counter)
{
    if (counter <= 0)
        return true;
    // MAX keeps a counter that is already higher: with 12 stored, 9 leaves 12 and 20 raises it to
    // 20.
    if (!transaction.run(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                         {counter, table}))
        return false;
    // SQLite counts a matched row even when its value stays the same, so zero means the table has
    // no counter row yet.
    if (transaction.rowsAffected > 0)
        return true;
    return transaction.run(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                           {table, counter});
}

QList<QPair<QString, QString>> schemaSql::tableIndexes(QSqlDatabase db, const QString &table,
                                                       QString *error)
{
    QList<QPair<QString, QString>> indexes;
    QSqlQuery query(db);
    // Indexes SQLite creates itself for UNIQUE or PRIMARY KEY have a NULL sql; they come back with
    // the table's own CREATE statement.
    query.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE tbl_name = ? "
                                 "AND type = 'index' AND sql IS NOT NULL"));
    query.addBindValue(table);
    // Only a failure writes `error`, which tells it apart from a table without indexes; the
    // pointer must be valid.
    if (!query.exec()) {
        *error = query.lastError().text();
        return indexes;
    }
    while (query.next())
        indexes.append({query.value(0).toString(), query.value(1).toString()});
    return indexes;
}

QString schemaSql::quotedName(QString name)
{
    // Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\""))
           + QLatin1Char('"');
}
