/*
 * Declares the form entry for a calculated field, which leaves the filter's details to a member
 * object and adds only the total itself.
 */
#pragma once

#include "model/linkentries/omformlinkfield.h"
#include "model/linkentries/omformlinknumberfilter.h"

// A calculated field (type 24): its initial filter and the column total.
class omFormLinkCalcField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkCalcField();
    explicit omFormLinkCalcField(int fieldId);
    omFormLinkCalcField(const omFormLinkCalcField &other) = default;
    omFormLinkCalcField &operator=(const omFormLinkCalcField &other) = default;
    ~omFormLinkCalcField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // Stored as a "tot" key that is written only when this is true.
    bool total = false;
    omFormLinkNumberFilter numberFilter;

private:
    // Defined in the source file, where both readers use it.
    template <class Source>
    void readOwn(const Source &source);
};
