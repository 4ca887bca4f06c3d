#pragma once

#include "model/resultentries/omformresfield.h"

#include <QString>

// A multiple-choice field (type 21) of a result form: a column and a filter by choices.
class omFormResCombiField : public omFormResField
{
    Q_OBJECT
public:
    omFormResCombiField();
    explicit omFormResCombiField(int fieldId);
    omFormResCombiField(const omFormResCombiField &other) = default;
    omFormResCombiField &operator=(const omFormResCombiField &other) = default;
    ~omFormResCombiField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // The filter's value when the list is first shown.
    QString filterInitial;
};
