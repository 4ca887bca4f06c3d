/*
 * Loads and saves a composite field, which adds nothing to the common entry settings.
 */
#include "model/resultentries/omformrescompositefield.h"

#include "core/enums.h"

omFormResCompositeField::omFormResCompositeField()
    : omFormResCompositeField(-1)
{
}

omFormResCompositeField::omFormResCompositeField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Composite;
}

void omFormResCompositeField::fromJson(const QJsonObject &json)
{
    // The flag covers the filter settings and must be the same in both readers and in toJson().
    readCommon(json, true);
}

QJsonObject omFormResCompositeField::toJson()
{
    return commonJson(true);
}

void omFormResCompositeField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
}
