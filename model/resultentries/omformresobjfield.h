#pragma once

#include "model/resultentries/omformresfield.h"

#include <QString>

// An object-link field (type 10) of a result form: a column, a filter by the
// linked record, and what its "Go to" choice opens (-1 nothing, else a form
// of the linked object or the object itself).
class omFormResObjField : public omFormResField
{
    Q_OBJECT
public:
    omFormResObjField();
    explicit omFormResObjField(int fieldId);
    omFormResObjField(const omFormResObjField &other) = default;
    omFormResObjField &operator=(const omFormResObjField &other) = default;
    ~omFormResObjField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    // The older structure may name a field of the current user ("fini_usr").
    void fromXml(const QDomNode &node) override;

    // The filter's value when the list is first shown; "[~User.%1]" names a
    // field of the current user.
    QString filterInitial;
    int gotoTarget = -1;

private:
    template <class Source>
    void readOwn(const Source &source);
};
