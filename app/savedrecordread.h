#pragma once

#include "app/savedrecordcheck.h"

#include <QList>
#include <QString>

// The read that follows a card's save in doubt, as the server is asked it
// (one record-values request of several sections) and as its answer is
// taken apart.
namespace savedRecordRead {

// The highest id and the records above the ceiling, each whole in the
// fields given, for a new record; the edited record alone for an edit.
QString addRequest(int objId, const QString &table, int ceiling, const QList<int> &fids);
QString editRequest(int objId, const QString &table, int recId, const QList<int> &fids);

// The answer to either request; not answered when a section was refused or
// is of another shape.
savedRecordCheck::readBack parse(const QString &answer, bool add, int ceiling, int recId);

} // namespace savedRecordRead
