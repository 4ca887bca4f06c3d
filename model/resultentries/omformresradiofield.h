#pragma once

#include "model/resultentries/omformresfield.h"

#include <QString>

// A radio field (type 8) of a result form: a column and a filter by choice.
class omFormResRadioField : public omFormResField
{
    Q_OBJECT
public:
    omFormResRadioField();
    explicit omFormResRadioField(int fieldId);
    omFormResRadioField(const omFormResRadioField &other) = default;
    omFormResRadioField &operator=(const omFormResRadioField &other) = default;
    ~omFormResRadioField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // The filter's value when the list is first shown.
    QString filterInitial;
};
