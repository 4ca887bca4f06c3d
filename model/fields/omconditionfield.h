#pragma once

#include "model/fields/omfield.h"

// A condition that the record card applies with an action: assign a value
// to a field or block saving (type 30).
class omConditionField : public omField
{
public:
    omConditionField(int id, const QString &name);
    // Copies only the shared members a condition writes.
    omConditionField(const omConditionField &other);
    ~omConditionField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    bool active = true;
    QString condition;
    int action = 1;
    QString assignTo;
    QString assignValue;
    QString blockMessage;

private:
    template <class Source>
    void readActionKeys(const Source &source);
};
