/*
 * Builds the marker strings by plain formatting and keeps no state, so the call order does not
 * matter. The longer forms rest on the shorter ones: a filter line asks for the filter value,
 * which asks for the link path, which looks the target object up through the host.
 */
#include "documents/templates/templatemarkers.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

namespace templateMarkers {

QString value(const QString &text)
{
    return QStringLiteral("[%1]").arg(text);
}

QString regionBegin(const QString &name)
{
    return QStringLiteral("[%1...]").arg(name);
}

QString regionEnd(const QString &name)
{
    return QStringLiteral("[...%1]").arg(name);
}

QString label(const QString &text)
{
    return QStringLiteral("%1:").arg(text);
}

QString textHeading(const QString &english)
{
    return QStringLiteral("\n\n%1:").arg(trText(english));
}

QString linkPath(MainHost *host, const omField *field)
{
    // The type test must come before the cast below, since only an FT_Object field may be read as
    // an omObjLinkField.
    if (!host || !field || field->type != Enums::FT_Object)
        return QString();
    const omObject *target = host->objById(static_cast<const omObjLinkField *>(field)->linkedObjectId);
    const omField *main = omObject::firstValueField(target);
    return main ? QStringLiteral("%1.%2").arg(field->fullName(), main->fullName()) : QString();
}

QString columnMarker(MainHost *host, const omField *field)
{
    return value(field->type == Enums::FT_Object ? linkPath(host, field) : field->fullName());
}

QString resultColumnMarker(MainHost *host, const omField *field)
{
    // Only a missing host or target gives the null text; a target that exists but has no value
    // field still ends as "[]".
    if (field->type == Enums::FT_Object
        && !(host && host->objById(static_cast<const omObjLinkField *>(field)->linkedObjectId)))
        return QString();
    return columnMarker(host, field);
}

QString childMarker(MainHost *host, omObject *blockObject, omField *field, bool withCaptions)
{
    if (!withCaptions)
        return columnMarker(host, field);
    // Without a host the caption is empty and the marker becomes "[]". The block object matters
    // for field links alone.
    if (field->type == Enums::FT_Object)
        return value(host ? host->objectLinkCaption(field, QString()) : QString());
    if (field->type == Enums::FT_FieldLink)
        return value(host ? host->fieldLinkCaption(blockObject, field, QString()) : QString());
    return value(field->fullName());
}

QString filterValue(MainHost *host, int entryType, const omField *field)
{
    // The entry's type decides here, not the field's own. A number field Price gives "[Price.1] -
    // [Price.2]".
    if (entryType == Enums::FT_Number || entryType == Enums::FT_Date)
        return QStringLiteral("[%1.%2] - [%1.%3]").arg(field->fullName(), QStringLiteral("1"), QStringLiteral("2"));
    if (entryType == Enums::FT_Object) {
        const QString path = linkPath(host, field);
        return path.isEmpty() ? QString() : value(path);
    }
    return value(field->fullName());
}

QString filterLine(MainHost *host, int entryType, const omField *field)
{
    // An empty value drops the whole line, so no label is left without a marker.
    const QString text = filterValue(host, entryType, field);
    return text.isEmpty() ? QString() : QStringLiteral("\n%1: %2").arg(field->fullName(), text);
}

QString totalValue(const QString &fullName)
{
    return QStringLiteral("[total.%1]").arg(fullName);
}

QString totalLine(const QString &fullName)
{
    // Sum gives "Sum: [total.Sum]" on a new line.
    return QStringLiteral("\n%1: %2").arg(fullName, totalValue(fullName));
}

} // namespace templateMarkers
