/*
 * Hands one filter text to the base class helpers for JSON and XML. True in the XML call goes with
 * older definitions that may name a user field.
 */
#include "model/omformbalstringfield.h"

#include "core/enums.h"

omFormBalStringField::omFormBalStringField()
    : omFormBalStringField(-1)
{
}

omFormBalStringField::omFormBalStringField(int fieldId)
    : omFormBalField(Enums::FT_String, fieldId)
{
}

void omFormBalStringField::fromJson(const QJsonObject &json)
{
    readFilter(json, filterInitial);
}

QJsonObject omFormBalStringField::toJson()
{
    return filterJson(filterInitial);
}

void omFormBalStringField::fromXml(const QDomNode &node)
{
    readFilter(node, filterInitial, true);
}
