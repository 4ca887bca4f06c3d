/*
 * Wraps an inner entry that does the reading and writing for a field reached through a link. The
 * outer entry mirrors the inList and filter members of the inner one, refreshed after each read
 * and before each write. Without an inner entry, reading does nothing and toJson gives an empty
 * object, so setInner has to come first.
 */
#include "model/omformresflinkfield.h"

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

omFormResFLinkField::omFormResFLinkField(const omFormResFLinkField &other)
    : omFormResField(other)
{
    // The inner entry is cloned, so the copy can be changed without touching the source.
    innerEntry = Ptr(clone(other.innerEntry.data()));
}

omFormResFLinkField &omFormResFLinkField::operator=(const omFormResFLinkField &other)
{
    if (this != &other) {
        omFormResField::operator=(other);
        innerEntry = Ptr(clone(other.innerEntry.data()));
    }
    return *this;
}

omFormResFLinkField::~omFormResFLinkField() = default;

void omFormResFLinkField::fromJson(const QJsonObject &json)
{
    if (!innerEntry)
        return;
    innerEntry->fromJson(json);
    takeFromInner();
}

QJsonObject omFormResFLinkField::toJson()
{
    if (!innerEntry)
        return QJsonObject();
    takeFromInner();
    QJsonObject json = innerEntry->toJson();
    // insert replaces a "t" written by the inner entry: around a string entry (type 1), "t"
    // becomes FT_FieldLink and "it" holds 1.
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("it"), innerEntry->type);
    return json;
}

void omFormResFLinkField::fromXml(const QDomNode &node)
{
    if (!innerEntry)
        return;
    innerEntry->fromXml(node);
    takeFromInner();
}

void omFormResFLinkField::setInner(const Ptr &entry)
{
    if (!entry) {
        innerEntry.reset();
        return;
    }
    // The placement outlives a change of inner entry: if the old one had filter 2, the new one and
    // the outer entry get 2. With no old one, both fall back to false and 0.
    const bool listed = innerEntry ? innerEntry->inList : false;
    const int placement = innerEntry ? innerEntry->filter : 0;
    inList = listed;
    filter = placement;
    entry->inList = listed;
    entry->filter = placement;
    innerEntry = entry;
}

omFormResField::Ptr omFormResFLinkField::inner() const
{
    return innerEntry;
}

void omFormResFLinkField::takeFromInner()
{
    inList = innerEntry->inList;
    filter = innerEntry->filter;
}
