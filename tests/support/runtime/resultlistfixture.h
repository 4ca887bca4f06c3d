#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class avListResult;
class omFormRes;
class omFormResField;
class omObject;
class viewFormResult;

// A result report for the result form list, on a ListFixture:
//   Customers (1): Name f1, City link f2 -> Cities, Limit f4 (number), Note f6
//     (text), Pin f7 (password), Big f8 (paint "[Limit]>100" red), Over f9
//     (paint "[Rest]<0" blue), Named f10 (paint "[Name]=Ann" green), Score f11
//     (number, 2 decimals, suffix "pt");
//   Orders (2): Customer link f1, Amount f2 (2 decimals);  Cities (3): Name f1.
// Ann (Paris, limit 200, score 1.5) ordered 100 and 50.5, Bob (Rome, 50) 70,
// Cid (Paris, 1, score 2) 5, Dan (no city, 0) nothing.
// Form 100 "Report" on Customers: the columns Name, City (goto Cities), Note,
// Pin and Score (a total line); Limit is no column. Result field Total (sum of
// the orders' Amount, 2 decimals, a total line) and the post-calculation
// Rest = [Limit]-[Total] (2 decimals, in the added row). Record buttons 1, 3
// and 4 on tab 1, where every field lies. `setUp` runs before the tables are
// made.
struct ResultListFixture
{
    explicit ResultListFixture(const std::function<void(ResultListFixture &)> &setUp = {});
    ~ResultListFixture();

    omFormResField *entry(int type, int fieldId, bool inList = true);
    omFormResField *entryOf(int fieldId) const;
    // More customers: id, name, limit (the other fields empty).
    bool addCustomers(int firstId, int count);

    ListFixture f;
    omObject *customers = nullptr;
    omObject *orders = nullptr;
    omObject *cities = nullptr;
    omFormRes *form = nullptr;
};

// The real result form view on a form, hosted by a TestFormHost, for the
// tests of its list: loads go through the view, and its rows answers are
// counted and kept on the way to the list.
class ResultViewRoad
{
public:
    ResultViewRoad(TestFormHost &host, omFormRes *form);
    ~ResultViewRoad();

    // A load of the view; false when nothing was sent.
    bool load(int rIdToSel = -1, bool warn = false);

    TestFormHost &host;
    std::unique_ptr<viewFormResult> view;
    avListResult &list;
    int fills = 0;
    QByteArray lastAnswer;
};
