#pragma once

#include <QString>

class MainHost;
class omField;
class omObject;

// How a new template spells what the document engine later fills: value
// markers, region markers, headings, and the filter and total texts of
// lists, in running text and in cells. Markers name fields by full name,
// captions and labels by plain name unless a layout says otherwise.
namespace templateMarkers {

// "[text]".
QString value(const QString &text);
// "[name...]" and "[...name]" around a repeated region.
QString regionBegin(const QString &name);
QString regionEnd(const QString &name);
// "text:", a heading or label cell.
QString label(const QString &text);
// The translated heading starting a section of running text.
QString textHeading(const QString &english);

// "Link.Field": the object link's full name and that of its target's first
// value field; empty when the target or its value field is missing.
QString linkPath(MainHost *host, const omField *field);
// The marker of a list column: an object link by its link path ("[]"
// without one), every other field by its full name.
QString columnMarker(MainHost *host, const omField *field);
// A result form's column: as a list column, except that an object link
// whose target object is missing gets no marker (a null text).
QString resultColumnMarker(MainHost *host, const omField *field);
// The marker of a child-list column. Word and Excel (`withCaptions`) show
// links by the captions their lists give them; Writer and Calc take the
// column marker, a field link by its full name.
QString childMarker(MainHost *host, omObject *blockObject, omField *field, bool withCaptions);

// The value of a filter on the field, by its entry's type: the two bounds
// of a number or date, an object link's path (empty without one), else the
// full name.
QString filterValue(MainHost *host, int entryType, const omField *field);
// The same as a line of running text; empty for a link without a path.
QString filterLine(MainHost *host, int entryType, const omField *field);
// "[total.FullName]", and its line of running text labelled by full name.
QString totalValue(const QString &fullName);
QString totalLine(const QString &fullName);

} // namespace templateMarkers
