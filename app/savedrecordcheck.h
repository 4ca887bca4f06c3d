#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class omObject;

// What a list page read again after a card's save in doubt says of that
// save: whether a row holds the values the card sent, and which row.
namespace savedRecordCheck {

// One row of a list page: its record and the stored values of the fields
// the list shows.
struct pageRow {
    int recId = -1;
    QHash<int, QString> values;
};

// (field id, value), in the card's order of fields.
using fieldValues = QList<QPair<int, QString>>;

struct finding {
    // A new record's save, or an edit of editedRecId.
    bool newRecord = true;
    int editedRecId = -1;
    // Fields both the card sent and the page shows; nothing could be
    // compared without them.
    fieldValues compared;
    // The row that holds every compared value (-1 for none), and what the
    // row meant (the edited record, or for a new record the matching row)
    // holds in the compared fields.
    int matchedRecId = -1;
    fieldValues stored;
    bool rowShown = false;
};

// A value of the field as the card sends it equals the stored one.
bool sameValue(int fieldType, const QString &sent, const QString &stored);

// A new record: the newest row holding the card's values, of those the list
// did not show before the save (a record of the same values that was there
// already is no proof).
finding findNewRecord(const omObject *object, const QList<pageRow> &rows, const fieldValues &sent,
                      const QSet<int> &listedBefore = {});
// An edit of recId: whether its row holds the card's values.
finding findEdit(const omObject *object, const QList<pageRow> &rows, int recId, const fieldValues &sent);

} // namespace savedRecordCheck
