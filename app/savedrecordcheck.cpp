/*
 * Decides from records read back whether a doubtful save reached the server. Both entry points
 * compare every sent value with the stored one through holds, which leans on sameValue for the
 * rules of each field type. findNewRecord searches the records made above the save's ceiling and
 * needs exactly one match, while findEdit looks at one known record. Both start from an unknown
 * outcome and change it only on proof, so an early return always means "cannot tell" with its
 * reason.
 */
#include "app/savedrecordcheck.h"

#include "core/enums.h"
#include "data/engine/valueanswer.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

namespace savedRecordCheck {

bool listedAsSent(int type)
{
    switch (type) {
    case Enums::FT_String:
    case Enums::FT_Number:
    case Enums::FT_Date:
    case Enums::FT_Text:
    case Enums::FT_Time:
    case Enums::FT_Radio:
    case Enums::FT_Combi:
    case Enums::FT_Calc:
        return true;
    default:
        return false;
    }
}

namespace {
// An unknown field gets -1, which listedAsSent refuses and sameValue compares as plain text.
int typeOf(const omObject *object, int fid)
{
    const omField *field = omObject::fieldById(object, fid);
    return field ? field->type : -1;
}

// Walks the values and not the shown set, because a QSet has no order and the card's order must
// survive.
fieldValues shownOf(const sentSave &save)
{
    fieldValues shown;
    for (const auto &value : save.values)
        if (save.shown.contains(value.first))
            shown << value;
    return shown;
}

// Whether the record holds every sent value; the first field the read left
// out, when one did.
bool holds(const omObject *object, const storedRecord &record, const fieldValues &sent, int *missing)
{
    // Stops at the first field that fails, so the order counts. With 5="a" and 7="b" sent, a
    // record holding 5="x" and no field 7 is a plain mismatch: missing stays as the caller set it.
    // Callers therefore start it at -1 to tell the two kinds of false apart.
    for (const auto &value : sent) {
        if (!record.values.contains(value.first)) {
            *missing = value.first;
            return false;
        }
        // The read gives a run of quotes shortened as the engine answers it.
        const QString carried = valueAnswer::reduceQuotes(value.second);
        if (!sameValue(typeOf(object, value.first), carried, record.values.value(value.first)))
            return false;
    }
    return true;
}

// Rows there before the save whose listed cells show the card's values.
QList<int> olderTwins(const omObject *object, const QList<pageRow> &rows, const sentSave &save)
{
    QList<int> twins;
    for (const pageRow &row : rows) {
        if (row.recId > save.ceiling)
            continue;
        // Counts the fields that could be compared; without it a row sharing no listed field with
        // the save would pass as a twin.
        int compared = 0;
        bool same = true;
        for (const auto &value : save.values) {
            const int type = typeOf(object, value.first);
            if (!listedAsSent(type) || !row.values.contains(value.first))
                continue;
            ++compared;
            same = same && sameValue(type, value.second, row.values.value(value.first));
        }
        if (compared > 0 && same)
            twins << row.recId;
    }
    return twins;
}
} // namespace

bool sameValue(int fieldType, const QString &sent, const QString &stored)
{
    if (fieldType == Enums::FT_Number || fieldType == Enums::FT_Calc) {
        bool sentOk = false;
        bool storedOk = false;
        const double a = sent.trimmed().toDouble(&sentOk);
        const double b = stored.trimmed().toDouble(&storedOk);
        // Numbers compare by value, so "1.0" equals "1". An empty side counts as zero below: ""
        // equals "0.00" but not "5". Two texts that are not both numbers, neither of them empty,
        // fall through to the exact comparison.
        if (sentOk && storedOk)
            return a == b;
        // An empty number is stored as nothing or as zero.
        if (sent.trimmed().isEmpty() || stored.trimmed().isEmpty())
            return (sentOk ? a : 0.0) == (storedOk ? b : 0.0);
    }
    return sent == stored;
}

finding findNewRecord(const omObject *object, const sentSave &save, const readBack &read,
                      const QList<pageRow> &rows)
{
    finding found;
    found.sent = shownOf(save);
    // Has to come before the twin search, which uses the ceiling to tell old rows from new ones.
    if (save.ceiling < 0) {
        found.why = reason::ceilingUnknown;
        return found;
    }
    found.olderTwins = olderTwins(object, rows, save);
    // More new ids than were read means an unseen record could match too. With a ceiling of 100
    // and a limit of 20, a highest id of 120 is still covered, 121 is not.
    if (!read.answered || read.highest < 0 || read.highest > save.ceiling + readLimit) {
        found.why = reason::unread;
        return found;
    }
    bool made = false;
    for (const storedRecord &record : read.records) {
        // Ids above highest are skipped as well: they belong to records that were not there when
        // the highest id was taken, or to none.
        if (record.recId <= save.ceiling || record.recId > read.highest || !record.exists)
            continue;
        made = true;
        int missing = -1;
        if (holds(object, record, save.values, &missing)) {
            found.matches << record.recId;
        } else if (missing != -1) {
            // One record that cannot be compared ends the search even after a match, since it
            // might be a second one.
            found.why = reason::uncompared;
            found.uncomparedFid = missing;
            return found;
        }
    }
    if (found.matches.size() == 1) {
        found.result = outcome::saved;
        found.matchedRecId = found.matches.first();
    } else {
        // No match splits in two: records were made but hold other values, or none was made at
        // all.
        found.why = found.matches.size() > 1 ? reason::several : made ? reason::noneHolds : reason::nothingMade;
    }
    return found;
}

finding findEdit(const omObject *object, const sentSave &save, const readBack &read, int recId)
{
    finding found;
    found.newRecord = false;
    found.editedRecId = recId;
    found.sent = shownOf(save);
    const storedRecord *record = nullptr;
    for (const storedRecord &each : read.records)
        if (each.recId == recId)
            record = &each;
    if (!read.answered || !record) {
        found.why = reason::unread;
        return found;
    }
    if (!record->exists) {
        found.why = reason::recordGone;
        return found;
    }
    int missing = -1;
    if (holds(object, *record, save.values, &missing)) {
        found.result = outcome::saved;
        found.matchedRecId = recId;
        return found;
    }
    // Tested before the outcome becomes differs, because a field left out of the read proves no
    // difference.
    if (missing != -1) {
        found.why = reason::uncompared;
        found.uncomparedFid = missing;
        return found;
    }
    found.result = outcome::differs;
    // Only shown fields are listed, in the order of sent, so the two lists pair up by index. A
    // difference in a field the card does not show still gives differs.
    for (const auto &value : found.sent)
        found.stored << qMakePair(value.first, record->values.value(value.first));
    return found;
}

} // namespace savedRecordCheck
