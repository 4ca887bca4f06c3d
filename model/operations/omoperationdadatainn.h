#pragma once

#include "model/operations/omoperation.h"

// Fills fields with company data looked up by taxpayer number. The two keys
// are secrets: kept in the structure file, never logged.
class omOperationDadataINN : public omOperation
{
public:
    omOperationDadataINN();
    omOperationDadataINN(const omOperationDadataINN &other);
    omOperationDadataINN &operator=(const omOperationDadataINN &other);
    ~omOperationDadataINN() override = default;

    static omOperationDadataINN *copy(const omOperationDadataINN &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    int sourceFieldId = -1;
    QString apiKey;
    QString secretKey;
    int shortNameOpf = -1;
    int fullNameOpf = -1;
    int shortName = -1;
    int opfShort = -1;
    int kpp = -1;
    int ogrn = -1;
    int address = -1;
    int addressPostcode = -1;
    int person = -1;
    int position = -1;
    int notify = 1;

private:
    // The result fields with their keys, in member order.
    struct ResultKey { const char *key; int omOperationDadataINN::*member; };
    static const ResultKey resultKeys[10];
};
