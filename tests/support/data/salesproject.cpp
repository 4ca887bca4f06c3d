/*
 * Designs a link form over orders with their items as children, entirely in the project's
 * in-memory structure. The constructor makes the base objects and the form, and the other methods
 * extend them, finding objects by id and form entries by position. No method here calls
 * createTables(), so that is left to the caller.
 */
#include "tests/support/data/salesproject.h"

#include "core/enums.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformchild.h"
#include "model/fields/omcompositefield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"

// The ids given must differ from each other and from Clients (40), because object() returns the
// first match.
SalesProject::SalesProject(FixtureProject &p, int orders, int items, int formId)
    : project(p), ordersId(orders), itemsId(items)
{
    omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, Name, QStringLiteral("Name"));
    omObject *order = project.addObject(ordersId, QStringLiteral("Orders"));
    project.addField(order, Enums::FT_String, Name, QStringLiteral("Name"));
    project.addLink(order, Client, Clients, QStringLiteral("Client"));
    project.addField(order, Enums::FT_Number, Sum, QStringLiteral("Sum"));
    order->sortField = -1;
    // This covers only the fields added so far; a later one has to set its own tab, as
    // addSummary() does.
    for (omField *field : order->fields)
        field->tab = 1;
    omObject *item = project.addObject(itemsId, QStringLiteral("Items"));
    project.addField(item, Enums::FT_String, Name, QStringLiteral("Name"));
    project.addLink(item, ItemOrder, ordersId, QStringLiteral("Order"))->inLink = true;
    item->sortField = -1;

    form = static_cast<omFormLink *>(project.addForm(Enums::Form_Link, formId, QStringLiteral("Sales"), ordersId));
    // The order matters: Name, Client and Sum become entries 0, 1 and 2, and clientEntry() and
    // addItemSum() fetch theirs by that index.
    for (const auto &field : {qMakePair(int(Enums::FT_String), int(Name)), qMakePair(int(Enums::FT_Object), int(Client)),
                              qMakePair(int(Enums::FT_Number), int(Sum))}) {
        // The type passed to create() decides which entry class is made, which the casts in the
        // other methods depend on.
        omFormLinkField::Ptr entry(omFormLinkField::create(field.first, field.second));
        entry->type = field.first;
        form->fields << entry;
    }
    form->fields.first()->filter = 1;
    form->fields.at(1)->inList = false;
    form->tabs = {1};
    form->editTabs = {1};
    form->buttons = {1, 3, 4};
    omFormChild::Ptr child(new omFormChild);
    child->name = QStringLiteral("Items");
    child->childObjId = itemsId;
    // Relation 1 is used here, where the child holds the link to the order itself; addTags() uses
    // 2 for children joined through a link object.
    child->relation = 1;
    child->managed = true;
    form->children << child;
}

// Edits the existing entry in place, so a second call overwrites the first one's filter settings.
// The form keeps ownership.
omFormLinkObjField *SalesProject::clientEntry(int filterPlacement, const QString &initial)
{
    auto *entry = static_cast<omFormLinkObjField *>(form->fields.at(1).data());
    entry->filter = filterPlacement;
    entry->filterInitial = initial;
    return entry;
}

// The entry keeps its place and its own field id, Sum (7); only its child object and child field
// are set, to Items and Amount (6).
void SalesProject::addItemSum()
{
    project.addField(object(itemsId), Enums::FT_Number, Amount, QStringLiteral("Amount"));
    auto *entry = static_cast<omFormLinkNumberField *>(form->fields.at(2).data());
    entry->childObjId = itemsId;
    entry->childFieldId = Amount;
}

void SalesProject::addSummary(const QString &formula, const QString &postFormula)
{
    auto *field = static_cast<omCompositeField *>(
        project.addField(object(ordersId), Enums::FT_Composite, Summary, QStringLiteral("Summary")));
    field->tab = 1;
    // Kept as a plain pointer to reach the composite members; the Ptr made at the end takes
    // ownership.
    auto *entry = static_cast<omFormLinkCompositeField *>(omFormLinkField::create(Enums::FT_Composite, Summary));
    entry->type = Enums::FT_Composite;
    entry->childObjId = itemsId;
    entry->formula = formula;
    entry->postFormula = postFormula;
    entry->inList = false;
    form->fields << omFormLinkField::Ptr(entry);
}

// The order and the tag don't refer to each other: each row of the link object points at one of
// both. The form's child is the Tags object, not the link object.
omObject *SalesProject::addTags(int tagsId, int linkId, bool noteField)
{
    omObject *tags = project.addObject(tagsId, QStringLiteral("Tags"));
    project.addField(tags, Enums::FT_String, Name, QStringLiteral("Name"));
    tags->sortField = -1;
    omObject *link = project.addObject(linkId, QStringLiteral("Orders-Tags"));
    link->type = 2;
    link->inMenu = false;
    link->sortField = -1;
    // Field 1 always points at the smaller id, whichever object that is: with orders 12 and tags
    // 9, field 1 links to 9 and field 2 to 12.
    project.addLink(link, 1, qMin(ordersId, tagsId), QStringLiteral("First"))->inLink = true;
    project.addLink(link, 2, qMax(ordersId, tagsId), QStringLiteral("Second"))->inLink = true;
    // Note shares the number 3 with LastOrder without a clash, as they are fields of different
    // objects.
    if (noteField)
        project.addField(link, Enums::FT_String, Note, QStringLiteral("Note"));
    omFormChild::Ptr child(new omFormChild);
    child->name = QStringLiteral("Tags");
    child->childObjId = tagsId;
    child->relation = 2;
    child->managed = true;
    form->children << child;
    return link;
}

// The two sides are tied together: Clients gets field 3 pointing at Orders, and field 4 of Orders
// records that 3 as its back link.
void SalesProject::addBackLink()
{
    omObject *clients = object(Clients);
    project.addLink(clients, LastOrder, ordersId, QStringLiteral("LastOrder"));
    static_cast<omObjLinkField *>(omObject::fieldById(object(ordersId), Client))
        ->backlinkFieldId = LastOrder;
}

// The methods above use the result unchecked, since they ask only for objects the constructor
// made.
omObject *SalesProject::object(int id) const
{
    for (omObject *made : project.structure.objects)
        if (made->id == id)
            return made;
    return nullptr;
}
