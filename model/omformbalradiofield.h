/*
 * Declares a filter entry that adds one text to its base. The default copy operations carry that
 * text along, and the default constructor starts with field id -1.
 */
#pragma once

#include "model/omformbalfield.h"

#include <QString>

// A filter on a radio field (type 8).
class omFormBalRadioField : public omFormBalField
{
public:
    omFormBalRadioField();
    explicit omFormBalRadioField(int fieldId);
    omFormBalRadioField(const omFormBalRadioField &other) = default;
    omFormBalRadioField &operator=(const omFormBalRadioField &other) = default;
    ~omFormBalRadioField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;
};
