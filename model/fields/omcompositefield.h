#pragma once

#include "model/fields/omfield.h"

// A value composed by a formula from other fields of the record (type 9).
class omCompositeField : public omField
{
public:
    omCompositeField(int id, const QString &name);
    omCompositeField(const omCompositeField &other) = default;
    ~omCompositeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString formula;
};
