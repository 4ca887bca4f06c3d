/*
 * Hands one filter text to the base class helpers for JSON and XML.
 */
#include "model/omformbalradiofield.h"

#include "core/enums.h"

omFormBalRadioField::omFormBalRadioField()
    : omFormBalRadioField(-1)
{
}

omFormBalRadioField::omFormBalRadioField(int fieldId)
    : omFormBalField(Enums::FT_Radio, fieldId)
{
}

void omFormBalRadioField::fromJson(const QJsonObject &json)
{
    readFilter(json, filterInitial);
}

QJsonObject omFormBalRadioField::toJson()
{
    return filterJson(filterInitial);
}

void omFormBalRadioField::fromXml(const QDomNode &node)
{
    // False here, where the string and object-link filters pass true because their older format
    // may name a user field.
    readFilter(node, filterInitial, false);
}
