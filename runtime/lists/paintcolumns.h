#pragma once

#include "runtime/lists/paintrules.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class MainHost;
class omObject;

// The row-colour rules of a record list and the extra request columns their
// conditions read: columns of the object itself and of objects behind its
// links, each once, in the order the rules name them.
struct paintColumns
{
    using Pair = QPair<int, int>; // (object id, field id)

    // With `literalsOnly` a condition's value is never read as a column.
    void prepare(MainHost *host, omObject *object, bool literalsOnly = false);

    QList<paintRules::Rule> rules;
    QList<Pair> pairs;                // every column a kept condition reads
    QList<Pair> refPairs;             // the same columns as request columns
    QStringList refs;                 // their column references
    QHash<QString, Pair> columnPairs; // column name -> pair, for the names the rules use
};
