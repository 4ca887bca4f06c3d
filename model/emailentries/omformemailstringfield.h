#pragma once

#include "model/emailentries/omformemailfield.h"

#include <QString>

// A string field (type 1): a column with a filter placement, and a text that
// copies carry but that is never stored.
class omFormEmailStringField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailStringField();
    explicit omFormEmailStringField(int fieldId);
    omFormEmailStringField(const omFormEmailStringField &other) = default;
    omFormEmailStringField &operator=(const omFormEmailStringField &other) = default;
    ~omFormEmailStringField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString text;
};
