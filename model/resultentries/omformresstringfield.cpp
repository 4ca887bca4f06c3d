#include "model/resultentries/omformresstringfield.h"

#include "core/enums.h"

omFormResStringField::omFormResStringField()
    : omFormResStringField(-1)
{
}

omFormResStringField::omFormResStringField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_String;
}

void omFormResStringField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
}

QJsonObject omFormResStringField::toJson()
{
    return commonJson(true);
}

void omFormResStringField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
}
