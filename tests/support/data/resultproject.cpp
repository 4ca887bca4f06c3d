/*
 * Sets up linked customers, orders, cities, regions and payments with known rows, plus a result
 * form over them. build() declares the structure, has the fixture built, inserts rows and creates
 * the form last; addLooseLinks() then adds rows with broken or empty links. The form lives in the
 * `forms` member, so it goes when this struct does.
 */
#include "tests/support/data/resultproject.h"

#include "model/fields/omfieldlinkfield.h"
#include "model/omobject.h"

ResultProject::ResultProject(EngineFixture &f) : f(f), forms(f.host) {}

// On failure `form` stays null, as it is set only after all rows are in.
bool ResultProject::build()
{
    FixtureProject &p = f.project;
    omObject *customers = p.addObject(1, QStringLiteral("Customers"));
    p.addField(customers, Enums::FT_String, 1, QStringLiteral("Name"));
    p.addLink(customers, 2, 3, QStringLiteral("City"));
    p.addField(customers, Enums::FT_Number, 4, QStringLiteral("Limit"));
    p.addField(customers, Enums::FT_Number, 5, QStringLiteral("Rate"));
    omObject *orders = p.addObject(2, QStringLiteral("Orders"));
    p.addLink(orders, 1, 1, QStringLiteral("Customer"));
    p.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
    p.addField(orders, Enums::FT_Date, 3, QStringLiteral("Date"));
    p.addField(orders, Enums::FT_String, 4, QStringLiteral("Kind"));
    omObject *cities = p.addObject(3, QStringLiteral("Cities"));
    p.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
    p.addLink(cities, 2, 4, QStringLiteral("Region"));
    omObject *regions = p.addObject(4, QStringLiteral("Regions"));
    p.addField(regions, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *payments = p.addObject(5, QStringLiteral("Payments"));
    p.addLink(payments, 1, 2, QStringLiteral("Order"));
    p.addField(payments, Enums::FT_Number, 2, QStringLiteral("Sum"));
    // Both ids are 1 but belong to different objects: field 1 of Payments is the order link, field
    // 1 of Orders the customer link. Payment 3 thus leads to order 2 and on to customer 1, Ann.
    auto *buyer = static_cast<omFieldLinkField *>(
        p.addField(payments, Enums::FT_FieldLink, 3, QStringLiteral("Buyer")));
    buyer->linkFieldId = 1;
    buyer->shownFieldId = 1;
    if (!f.build())
        return false;
    // The days fill the ? marks in row order, so orders 1, 3 and 5 get day1.
    const bool filled =
        f.exec("INSERT INTO t4 (f0, f1) VALUES (1, 'North'), (2, 'South')")
        && f.exec("INSERT INTO t3 (f0, f1, f2) VALUES (1, 'Paris', 1), (2, 'Rome', 2)")
        && f.exec("INSERT INTO t1 (f0, f1, f2, f4, f5) VALUES (1, 'Ann', 1, 200, 0.125), "
                  "(2, 'Bob', 2, 50, 0), (3, 'Cid', 1, 1, 0), (4, 'Dan', NULL, 0, 0)")
        && f.exec("INSERT INTO t2 (f0, f1, f2, f3, f4) VALUES (1, 1, 100, ?, 'a'), "
                  "(2, 1, 50.5, ?, 'b'), (3, 2, 70, ?, 'a'), (4, 3, 5, ?, 'a'), "
                  "(5, NULL, 999, ?, 'a')",
                  {day1, day2, day1, day3, day1})
        && f.exec("INSERT INTO t5 (f0, f1, f2) VALUES (1, 1, 30), (2, 3, 70), (3, 2, 20)");
    if (!filled)
        return false;

    // The post calculation names the result fields in brackets, so their names must match the
    // formula. For Ann, Total is 100 + 50.5 = 150.5, Paid is 30 + 20 = 50 and Due is 100.5; for
    // Bob, 70 - 70 gives 0.
    form = forms.form(100, 1);
    forms.calc(forms.resultField(form, QStringLiteral("Total"), 2, 1), 2, 1, 2);
    forms.calc(forms.resultField(form, QStringLiteral("Paid"), 2), 5, 3, 2);
    forms.postCalc(form, QStringLiteral("Due"), QStringLiteral("[Total]-[Paid]"), 2, 1);
    return true;
}

// Needs build() first, as the ids carry on from its rows. Bob's Total becomes 70.25 and his Paid
// 71.5, so his Due turns negative: -1.25.
bool ResultProject::addLooseLinks()
{
    return f.exec("INSERT INTO t2 (f0, f1, f2, f3, f4) VALUES (6, -1, 7, ?, 'a'), "
                  "(7, '', 11, ?, 'a'), (8, 99, 13, ?, 'a'), (9, 2, 0.25, ?, 'b'), "
                  "(10, 4, 0, ?, 'a'), (11, 3, NULL, ?, 'a')",
                  {day1, day1, day2, day2, day3, day3})
           && f.exec("INSERT INTO t5 (f0, f1, f2) VALUES (4, 5, 40), (5, 99, 17), (6, NULL, 19), "
                     "(7, 3, 1.5), (8, 7, 23), (9, -1, 29), (10, '', 31)");
}
