#pragma once

#include "model/forms/omformentrycommon.h"

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>

// The settings of one field of an object in a link form: whether it is a
// column of the form's list, where its filter is placed, and what its kind
// adds. One class per field type derives from it.
class omFormLinkField : public QObject, public omFormEntryCommon
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormLinkField>;

    omFormLinkField();
    explicit omFormLinkField(int fieldId);
    omFormLinkField(const omFormLinkField &other);
    omFormLinkField &operator=(const omFormLinkField &other);
    ~omFormLinkField() override;

    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson();
    virtual void fromXml(const QDomNode &node);

    // A new entry of the class of the field type, owned by the caller; null
    // for a type that has no entry class.
    static omFormLinkField *create(int type, int fieldId);
    // A new entry of the same class with every member copied; null for null
    // or for an entry of no known class.
    static omFormLinkField *clone(const omFormLinkField *entry);
    // An entry of a form's "FF" list: made from its "id" and "t" (a field
    // link with its inner entry of type "it") and filled from the item. Null
    // when the id or type is missing or -1, or the type has no entry class.
    static Ptr load(const QJsonObject &json);
    static Ptr loadXml(const QDomNode &node);
};
