#pragma once

#include <QList>
#include <QPair>
#include <QString>

class ExportHelper;
class MainHost;
class omFormChild;

// The child side of a field map: the columns of the records a child entry of
// a link form lists, for composite fields and the child regions of
// documents.
namespace childRegion {

// Empties the child columns and adds those of the entry's records: the child
// object's for child records (relation 1), the link object's between
// `formObjId` and the child object for equal links (relation 2). Returns the
// object whose records they are and its table ("t%1", or "t%1_%2" with the
// smaller id first); id -1 and no columns for any other relation or a
// missing object.
QPair<int, QString> request(ExportHelper &map, MainHost *host, int formObjId, const omFormChild &child);

// Keeps only the child columns whose numbers are listed.
void keepUsedChildMarkers(ExportHelper &map, const QList<int> &used);

// The child column whose name is `name`; -1 when none.
int childColumn(const ExportHelper &map, const QString &name);

} // namespace childRegion
