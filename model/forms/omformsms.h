#pragma once

#include "model/forms/omform.h"

// The SMS-mailing form (form type 5): the form's object holds the messages,
// the recipient object the phone numbers and gateways, and the link object
// between them the service fields of each sending. Every field id is -1 when
// not chosen.
class omFormSMS : public omForm
{
public:
    omFormSMS();
    omFormSMS(int id, const QString &name, int objId);
    omFormSMS(const omFormSMS &other) = default;
    omFormSMS &operator=(const omFormSMS &other) = default;
    ~omFormSMS() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    int textTemplateFieldId = -1;
    int recipientObjId = -1;
    // Fields of the recipient object; read only together with it.
    int recipientPhoneFieldId = -1;
    int recipientGatewayFieldId = -1;
    // Service fields of the link object.
    int textFieldId = -1;
    int dateFieldId = -1;
    int timeFieldId = -1;
    int resultFieldId = -1;

private:
    template <class Source>
    void readOwn(const Source &source);
};
