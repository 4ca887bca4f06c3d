/*
 * Loads and saves a number column by joining the common entry settings with the total mode and
 * number filter, through one template for JSON and XML.
 */
#include "model/resultentries/omformresnumberfield.h"

#include "core/enums.h"

omFormResNumberField::omFormResNumberField()
    : omFormResNumberField(-1)
{
}

omFormResNumberField::omFormResNumberField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Number;
}

template <class Source>
void omFormResNumberField::readOwn(const Source &source)
{
    // Sets the filter placement that numbers.read() is given next, so the order matters.
    readCommon(source, true);
    numbers.read(source, filter);
}

void omFormResNumberField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormResNumberField::toJson()
{
    QJsonObject json = commonJson(true);
    numbers.write(json, filter);
    return json;
}

void omFormResNumberField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
