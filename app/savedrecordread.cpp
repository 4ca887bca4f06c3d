/*
 * Builds the request that reads records back after a doubtful save and turns its answer into a
 * readBack. A request for a new record asks for the highest id first and then for a fixed run of
 * ids above the ceiling; one for an edit asks for a single record. The answer's sections are
 * matched to records by position alone, so addRequest and parse must keep the same order and
 * count.
 */
#include "app/savedrecordread.h"

#include "core/enums.h"
#include "core/str.h"
#include "runtime/card/cardsections.h"

#include <QStringList>

namespace savedRecordRead {

namespace {
// The record id column comes first: it is empty for a record not there.
QList<int> withId(const QList<int> &fids)
{
    // Column 0 is always asked for, and ids that repeat or are not positive are dropped: 5, 0, 5,
    // 7 becomes 0, 5, 7.
    QList<int> columns{0};
    for (int fid : fids)
        if (fid > 0 && !columns.contains(fid))
            columns << fid;
    return columns;
}

QString recordSection(int objId, const QString &table, int recId, const QList<int> &fids)
{
    return cardSections::recordValues(objId, table, Enums::RC_ReadModal_Values, recId, withId(fids));
}

// "sub-kind||;data" of a section answered without a message; false for a
// refused one.
bool sectionData(const QString &piece, int *subKind, QStringList *parts)
{
    // Text in the first half is a message, and a section that carries one counts as refused.
    const QStringList halves = piece.split(Str::sepMessages());
    if (halves.size() != 2 || !halves.at(0).isEmpty())
        return false;
    *parts = halves.at(1).split(Str::sepParts());
    bool ok = false;
    *subKind = parts->value(0).toInt(&ok);
    return ok && parts->size() >= 2;
}

savedRecordCheck::storedRecord recordOf(int recId, const QString &items)
{
    savedRecordCheck::storedRecord record;
    record.recId = recId;
    // Each item is a field id and its value. Only the first separator is cut at, so a value may
    // contain it. An item without a separator or a numeric id is skipped, which leaves that field
    // missing from the values.
    for (const QString &item : items.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const int cut = item.indexOf(Str::sepSub());
        bool ok = false;
        const int fid = item.left(cut).toInt(&ok);
        if (cut < 0 || !ok)
            continue;
        const QString value = item.mid(cut + Str::sepSub().size());
        // Column 0 must repeat the id asked for; it sets exists and is not stored as a value.
        if (fid == 0)
            record.exists = value.trimmed() == QString::number(recId);
        else
            record.values.insert(fid, value);
    }
    return record;
}
} // namespace

QString addRequest(int objId, const QString &table, int ceiling, const QList<int> &fids)
{
    // The highest id is section 0 and record ceiling + step is section step, which parse counts
    // on. Ids that do not exist are asked for too and come back without their id.
    QStringList sections{cardSections::highestRecord(objId, table)};
    for (int step = 1; step <= savedRecordCheck::readLimit; ++step)
        sections << recordSection(objId, table, ceiling + step, fids);
    return sections.join(Str::sepSections());
}

QString editRequest(int objId, const QString &table, int recId, const QList<int> &fids)
{
    return recordSection(objId, table, recId, fids);
}

savedRecordCheck::readBack parse(const QString &answer, bool add, int ceiling, int recId)
{
    savedRecordCheck::readBack read;
    const QStringList pieces = answer.split(Str::sepSections(), Qt::SkipEmptyParts);
    const int expected = add ? 1 + savedRecordCheck::readLimit : 1;
    // A lost section would shift every later record to a wrong id, so any other count is refused;
    // with a limit of 20 an add expects 21.
    if (pieces.size() != expected)
        return read;
    for (int index = 0; index < pieces.size(); ++index) {
        int subKind = -1;
        QStringList parts;
        // This and the returns below leave answered false, even though read may already hold some
        // records.
        if (!sectionData(pieces.at(index), &subKind, &parts))
            return read;
        if (add && index == 0) {
            if (subKind != Enums::RC_ReadModal_Autogen || parts.size() < 3 || parts.at(1) != QLatin1String("0"))
                return read;
            read.highest = cardSections::highestRecord(parts.at(2));
            continue;
        }
        if (subKind != Enums::RC_ReadModal_Values)
            return read;
        // The data was split at the part separator, so joining restores any that stood inside a
        // value. With a ceiling of 100, section 3 is record 103.
        read.records << recordOf(add ? ceiling + index : recId, parts.mid(1).join(Str::sepParts()));
    }
    // Set only after every section has passed.
    read.answered = true;
    return read;
}

} // namespace savedRecordRead
