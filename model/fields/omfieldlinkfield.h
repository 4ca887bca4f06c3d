#pragma once

#include "model/fields/omfield.h"

// Shows a field of the record that an object-link field of the same object
// points at (type 26); it has no column of its own.
class omFieldLinkField : public omField
{
public:
    omFieldLinkField(int id, const QString &name);
    omFieldLinkField(const omFieldLinkField &other) = default;
    ~omFieldLinkField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    int linkFieldId = -1;
    int shownFieldId = -1;
    QString paramOut;

private:
    template <class Source>
    void readOwn(const Source &source);
};
