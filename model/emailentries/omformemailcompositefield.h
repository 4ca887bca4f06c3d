#pragma once

#include "model/emailentries/omformemailfield.h"

// A composite field (type 9): a column of the list with a filter placement.
class omFormEmailCompositeField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailCompositeField();
    explicit omFormEmailCompositeField(int fieldId);
    omFormEmailCompositeField(const omFormEmailCompositeField &other) = default;
    omFormEmailCompositeField &operator=(const omFormEmailCompositeField &other) = default;
    ~omFormEmailCompositeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
