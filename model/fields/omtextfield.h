/*
 * Declares a text field with its default, line count and copy source.
 */
#pragma once

#include "model/fields/omfield.h"

// Several lines of text (type 4).
class omTextField : public omField
{
public:
    omTextField(int id, const QString &name);
    omTextField(const omTextField &other) = default;
    ~omTextField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString defaultValue;
    // Stays 0 in a new entry when lc is missing; toJson passes the same 0 to putInt.
    int lineCount = 0;
    QString copySource;

private:
    template <class Source>
    void readOwn(const Source &source);
};
