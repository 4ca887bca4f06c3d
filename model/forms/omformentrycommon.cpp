/*
 * Writes and reads the part that per-field entries have in common, for the entry classes to extend
 * with their own keys.
 */
#include "model/forms/omformentrycommon.h"

#include "model/omkeys.h"

QJsonObject omFormEntryCommon::commonJson(bool withFilter) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), type);
    // An entry with inList true and filter 0 gives just id, t and l.
    if (inList)
        json.insert(QLatin1String("l"), 1);
    if (withFilter)
        omKeys::putInt(json, QStringLiteral("f"), filter, 0);
    return json;
}

void omFormEntryCommon::readCommon(const QJsonObject &json, bool withFilter)
{
    // A missing key sets false, although new entries start as true. The id and type are not read
    // here.
    inList = omKeys::has(json, QStringLiteral("l"));
    if (withFilter)
        omKeys::read(json, QStringLiteral("f"), filter);
}

void omFormEntryCommon::readCommon(const QDomNode &node, bool withFilter)
{
    inList = omKeys::has(node, QStringLiteral("l"));
    if (withFilter)
        omKeys::read(node, QStringLiteral("f"), filter);
}
