#pragma once

#include "tests/support/data/enginefixture.h"
#include "tests/support/data/resultformbuilder.h"

// A small shop for result reports, on an EngineFixture:
//   Customers (1): Name f1, City link f2 -> Cities, Limit f4, Rate f5
//   Orders (2):    Customer link f1, Amount f2, Date f3, Kind f4
//   Cities (3):    Name f1, Region link f2 -> Regions
//   Regions (4):   Name f1
//   Payments (5):  Order link f1, Sum f2, Buyer f3 (field link: the order's customer)
// Customers 1 Ann (Paris), 2 Bob (Rome), 3 Cid (Paris), 4 Dan (no city, no orders).
// Orders: Ann 100 (day1, a) and 50.5 (day2, b), Bob 70 (day1, a), Cid 5 (day3, a),
// and 999 linked to nobody. Payments: 30 and 20 for Ann's orders, 70 for Bob's.
// Form 100 on Customers: Total (sum of Amount, 2 decimals, total), Paid (sum of
// Payments through the field link, 2 decimals) and Due = [Total]-[Paid] (2
// decimals, total).
struct ResultProject {
    static const int day1 = 2459000;
    static const int day2 = 2459010;
    static const int day3 = 2459020;

    explicit ResultProject(EngineFixture &f);
    bool build();
    // Links that lead nowhere, on top of build(): orders linked to -1, to an
    // empty text and to a missing customer 99, a second order of Bob's (0.25)
    // and one of Dan's (0), an order of Cid's without amount; payments on the
    // order without customer, on a missing order, on no order, on -1 and on
    // an empty text, a second payment on Bob's order (1.5) and one on the
    // order linked to an empty text.
    bool addLooseLinks();

    EngineFixture &f;
    ResultFormBuilder forms;
    omFormRes *form = nullptr;
};
