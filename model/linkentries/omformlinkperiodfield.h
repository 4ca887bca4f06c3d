#pragma once

#include "model/linkentries/omformlinkfield.h"

// A period field (type 25): a column or not; it has no filter.
class omFormLinkPeriodField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkPeriodField();
    explicit omFormLinkPeriodField(int fieldId);
    omFormLinkPeriodField(const omFormLinkPeriodField &other) = default;
    omFormLinkPeriodField &operator=(const omFormLinkPeriodField &other) = default;
    ~omFormLinkPeriodField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
