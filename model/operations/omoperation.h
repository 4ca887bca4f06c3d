#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QDomElement;

// Base of the operation definitions: the members every operation type shares.
// Each type class reads and writes these shared keys itself, through the
// protected helpers below, then its own keys.
class omOperation : public QObject
{
public:
    omOperation(int id, const QString &name);
    omOperation(const omOperation &other);
    omOperation &operator=(const omOperation &other);
    ~omOperation() override;

    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson() const;
    virtual void fromXml(const QDomNode &node);

    // A new operation of the class of a type code; null for a code without one.
    static omOperation *create(int type);
    // A copy of the operation built by its class's copy constructor; null for
    // an unknown type.
    static omOperation *clone(const omOperation *other);

    QString fullName() const;
    bool isBoundToObjForm() const;

    int id;
    int type = 0;
    QString name;
    QString prefix;
    bool active = true;
    int runMode = 1;
    int objFormId = -1;
    QList<int> tabs;

protected:
    void readCommonJson(const QJsonObject &json, bool withRunMode = true);
    void writeCommonJson(QJsonObject &json, bool withRunMode = true) const;
    // "id", "n", "pr" and "a" when present; "ofid" always, "et" always unless
    // the class keeps its own run mode.
    void readCommonXml(const QDomElement &element, bool withRunMode = true);

    // "tabs": numbers joined by ",", empty and repeated parts dropped.
    static QList<int> parseTabs(const QString &text);
    static QString tabsText(const QList<int> &tabs);

    // The classes' copy(): a new default operation given every member of `other`.
    template <class T>
    static T *copyOf(const T &other)
    {
        auto *result = new T;
        *result = other;
        return result;
    }
};
