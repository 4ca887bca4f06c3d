/*
 * Finds the link object that joins two given objects, by testing the host's objects one after
 * another with linksBetween.
 */
#include "model/linkends.h"

#include "core/mainhost.h"

#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

namespace linkEnds {

bool linksBetween(const omObject *object, int a, int b)
{
    // A null object is refused here, so linkObjectBetween can pass on the result of objById
    // unchecked.
    if (!object || object->type != 2)
        return false;
    const QList<omField *> ends = omObject::inLinkFields(object);
    // Exactly two ends are required, which also makes the two at() calls below valid.
    if (ends.size() != 2)
        return false;
    const int first = static_cast<const omObjLinkField *>(ends.at(0))->linkedObjectId;
    const int second = static_cast<const omObjLinkField *>(ends.at(1))->linkedObjectId;
    return (first == a && second == b) || (first == b && second == a);
}

omObject *linkObjectBetween(MainHost *host, int a, int b)
{
    if (!host)
        return nullptr;
    for (int id : host->objectOrder()) {
        omObject *object = host->objById(id);
        if (linksBetween(object, a, b))
            return object;
    }
    return nullptr;
}

} // namespace linkEnds
