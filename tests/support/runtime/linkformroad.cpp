/*
 * Stands between a list and a test host: requests the list raises go on to the host, and answers
 * the host hands to its tap are taken apart and given back to the list. A load keeps its selection
 * settings in three members until the answer comes, since the fill calls need them then; a second
 * load started before that answer replaces them. The table's own signals are connected apart, by
 * followTable.
 */
#include "tests/support/runtime/linkformroad.h"

#include "core/str.h"
#include "runtime/linklists/avlistlink.h"
#include "tests/support/runtime/testformhost.h"

#include <QStringList>

LinkFormRoad::LinkFormRoad(TestFormHost &h, avListLink &l) : host(h), list(l)
{
    host.answerTap = [this](int code, const QByteArray &data) { answer(code, data); };
    connect(&list, &avListLink::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { host.sendRequest(code, data); });
    // A page turn names no record to select; the list's prevRecId goes along as the fallback.
    connect(&list, &avListLink::PageChanged, this, [this] { load(-1, list.prevRecId, false); });
}

LinkFormRoad::~LinkFormRoad()
{
    // The tap captured this object, so a later answer would otherwise call into a destroyed road.
    host.answerTap = nullptr;
}

QString LinkFormRoad::section(avListLink &list, const QString &filter)
{
    list.applyViewMode();
    const QString tag = list.listMode();
    const bool listTag = tag == QLatin1String("L");
    if (listTag ? list.shownFieldIds.isEmpty() : list.tableFieldIds.isEmpty())
        return QString();
    QStringList columns{QString::number(list.objId) + Str::sepRef() + QStringLiteral("0")};
    columns << (listTag ? list.shownFieldRefs : list.tableFieldRefs) << list.paintRefs << list.gotoRefs;
    if (list.templateFolderFieldId != -1)
        columns << list.templateFolderRef;
    // An empty filter still takes its place, so the parts after it do not shift. The sort order
    // follows the page limit in an "L" section and precedes the link sort order in a table
    // section.
    QStringList parts{QString::number(list.objId), tag, QStringLiteral("t%1").arg(list.objId),
                      columns.join(Str::sepList()), filter};
    if (listTag)
        parts << list.pageLimit();
    parts << list.sortOrder();
    if (!listTag)
        parts << list.linkSortOrder();
    parts << list.totalsRequest();
    return parts.join(Str::sepParts());
}

// To be called once: a second call would connect again and load twice for each signal.
void LinkFormRoad::followTable()
{
    connect(&list, &avListLink::TableGotoList, this, [this](const QStringList &recIds) {
        if (recIds.isEmpty())
            list.clearTable();
        else
            loadRecords(recIds);
    });
    connect(&list, &avListLink::RefreshData, this, [this](int rIdToSel) { load(rIdToSel, -1, false); });
}

bool LinkFormRoad::loadRecords(const QStringList &recIds)
{
    // Clears what an earlier load left, or this answer would be filled with that load's selection.
    selectOnAnswer = -1;
    fallbackOnAnswer = -1;
    warnOnAnswer = false;
    const QString filter =
        QStringLiteral("102") + Str::sepPair() + recIds.join(QLatin1Char(',')) + Str::sepRef() + QStringLiteral("0");
    const QString text = section(list, filter);
    if (text.isEmpty())
        return false;
    host.sendRequest(Enums::RC_FormData, text.toUtf8());
    return true;
}

bool LinkFormRoad::load(int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    // Set before sending, so that an answer arriving during the send already finds them.
    selectOnAnswer = rIdToSel;
    fallbackOnAnswer = fallbackRecId;
    warnOnAnswer = warnOnNavFail;
    // The record to select rides in the filter, as the views send it.
    const QString filter = rIdToSel == -1 ? QString()
                                          : QStringLiteral("100") + Str::sepPair() + QString::number(rIdToSel)
                                                + Str::sepRef() + QStringLiteral("0");
    const QString text = section(list, filter);
    if (text.isEmpty())
        return false;
    host.sendRequest(Enums::RC_FormData, text.toUtf8());
    return true;
}

void LinkFormRoad::answer(int code, const QByteArray &data)
{
    switch (code) {
    case Enums::RC_FormData:
        for (const QString &section : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts)) {
            const QString tag = section.section(Str::sepParts(), 0, 0);
            if (tag == QLatin1String("T")) {
                lastTableSection = section.toUtf8();
                ++tableFills;
                list.fillTable(lastTableSection, selectOnAnswer, warnOnAnswer);
                continue;
            }
            if (tag != QLatin1String("L"))
                continue;
            lastSection = section.toUtf8();
            ++fills;
            // The flag is put back after the fill, so the list keeps its own setting whatever
            // quietFill says.
            const bool flag = list.emitAfterFill;
            if (quietFill)
                list.emitAfterFill = false;
            list.fillList(lastSection, selectOnAnswer, fallbackOnAnswer, warnOnAnswer);
            list.emitAfterFill = flag;
        }
        break;
    case Enums::RC_Hint: {
        const QStringList parts = QString::fromUtf8(data).split(Str::sepParts());
        // A hint for another object is dropped; the text is joined again because it may hold the
        // separator itself.
        if (parts.size() >= 2 && parts.first().toInt() == list.objId)
            list.showHint(code, parts.mid(1).join(Str::sepParts()));
        break;
    }
    case Enums::RC_TemplateList:
        list.setDocuments(data);
        break;
    case Enums::RC_ChangeNotice:
        list.setRefreshEnabled(true);
        break;
    default:
        break;
    }
}
