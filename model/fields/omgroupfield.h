#pragma once

#include "model/fields/omfield.h"

// A group of the fields whose `group` names it, with a background colour and
// conditions for the background, for blocking and for hiding (type 31).
class omGroupField : public omField
{
public:
    omGroupField(int id, const QString &name);
    // Copies only the shared members a group writes.
    omGroupField(const omGroupField &other);
    ~omGroupField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString color;
    QString backgroundCondition;
    QString blockCondition;
    QString hideCondition;

private:
    template <class Source>
    void readOwn(const Source &source);
};
