#include "runtime/views/linklistsection.h"

#include "core/str.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/pane/panerequests.h"

namespace linkListSection {

QString conditions(const QMultiMap<QString, QString> &mainItems, const QMultiMap<QString, QString> &listItems,
                   int rIdToSel, const QStringList &gotoRecIds, bool listMode)
{
    QString part = paneRequests::filterPart(mainItems, listItems, rIdToSel);
    if (listMode && !gotoRecIds.isEmpty()) {
        if (!part.isEmpty())
            part += Str::sepList();
        part += QStringLiteral("102") + Str::sepPair() + gotoRecIds.join(QLatin1Char(',')) + Str::sepRef()
                + QStringLiteral("-1");
    }
    return part;
}

QString section(avListLink &list, const QString &conditions)
{
    const QString tag = list.listMode();
    const bool listTag = tag == QLatin1String("L");
    if (listTag ? list.shownFieldIds.isEmpty() : list.tableFieldIds.isEmpty())
        return QString();
    QStringList columns{QString::number(list.objId) + Str::sepRef() + QStringLiteral("0")};
    columns << (listTag ? list.shownFieldRefs : list.tableFieldRefs) << list.paintRefs << list.gotoRefs;
    if (list.templateFolderFieldId != -1)
        columns << list.templateFolderRef;
    QStringList parts{QString::number(list.objId), tag, QStringLiteral("t%1").arg(list.objId),
                      columns.join(Str::sepList()), conditions};
    if (listTag)
        parts << list.pageLimit();
    parts << list.sortOrder();
    if (!listTag)
        parts << list.linkSortOrder();
    parts << list.totalsRequest();
    return parts.join(Str::sepParts());
}

QString detailSection(int objId, const QString &recId, const QStringList &columns)
{
    return QStringList{QString::number(objId), QStringLiteral("D"), recId, columns.join(Str::sepList())}
        .join(Str::sepParts());
}

} // namespace linkListSection
