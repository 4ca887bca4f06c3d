#pragma once

#include "model/fields/omfield.h"

// A fixed text on the record card; the text is the field's name (type 20).
class omLabelField : public omField
{
public:
    omLabelField(int id, const QString &name);
    // Copies every shared member but the filter, which labels never write.
    omLabelField(const omLabelField &other);
    ~omLabelField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString color;
};
