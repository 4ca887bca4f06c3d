/*
 * Gives a composite field the common entry rules with the filter flag on; reading and writing must
 * pass the same flag so that they agree on what is stored.
 */
#include "model/emailentries/omformemailcompositefield.h"

#include "core/enums.h"

omFormEmailCompositeField::omFormEmailCompositeField()
    : omFormEmailCompositeField(-1)
{
}

omFormEmailCompositeField::omFormEmailCompositeField(int fieldId)
    : omFormEmailField(fieldId)
{
    // The base constructor takes only the field id, so the kind sets its type here.
    type = Enums::FT_Composite;
}

void omFormEmailCompositeField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
}

QJsonObject omFormEmailCompositeField::toJson()
{
    return commonJson(true);
}

void omFormEmailCompositeField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
}
