#pragma once

#include "model/fields/omfield.h"

// A colour and the condition under which it applies (type 23); it keeps no
// value.
class omPaintField : public omField
{
public:
    omPaintField(int id, const QString &name);
    // Copies only the shared members a paint field writes.
    omPaintField(const omPaintField &other);
    ~omPaintField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString color;
    QString formula;
    // The older structure's form of the condition; read from XML and copied,
    // never written.
    int conditionField = -1;
    int conditionOp = 5;
    QString conditionValue;
};
