#pragma once

#include "model/linkentries/omformlinkfield.h"
#include "model/linkentries/omformlinknumberfilter.h"

// A number field (type 2): its initial filter, the column total, and the sum
// over a child object that gives its value ("c_oid", "c_fid"; -1 none).
class omFormLinkNumberField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkNumberField();
    explicit omFormLinkNumberField(int fieldId);
    omFormLinkNumberField(const omFormLinkNumberField &other) = default;
    omFormLinkNumberField &operator=(const omFormLinkNumberField &other) = default;
    ~omFormLinkNumberField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    int childObjId = -1;
    int childFieldId = -1;
    bool total = false;
    omFormLinkNumberFilter numberFilter;

private:
    template <class Source>
    void readOwn(const Source &source);
};
