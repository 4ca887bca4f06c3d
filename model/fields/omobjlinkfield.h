/*
 * Declares a link field that holds the target object's id, its default and the settings of its
 * filter.
 */
#pragma once

#include "model/fields/omfield.h"

// Points at a record of another object (type 10).
class omObjLinkField : public omField
{
public:
    omObjLinkField(int id, const QString &name);
    omObjLinkField(const omObjLinkField &other) = default;
    ~omObjLinkField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // -1 means no object, and toJson then leaves out defaultValue too.
    int linkedObjectId = -1;
    QString defaultValue;
    int backlinkFieldId = -1;
    QString filterInitial;
    bool inLink = false;
    QString paramIn;
    QString paramOut;
    QString copySource;
};
