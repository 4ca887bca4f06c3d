#pragma once

#include "runtime/lists/listpaging.h"
#include "runtime/lists/paintcolumns.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class MainHost;
class QTableWidget;
class omField;
class omObject;

// What the balance and e-mail notification form lists share: their columns
// with headers and looks and the page header of their answers.
namespace formListParts {

using Pair = QPair<int, int>; // (object id, field id)

struct Columns
{
    QList<omField *> fields;     // every column, in order
    QList<bool> hints;           // per column: a hint column (a button, no cell)
    QList<bool> answered;        // per column: the answer holds a cell for it
    QList<int> ids;              // fields whose references the request carries
    QStringList refs;            // their column references
    QStringList headers;         // one per column
    QHash<int, QString> imageColumns; // column -> field name
    QHash<int, int> widths;           // column -> fixed width
};

// The column members a balance or e-mail notification list shows its host:
// the fields of its columns, those that take a cell of the answer with their
// references, the condition columns of its row colours, and the columns'
// looks.
struct Shown
{
    QList<omField *> columnFields;
    QList<bool> hintColumns;     // per column: a hint button, no cell
    QList<bool> answeredColumns; // per column: the answer holds a cell for it
    QList<int> columnFieldIds;
    QStringList columnRefs;
    QList<Pair> conditionPairs;
    QStringList conditionRefs;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;

    // The columns taken and titled in `table`.
    void takeColumns(const Columns &columns, QTableWidget *table);
    // The condition columns of the rules.
    void takeConditions(const paintColumns &paint);
    // How many value cells follow the record id in a row of the answer.
    int answeredCount() const { return answeredColumns.count(true); }
    // A row of the answer as the columns show it: the record id, then one
    // text per column that is no hint, empty where the answer has no cell.
    QStringList placedCells(const QStringList &cells) const;
};

// Adds `field` of `object` as the next column: the name, with a Number or
// Calculated field's suffix on a second line (with `linkSuffix`, a field
// link's target's suffix too). A hint column (with `hintButton`) takes no
// cell of the answer, nor does a column without a reference: the engine
// skips an empty one (a hint, a link whose object is gone). Its fixed width
// and picture look are noted as well.
void addColumn(Columns &columns, MainHost *host, omObject *object, omField *field, bool linkSuffix, bool hintButton);

// Reads "tag||;total||;filtered||;page||;rows[||;...]" into `state`: at
// least five parts, or exactly five with `exactlyFive`; the page is kept as
// the answer gives it (at least 1). False leaves `state` untouched.
bool readHeader(const QStringList &parts, int pageSize, bool exactlyFive, listPaging::PageState &state,
                QStringList *rows);

} // namespace formListParts
