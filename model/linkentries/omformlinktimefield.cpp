/*
 * Keeps a time entry's settings in the common part alone, with the filter left out by the false
 * given to both readCommon and commonJson.
 */
#include "model/linkentries/omformlinktimefield.h"

#include "core/enums.h"

omFormLinkTimeField::omFormLinkTimeField()
    : omFormLinkTimeField(-1)
{
}

omFormLinkTimeField::omFormLinkTimeField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Time;
}

void omFormLinkTimeField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormLinkTimeField::toJson()
{
    return commonJson(false);
}

void omFormLinkTimeField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
