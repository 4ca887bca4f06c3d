#pragma once

#include "model/operations/omoperation.h"

// Declines a field's text by grammatical case through the declension
// service. The token is a secret: kept in the structure file, never logged.
class omOperationCase : public omOperation
{
public:
    omOperationCase();
    omOperationCase(const omOperationCase &other);
    omOperationCase &operator=(const omOperationCase &other);
    ~omOperationCase() override = default;

    static omOperationCase *copy(const omOperationCase &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    int declensionLanguage = 96; // QLocale::Russian
    int sourceFieldId = -1;
    int grammaticalCase = 2;     // genitive
    QString token;
    int resultFieldId = -1;
    int notify = 1;
};
