#pragma once

#include "model/forms/ominnerentry.h"
#include "model/resultentries/omformresfield.h"

// A field-link field (type 26) of a result form, whose value is a field of
// another object. Its settings are those of its inner entry (see
// omInnerEntry); copies get their own clone of it.
class omFormResFLinkField : public omFormResField
{
    Q_OBJECT
public:
    omFormResFLinkField();
    explicit omFormResFLinkField(int fieldId);
    omFormResFLinkField(const omFormResFLinkField &other) = default;
    omFormResFLinkField &operator=(const omFormResFLinkField &other) = default;
    ~omFormResFLinkField() override = default;

    // Without an inner entry nothing is read and an empty object is written,
    // which the form's reader skips.
    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // Attaches `entry`, which gets the in-list flag and filter placement of
    // the entry attached before (false and 0 when there was none), as does
    // this entry. A null entry detaches the inner entry and changes nothing else.
    void setInner(const Ptr &entry);
    Ptr inner() const;

private:
    omInnerEntry<omFormResField> innerEntry;
};
