#pragma once

#include "model/fields/omfield.h"

#include <QStringList>

// One value chosen from a fixed list, as radio buttons or a drop-down list
// (type 8).
class omRadioField : public omField
{
public:
    omRadioField(int id, const QString &name);
    omRadioField(const omRadioField &other) = default;
    ~omRadioField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QStringList variants;
    int view = 0;
    int style = 0;
    QString initialValue;
    QString filterInitial;
    QString paramIn;
    QString paramOut;
    QString copySource;
};
