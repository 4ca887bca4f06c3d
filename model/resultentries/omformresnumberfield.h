#pragma once

#include "model/resultentries/omformresfield.h"
#include "model/resultentries/omformresnumbers.h"

// A number field (type 2) of a result form: a column with an optional total
// and an initial number filter. Its total mode is kept as chosen, also on a
// column hidden from the list.
class omFormResNumberField : public omFormResField
{
    Q_OBJECT
public:
    omFormResNumberField();
    explicit omFormResNumberField(int fieldId);
    omFormResNumberField(const omFormResNumberField &other) = default;
    omFormResNumberField &operator=(const omFormResNumberField &other) = default;
    ~omFormResNumberField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    omFormResNumbers numbers;

private:
    template <class Source>
    void readOwn(const Source &source);
};
