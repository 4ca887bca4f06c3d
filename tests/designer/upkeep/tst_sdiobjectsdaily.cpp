/*
 * Checks the daily run of the structure pane, which compares the stored date "td" with the clock,
 * makes a backup and recalculates the fields that depend on "~today". Daily describes two objects
 * in the project, fills one record for each, and lets the tests read the results from the tables.
 * Most tests open the project, fill it, set "td" and then call dailyCheck; the last one lets
 * opening do so. A successful run moves "td" to the clock's day, while a failing one keeps it and
 * writes an error list.
 */
#include "archive/vekozip.h"
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omcalcfield.h"
#include "model/omobject.h"
#include "tests/designer/upkeep/upkeepfixture.h"
#include "tests/support/filecontents.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// "Orders" (1) counts the days from its Day to "~today"; "Stock" (2) has a
// calculated field that does not use the date. Both tables have one record.
struct Daily : UpkeepFixture {
    // The default formula subtracts two dates and works. Failing tests pass one that adds them,
    // which the evaluation rejects. The fields must be described before the tables are created
    // from them.
    Daily(const QString &ordersFormula = QStringLiteral("[~today]-[Day]"))
    {
        omObject *orders = project.addObject(1, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_String, 1, QStringLiteral("Code"));
        project.addField(orders, Enums::FT_Date, 2, QStringLiteral("Day"));
        // The cast is unchecked and relies on addField building an omCalcField for FT_Calc.
        static_cast<omCalcField *>(project.addField(orders, Enums::FT_Calc, 3, QStringLiteral("Age")))->formula =
            ordersFormula;
        omObject *stock = project.addObject(2, QStringLiteral("Stock"));
        project.addField(stock, Enums::FT_String, 1, QStringLiteral("Code"));
        project.addField(stock, Enums::FT_Number, 2, QStringLiteral("Qty"));
        static_cast<omCalcField *>(project.addField(stock, Enums::FT_Calc, 3, QStringLiteral("Twice")))->formula =
            QStringLiteral("[Qty]*2");
    }
    bool fill()
    {
        // Column f0 holds the record's id and fN the field with id N; dates are stored as Julian
        // day numbers. The calculated f3 is left out and reads "0" until a run fills it.
        return insert(QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (1, 'A', ?)"), {QDate(2030, 6, 5).toJulianDay()})
            && insert(QStringLiteral("INSERT INTO t2 (f0, f1, f2) VALUES (1, 'S', 4)"), {});
    }
    // value(0) gives an empty string when there is no row, so a missing record fails the
    // comparison and does not crash.
    QString age() const { return rows(QStringLiteral("SELECT f3 FROM t1")).value(0); }
    QString twice() const { return rows(QStringLiteral("SELECT f3 FROM t2")).value(0); }
    // Counts the boxes of kind -2, the kind a failed run shows.
    int longMessages() const { return host.messageKinds.count(-2); }
};

} // namespace

class tst_SdiObjectsDaily : public QObject
{
    Q_OBJECT

private slots:
    void checkedTodayRunsNothing();
    void futureDateRunsAndStoresToday();
    void onlyObjectsUsingTodayAreRecalculated();
    void failureKeepsTheDateAndShowsTheMessage();
    void twoFailingDaysGiveTwoBlocks();
    void openingRunsTheCheck();
};

void tst_SdiObjectsDaily::checkedTodayRunsNothing()
{
    Daily f;
    QVERIFY(f.open());
    QVERIFY(f.fill());
    // Switched on so that a check which wrongly went ahead would leave a Backup folder behind.
    f.setIni(QStringLiteral("AutoArchive"), 1);
    f.setIni(QStringLiteral("td"), QStringLiteral("20300615"));
    // Dropped after opening, so that what is found later comes from dailyCheck.
    f.host.progressCalls.clear();

    f.pane->dailyCheck(f.project.name);
    QVERIFY(f.host.progressCalls.isEmpty());
    QVERIFY(f.host.taskConnections.isEmpty());
    // 0 is the value before a calculation; a run would have made it 10.
    QCOMPARE(f.age(), QStringLiteral("0"));
    QVERIFY(!QDir(QDir(f.home.path()).filePath(QStringLiteral("Backup"))).exists());
}

void tst_SdiObjectsDaily::futureDateRunsAndStoresToday()
{
    Daily f;
    QVERIFY(f.open());
    QVERIFY(f.fill());
    // Five days after the clock's 15 June: the run depends on the dates being different, not on
    // "td" being older.
    f.setIni(QStringLiteral("td"), QStringLiteral("20300620"));
    f.host.progressTexts.clear();

    f.pane->dailyCheck(f.project.name);
    QCOMPARE(f.ini(QStringLiteral("td")).toString(), QStringLiteral("20300615"));
    // The comparison fixes the order as well: the backup comes before the values are changed.
    QCOMPARE(f.host.progressTexts, (QStringList{"Creating daily backup", "Database recalc"}));
    // From 5 June to 15 June 2030 are 10 days.
    QCOMPARE(f.age(), QStringLiteral("10"));
    QCOMPARE(f.longMessages(), 0);
    QVERIFY(!QFileInfo::exists(f.errorListPath()));
    QCOMPARE(f.host.taskConnections.size(), 1);
    // The run opened one connection for its task, and none may be left open.
    QVERIFY(f.taskConnectionsLeft().isEmpty());
}

void tst_SdiObjectsDaily::onlyObjectsUsingTodayAreRecalculated()
{
    Daily f;
    QVERIFY(f.open());
    QVERIFY(f.fill());
    f.setIni(QStringLiteral("td"), QStringLiteral("20300614"));

    f.pane->dailyCheck(f.project.name);
    QCOMPARE(f.age(), QStringLiteral("10"));
    // Twice would be 8 after a recalculation of Stock.
    QCOMPARE(f.twice(), QStringLiteral("0"));
}

void tst_SdiObjectsDaily::failureKeepsTheDateAndShowsTheMessage()
{
    Daily f(QStringLiteral("[~today]+[Day]"));
    QVERIFY(f.open());
    QVERIFY(f.fill());
    f.setIni(QStringLiteral("td"), QStringLiteral("20300614"));

    f.pane->dailyCheck(f.project.name);
    // Keeping the old date means the next check finds a difference again and repeats the run.
    QCOMPARE(f.ini(QStringLiteral("td")).toString(), QStringLiteral("20300614"));
    QCOMPARE(f.longMessages(), 1);
    QCOMPARE(f.host.titles.last(), QStringLiteral("Error"));
    QVERIFY(f.host.messages.last().startsWith(QStringLiteral("Database update failed.\n\nAddition of dates")));
    QVERIFY(f.errorList().contains(QStringLiteral("Addition of dates")));
    // The list is readable and writable for its owner alone.
    QCOMPARE(storedPermissions(f.errorListPath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_SdiObjectsDaily::twoFailingDaysGiveTwoBlocks()
{
    Daily f(QStringLiteral("[~today]+[Day]"));
    QVERIFY(f.open());
    QVERIFY(f.fill());
    // A second record with the same key text gives the same message again.
    QVERIFY(f.insert(QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (2, 'A', ?)"), {QDate(2030, 6, 5).toJulianDay()}));
    f.setIni(QStringLiteral("td"), QStringLiteral("20300101"));

    // The fixture's clock sets both the day that is compared with "td" and the time stamp in the
    // list.
    f.clock = QDateTime(QDate(2030, 6, 15), QTime(9, 30, 5));
    f.pane->dailyCheck(f.project.name);
    f.clock = QDateTime(QDate(2030, 6, 16), QTime(10, 0, 0));
    f.pane->dailyCheck(f.project.name);

    const QStringList blocks = f.errorList().split(QStringLiteral("\n\n"));
    // Each block ends with an empty line, so two blocks split into three parts, the last one
    // empty.
    QCOMPARE(blocks.size(), 3);
    QVERIFY(blocks.last().isEmpty());
    for (int day = 0; day < 2; ++day) {
        const QStringList lines = blocks.at(day).split(QLatin1Char('\n'));
        // Two records fail with the same text, yet a block has one time stamp and one message:
        // repeats within a run are merged.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), day == 0 ? QStringLiteral("2030-06-15 09:30:05") : QStringLiteral("2030-06-16 10:00:00"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Addition of dates")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral(" (Object Orders, record: A)")));
    }
    // One box for each day, not one for each failing record.
    QCOMPARE(f.longMessages(), 2);
    QCOMPARE(f.ini(QStringLiteral("td")).toString(), QStringLiteral("20300101"));
}

void tst_SdiObjectsDaily::openingRunsTheCheck()
{
    Daily f;
    // The records must be there before the project is opened, so the tables are created by hand
    // here.
    QVERIFY(f.project.createTables());
    QVERIFY(f.fill());
    // Set before opening, because the check runs within open(true).
    f.setIni(QStringLiteral("AutoArchive"), 1);
    QVERIFY(f.open(true));
    QCOMPARE(f.ini(QStringLiteral("td")).toString(), QStringLiteral("20300615"));
    QCOMPARE(f.age(), QStringLiteral("10"));
    // The flag must be cleared again, even though the check was started by opening.
    QVERIFY(!f.pane->inDailyCheck);
    const QStringList archives = QDir(QDir(f.home.path()).filePath(QStringLiteral("Backup"))).entryList(QDir::Files);
    // One archive, named after the clock's day and not the real one.
    QCOMPARE(archives, QStringList{QStringLiteral("Shop_2030-06-15.vbase")});
}

// Creates the application object; the moc file is included for the class declared here.
QTEST_MAIN(tst_SdiObjectsDaily)
#include "tst_sdiobjectsdaily.moc"
