#pragma once

#include "model/omformbalfield.h"

#include <QString>

// A filter on a string field (type 1); the older format may name a user field.
class omFormBalStringField : public omFormBalField
{
public:
    omFormBalStringField();
    explicit omFormBalStringField(int fieldId);
    omFormBalStringField(const omFormBalStringField &other) = default;
    omFormBalStringField &operator=(const omFormBalStringField &other) = default;
    ~omFormBalStringField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;
};
