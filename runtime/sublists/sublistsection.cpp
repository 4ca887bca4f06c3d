#include "runtime/sublists/sublistsection.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/sublists/avsublist.h"

#include <QtGlobal>

namespace sublistSection {

QString columns(const avSublist &list, const QStringList &extraRefs)
{
    QStringList out{QString::number(list.rowObjId) + Str::sepRef() + QStringLiteral("0")};
    if (!list.singleFileOnly)
        out << list.columnRefs << list.conditionRefs;
    out << list.fileRefs << list.gotoRefs << extraRefs;
    return out.join(Str::sepList());
}

QString table(const avSublist &list, int mainObjId)
{
    if (list.kind != 2)
        return QStringLiteral("t%1").arg(list.childObjId);
    return QStringLiteral("t%1_%2").arg(qMin(mainObjId, list.childObjId)).arg(qMax(mainObjId, list.childObjId));
}

QString linkCondition(MainHost *host, const avSublist &list, int mainObjId, int mainRecId)
{
    int column = mainObjId < list.childObjId ? 1 : 2;
    if (list.kind != 2) {
        const omObject *child = host ? host->objById(list.childObjId) : nullptr;
        const omField *link = child ? omObject::inLinkFieldTo(child, mainObjId) : nullptr;
        if (!link)
            return QString();
        column = link->id;
    }
    return QStringLiteral("10") + Str::sepPair() + QString::number(column) + Str::sepRef()
           + QString::number(mainRecId);
}

QString section(avSublist &list, int mainObjId, const QString &condition, const QStringList &extraRefs)
{
    return QStringList{QString::number(list.rowObjId),
                       QStringLiteral("SL.%1").arg(list.rowObjId),
                       table(list, mainObjId),
                       columns(list, extraRefs),
                       condition,
                       list.pageWindow(),
                       list.sortOrder()}
        .join(Str::sepParts());
}

int answerObjId(const QString &section)
{
    const QString tag = section.section(Str::sepParts(), 0, 0);
    const QStringList pieces = tag.split(QLatin1Char('.'));
    if (pieces.size() != 2 || pieces.first() != QLatin1String("SL"))
        return -1;
    bool ok = false;
    const int id = pieces.at(1).toInt(&ok);
    return ok ? id : -1;
}

bool routeDownload(QObject *widget, bool thumbs)
{
    auto *list = qobject_cast<avSublist *>(widget);
    if (!list || !widget->objectName().startsWith(QLatin1String("avSublist")))
        return false;
    if (thumbs)
        list->fillFiles();
    else
        list->openFileReady();
    return true;
}

} // namespace sublistSection
