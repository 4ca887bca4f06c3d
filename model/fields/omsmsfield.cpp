/*
 * Loads and saves an SMS field's phone, gateway and the ids of the fields it works with. Both
 * formats go through one reader, with no key depending on another.
 */
#include "model/fields/omsmsfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omSMSField::omSMSField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Sms;
    display = 2;
}

// Each own member is copied by name here, so a new one has to be added or copies fall back to its
// default.
omSMSField::omSMSField(const omSMSField &other)
    : omField(other, SharedAll), phone(other.phone), gateway(other.gateway),
      textFid(other.textFid), dateFid(other.dateFid), timeFid(other.timeFid),
      resFid(other.resFid)
{
}

template <class Source>
void omSMSField::readOwn(const Source &source)
{
    omKeys::read(source, "rp", phone);
    omKeys::read(source, "rg", gateway);
    omKeys::read(source, "ttf", textFid);
    omKeys::read(source, "dateFid", dateFid);
    omKeys::read(source, "timeFid", timeFid);
    omKeys::read(source, "resFid", resFid);
}

void omSMSField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omSMSField::toJson()
{
    QJsonObject json = commonJson(SharedGroup | SharedSameLine);
    omKeys::putText(json, "rp", phone);
    omKeys::putText(json, "rg", gateway);
    // For the four ids, -1 is the members' starting value as well as the last argument passed
    // here.
    omKeys::putInt(json, "ttf", textFid, -1);
    omKeys::putInt(json, "dateFid", dateFid, -1);
    omKeys::putInt(json, "timeFid", timeFid, -1);
    omKeys::putInt(json, "resFid", resFid, -1);
    return json;
}

void omSMSField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
