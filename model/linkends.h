#pragma once

class omObject;

namespace linkEnds {

// A link object whose two in-links lead to objects a and b, in either order.
bool linksBetween(const omObject *object, int a, int b);

} // namespace linkEnds
