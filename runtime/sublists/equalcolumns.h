#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class MainHost;
class omField;
class omObject;

// The visible columns of an equal-link list: the link object's own fields and,
// through its in-link to the far object, the far object's fields.
namespace equalColumns {

struct Columns
{
    QList<omField *> fields;  // the field behind each column, in column order
    QList<omObject *> owners; // the object each of them belongs to
    // Per column: the index of its requested cell among `ids`/`refs`; -1 for a
    // hint column, which requests nothing and shows empty.
    QList<int> cells;
    QStringList headers;
    QList<int> ids;   // field ids of the requested cells
    QStringList refs; // their column references
    QHash<int, int> widths;     // column -> fixed pixels
    QHash<int, QString> images; // column -> field name, for picture columns
};

// The header of a field's column: its name, with the suffix of a number or
// calculated field (also one a field link shows) on a second line. `shown`
// receives what a field link resolves to; empty text when it resolves to
// nothing, so that the field gives no column.
QString headerText(MainHost *host, omObject *owner, omField *field, omField **shown = nullptr);

// Appends a value column of `field` (owned by `owner`) requesting `ref`.
void addColumn(Columns &out, omObject *owner, omField *field, const QString &header, const QString &ref);
// Appends a hint column, which requests nothing.
void addHint(Columns &out, omObject *owner, omField *field);
// The fixed width or the picture style of the column just added.
void markColumn(MainHost *host, Columns &out, omObject *owner);
// One field of `owner` as a column requesting `ref`: a hint column, or a value
// column with its header, width and picture style; false when it gives none
// (a password, no reference, a field link leading nowhere).
bool addField(MainHost *host, Columns &out, omObject *owner, omField *field, const QString &ref);

// `link` joins the main object `mainObjId` to `far`; `farId` is the far id
// (0: project items, whose ids the in-link itself holds).
Columns build(MainHost *host, omObject *link, int mainObjId, omObject *far, int farId);

// A reference along the link object's link field followed by one of the
// linked object: the link field's reference without its last "||,"-part, then
// the parts of `tail`.
QString throughLink(const QString &linkRef, const QString &tail);

} // namespace equalColumns
