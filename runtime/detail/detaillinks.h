#pragma once

#include <QString>
#include <QUrl>

namespace detailLinks {

// The rich text a text view of the card shows for a stored text. Plain text
// is escaped and its web addresses become links (a "www." address points at
// "http://" followed by the address; the shown text stays as written), line
// feeds become breaks. A text already holding "<a href" keeps its links,
// breaks and spans; any other markup is shown as text.
QString linkifyText(const QString &text);

// True for the links the card hands to the system: http, https and mailto.
bool isOpenable(const QUrl &url);

} // namespace detailLinks
