#include "model/emailentries/omformemailstringfield.h"

#include "core/enums.h"

omFormEmailStringField::omFormEmailStringField()
    : omFormEmailStringField(-1)
{
}

omFormEmailStringField::omFormEmailStringField(int fieldId)
    : omFormEmailField(fieldId)
{
    type = Enums::FT_String;
}

void omFormEmailStringField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
}

QJsonObject omFormEmailStringField::toJson()
{
    return commonJson(true);
}

void omFormEmailStringField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
}
