/*
 * Gives a date field the common entry rules with the filter flag off, in both readers and in the
 * writer alike.
 */
#include "model/emailentries/omformemaildatefield.h"

#include "core/enums.h"

omFormEmailDateField::omFormEmailDateField()
    : omFormEmailDateField(-1)
{
}

omFormEmailDateField::omFormEmailDateField(int fieldId)
    : omFormEmailField(fieldId)
{
    // Set here because the base constructor receives no type.
    type = Enums::FT_Date;
}

void omFormEmailDateField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormEmailDateField::toJson()
{
    return commonJson(false);
}

void omFormEmailDateField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
