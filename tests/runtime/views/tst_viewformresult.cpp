// The result form view on the fixture report, over the real engine: its form
// check, its requests, its answers and the deletion of a source record.
#include "core/str.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformresobjfield.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/resultlistfixture.h"
#include "ui_viewformresult.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

using SetUp = std::function<void(ResultListFixture &)>;

QTableWidget *table(avListResult &list) { return list.findChild<QTableWidget *>("tbl_List"); }

QStringList names(avListResult &list)
{
    QStringList texts;
    QTableWidget *t = table(list);
    // Only rows with a positive record id count, so a row that stands for no record doesn't appear
    // among the names.
    for (int row = 0; row < t->rowCount(); ++row)
        if (t->item(row, 0) && t->item(row, 0)->data(Qt::UserRole).toInt() > 0)
            texts << t->item(row, 0)->text();
    return texts;
}

// The calculation of "Total", which most rows of the check bend. Both lists must be non-empty, so
// don't call it after clearing the result fields.
omFormResResFieldCalc *totalCalc(ResultListFixture &x) { return x.form->resultFields.first()->calcs.first().data(); }

// Empty parts are kept, which holds the positions steady: 4 is the filter, 5 the page, 8 the date
// and 9 the period.
QStringList parts(const QString &payload) { return payload.split(Str::sepParts()); }

// The default report's request: no filter, no record, no date.
const QString payload27 = "1||;100||;1||.0||:1||.1||:1||.2||,3||.1||:1||.6||:1||.11||:1||.4||:1||.2||:1||.4"
                          "||;f0||:Name||:City||:Note||:Score||:4||:2||:Limit||:Total||:Rest"
                          "||;||;500||,0||;||;11:2||;||;";

} // namespace

// Lets the set-up function be a column of the test table; the macro has to stand at global scope.
Q_DECLARE_METATYPE(SetUp)

class tst_ViewFormResult : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. The enum is registered under its qualified name so that
    // signals carrying it can be queued or recorded.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    void definitionCheck_data();
    void definitionCheck();
    void firstLoadAsksForTheRows();
    void recordToSelectEndsTheFilters();
    void dateAndPeriodAsDayNumbers_data();
    void dateAndPeriodAsDayNumbers();
    void initialFilterIsLookedUpFirst();
    void filterLookupAnswerLoadsPerSection();
    void filterChangeReloads();
    void answersOfTheOtherCodes();
    void rowOpensItsCard();
    void deletion();
    void deleteKeyOnlyWithTheDeleteButton();
    void remoteOrderAndFailure();
};

void tst_ViewFormResult::definitionCheck_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("message"); // empty: the form passes
    QTest::newRow("the fixture report") << SetUp() << "";
    // With no fields, post calculations or condition there is nothing to object to, so an empty
    // form passes.
    QTest::newRow("an empty form") << SetUp([](ResultListFixture &x) {
        x.form->resultFields.clear();
        x.form->postCalcs.clear();
        x.form->condition.clear();
    }) << "";
    // The new field comes after a good one, so the check must go through the whole list and name
    // the field at fault.
    QTest::newRow("a result field without calculations") << SetUp([](ResultListFixture &x) {
        omFormResResField::Ptr debt(new omFormResResField);
        debt->id = 3;
        debt->name = "Debt";
        x.form->resultFields << debt;
    }) << "Calculations not set for field \"Debt\"";
    QTest::newRow("a calculation on a lost object")
        << SetUp([](ResultListFixture &x) { totalCalc(x)->objId = 99; }) << "Object not found";
    // The text holds two conditions split at the comma. "Amount" is found and "Weight" is not, so
    // the check has to reach the second one.
    QTest::newRow("a condition on a field the object lacks")
        << SetUp([](ResultListFixture &x) { totalCalc(x)->condition = "[Amount]>1,[Weight]<3"; })
        << "Object \"Orders\" doesn't have field \"Weight\"";
    QTest::newRow("a date field the object lacks")
        << SetUp([](ResultListFixture &x) { totalCalc(x)->dateField = "[When]"; })
        << "Object \"Orders\" doesn't have field \"When\"";
    // Type 2 makes the report depend on a date, and sign 3 needs a date field to compare with; the
    // fixture's calculation names none.
    QTest::newRow("a dated report without a date field") << SetUp([](ResultListFixture &x) {
        x.form->resultType = 2;
        x.form->resultFields.first()->dateSign = 3;
    }) << "Condition by date not set for field \"Total\"";
    // The same report with sign 1 passes: this field counts every date, so it needs no date field.
    // The date tests further down rely on this.
    QTest::newRow("a dated report, the field counting every date") << SetUp([](ResultListFixture &x) {
        x.form->resultType = 2;
        x.form->resultFields.first()->dateSign = 1;
    }) << "";
    // A dotted name is followed link by link, from the order to its customer and on to the city.
    QTest::newRow("a condition through the object's link")
        << SetUp([](ResultListFixture &x) { totalCalc(x)->condition = "[Customer.City.Name]=Paris"; }) << "";
    // Without a comparison there is no left operand to look up, so "Weight" is not reported here,
    // unlike in the row with `[Weight]<3`.
    QTest::newRow("a condition that cannot be split")
        << SetUp([](ResultListFixture &x) { totalCalc(x)->condition = "[Weight]"; }) << "";
    // "Limit" is a column of the report and "Debt" is not; the message names the argument and the
    // calculation that uses it.
    QTest::newRow("a post calculation on an unknown column")
        << SetUp([](ResultListFixture &x) { x.form->postCalcs.first()->formula = "[Limit]-[Debt]"; })
        << "Unknown argument \"Debt\" for post calculation \"Rest\"";
    // `f0`, the record id, counts as a known argument although no form field has that name.
    QTest::newRow("a post calculation on the record id")
        << SetUp([](ResultListFixture &x) { x.form->postCalcs.first()->formula = "[f0]+[Total]"; }) << "";
    QTest::newRow("a condition on a number")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>100"; }) << "";
    QTest::newRow("a condition on a number field")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Rest]<[Limit]"; }) << "";
    // The first condition is fine, so the message shows that the later ones are checked as well.
    QTest::newRow("a condition on a name the form lacks")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>1,[Debt]>1"; })
        << "Form \"Report\" doesn't have result field \"Debt\"";
    // The right side may be a number or a name in brackets; `many` is neither.
    QTest::newRow("a condition on a text")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>many"; })
        << "Right operand in condition must be a number or link to field";
    // "Note" is among the report's columns, but as a text it can't be the right side of a numeric
    // comparison.
    QTest::newRow("a condition on a text field")
        << SetUp([](ResultListFixture &x) { x.form->condition = "[Total]>[Note]"; })
        << "Object \"Customers\" doesn't have field \"Note\"";
}

// One message at most, titled and parented as the box of a wrong form; a
// failed form sends nothing however often it is loaded.
void tst_ViewFormResult::definitionCheck()
{
    QFETCH(SetUp, setUp);
    QFETCH(QString, message);
    ResultListFixture o(setUp);
    ResultViewRoad road(o.f.host, o.form);
    // Read before any load: the check is done while the view is made, and its result stays in
    // `formValid`.
    QCOMPARE(road.view->formValid, message.isEmpty());
    QCOMPARE(o.f.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) {
        QVERIFY(road.load());
        return;
    }
    QCOMPARE(o.f.host.titles, QStringList{"Wrong conditions"});
    QCOMPARE(o.f.host.messageParents, QList<QWidget *>{road.view.get()});
    QVERIFY(!road.load());
    // Naming a record must not get round the check either.
    QVERIFY(!road.load(2, true));
    // The list's paging button reaches the view by another way than `load()`, so it is tried
    // separately.
    road.list.findChild<QToolButton *>("btn_Next")->click();
    QVERIFY(o.f.host.requests.isEmpty());
    // Still the one message from the start: refused loads don't repeat it.
    QCOMPARE(o.f.host.messages.size(), 1);
}

void tst_ViewFormResult::firstLoadAsksForTheRows()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    // No filter control below the list: no filter tab, nothing in its pane.
    QVERIFY(!road.view->filterTab);
    QCOMPARE(road.view->ui->lv_Filter->count(), 0);
    QVERIFY(road.load());
    // One request only: no filter has an initial text, so nothing is looked up before the rows.
    QCOMPARE(o.f.host.requests.size(), 1);
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_ResultData));
    QCOMPARE(QString::fromUtf8(o.f.host.requests.first().second), payload27);
    QCOMPARE(road.fills, 1);
    QCOMPARE(names(road.list), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
    QCOMPARE(o.f.host.progressCalls, (QStringList{"show", "hide"}));
    QCOMPARE(o.f.host.waitsEnded, 1);

    // With a post-calculation condition: code 28 and eleven parts.
    ResultListFixture post([](ResultListFixture &x) { x.form->condition = "[Total]>100"; });
    ResultViewRoad postRoad(post.f.host, post.form);
    QVERIFY(postRoad.load());
    QCOMPARE(post.f.host.requests.first().first, int(Enums::RC_ResultDataPost));
    // One part more than the ten of the plain request.
    QCOMPARE(parts(QString::fromUtf8(post.f.host.requests.first().second)).size(), 11);
    // Part 5, where the plain request has its page, is empty here.
    QCOMPARE(parts(QString::fromUtf8(post.f.host.requests.first().second)).value(5), QString());
    QCOMPARE(names(postRoad.list), QStringList{"Ann"});
}

void tst_ViewFormResult::recordToSelectEndsTheFilters()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    // Put straight into the panel's map, as if a control had set it: field 2 of the key, then the
    // condition text.
    road.view->filterMain->filterItems.insert("2", "4||.>=50;");
    QVERIFY(road.load(15));
    const QStringList sent = parts(QString::fromUtf8(o.f.host.requests.last().second));
    QCOMPARE(sent.size(), 10);
    // The record condition comes last, joined to the filter by `||:`. For record 15 the slot reads
    // the filter, then `100||,15||.-1`.
    QCOMPARE(sent.at(4), QString("2||,4||.>=50;||:100||,15||.-1"));
    // With -1 for "no record" the same builder returns the filter alone, with no trailing joiner.
    QCOMPARE(road.view->buildListRequest(-1), QString("2||,4||.>=50;"));
    // Two names come back, so asking for a record doesn't narrow the report to that one row.
    QCOMPARE(names(road.list), (QStringList{"Ann", "Bob"}));
}

void tst_ViewFormResult::dateAndPeriodAsDayNumbers_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("period");
    // Dates travel as Julian day numbers: 1 January 2000 is 2451545, and 31 January is 30 days
    // later, 2451575.
    QTest::newRow("for a date") << 2 << "2451545" << "";
    QTest::newRow("for a period") << 3 << "" << "2451545:2451575";
}

void tst_ViewFormResult::dateAndPeriodAsDayNumbers()
{
    QFETCH(int, resultType);
    QFETCH(QString, date);
    QFETCH(QString, period);
    ResultListFixture o([resultType](ResultListFixture &x) {
        x.form->resultType = resultType;
        // Sign 1 lets the form pass its check without a date field; otherwise nothing would be
        // sent.
        x.form->resultFields.first()->dateSign = 1;
    });
    ResultViewRoad road(o.f.host, o.form);
    ctrlFilterResult *panel = road.view->filterMain;
    // The panel makes only the editors its report type needs, so the others are null and are
    // skipped.
    for (QDateEdit *edit : {panel->dateEdit, panel->startEdit})
        if (edit)
            edit->setDate(QDate(2000, 1, 1));
    if (panel->endEdit)
        panel->endEdit->setDate(QDate(2000, 1, 31));
    // The date editors are the panel's controls: the filter tab holds it.
    QVERIFY(road.view->filterTab);
    QCOMPARE(road.view->ui->lv_Filter->count(), 1);
    QVERIFY(road.load());
    const QStringList sent = parts(QString::fromUtf8(o.f.host.requests.last().second));
    // Taking everything from part 8 on also proves that the request ends with the period. One of
    // the two parts is empty in each row.
    QCOMPARE(sent.mid(8), (QStringList{date, period}));
}

// A panel with an initial value to resolve sends the lookup first; the answer
// applies it, and only then are the rows asked for, filtered.
void tst_ViewFormResult::initialFilterIsLookedUpFirst()
{
    ResultListFixture o([](ResultListFixture &x) {
        auto *city = qobject_cast<omFormResObjField *>(x.entryOf(2));
        city->filter = 1;
        // A text, not an id: it can't be used as a filter until the lookup has turned it into the
        // city's record.
        city->filterInitial = "Paris";
    });
    ResultViewRoad road(o.f.host, o.form);
    QVERIFY(road.load());
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_FilterInit));
    QCOMPARE(QString::fromUtf8(o.f.host.requests.first().second), QString("2;3;1;Paris"));
    // The local answer arrives inside `load()`, so one call has already sent both the lookup and
    // the request for the rows.
    QCOMPARE(o.f.host.requests.size(), 2);
    QCOMPARE(o.f.host.requests.last().first, int(Enums::RC_ResultData));
    QVERIFY(!parts(QString::fromUtf8(o.f.host.requests.last().second)).at(4).isEmpty());
    QCOMPARE(names(road.list), (QStringList{"Ann", "Cid"}));
    // Looked up once per view.
    QVERIFY(road.load());
    // The second load uses the id found before; only the rows are asked for again.
    QCOMPARE(o.f.host.sentPayloads(Enums::RC_FilterInit).size(), 1);
}

void tst_ViewFormResult::filterLookupAnswerLoadsPerSection()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    const int waits = o.f.host.waitsEnded;
    road.view->HandleAnswer(Enums::RC_FilterInit, "2||:1|||2||:2");
    // One wait ends for the lookup answer itself, and one for each of the two loads that its
    // sections set off.
    QCOMPARE(o.f.host.waitsEnded, waits + 1 + 2);
    QCOMPARE(o.f.host.sentPayloads(Enums::RC_ResultData).size(), 2);
    QCOMPARE(road.fills, 2);
}

// A filter applied on the list's tab reloads the report from its first page.
void tst_ViewFormResult::filterChangeReloads()
{
    ResultListFixture o([](ResultListFixture &x) { x.entryOf(1)->filter = 3; });
    // Two rows to a page, so the four customers fill two pages.
    o.f.host.pages = 2;
    ResultViewRoad road(o.f.host, o.form);
    QVERIFY(road.load());
    // Leaves the first page on purpose: Cid alone fits on one page, so a reload that kept page two
    // would come back without him.
    road.list.findChild<QToolButton *>("btn_Next")->click();
    QCOMPARE(names(road.list), (QStringList{"Cid", "Dan"}));
    // The editors are kept by field id, and 1 is the name field given a filter above.
    auto *name = qobject_cast<QLineEdit *>(road.view->filterList->editors.value(1));
    QVERIFY(name);
    name->setText("Cid");
    const int sent = o.f.host.requests.size();
    road.view->filterList->btnApplyClicked();
    QCOMPARE(o.f.host.requests.size(), sent + 1);
    const QStringList request = parts(QString::fromUtf8(o.f.host.requests.last().second));
    QVERIFY(!request.at(4).isEmpty());
    // Page size 2, and page 0 again.
    QCOMPARE(request.at(5), QString("2||,0"));
    QCOMPARE(names(road.list), QStringList{"Cid"});
}

void tst_ViewFormResult::answersOfTheOtherCodes()
{
    ResultListFixture o;
    o.f.host.templateIds = {100};
    ResultViewRoad road(o.f.host, o.form);
    QVERIFY(road.load());
    auto *refresh = road.list.findChild<QToolButton *>("btn_Refresh");
    // Disabled while the rows are up to date; the change notice is what enables it.
    QVERIFY(!refresh->isEnabled());
    road.view->HandleAnswer(Enums::RC_ChangeNotice);
    QVERIFY(refresh->isEnabled());
    // A refused deletion changes nothing; a done one reloads without a record.
    const int sent = o.f.host.requests.size();
    // A text in the answer means refusal: the record is still there, so no reload is needed.
    road.view->HandleAnswer(Enums::RC_DeleteRecords, "refused");
    QCOMPARE(o.f.host.requests.size(), sent);
    // Set by hand to show that the reload forgets it: the request equals the plain one, with no
    // `100||,3` condition, and the id ends at -1.
    road.view->recId = 3;
    road.view->HandleAnswer(Enums::RC_DeleteRecords);
    QCOMPARE(o.f.host.requests.size(), sent + 1);
    QCOMPARE(QString::fromUtf8(o.f.host.requests.last().second), payload27);
    QCOMPARE(road.view->recId, -1);
    // The template list goes to the list and ends the wait.
    const int waits = o.f.host.waitsEnded;
    road.view->HandleAnswer(Enums::RC_TemplateList, "Report.odt");
    QCOMPARE(o.f.host.waitsEnded, waits + 1);
    // An unknown code is left alone.
    road.view->HandleAnswer(Enums::RC_FormData, "L||;1");
    // That code belongs to another kind of view; the rows must stay as they are.
    QCOMPARE(names(road.list).size(), 4);
}

// Edit opens the row's source record on the card with the form's tabs.
void tst_ViewFormResult::rowOpensItsCard()
{
    ResultListFixture o([](ResultListFixture &x) { x.form->editTabs = {1, 2}; });
    ResultViewRoad road(o.f.host, o.form);
    QVERIFY(road.load(3));
    // The spy has to exist before the click, since it records only what is emitted afterwards.
    QSignalSpy cards(road.view.get(), &viewFormResult::OpenModal);
    road.list.findChild<QToolButton *>("btn_Edit")->click();
    QCOMPARE(cards.count(), 1);
    const QList<QVariant> card = cards.first();
    // The arguments are read by position: form 100, object 1, record 3, then the tabs. A change in
    // the signal's order would break this block.
    QCOMPARE(card.at(0).toInt(), 100);
    QCOMPARE(card.at(1).toInt(), 1);
    QCOMPARE(card.at(2).toInt(), 3);
    QCOMPARE(card.at(3).value<QList<int>>(), (QList<int>{1, 2}));
    QCOMPARE(card.at(4).toInt(), 1);
    QCOMPARE(card.at(5).toBool(), false);
    QCOMPARE(card.at(6).toInt(), -1);
    // Saved there, the report is loaded again at that record.
    const int sent = o.f.host.requests.size();
    road.view->AfterAddEdit(true, 1, 3);
    QCOMPARE(o.f.host.requests.size(), sent + 1);
    // The condition must close the filter part, so the saved record becomes the wanted one.
    QVERIFY(parts(QString::fromUtf8(o.f.host.requests.last().second)).at(4).endsWith("100||,3||.-1"));
}

void tst_ViewFormResult::deletion()
{
    ResultListFixture o([](ResultListFixture &x) {
        // Gives the city link a field on the other side; that is where the `3:5:-1` in the
        // deletion request comes from.
        static_cast<omObjLinkField *>(omObject::fieldById(x.customers, 2))->backlinkFieldId = 5;
    });
    ResultViewRoad road(o.f.host, o.form);
    QVERIFY(road.load(2));
    const int sent = o.f.host.requests.size();
    // The question is answered with no, so the warning appears but nothing may be sent.
    o.f.host.questionAnswer = false;
    road.list.findChild<QAction *>("actionDelete")->trigger();
    QCOMPARE(o.f.host.requests.size(), sent);
    QCOMPARE(o.f.host.titles.last(), QString("Record deletion"));
    QCOMPARE(o.f.host.messages.last(),
             QString("Warning: all references on deleted record from other objects will be lost.\nDelete record?"));

    o.f.host.questionAnswer = true;
    road.list.findChild<QAction *>("actionDelete")->trigger();
    // Looked up by index and not as the last request, because a finished deletion is followed at
    // once by a reload.
    QCOMPARE(o.f.host.requests.at(sent).first, int(Enums::RC_DeleteRecords));
    QCOMPARE(QString::fromUtf8(o.f.host.requests.at(sent).second),
             QString("1||;t1||;2||;3:5:-1||;Bob||;"));
}

void tst_ViewFormResult::deleteKeyOnlyWithTheDeleteButton()
{
    for (const bool withDelete : {false, true}) {
        // Button 4 is the delete button. A fresh fixture for each pass keeps the first pass's
        // counts out of the second.
        ResultListFixture o([withDelete](ResultListFixture &x) { x.form->buttons = withDelete ? QList<int>{1, 3, 4} : QList<int>{1, 3}; });
        ResultViewRoad road(o.f.host, o.form);
        QVERIFY(road.load(2));
        o.f.host.questionAnswer = true;
        // The key has to reach the table as it would from a user standing on a row.
        table(road.list)->setFocus();
        QTest::keyClick(table(road.list), Qt::Key_Delete);
        // Without the button the key must not even raise the question.
        QCOMPARE(o.f.host.questionsAsked, withDelete ? 1 : 0);
        const QStringList deletions = o.f.host.sentPayloads(Enums::RC_DeleteRecords);
        QCOMPARE(deletions.size(), withDelete ? 1 : 0);
        if (!withDelete)
            continue;
        QVERIFY(deletions.first().startsWith("1||;t1||;2||;"));
        // The engine took Bob away and the report was asked for again.
        QCOMPARE(names(road.list), (QStringList{"Ann", "Cid", "Dan"}));
        QCOMPARE(o.f.host.requests.last().first, int(Enums::RC_ResultData));
    }
}

// Answers that come later fill as they come; a failed request ends the wait
// and hides the progress with the rows left as they were.
void tst_ViewFormResult::remoteOrderAndFailure()
{
    ResultListFixture o;
    ResultViewRoad road(o.f.host, o.form);
    // Takes over the answers from here on, so it has to be in place before the first load.
    RemoteSimRoad remote(o.f.host);
    QVERIFY(road.load());
    // `load()` reports that the request went out, not that rows have come.
    QCOMPARE(road.fills, 0);
    QCOMPARE(remote.deliverAll(), 1);
    QCOMPARE(names(road.list), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
    const int waits = o.f.host.waitsEnded;
    QVERIFY(road.load(3));
    QCOMPARE(o.f.host.progressCalls.last(), QString("show"));
    // Fails the reload for record 3 while the first load's rows are still shown.
    QVERIFY(remote.failNext("lost"));
    QCOMPARE(o.f.host.progressCalls.last(), QString("hide"));
    QCOMPARE(o.f.host.waitsEnded, waits + 1);
    QCOMPARE(names(road.list), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
    // The step is back at 0, so the next load starts from the beginning and not from the middle of
    // the failed one.
    QCOMPARE(road.view->loadStep, 0);
}

QTEST_MAIN(tst_ViewFormResult)
#include "tst_viewformresult.moc"
