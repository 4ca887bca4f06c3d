#include "runtime/sublists/linkobject.h"

#include "core/mainhost.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

omObject *linkObjectBetween(MainHost *host, int a, int b)
{
    if (!host)
        return nullptr;
    for (int id : host->objectOrder()) {
        omObject *object = host->objById(id);
        if (!object || object->type != 2)
            continue;
        const QList<omField *> ends = omObject::inLinkFields(object);
        if (ends.size() != 2)
            continue;
        const int first = static_cast<const omObjLinkField *>(ends.at(0))->linkedObjectId;
        const int second = static_cast<const omObjLinkField *>(ends.at(1))->linkedObjectId;
        if ((first == a && second == b) || (first == b && second == a))
            return object;
    }
    return nullptr;
}
