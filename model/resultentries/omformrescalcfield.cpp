/*
 * Loads and saves a calculated column by joining the common entry settings with an
 * omFormResNumbers part; one template serves both JSON and XML.
 */
#include "model/resultentries/omformrescalcfield.h"

#include "core/enums.h"

omFormResCalcField::omFormResCalcField()
    : omFormResCalcField(-1)
{
}

omFormResCalcField::omFormResCalcField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Calc;
}

template <class Source>
void omFormResCalcField::readOwn(const Source &source)
{
    // Has to run first, as the next call needs this entry's loaded filter placement.
    readCommon(source, true);
    numbers.read(source, filter);
}

void omFormResCalcField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormResCalcField::toJson()
{
    QJsonObject json = commonJson(true);
    numbers.write(json, filter);
    return json;
}

void omFormResCalcField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
