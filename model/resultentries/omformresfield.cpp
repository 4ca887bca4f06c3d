/*
 * Gives the result form entries their shared base: copying, load and save methods that do nothing
 * by default, and one rule for the initial filter text. Derived classes load their common settings
 * first and then call the filter helpers, which depend on the filter placement.
 */
#include "model/resultentries/omformresfield.h"

#include "model/omkeys.h"

namespace {

template <class Source>
void readFilterFrom(const Source &source, int filter, QString &text)
{
    // With placement 0 the key is ignored and text keeps its present value.
    if (filter != 0)
        omKeys::read(source, QStringLiteral("fini"), text);
}

} // namespace

omFormResField::omFormResField() = default;

omFormResField::omFormResField(int fieldId)
    : omFormEntryCommon(fieldId)
{
}

// A QObject can't be copied, so the copy starts as a new one without a parent and takes over only
// the entry settings.
omFormResField::omFormResField(const omFormResField &other)
    : QObject()
{
    *this = other;
}

omFormResField &omFormResField::operator=(const omFormResField &other)
{
    omFormEntryCommon::operator=(other);
    return *this;
}

omFormResField::~omFormResField() = default;

void omFormResField::fromJson(const QJsonObject &)
{
}

QJsonObject omFormResField::toJson()
{
    return QJsonObject();
}

void omFormResField::fromXml(const QDomNode &)
{
}

void omFormResField::writeFilterText(QJsonObject &json, const QString &text) const
{
    if (filter != 0)
        omKeys::putText(json, QStringLiteral("fini"), text);
}

void omFormResField::readFilterText(const QJsonObject &json, QString &text) const
{
    readFilterFrom(json, filter, text);
}

void omFormResField::readFilterText(const QDomNode &node, QString &text) const
{
    readFilterFrom(node, filter, text);
}
