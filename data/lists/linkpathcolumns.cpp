#include "data/lists/linkpathcolumns.h"

#include "core/logger.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace linkPathColumns
{
bool parseReference(const QString &text, const QString &innerSep, Reference *reference)
{
    const QStringList ids = text.split(innerSep, Qt::SkipEmptyParts);
    Reference parsed;
    sqlIdent::Table table;
    if (ids.size() != 2 || !sqlIdent::parseTable(QLatin1Char('t') + ids.at(0), &table)
        || !sqlIdent::parseId(ids.at(1), &parsed.fieldId))
        return false;
    parsed.objId = table.first;
    parsed.secondObjId = table.second;
    if (reference)
        *reference = parsed;
    return true;
}

bool parsePath(const QStringList &references, const QString &innerSep, Path *path)
{
    Path parsed;
    for (const QString &text : references) {
        if (text.isEmpty())
            continue;
        Reference reference;
        if (!parseReference(text, innerSep, &reference))
            return false;
        parsed << reference;
    }
    if (path)
        *path = parsed;
    return true;
}

namespace
{
// "SELECT f0, <field> FROM <table> WHERE f0 IN (": the ids and ")" follow.
QString readHead(const Reference &reference)
{
    return QStringLiteral("SELECT f0, %1 FROM %2 WHERE f0 IN (")
        .arg(sqlIdent::column(reference.fieldId),
             sqlIdent::Table{reference.objId, reference.secondObjId}.sql());
}

void logFailure(const QSqlQuery &query)
{
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Link-path column: %1").arg(query.lastError().text()));
}

// The rows of an executed query by record id; a later row of an id wins.
void collect(QSqlQuery &query, QHash<int, QString> *values)
{
    while (query.next())
        values->insert(query.value(0).toInt(), dbText::value(query.value(1)));
}

// The field of every record among the ids, by record id.
QHash<int, QString> readField(const QSqlDatabase &db, const Reference &reference,
                              const QList<int> &ids)
{
    QHash<int, QString> values;
    const QString head = readHead(reference);
    for (const QString &chunk : dbText::idChunks(ids)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(head + chunk + QLatin1Char(')'))) {
            logFailure(query);
            continue;
        }
        collect(query, &values);
    }
    return values;
}
}

QStringList cells(const QSqlDatabase &db, const QStringList &startIds, const Path &path)
{
    QStringList current = startIds;
    for (const Reference &reference : path) {
        QList<int> ids;
        QSet<int> seen;
        QVector<int> parsed(current.size());
        QVector<bool> valid(current.size(), false);
        for (int i = 0; i < current.size(); ++i) {
            if (!sqlIdent::parseInt(current.at(i), &parsed[i]))
                continue; // stored text that is no id links to nothing
            valid[i] = true;
            if (!seen.contains(parsed.at(i))) {
                seen.insert(parsed.at(i));
                ids << parsed.at(i);
            }
        }
        const QHash<int, QString> values =
            ids.isEmpty() ? QHash<int, QString>() : readField(db, reference, ids);
        for (int i = 0; i < current.size(); ++i)
            current[i] = valid.at(i) ? values.value(parsed.at(i)) : QString();
    }
    return current;
}

RecordCells::RecordCells() = default;
RecordCells::~RecordCells() = default;

void RecordCells::clear()
{
    statements.clear();
}

QSqlQuery *RecordCells::statement(const QSqlDatabase &db, const Reference &reference)
{
    if (connection != db.connectionName()) {
        statements.clear();
        connection = db.connectionName();
    }
    std::shared_ptr<QSqlQuery> &query =
        statements[qMakePair(qMakePair(reference.objId, reference.secondObjId), reference.fieldId)];
    if (!query) {
        query.reset(new QSqlQuery(db));
        query->setForwardOnly(true);
        if (!query->prepare(readHead(reference) + QStringLiteral("?)"))) {
            logFailure(*query);
            query.reset();
        }
    }
    return query.get();
}

QString RecordCells::cell(const QSqlDatabase &db, const QString &startId, const Path &path)
{
    QString current = startId;
    for (const Reference &reference : path) {
        int id = 0;
        if (!sqlIdent::parseInt(current, &id))
            return QString(); // stored text that is no id links to nothing
        QSqlQuery *query = statement(db, reference);
        if (!query)
            return QString();
        query->addBindValue(id);
        current.clear(); // a missing record links to nothing
        if (query->exec()) {
            while (query->next())
                current = dbText::value(query->value(1));
        } else {
            logFailure(*query);
        }
        query->finish();
    }
    return current;
}
}
