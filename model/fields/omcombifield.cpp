#include "model/fields/omcombifield.h"

#include "core/enums.h"
#include "model/omkeys.h"

namespace {
const QLatin1Char VariantSeparator(',');
}

omCombiField::omCombiField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Combi;
}

void omCombiField::fromJson(const QJsonObject &json)
{
    variants = json.value("var").toString().split(VariantSeparator, Qt::SkipEmptyParts);
    if (omKeys::read(json, "f", filter)) {
        omKeys::read(json, "ini", filterInitial);
        logic = json.value("logic").toBool(false);
    }
}

QJsonObject omCombiField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    json.insert("var", variants.join(VariantSeparator));
    if (filter != 0) {
        json.insert("f", filter);
        json.insert("ini", filterInitial);
        json.insert("logic", logic);
    }
    return json;
}

void omCombiField::fromXml(const QDomNode &node)
{
    variants = Enums::decodeIfBase64(omKeys::attribute(node, "var"))
                   .split(VariantSeparator, Qt::SkipEmptyParts);
    if (omKeys::read(node, "f", filter)) {
        if (omKeys::read(node, "ini", filterInitial))
            filterInitial = Enums::decodeIfBase64(filterInitial);
        logic = omKeys::has(node, "logic");
    }
}
