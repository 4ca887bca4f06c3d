#include "model/fields/omcompositefield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omCompositeField::omCompositeField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Composite;
}

void omCompositeField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "f", filter);
    omKeys::read(json, "fla", formula);
}

QJsonObject omCompositeField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    omKeys::putInt(json, "f", filter, 0);
    omKeys::putText(json, "fla", formula);
    return json;
}

void omCompositeField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "f", filter);
    omKeys::read(node, "fla", formula);
    formula = Enums::decodeIfBase64(formula);
}
