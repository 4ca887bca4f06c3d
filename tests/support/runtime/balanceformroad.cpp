/*
 * Sets up a balance form over three accounts with their incomes and expenses, and drives the
 * form's view against a test host. The fixture completes the model first, lets the test change it,
 * then builds the tables and fills them. The road loads the view and reads back from the host's
 * recorded requests what the view asked for.
 */
#include "tests/support/runtime/balanceformroad.h"

#include "core/str.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omstringfield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/views/viewformbal.h"

BalanceListFixture::BalanceListFixture(const std::function<void(BalanceListFixture &)> &setUp)
{
    FixtureProject &p = f.project;
    accounts = p.addObject(1, QStringLiteral("Accounts"));
    p.addField(accounts, Enums::FT_String, 1, QStringLiteral("Name"));
    auto *sum = static_cast<omNumberField *>(p.addField(accounts, Enums::FT_Number, 2, QStringLiteral("Sum")));
    sum->decimals = 1;
    sum->suffix = QStringLiteral("EUR");
    static_cast<omStringField *>(p.addField(accounts, Enums::FT_String, 3, QStringLiteral("Pin")))->subtype = 6;
    p.addField(accounts, Enums::FT_Radio, 4, QStringLiteral("Kind"));
    p.addField(accounts, Enums::FT_String, 5, QStringLiteral("Hidden"))->display = 2;
    p.addField(accounts, Enums::FT_Number, 6, QStringLiteral("Limit"))->display = 2;
    accounts->sortField = -1;

    // Both movement objects get the same field ids: 1 the account link, 2 the day, 3 the money, 4
    // the text. The form entries and the rows below rely on these numbers.
    auto movements = [&](int id, const QString &name, const QString &money, int decimals, const QString &text) {
        omObject *object = p.addObject(id, name);
        p.addLink(object, 1, 1, QStringLiteral("Account"));
        p.addField(object, Enums::FT_Date, 2, QStringLiteral("Day"));
        static_cast<omNumberField *>(p.addField(object, Enums::FT_Number, 3, money))->decimals = decimals;
        p.addField(object, Enums::FT_String, 4, text);
        return object;
    };
    incomes = movements(2, QStringLiteral("Incomes"), QStringLiteral("Amount"), 2, QStringLiteral("Note"));
    expenses = movements(3, QStringLiteral("Expenses"), QStringLiteral("Cost"), 0, QStringLiteral("Tag"));

    form = static_cast<omFormBal *>(p.addForm(Enums::Form_Balance, 200, QStringLiteral("Ledger"), 1));
    form->extraFields << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Note")));
    // Field 3 is entered as income or as expense; the other id keeps its default, which tells the
    // two sides apart.
    auto balanceObject = [&](int objId, const QString &colour, bool income) {
        omFormBalObj::Ptr entry(new omFormBalObj);
        entry->objId = objId;
        entry->colour = colour;
        entry->linkFieldId = 1;
        entry->dateFieldId = 2;
        (income ? entry->incomeFieldId : entry->expenseFieldId) = 3;
        form->balObjs << entry;
        return entry;
    };
    // Extra field 1 of the form is fed from field 4 of the incomes, their "Note". The expenses get
    // no such mapping, so their "Tag" is not tied to it.
    balanceObject(2, QStringLiteral("#e0ffe0"), true)->extraFieldMap.insert(1, 4);
    balanceObject(3, QStringLiteral("#ffe0e0"), false);

    // Runs before the build, so objects and fields a test adds here are in the model when the
    // tables are made. Rows are not there yet.
    if (setUp)
        setUp(*this);
    if (!f.build())
        qFatal("balance fixture tables");
    f.host.forms.insert(form->id, form);
    f.host.order = p.structure.objSeq;
    // In stored figures, Ann has 100 in and 30 out, Bob has 10 and 20 in, and Cid has no
    // movements, which covers the account without any. In the movement rows f1 holds the account's
    // id. The first insert that fails stops the rest.
    const bool filled =
        f.insertRows(1, {"f0", "f1", "f2", "f4", "f6"},
                       {{1, "Ann", 150, "5", 1000}, {2, "Bob", 5, "x", 1000}, {3, "Cid", 0, QVariant(), 1000}})
        && f.insertRows(2, {"f0", "f1", "f2", "f3", "f4"},
                        {{1, 1, day1, 100, "first"}, {2, 2, day1, 10, "ten"}, {3, 2, day1, 20, "twenty"}})
        && f.insertRows(3, {"f0", "f1", "f2", "f3", "f4"}, {{1, 1, day2, 30, "rent"}});
    // Ends the test program, so no test goes on with a half-filled fixture.
    if (!filled)
        qFatal("balance fixture rows");
}

BalanceListFixture::~BalanceListFixture() = default;

// The id must be free among the accounts' fields: 1 to 6 are taken, and addBranchFilters uses 7.
void BalanceListFixture::addPaint(int id, const QString &formula, const QString &colour)
{
    auto *paint = static_cast<omPaintField *>(f.project.addField(accounts, Enums::FT_Paint, id, QStringLiteral("P%1").arg(id)));
    paint->formula = formula;
    paint->color = colour;
}

// Adds two filters to the form: the accounts' name, field 1, and a new link, field 7, to the added
// object 5, with the given branch as the link's initial filter. Both ids are fixed, so call it
// once per fixture. The new object gets no rows here.
omObject *BalanceListFixture::addBranchFilters(const QString &branch)
{
    omObject *branches = f.project.addObject(5, QStringLiteral("Branch"));
    f.project.addField(branches, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addLink(accounts, 7, 5, QStringLiteral("Branch"));
    form->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_String, 1));
    auto *link = static_cast<omFormBalObjField *>(omFormBalField::create(Enums::FT_Object, 7));
    link->filterInitial = branch;
    form->filterFields << omFormBalField::Ptr(link);
    return branches;
}

BalanceViewRoad::BalanceViewRoad(TestFormHost &h, omFormBal *form) : host(h), view(new viewFormBal(&h, form))
{
    host.host(*view);
    view->show();
}

BalanceViewRoad::~BalanceViewRoad() = default;

// Tells whether the load sent the host at least one request, judged by the number recorded before
// and after. Only requests made during the call itself count.
bool BalanceViewRoad::load(int rIdToSel, bool warnOnNavFail)
{
    const int before = host.requests.size();
    view->LoadData(rIdToSel, warnOnNavFail);
    return host.requests.size() > before;
}

QStringList BalanceViewRoad::cardRequests() const
{
    QStringList records;
    for (const QString &payload : host.sentPayloads(Enums::RC_FormData)) {
        // The second part of a payload names the kind of request and the third the record. Reading
        // with value() yields an empty string for a short payload instead of going out of range.
        const QStringList parts = payload.split(Str::sepParts());
        if (parts.value(1) == QLatin1String("C"))
            records << parts.value(2);
    }
    return records;
}

// Counts the form data requests of kind "L"; the "C" ones that cardRequests collects are left out.
// Sections count from 0, so index 1 is the same second part.
int BalanceViewRoad::loads() const
{
    int count = 0;
    for (const QString &payload : host.sentPayloads(Enums::RC_FormData))
        count += payload.section(Str::sepParts(), 1, 1) == QLatin1String("L") ? 1 : 0;
    return count;
}
