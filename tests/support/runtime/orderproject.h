/*
 * Builds a project of three linked objects and opens record cards on it. OrderHome supplies the
 * project, OrderStructure fills it with fields and operations, and OrderProject joins them to a
 * host whose callbacks ask the structure lookups. Call startOrderCards once first and keep its
 * translator; then make an OrderProject, change definitions if needed, and call open. Fields refer
 * to each other by name in formula texts and by id in members such as linkFieldId.
 */
#pragma once

#include "core/enums.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "designer/structure/structurelookups.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtimefield.h"
#include "model/omobject.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "resources/vekoresources.h"
#include "runtime/card/formmodal.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QWidget>

#include <memory>

// Orders of clients in cities, for record cards on a recording host:
// "Order" (12) links "Client" (2) twice, "Client" links "City" (3). Order
// holds calculated, period, composite, condition, copy and group fields and
// operations of run modes 1, 4, 5 and 6. Tests change the definitions before
// they open a card.
struct OrderStructure
{
    enum Objects { Order = 12, Client = 2, City = 3 };
    // Order's fields.
    enum Fields {
        // Ids are per object: 7, 8 and 10 are fields of Client as well as of Order, so a bare
        // number means nothing without its object.
        No = 1, Qty = 2, Date = 3, Start = 4, Day = 5, Weight = 6, Kind = 7, Hidden = 8,
        ClientLink = 9, Tags = 10, Contact = 16, Buyer = 17, Note = 18, Secret = 19,
        Twice = 20, VipPlus = 21, Fixed = 22, Days = 23, Label = 24, Cond = 25, Mark = 26,
        CityName = 27, Group = 28, Member = 29, Empty = 30, Alien = 31, WhenDate = 32,
        WhenTime = 33, Other = 34, Code = 35,
    };
    enum Operations { Plain = 1, Guarded = 2, Trigger = 3, SetOnEdit = 4, OnAdd = 5, OnEdit = 6 };

    explicit OrderStructure(FixtureProject &project) : project(project)
    {
        city = project.addObject(City, QStringLiteral("City"));
        project.addField(city, 1, 1, QStringLiteral("Name"));
        client = project.addObject(Client, QStringLiteral("Client"));
        project.addField(client, 1, 7, QStringLiteral("Name"));
        project.addField(client, 2, 8, QStringLiteral("Vip"));
        project.addLink(client, 10, City, QStringLiteral("City"));
        order = project.addObject(Order, QStringLiteral("Order"));
        buildOrder();
        buildOperations();
        // A project image named after the guarded operation.
        const QString images = QDir(project.folder()).filePath(QStringLiteral("_resource"));
        // QImage::save makes no folders, so this one has to exist first.
        QDir().mkpath(images);
        QImage green(8, 8, QImage::Format_RGB32);
        green.fill(Qt::green);
        green.save(QDir(images).filePath(QStringLiteral("Guard.png")));
    }

    // The cast is unchecked: T must be the class that addField makes for `type`, such as
    // omDateField for 3. Links come from addLink instead, so their tab is not set here.
    template <class T = omField> T *add(int type, int id, const QString &name, int tab = 1)
    {
        omField *field = project.addField(order, type, id, name);
        field->tab = tab;
        return static_cast<T *>(field);
    }

    void buildOrder()
    {
        add(2, No, QStringLiteral("No"));
        add(2, Qty, QStringLiteral("Qty"));
        add<omDateField>(3, Date, QStringLiteral("Date"))->view = 1;
        add<omTimeField>(5, Start, QStringLiteral("Start"))->view = 1;
        add<omDateField>(3, Day, QStringLiteral("Day"))->view = 0;
        add(2, Weight, QStringLiteral("Weight"))->display = 3;
        add(1, Kind, QStringLiteral("Kind"));
        add<omDateField>(3, Hidden, QStringLiteral("Hid"))->display = 3;
        auto *link = project.addLink(order, ClientLink, Client, QStringLiteral("Client"));
        link->backlinkFieldId = 8;
        link->paramOut = QStringLiteral("c");
        add<omCombiField>(21, Tags, QStringLiteral("Tags"))->variants = QStringList{"red", "blue"};
        project.addLink(order, Contact, Client, QStringLiteral("Contact"))->copySource = QStringLiteral("[Buyer]");
        add(1, Buyer, QStringLiteral("Buyer"));
        add(1, Note, QStringLiteral("Note"));
        add(1, Secret, QStringLiteral("Secret"))->display = 3;
        // Three kinds of source: a field of the order, a field reached through the client link,
        // and constants only. Qty 5 makes Twice 10, Vip 1 makes VipPlus 2, and Fixed is 5 whatever
        // the record holds.
        calc(Twice, QStringLiteral("Twice"), QStringLiteral("[Qty]*2"));
        calc(VipPlus, QStringLiteral("VipPlus"), QStringLiteral("[Client.Vip]+1"));
        calc(Fixed, QStringLiteral("Fixed"), QStringLiteral("2+3"));
        period(Days, QStringLiteral("Days"), QString::number(Day));
        add<omCompositeField>(9, Label, QStringLiteral("Label"))->formula = QStringLiteral("[No]-[Client.Name]");
        auto *cond = add<omConditionField>(30, Cond, QStringLiteral("Cond"));
        // Qty 100 meets the condition and 99 does not; the target is Note and the value "big".
        cond->condition = QStringLiteral("[Qty]>=100");
        cond->assignTo = QStringLiteral("[Note]");
        cond->assignValue = QStringLiteral("big");
        add<omStringField>(1, Mark, QStringLiteral("Mark"))->copySource = QStringLiteral("[Client.Name]");
        auto *cityName = add<omFieldLinkField>(26, CityName, QStringLiteral("CityName"));
        cityName->linkFieldId = ClientLink;
        // This is field 10 of Client, its link to City, and not Order's own field 10, Tags: the id
        // belongs to the object that ClientLink leads to.
        cityName->shownFieldId = 10;
        add(31, Group, QStringLiteral("Group"));
        add(1, Member, QStringLiteral("Member"))->group = Group;
        period(Empty, QStringLiteral("Empty"), QString::number(Date));
        // Id 7 is Kind in Order, which is no date field, unlike the Day and Date that the other
        // two periods use.
        period(Alien, QStringLiteral("Alien"), QStringLiteral("7"));
        // Formulas use the name passed to add, not the enumerator: Hidden is called "Hid".
        calc(WhenDate, QStringLiteral("WhenDate"), QStringLiteral("[Hid]"))->showCalculation = true;
        calc(WhenTime, QStringLiteral("WhenTime"), QStringLiteral("[Start]"))->showCalculation = true;
        add(1, Other, QStringLiteral("Other"), 2);
        add(1, Code, QStringLiteral("Code"), 2);
    }

    omCalcField *calc(int id, const QString &name, const QString &formula)
    {
        auto *field = add<omCalcField>(24, id, name);
        field->formula = formula;
        field->resultKind = 1;
        return field;
    }

    // From the date to today.
    void period(int id, const QString &name, const QString &since)
    {
        // The second date holds a field id as text: Days passes Day and gets "5".
        auto *field = add<omPeriodField>(25, id, name);
        field->date1 = QStringLiteral("~today");
        field->date2 = since;
    }

    omOperation *operation(int type, int id, const QString &name, int runMode)
    {
        // Operations made here belong to Order. Callers that set more members cast the result to
        // the class for the type, omOperationSetValue for 1 and omOperationRunMacro for 2.
        omOperation *made = project.addOperation(type, id, name);
        made->objFormId = Order;
        made->runMode = runMode;
        return made;
    }

    void buildOperations()
    {
        auto *plain = static_cast<omOperationSetValue *>(operation(1, Plain, QStringLiteral("Plain"), 1));
        plain->tabs = {2};
        plain->fieldId = Note;
        plain->value = QStringLiteral("[Qty]");
        auto *guarded = static_cast<omOperationSetValue *>(operation(1, Guarded, QStringLiteral("Guard"), 1));
        guarded->tabs = {2};
        guarded->fieldId = Note;
        guarded->value = QStringLiteral("x");
        // Only this operation is given a condition: a client with Vip 1 meets it, one with Vip 0
        // does not.
        guarded->condition = QStringLiteral("[Client.Vip]=1");
        static_cast<omOperationRunMacro *>(operation(2, Trigger, QStringLiteral("Trigger"), 6))->fieldId = Qty;
        static_cast<omOperationSetValue *>(operation(1, SetOnEdit, QStringLiteral("SetOnEdit"), 6))->fieldId = Qty;
        operation(1, OnAdd, QStringLiteral("OnAdd"), 4);
        operation(1, OnEdit, QStringLiteral("OnEdit"), 5);
        // The project's order puts the guarded operation first.
        project.structure.macroSeq = {Guarded, Plain, Trigger, SetOnEdit, OnAdd, OnEdit};
    }

    omField *field(int id) const { return order->field(id); }

    FixtureProject &project;
    omObject *city = nullptr;
    omObject *client = nullptr;
    omObject *order = nullptr;
};

// The program folder, the utilities and the project folder of the orders.
struct OrderHome
{
    OrderHome() { uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); } // whatever the locale says
    // Declared first, so the temporary home is made before the project and removed after it.
    TempHome home;
    usefulFunctions functions;
    FixtureProject project{QStringLiteral("Orders")};
};

// The orders on a recording host.
struct OrderProject : OrderHome, OrderStructure
{
    // OrderHome has to stay the first base: OrderStructure's constructor already adds objects to
    // the project that OrderHome holds.
    OrderProject() : OrderStructure(OrderHome::project)
    {
        project.registerIn(host);
        host.project = project.name;
        host.window = &mainWidget;
        // The callbacks hold `this`, so an OrderProject must not be copied or moved.
        host.path = [this](omObject *obj, omField *field) { return lookups.fieldByPath(obj, field); };
        host.fieldLinkTitle = [this](omObject *obj, omField *field, const QString &prefix) {
            return lookups.fieldLinkCaption(obj, field, prefix);
        };
    }

    // A card as the main window opens it: mode by record id and copy flag.
    template <class Card = formModal> Card *open(int recId = -1, bool copy = false, int formId = -1)
    {
        // Registered again, because tests may change the definitions after the constructor has
        // run.
        project.registerIn(host);
        // The card gets tabs 1 and 2, the ones the fields and buttons above use, and a pointer to
        // the host, so it must not outlive this struct.
        auto *card = new Card(&host, formId, Order, {1, 2}, 1, false, false, false);
        card->Init(recId, copy, false, false, {});
        return card;
    }

    // Both bases have a member called `project`; this one hides them, since the bare name would be
    // ambiguous.
    FixtureProject &project = OrderHome::project;
    structureLookups lookups{OrderHome::project.structure};
    FakeHost host;
    QWidget mainWidget;
};

// What a card test sets once before its first card: the resources, the
// request code for queued signals, an English locale and dictionary. The
// translator returned is kept for the whole run.
inline std::unique_ptr<Translator> startOrderCards()
{
    vekoInitResources();
    qRegisterMetaType<Enums::RCode>();
    // This default holds for the whole process; OrderHome sets the date format apart from it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
    return translator;
}
