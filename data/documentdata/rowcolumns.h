#pragma once

#include "data/engine/referencepath.h"
#include "data/lists/linkpathcolumns.h"
#include "data/sql/boundsql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// The value table behind document rows, CSV export rows and composite fields:
// one row per record of a row query, one text per column. Plain columns are
// read by one statement; link-path columns follow their links over all rows
// at once, one statement per step.
namespace rowColumns
{
// One reference is a field of the row table itself (its object id is not
// looked at); more references follow object links to the field wanted.
using Column = linkPathColumns::Path;

enum Parsed { Ok, BadPlain, BadStep };
// Splits column specs, every id a decimal id before it reaches SQL: BadPlain
// when any plain spec is malformed, else BadStep when any link step is.
Parsed parseColumns(const QStringList &specs, const referencePath::Notation &notation,
                    QList<Column> *columns);

struct Table {
    QList<Column> columns; // by position
    int idPosition = 0;    // the last plain column of field 0; 0 when there is none
    QVector<QStringList> cells;

    void setColumns(const QList<Column> &columns);
    bool hasPlain() const;
    // "t.fA, t.fB": the plain fields, each qualified with the row table.
    QString selectList(const QString &table) const;
    // Runs the row statement and keeps every row; plain cells get `text` of
    // their value. False with the error logged when the statement fails.
    bool read(const QSqlDatabase &db, const BoundSql &statement,
              const std::function<QString(const QVariant &)> &text);
    // Runs the row statement and hands its rows over a page at a time: each
    // page of at most `pageRows` rows is in `cells` while `page` runs and is
    // dropped after it, so that a large result never stays whole in memory.
    // False with the error logged when the statement fails.
    bool readPages(const QSqlDatabase &db, const BoundSql &statement,
                   const std::function<QString(const QVariant &)> &text, int pageRows,
                   const std::function<void()> &page);
    // Fills every link-path column. A step in the object `rowObjId` reads
    // `rowTable` when that is not the object's own table (the link table of a
    // sub-list); -1 reads every step from its object's table.
    void followPaths(const QSqlDatabase &db, int rowObjId = -1, const QString &rowTable = QString());
    // The texts of one column in row order.
    QStringList column(int position) const;
};
}
