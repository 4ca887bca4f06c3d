#pragma once

#include "model/linkentries/omformlinkfield.h"

// A time field (type 5): a column or not; it has no filter.
class omFormLinkTimeField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkTimeField();
    explicit omFormLinkTimeField(int fieldId);
    omFormLinkTimeField(const omFormLinkTimeField &other) = default;
    omFormLinkTimeField &operator=(const omFormLinkTimeField &other) = default;
    ~omFormLinkTimeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
