/*
 * Turns column specs into a table of texts in steps that build on each other: the specs are
 * parsed, one statement fills the plain columns, and followPaths() fills the link-path columns.
 * The steps share `cells`, with one text per column position in each row, and `idPosition`, whose
 * column holds the ids at which each path starts. So setColumns() comes first, and paths can only
 * be followed while rows are in `cells`: after read(), or inside the page callback of readPages().
 */
#include "data/documentdata/rowcolumns.h"

#include "core/logger.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace rowColumns
{
namespace
{
void logFailure(const QSqlQuery &query)
{
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Row query failed: %1 (%2)")
                       .arg(query.lastError().text(), query.lastQuery()));
}

// One step read from the sub-list's link table: the cell of every row whose
// current text is an id of that table.
QStringList linkTableStep(const QSqlDatabase &db, const QString &table, int fieldId,
                          const QStringList &current)
{
    QList<int> ids;
    // Each id is asked once, yet the result has one text per row: the texts 5, 8, 5 ask for 5 and
    // 8 and return three cells, the first and third alike.
    QSet<int> seen;
    for (const QString &text : current) {
        int id = 0;
        if (sqlIdent::parseInt(text, &id) && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    QHash<int, QString> values;
    for (const QString &chunk : dbText::idChunks(ids)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0, %1 FROM %2 WHERE f0 IN (%3)")
                            .arg(sqlIdent::column(fieldId), table, chunk))) {
            // The ids of a failed chunk get empty cells; the other chunks are still read.
            logFailure(query);
            continue;
        }
        while (query.next())
            values.insert(query.value(0).toInt(), dbText::value(query.value(1)));
    }
    QStringList next;
    next.reserve(current.size());
    for (const QString &text : current) {
        int id = 0;
        // Text without an id gets an entry too, since followPaths() matches the result to the rows
        // by position.
        next << (sqlIdent::parseInt(text, &id) ? values.value(id) : QString());
    }
    return next;
}

Parsed parse(const QString &spec, const referencePath::Notation &notation, Column *column)
{
    column->clear();
    const QStringList steps = spec.split(notation.stepSep, Qt::SkipEmptyParts);
    if (steps.size() < 2) {
        linkPathColumns::Reference plain;
        if (steps.isEmpty() || !linkPathColumns::parseReference(steps.first(), notation.innerSep, &plain))
            return BadPlain;
        *column << plain;
        return Ok;
    }
    return linkPathColumns::parsePath(steps, notation.innerSep, column) ? Ok : BadStep;
}
}

Parsed parseColumns(const QStringList &specs, const referencePath::Notation &notation,
                    QList<Column> *columns)
{
    columns->clear();
    Parsed result = Ok;
    for (const QString &spec : specs) {
        Column column;
        const Parsed parsed = parse(spec, notation, &column);
        // A bad plain spec decides at once. A bad step is only remembered, because a bad plain
        // spec further on still outranks it.
        if (parsed == BadPlain)
            return BadPlain;
        if (parsed == BadStep)
            result = BadStep;
        *columns << column;
    }
    return result;
}

void Table::setColumns(const QList<Column> &list)
{
    columns = list;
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
        // Must pick the same columns in the same order as readPages(), which takes the values by
        // their place in the statement.
        if (c.size() == 1)
            fields << table + QLatin1Char('.') + sqlIdent::column(c.first().fieldId);
    }
    return fields.join(QStringLiteral(", "));
}

bool Table::read(const QSqlDatabase &db, const BoundSql &statement,
                 const std::function<QString(const QVariant &)> &text)
{
    return readPages(db, statement, text, -1, nullptr);
}

bool Table::readPages(const QSqlDatabase &db, const BoundSql &statement,
                      const std::function<QString(const QVariant &)> &text, int pageRows,
                      const std::function<void()> &page)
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
        // Counts the plain columns only. For plain, path, plain the statement returns two values:
        // value 0 goes to position 0, value 1 to position 2, and position 1 stays empty for
        // followPaths().
        int selected = 0;
        for (const Column &c : columns)
            row << (c.size() == 1 ? text(query.value(selected++)) : QString());
        cells << row;
        // Without a callback, as from read(), the rows pile up and pageRows is not looked at. Five
        // rows with pageRows 2 give pages of 2, 2 and 1, the last one after the loop.
        if (page && cells.size() >= pageRows) {
            page();
            cells.clear();
        }
    }
    if (page && !cells.isEmpty()) {
        page();
        cells.clear();
    }
    return true;
}

void Table::followPaths(const QSqlDatabase &db, int rowObjId, const QString &rowTable)
{
    // True when no step needs another source; then the whole path goes to linkPathColumns in one
    // call.
    const bool ownTable = rowObjId < 0 || rowTable == sqlIdent::table(rowObjId);
    for (int position = 0; position < columns.size(); ++position) {
        const Column &path = columns.at(position);
        if (path.size() < 2)
            continue;
        // Each row follows its own link; the statements ask each id once.
        QStringList current = column(idPosition);
        if (ownTable) {
            current = linkPathColumns::cells(db, current, path);
        } else {
            // The cells of one step are the ids the next one starts from, so the steps run in path
            // order.
            for (const linkPathColumns::Reference &step : path) {
                current = step.objId == rowObjId
                    ? linkTableStep(db, rowTable, step.fieldId, current)
                    : linkPathColumns::cells(db, current, {step});
            }
        }
        for (int row = 0; row < cells.size(); ++row)
            cells[row][position] = current.at(row);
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
