#pragma once

#include <QByteArray>
#include <QString>

class avListResult;

namespace resultRequest {

// The result-rows request of a result form view from its list's parts: the
// object id, the form id, the columns, for code 28 the condition names, the
// names, the host's filter part, the page, sort and totals parts, and the
// date and period texts of the result filter panel, joined by "||;". The
// list's requestCode tells which code to send it with.
QByteArray payload(avListResult &list, int formId, const QString &filterPart, const QString &dateText,
                   const QString &periodText);

} // namespace resultRequest
