#pragma once

#include "model/fields/omfield.h"

// Sends a text message for the record and stores the outcome in fields of
// the record (type 27).
class omSMSField : public omField
{
public:
    omSMSField(int id, const QString &name);
    // Copies every shared member but sameLine, which SMS fields never write.
    omSMSField(const omSMSField &other);
    ~omSMSField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    QString phone;
    QString gateway;
    int textFid = -1;
    int dateFid = -1;
    int timeFid = -1;
    int resFid = -1;

private:
    template <class Source>
    void readOwn(const Source &source);
};
