/*
 * Loads and saves a date column, which consists of the common entry settings without a filter.
 */
#include "model/resultentries/omformresdatefield.h"

#include "core/enums.h"

omFormResDateField::omFormResDateField()
    : omFormResDateField(-1)
{
}

omFormResDateField::omFormResDateField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Date;
}

void omFormResDateField::fromJson(const QJsonObject &json)
{
    // Passing false leaves the filter out; toJson() and fromXml() must pass the same.
    readCommon(json, false);
}

QJsonObject omFormResDateField::toJson()
{
    return commonJson(false);
}

void omFormResDateField::fromXml(const QDomNode &node)
{
    readCommon(node, false);
}
