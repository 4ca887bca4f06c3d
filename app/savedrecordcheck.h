#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class omObject;

// What the server holds, read again after a card's save in doubt, says of
// that save: which record, if any, is the card's own. Only a record made
// after the save began can be; it must hold every value the request carried.
namespace savedRecordCheck {

// One row of a list page: its record and the stored values of the fields
// the list shows.
struct pageRow {
    int recId = -1;
    QHash<int, QString> values;
};

// (field id, value), in the card's order of fields.
using fieldValues = QList<QPair<int, QString>>;

// A record read whole from the server: the values of the fields asked for;
// a field the answer left out is missing from values.
struct storedRecord {
    int recId = -1;
    bool exists = false;
    QHash<int, QString> values;
};

// What the save sent: every value as the request carried it, and which of
// them the card shows (the question names those).
struct sentSave {
    QString table;
    fieldValues values;
    QSet<int> shown;
    // The highest record id of the object before the first add began; -1
    // when it is not known.
    int ceiling = -1;
};

// What the server answered to the read after the doubt.
struct readBack {
    bool answered = false;
    // The highest record id now (adds only; -1 when not asked or not told).
    int highest = -1;
    QList<storedRecord> records;
};

enum class outcome {
    // The card's record: matchedRecId.
    saved,
    // An edit whose record holds other values (stored, against the card's).
    differs,
    // The check cannot tell; reason says why.
    unknown,
};

enum class reason {
    none,
    nothingMade,     // no record was made after the save began
    noneHolds,       // records were made, none holds the card's values
    several,         // more than one made since holds them
    ceilingUnknown,  // which records were there before is not known
    unread,          // the records made since could not all be read
    uncompared,      // a value could not be compared (uncomparedFid)
    recordGone,      // the edited record was not found
};

struct finding {
    bool newRecord = true;
    int editedRecId = -1;
    outcome result = outcome::unknown;
    enum reason why = reason::none;
    // The card's shown values, and for an edit the stored ones of the same fields.
    fieldValues sent;
    fieldValues stored;
    int matchedRecId = -1;
    QList<int> matches;
    int uncomparedFid = -1;
    // Rows of the page holding the card's listed values that were there
    // before the save.
    QList<int> olderTwins;
};

// How many records made after the save began the check reads at most.
constexpr int readLimit = 20;

// Types a list shows as the value is stored and sent (not a link's text, a
// file's name or a picture).
bool listedAsSent(int type);

// A value of the field as the request carried it equals the stored one.
bool sameValue(int fieldType, const QString &sent, const QString &stored);

// A new record: the one record made after the save began (id above the
// ceiling) that holds every sent value; rows of the page are looked at only
// to name twins that were there before.
finding findNewRecord(const omObject *object, const sentSave &save, const readBack &read,
                      const QList<pageRow> &rows = {});
// An edit of recId: whether the record holds every sent value.
finding findEdit(const omObject *object, const sentSave &save, const readBack &read, int recId);

} // namespace savedRecordCheck
