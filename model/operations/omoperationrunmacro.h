#pragma once

#include "model/operations/omoperation.h"

// Runs another operation of the project when a field has been edited.
class omOperationRunMacro : public omOperation
{
public:
    omOperationRunMacro();
    omOperationRunMacro(const omOperationRunMacro &other);
    omOperationRunMacro &operator=(const omOperationRunMacro &other);
    ~omOperationRunMacro() override = default;

    static omOperationRunMacro *copy(const omOperationRunMacro &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    int fieldId = -1;
    int macroId = -1;
};
