#pragma once

#include <QMultiMap>
#include <QString>
#include <QStringList>

class avListLink;

// The request sections of the link form view, built from its widgets' parts.
namespace linkListSection {

// The condition part: both filter panels' items ("key||,value"), the record
// to select ("100||,<id>||.-1") and, in list mode, the records a jump from
// the cross table limits the list to ("102||,<ids>||.-1"); joined by "||:".
QString conditions(const QMultiMap<QString, QString> &mainItems, const QMultiMap<QString, QString> &listItems,
                   int rIdToSel, const QStringList &gotoRecIds, bool listMode);

// The list section for the list's current mode ("L" with its page window,
// "T" with the link sort order); empty when the list has no columns for it.
QString section(avListLink &list, const QString &conditions);

// The detail section; an empty record id loads the record the list part of
// the same request settles on.
QString detailSection(int objId, const QString &recId, const QStringList &columns);

} // namespace linkListSection
