/*
 * Base behaviour shared by link-form entries: copying through omFormEntryCommon, and reading and
 * writing that do nothing until a derived class overrides them.
 */
#include "model/linkentries/omformlinkfield.h"

omFormLinkField::omFormLinkField() = default;

omFormLinkField::omFormLinkField(int fieldId)
    : omFormEntryCommon(fieldId)
{
}

omFormLinkField::omFormLinkField(const omFormLinkField &other)
    : QObject()
{
    *this = other;
}

// QObject cannot be assigned, so just the omFormEntryCommon part is taken over.
omFormLinkField &omFormLinkField::operator=(const omFormLinkField &other)
{
    omFormEntryCommon::operator=(other);
    return *this;
}

omFormLinkField::~omFormLinkField() = default;

void omFormLinkField::fromJson(const QJsonObject &)
{
}

QJsonObject omFormLinkField::toJson()
{
    return QJsonObject();
}

void omFormLinkField::fromXml(const QDomNode &)
{
}
