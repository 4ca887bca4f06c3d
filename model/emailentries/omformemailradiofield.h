#pragma once

#include "model/emailentries/omformemailfield.h"

#include <QString>

// A radio field (type 8): the initial value of its filter ("fini"), kept only
// while the field has a filter.
class omFormEmailRadioField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailRadioField();
    explicit omFormEmailRadioField(int fieldId);
    omFormEmailRadioField(const omFormEmailRadioField &other) = default;
    omFormEmailRadioField &operator=(const omFormEmailRadioField &other) = default;
    ~omFormEmailRadioField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;

private:
    template <class Source>
    void readOwn(const Source &source);
};
