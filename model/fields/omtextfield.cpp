/*
 * Loads and saves a text of several lines through one reader for both formats, with an extra
 * decoding step for XML.
 */
#include "model/fields/omtextfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omTextField::omTextField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Text;
}

template <class Source>
void omTextField::readOwn(const Source &source)
{
    omKeys::read(source, "def", defaultValue);
    omKeys::read(source, "lc", lineCount);
    omKeys::read(source, "copy", copySource);
}

void omTextField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omTextField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    omKeys::putInt(json, "f", filter, 0);
    omKeys::putText(json, "def", defaultValue);
    omKeys::putInt(json, "lc", lineCount, 0);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omTextField::fromXml(const QDomNode &node)
{
    // Must run first, since the next step decodes the default that it has stored; JSON defaults
    // are kept undecoded.
    readOwn(node);
    defaultValue = Enums::decodeIfBase64(defaultValue);
}
