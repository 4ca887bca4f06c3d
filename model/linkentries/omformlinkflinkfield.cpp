/*
 * Wraps an inner entry and lets it do the reading and writing, while the outer entry mirrors its
 * flags. The inner entry has to be attached with setInner before anything is read, since reading
 * does not create one.
 */
#include "model/linkentries/omformlinkflinkfield.h"

#include "core/enums.h"

omFormLinkFLinkField::omFormLinkFLinkField()
    : omFormLinkFLinkField(-1)
{
}

omFormLinkFLinkField::omFormLinkFLinkField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_FieldLink;
}

omFormLinkFLinkField::omFormLinkFLinkField(const omFormLinkFLinkField &other)
    : omFormLinkField(other)
{
    // Sharing the pointer would let a change in one copy show up in the other.
    innerEntry = Ptr(clone(other.innerEntry.data()));
}

omFormLinkFLinkField &omFormLinkFLinkField::operator=(const omFormLinkFLinkField &other)
{
    // Without this check, assigning an entry to itself would swap its inner entry for a new clone,
    // leaving pointers taken earlier from inner() on the old one.
    if (this != &other) {
        omFormLinkField::operator=(other);
        innerEntry = Ptr(clone(other.innerEntry.data()));
    }
    return *this;
}

omFormLinkFLinkField::~omFormLinkFLinkField() = default;

void omFormLinkFLinkField::fromJson(const QJsonObject &json)
{
    if (!innerEntry)
        return;
    innerEntry->fromJson(json);
    takeFromInner();
}

QJsonObject omFormLinkFLinkField::toJson()
{
    if (!innerEntry)
        return QJsonObject();
    // The inner entry's flags win here: values set on the outer entry alone are overwritten.
    takeFromInner();
    QJsonObject json = innerEntry->toJson();
    // The insert replaces any "t" of the inner entry. A link to a string field thus ends up with
    // "t" 26 and "it" 1.
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("it"), innerEntry->type);
    return json;
}

void omFormLinkFLinkField::fromXml(const QDomNode &node)
{
    if (!innerEntry)
        return;
    innerEntry->fromXml(node);
    takeFromInner();
}

void omFormLinkFLinkField::setInner(const Ptr &entry)
{
    if (!entry) {
        innerEntry.reset();
        return;
    }
    // Taken before the pointer is replaced, since the old inner entry may be destroyed with it.
    const bool listed = innerEntry ? innerEntry->inList : false;
    const int placement = innerEntry ? innerEntry->filter : 0;
    inList = listed;
    filter = placement;
    entry->inList = listed;
    entry->filter = placement;
    innerEntry = entry;
}

omFormLinkField::Ptr omFormLinkFLinkField::inner() const
{
    return innerEntry;
}

// Needs an inner entry; the callers check for one first.
void omFormLinkFLinkField::takeFromInner()
{
    inList = innerEntry->inList;
    filter = innerEntry->filter;
}
