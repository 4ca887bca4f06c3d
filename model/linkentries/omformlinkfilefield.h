#pragma once

#include "model/linkentries/omformlinkfield.h"

// A file field (type 22): a column or not, and where its filter is placed.
class omFormLinkFileField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkFileField();
    explicit omFormLinkFileField(int fieldId);
    omFormLinkFileField(const omFormLinkFileField &other) = default;
    omFormLinkFileField &operator=(const omFormLinkFileField &other) = default;
    ~omFormLinkFileField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;
};
