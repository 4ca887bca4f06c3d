#pragma once

#include "model/fields/omfield.h"

// A text with field markers, filled in for one record (type 29).
class omHintField : public omField
{
public:
    omHintField(int id, const QString &name);
    // Copies only the shared members a hint writes.
    omHintField(const omHintField &other);
    ~omHintField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString formula;
};
