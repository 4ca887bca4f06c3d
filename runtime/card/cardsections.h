#pragma once

#include <QList>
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

// Sub-kind 5: the display text of a linked record, read from its first value field.
QString displayLookup(int targetObjId, int linkFid, int valueFid, int recId);
// Sub-kind 13: the display text through a chain of links ("||,"-joined steps).
QString chainLookup(int targetObjId, const QString &chain, int recId, int linkFid);
// Loading sections of the card's own object: the lock (0), the values (1)
// and the hidden values (4) of a record, and a link's display text (12).
QString lock(int objId, const QString &table, int recId);
QString recordValues(int objId, const QString &table, int subKind, int recId, const QList<int> &fids);
QString chain(int objId, const QString &table, const QString &items, int recId);
// Sub-kind 2 on the record id column: the server answers the number after
// the highest record id of the object; highestRecord reads that answer
// (-1 for one that is no such number).
QString highestRecord(int objId, const QString &table);
int highestRecord(const QString &nextNumber);

} // namespace cardSections
