/*
 * Hands one filter text to the base class helpers for JSON and XML. The XML call passes true, as
 * the string filter does and the radio filter does not.
 */
#include "model/omformbalobjfield.h"

#include "core/enums.h"

omFormBalObjField::omFormBalObjField()
    : omFormBalObjField(-1)
{
}

omFormBalObjField::omFormBalObjField(int fieldId)
    : omFormBalField(Enums::FT_Object, fieldId)
{
}

void omFormBalObjField::fromJson(const QJsonObject &json)
{
    readFilter(json, filterInitial);
}

QJsonObject omFormBalObjField::toJson()
{
    return filterJson(filterInitial);
}

void omFormBalObjField::fromXml(const QDomNode &node)
{
    readFilter(node, filterInitial, true);
}
