#include "model/emailentries/omformemailradiofield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormEmailRadioField::omFormEmailRadioField()
    : omFormEmailRadioField(-1)
{
}

omFormEmailRadioField::omFormEmailRadioField(int fieldId)
    : omFormEmailField(fieldId)
{
    type = Enums::FT_Radio;
}

template <class Source>
void omFormEmailRadioField::readOwn(const Source &source)
{
    readCommon(source, true);
    if (filter != 0)
        omKeys::read(source, "fini", filterInitial);
}

void omFormEmailRadioField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormEmailRadioField::toJson()
{
    QJsonObject json = commonJson(true);
    if (filter != 0)
        omKeys::putText(json, "fini", filterInitial);
    return json;
}

void omFormEmailRadioField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
