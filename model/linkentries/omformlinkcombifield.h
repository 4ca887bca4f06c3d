#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QString>

// A multiple-choice field (type 21): the initial value of its filter ("fini")
// and whether the chosen values are joined by AND (true) or OR ("logic").
class omFormLinkCombiField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkCombiField();
    explicit omFormLinkCombiField(int fieldId);
    omFormLinkCombiField(const omFormLinkCombiField &other) = default;
    omFormLinkCombiField &operator=(const omFormLinkCombiField &other) = default;
    ~omFormLinkCombiField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString filterInitial;
    bool logicAnd = true;
};
