#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A composite field (type 9): the child object whose records feed the column
// ("c_oid") and its list and additional formulas ("fla", "post_fla").
class omFormLinkCompositeField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkCompositeField();
    explicit omFormLinkCompositeField(int fieldId);
    omFormLinkCompositeField(const omFormLinkCompositeField &other) = default;
    omFormLinkCompositeField &operator=(const omFormLinkCompositeField &other) = default;
    ~omFormLinkCompositeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    int childObjId = -1;
    QString formula;
    QString postFormula;

private:
    template <class Source>
    void readOwn(const Source &source);
};
