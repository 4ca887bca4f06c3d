#pragma once

#include "model/omformbalfield.h"

#include <QString>

// A filter on an object-link field (type 10); the older format may name a user
// field.
class omFormBalObjField : public omFormBalField
{
public:
    omFormBalObjField();
    explicit omFormBalObjField(int fieldId);
    omFormBalObjField(const omFormBalObjField &other) = default;
    omFormBalObjField &operator=(const omFormBalObjField &other) = default;
    ~omFormBalObjField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;
};
