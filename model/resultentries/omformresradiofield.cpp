/*
 * Loads and saves a radio column: the common entry settings and the initial filter text, with the
 * same steps for JSON and XML.
 */
#include "model/resultentries/omformresradiofield.h"

#include "core/enums.h"

omFormResRadioField::omFormResRadioField()
    : omFormResRadioField(-1)
{
}

omFormResRadioField::omFormResRadioField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Radio;
}

void omFormResRadioField::fromJson(const QJsonObject &json)
{
    // Must precede readFilterText(), which skips the text when the loaded filter placement is 0.
    readCommon(json, true);
    readFilterText(json, filterInitial);
}

QJsonObject omFormResRadioField::toJson()
{
    QJsonObject json = commonJson(true);
    writeFilterText(json, filterInitial);
    return json;
}

void omFormResRadioField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
    readFilterText(node, filterInitial);
}
