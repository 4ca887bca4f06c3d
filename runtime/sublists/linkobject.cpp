#include "runtime/sublists/linkobject.h"

#include "core/mainhost.h"
#include "model/linkends.h"
#include "model/omobject.h"

omObject *linkObjectBetween(MainHost *host, int a, int b)
{
    if (!host)
        return nullptr;
    for (int id : host->objectOrder()) {
        omObject *object = host->objById(id);
        if (linkEnds::linksBetween(object, a, b))
            return object;
    }
    return nullptr;
}
