/*
 * Reads single keys of a definition from JSON or from XML attributes into typed members, and
 * writes JSON keys that carry a value. The overloads share names and results across both sources,
 * so templated loaders can use either one.
 */
#include "model/omkeys.h"

#include <QDomElement>
#include <QtMath>

int omKeys::toInt(const QJsonValue &value)
{
    // Gives 0 for anything but a whole number in int range: 2.5 and the text "5" both read as 0.
    return value.toInt(0);
}

bool omKeys::has(const QJsonObject &json, const QString &key)
{
    return json.contains(key);
}

bool omKeys::read(const QJsonObject &json, const QString &key, int &member)
{
    const auto it = json.constFind(key);
    if (it == json.constEnd())
        return false;
    member = toInt(it.value());
    return true;
}

bool omKeys::read(const QJsonObject &json, const QString &key, double &member)
{
    const auto it = json.constFind(key);
    if (it == json.constEnd())
        return false;
    member = it.value().toDouble(0);
    return true;
}

bool omKeys::read(const QJsonObject &json, const QString &key, QString &member)
{
    const auto it = json.constFind(key);
    if (it == json.constEnd())
        return false;
    member = it.value().toString();
    return true;
}

bool omKeys::has(const QDomNode &node, const QString &key)
{
    // A node that is no element converts to a null element, which has no attributes, so the answer
    // is false.
    return node.toElement().hasAttribute(key);
}

QString omKeys::attribute(const QDomNode &node, const QString &key)
{
    return node.toElement().attribute(key);
}

int omKeys::xmlInt(const QString &text)
{
    // Base 10 is fixed, so "010" reads as 10 and "0x10" as 0.
    return text.toInt(nullptr, 10);
}

bool omKeys::read(const QDomNode &node, const QString &key, int &member)
{
    // attribute() gives empty text for a missing attribute too, so presence is checked first to
    // keep the member unchanged.
    if (!has(node, key))
        return false;
    member = xmlInt(attribute(node, key));
    return true;
}

bool omKeys::read(const QDomNode &node, const QString &key, double &member)
{
    if (!has(node, key))
        return false;
    // "nan" and "inf" parse as doubles but are no numbers of a definition.
    const double value = attribute(node, key).toDouble();
    member = qIsFinite(value) ? value : 0;
    return true;
}

bool omKeys::read(const QDomNode &node, const QString &key, QString &member)
{
    if (!has(node, key))
        return false;
    member = attribute(node, key);
    return true;
}

void omKeys::putText(QJsonObject &json, const QString &key, const QString &text)
{
    // An omitted key leaves the member as it was on reading, so the member has to start out empty
    // for a round trip.
    if (!text.isEmpty())
        json.insert(key, text);
}

void omKeys::putInt(QJsonObject &json, const QString &key, int value, int none)
{
    // With none = -1, a value of -1 writes nothing, while 0 is written.
    if (value != none)
        json.insert(key, value);
}
