#pragma once

#include "model/resultentries/omformresfield.h"
#include "model/resultentries/omformresnumbers.h"

// A calculated field (type 24) of a result form: a column with an optional
// total and an initial number filter. Unlike a number column it keeps an
// extra total row when hidden from the list.
class omFormResCalcField : public omFormResField
{
    Q_OBJECT
public:
    omFormResCalcField();
    explicit omFormResCalcField(int fieldId);
    omFormResCalcField(const omFormResCalcField &other) = default;
    omFormResCalcField &operator=(const omFormResCalcField &other) = default;
    ~omFormResCalcField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    omFormResNumbers numbers;

private:
    template <class Source>
    void readOwn(const Source &source);
};
