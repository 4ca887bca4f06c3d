#pragma once

#include "runtime/lists/answerrows.h"

#include <QString>
#include <QStringList>

class MainHost;
class QObject;
class avSublist;

// What the form views make of a sub-record list's members: its request
// section and the routing of its answers.
namespace sublistSection {

using listPaging::answerRows;

// The requested columns in the order of the answer's cells, joined by "||:":
// the record id, the visible and condition columns (not for a single-file
// list), the file columns, the go-to columns, then `extraRefs`.
QString columns(const avSublist &list, const QStringList &extraRefs = QStringList());

// "t<child>" for child records; the link table of the main and the far
// object, the smaller id first, for equal links.
QString table(const avSublist &list, int mainObjId);

// The link condition of the main record: for child records "10||,<the child
// object's in-link to the main object>||.<record>" (empty without such a
// link); for equal links "10||,<column>||.<record>", the link table's column
// 1 when the main object has the smaller id, else 2.
QString linkCondition(MainHost *host, const avSublist &list, int mainObjId, int mainRecId);

// The whole section, parts joined by "||;".
QString section(avSublist &list, int mainObjId, const QString &condition,
                const QStringList &extraRefs = QStringList());

// The object id an answer section names ("SL.<id>"); -1 for any other tag.
int answerObjId(const QString &section);

// A finished download for `widget`: a sub-record list (object name beginning
// with "avSublist") refreshes its thumbnails or opens its file; false, and
// nothing happens, for any other widget.
bool routeDownload(QObject *widget, bool thumbs);

} // namespace sublistSection
