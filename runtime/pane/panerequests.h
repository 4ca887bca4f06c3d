#pragma once

#include <QByteArray>
#include <QMultiMap>
#include <QString>
#include <QStringList>

class MainHost;
class areaDetail;
class omObject;

// The request texts of the object pane, kept apart from its widgets.
namespace paneRequests {

// Both panels' items ("key||,value"), then, for a record to select, the
// locating item "100||,<id>||.-1"; joined by "||:".
QString filterPart(const QMultiMap<QString, QString> &below, const QMultiMap<QString, QString> &onTab,
                   int rIdToSel);

// The card section: object id, "D", the record id (empty: the record the list
// part of the same request settles on) and the card's columns.
QString detailSection(const areaDetail &card, const QString &recId);

// The references a deletion clears: "linkedObj:backLinkField:field", with ":1"
// appended for a deletion of several records; joined by ";".
QString deleteLinkItems(const omObject *object, bool severalRecords);

QByteArray deletePayload(int objId, const QString &tableName, const QString &recIds, const QString &linkItems,
                         const QString &rowText);

// The warnings about bracket markers of composite formulas that name no field,
// constant or "~today"; gathering stops once more than three are found.
QStringList compositeWarnings(MainHost *host, omObject *object);

} // namespace paneRequests
