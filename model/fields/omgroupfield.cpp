/*
 * Loads and saves a group's colour and condition texts under the same four keys for JSON and XML,
 * through one shared reader.
 */
#include "model/fields/omgroupfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omGroupField::omGroupField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Group;
    display = 2;
}

// Own members are listed by hand, so one added to the class must be added here too, or a copy
// starts with its default; the 0 matches commonJson(0) in toJson.
omGroupField::omGroupField(const omGroupField &other)
    : omField(other, 0), color(other.color), backgroundCondition(other.backgroundCondition),
      blockCondition(other.blockCondition), hideCondition(other.hideCondition)
{
}

template <class Source>
void omGroupField::readOwn(const Source &source)
{
    omKeys::read(source, "col", color);
    omKeys::read(source, "cnd_bg", backgroundCondition);
    omKeys::read(source, "cnd_bl", blockCondition);
    omKeys::read(source, "cnd_hd", hideCondition);
}

void omGroupField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omGroupField::toJson()
{
    QJsonObject json = commonJson(0);
    omKeys::putText(json, "col", color);
    omKeys::putText(json, "cnd_bg", backgroundCondition);
    omKeys::putText(json, "cnd_bl", blockCondition);
    omKeys::putText(json, "cnd_hd", hideCondition);
    return json;
}

void omGroupField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
