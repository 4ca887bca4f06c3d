/*
 * Keeps a period entry's settings in the common part alone, with no filter. The flag passed to
 * readCommon and commonJson has to agree, or saved and loaded keys would differ.
 */
#include "model/linkentries/omformlinkperiodfield.h"

#include "core/enums.h"

omFormLinkPeriodField::omFormLinkPeriodField()
    : omFormLinkPeriodField(-1)
{
}

omFormLinkPeriodField::omFormLinkPeriodField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Period;
}

void omFormLinkPeriodField::fromJson(const QJsonObject &json)
{
    readCommon(json, false);
}

QJsonObject omFormLinkPeriodField::toJson()
{
    return commonJson(false);
}

void omFormLinkPeriodField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
