/*
 * Checks recalculation of one object's calculated and period fields, from the pane's actions down
 * to the values in the table. Orders sets up two linked objects; a test adds its formulas, opens
 * the project, inserts records and starts a run with runFull or runForDate. These select the
 * object, start the run and wait for it, since the work goes on after the call returns. Results
 * are read back with SQL, and the host supplies the questions, messages and connection names.
 * Fields have to be added before open(), records after it.
 */
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "data/schema/projectschema.h"
#include "designer/upkeep/recalcengine.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omperiodfield.h"
#include "model/omobject.h"
#include "tests/designer/upkeep/upkeepfixture.h"
#include "tests/support/gui/scriptedinteraction.h"

#include <QAction>
#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Gives the number in which dates are stored; the tests pass 0 for an empty date.
qint64 julian(int y, int m, int d)
{
    return QDate(y, m, d).toJulianDay();
}

// "Orders" (1): Code, Qty, Price, Day and a link to "Clients" (2), whose
// records have a Rate. Calculated and period fields are added by each test.
struct Orders : UpkeepFixture {
    Orders()
    {
        orders = project.addObject(1, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_String, 1, QStringLiteral("Code"));
        project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Qty"));
        project.addField(orders, Enums::FT_Number, 3, QStringLiteral("Price"));
        project.addField(orders, Enums::FT_Date, 4, QStringLiteral("Day"));
        // The link names its target by id, so it can be declared before Clients, object 2, is
        // added.
        project.addLink(orders, 5, 2, QStringLiteral("Client"));
        clients = project.addObject(2, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(clients, Enums::FT_Number, 2, QStringLiteral("Rate"));
    }
    // Leaves resultKind at its default; a test that needs a date as result sets it on the returned
    // field before opening.
    omCalcField *calc(int id, const QString &name, const QString &formula, int decimals = 0)
    {
        auto *field = static_cast<omCalcField *>(project.addField(orders, Enums::FT_Calc, id, name));
        field->formula = formula;
        field->decimals = decimals;
        return field;
    }
    // Start and end are either a field id as text or "~today": "4" and "~today" become the
    // expression "[Day]-[~today]".
    omPeriodField *period(int id, const QString &start, const QString &end, int kind)
    {
        auto *field = static_cast<omPeriodField *>(project.addField(orders, Enums::FT_Period, id, QStringLiteral("Left")));
        field->date1 = start;
        field->date2 = end;
        field->format = kind;
        return field;
    }
    bool order(int id, const QString &code, double qty, double price, qint64 day, int client = 0)
    {
        // Client 0 is stored as NULL, which means no linked record. Field ids 1 to 5 match the
        // columns f1 to f5.
        return insert(QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f4, f5) VALUES (?, ?, ?, ?, ?, ?)"),
                      {id, code, qty, price, day, client == 0 ? QVariant() : QVariant(client)});
    }
    bool client(int id, double rate)
    {
        return insert(QStringLiteral("INSERT INTO t2 (f0, f1, f2) VALUES (?, ?, ?)"), {id, QStringLiteral("C"), rate});
    }
    // Counts every row update of the orders table.
    bool countUpdates()
    {
        // Needs the table t1, so it is called after open(). The trigger counts rows touched by an
        // UPDATE even if the value stays the same, which reveals needless writes; inserts are not
        // counted. It writes to another table and so does not set itself off.
        return insert(QStringLiteral("CREATE TABLE updates (n INTEGER)"), {})
            && insert(QStringLiteral("INSERT INTO updates VALUES (0)"), {})
            && insert(QStringLiteral("CREATE TRIGGER counted AFTER UPDATE ON t1 BEGIN UPDATE updates SET n = n + 1; END"), {});
    }
    int updates() const { return rows(QStringLiteral("SELECT n FROM updates")).value(0).toInt(); }
    bool runFull()
    {
        // The run works on the selected object, so the id is set first.
        pane->selectedId = 1;
        pane->recalcObj_Full();
        return waitForRun();
    }
    bool runForDate(const QDate &date)
    {
        pane->selectedId = 1;
        pane->doRecalcForDate(date);
        return waitForRun();
    }
    QStringList column(int fieldId) const
    {
        // Sorted by record id, so a position in the list matches the order in which the records
        // were numbered.
        return rows(QStringLiteral("SELECT f%1 FROM t1 ORDER BY f0").arg(fieldId));
    }
    QStringList longMessages() const
    {
        QStringList texts;
        // Titles, messages and kinds are parallel lists; those of kind -2 are returned as
        // "title|text".
        for (int i = 0; i < host.messages.size(); ++i)
            if (host.messageKinds.at(i) == -2)
                texts << host.titles.at(i) + QLatin1Char('|') + host.messages.at(i);
        return texts;
    }

    omObject *orders = nullptr;
    omObject *clients = nullptr;
};

} // namespace

class tst_SdiObjectsRecalc : public QObject
{
    Q_OBJECT

private slots:
    void orderDoesNotDependOnFieldOrder();
    void refusedFormulasWriteNothing_data();
    void refusedFormulasWriteNothing();
    void emptyDateGivesEmptyValue();
    void unchangedValuesAreNotWritten();
    void periodForAChosenDateAndLinkedArgument();
    void evaluationErrorGivesTheLongMessage();
    void malformedPathIsRefused();
    void secondRunIsRefusedWhileOneRuns();
    void menuActionsStartTheRuns();
};

void tst_SdiObjectsRecalc::orderDoesNotDependOnFieldOrder()
{
    Orders f;
    // The first field uses the second one: it must be evaluated after it.
    f.calc(10, QStringLiteral("Double"), QStringLiteral("[Total]*2"));
    f.calc(11, QStringLiteral("Total"), QStringLiteral("[Qty]*[Price]"));
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 2, 3, 0));
    QVERIFY(f.order(2, QStringLiteral("B"), 1, 10, 0));

    QVERIFY(f.runFull());
    // 2*3 is 6 and 1*10 is 10.
    QCOMPARE(f.column(11), (QStringList{"6", "10"}));
    // Twice the new totals. Evaluated in the order of declaration, Double would have used the
    // totals from before the run and stayed 0.
    QCOMPARE(f.column(10), (QStringList{"12", "20"}));
    // The ids in the order of evaluation: 11 before 10, the reverse of how the fields were added.
    QCOMPARE(f.pane->recalc->calcOrder, (QList<int>{11, 10}));

    QCOMPARE(f.host.questionsAsked, 1);
    QVERIFY(f.host.messages.first().startsWith(QStringLiteral("2 records will be updated. ")));
    QVERIFY(f.host.messages.first().contains(QStringLiteral("current date")));
    QVERIFY(f.host.progressTexts.contains(QStringLiteral("Processing field 1 of 2")));
    QCOMPARE(f.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(f.longMessages().isEmpty());
    // The task used a connection of its own and removed it.
    QCOMPARE(f.host.taskConnections.size(), 1);
    QVERIFY(f.taskConnectionsLeft().isEmpty());
    // Looks in Qt's own register as well, where a connection stays until it is removed by name.
    QVERIFY(!QSqlDatabase::connectionNames().contains(f.host.taskConnections.first()));
}

void tst_SdiObjectsRecalc::refusedFormulasWriteNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    // One needs Two and Two needs One, so no order exists; the next row has the shortest cycle, a
    // field that needs itself.
    QTest::newRow("cycle") << "[Two]+1" << "[One]+1"
                           << "Object <b>Orders</b> recalculation failed: calc field formula contains circular reference";
    QTest::newRow("self") << "[One]+1" << "[Qty]"
                          << "Object <b>Orders</b> recalculation failed: calc field formula contains circular reference";
    // The first formula is valid and the message names the second, so one bad field stops the
    // whole object.
    QTest::newRow("unknown argument") << "[Qty]" << "[Qty]+[Weight]"
                                      << "Object <b>Orders</b> recalculation failed: formula in field Two contains "
                                         "unknown argument Weight";
}

void tst_SdiObjectsRecalc::refusedFormulasWriteNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    Orders f;
    f.calc(10, QStringLiteral("One"), first);
    f.calc(11, QStringLiteral("Two"), second);
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 2, 3, 0));
    QVERIFY(f.countUpdates());

    QVERIFY(f.runFull());
    QCOMPARE(f.host.messages.last(), message);
    // Nothing was written, not even for a field whose own formula is valid.
    QCOMPARE(f.updates(), 0);
    // The refusal comes before the task starts, so no connection was opened for it.
    QVERIFY(f.host.taskConnections.isEmpty());
    QCOMPARE(f.host.progressCalls.last(), QStringLiteral("hide"));
}

void tst_SdiObjectsRecalc::emptyDateGivesEmptyValue()
{
    Orders f;
    auto *next = f.calc(10, QStringLiteral("Next"), QStringLiteral("[Day]+1"));
    // With this kind the sum is read back as a date text and not as a number.
    next->resultKind = 2;
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 1, 1, 0));
    QVERIFY(f.order(2, QStringLiteral("B"), 1, 1, julian(2030, 1, 31)));
    // Puts an old value in both records; otherwise an untouched field could not be told from one
    // that was emptied.
    QVERIFY(f.insert(QStringLiteral("UPDATE t1 SET f10 = 5"), {}));

    QVERIFY(f.runFull());
    // The record without a day gets an empty value and not a date counted from 0. For the other,
    // 31 January plus 1 moves on to 1 February.
    QCOMPARE(f.column(10), (QStringList{QString(), "01.02.2030"}));
    QVERIFY(f.longMessages().isEmpty());
}

void tst_SdiObjectsRecalc::unchangedValuesAreNotWritten()
{
    Orders f;
    f.calc(10, QStringLiteral("Total"), QStringLiteral("[Qty]*[Price]"), 2);
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 2, 3, 0));
    QVERIFY(f.order(2, QStringLiteral("B"), 0, 10, 0)); // 0 is already stored
    QVERIFY(f.order(3, QStringLiteral("C"), 1.5, 2, 0));
    QVERIFY(f.countUpdates());

    QVERIFY(f.runFull());
    // A changes from 0 to 6 and C from 0 to 3, while B's 0*10 equals what is stored and is
    // skipped.
    QCOMPARE(f.updates(), 2);
    QCOMPARE(f.pane->recalc->changedRows, 2);
    QCOMPARE(f.column(10), (QStringList{"6", "0", "3"}));

    QVERIFY(f.runFull());
    // The trigger's counter runs on over both runs, so 2 means the second wrote nothing;
    // changedRows starts again with each run.
    QCOMPARE(f.updates(), 2);
    QCOMPARE(f.pane->recalc->changedRows, 0);
    // Nothing to change is no failure.
    QVERIFY(f.longMessages().isEmpty());
}

void tst_SdiObjectsRecalc::periodForAChosenDateAndLinkedArgument()
{
    Orders f;
    f.period(12, QStringLiteral("4"), QStringLiteral("~today"), 3);
    // The argument goes through the link: Qty from the order, Rate from the client it points to.
    f.calc(10, QStringLiteral("Cost"), QStringLiteral("[Qty]*[Client.Rate]"), 1);
    QVERIFY(f.open());
    QVERIFY(f.client(7, 2.5));
    QVERIFY(f.order(1, QStringLiteral("A"), 4, 0, julian(2030, 1, 10), 7));
    QVERIFY(f.order(2, QStringLiteral("B"), 4, 0, 0)); // no date, no client

    QVERIFY(f.runForDate(QDate(2030, 1, 1)));
    QCOMPARE(f.pane->recalc->periodExpressions.value(12), QStringLiteral("[Day]-[~today]"));
    QVERIFY(f.host.messages.first().contains(QStringLiteral("recalculated on 01.01.2030.")));
    // 1 to 10 January are 9 days. The text is taken from periodText itself, so the test does not
    // depend on its wording; without a date the value is empty.
    QCOMPARE(f.column(12), (QStringList{f.functions.textFunc.periodText(QString(), 0, 0, 9, 3), QString()}));
    // 4*2.5 gives 10; with no client the product is 0 and counts as no error.
    QCOMPARE(f.column(10), (QStringList{"10", "0"}));
    QVERIFY(f.longMessages().isEmpty());
}

void tst_SdiObjectsRecalc::evaluationErrorGivesTheLongMessage()
{
    Orders f;
    // Adding two dates passes the check before the run and fails only when a record is evaluated,
    // unlike a cycle or an unknown argument.
    f.calc(10, QStringLiteral("Bad"), QStringLiteral("[Day]+[Day]"));
    f.calc(11, QStringLiteral("Good"), QStringLiteral("[Qty]+1"));
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 1, 1, julian(2030, 1, 10)));

    QVERIFY(f.runFull());
    const QStringList boxes = f.longMessages();
    // The failure is gathered into one box that names the object and the record.
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("Error|Database update failed.\n\n")));
    QVERIFY(boxes.first().contains(QStringLiteral("Addition of dates")));
    QVERIFY(boxes.first().contains(QStringLiteral("Orders, record: A")));
    // The failing field changes nothing; the other one is still written.
    QCOMPARE(f.column(10), QStringList{"0"});
    // 1+1, written although the field before it failed.
    QCOMPARE(f.column(11), QStringList{"2"});
    QVERIFY(f.taskConnectionsLeft().isEmpty());
}

void tst_SdiObjectsRecalc::malformedPathIsRefused()
{
    Orders f;
    f.calc(10, QStringLiteral("Total"), QStringLiteral("[Qty]*2"));
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 2, 3, 0));
    QVERIFY(f.order(2, QStringLiteral("B"), 2, 3, 0));
    recalcEngine &engine = *f.pane->recalc;
    // Here the engine is used without the pane's run, so the test makes the preparations itself:
    // clear, evaluator, record keys and then prepare, which fills the arguments changed below.
    engine.clear();
    engine.evaluator = &f.functions;
    engine.recordKeys = projectSchema::columnValues(f.project.db(), QStringLiteral("t1"), 1);
    QString failure;
    QVERIFY(engine.prepare(f.orders, f.pane->exportHelper, &failure));
    QHash<QString, QString> values;
    // In turn: text after the last number, a third part, nothing at all, a part that is not a
    // number, and a negative number.
    const QStringList paths{"1||+2 OR 1=1", "1||+2||+3", "", "1||.x||+2", "-1||+2"};
    for (const QString &path : paths) {
        // Overwrites the path that prepare produced, so the value read next is the malformed one.
        engine.arguments.first().path = path;
        QCOMPARE(engine.readFormulaValues(f.project.db(), 1, 1, engine.arguments, false, &values),
                 QStringLiteral("Wrong request format"));
    }
    // The argument is looked up by name, and its path gets the extra condition that a query could
    // otherwise take up.
    for (recalcEngine::Argument &argument : engine.arguments)
        if (argument.name == QLatin1String("Qty"))
            argument.path = QStringLiteral("1||+2 OR 1=1");
    QString shown;
    // The same refusal must reach the caller one level up: false, with the message in shown.
    QVERIFY(!engine.recalcCalcField(f.project.db(), 10, &shown));
    QCOMPARE(shown, QStringLiteral("Wrong request format"));
    // Both records keep their old value, so the refusal came before a write.
    QCOMPARE(f.column(10), (QStringList{"0", "0"}));
    engine.finish();
}

void tst_SdiObjectsRecalc::secondRunIsRefusedWhileOneRuns()
{
    Orders f;
    f.calc(10, QStringLiteral("Total"), QStringLiteral("[Qty]*[Price]"));
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 2, 3, 0));
    f.pane->selectedId = 1;
    f.pane->recalcObj_Full();
    // Proves that the first run is still going; if it had ended, the next two calls would rightly
    // start new ones.
    QVERIFY(f.pane->recalcRunning());
    f.pane->recalcObj_Full();
    f.pane->doRecalcForDate(QDate(2030, 1, 1));
    QVERIFY(f.waitForRun());
    // The refused calls do not even ask: one question and one connection belong to the first run.
    QCOMPARE(f.host.questionsAsked, 1);
    QCOMPARE(f.host.taskConnections.size(), 1);
    QCOMPARE(f.column(10), QStringList{"6"});
}

void tst_SdiObjectsRecalc::menuActionsStartTheRuns()
{
    Orders f;
    f.period(12, QStringLiteral("4"), QStringLiteral("~today"), 3);
    QVERIFY(f.open());
    QVERIFY(f.order(1, QStringLiteral("A"), 4, 0, julian(2030, 1, 10)));
    f.pane->selectedId = 1;
    // With the answer no, the action asks but starts nothing, so the next action is not blocked by
    // a run.
    f.host.questionAnswer = false;

    f.pane->actRecalc->trigger();
    QCOMPARE(f.host.questionsAsked, 1);

    ScriptedInteraction seam;
    // Registered before the trigger, because the dialog opens and closes within that call. The
    // handler plays the user: it picks a date and clicks the button that confirms.
    seam.expectDialog([](QDialog *dialog) {
        dialog->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2030, 1, 3));
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    f.host.questionAnswer = true;
    f.pane->actRecalcForDate->trigger();
    QVERIFY(seam.allUsed());
    QVERIFY(seam.failures().isEmpty());
    // The mark for an open dialog must be cleared afterwards.
    QVERIFY(!f.pane->dialogOpen);
    // Counts on from the question that was answered with no.
    QCOMPARE(f.host.questionsAsked, 2);
    QVERIFY(f.host.messages.last().contains(QStringLiteral("recalculated on 03.01.2030.")));
    QVERIFY(f.waitForRun());
    // From 3 to 10 January are 7 days, counted from the date picked in the dialog and not from the
    // clock.
    QCOMPARE(f.column(12), QStringList{f.functions.textFunc.periodText(QString(), 0, 0, 7, 3)});
}

// Creates the application object for the pane and the dialog; the moc file follows for the class
// declared here.
QTEST_MAIN(tst_SdiObjectsRecalc)
#include "tst_sdiobjectsrecalc.moc"
