/*
 * Declares a filter entry whose own state is a single text. The overrides load that text from JSON
 * or from the older XML and write it to JSON only.
 */
#pragma once

#include "model/omformbalfield.h"

#include <QString>

// A filter on a composite field (type 9).
class omFormBalCompositeField : public omFormBalField
{
public:
    omFormBalCompositeField();
    explicit omFormBalCompositeField(int fieldId);
    omFormBalCompositeField(const omFormBalCompositeField &other) = default;
    omFormBalCompositeField &operator=(const omFormBalCompositeField &other) = default;
    ~omFormBalCompositeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;
};
