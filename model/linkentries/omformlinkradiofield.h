/*
 * Declares the entry of a radio field, which extends the common settings with one filter text.
 */
#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A radio field (type 8): the initial value of its filter ("fini").
class omFormLinkRadioField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkRadioField();
    explicit omFormLinkRadioField(int fieldId);
    omFormLinkRadioField(const omFormLinkRadioField &other) = default;
    omFormLinkRadioField &operator=(const omFormLinkRadioField &other) = default;
    ~omFormLinkRadioField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // Saved only while the filter placement is not 0.
    QString filterInitial;

private:
    // Defined in the .cpp, which holds its two uses, for JSON and XML.
    template <class Source>
    void readOwn(const Source &source);
};
