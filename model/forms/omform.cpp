/*
 * Creates forms from JSON or XML and holds the members that the kinds share. A loader reads the
 * type, id, name and object id, has create make the form, and then lets the form read the rest
 * from the same source. The identity is thus settled before fromJson or fromXml runs.
 */
#include "model/forms/omform.h"

#include "model/omkeys.h"

#include <QDomElement>

namespace {

// A form without a valid type, id or name is skipped by the loader.
omForm *createIfNamed(int type, int id, const QString &name, int objId)
{
    // The object id is not checked, so a form without one is still passed on to create, with -1.
    if (type == -1 || id == -1 || name.isEmpty())
        return nullptr;
    return omForm::create(type, id, name, objId);
}

int jsonId(const QJsonObject &json, const QString &key)
{
    int value = -1;
    omKeys::read(json, key, value);
    return value;
}

int xmlId(const QDomNode &node, const QString &key)
{
    int value = -1;
    omKeys::read(node, key, value);
    return value;
}

} // namespace

omForm::omForm() = default;

// An id of -1 becomes 1, the member's own default; the loaders never pass -1 on.
omForm::omForm(int id, const QString &name, int objId)
    : id(id == -1 ? 1 : id), name(name), objId(objId)
{
}

// A QObject cannot be copied, so a new one without a parent is made and only the form's members
// are assigned.
omForm::omForm(const omForm &other)
    : QObject()
{
    *this = other;
}

// Leaves the QObject part, such as parent and connections, alone; a new member must be added here
// for copies to carry it.
omForm &omForm::operator=(const omForm &other)
{
    type = other.type;
    id = other.id;
    name = other.name;
    objId = other.objId;
    prefix = other.prefix;
    group = other.group;
    hideRecordCount = other.hideRecordCount;
    inMenu = other.inMenu;
    return *this;
}

omForm::~omForm() = default;

void omForm::fromJson(const QJsonObject &)
{
}

// Gives not even the identity; a kind has to add it through identityJson.
QJsonObject omForm::toJson()
{
    return QJsonObject();
}

void omForm::fromXml(const QDomNode &)
{
}

QString omForm::fullName() const
{
    return prefix + name;
}

omForm *omForm::load(const QJsonObject &json)
{
    QString name;
    omKeys::read(json, QStringLiteral("n"), name);
    omForm *form = createIfNamed(jsonId(json, QStringLiteral("t")), jsonId(json, QStringLiteral("id")),
                                 name, jsonId(json, QStringLiteral("oid")));
    if (form)
        form->fromJson(json);
    return form;
}

omForm *omForm::loadXml(const QDomNode &node)
{
    omForm *form = createIfNamed(xmlId(node, QStringLiteral("t")), xmlId(node, QStringLiteral("id")),
                                 omKeys::attribute(node, QStringLiteral("n")),
                                 xmlId(node, QStringLiteral("oid")));
    if (form)
        form->fromXml(node);
    return form;
}

QJsonObject omForm::identityJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("oid"), objId);
    return json;
}
