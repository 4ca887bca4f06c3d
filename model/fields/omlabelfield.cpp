/*
 * Loads and saves a label, whose text is the inherited name and whose only own member is the
 * colour.
 */
#include "model/fields/omlabelfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omLabelField::omLabelField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Label;
    display = 2;
}

omLabelField::omLabelField(const omLabelField &other)
    : omField(other, SharedAll & ~SharedFilter), color(other.color)
{
}

void omLabelField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "col", color);
}

QJsonObject omLabelField::toJson()
{
    QJsonObject json = commonJson(SharedGroup | SharedSameLine);
    omKeys::putText(json, "col", color);
    return json;
}

// The name must already be set, as it is decoded in place; fromJson leaves it as it is.
void omLabelField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "col", color);
    // The older structure stored the label's text in Base64.
    name = Enums::decodeIfBase64(name);
}
