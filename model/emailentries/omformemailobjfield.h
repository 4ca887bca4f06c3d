#pragma once

#include "model/emailentries/omformemailfield.h"

#include <QString>

// An object-link field (type 10): the initial value of a new record ("ini"),
// the initial filter ("fini", kept only while the field has a filter) and the
// designer's "Go to" target ("goto", -1 none).
class omFormEmailObjField : public omFormEmailField
{
    Q_OBJECT
public:
    omFormEmailObjField();
    explicit omFormEmailObjField(int fieldId);
    omFormEmailObjField(const omFormEmailObjField &other) = default;
    omFormEmailObjField &operator=(const omFormEmailObjField &other) = default;
    ~omFormEmailObjField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    // The older format keeps no initial value; a user field named by
    // "fini_usr" becomes the reference "[~User.%1]".
    void fromXml(const QDomNode &node) override;

    QString initial;
    QString filterInitial;
    int gotoTarget = -1;
};
