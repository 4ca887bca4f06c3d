/*
 * Fills the child side of an ExportHelper with the columns of the records a form's child entry
 * lists, trims it to the columns in use and looks columns up by name. The three child maps share
 * the column number as key, so they are cleared and trimmed together.
 */
#include "data/transfer/childregion.h"

#include "core/mainhost.h"
#include "data/transfer/exporthelper.h"
#include "model/forms/omformchild.h"
#include "model/linkends.h"
#include "model/omobject.h"

#include <QtGlobal>

namespace childRegion {

QPair<int, QString> request(ExportHelper &map, MainHost *host, int formObjId, const omFormChild &child)
{
    map.childNames.clear();
    map.childFields.clear();
    map.childRefs.clear();
    omObject *rows = nullptr;
    QString table;
    if (child.relation == 1) {
        rows = host ? host->objById(child.childObjId) : nullptr;
        table = QStringLiteral("t%1").arg(child.childObjId);
    } else if (child.relation == 2) {
        rows = linkEnds::linkObjectBetween(host, formObjId, child.childObjId);
        // The smaller id leads whichever side the form is on: objects 9 and 4 both lead to "t4_9".
        table = QStringLiteral("t%1_%2").arg(qMin(formObjId, child.childObjId)).arg(qMax(formObjId, child.childObjId));
    }
    // The child maps are already empty here, so no columns of an earlier request remain.
    if (!rows)
        return qMakePair(-1, QString());
    for (omField *field : rows->fields)
        map.columns(rows->id, rows->fullName(), field, QString(), QString(), -1, true, true);
    return qMakePair(rows->id, table);
}

void keepUsedChildMarkers(ExportHelper &map, const QList<int> &used)
{
    // keys() returns a separate list, so removing entries does not disturb the loop.
    for (const int column : map.childNames.keys()) {
        if (used.contains(column))
            continue;
        map.childNames.remove(column);
        map.childFields.remove(column);
        map.childRefs.remove(column);
    }
}

int childColumn(const ExportHelper &map, const QString &name)
{
    // With duplicate names, the first in the map's order wins.
    for (auto it = map.childNames.cbegin(); it != map.childNames.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return -1;
}

} // namespace childRegion
