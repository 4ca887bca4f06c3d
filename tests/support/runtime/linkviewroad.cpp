/*
 * Loads go out through the view itself, while the tap only reads the answers and does not fill the
 * list. Whether a load sent something is told by the host's request count before and after it.
 */
#include "tests/support/runtime/linkviewroad.h"

#include "core/enums.h"
#include "core/str.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/runtime/testformhost.h"

// The list is bound from the view, so `view` must stay declared before `list`.
LinkViewRoad::LinkViewRoad(TestFormHost &h, omFormLink *form)
    : host(h), view(new viewFormLink(&h, form)), list(*view->list)
{
    host.host(*view);
    host.answerTap = [this](int code, const QByteArray &data) {
        if (code != Enums::RC_FormData)
            return;
        for (const QString &section : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts)) {
            const QString tag = section.section(Str::sepParts(), 0, 0);
            if (tag == QLatin1String("L")) {
                lastSection = section.toUtf8();
                ++fills;
            } else if (tag == QLatin1String("T")) {
                lastTableSection = section.toUtf8();
                ++tableFills;
            }
        }
    };
}

LinkViewRoad::~LinkViewRoad()
{
    // The tap captured this object and must not outlive it.
    host.answerTap = nullptr;
}

bool LinkViewRoad::load(int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    const int before = host.requests.size();
    // With -1 the view's own prevRecId stays as it is.
    if (fallbackRecId != -1)
        view->prevRecId = fallbackRecId;
    view->LoadData(rIdToSel, warnOnNavFail);
    return host.requests.size() > before;
}

bool LinkViewRoad::loadRecords(const QStringList &recIds)
{
    const int before = host.requests.size();
    view->tableGotoList(recIds);
    return host.requests.size() > before;
}
