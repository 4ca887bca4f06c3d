#pragma once

#include <QString>

class FixtureProject;
class omFormLink;
class omFormLinkObjField;

// A link form "Sales" on "Orders" with the child object "Items", as a user
// would design it: Orders' "Name" (1) and "Sum" (7) on card tab 1 and in the
// list, with a filter editor for "Name", and "Client" (4), a link to
// "Clients" (40); Items' "Name" (1) and "Order" (5), the in-link to Orders.
// The form shows and edits tab 1 and lists Items on a tab. Object and form
// ids are the caller's: form and object ids share one space in the main
// window's menu.
struct SalesProject
{
    enum Fields { Name = 1, Client = 4, Sum = 7, ItemOrder = 5 };
    enum { Clients = 40 };

    SalesProject(FixtureProject &project, int ordersId, int itemsId, int formId);

    // The form's entry of "Client", with a filter editor when asked.
    omFormLinkObjField *clientEntry(int filterPlacement, const QString &initial = QString());

    FixtureProject &project;
    int ordersId;
    int itemsId;
    omFormLink *form = nullptr;
};
