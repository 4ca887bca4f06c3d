#pragma once

#include "model/fields/omfield.h"

// One line of text with a subtype: plain, e-mail, web link, folder, password,
// map, tags or file link (type 1).
class omStringField : public omField
{
public:
    omStringField(int id, const QString &name);
    omStringField(const omStringField &other) = default;
    ~omStringField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString defaultValue;
    int subtype = 1;
    QString mask;
    QString regex;
    bool unique = false;
    bool autofit = false;
    quint16 columnWidth = 0;
    QString copySource;
};
