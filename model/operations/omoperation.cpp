/*
 * Gives the operation classes their shared part: copying the common members and moving them to and
 * from the structure document. A class calls readCommonJson, writeCommonJson or readCommonXml at
 * the start of its own fromJson, toJson or fromXml, then handles its own keys. JSON is read and
 * written here, XML only read. The type code is written but not read back, because the constructor
 * of the class sets it.
 */
#include "model/operations/omoperation.h"

#include "model/omkeys.h"

#include <QDomElement>
#include <QJsonValue>
#include <QSet>
#include <QStringList>

// An id of -1 means none was given and becomes 1; the operation classes pass -1 from their default
// constructors.
omOperation::omOperation(int id, const QString &name)
    : QObject(nullptr), id(id == -1 ? 1 : id), name(name)
{
}

// QObject has no copy constructor, so the copy starts as a new QObject without a parent and takes
// over only the members assigned below.
omOperation::omOperation(const omOperation &other)
    : QObject(nullptr)
{
    *this = other;
}

omOperation &omOperation::operator=(const omOperation &other)
{
    id = other.id;
    type = other.type;
    name = other.name;
    prefix = other.prefix;
    active = other.active;
    runMode = other.runMode;
    objFormId = other.objFormId;
    tabs = other.tabs;
    return *this;
}

omOperation::~omOperation() = default;

void omOperation::fromJson(const QJsonObject &) {}

// A class that is to be saved must override this, since omStructure::writeStructure fails on a
// definition that writes an empty object.
QJsonObject omOperation::toJson() const
{
    return QJsonObject();
}

void omOperation::fromXml(const QDomNode &) {}

QString omOperation::fullName() const
{
    return prefix + name;
}

bool omOperation::isBoundToObjForm() const
{
    return true;
}

void omOperation::readCommonJson(const QJsonObject &json, bool withRunMode)
{
    omKeys::read(json, QStringLiteral("id"), id);
    name = json.value(QLatin1String("n")).toString();
    omKeys::read(json, QStringLiteral("pr"), prefix);
    // Presence alone decides, so "a": 0 also reads as active; the writer leaves the key out for an
    // inactive operation. In XML the value decides.
    active = json.contains(QLatin1String("a"));
    // Appends to the tabs already held, so the list matches the key only when the operation had
    // none before.
    if (json.contains(QLatin1String("tabs")))
        tabs.append(parseTabs(json.value(QLatin1String("tabs")).toString()));
    omKeys::read(json, QStringLiteral("ofid"), objFormId);
    if (withRunMode)
        omKeys::read(json, QStringLiteral("et"), runMode);
}

void omOperation::writeCommonJson(QJsonObject &json, bool withRunMode) const
{
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("t"), type);
    omKeys::putText(json, QStringLiteral("pr"), prefix);
    if (active)
        json.insert(QLatin1String("a"), 1);
    json.insert(QLatin1String("tabs"), tabsText(tabs));
    json.insert(QLatin1String("ofid"), objFormId);
    if (withRunMode)
        json.insert(QLatin1String("et"), runMode);
}

void omOperation::readCommonXml(const QDomElement &element, bool withRunMode)
{
    omKeys::read(element, QStringLiteral("id"), id);
    omKeys::read(element, QStringLiteral("n"), name);
    omKeys::read(element, QStringLiteral("pr"), prefix);
    if (element.hasAttribute(QLatin1String("a")))
        active = omKeys::xmlInt(element.attribute(QStringLiteral("a"))) != 0;
    if (withRunMode)
        runMode = omKeys::xmlInt(element.attribute(QStringLiteral("et")));
    objFormId = omKeys::xmlInt(element.attribute(QStringLiteral("ofid")));
}

QList<int> omOperation::parseTabs(const QString &text)
{
    QList<int> result;
    // Repeats are recognised by their text, before conversion: "3,,3,x,5" gives 3 and 5, with "x"
    // dropped because it is no number.
    QSet<QString> seen;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (seen.contains(part))
            continue;
        seen.insert(part);
        bool ok = false;
        const int number = part.toInt(&ok);
        if (ok)
            result.append(number);
    }
    return result;
}

QString omOperation::tabsText(const QList<int> &tabs)
{
    QStringList parts;
    for (int tab : tabs)
        parts.append(QString::number(tab));
    return parts.join(QLatin1Char(','));
}
