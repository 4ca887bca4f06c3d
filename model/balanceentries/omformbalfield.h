#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// A filter of a balance form on a field of the form's object: 1 a visible
// filter, 2 a hidden one, 0 none. One kind per field type that can be
// filtered, each with its initial filter text.
class omFormBalField : public QObject
{
public:
    using Ptr = QSharedPointer<omFormBalField>;

    omFormBalField();
    omFormBalField(int type, int fieldId);
    omFormBalField(const omFormBalField &other);
    omFormBalField &operator=(const omFormBalField &other);
    ~omFormBalField() override;

    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson();
    virtual void fromXml(const QDomNode &node);

    // A new entry of the kind of the field type (1, 8, 9, 10), owned by the
    // caller; null for any other type.
    static omFormBalField *create(int type, int fieldId);
    // An independent copy of the same kind, owned by the caller.
    virtual omFormBalField *clone() const;

    int id = -1;
    int type = -1;
    int filter = 1;

protected:
    // "id", "t", "f" when not 0 and then "fini" when not empty.
    QJsonObject filterJson(const QString &initial) const;
    // A stored entry without "f" has no filter: the writer leaves out 0.
    void readFilter(const QJsonObject &json, QString &initial);
    // `userField`: a "fini_usr" name becomes the reference "[~User.%1]".
    void readFilter(const QDomNode &node, QString &initial, bool userField);
};
