/*
 * Adds an initial value to the common settings of a text entry, through one readOwn for both
 * formats.
 */
#include "model/linkentries/omformlinktextfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkTextField::omFormLinkTextField()
    : omFormLinkTextField(-1)
{
}

omFormLinkTextField::omFormLinkTextField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Text;
    // A starting value for a new entry; omFormLinkFLinkField::setInner overwrites it when the
    // entry becomes an inner one.
    inList = false;
}

template <class Source>
void omFormLinkTextField::readOwn(const Source &source)
{
    readCommon(source, true);
    omKeys::read(source, "ini", initial);
}

void omFormLinkTextField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormLinkTextField::toJson()
{
    QJsonObject json = commonJson(true);
    omKeys::putText(json, "ini", initial);
    return json;
}

void omFormLinkTextField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
