#pragma once

#include <functional>

#include <QString>

class MainHost;
class omObject;

namespace listSort {

// The sort part of a list request from the object's two sort levels: per level
// "numeric:field:ASC|DESC", for an object link followed by the linked object's
// id and its first value field; levels joined by "||:". Empty without a first
// level, for a missing first field, or when a link's object has no value field.
QString sortPart(const omObject *object, const std::function<omObject *(int)> &objById);
// The same, linked objects found through the host (none without one).
QString sortPart(const omObject *object, MainHost *host);

} // namespace listSort
