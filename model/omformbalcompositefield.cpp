/*
 * Reduces a composite entry of a balance form to its filter: readFilter and filterJson do the work
 * on filterInitial. Unlike the JSON call, the XML one passes an extra false.
 */
#include "model/omformbalcompositefield.h"

#include "core/enums.h"

omFormBalCompositeField::omFormBalCompositeField()
    : omFormBalCompositeField(-1)
{
}

omFormBalCompositeField::omFormBalCompositeField(int fieldId)
    : omFormBalField(Enums::FT_Composite, fieldId)
{
}

void omFormBalCompositeField::fromJson(const QJsonObject &json)
{
    readFilter(json, filterInitial);
}

QJsonObject omFormBalCompositeField::toJson()
{
    return filterJson(filterInitial);
}

void omFormBalCompositeField::fromXml(const QDomNode &node)
{
    readFilter(node, filterInitial, false);
}
