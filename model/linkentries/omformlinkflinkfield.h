#pragma once

#include "model/linkentries/omformlinkfield.h"

// A field-link field (type 26), whose value is a field of another object. Its
// settings are those of an inner entry of the linked field's kind, made with
// the same field id; the outer entry's in-list flag and filter placement
// mirror the inner entry's. Copies get their own clone of the inner entry.
class omFormLinkFLinkField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkFLinkField();
    explicit omFormLinkFLinkField(int fieldId);
    omFormLinkFLinkField(const omFormLinkFLinkField &other);
    omFormLinkFLinkField &operator=(const omFormLinkFLinkField &other);
    ~omFormLinkFLinkField() override;

    // Without an inner entry nothing is read and an empty object is written.
    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // Attaches `entry`, which gets the in-list flag and filter placement of
    // the entry attached before (false and 0 when there was none), as does
    // this entry. A null entry detaches the inner entry and changes nothing else.
    void setInner(const Ptr &entry);
    Ptr inner() const;

private:
    void takeFromInner();

    Ptr innerEntry;
};
