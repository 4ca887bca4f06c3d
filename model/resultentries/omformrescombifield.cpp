/*
 * Loads and saves a multiple-choice column: the common entry settings plus one initial filter
 * text, under the same rules for JSON and XML.
 */
#include "model/resultentries/omformrescombifield.h"

#include "core/enums.h"

omFormResCombiField::omFormResCombiField()
    : omFormResCombiField(-1)
{
}

omFormResCombiField::omFormResCombiField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Combi;
}

void omFormResCombiField::fromJson(const QJsonObject &json)
{
    // Comes before the filter text, because readFilterText() looks at the filter placement loaded
    // here.
    readCommon(json, true);
    readFilterText(json, filterInitial);
}

QJsonObject omFormResCombiField::toJson()
{
    QJsonObject json = commonJson(true);
    writeFilterText(json, filterInitial);
    return json;
}

void omFormResCombiField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
    readFilterText(node, filterInitial);
}
