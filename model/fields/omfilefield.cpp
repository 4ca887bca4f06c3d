#include "model/fields/omfilefield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFileField::omFileField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_File;
}

void omFileField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "f", filter);
}

QJsonObject omFileField::toJson()
{
    QJsonObject json = commonJson(SharedSameLine);
    omKeys::putInt(json, "f", filter, 0);
    return json;
}

void omFileField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "f", filter);
}
