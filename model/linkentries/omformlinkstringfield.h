/*
 * Declares the entry of a string field, which extends the common settings with one initial text.
 */
#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A string field (type 1): its initial value for new records ("ini").
class omFormLinkStringField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkStringField();
    explicit omFormLinkStringField(int fieldId);
    omFormLinkStringField(const omFormLinkStringField &other) = default;
    omFormLinkStringField &operator=(const omFormLinkStringField &other) = default;
    ~omFormLinkStringField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // Does not depend on the filter placement.
    QString initial;

private:
    // Defined in the .cpp, which holds its two uses, for JSON and XML.
    template <class Source>
    void readOwn(const Source &source);
};
