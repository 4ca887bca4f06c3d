#pragma once

#include "model/forms/omformentrycommon.h"

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// The settings of one field of a result form's object: whether it is a column
// of the result list and where its filter is placed (0 none, 1 below the
// list, 2 hidden, 3 on a tab), plus what its kind adds. One class per field
// type that a result form can show derives from it.
class omFormResField : public QObject, public omFormEntryCommon
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormResField>;

    omFormResField();
    explicit omFormResField(int fieldId);
    omFormResField(const omFormResField &other);
    omFormResField &operator=(const omFormResField &other);
    ~omFormResField() override;

    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson();
    virtual void fromXml(const QDomNode &node);

    // A new entry of the class of the field type, owned by the caller; null
    // for a type that cannot appear on a result form.
    static omFormResField *create(int type, int fieldId);
    // A new entry of the same class with every member copied; null for null
    // or for an entry of no known class.
    static omFormResField *clone(const omFormResField *entry);
    // An item of the form's "FF" list: made from its "id" and "t" (a field
    // link with its inner entry of type "it") and filled from the item. Null
    // when the id or type is missing or -1, or the type has no entry class.
    static Ptr load(const QJsonObject &json);
    static Ptr loadXml(const QDomNode &node);

protected:
    // The initial filter text ("fini") of the kinds that filter by text,
    // kept only while the entry has a filter.
    void writeFilterText(QJsonObject &json, const QString &text) const;
    void readFilterText(const QJsonObject &json, QString &text) const;
    void readFilterText(const QDomNode &node, QString &text) const;
};
