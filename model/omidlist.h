#pragma once

#include <QList>
#include <QString>

// Lists of ids stored as one comma-joined text ("btn", "tabs", ...).
namespace omIdList {

QString join(const QList<int> &ids);
// Empty parts and parts that are no decimal integer are dropped; `unique`
// also drops parts repeated as text, keeping the first.
QList<int> split(const QString &text, bool unique);

} // namespace omIdList
