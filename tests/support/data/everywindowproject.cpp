/*
 * Joins the sales project and the designer project in one FixtureProject and completes the parts
 * that would otherwise stay empty: a result form, payments for the balance form, and gateway and
 * text fields for the SMS form. build() makes the structure; the tables must then be created
 * before insertRecords() fills them. Later steps look up objects and forms by id, so the order
 * inside build() matters, and the ids of the two projects must not overlap.
 */
#include "tests/support/data/everywindowproject.h"

#include "core/enums.h"
#include "model/balanceentries/omformbalobj.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresfield.h"
#include "model/resultentries/omformrespostcalc.h"
#include "model/resultentries/omformresresfield.h"
#include "model/resultentries/omformresresfieldcalc.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/salesproject.h"

namespace everyWindowProject {

namespace {

// Adds the result form on Orders in three layers: filtered columns, a result field that sums the
// items, and a calculation on that result.
void addReport(FixtureProject &project)
{
    auto *report = static_cast<omFormRes *>(
        project.addForm(Enums::Form_Result, Report, QStringLiteral("Report"), Orders));
    for (const auto &field : {qMakePair(int(Enums::FT_String), int(SalesProject::Name)),
                              qMakePair(int(Enums::FT_Number), int(SalesProject::Sum))}) {
        omFormResField::Ptr entry(omFormResField::create(field.first, field.second));
        entry->filter = 1;
        report->fields << entry;
    }
    omFormResResField::Ptr total(new omFormResResField);
    total->id = 2;
    total->name = QStringLiteral("Total");
    // Total adds up Amount over the Items records whose ItemOrder link points to the order. The
    // objId is that of the object holding the records, not of the form's own object.
    omFormResResFieldCalc::Ptr amounts(new omFormResResFieldCalc);
    amounts->objId = Items;
    amounts->linkFieldId = SalesProject::ItemOrder;
    amounts->sumFieldId = SalesProject::Amount;
    total->calcs << amounts;
    report->resultFields << total;
    // The next free result id, one above the 2 given to Total; it has to be raised by hand when a
    // result field is added here.
    report->resultIdCounter = 3;
    omFormResPostCalc::Ptr share(new omFormResPostCalc);
    share->name = QStringLiteral("Share");
    // The formula finds the result field by its name, so renaming Total means changing this text
    // too. A Total of 10 gives a Share of 5.
    share->formula = QStringLiteral("[Total]/2");
    report->postCalcs << share;
}

// Searches by id and gives nullptr when there is no such object. Most callers here use the result
// unchecked, so they must run after the object has been added.
omObject *objectOf(FixtureProject &project, int id)
{
    for (omObject *object : qAsConst(project.structure.objects))
        if (object->id == id)
            return object;
    return nullptr;
}

omForm *formOf(FixtureProject &project, int id)
{
    for (omForm *form : qAsConst(project.structure.forms))
        if (form->id == id)
            return form;
    return nullptr;
}

// A's SMS field moves to Pay: the cards of A that the views show would
// report on every opening that it has no gateway.
void addPayments(FixtureProject &project)
{
    omObject *pay = project.addObject(Pay, QStringLiteral("Pay"));
    project.addLink(pay, 1, designerProject::A, QStringLiteral("ToA"));
    project.addField(pay, Enums::FT_Date, 2, QStringLiteral("Day"));
    project.addField(pay, Enums::FT_Number, 3, QStringLiteral("Sum"));
    omObject *a = objectOf(project, designerProject::A);
    omField *sms = a ? omObject::fieldById(a, Enums::FT_Sms) : nullptr;
    // The field itself is moved, not copied: it leaves A's list before it joins Pay's, so one
    // object holds it at a time. Its id changes from 27 to 4, the next after ToA, Day and Sum, and
    // the counter is set by hand because the append goes round addField().
    if (sms) {
        a->fields.removeAll(sms);
        sms->id = 4;
        pay->fields.append(sms);
        pay->nextFieldId = 5;
    }
    for (omForm *form : qAsConst(project.structure.forms)) {
        if (form->id != designerProject::BalanceForm)
            continue;
        // The balance reads Pay records through ToA, dated by Day, with Sum as income. No expense
        // field is set.
        omFormBalObj::Ptr entry(new omFormBalObj);
        entry->objId = Pay;
        entry->linkFieldId = 1;
        entry->dateFieldId = 2;
        entry->incomeFieldId = 3;
        static_cast<omFormBal *>(form)->balObjs << entry;
    }
}

// The SMS form Notice sends A's String to B's Phone through B's Gateway,
// and keeps the text, date, time and result in the link object of A and B.
void completeSmsForm(FixtureProject &project)
{
    omObject *gateways = project.addObject(Gateways, QStringLiteral("Gateways"));
    project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    omObject *b = objectOf(project, designerProject::B);
    // New ids continue after what designerProject::build() gave: B had Title and Amount (1 and 2),
    // the link object its two links (1 and 2).
    project.addField(b, Enums::FT_String, 3, QStringLiteral("Phone"));
    project.addLink(b, 4, Gateways, QStringLiteral("Gateway"));
    omObject *ab = objectOf(project, designerProject::AB);
    project.addField(ab, Enums::FT_String, 3, QStringLiteral("Body"));
    project.addField(ab, Enums::FT_Date, 4, QStringLiteral("Date"));
    project.addField(ab, Enums::FT_String, 5, QStringLiteral("Time"));
    project.addField(ab, Enums::FT_String, 6, QStringLiteral("Result"));
    auto *form = static_cast<omFormSMS *>(formOf(project, designerProject::SmsForm));
    // The ids below belong to three objects: the template is String of A, phone and gateway are
    // fields of B, and text, date, time and result are fields of the link object. Id 3 is
    // therefore Phone in one line and Body in another.
    form->textTemplateFieldId = Enums::FT_String;
    form->recipientObjId = designerProject::B;
    form->recipientPhoneFieldId = 3;
    form->recipientGatewayFieldId = 4;
    form->textFieldId = 3;
    form->dateFieldId = 4;
    form->timeFieldId = 5;
    form->resultFieldId = 6;
}

} // namespace

void prepareForLanguage(FixtureProject &project, const QString &name, const QString &parameters)
{
    omObject *gateways = objectOf(project, Gateways);
    // Only the names change. Ids stay, and the columns are named by id, so records already in t7
    // keep their place.
    omObject::fieldById(gateways, 1)->name = name;
    omObject::fieldById(gateways, 2)->name = parameters;
    const omFormBal defaults; // made with the captions of the language in use
    for (omForm *form : qAsConst(project.structure.forms)) {
        // Chosen by type and not by id, so a further balance form would be covered as well.
        if (form->type != Enums::Form_Balance)
            continue;
        auto *balance = static_cast<omFormBal *>(form);
        balance->operationCaption = defaults.operationCaption;
        balance->dateCaption = defaults.dateCaption;
        balance->incomeCaption = defaults.incomeCaption;
        balance->expenseCaption = defaults.expenseCaption;
        balance->balanceCaption = defaults.balanceCaption;
    }
}

void build(FixtureProject &project)
{
    // The report needs Orders and Items, the payments need A and the balance form, and the SMS
    // form needs B and the link object; each step runs after the one that makes what it looks up.
    SalesProject sales(project, Orders, Items, SalesForm);
    sales.addItemSum();
    addReport(project);
    designerProject::build(project);
    addPayments(project);
    completeSmsForm(project);
}

bool insertRecords(FixtureProject &project)
{
    const QDate day(2024, 3, 5);
    // The chain stops at the first insert that fails, leaving the earlier rows in place. The
    // values of link columns are record ids: A's f10 is 1 for the B record "Desk", whose f4 is 1
    // for the gateway "gw01".
    return FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"))
           && FixtureProject::exec(project.db(),
                                   QStringLiteral("INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'Laptop order', 2, 10)"))
           && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t31 (f0, f1, f5) VALUES (1, 'Bolt', 1)"))
           && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t7 (f0, f1, f2) VALUES (1, 'gw01', 'login=shop')"))
           && FixtureProject::exec(project.db(),
                                   QStringLiteral("INSERT INTO t2 (f0, f1, f2, f3, f4) VALUES (1, 'Desk', 3, '+111', 1)"))
           && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t1_2 (f0, f1, f2, f3) VALUES (1, 1, 1, 'Hi')"))
           && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t1 (f0, f1, f2, f10) VALUES (1, 'Ann', 5, 1)"))
           && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t6 (f0, f1, f2, f3) VALUES (1, 1, ?, 7)"),
                                   {day.toJulianDay()});
}

} // namespace everyWindowProject
