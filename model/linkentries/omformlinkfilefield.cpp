/*
 * Keeps a file entry's settings entirely in the common part, so reading and writing pass straight
 * to readCommon and commonJson. The true they pass makes the filter placement part of it.
 */
#include "model/linkentries/omformlinkfilefield.h"

#include "core/enums.h"

omFormLinkFileField::omFormLinkFileField()
    : omFormLinkFileField(-1)
{
}

omFormLinkFileField::omFormLinkFileField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_File;
}

void omFormLinkFileField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
}

QJsonObject omFormLinkFileField::toJson()
{
    return commonJson(true);
}

void omFormLinkFileField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
}
