#pragma once

#include "model/resultentries/omformresfield.h"

// A date field (type 3) of a result form: a column only; it never has a filter.
class omFormResDateField : public omFormResField
{
    Q_OBJECT
public:
    omFormResDateField();
    explicit omFormResDateField(int fieldId);
    omFormResDateField(const omFormResDateField &other) = default;
    omFormResDateField &operator=(const omFormResDateField &other) = default;
    ~omFormResDateField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
