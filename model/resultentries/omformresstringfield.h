#pragma once

#include "model/resultentries/omformresfield.h"

// A string field (type 1) of a result form: a column and a filter.
class omFormResStringField : public omFormResField
{
    Q_OBJECT
public:
    omFormResStringField();
    explicit omFormResStringField(int fieldId);
    omFormResStringField(const omFormResStringField &other) = default;
    omFormResStringField &operator=(const omFormResStringField &other) = default;
    ~omFormResStringField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
