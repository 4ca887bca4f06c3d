#pragma once

#include "model/operations/omoperation.h"

// Copies a field value of the previous record into a field of the current one.
class omOperationPrevRecData : public omOperation
{
public:
    omOperationPrevRecData();
    omOperationPrevRecData(const omOperationPrevRecData &other);
    omOperationPrevRecData &operator=(const omOperationPrevRecData &other);
    ~omOperationPrevRecData() override = default;

    static omOperationPrevRecData *copy(const omOperationPrevRecData &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    int sourceFieldId = -1;
    int resultFieldId = -1;
    int dependsFieldId = -1;
};
