#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlQuery;

// Columns of a list that are reached from each row's record through a path of
// object links. Every reference of the path costs one query over the distinct
// ids its rows hold at that point, whatever the number of rows.
namespace linkPathColumns
{
struct Reference {
    int objId = -1;
    int fieldId = -1;
    int secondObjId = -1; // a link table "t<objId>_<secondObjId>"
};
using Path = QList<Reference>;

// One reference "object id <innerSep> field id" (empty pieces skipped); false
// unless it is exactly two ids. A link table's fields are named by its two
// object ids joined by "_" in place of the object id.
bool parseReference(const QString &text, const QString &innerSep, Reference *reference);
// All references of a column text split on stepSep (empty references
// skipped); false when one of them is malformed.
bool parsePath(const QStringList &references, const QString &innerSep, Path *path);

// The cells of a link-path column, one per start id, in row order. Each start
// id is the text of a record id of the path's first object; each reference
// reads its field for the current ids, whose values are the ids for the next
// reference. A value that is no integer, a missing link or a missing record
// gives an empty cell. A failing query is written to the general log and
// leaves its cells empty.
QStringList cells(const QSqlDatabase &db, const QStringList &startIds, const Path &path);

// The cell of a link-path column for one record at a time, as cells() gives
// it for a single start id. A run over many records asks the same references
// again and again: each reference's statement is prepared once for the
// connection and bound per record.
class RecordCells
{
public:
    RecordCells();
    ~RecordCells();
    RecordCells(const RecordCells &) = delete;
    RecordCells &operator=(const RecordCells &) = delete;

    QString cell(const QSqlDatabase &db, const QString &startId, const Path &path);
    // Lets go of the prepared statements; before their connection closes.
    void clear();

private:
    QSqlQuery *statement(const QSqlDatabase &db, const Reference &reference);

    QString connection;
    // By object id, second object id and field id.
    QHash<QPair<QPair<int, int>, int>, std::shared_ptr<QSqlQuery>> statements;
};
}
