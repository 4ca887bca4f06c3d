/*
 * Tests index maintenance, compaction and repair on SQLite files in a temporary home and on one
 * table in memory. MaintenanceCase prepares a project with old indexes and free pages; the tests
 * run the optimizer on it and inspect the result through the project's own connection. The
 * optimizer uses the named connection db_opt, which stays registered after a run, so
 * nothingToOptimize() has to come before the tests that open it. The repair tests compare the
 * rebuilt table with the _broken one, which keeps the old records.
 */
#include "archive/vekozip.h"
#include "data/schema/dboptimizer.h"
#include "data/schema/projectschema.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"
#include "tests/support/vsqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

using Rows = QStringList;

// Four objects of two string fields each, sorted by (first, second):
// 1 (1, none), 2 (1, 2), 3 (1, 3: a label, no column), 4 (1, 2). Every table
// starts with an index that maintenance must not keep, and t2 leaves free
// pages behind.
struct MaintenanceCase {
    // Members are made in this order and destroyed in reverse, so the temporary home exists before
    // the project writes anything and goes last.
    TempHome home;
    FakeHost host;
    FixtureProject project;

    MaintenanceCase()
    {
        const QList<QPair<int, int>> sorts{{1, -1}, {1, 2}, {1, 3}, {1, 2}};
        for (int id = 1; id <= 4; ++id) {
            omObject *object = project.addObject(id, QStringLiteral("Object %1").arg(id));
            project.addField(object, 1, 1);
            project.addField(object, id == 3 ? 20 : 1, 2);
            object->sortField = sorts.at(id - 1).first;
            object->sortField2 = sorts.at(id - 1).second;
        }
        if (!project.writeStructure() || !project.createTables())
            return;
        // The index has a name of its own, so it shows which tables maintenance has reached: old_4
        // is still there when a run stops at object 3.
        for (int id = 1; id <= 4; ++id)
            FixtureProject::exec(db(), QStringLiteral("CREATE INDEX old_%1 ON t%1(f1)").arg(id));
        // Writes 2000 records with a text of 500 digits each, about 1 MB in all.
        FixtureProject::exec(db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                   "WHERE i < 2000) INSERT INTO t2 (f1, f2) SELECT printf('%0500d', i), "
                                   "'x' FROM n");
        // Ten records stay. By default SQLite keeps the emptied pages on its free list and the
        // file at its size until a VACUUM.
        FixtureProject::exec(db(), "DELETE FROM t2 WHERE f0 > 10");
    }
    QSqlDatabase db() const { return project.db(); }
    int freePages() const
    {
        return FixtureProject::rows(db(), "PRAGMA freelist_count").value(0).toInt();
    }
    Rows indexes(int id) const { return FixtureProject::indexNames(db(), QStringLiteral("t%1").arg(id)); }
};

class tst_DBOptimizer : public QObject
{
    Q_OBJECT
private slots:
    void nothingToOptimize_data();
    void nothingToOptimize();
    void firstIndexErrorStops();
    void optimizeAndCompact();
    void repairTable();
    void repairProjectFindsDamagedRow();
};

void tst_DBOptimizer::nothingToOptimize_data()
{
    QTest::addColumn<QString>("structure"); // empty: no file
    QTest::addColumn<bool>("database");
    QTest::newRow("no structure file") << QString() << true;
    QTest::newRow("no objects") << R"({"OO":{"OL":[]}})" << true;
    QTest::newRow("no database") << R"({"OO":{"OL":[{"id":1,"n":"A"}]}})" << false;
}

// Nothing is opened and no progress is shown.
void tst_DBOptimizer::nothingToOptimize()
{
    QFETCH(QString, structure);
    QFETCH(bool, database);
    TempHome home;
    FakeHost host;
    FixtureProject project;
    if (!structure.isEmpty()) // as it stands: the structure's writer would add object 0
        QVERIFY(vekoZip::writeCompressedFile(QDir(project.folder()).filePath("Veko6_0.vst"), structure));
    if (database) {
        QVERIFY(project.createTables());
        project.closeDatabase();
    }
    DBOptimizer optimizer(&host);
    QVERIFY(!optimizer.optimizeProject(project.name));
    QVERIFY(host.progressCalls.isEmpty());
    // contains() is true for a closed connection as well, so this also needs db_opt to be unused
    // by earlier tests in the process.
    QVERIFY(!QSqlDatabase::contains("db_opt"));
}

void tst_DBOptimizer::firstIndexErrorStops()
{
    MaintenanceCase c;
    const int freeBefore = c.freePages();
    // With no free pages at the start, the comparison after the run would prove nothing.
    QVERIFY(freeBefore > 0);
    DBOptimizer optimizer(&c.host);
    QVERIFY(!optimizer.optimizeProject(c.project.name));

    // Object 1 has no second sort field and ends without an index, although it has a first one.
    QCOMPARE(c.indexes(1), Rows());
    QCOMPARE(c.indexes(2), Rows{"index_2_2"});
    QCOMPARE(c.indexes(3), Rows());            // the failed second step dropped the first
    QCOMPARE(c.indexes(4), Rows{"old_4"});     // not reached
    QVERIFY(c.freePages() >= freeBefore);      // no compaction
    // Object 0, which the structure's writer adds, comes first.
    QCOMPARE(c.host.progressCalls, (Rows{"show", "text", "end", "end", "end", "end", "text", "hide"}));
    // The second text is shown although no compaction follows, so progress does not tell whether
    // it ran. The four end calls above are object 0 and objects 1 to 3, the failing one included.
    QCOMPARE(c.host.progressTexts, (Rows{"Creating indexes", "Compress database"}));
    QVERIFY(!QSqlDatabase::database("db_opt", false).isOpen());
    // The failure is reported by the return value alone.
    QVERIFY(c.host.messages.isEmpty());
}

void tst_DBOptimizer::optimizeAndCompact()
{
    MaintenanceCase c;
    // Points the second sort at a column that exists, so that index creation can succeed. The
    // structure must be written again afterwards, because the optimizer is given just the
    // project's name and reads the file.
    c.project.structure.objects.at(3)->sortField2 = 1; // object 3, after object 0
    QVERIFY(c.project.writeStructure());
    const qint64 sizeBefore = QFileInfo(c.project.databasePath()).size();

    for (int run = 0; run < 2; ++run) { // the second run replaces the connection of the first
        // Without this the second run would be compared with the calls of both runs.
        c.host.progressCalls.clear();
        DBOptimizer optimizer(&c.host);
        QVERIFY(optimizer.optimizeProject(c.project.name));
        QCOMPARE(optimizer.objects.size(), 5); // with object 0
        QCOMPARE(c.host.progressCalls,
                 (Rows{"show", "text", "end", "end", "end", "end", "end", "text", "hide"}));
    }
    QCOMPARE(c.indexes(1), Rows());
    QCOMPARE(c.indexes(2), Rows{"index_2_2"});
    QCOMPARE(c.indexes(3), Rows{"index_3_1"});
    QCOMPARE(c.indexes(4), Rows{"index_4_2"});
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT sql FROM sqlite_master WHERE name = 'index_4_2'"),
             Rows{"CREATE INDEX index_4_2 ON t4(f2 COLLATE LOCALE)"});
    QCOMPARE(c.freePages(), 0);
    QVERIFY(QFileInfo(c.project.databasePath()).size() < sizeBefore);
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT COUNT(*) FROM t2"), Rows{"10"});
    // Both optimizers are gone by now, yet their connection name is still registered.
    QVERIFY(QSqlDatabase::contains("db_opt"));
}

void tst_DBOptimizer::repairTable()
{
    TempHome home;
    // LOCALE is not one of SQLite's own collations, so the index below depends on this connection
    // providing it.
    VSQLiteConnection connection(":memory:");
    QSqlDatabase db = connection.db();
    QVERIFY(FixtureProject::exec(db, "CREATE TABLE t7 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT default \"\")"));
    QVERIFY(FixtureProject::exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                     "WHERE i < 9) INSERT INTO t7 (f1) SELECT 'v' || i FROM n"));
    QCOMPARE(projectSchema::syncIndexes(db, "t7", 1), QString());

    // An empty string means success. Records 3 and 7 are left out of the new table, so 9 - 2 = 7
    // remain under their old ids.
    QCOMPARE(DBOptimizer::repairTable(db, "t7", {3, 7}), QString());
    QCOMPARE(FixtureProject::rows(db, "SELECT f0 FROM t7 ORDER BY f0"),
             (Rows{"1", "2", "4", "5", "6", "8", "9"}));
    QCOMPARE(FixtureProject::rows(db, "SELECT COUNT(*) FROM t7_broken"), Rows{"9"});
    // Index names are unique within a SQLite database, so the old table has to give up index_7_1
    // before the new one can have it.
    QCOMPARE(FixtureProject::rows(db, "SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index'"),
             Rows{"t7|CREATE INDEX index_7_1 ON t7(f1 COLLATE LOCALE)"});
    QCOMPARE(FixtureProject::columnInfo(db, "t7"), (Rows{"f0|INTEGER|NULL", "f1|TEXT|\"\""}));

    // t7_broken already exists, so a second repair fails. It has to leave t7 with its 7 records
    // and no half-made third table.
    const QString error = DBOptimizer::repairTable(db, "t7", {1});
    QVERIFY(!error.isEmpty());
    QCOMPARE(FixtureProject::rows(db, "SELECT COUNT(*) FROM t7"), Rows{"7"});
    QCOMPARE(FixtureProject::rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name LIKE 't7%' ORDER BY name"),
             (Rows{"t7", "t7_broken"}));
}

// Breaks the overflow chain of the one record whose text fills whole pages.
static bool damageOverflowPage(const QString &path, char filler)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Bytes 16 and 17 of a SQLite file hold the page size, high byte first: 0x10 0x00 is 4096.
    const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
    // Begins at the second page, since the first one carries the file header.
    for (int offset = pageSize; offset + pageSize <= bytes.size(); offset += pageSize) {
        // An overflow page is the 4-byte number of the next page followed by content, 4092 bytes
        // of it for a page size of 4096. A page whose content is nothing but the filler belongs to
        // the long record.
        const QByteArray body = bytes.mid(offset + 4, pageSize - 4);
        if (body.count(filler) == body.size()) {
            file.seek(offset);
            file.write(QByteArray(4, '\x7f')); // next page far beyond the file
            return true;
        }
    }
    return false;
}

// The damaged record has id 5 while the table holds only three records, so
// the probe must look at the ids the table holds.
void tst_DBOptimizer::repairProjectFindsDamagedRow()
{
    TempHome home;
    FakeHost host;
    FixtureProject project;
    omObject *object = project.addObject(8, QStringLiteral("Letters"));
    project.addField(object, 4, 1);
    project.addField(object, 2, 2);
    QVERIFY(project.writeStructure());
    QVERIFY(project.createTables());
    // At a page size of 4096 the 20000 letters of record 5 do not fit one page, so SQLite chains
    // overflow pages, and some of them hold nothing but Z.
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t8 (f1, f2) VALUES ('a', 1), ('b', 2), "
                                               "('c', 3), ('d', 4), (?, 5), ('f', 6)",
                                 {QString(20000, QLatin1Char('Z'))}));
    QVERIFY(FixtureProject::exec(project.db(), "DELETE FROM t8 WHERE f0 <= 3"));
    QCOMPARE(projectSchema::syncIndexes(project.db(), "t8", 2), QString());
    // The file is changed directly next, so no connection may still hold its pages in a cache or
    // write them back.
    project.closeDatabase();
    QVERIFY(damageOverflowPage(project.databasePath(), 'Z'));

    DBOptimizer optimizer(&host);
    // Called separately before the repair; in optimizeAndCompact() the objects are filled by
    // optimizeProject() itself.
    optimizer.loadObjects(project.name);
    QCOMPARE(optimizer.objects.size(), 2); // object 0 and the letters
    QVERIFY(optimizer.repairProject(project.name));
    QVERIFY(!QSqlDatabase::database("db_opt", false).isOpen());

    VSQLiteConnection after(project.databasePath());
    QCOMPARE(FixtureProject::rows(after.db(), "SELECT f0, f1 FROM t8 ORDER BY f0"),
             (Rows{"4|d", "6|f"}));
    // Just f0 is selected, because the text of record 5 lies behind the broken chain and reading
    // it would fail.
    QCOMPARE(FixtureProject::rows(after.db(), "SELECT f0 FROM t8_broken ORDER BY f0"),
             (Rows{"4", "5", "6"}));
    QCOMPARE(FixtureProject::indexNames(after.db(), "t8"), Rows{"index_8_2"});
    // The rebuilt table has to go on numbering after its highest id, 6 + 1 = 7.
    QVERIFY(FixtureProject::exec(after.db(), "INSERT INTO t8 (f1) VALUES ('g')"));
    QCOMPARE(FixtureProject::rows(after.db(), "SELECT MAX(f0) FROM t8"), Rows{"7"});
}

QTEST_GUILESS_MAIN(tst_DBOptimizer)
#include "tst_dboptimizer.moc"
