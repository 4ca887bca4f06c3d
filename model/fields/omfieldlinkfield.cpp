#include "model/fields/omfieldlinkfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFieldLinkField::omFieldLinkField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_FieldLink;
}

// JSON and the older XML hold the same keys, read the same way.
template <class Source>
void omFieldLinkField::readOwn(const Source &source)
{
    omKeys::read(source, "olfid", linkFieldId);
    omKeys::read(source, "fidlo", shownFieldId);
    omKeys::read(source, "p_out", paramOut);
}

void omFieldLinkField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFieldLinkField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    // One id without the other names no source.
    if (linkFieldId != -1 && shownFieldId != -1) {
        json.insert("olfid", linkFieldId);
        json.insert("fidlo", shownFieldId);
    }
    omKeys::putText(json, "p_out", paramOut);
    return json;
}

void omFieldLinkField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
