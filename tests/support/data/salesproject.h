#pragma once

#include <QString>

class FixtureProject;
class omFormLink;
class omFormLinkObjField;
class omObject;

// A link form "Sales" on "Orders" with the child object "Items", as a user
// would design it: Orders' "Name" (1) and "Sum" (7) on card tab 1 and in the
// list, with a filter editor for "Name", and "Client" (4), a link to
// "Clients" (40); Items' "Name" (1) and "Order" (5), the in-link to Orders.
// The form shows and edits tab 1 and lists Items on a tab. Object and form
// ids are the caller's: form and object ids share one space in the main
// window's menu.
struct SalesProject
{
    enum Fields { Name = 1, Client = 4, Sum = 7, ItemOrder = 5, Amount = 6, Summary = 8, LastOrder = 3, Note = 3 };
    enum { Clients = 40 };

    SalesProject(FixtureProject &project, int ordersId, int itemsId, int formId);

    // The form's entry of "Client", with a filter editor when asked.
    omFormLinkObjField *clientEntry(int filterPlacement, const QString &initial = QString());

    // Items get "Amount" (6); the form's "Sum" entry sums it over an order's items.
    void addItemSum();
    // Orders get the composite "Summary" (8) over Items with that formula,
    // on the form too.
    void addSummary(const QString &formula, const QString &postFormula = QString());
    // An object "Tags" (its "Name" 1) joined to Orders by the link object
    // `linkId`, whose in-links are fields 1 (to the smaller object id) and 2,
    // with a string "Note" (3) when asked; the form lists the tags on a
    // second tab. Returns the link object.
    omObject *addTags(int tagsId, int linkId, bool noteField);
    // Clients get "LastOrder" (3), the back link of Orders' "Client".
    void addBackLink();
    // The fixture's object of that id; null when none.
    omObject *object(int id) const;

    FixtureProject &project;
    int ordersId;
    int itemsId;
    omFormLink *form = nullptr;
};
