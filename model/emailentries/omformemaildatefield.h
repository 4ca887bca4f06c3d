#pragma once

#include "model/emailentries/omformemailfield.h"

// A date field (type 3): a column of the list, without a filter.
class omFormEmailDateField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailDateField();
    explicit omFormEmailDateField(int fieldId);
    omFormEmailDateField(const omFormEmailDateField &other) = default;
    omFormEmailDateField &operator=(const omFormEmailDateField &other) = default;
    ~omFormEmailDateField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
