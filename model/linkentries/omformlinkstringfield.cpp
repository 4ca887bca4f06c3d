/*
 * Adds an initial value to the common settings of a string entry, with one readOwn for both
 * formats.
 */
#include "model/linkentries/omformlinkstringfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkStringField::omFormLinkStringField()
    : omFormLinkStringField(-1)
{
}

omFormLinkStringField::omFormLinkStringField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_String;
}

template <class Source>
void omFormLinkStringField::readOwn(const Source &source)
{
    readCommon(source, true);
    // Unlike a filter's initial value, this one concerns new records, so it is read and written
    // whatever the filter placement is.
    omKeys::read(source, "ini", initial);
}

void omFormLinkStringField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkStringField::toJson()
{
    QJsonObject json = commonJson(true);
    omKeys::putText(json, "ini", initial);
    return json;
}

void omFormLinkStringField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
