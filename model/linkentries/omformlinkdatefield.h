#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A date field (type 3): the initial bounds of its filter, each the decimal
// text of days relative to the current date ("f_l", "f_u"), empty when unset.
class omFormLinkDateField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkDateField();
    explicit omFormLinkDateField(int fieldId);
    omFormLinkDateField(const omFormLinkDateField &other) = default;
    omFormLinkDateField &operator=(const omFormLinkDateField &other) = default;
    ~omFormLinkDateField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString lowerDays;
    QString upperDays;

private:
    template <class Source>
    void readOwn(const Source &source);
};
