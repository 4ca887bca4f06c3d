#pragma once

class MainHost;
class omObject;

// The link object joining objects a and b: a link object (kind 2) among the
// host's objects whose two in-link fields point to one each; null when none.
omObject *linkObjectBetween(MainHost *host, int a, int b);
