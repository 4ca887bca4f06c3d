/*
 * Stores which fields of an object feed a balance form, and reads them back from JSON or from the
 * older XML attributes. Both readers stop early when the object id or the link field is missing,
 * while the date, income and expense fields are optional. The additional columns are an array of
 * pairs in JSON but one packed string in XML; both forms end up in extraFieldMap.
 */
#include "model/balanceentries/omformbalobj.h"

#include "model/omkeys.h"

#include <QJsonArray>

namespace {

// A number of an "ofid_ex" pair in the older format.
bool pairNumber(const QString &text, int &number)
{
    // A separate flag is needed because toInt returns 0 on failure, which looks the same as a real
    // "0". Text such as "12a" or a number too large for int is refused.
    bool ok = false;
    number = text.toInt(&ok, 10);
    return ok;
}

} // namespace

omFormBalObj::omFormBalObj() = default;

omFormBalObj::omFormBalObj(const omFormBalObj &other)
    : QObject()
{
    *this = other;
}

omFormBalObj &omFormBalObj::operator=(const omFormBalObj &other)
{
    objId = other.objId;
    colour = other.colour;
    linkFieldId = other.linkFieldId;
    dateFieldId = other.dateFieldId;
    incomeFieldId = other.incomeFieldId;
    expenseFieldId = other.expenseFieldId;
    extraFieldMap = other.extraFieldMap;
    return *this;
}

omFormBalObj::~omFormBalObj() = default;

QJsonObject omFormBalObj::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("oid"), objId);
    omKeys::putText(json, "col", colour);
    json.insert(QLatin1String("lfid"), linkFieldId);
    json.insert(QLatin1String("ofid_d"), dateFieldId);
    json.insert(QLatin1String("ofid_i"), incomeFieldId);
    json.insert(QLatin1String("ofid_e"), expenseFieldId);
    QJsonArray pairs;
    // The key goes out as "fid" and the value as "oid", so here "oid" is a field id, not the
    // object id of the outer level. The map entry 3 -> 12 becomes {"fid": 3, "oid": 12}.
    for (auto it = extraFieldMap.constBegin(); it != extraFieldMap.constEnd(); ++it)
        pairs.append(QJsonObject{{QLatin1String("fid"), it.key()}, {QLatin1String("oid"), it.value()}});
    json.insert(QLatin1String("ofid_ex"), pairs);
    return json;
}

// A false answer may come after some members were already set, so the caller has to drop the
// entry.
bool omFormBalObj::fromJson(const QJsonObject &json)
{
    if (!omKeys::read(json, "oid", objId))
        return false;
    omKeys::read(json, "col", colour);
    if (!omKeys::read(json, "lfid", linkFieldId))
        return false;
    omKeys::read(json, "ofid_d", dateFieldId);
    omKeys::read(json, "ofid_i", incomeFieldId);
    omKeys::read(json, "ofid_e", expenseFieldId);
    for (const QJsonValue &item : json.value(QLatin1String("ofid_ex")).toArray()) {
        const QJsonObject pair = item.toObject();
        int extraId = 0;
        int fieldId = 0;
        // A pair without its column id has no key to be stored under and is skipped; the remaining
        // pairs are still read.
        if (!omKeys::read(pair, "fid", extraId))
            continue;
        omKeys::read(pair, "oid", fieldId);
        // Pairs are added to what the map already holds, and a repeated column id keeps the last
        // field id.
        extraFieldMap.insert(extraId, fieldId);
    }
    return true;
}

bool omFormBalObj::fromXml(const QDomNode &node)
{
    if (!omKeys::read(node, "oid", objId) || !omKeys::read(node, "lfid", linkFieldId))
        return false;
    omKeys::read(node, "ofid_d", dateFieldId);
    omKeys::read(node, "ofid_i", incomeFieldId);
    omKeys::read(node, "ofid_e", expenseFieldId);
    // "3:12;4:15": additional-field id and field id per pair.
    const QStringList pairs = omKeys::attribute(node, "ofid_ex").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QStringList parts = pair.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        int extraId = 0;
        int fieldId = 0;
        // Malformed pairs are dropped one by one: "3:12;4:x;5" stores only 3 -> 12, since "x" is
        // no number and "5" has a single part.
        if (parts.size() == 2 && pairNumber(parts.at(0), extraId) && pairNumber(parts.at(1), fieldId))
            extraFieldMap.insert(extraId, fieldId);
    }
    return true;
}
