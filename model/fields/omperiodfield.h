/*
 * Declares a period field, whose dates are held as texts rather than parsed.
 */
#pragma once

#include "model/fields/omfield.h"

// The span between two dates of the same record (type 25).
class omPeriodField : public omField
{
public:
    omPeriodField(int id, const QString &name);
    omPeriodField(const omPeriodField &other) = default;
    ~omPeriodField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString date1;
    QString date2;
    // Stays 1 in a new entry when perd is missing, as the reader has no other fallback.
    int format = 1;
    QString negativeText;

private:
    template <class Source>
    void readOwn(const Source &source);
};
