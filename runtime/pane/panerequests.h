#pragma once

#include <QByteArray>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/str.h"

class ExportHelper;
class MainHost;
class areaDetail;
class areaList;
class ctrlFilter;
class filterPanelCore;
class omObject;
class QWidget;

// The request texts of the object pane, kept apart from its widgets.
namespace paneRequests {

// Both panels' items ("key||,value"), then, for a record to select, the
// locating item "100||,<id>||.-1"; joined by "||:".
QString filterPart(const QMultiMap<QString, QString> &below, const QMultiMap<QString, QString> &onTab,
                   int rIdToSel);

// An answer's sections as they came, split at "|||".
QList<QByteArray> sectionBytes(const QByteArray &data);
// The same, decoded.
QStringList sections(const QByteArray &data);

// Each section of at least two parts, as it came, with its tag (the first
// part). Nothing is decoded: a section's reader decodes what it keeps.
void eachSection(const QByteArray &data,
                 const std::function<void(const QByteArray &tag, const QByteArray &section)> &take);

// A section's tag, its first part; empty for a section of one part.
QByteArray sectionTag(const QByteArray &section);
// The record values of a "D" section: its second part.
QByteArray detailValues(const QByteArray &section);

// The lookups of both panels' initial link values, joined by "||:"; empty when
// neither panel has one.
QString lookupText(const ctrlFilter &below, const ctrlFilter &onTab);

// The lookups of the first load, once: empty when they were made already
// or there are none. Marks them made.
QString lookupsOnce(bool *done, const ctrlFilter &below, const ctrlFilter &onTab);

// Hands every section of a lookup answer to both panels, then applies the
// lower one once: one apply per section would load the list once per section.
void takeLookupAnswer(const QByteArray &data, ctrlFilter *below, ctrlFilter *onTab);

// After `from` reported an apply, rebuilds the other panel's items; true when
// they changed.
bool applyOther(const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab);

// A panel reported an apply: the other one's items are rebuilt; when either
// changed, or `force`, the list goes back to its first page (and to its list
// tab when the lower panel applied) and the card is cleared. False when there
// is nothing to load.
bool filterApplied(const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab, bool changed, bool force,
                   areaList &list, areaDetail &card);
// The same; with nothing to load the host's overlay goes.
bool filterApplied(MainHost *host, const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab, bool changed,
                   bool force, areaList &list, areaDetail &card);

// The list section: object id, "L", the table, the id column and the list's
// columns, the filter part, the page and the sort order.
template <class List>
QString listSection(List &list, const QString &table, const QString &filter)
{
    QStringList columns{QString::number(list.objectId) + Str::sepRef() + QStringLiteral("0")};
    columns << list.listColumnRefs << list.extraColumnRefs;
    return QStringList{QString::number(list.objectId), QStringLiteral("L"),         table,
                       columns.join(Str::sepList()),   filter,  list.pageLimit(), list.sortOrder()}
        .join(Str::sepParts());
}

// The card section: object id, "D", the record id (empty: the record the list
// part of the same request settles on) and the card's columns.
QString detailSection(const areaDetail &card, const QString &recId);

// A load of a list and its card: the list's columns prepared, then its
// section and the card's for the record the list settles on.
QString listAndCardRequest(areaList &list, const QString &table, const QString &filter, const areaDetail &card);

// The references a deletion clears: "linkedObj:backLinkField:field", with ":1"
// appended for a deletion of several records; joined by ";".
QString deleteLinkItems(const omObject *object, bool severalRecords);
// The back links the form views' deletions clear: "linkedObj:backLinkField:-1"
// of every object link that names one; joined by ";".
QString backLinkItems(const omObject *object);

// The deletion question: the warning that references to the record are lost,
// a line break and the (translated) `question`.
QString referencesWarning(const QString &question);
// Asks that question for one record, Yes the default unless `yesFirst` is
// false; true for Yes.
bool confirmRecordDeletion(MainHost *host, bool yesFirst = true);

// A hint answer, "objId||:text": true, with both, when it is well formed.
bool hintOf(const QByteArray &data, int *objId, QString *text);

// A set-value answer is "40" when the values were written and empty when
// they could not be; any other text is the engine's refusal to be shown (the
// record was deleted meanwhile). Empty unless it is such a refusal.
QString valuesRefusal(const QByteArray &data);
// Shows that refusal, when the answer is one, in one critical box; true when
// it did.
bool showValuesRefusal(MainHost *host, const QByteArray &data, QWidget *parent);

// A tag list answer: the wait ends and both panels (those there are) take it.
void takeTags(MainHost *host, const QByteArray &data, filterPanelCore *below, filterPanelCore *onTab);

QByteArray deletePayload(int objId, const QString &tableName, const QString &recIds, const QString &linkItems,
                         const QString &rowText);

// The columns a template of `object`'s records names: every field but the
// password strings, links followed.
void addTemplateColumns(ExportHelper &helper, omObject *object);

// The warnings about bracket markers of composite formulas that name no field,
// constant or "~today"; gathering stops once more than three are found.
QStringList compositeWarnings(MainHost *host, omObject *object);
// Shows them, when there are any: up to 10 in a warning box, more in a long
// message titled "Warning".
void showCompositeWarnings(MainHost *host, omObject *object, QWidget *parent);

} // namespace paneRequests
