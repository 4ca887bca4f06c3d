#include "model/fields/omfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omField::omField() = default;

omField::omField(int id, const QString &name)
    : id(id), name(name)
{
}

omField::omField(const omField &other)
    : omField(other, SharedAll)
{
}

omField::omField(const omField &other, int copied)
    : QObject(), id(other.id), name(other.name), prefix(other.prefix), type(other.type),
      display(other.display), tab(other.tab)
{
    if (copied & SharedTip)
        tip = other.tip;
    if (copied & SharedSameLine)
        sameLine = other.sameLine;
    if (copied & SharedFilter)
        filter = other.filter;
    if (copied & SharedGroup)
        group = other.group;
}

omField::~omField() = default;

void omField::fromJson(const QJsonObject &)
{
}

QJsonObject omField::toJson()
{
    return QJsonObject();
}

void omField::fromXml(const QDomNode &)
{
}

QString omField::fullName() const
{
    return prefix + name;
}

void omField::readCommonJson(omField *field, const QJsonObject &json)
{
    if (!omKeys::read(json, "d", field->display))
        field->display = 2;
    if (!omKeys::read(json, "tab", field->tab))
        field->tab = 0;
    omKeys::read(json, "f", field->filter);
    if (!omKeys::read(json, "pr", field->prefix))
        field->prefix.clear();
    if (!omKeys::read(json, "gr", field->group))
        field->group = -1;
    omKeys::read(json, "tip", field->tip);
    field->sameLine = json.contains("sl");
}

void omField::readCommonXml(omField *field, const QDomNode &node)
{
    if (!omKeys::read(node, "d", field->display))
        field->display = 2;
    if (!omKeys::read(node, "tab", field->tab))
        field->tab = 0;
    omKeys::read(node, "f", field->filter);
    if (!omKeys::read(node, "pr", field->prefix))
        field->prefix.clear();
    if (!omKeys::read(node, "gr", field->group))
        field->group = -1;
    if (omKeys::read(node, "tip", field->tip))
        field->tip = Enums::decodeIfBase64(field->tip);
    field->sameLine = omKeys::has(node, "sl");
}

QJsonObject omField::commonJson(int written)
{
    QJsonObject json;
    json.insert("id", id);
    json.insert("t", type);
    json.insert("d", display);
    json.insert("tab", tab);
    // Double quotes break the older structure's attributes; the name keeps
    // the replacement from now on.
    if (name.contains(QLatin1Char('"')))
        name.replace(QLatin1Char('"'), QLatin1String("''"));
    json.insert("n", name);
    omKeys::putText(json, "pr", prefix);
    if (written & SharedGroup)
        omKeys::putInt(json, "gr", group, -1);
    if (written & SharedTip)
        omKeys::putText(json, "tip", tip);
    if ((written & SharedSameLine) && sameLine)
        json.insert("sl", true);
    return json;
}
