#include "tests/support/data/salesproject.h"

#include "core/enums.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"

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
    for (omField *field : order->fields)
        field->tab = 1;
    omObject *item = project.addObject(itemsId, QStringLiteral("Items"));
    project.addField(item, Enums::FT_String, Name, QStringLiteral("Name"));
    project.addLink(item, ItemOrder, ordersId, QStringLiteral("Order"))->inLink = true;
    item->sortField = -1;

    form = static_cast<omFormLink *>(project.addForm(Enums::Form_Link, formId, QStringLiteral("Sales"), ordersId));
    for (const auto &field : {qMakePair(int(Enums::FT_String), int(Name)), qMakePair(int(Enums::FT_Object), int(Client)),
                              qMakePair(int(Enums::FT_Number), int(Sum))}) {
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
    child->relation = 1;
    child->managed = true;
    form->children << child;
}

omFormLinkObjField *SalesProject::clientEntry(int filterPlacement, const QString &initial)
{
    auto *entry = static_cast<omFormLinkObjField *>(form->fields.at(1).data());
    entry->filter = filterPlacement;
    entry->filterInitial = initial;
    return entry;
}
