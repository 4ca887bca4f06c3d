/*
 * Declares a number field whose kind of initial value selects the member that goes with it.
 */
#pragma once

#include "model/fields/omfield.h"

// A number with its initial value rule for new records (type 2).
class omNumberField : public omField
{
public:
    omNumberField(int id, const QString &name);
    omNumberField(const omNumberField &other) = default;
    ~omNumberField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // 0 goes with initialNumber and 1 with maxDependsOn; it stays 0 for a new entry stored without
    // ni.
    int initialKind = 0;
    double initialNumber = 0;
    int maxDependsOn = -1;
    int decimals = 0;
    QString suffix;
    QString copySource;

private:
    template <class Source>
    void readOwn(const Source &source);
};
