#pragma once

class EngineFixture;
class FixtureProject;

// The objects of the list and document tests, tables made, no records:
// orders (object 12: note f3, customer link f5) point at customers (object 20:
// name f7, city link f8), which point at cities (object 30: name f1).
bool buildOrdersProject(EngineFixture &f);
// The same objects added to a project, tables not yet made; the orders object.
class omObject;
omObject *addOrdersObjects(FixtureProject &project);
