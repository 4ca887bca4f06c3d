#pragma once

#include "runtime/lists/paintrules.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ExportHelper;
class MainHost;
class omField;
class omObject;

// The row colours of an equal-link list: the usable paint fields of the link
// object, the hidden columns their conditions read, and the colour of a row.
namespace equalPaint {

using Key = QPair<int, int>; // (object id, field id)

struct Rules
{
    QList<omField *> paintFields;             // usable, in field order
    QHash<int, QStringList> paintConditions;  // paint field id -> its conditions
    QList<paintRules::Rule> rules;            // one per paint field, same order
    QHash<QString, Key> keyOfName;            // condition field name -> column
    QList<QPair<QString, int>> namePositions; // condition field name -> its place in conditionColumns
    QList<Key> conditionColumns;              // each once, in first-use order
    QStringList conditionRefs;                // reference of each, same order
};

// `helper` is emptied and lists the columns of the link object's numeric
// fields; those are the names a condition may use. A paint field with a
// condition that names an unknown field, or compares a number field with a
// text that reads as no number, is not used.
Rules build(MainHost *host, ExportHelper &helper, omObject *link);

// The colour of a row whose condition columns hold `values`, in the order of
// conditionColumns; empty when no rule holds or the first one that holds has
// no colour.
QString rowColour(const Rules &rules, const QStringList &values);

} // namespace equalPaint
