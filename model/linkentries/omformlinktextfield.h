#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A text field (type 4): its initial value for new records ("ini"). Not a
// column of the list unless chosen.
class omFormLinkTextField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkTextField();
    explicit omFormLinkTextField(int fieldId);
    omFormLinkTextField(const omFormLinkTextField &other) = default;
    omFormLinkTextField &operator=(const omFormLinkTextField &other) = default;
    ~omFormLinkTextField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString initial;

private:
    template <class Source>
    void readOwn(const Source &source);
};
