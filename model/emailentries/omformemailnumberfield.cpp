/*
 * Gives a number field the common entry rules with the filter flag off, the same for JSON and for
 * the older XML.
 */
#include "model/emailentries/omformemailnumberfield.h"

#include "core/enums.h"

omFormEmailNumberField::omFormEmailNumberField()
    : omFormEmailNumberField(-1)
{
}

omFormEmailNumberField::omFormEmailNumberField(int fieldId)
    : omFormEmailField(fieldId)
{
    // The type is fixed by the class, so even an entry made without a field id carries it.
    type = Enums::FT_Number;
}

void omFormEmailNumberField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormEmailNumberField::toJson()
{
    return commonJson(false);
}

void omFormEmailNumberField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
