#include "data/lists/listcolumns.h"

#include "core/str.h"
#include "data/lists/listquery.h"
#include "data/lists/listsql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QSqlQuery>
#include <QVariant>

ListColumns::Separators ListColumns::listSpelling()
{
    return {Str::sepList(), Str::sepPair(), Str::sepRef()};
}

ListColumns::Separators ListColumns::cardSpelling()
{
    return {QString(), Str::sepRef(), Str::sepSub()};
}

ListColumns::Parse ListColumns::parse(const QString &text, const Separators &separators)
{
    return parse(text.split(separators.column, Qt::SkipEmptyParts), separators);
}

ListColumns::Parse ListColumns::parse(const QStringList &list, const Separators &separators)
{
    for (const QString &column : list) {
        const Parse result = add(column, separators);
        if (result == WrongFormat)
            return result;
    }
    if (!hasPlain())
        return WrongFormat;
    return pathsValid ? Ok : BadPath;
}

ListColumns::Parse ListColumns::add(const QString &column, const Separators &separators)
{
    const QStringList references = column.split(separators.step, Qt::SkipEmptyParts);
    if (references.isEmpty())
        return WrongFormat;
    const int position = columns++;
    if (references.size() == 1) {
        const QStringList ids = references.first().split(separators.inner, Qt::SkipEmptyParts);
        if (ids.size() == 2) {
            // The object id of a plain column is not read; the field must be an id.
            int field = -1;
            if (!sqlIdent::parseId(ids.at(1), &field))
                return WrongFormat;
            plainPositions << position;
            plainFields << field;
            if (field == 0)
                idColumn = position;
            return Ok;
        }
    }
    linkPathColumns::Path path;
    if (!linkPathColumns::parsePath(references, separators.inner, &path))
        pathsValid = false; // reported after the checks that come first
    pathPositions << position;
    paths << path;
    return Ok;
}

QString ListColumns::selectText(const QString &table) const
{
    QStringList pieces;
    for (int field : plainFields)
        pieces << table + QLatin1Char('.') + sqlIdent::column(field);
    return pieces.join(QStringLiteral(", "));
}

QList<QStringList> ListColumns::readRows(const QSqlDatabase &db, const BoundSql &statement) const
{
    QList<QStringList> rows;
    QSqlQuery query(db);
    if (!listQuery::run(query, statement))
        return rows;
    while (query.next()) {
        QStringList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << QString();
        for (int i = 0; i < plainPositions.size(); ++i)
            row[plainPositions.at(i)] = dbText::value(query.value(i));
        rows << row;
    }
    return rows;
}

bool ListColumns::rowId(const QStringList &row, int firstPlain, int *id)
{
    return firstPlain >= 0 && firstPlain < row.size() && sqlIdent::parseInt(row.at(firstPlain), id);
}

void ListColumns::fillPaths(const QSqlDatabase &db, QList<QStringList> &rows) const
{
    if (rows.isEmpty() || paths.isEmpty())
        return;
    // Without a record-id column the first column counts; a link-path column
    // holds no ids yet, so the first plain column stands in for it.
    const int start = idColumn >= 0 ? idColumn : firstPlainColumn();
    QStringList startIds;
    for (const QStringList &row : rows)
        startIds << (start >= 0 ? row.at(start) : QString());
    for (int i = 0; i < paths.size(); ++i) {
        const QStringList cells = linkPathColumns::cells(db, startIds, paths.at(i));
        for (int r = 0; r < rows.size(); ++r)
            rows[r][pathPositions.at(i)] = cells.at(r);
    }
}

QString ListColumns::join(const QList<QStringList> &rows, const QString &rowSep,
                          const QString &cellSep)
{
    QStringList texts;
    texts.reserve(rows.size());
    for (const QStringList &row : rows)
        texts << row.join(cellSep);
    return texts.join(rowSep);
}
