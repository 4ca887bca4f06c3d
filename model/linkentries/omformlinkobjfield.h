#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// An object-link field (type 10): its initial value for new records ("ini",
// possibly a reference "[~User.%1]"), its initial filter ("fini", "femp"
// the "Empty" choice) and where the linked record opens ("goto", -1 none).
class omFormLinkObjField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkObjField();
    explicit omFormLinkObjField(int fieldId);
    omFormLinkObjField(const omFormLinkObjField &other) = default;
    omFormLinkObjField &operator=(const omFormLinkObjField &other) = default;
    ~omFormLinkObjField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString initial;
    QString filterInitial;
    int gotoTarget = -1;
    bool filterEmpty = false;

private:
    template <class Source>
    void readOwn(const Source &source);
};
