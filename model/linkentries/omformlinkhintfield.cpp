/*
 * Keeps a hint entry's settings in the common part alone. The false given to readCommon and
 * commonJson leaves the filter out, and must be the same for reading and writing.
 */
#include "model/linkentries/omformlinkhintfield.h"

#include "core/enums.h"

omFormLinkHintField::omFormLinkHintField()
    : omFormLinkHintField(-1)
{
}

omFormLinkHintField::omFormLinkHintField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Hint;
}

void omFormLinkHintField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormLinkHintField::toJson()
{
    return commonJson(false);
}

void omFormLinkHintField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
