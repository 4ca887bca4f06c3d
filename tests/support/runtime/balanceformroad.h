#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class omFormBal;
class omObject;
class viewFormBal;

// A balance form on a ListFixture:
//   Accounts (1): Name f1, Sum f2 (number, 1 decimal, suffix "EUR"), Pin f3
//     (password), Kind f4 (radio), Hidden f5 (card only), Limit f6 (number,
//     card only, 1000 everywhere);
//   Incomes (2): Account link f1, Day f2 (date), Amount f3 (2 decimals), Note f4;
//   Expenses (3): Account link f1, Day f2 (date), Cost f3 (0 decimals), Tag f4.
// Ann (sum 150, kind "5") has the income 100 "first" on day 1 and the
// expense 30 "rent" on day 2; Bob (sum 5, kind "x") the incomes 10 and 20 on
// day 1; Cid (sum 0) nothing. Form 200 "Ledger" on Accounts: balance objects
// Incomes (colour "#e0ffe0") and Expenses ("#ffe0e0"), additional field 1
// "Note" mapped to Incomes' Note only. `setUp` runs before the tables are made.
struct BalanceListFixture
{
    static constexpr qint64 day1 = 2460000;
    static constexpr qint64 day2 = 2460001;

    explicit BalanceListFixture(const std::function<void(BalanceListFixture &)> &setUp = {});
    ~BalanceListFixture();

    // A paint field of Accounts.
    void addPaint(int id, const QString &formula, const QString &colour);
    // Before the tables: a Branch object (5: Name f1) that Accounts link to
    // (f7), and the Ledger's filters on the account's Name and on its Branch,
    // whose initial record is `branch` (empty for none); the Branch object.
    omObject *addBranchFilters(const QString &branch);

    ListFixture f;
    omObject *accounts = nullptr;
    omObject *incomes = nullptr;
    omObject *expenses = nullptr;
    omFormBal *form = nullptr;
};

// The real balance form view on a form, hosted by a TestFormHost and shown
// (a hidden view fills nothing), for the tests of its list and card.
class BalanceViewRoad
{
public:
    BalanceViewRoad(TestFormHost &host, omFormBal *form);
    ~BalanceViewRoad();

    // A load of the view; false when nothing was sent.
    bool load(int rIdToSel = -1, bool warnOnNavFail = false);
    // The record named by each card request sent, in order.
    QStringList cardRequests() const;
    // How many list requests were sent.
    int loads() const;

    TestFormHost &host;
    std::unique_ptr<viewFormBal> view;
};
