/*
 * Reads and writes a number entry on top of the common settings. JSON and XML share readOwn, where
 * the common part comes first because the number filter depends on the placement it sets.
 */
#include "model/linkentries/omformlinknumberfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkNumberField::omFormLinkNumberField()
    : omFormLinkNumberField(-1)
{
}

omFormLinkNumberField::omFormLinkNumberField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Number;
}

template <class Source>
void omFormLinkNumberField::readOwn(const Source &source)
{
    readCommon(source, true);
    numberFilter.read(source, filter);
    // The sum is kept only by its keys: without them there is none.
    childObjId = -1;
    childFieldId = -1;
    omKeys::read(source, "c_oid", childObjId);
    omKeys::read(source, "c_fid", childFieldId);
    // The presence of the key is what counts; toJson leaves it out when there is no total.
    total = omKeys::has(source, "tot");
}

void omFormLinkNumberField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkNumberField::toJson()
{
    QJsonObject json = commonJson(true);
    numberFilter.write(json, filter);
    // The object id decides for both keys: with childObjId at -1, a childFieldId that is set is
    // not written.
    if (childObjId != -1) {
        json.insert(QLatin1String("c_oid"), childObjId);
        json.insert(QLatin1String("c_fid"), childFieldId);
    }
    if (total)
        json.insert(QLatin1String("tot"), 1);
    return json;
}

void omFormLinkNumberField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
