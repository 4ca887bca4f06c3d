#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QString>

// What every form of a project has: its kind, id, name, the object it is built
// on, its prefix and menu group, and two display flags. The kinds derive from
// it without a meta-object of their own, so callers tell them apart by `type`.
// The identifying keys ("t", "id", "n", "oid") are read by the loader, never by
// a kind's fromJson or fromXml.
class omForm : public QObject
{
    Q_OBJECT
public:
    omForm();
    omForm(int id, const QString &name, int objId);
    omForm(const omForm &other);
    omForm &operator=(const omForm &other);
    ~omForm() override;

    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson();
    virtual void fromXml(const QDomNode &node);

    QString fullName() const;

    // A new form of the kind of `type` (1 to 6), owned by the caller; null for
    // any other code.
    static omForm *create(int type, int id, const QString &name, int objId);

    // The loader: reads the identifying keys, creates the form and lets it
    // read the rest. Null when the type, the id or the name is missing, or
    // when the type is no form kind.
    static omForm *load(const QJsonObject &json);
    static omForm *loadXml(const QDomNode &node);

    int type = -1;
    int id = 1;
    QString name;
    int objId = -1;
    QString prefix;
    QString group;
    bool hideRecordCount = false;
    bool inMenu = true;

protected:
    // "t", "id", "n" and "oid", which every kind writes first.
    QJsonObject identityJson() const;
};
