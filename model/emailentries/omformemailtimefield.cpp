#include "model/emailentries/omformemailtimefield.h"

#include "core/enums.h"

omFormEmailTimeField::omFormEmailTimeField()
    : omFormEmailTimeField(-1)
{
}

omFormEmailTimeField::omFormEmailTimeField(int fieldId)
    : omFormEmailField(fieldId)
{
    type = Enums::FT_Time;
}

void omFormEmailTimeField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormEmailTimeField::toJson()
{
    return commonJson(false);
}

void omFormEmailTimeField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
