/*
 * Declares three objects chained by links, and can then build the fixture around them; the chain
 * runs from 12 through 20 to 30.
 */
#include "tests/support/data/ordersproject.h"

#include "tests/support/data/enginefixture.h"

// Links name their target by id, so object 12 can point at 20 before that is added.
omObject *addOrdersObjects(FixtureProject &project)
{
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 3);
    project.addLink(orders, 5, 20);
    omObject *customers = project.addObject(20, QStringLiteral("Customers"));
    project.addField(customers, Enums::FT_String, 7);
    project.addLink(customers, 8, 30);
    omObject *cities = project.addObject(30, QStringLiteral("Cities"));
    project.addField(cities, Enums::FT_String, 1);
    return orders;
}

bool buildOrdersProject(EngineFixture &f)
{
    addOrdersObjects(f.project);
    return f.build();
}
