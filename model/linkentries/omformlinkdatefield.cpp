/*
 * Reads and writes a date entry, with the filter bounds handled as text and stored only while
 * `filter` is not 0.
 */
#include "model/linkentries/omformlinkdatefield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkDateField::omFormLinkDateField()
    : omFormLinkDateField(-1)
{
}

omFormLinkDateField::omFormLinkDateField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Date;
}

template <class Source>
void omFormLinkDateField::readOwn(const Source &source)
{
    readCommon(source, true);
    // The test needs readCommon to have run. On this early return the bounds keep their earlier
    // values, and toJson leaves them out as well.
    if (filter == 0)
        return;
    omKeys::read(source, "f_l", lowerDays);
    omKeys::read(source, "f_u", upperDays);
}

void omFormLinkDateField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkDateField::toJson()
{
    QJsonObject json = commonJson(true);
    if (filter != 0) {
        omKeys::putText(json, "f_l", lowerDays);
        omKeys::putText(json, "f_u", upperDays);
    }
    return json;
}

void omFormLinkDateField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
