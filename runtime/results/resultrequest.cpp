/*
 * Joins the columns, names, paging, sort order and totals of a result list with the host's filter
 * texts into one UTF-8 request.
 */
#include "runtime/results/resultrequest.h"

#include "core/str.h"
#include "runtime/results/avlistresult.h"

#include <QStringList>

namespace resultRequest {

QByteArray payload(avListResult &list, int formId, const QString &filterPart, const QString &dateText,
                   const QString &periodText)
{
    const bool post = list.requestCode() == Enums::RC_ResultDataPost;
    // The list's own object leads the columns, so this part has an entry even when no field is
    // shown.
    QStringList columns{QString::number(list.objId) + Str::sepRef() + QStringLiteral("0")};
    columns << list.shownFieldRefs << list.paintRefs << list.gotoRefs << list.calcRefs;
    if (post)
        columns << list.condRefs;
    QStringList parts{QString::number(list.objId), QString::number(formId), columns.join(Str::sepList())};
    // This part exists only for the post-calculation code and moves the later parts by one place.
    // It depends on the same test as condRefs above, so names and columns go out together.
    if (post)
        parts << list.condRefNames.join(Str::sepList());
    parts << list.requestNames.join(Str::sepList()) << filterPart << list.pageLimit() << list.sortOrder()
          << list.totalsRequest() << dateText << periodText;
    return parts.join(Str::sepParts()).toUtf8();
}

} // namespace resultRequest
