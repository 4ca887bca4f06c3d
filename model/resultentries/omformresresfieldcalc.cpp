#include "model/resultentries/omformresresfieldcalc.h"

#include "core/enums.h"
#include "model/forms/omrestext.h"
#include "model/omkeys.h"

omFormResResFieldCalc::omFormResResFieldCalc(QObject *parent)
    : QObject(parent)
{
}

omFormResResFieldCalc::omFormResResFieldCalc(const omFormResResFieldCalc &other)
    : QObject()
{
    *this = other;
}

omFormResResFieldCalc &omFormResResFieldCalc::operator=(const omFormResResFieldCalc &other)
{
    objId = other.objId;
    linkFieldId = other.linkFieldId;
    sumFieldId = other.sumFieldId;
    plus = other.plus;
    condition = other.condition;
    dateField = other.dateField;
    return *this;
}

omFormResResFieldCalc::~omFormResResFieldCalc() = default;

QJsonObject omFormResResFieldCalc::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("oid"), objId);
    json.insert(QLatin1String("lfid"), linkFieldId);
    json.insert(QLatin1String("sfid"), sumFieldId);
    if (plus)
        json.insert(QLatin1String("plus"), 1);
    omKeys::putText(json, "cond", condition);
    omKeys::putText(json, "date_f", dateField);
    return json;
}

template <class Source>
bool omFormResResFieldCalc::readFrom(const Source &source)
{
    if (!omKeys::read(source, "oid", objId) || !omKeys::read(source, "lfid", linkFieldId)
        || !omKeys::read(source, "sfid", sumFieldId))
        return false;
    plus = omKeys::has(source, "plus");
    omKeys::read(source, "cond", condition);
    omKeys::read(source, "date_f", dateField);
    return true;
}

bool omFormResResFieldCalc::fromJson(const QJsonObject &json)
{
    return readFrom(json);
}

bool omFormResResFieldCalc::fromXml(const QDomNode &node)
{
    if (!readFrom(node))
        return false;
    condition = Enums::decodeIfBase64(condition);
    return true;
}

QString omFormResResFieldCalc::dateFieldName() const
{
    const QStringList names = omResText::bracketNames(dateField);
    return names.isEmpty() ? QString() : names.last();
}

QStringList omFormResResFieldCalc::splitConditions() const
{
    return omResText::splitConditions(condition);
}
