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
    QList<int> ids;              // fields that take a cell of the answer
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
};

// Adds `field` of `object` as the next column: the name, with a Number or
// Calculated field's suffix on a second line (with `linkSuffix`, a field
// link's target's suffix too). A hint column (with `hintButton`) takes no
// cell of the answer. Its fixed width and picture look are noted as well.
void addColumn(Columns &columns, MainHost *host, omObject *object, omField *field, bool linkSuffix, bool hintButton);

// Reads "tag||;total||;filtered||;page||;rows[||;...]" into `state`: at
// least five parts, or exactly five with `exactlyFive`; the page is kept as
// the answer gives it (at least 1). False leaves `state` untouched.
bool readHeader(const QStringList &parts, int pageSize, bool exactlyFive, listPaging::PageState &state,
                QStringList *rows);

} // namespace formListParts
