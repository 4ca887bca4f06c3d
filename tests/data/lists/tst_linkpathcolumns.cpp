/*
 * Follows link paths from record ids to the text of a far field and checks that every start id
 * gets one cell, in the order asked. init() builds a small database of orders, customers and
 * cities in which some links are empty, negative or dangling. parsePath() has to turn the path
 * text into steps first; linkPathColumns::cells() then resolves all ids in one call and
 * RecordCells one id at a time, with the same result expected. An id that can't be followed gives
 * an empty cell, not an error.
 */
#include "core/enums.h"
#include "data/lists/linkpathcolumns.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/temphome.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

// Orders (object 1: customer link f2) point at customers (object 2: name f1,
// city link f3, a free text f4), which point at cities (object 3: name f1).
class tst_LinkPathColumns : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cells_data();
    void cells();
    void parse_data();
    void parse();
    void manyIds();

private:
    std::unique_ptr<TempHome> home;
    std::unique_ptr<FixtureProject> project;
};

// Qt Test runs this before every data row as well as every plain test, so each starts from fresh
// tables. The home is made before the project, and cleanup() removes them in reverse.
void tst_LinkPathColumns::init()
{
    home.reset(new TempHome);
    project.reset(new FixtureProject);
    omObject *orders = project->addObject(1, QStringLiteral("Orders"));
    project->addLink(orders, 2, 2);
    omObject *customers = project->addObject(2, QStringLiteral("Customers"));
    project->addField(customers, Enums::FT_String, 1);
    project->addLink(customers, 3, 3);
    project->addField(customers, Enums::FT_String, 4);
    omObject *cities = project->addObject(3, QStringLiteral("Cities"));
    project->addField(cities, Enums::FT_String, 1);
    QVERIFY(project->createTables());
    const QSqlDatabase db = project->db();
    QVERIFY(FixtureProject::exec(db, "INSERT INTO t3 (f0, f1) VALUES (1, 'Paris'), (2, 'Oslo')"));
    // The city link f3 is found for Ann and Bob, NULL for Cid, -1 for Dan and 9, which t3 lacks,
    // for Eve. The text in f4 is a plain integer only for Ann.
    QVERIFY(FixtureProject::exec(db, "INSERT INTO t2 (f0, f1, f3, f4) VALUES (1, 'Ann', 1, '2'), "
                                     "(2, 'Bob', 2, '2 OR 1=1'), (3, 'Cid', NULL, ''), "
                                     "(4, 'Dan', -1, '1) OR (1=1'), (5, 'Eve', 9, '')"));
    QVERIFY(FixtureProject::exec(db, "INSERT INTO t1 (f0, f2) VALUES (1, 1), (2, 2), (3, 1), "
                                     "(4, 3), (5, 4), (6, 5), (7, NULL), (8, 77)"));
}

void tst_LinkPathColumns::cleanup()
{
    project.reset();
    home.reset();
}

using Path = linkPathColumns::Path;

void tst_LinkPathColumns::cells_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("cells");
    const QString toName = QStringLiteral("1||.2||,2||.1");
    const QString toCity = QStringLiteral("1||.2||,2||.3||,3||.1");
    // Orders 3, 1 and 3 lead to customer 1 and order 2 to Bob, so neither the repeat nor the order
    // of the ids may be lost.
    QTest::newRow("one link, repeated ids keep their rows")
        << QStringList{"3", "1", "3", "2"} << toName << QStringList{"Ann", "Ann", "Ann", "Bob"};
    QTest::newRow("two links") << QStringList{"1", "2", "3"} << toCity
                               << QStringList{"Paris", "Oslo", "Paris"};
    // Orders 4, 5 and 6 reach a customer but no city (NULL, -1 and 9). Orders 7 and 8 stop one
    // step earlier, at a NULL customer and at 77, which t2 lacks.
    QTest::newRow("empty, -1 and dangling links")
        << QStringList{"4", "5", "6", "7", "8"} << toCity << QStringList{"", "", "", "", ""};
    QTest::newRow("start ids that are no ids")
        << QStringList{"", "x", "1.5", "1 OR 1=1", "2"} << toName
        << QStringList{"", "", "", "", "Bob"};
    // Stored text is followed only when it reads as an integer.
    QTest::newRow("stored text as the next id")
        << QStringList{"1", "2", "4"} << "2||.4||,2||.1" << QStringList{"Bob", "", ""};
    QTest::newRow("no rows") << QStringList{} << toName << QStringList{};
    QTest::newRow("missing field") << QStringList{"1"} << "1||.9" << QStringList{""};
}

void tst_LinkPathColumns::cells()
{
    QFETCH(QStringList, start);
    QFETCH(QString, path);
    QFETCH(QStringList, cells);
    Path parsed;
    QVERIFY(linkPathColumns::parsePath(path.split("||,"), "||.", &parsed));
    QCOMPARE(linkPathColumns::cells(project->db(), start, parsed), cells);
    // Record by record, one reader's statements serving every row, twice.
    linkPathColumns::RecordCells reader;
    // The second round asks the same reader again after it has met every id, so anything left over
    // from an earlier lookup would show as a wrong cell.
    for (int round = 0; round < 2; ++round) {
        QStringList one;
        for (const QString &id : start)
            one << reader.cell(project->db(), id, parsed);
        QCOMPARE(one, cells);
    }
}

void tst_LinkPathColumns::parse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("steps");
    // Splitting at the step separator gives four pieces, two of them empty; those are skipped and
    // two steps remain.
    QTest::newRow("two steps, empty ones skipped") << "||,1||.2||,||,2||.1" << true << 2;
    QTest::newRow("one id") << "1||.2||,2" << false << 0;
    QTest::newRow("three ids") << "1||.2||.3" << false << 0;
    QTest::newRow("sign") << "1||.-2" << false << 0;
    QTest::newRow("SQL in an id") << "1||.2 OR 1=1" << false << 0;
    QTest::newRow("table name") << "t1||.2" << false << 0;
    QTest::newRow("link table, then its far object") << "12_14||.2||,14||.1" << true << 2;
    QTest::newRow("link table of three ids") << "12_14_3||.2" << false << 0;
    QTest::newRow("link table with SQL") << "12_14 OR 1=1||.2" << false << 0;
}

void tst_LinkPathColumns::parse()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(int, steps);
    Path parsed;
    QCOMPARE(linkPathColumns::parsePath(path.split("||,"), "||.", &parsed), ok);
    // For a refused path the step count isn't compared, so the 0 in those rows is only a filler.
    if (ok)
        QCOMPARE(parsed.size(), steps);
}

// More ids than one statement takes: every chunk is asked, none lost.
void tst_LinkPathColumns::manyIds()
{
    const QSqlDatabase db = project->db();
    // One transaction holds all the inserts; committing 25001 rows one by one would be far slower.
    QVERIFY(FixtureProject::exec(db, "BEGIN"));
    QSqlQuery insert(db);
    QVERIFY(insert.prepare("INSERT INTO t2 (f0, f1) VALUES (?, ?)"));
    QStringList start;
    // Ids run from 100 to 25100, so position n holds id 100 + n: n10100 at 10000 and n25100 at the
    // end.
    for (int id = 100; id < 100 + 25001; ++id) {
        insert.addBindValue(id);
        insert.addBindValue(QStringLiteral("n%1").arg(id));
        QVERIFY(insert.exec());
        start << QString::number(id);
    }
    QVERIFY(FixtureProject::exec(db, "COMMIT"));
    Path parsed;
    QVERIFY(linkPathColumns::parsePath({"2||.1"}, "||.", &parsed));
    const QStringList cells = linkPathColumns::cells(db, start, parsed);
    QCOMPARE(cells.size(), start.size());
    QCOMPARE(cells.first(), QStringLiteral("n100"));
    QCOMPARE(cells.at(10000), QStringLiteral("n10100"));
    QCOMPARE(cells.last(), QStringLiteral("n25100"));
    // A null QString equals an empty one, so this counts empty cells, which ids left unanswered
    // would produce.
    QCOMPARE(cells.count(QString()), 0);
}

QTEST_GUILESS_MAIN(tst_LinkPathColumns)
#include "tst_linkpathcolumns.moc"
