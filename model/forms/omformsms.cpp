/*
 * Reads and writes the settings of an SMS form, with one template, readOwn, serving both JSON and
 * the older XML. toJson uses the same keys, so a key changed in one has to change in the other.
 */
#include "model/forms/omformsms.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormSMS::omFormSMS()
{
    type = Enums::Form_Sms;
}

omFormSMS::omFormSMS(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Sms;
}

template <class Source>
void omFormSMS::readOwn(const Source &source)
{
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "g", group);
    omKeys::read(source, "ttf", textTemplateFieldId);
    // The phone and gateway ids mean something only for a chosen recipient object, so they are
    // read only when its id was.
    if (omKeys::read(source, "roid", recipientObjId)) {
        omKeys::read(source, "rpfid", recipientPhoneFieldId);
        omKeys::read(source, "rgfid", recipientGatewayFieldId);
    }
    omKeys::read(source, "textFid", textFieldId);
    omKeys::read(source, "dateFid", dateFieldId);
    omKeys::read(source, "timeFid", timeFieldId);
    omKeys::read(source, "resFid", resultFieldId);
}

void omFormSMS::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

void omFormSMS::fromXml(const QDomNode &node)
{
    readOwn(node);
}

QJsonObject omFormSMS::toJson()
{
    QJsonObject json = identityJson();
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    omKeys::putInt(json, "ttf", textTemplateFieldId, -1);
    // Mirrors the nesting in readOwn: with recipientObjId at -1, a phone field id of 7 is not
    // written and is gone after saving and loading.
    if (recipientObjId != -1) {
        json.insert(QLatin1String("roid"), recipientObjId);
        omKeys::putInt(json, "rpfid", recipientPhoneFieldId, -1);
        omKeys::putInt(json, "rgfid", recipientGatewayFieldId, -1);
    }
    omKeys::putInt(json, "textFid", textFieldId, -1);
    omKeys::putInt(json, "dateFid", dateFieldId, -1);
    omKeys::putInt(json, "timeFid", timeFieldId, -1);
    omKeys::putInt(json, "resFid", resultFieldId, -1);
    return json;
}
