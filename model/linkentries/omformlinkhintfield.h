#pragma once

#include "model/linkentries/omformlinkfield.h"

// A hint field (type 29): a column or not; it has no filter.
class omFormLinkHintField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkHintField();
    explicit omFormLinkHintField(int fieldId);
    omFormLinkHintField(const omFormLinkHintField &other) = default;
    omFormLinkHintField &operator=(const omFormLinkHintField &other) = default;
    ~omFormLinkHintField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
