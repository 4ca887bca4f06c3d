#pragma once

// A project for the link-form panels: "Orders" (1) carries a field of every
// type a link form has an entry for, three field links and the object links
// they go through; the link form "Orders list" (30) holds one entry per field.
// "Clients" (2) has the forms "Table" (20, a table form), "Report" (21) and
// "Cards" (22); "Payments" (4) and "Notes" (5) are child objects.
#include "model/fields/omfieldlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "tests/designer/panefixture.h"

#include <QMap>

struct LinkFormFixture : PaneFixture {
    enum : int {
        Orders = 1, Clients = 2, Items = 3, Payments = 4, Notes = 5,
        FormId = 30,
        FString = 101, FNumber = 102, FDate = 103, FText = 104, FTime = 105, FRadio = 108,
        FComposite = 109, FObj = 110, FItem = 112, FParent = 113, FCombi = 121, FFile = 122,
        FCalc = 124, FPeriod = 125, FLinkNumber = 126, FLinkObj = 127, FLinkCircle = 128,
        FHint = 129,
        // A field link whose field is missing, and one whose field is a string.
        FLinkLost = 140, FLinkNotLink = FString,
    };

    explicit LinkFormFixture(bool sameIdForm = false)
    {
        orders = project.addObject(Orders, QStringLiteral("Orders"));
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        clients->prefix = QStringLiteral("c.");
        omObject *items = project.addObject(Items, QStringLiteral("Items"));
        omObject *payments = project.addObject(Payments, QStringLiteral("Payments"));
        omObject *notes = project.addObject(Notes, QStringLiteral("Notes"));

        const QList<QPair<int, int>> plain{{1, FString}, {2, FNumber}, {3, FDate}, {4, FText},
                                          {5, FTime}, {8, FRadio}, {9, FComposite}, {21, FCombi},
                                          {22, FFile}, {24, FCalc}, {25, FPeriod}, {29, FHint}};
        for (const auto &p : plain)
            project.addField(orders, p.first, p.second);
        project.addLink(orders, FObj, Clients, QStringLiteral("Client"));
        project.addLink(orders, FItem, Items, QStringLiteral("Item"));
        project.addLink(orders, FParent, Orders, QStringLiteral("Parent"));
        project.addField(items, 2, 302, QStringLiteral("Price"));
        project.addLink(items, 310, Clients, QStringLiteral("Buyer"));
        fieldLink(FLinkNumber, FItem, 302);
        fieldLink(FLinkObj, FItem, 310);
        fieldLink(FLinkCircle, FParent, FLinkCircle);
        project.addField(clients, 1, 201, QStringLiteral("Name"));
        project.addField(payments, 2, 401, QStringLiteral("Sum"));
        project.addField(payments, 24, 402, QStringLiteral("Fee"));
        project.addField(payments, 1, 403, QStringLiteral("Memo"));
        project.addField(notes, 1, 501, QStringLiteral("Line"));

        auto *table = static_cast<omFormLink *>(project.addForm(1, 20, QStringLiteral("Table"), Clients));
        table->view = 2;
        project.addForm(2, 21, QStringLiteral("Report"), Clients)->prefix = QStringLiteral("r.");
        project.addForm(1, 22, QStringLiteral("Cards"), Clients);
        if (sameIdForm)
            project.addForm(6, Clients, QStringLiteral("Mail"), Clients);

        form = static_cast<omFormLink *>(project.addForm(1, FormId, QStringLiteral("Orders list"), Orders));
        for (const auto &p : plain)
            addEntry(p.first, p.second);
        addEntry(10, FObj);
        addLinkEntry(FLinkNumber, 2);
        addLinkEntry(FLinkObj, 10);
        addLinkEntry(FLinkCircle, 10);
        addLinkEntry(FLinkLost, 2);
    }

    void fieldLink(int id, int through, int shown)
    {
        auto *link = static_cast<omFieldLinkField *>(project.addField(orders, 26, id));
        link->linkFieldId = through;
        link->shownFieldId = shown;
    }
    void addEntry(int type, int id) { form->fields << omFormLinkField::Ptr(omFormLinkField::create(type, id)); }
    void addLinkEntry(int id, int innerType)
    {
        auto *outer = new omFormLinkFLinkField(id);
        outer->setInner(omFormLinkField::Ptr(omFormLinkField::create(innerType, id)));
        form->fields << omFormLinkField::Ptr(outer);
    }

    // The child objects the link-form dialog hands its panel, keyed by name.
    QMap<QString, omObject *> children() const
    {
        return {{QStringLiteral("Payments"), pane->objById(Payments)},
                {QStringLiteral("Notes"), pane->objById(Notes)}};
    }

    omObject *orders = nullptr;
    omFormLink *form = nullptr;
};
