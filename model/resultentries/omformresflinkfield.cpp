/*
 * Leaves loading and saving of a field link to omInnerEntry, since the settings are those of the
 * inner entry.
 */
#include "model/resultentries/omformresflinkfield.h"

#include "core/enums.h"

omFormResFLinkField::omFormResFLinkField()
    : omFormResFLinkField(-1)
{
}

omFormResFLinkField::omFormResFLinkField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_FieldLink;
}

void omFormResFLinkField::fromJson(const QJsonObject &json)
{
    innerEntry.read(*this, json);
}

QJsonObject omFormResFLinkField::toJson()
{
    return innerEntry.write(*this);
}

void omFormResFLinkField::fromXml(const QDomNode &node)
{
    innerEntry.read(*this, node);
}

void omFormResFLinkField::setInner(const Ptr &entry)
{
    // This entry is passed along because attaching also changes its own in-list flag and filter
    // placement.
    innerEntry.set(*this, entry);
}

omFormResField::Ptr omFormResFLinkField::inner() const
{
    return innerEntry.get();
}
