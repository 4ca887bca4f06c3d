/*
 * Reads and writes a composite field's entry. JSON and XML share readOwn, and only the XML path
 * decodes the formulas afterwards.
 */
#include "model/linkentries/omformlinkcompositefield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkCompositeField::omFormLinkCompositeField()
    : omFormLinkCompositeField(-1)
{
}

omFormLinkCompositeField::omFormLinkCompositeField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Composite;
}

template <class Source>
void omFormLinkCompositeField::readOwn(const Source &source)
{
    readCommon(source, true);
    // Clears an id held from before, so that a source without "c_oid" leaves the entry with no
    // child object.
    childObjId = -1;
    omKeys::read(source, "c_oid", childObjId);
    omKeys::read(source, "fla", formula);
    omKeys::read(source, "post_fla", postFormula);
}

void omFormLinkCompositeField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkCompositeField::toJson()
{
    QJsonObject json = commonJson(true);
    omKeys::putInt(json, "c_oid", childObjId, -1);
    omKeys::putText(json, "fla", formula);
    omKeys::putText(json, "post_fla", postFormula);
    return json;
}

void omFormLinkCompositeField::fromXml(const QDomNode &node)
{
    // The decoding stays out of readOwn because fromJson uses that too, and a plain formula that
    // happens to look like Base64 could be altered.
    readOwn(node);
    // The older structure may have stored the formulas in Base64.
    formula = Enums::decodeIfBase64(formula);
    postFormula = Enums::decodeIfBase64(postFormula);
}
