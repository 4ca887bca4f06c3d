#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QString>

// Reading and writing the short keys of definitions. Readers change a member
// only when its key (or, in the older XML, its attribute) is present and
// answer whether it was; a value of the wrong kind reads as 0 or empty.
class omKeys
{
public:
    static int toInt(const QJsonValue &value);
    static bool has(const QJsonObject &json, const QString &key);

    static bool read(const QJsonObject &json, const QString &key, int &member);
    static bool read(const QJsonObject &json, const QString &key, double &member);
    static bool read(const QJsonObject &json, const QString &key, QString &member);

    static bool has(const QDomNode &node, const QString &key);
    static QString attribute(const QDomNode &node, const QString &key);
    static int xmlInt(const QString &text);
    static bool read(const QDomNode &node, const QString &key, int &member);
    static bool read(const QDomNode &node, const QString &key, double &member);
    static bool read(const QDomNode &node, const QString &key, QString &member);

    // Write only when the value differs from the one that means "none".
    static void putText(QJsonObject &json, const QString &key, const QString &text);
    static void putInt(QJsonObject &json, const QString &key, int value, int none);
};
