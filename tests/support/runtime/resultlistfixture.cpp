/*
 * Builds a complete result report over three linked objects and gives a result view a host that
 * observes its loads. The fixture goes from model to form, then through the caller's setUp to
 * tables, host registration and rows; each step relies on the one before. ResultViewRoad then puts
 * a real view on such a form and taps the answers its host receives. Failures while building the
 * fixture end the process, so a test can count on its data.
 */
#include "tests/support/runtime/resultlistfixture.h"

#include "model/fields/omnumberfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformres.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/omobject.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformresult.h"

ResultListFixture::ResultListFixture(const std::function<void(ResultListFixture &)> &setUp)
{
    FixtureProject &p = f.project;
    cities = p.addObject(3, QStringLiteral("Cities"));
    p.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
    customers = p.addObject(1, QStringLiteral("Customers"));
    p.addField(customers, Enums::FT_String, 1, QStringLiteral("Name"));
    p.addLink(customers, 2, 3, QStringLiteral("City"));
    p.addField(customers, Enums::FT_Number, 4, QStringLiteral("Limit"));
    p.addField(customers, Enums::FT_Text, 6, QStringLiteral("Note"));
    static_cast<omStringField *>(p.addField(customers, Enums::FT_String, 7, QStringLiteral("Pin")))->subtype = 6;
    auto paint = [&](int id, const QString &name, const QString &formula, const QString &colour) {
        auto *field = static_cast<omPaintField *>(p.addField(customers, Enums::FT_Paint, id, name));
        field->formula = formula;
        field->color = colour;
    };
    // Of the four base customers only Ann, with the limit 200, meets this rule.
    paint(8, QStringLiteral("Big"), QStringLiteral("[Limit]>100"), QStringLiteral("#ff0000"));
    // Rest is no customer field but the post-calculation defined on the form below. Bob (50 - 70 =
    // -20) and Cid (1 - 5 = -4) meet the rule, Ann (200 - 150.5 = 49.5) does not.
    paint(9, QStringLiteral("Over"), QStringLiteral("[Rest]<0"), QStringLiteral("#0000ff"));
    paint(10, QStringLiteral("Named"), QStringLiteral("[Name]=Ann"), QStringLiteral("#00ff00"));
    auto *score = static_cast<omNumberField *>(p.addField(customers, Enums::FT_Number, 11, QStringLiteral("Score")));
    score->decimals = 2;
    score->suffix = QStringLiteral("pt");
    customers->sortField = -1;
    for (omField *field : customers->fields)
        field->tab = 1;
    orders = p.addObject(2, QStringLiteral("Orders"));
    p.addLink(orders, 1, 1, QStringLiteral("Customer"));
    static_cast<omNumberField *>(p.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount")))->decimals = 2;

    form = static_cast<omFormRes *>(p.addForm(Enums::Form_Result, 100, QStringLiteral("Report"), 1));
    entry(Enums::FT_String, 1);
    entry(Enums::FT_Object, 2);
    // Limit is kept out of the list but still has an entry in the form, and the Rest formula
    // refers to it by name.
    entry(Enums::FT_Number, 4, false);
    entry(Enums::FT_String, 6); // no entry kind of its own: the field became a text field
    entry(Enums::FT_String, 7);
    entry(Enums::FT_Number, 11);
    // These look-ups need the entries appended above, and the casts need create() to have made the
    // matching entry class.
    qobject_cast<omFormResObjField *>(entryOf(2))->gotoTarget = 3;
    qobject_cast<omFormResNumberField *>(entryOf(11))->numbers.total = 1;
    form->buttons = {1, 3, 4};
    form->editTabs = {1};

    omFormResResField::Ptr total(new omFormResResField);
    total->id = 2;
    total->name = QStringLiteral("Total");
    total->decimals = 2;
    total->total = 1;
    omFormResResFieldCalc::Ptr sum(new omFormResResFieldCalc);
    // Sums field 2 of the orders whose link field 1 names the customer: for Ann 100 + 50.5 =
    // 150.5.
    sum->objId = 2;
    sum->linkFieldId = 1;
    sum->sumFieldId = 2;
    total->calcs << sum;
    form->resultFields << total;
    omFormResPostCalc::Ptr rest(new omFormResPostCalc);
    rest->id = 1;
    rest->name = QStringLiteral("Rest");
    rest->formula = QStringLiteral("[Limit]-[Total]");
    rest->decimals = 2;
    rest->total = 2;
    form->postCalcs << rest;

    // The default model and form are finished here, so setUp can change or extend both. It must
    // keep the columns that the inserts below name.
    if (setUp)
        setUp(*this);
    if (!f.build())
        qFatal("result fixture tables");
    f.host.forms.insert(form->id, form);
    f.host.order = p.structure.objSeq;
    // Linked records go in before the records that point to them, and the first failing insert
    // skips the rest.
    const bool filled =
        f.insertRows(3, {"f0", "f1"}, {{1, "Paris"}, {2, "Rome"}})
        && f.insertRows(1, {"f0", "f1", "f2", "f4", "f11"},
                        {{1, "Ann", 1, 200, 1.5}, {2, "Bob", 2, 50, 0}, {3, "Cid", 1, 1, 2}, {4, "Dan", QVariant(), 0, 0}})
        && f.insertRows(2, {"f0", "f1", "f2"}, {{1, 1, 100}, {2, 1, 50.5}, {3, 2, 70}, {4, 3, 5}});
    if (!filled)
        qFatal("result fixture rows");
}

ResultListFixture::~ResultListFixture() = default;

omFormResField *ResultListFixture::entry(int type, int fieldId, bool inList)
{
    omFormResField::Ptr made(omFormResField::create(type, fieldId));
    made->type = type;
    made->inList = inList;
    // The form's list shares ownership of the entry, so the returned raw pointer is valid only
    // while the entry exists.
    form->fields << made;
    return made.data();
}

omFormResField *ResultListFixture::entryOf(int fieldId) const
{
    return form->fieldById(fieldId).data();
}

bool ResultListFixture::addCustomers(int firstId, int count)
{
    QList<QVariantList> rows;
    // addCustomers(10, 2) adds C10 and C11. The ids must not collide with the base customers 1 to
    // 4, and the limit 1000 makes each new row meet the Big rule.
    for (int i = 0; i < count; ++i)
        rows << QVariantList{firstId + i, QStringLiteral("C%1").arg(firstId + i), 1000};
    return f.insertRows(1, {"f0", "f1", "f4"}, rows);
}

ResultViewRoad::ResultViewRoad(TestFormHost &h, omFormRes *form)
    : host(h), view(new viewFormResult(&h, form)), list(*view->list)
{
    host.host(*view);
    host.answerTap = [this](int code, const QByteArray &data) {
        // Both kinds of rows answer raise the same counter, and lastAnswer keeps only the newest;
        // other answers leave both untouched.
        if (code != Enums::RC_ResultData && code != Enums::RC_ResultDataPost)
            return;
        lastAnswer = data;
        ++fills;
    };
}

ResultViewRoad::~ResultViewRoad()
{
    // The tap captures this object and must not outlive it.
    host.answerTap = nullptr;
}

bool ResultViewRoad::load(int rIdToSel, bool warn)
{
    // Sending is detected by comparing the host's request count before and after the load.
    const int before = host.requests.size();
    view->LoadData(rIdToSel, warn);
    return host.requests.size() > before;
}
