#pragma once

#include "model/operations/omoperation.h"

// Sets a field of the current record to a value, when an optional condition holds.
class omOperationSetValue : public omOperation
{
public:
    omOperationSetValue();
    omOperationSetValue(const omOperationSetValue &other);
    omOperationSetValue &operator=(const omOperationSetValue &other);
    ~omOperationSetValue() override = default;

    static omOperationSetValue *copy(const omOperationSetValue &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    int fieldId = -1;
    QString value;
    QString condition;
    QString messageOk;
    QString messageFail;
};
