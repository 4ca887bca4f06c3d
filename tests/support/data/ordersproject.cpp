#include "tests/support/data/ordersproject.h"

#include "tests/support/data/enginefixture.h"

bool buildOrdersProject(EngineFixture &f)
{
    omObject *orders = f.project.addObject(12, QStringLiteral("Orders"));
    f.project.addField(orders, Enums::FT_String, 3);
    f.project.addLink(orders, 5, 20);
    omObject *customers = f.project.addObject(20, QStringLiteral("Customers"));
    f.project.addField(customers, Enums::FT_String, 7);
    f.project.addLink(customers, 8, 30);
    omObject *cities = f.project.addObject(30, QStringLiteral("Cities"));
    f.project.addField(cities, Enums::FT_String, 1);
    return f.build();
}
