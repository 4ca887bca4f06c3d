/*
 * Reads rows for a list of columns, where a column is either plain (one step, a field of the
 * queried table) or a path of several steps that follows record ids from table to table. parse
 * turns the text form into steps. On Table the order is setColumns, then read with a statement
 * whose fields match selectList, then followPaths, which starts from the id text that read has
 * stored. Failed queries of both stages are logged.
 */
#include "data/rowcolumns.h"

#include "core/logger.h"
#include "data/dbtext.h"
#include "data/schemasql.h"
#include "data/sqlident.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace rowColumns
{
namespace
{
bool parseStep(const QString &text, const QString &innerSep, Step *step)
{
    // Empty parts are skipped before the count, so a doubled or trailing separator does no harm,
    // but exactly two ids must remain.
    const QStringList ids = text.split(innerSep, Qt::SkipEmptyParts);
    return ids.size() == 2 && sqlIdent::parseId(ids.at(0), &step->objId)
        && sqlIdent::parseId(ids.at(1), &step->fieldId);
}

void logFailure(const QSqlQuery &query)
{
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Row query failed: %1 (%2)")
                       .arg(query.lastError().text(), query.lastQuery()));
}

// Record id -> value of one step's field, for the given ids.
QHash<int, QVariant> readStep(const QSqlDatabase &db, const QString &table, int fieldId,
                              const QList<int> &ids)
{
    QHash<int, QVariant> values;
    for (const QString &chunk : dbText::idChunks(ids)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0, %1 FROM %2 WHERE f0 IN (%3)")
                            .arg(sqlIdent::column(fieldId), table, chunk))) {
            logFailure(query);
            // A failed chunk costs just its own ids: they stay out of the hash and the other
            // chunks are still read.
            continue;
        }
        while (query.next())
            values.insert(query.value(0).toInt(), query.value(1));
    }
    return values;
}
}

Parsed parse(const QString &spec, const referencePath::Notation &notation, Column *column)
{
    column->clear();
    const QStringList steps = spec.split(notation.stepSep, Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return BadPlain;
    for (const QString &text : steps) {
        Step step;
        // On failure the steps parsed so far stay in column. A bad single step gives BadPlain, a
        // bad one among several BadStep.
        if (!parseStep(text, notation.innerSep, &step))
            return steps.size() == 1 ? BadPlain : BadStep;
        *column << step;
    }
    return Ok;
}

QString objectTable(int objId) { return sqlIdent::table(objId); }

void Table::setColumns(const QList<Column> &list)
{
    columns = list;
    // The last single-step column with field 0 supplies the record id for followPaths; without
    // one, position 0 is taken.
    idPosition = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).size() == 1 && columns.at(i).first().fieldId == 0)
            idPosition = i;
    }
    cells.clear();
    cells.reserve(256);
}

bool Table::hasPlain() const
{
    for (const Column &c : columns) {
        if (c.size() == 1)
            return true;
    }
    return false;
}

QString Table::selectList(const QString &table) const
{
    QStringList fields;
    for (const Column &c : columns) {
        if (c.size() == 1)
            fields << table + QLatin1Char('.') + sqlIdent::column(c.first().fieldId);
    }
    return fields.join(QStringLiteral(", "));
}

bool Table::read(const QSqlDatabase &db, const BoundSql &statement,
                 const std::function<QString(const QVariant &)> &text)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!schemaSql::exec(query, statement.text, statement.values)) {
        logFailure(query);
        return false;
    }
    while (query.next()) {
        QStringList row;
        row.reserve(columns.size());
        int selected = 0;
        // The statement returns plain columns alone, so selected counts apart from the position.
        // With plain, path, plain the two values land at positions 0 and 2, and position 1 stays
        // empty until followPaths fills it.
        for (const Column &c : columns)
            row << (c.size() == 1 ? text(query.value(selected++)) : QString());
        cells << row;
    }
    return true;
}

void Table::followPaths(const QSqlDatabase &db, const std::function<QString(int)> &stepTable)
{
    for (int position = 0; position < columns.size(); ++position) {
        const Column &path = columns.at(position);
        if (path.size() < 2)
            continue;
        // Each row follows its own link; the statements ask each id once.
        QVector<int> ids(cells.size());
        for (int row = 0; row < cells.size(); ++row)
            ids[row] = referencePath::intOrZero(cells.at(row).at(idPosition));
        // Steps (3, 5) and (7, 2) for a row with id 12: f5 of record 12 in the table for object 3
        // gives, say, 40, and f2 of record 40 in the table for object 7 becomes the cell. An id
        // without a record gives an invalid value, which turns into id 0 for the next step.
        for (int s = 0; s < path.size(); ++s) {
            QList<int> distinct;
            QSet<int> seen;
            for (int id : qAsConst(ids)) {
                if (!seen.contains(id)) {
                    seen.insert(id);
                    distinct << id;
                }
            }
            const QHash<int, QVariant> values =
                readStep(db, stepTable(path.at(s).objId), path.at(s).fieldId, distinct);
            const bool last = s + 1 == path.size();
            for (int row = 0; row < ids.size(); ++row) {
                const QVariant value = values.value(ids.at(row));
                if (last)
                    cells[row][position] = dbText::value(value);
                else
                    ids[row] = value.toInt();
            }
        }
    }
}

QStringList Table::column(int position) const
{
    QStringList texts;
    texts.reserve(cells.size());
    for (const QStringList &row : cells)
        texts << row.at(position);
    return texts;
}
}
