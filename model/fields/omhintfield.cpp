/*
 * Keeps a hint's formula, taken as it stands from JSON but possibly in Base64 in XML.
 */
#include "model/fields/omhintfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omHintField::omHintField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Hint;
}

omHintField::omHintField(const omHintField &other)
    : omField(other, 0), formula(other.formula)
{
}

void omHintField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "fla", formula);
}

QJsonObject omHintField::toJson()
{
    QJsonObject json = commonJson(0);
    omKeys::putText(json, "fla", formula);
    return json;
}

void omHintField::fromXml(const QDomNode &node)
{
    // Decoding depends on the key having been found, so without fla the formula is never run
    // through the decoder.
    if (omKeys::read(node, "fla", formula))
        formula = Enums::decodeIfBase64(formula);
}
