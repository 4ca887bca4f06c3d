/*
 * Adds the filter's initial value to the common settings of a radio entry. Both formats go through
 * readOwn.
 */
#include "model/linkentries/omformlinkradiofield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkRadioField::omFormLinkRadioField()
    : omFormLinkRadioField(-1)
{
}

omFormLinkRadioField::omFormLinkRadioField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Radio;
}

template <class Source>
void omFormLinkRadioField::readOwn(const Source &source)
{
    readCommon(source, true);
    // The placement tested here was set by readCommon just above, so the order matters. With
    // placement 0, filterInitial is neither read nor written.
    if (filter != 0)
        omKeys::read(source, "fini", filterInitial);
}

void omFormLinkRadioField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkRadioField::toJson()
{
    QJsonObject json = commonJson(true);
    if (filter != 0)
        omKeys::putText(json, "fini", filterInitial);
    return json;
}

void omFormLinkRadioField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
