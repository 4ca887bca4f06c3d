#include "model/fields/omdatefield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omDateField::omDateField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Date;
}

template <class Source>
void omDateField::readOwn(const Source &source)
{
    omKeys::read(source, "v", view);
    omKeys::read(source, "copy", copySource);
}

void omDateField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omDateField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    json.insert("v", view);
    omKeys::putInt(json, "f", filter, 0);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omDateField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
