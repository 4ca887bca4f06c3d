#pragma once

#include "model/fields/omfield.h"

// Files attached to the record (type 22); only the shared members.
class omFileField : public omField
{
public:
    omFileField(int id, const QString &name);
    omFileField(const omFileField &other) = default;
    ~omFileField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
