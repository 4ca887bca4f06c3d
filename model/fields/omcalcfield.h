#pragma once

#include "model/fields/omfield.h"

#include <QStringList>

// A value calculated by a formula over other fields (type 24).
class omCalcField : public omField
{
public:
    omCalcField(int id, const QString &name);
    omCalcField(const omCalcField &other) = default;
    ~omCalcField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // The names between "[" and "]" in the formula, first appearance first,
    // without repeats and without function calls.
    QStringList formulaRefs() const;

    int decimals = 0;
    QString suffix;
    QString formula;
    bool showCalculation = false;
    int resultKind = 1;
};
