#pragma once

#include "model/balanceentries/omformbalfield.h"

#include <QString>

// The filter kinds of a balance form differ only in their field type and in
// whether the older format may name a user field as the initial filter.
template <int Type, bool UserField>
class omFormBalFilterKind : public omFormBalField
{
public:
    omFormBalFilterKind() : omFormBalFilterKind(-1) {}
    explicit omFormBalFilterKind(int fieldId) : omFormBalField(Type, fieldId) {}
    omFormBalFilterKind(const omFormBalFilterKind &other) = default;
    omFormBalFilterKind &operator=(const omFormBalFilterKind &other) = default;
    ~omFormBalFilterKind() override = default;

    void fromJson(const QJsonObject &json) override { readFilter(json, filterInitial); }
    QJsonObject toJson() override { return filterJson(filterInitial); }
    void fromXml(const QDomNode &node) override { readFilter(node, filterInitial, UserField); }
    omFormBalField *clone() const override { return new omFormBalFilterKind(*this); }

    QString filterInitial;
};
