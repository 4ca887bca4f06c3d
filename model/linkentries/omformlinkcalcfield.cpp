/*
 * Reads and writes a calculated field's entry; JSON and XML share readOwn, and the number filter
 * handles its own keys.
 */
#include "model/linkentries/omformlinkcalcfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkCalcField::omFormLinkCalcField()
    : omFormLinkCalcField(-1)
{
}

omFormLinkCalcField::omFormLinkCalcField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Calc;
}

template <class Source>
void omFormLinkCalcField::readOwn(const Source &source)
{
    readCommon(source, true);
    // Comes after readCommon because it is given the entry's `filter`, just as write is in toJson.
    numberFilter.read(source, filter);
    total = omKeys::has(source, "tot");
}

void omFormLinkCalcField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkCalcField::toJson()
{
    QJsonObject json = commonJson(true);
    numberFilter.write(json, filter);
    if (total)
        json.insert(QLatin1String("tot"), 1);
    return json;
}

void omFormLinkCalcField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
