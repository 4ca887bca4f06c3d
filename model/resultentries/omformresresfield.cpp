/*
 * Keeps one result field of a result form together with its list of calculations, and loads and
 * saves both. The two formats share readOwn() for the plain settings, but each loader handles the
 * in-list flag and the calculations itself. Plain copies share the calculation objects, while
 * clone() makes separate ones.
 */
#include "model/resultentries/omformresresfield.h"

#include "model/omkeys.h"

#include <QDomElement>
#include <QJsonArray>

omFormResResField::omFormResResField(QObject *parent)
    : QObject(parent)
{
}

omFormResResField::omFormResResField(const omFormResResField &other)
    : QObject()
{
    *this = other;
}

omFormResResField &omFormResResField::operator=(const omFormResResField &other)
{
    id = other.id;
    name = other.name;
    prefix = other.prefix;
    inList = other.inList;
    total = other.total;
    decimals = other.decimals;
    // Copies shared pointers only: a change to a calculation through one object shows in the
    // other.
    calcs = other.calcs;
    dateSign = other.dateSign;
    periodMode = other.periodMode;
    return *this;
}

omFormResResField::~omFormResResField() = default;

omFormResResField::Ptr omFormResResField::clone(const omFormResResField &other)
{
    Ptr copy(new omFormResResField(other));
    // Drops the shared pointers taken over by the copy constructor; the originals stay alive in
    // other.calcs. Each calculation is then copied by value, so the list must not hold null
    // pointers.
    copy->calcs.clear();
    for (const omFormResResFieldCalc::Ptr &calc : other.calcs)
        copy->calcs << omFormResResFieldCalc::Ptr(new omFormResResFieldCalc(*calc));
    return copy;
}

QJsonObject omFormResResField::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    omKeys::putText(json, "pr", prefix);
    omKeys::putInt(json, "dec", decimals, 0);
    // The key's presence is the flag: it is left out for a field that is not in the list.
    if (inList)
        json.insert(QLatin1String("l"), 1);
    omKeys::putInt(json, "tot", total, 0);
    // Date sign and period mode are inserted whatever their value, unlike the flag above.
    json.insert(QLatin1String("cd"), dateSign);
    json.insert(QLatin1String("cp"), periodMode);
    QJsonArray list;
    for (const omFormResResFieldCalc::Ptr &calc : calcs)
        list.append(calc->toJson());
    json.insert(QLatin1String("CA"), list);
    return json;
}

// Everything but the in-list flag and the calculations, which the two
// formats keep differently.
template <class Source>
bool omFormResResField::readOwn(const Source &source)
{
    // Both keys are required. On failure the callers return at once, before the flag and the
    // calculations are touched.
    if (!omKeys::read(source, "id", id) || !omKeys::read(source, "n", name))
        return false;
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "dec", decimals);
    total = 0;
    omKeys::read(source, "tot", total);
    omKeys::read(source, "cd", dateSign);
    omKeys::read(source, "cp", periodMode);
    return true;
}

bool omFormResResField::fromJson(const QJsonObject &json)
{
    if (!readOwn(json))
        return false;
    // Only presence counts here, so even "l": 0 puts the field in the list.
    inList = omKeys::has(json, "l");
    // Calculations that fail to load are skipped without failing the field. The others are added
    // to calcs, which is not emptied first, so load into a new object.
    for (const QJsonValue &item : json.value(QLatin1String("CA")).toArray()) {
        omFormResResFieldCalc::Ptr calc(new omFormResResFieldCalc);
        if (calc->fromJson(item.toObject()))
            calcs << calc;
    }
    return true;
}

bool omFormResResField::fromXml(const QDomNode &node)
{
    if (!readOwn(node))
        return false;
    // XML has the opposite default: a missing "l" means in the list, and only a value that reads
    // as 0 takes the field out.
    inList = !omKeys::has(node, "l") || omKeys::xmlInt(omKeys::attribute(node, "l")) != 0;
    const QDomElement list = node.firstChildElement(QStringLiteral("CA"));
    // Without a "CA" element the list is null, its first child is null too, and the loop does not
    // run.
    for (QDomNode item = list.firstChild(); !item.isNull(); item = item.nextSibling()) {
        omFormResResFieldCalc::Ptr calc(new omFormResResFieldCalc);
        if (calc->fromXml(item))
            calcs << calc;
    }
    return true;
}

QString omFormResResField::fullName() const
{
    return prefix + name;
}
