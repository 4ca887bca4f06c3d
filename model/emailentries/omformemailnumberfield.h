#pragma once

#include "model/emailentries/omformemailfield.h"

// A number field (type 2): a column of the list, without a filter.
class omFormEmailNumberField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailNumberField();
    explicit omFormEmailNumberField(int fieldId);
    omFormEmailNumberField(const omFormEmailNumberField &other) = default;
    omFormEmailNumberField &operator=(const omFormEmailNumberField &other) = default;
    ~omFormEmailNumberField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
