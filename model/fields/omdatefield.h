#pragma once

#include "model/fields/omfield.h"

// A date, edited with a calendar or typed (type 3).
class omDateField : public omField
{
public:
    omDateField(int id, const QString &name);
    omDateField(const omDateField &other) = default;
    ~omDateField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    int view = 0;
    QString copySource;

private:
    template <class Source>
    void readOwn(const Source &source);
};
