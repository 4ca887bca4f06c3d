#pragma once

class MainHost;
class omObject;

namespace linkEnds {

// A link object whose two in-links lead to objects a and b, in either order.
bool linksBetween(const omObject *object, int a, int b);

// The first such link object among the host's objects, in their display
// order; null when none.
omObject *linkObjectBetween(MainHost *host, int a, int b);

} // namespace linkEnds
