/*
 * Builds the sort part of a list request by formatting the object's first and, if set, second sort
 * level and joining them. Linked objects are looked up through a callback, which the host overload
 * supplies from its own object lookup. A level that cannot be formatted empties the whole part.
 */
#include "runtime/lists/listsortpart.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

namespace listSort {

namespace {

QString numericFlag(const omField *field)
{
    return field->type == 2 ? QStringLiteral("1") : QStringLiteral("0");
}

// One level; false when a link leads to no value field.
bool level(const omField *field, bool ascending, const std::function<omObject *(int)> &objById,
           QString &out)
{
    const QString direction = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    if (field->type != 10) {
        out = numericFlag(field) + ':' + QString::number(field->id) + ':' + direction;
        return true;
    }
    const auto *link = static_cast<const omObjLinkField *>(field);
    omObject *linked = objById ? objById(link->linkedObjectId) : nullptr;
    omField *first = linked ? omObject::firstValueField(linked) : nullptr;
    if (!first)
        return false;
    // The numeric flag comes from the linked object's value field, not from the link itself. Link
    // field 12 to object 7, whose first value field 31 is of type 2, sorted ascending, gives
    // "1:12:ASC:7:31".
    out = numericFlag(first) + ':' + QString::number(field->id) + ':' + direction + ':'
          + QString::number(linked->id) + ':' + QString::number(first->id);
    return true;
}

} // namespace

QString sortPart(const omObject *object, const std::function<omObject *(int)> &objById)
{
    if (!object || object->sortField < 0)
        return QString();
    omField *first = omObject::fieldById(object, object->sortField);
    if (!first)
        return QString();
    QString part;
    if (!level(first, object->sortAscending, objById, part))
        return QString();
    if (object->sortField2 >= 0) {
        // A second field that no longer exists is passed over and the first level stands, whereas
        // a second link without a value field drops both levels.
        if (omField *second = omObject::fieldById(object, object->sortField2)) {
            QString next;
            if (!level(second, object->sortAscending2, objById, next))
                return QString();
            part += Str::sepList() + next;
        }
    }
    return part;
}

QString sortPart(const omObject *object, MainHost *host)
{
    return sortPart(object, [host](int id) { return host ? host->objById(id) : nullptr; });
}

} // namespace listSort
