#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class avCardBal;
class avListBal;
class omFormBal;
class omObject;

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

    ListFixture f;
    omObject *accounts = nullptr;
    omObject *incomes = nullptr;
    omObject *expenses = nullptr;
    omFormBal *form = nullptr;
};

// The balance form view's part of the road, over a TestFormHost: a load
// builds the list section from the list's parts and sends it as RC_FormData
// (nothing without a column); the "L" answer goes to fillList with the
// record and warn flag of the load, then the card is asked for the record
// the view holds, or the list's currentRowKey, or cleared on an empty list;
// a user selection asks for the card of that record; "C" answers fill the
// card; a page change loads again; a change notice enables Refresh.
class BalanceFormRoad : public QObject
{
    Q_OBJECT
public:
    BalanceFormRoad(TestFormHost &host, avListBal &list, avCardBal &card, omFormBal *form);
    ~BalanceFormRoad() override;

    static QString listSection(avListBal &list, const QString &filter = QString());
    bool load(int rIdToSel = -1, bool warnOnNavFail = false);

    QString filter; // the filter part of every load
    int heldRecId = -1;
    QStringList cardRequests; // the record named by each card request, in order
    int cardClears = 0;
    int loads = 0;

private:
    void answer(int code, const QByteArray &data);
    void askCard();

    TestFormHost &host;
    avListBal &list;
    avCardBal &card;
    omFormBal *form = nullptr;
    bool warnOnAnswer = false;
};
