#pragma once

#include "model/emailentries/omformemailfield.h"

// A time field (type 5): a column of the list, without a filter.
class omFormEmailTimeField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailTimeField();
    explicit omFormEmailTimeField(int fieldId);
    omFormEmailTimeField(const omFormEmailTimeField &other) = default;
    omFormEmailTimeField &operator=(const omFormEmailTimeField &other) = default;
    ~omFormEmailTimeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
