#pragma once

#include <QString>
#include <QStringList>

// The request sections of the record card, one builder per sub-kind, so that
// the tables built with the card and the loading that completes them spell
// them alike. A section joins its parts with "||;", an item its pieces with
// "||:"; paths are the "||."-joined steps of an export column.
namespace cardSections {

// object id, table, sub-kind and the items, joined by "||;".
QString section(int objId, const QString &table, int subKind, const QStringList &items);
// The steps of a column path after the first one; empty for a single step.
QString restOfPath(const QString &path);
int pathSteps(const QString &path);

// Sub-kind 8: the values of a chosen linked record that formulas use; each
// column is "column index||,path without its first step".
QString linkValues(int linkedObjId, int linkFid, const QStringList &columns);
QString linkValueColumn(int column, const QString &path);
// Sub-kind 9: one field link shown through an object link.
QString fieldLinkValue(int linkedObjId, int linkFid, int fieldLinkId, const QString &path);
// Sub-kind 15: the caption of an object link that hands its value on.
QString pathCache(int objId, const QString &table, int linkFid, const QString &path);
// The first items of a sub-kind 12 section (loading adds the rest).
QString chainItems(int linkFid, const QString &path);
// Sub-kind 5: a linked record looked up by the text of its first value field.
QString lookup(int targetObjId, int linkFid, int valueFid, const QString &text);

} // namespace cardSections
