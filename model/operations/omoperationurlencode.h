/*
 * Declares an operation that holds two field ids and an encoding name, saved to and loaded from
 * JSON.
 */
#pragma once

#include "model/operations/omoperation.h"

#include <QByteArray>

// URL-encodes a field's text in a chosen text encoding into another field.
class omOperationUrlEncode : public omOperation
{
public:
    omOperationUrlEncode();
    omOperationUrlEncode(const omOperationUrlEncode &other);
    omOperationUrlEncode &operator=(const omOperationUrlEncode &other);
    ~omOperationUrlEncode() override = default;

    static omOperationUrlEncode *copy(const omOperationUrlEncode &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    // The default also applies to a new operation whose JSON has no "enc".
    QByteArray encoding = QByteArrayLiteral("UTF-8");
    // Both ids are -1 until set or loaded.
    int sourceFieldId = -1;
    int resultFieldId = -1;
};
