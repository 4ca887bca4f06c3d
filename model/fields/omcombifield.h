#pragma once

#include "model/fields/omfield.h"

#include <QStringList>

// Any combination of values from a fixed list (type 21).
class omCombiField : public omField
{
public:
    omCombiField(int id, const QString &name);
    omCombiField(const omCombiField &other) = default;
    ~omCombiField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QStringList variants;
    QString filterInitial;
    // How the filter combines the chosen values: true AND, false OR.
    bool logic = true;
};
