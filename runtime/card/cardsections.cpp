/*
 * Spells the card's request sections. Each builder lines up the pieces of one item in a fixed
 * order, joins them and hands the item to section, which puts object id, table and sub-kind in
 * front. Pieces carry no names, so their position is their meaning and a swapped or dropped one
 * changes the request. Where the record is not yet known, a placeholder takes the place of its id.
 */
#include "runtime/card/cardsections.h"

#include "core/enums.h"
#include "core/str.h"

#include <limits>

namespace cardSections {

namespace {
// Stands where the id of the linked record belongs, in sections built before that record is
// chosen.
const QString token = QStringLiteral("#objLinkRecId#");

QString table(int objId)
{
    return QStringLiteral("t%1").arg(objId);
}
} // namespace

// Object 5 with table "t5", sub-kind 8 and one item "a" gives "5||;t5||;8||;a".
QString section(int objId, const QString &table, int subKind, const QStringList &items)
{
    QStringList parts{QString::number(objId), table, QString::number(subKind)};
    parts << items;
    return parts.join(Str::sepParts());
}

QString restOfPath(const QString &path)
{
    // Splitting gives at least one step even for an empty path, so removeFirst has something to
    // remove. "3||.7||.9" leaves "7||.9".
    QStringList steps = path.split(Str::sepRef());
    steps.removeFirst();
    return steps.join(Str::sepRef());
}

int pathSteps(const QString &path)
{
    // An empty path would split into one empty step, hence the separate zero.
    return path.isEmpty() ? 0 : path.split(Str::sepRef()).size();
}

QString linkValueColumn(int column, const QString &path)
{
    // Column 4 with the path "3||.7" gives "4||,7".
    return QString::number(column) + Str::sepPair() + restOfPath(path);
}

QString linkValues(int linkedObjId, int linkFid, const QStringList &columns)
{
    QStringList item{QString::number(linkFid), token};
    item << columns;
    return section(linkedObjId, table(linkedObjId), Enums::RC_ReadModal_Formulas, {item.join(Str::sepList())});
}

QString fieldLinkValue(int linkedObjId, int linkFid, int fieldLinkId, const QString &path)
{
    const QStringList item{QString::number(linkFid), token,
                           QString::number(fieldLinkId) + Str::sepPair() + restOfPath(path)};
    return section(linkedObjId, table(linkedObjId), Enums::RC_ReadModal_FieldLink, {item.join(Str::sepList())});
}

// The section names the object and table the caller passes, not ones derived from a linked object,
// and the placeholder comes last in the item.
QString pathCache(int objId, const QString &table, int linkFid, const QString &path)
{
    const QStringList item{QString::number(linkFid), restOfPath(path), token};
    return section(objId, table, Enums::RC_ReadModal_PathCache, {item.join(Str::sepList())});
}

// Ends without a record id on purpose: chain appends it once the record is known.
QString chainItems(int linkFid, const QString &path)
{
    return QString::number(linkFid) + Str::sepList() + restOfPath(path);
}

// Shares its sub-kind and its six pieces with displayLookup, but here a 0 stands before the value
// field and the searched text follows it.
QString lookup(int targetObjId, int linkFid, int valueFid, const QString &text)
{
    const QStringList item{QString::number(linkFid), QString::number(targetObjId), QStringLiteral("0"),
                           QString::number(valueFid), text, QStringLiteral("1")};
    return section(targetObjId, table(targetObjId), Enums::RC_ReadModal_Lookup, {item.join(Str::sepList())});
}

// The value field comes third here and the record id fifth, where lookup has its text.
QString displayLookup(int targetObjId, int linkFid, int valueFid, int recId)
{
    const QStringList item{QString::number(linkFid), QString::number(targetObjId), QString::number(valueFid),
                           QStringLiteral("0"), QString::number(recId), QStringLiteral("0")};
    return section(targetObjId, table(targetObjId), Enums::RC_ReadModal_Lookup, {item.join(Str::sepList())});
}

QString chainLookup(int targetObjId, const QString &chain, int recId, int linkFid)
{
    const QStringList item{chain, QString::number(recId), QString::number(linkFid), QStringLiteral("0")};
    return section(targetObjId, table(targetObjId), Enums::RC_ReadModal_PathLookup, {item.join(Str::sepList())});
}

QString lock(int objId, const QString &table, int recId)
{
    const QStringList item{QString::number(objId), QString::number(recId)};
    return section(objId, table, Enums::RC_ReadModal_Lock, {item.join(Str::sepList())});
}

QString recordValues(int objId, const QString &table, int subKind, int recId, const QList<int> &fids)
{
    // The record id leads; with no fields the item is the id alone.
    QStringList item{QString::number(recId)};
    for (int fid : fids)
        item << QString::number(fid);
    return section(objId, table, subKind, {item.join(Str::sepList())});
}

QString chain(int objId, const QString &table, const QString &items, int recId)
{
    return section(objId, table, Enums::RC_ReadModal_PathValue, {items + Str::sepList() + QString::number(recId)});
}

QString highestRecord(int objId, const QString &table)
{
    // Field 0 is the record id; kind 1 the next number; no decimals.
    const QStringList item{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")};
    // These pieces are joined by the pair separator, as in formModal::autogenSection, which builds
    // the same sub-kind.
    return section(objId, table, Enums::RC_ReadModal_Autogen, {item.join(Str::sepPair())});
}

int highestRecord(const QString &nextNumber)
{
    bool ok = false;
    const qlonglong next = nextNumber.trimmed().toLongLong(&ok);
    // Read as 64 bits and checked against the int range before the cast. "1" gives 0, an object
    // without records, while "0" or a text that is no number gives -1.
    return ok && next >= 1 && next <= std::numeric_limits<int>::max() ? int(next - 1) : -1;
}

} // namespace cardSections
