#pragma once

#include "model/resultentries/omformresfield.h"

// A composite field (type 9) of a result form: a column and a filter.
class omFormResCompositeField : public omFormResField
{
    Q_OBJECT
public:
    omFormResCompositeField();
    explicit omFormResCompositeField(int fieldId);
    omFormResCompositeField(const omFormResCompositeField &other) = default;
    omFormResCompositeField &operator=(const omFormResCompositeField &other) = default;
    ~omFormResCompositeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
