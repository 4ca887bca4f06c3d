/*
 * Tests the projectSchema calls that rebuild a table with fewer columns, prune tables after an
 * import and insert embedded records. A RebuildCase supplies table t3 with an index, a gap in its
 * ids and a deleted newest record, and the tests compare columns, rows, indexes and table names
 * after the call. Rebuilding must keep record ids and the id counter, and must leave the old table
 * whole when it fails. Pruning goes by the structure file on disk, so that file has to be written
 * before the call.
 */
#include "archive/vekozip.h"
#include "data/schema/projectschema.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QtTest>

using Rows = QStringList;
using Record = QMap<int, QString>;

// Object 3 with a string f1, a number f7, f70 and f71; an older column f7_1
// added by hand. Rows 1 to 4, of which 4 (the newest) is deleted again.
struct RebuildCase {
    TempHome home;
    FakeHost host;
    FixtureProject project;

    RebuildCase()
    {
        omObject *object = project.addObject(3, QStringLiteral("Goods"));
        project.addField(object, 1, 1);
        project.addField(object, 2, 7);
        project.addField(object, 1, 70);
        project.addField(object, 3, 71);
        // QVERIFY cannot end a test from inside a constructor. If the tables are missing, the
        // fixture stays without rows and the tests fail on their own comparisons.
        if (!project.createTables())
            return;
        projectSchema::addColumn(db(), "t3", "f7_1", "TEXT");
        projectSchema::syncIndexes(db(), "t3", 1);
        FixtureProject::exec(db(), "INSERT INTO t3 (f1, f7, f70, f71, f7_1) VALUES "
                                   "('a', 1, 'x', 10, 'o'), ('b', 2, 'y', 20, 'p'), "
                                   "('c', 3, 'z', 30, 'q'), ('d', 4, 'w', 40, 'r')");
        // Removing 2 leaves a gap that shows whether ids are kept or renumbered. Removing 4 leaves
        // the id counter ahead of the largest id in the table.
        FixtureProject::exec(db(), "DELETE FROM t3 WHERE f0 IN (2, 4)");
    }
    QSqlDatabase db() const { return project.db(); }
    Rows tables() const
    {
        return FixtureProject::rows(db(), "SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name LIKE 't%' ORDER BY name");
    }
    // Adds a row of defaults and returns its id, so each call changes the table. AUTOINCREMENT
    // gives ids above any used before, which makes the new row the one with MAX(f0).
    qint64 nextId()
    {
        FixtureProject::exec(db(), "INSERT INTO t3 DEFAULT VALUES");
        return FixtureProject::rows(db(), "SELECT MAX(f0) FROM t3").value(0).toLongLong();
    }
};

class tst_projectSchemaRebuild : public QObject
{
    Q_OBJECT
private slots:
    void dropColumnKeepsRecords();
    void droppedIdsStayUsed();
    void rebuildOfMissingTable();
    void failedRebuildLeavesTable();
    void keepColumns();
    void keepColumnsOfMissingTable();
    void pruneImportedStructure();
    void pruneNeedsTheConvertedStructure();
    void embeddedRecords();
    void embeddedRecordsSkipKnownKeys();
    void embeddedRecordWithoutKey();
};

void tst_projectSchemaRebuild::dropColumnKeepsRecords()
{
    RebuildCase c;
    QCOMPARE(projectSchema::rebuildObjTable(c.db(), 3, {"f7"}), QString());
    // f7_1 goes together with f7, while f70 and f71 stay: the name must match whole or continue
    // with an underscore.
    QCOMPARE(FixtureProject::columnInfo(c.db(), "t3"),
             (Rows{"f0|INTEGER|NULL", "f1|TEXT|\"\"", "f70|TEXT|\"\"", "f71|INTEGER|0"}));
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"),
             (Rows{"1|a|x|10", "3|c|z|30"}));
    QCOMPARE(c.tables(), (Rows{"t3"}));
    // The index on f1 is gone although f1 was kept. A caller that wants an index after a rebuild
    // has to run syncIndexes again.
    QVERIFY(FixtureProject::indexNames(c.db(), "t3").isEmpty());
    QVERIFY(c.host.messages.isEmpty());
}

// Record 4 was deleted before the rebuild; its id is not handed out again.
void tst_projectSchemaRebuild::droppedIdsStayUsed()
{
    RebuildCase c;
    QCOMPARE(projectSchema::rebuildObjTable(c.db(), 3, {"f70"}), QString());
    // Ids 1 and 3 are left, so a counter taken from the rows would give 4. The expected 5 means
    // that the old counter was carried over, and below it survives even a rebuild of an empty
    // table.
    QCOMPARE(c.nextId(), 5);

    FixtureProject::exec(c.db(), "DELETE FROM t3");
    QCOMPARE(projectSchema::keepColumns(c.db(), 3, {}), QString());
    QCOMPARE(c.nextId(), 6);
}

void tst_projectSchemaRebuild::rebuildOfMissingTable()
{
    RebuildCase c;
    QVERIFY(!projectSchema::rebuildObjTable(c.db(), 9, {"f1"}).isEmpty());
    QCOMPARE(c.tables(), (Rows{"t3"}));
}

// A view on the table makes the last step fail, after the old table was
// dropped: the roll-back brings everything back.
void tst_projectSchemaRebuild::failedRebuildLeavesTable()
{
    RebuildCase c;
    QVERIFY(FixtureProject::exec(c.db(), "CREATE VIEW v3 AS SELECT f1 FROM t3"));
    const Rows before = FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0");
    QVERIFY(!projectSchema::rebuildObjTable(c.db(), 3, {"f1"}).isEmpty());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"), before);
    QCOMPARE(c.tables(), (Rows{"t3"}));
    // The index disappears with the dropped table, so finding it again shows that the roll-back
    // covers the whole rebuild.
    QCOMPARE(FixtureProject::indexNames(c.db(), "t3"), Rows{"index_3_1"});
}

void tst_projectSchemaRebuild::keepColumns()
{
    RebuildCase c;
    // Names must match exactly here: f7 does not keep f7_1. The unknown f99 is ignored, and f0
    // stays without being listed, as the empty list below shows.
    QCOMPARE(projectSchema::keepColumns(c.db(), 3, {"f7", "f71", "f99"}), QString());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"),
             (Rows{"1|1|10", "3|3|30"}));
    QCOMPARE(projectSchema::keepColumns(c.db(), 3, {}), QString());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"), (Rows{"1", "3"}));
}

void tst_projectSchemaRebuild::keepColumnsOfMissingTable()
{
    RebuildCase c;
    // A missing table is no error here, whereas rebuildObjTable reports one; neither creates the
    // table.
    QCOMPARE(projectSchema::keepColumns(c.db(), 9, {"f1"}), QString());
    QCOMPARE(c.tables(), (Rows{"t3"}));
}

// The structure the import wrote: an ordinary object's table keeps the
// columns of its fields (a field without a column needs none), a link
// object's table and a table of no object stay as they are.
void tst_projectSchemaRebuild::pruneImportedStructure()
{
    RebuildCase c;
    omObject *first = c.project.addObject(1, QStringLiteral("Kept"));
    c.project.addField(first, 1, 1);
    c.project.addField(first, 1, 2);
    omObject *links = c.project.addObject(4, QStringLiteral("Links"));
    c.project.addField(links, 1, 1);
    c.project.addField(links, 1, 2);
    QVERIFY(c.project.createTables());
    // Dropped from the structure, still in the tables.
    omObject *goods = nullptr;
    for (omObject *object : qAsConst(c.project.structure.objects))
        if (object->id == 3)
            goods = object;
    QVERIFY(goods);
    // Going backwards keeps the remaining indexes valid, since takeAt moves later entries down.
    // Taking the pointer out before deleting it leaves no dangling entry in the list.
    for (int i = goods->fields.size() - 1; i >= 0; --i)
        if (goods->fields.at(i)->id == 7 || goods->fields.at(i)->id == 70)
            delete goods->fields.takeAt(i);
    c.project.addField(goods, 20, 72);
    delete links->fields.takeLast();
    // Type 2 marks the link object. Its field 2 has just been removed, so t4 would lose f2 if it
    // were treated like an ordinary object.
    links->type = 2;
    // Object 1 is left out only while the file is written, so t1 exists without an object in the
    // stored structure. removeOne takes out the pointer and does not delete the object, which goes
    // back afterwards.
    c.project.structure.objects.removeOne(first);
    c.project.structure.objSeq.removeOne(1);
    QVERIFY2(c.project.writeStructure(), qPrintable(c.project.structure.lastError));
    c.project.structure.objects.append(first);

    projectSchema::pruneImportedTables(c.project.name, c.db());
    QCOMPARE(FixtureProject::columnNames(c.db(), "t3"), (Rows{"f0", "f1", "f71"}));
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"), (Rows{"1|a|10", "3|c|30"}));
    QCOMPARE(FixtureProject::columnNames(c.db(), "t4"), (Rows{"f0", "f1", "f2"}));
    QCOMPARE(FixtureProject::columnNames(c.db(), "t1"), (Rows{"f0", "f1", "f2"}));
    QVERIFY(c.host.messages.isEmpty());
}

// An older structure left unconverted names no columns: nothing goes.
void tst_projectSchemaRebuild::pruneNeedsTheConvertedStructure()
{
    RebuildCase c;
    const Rows before = FixtureProject::columnNames(c.db(), "t3");
    // This XML names only field 1 of object 3. Acting on it would cut t3 down to f0 and f1, so
    // unchanged columns prove that it was not used.
    const QString xml = QStringLiteral("<VS><OO><o id=\"3\" t=\"1\"><FF nid=\"2\"><f id=\"1\" t=\"1\"/></FF></o></OO></VS>");
    QVERIFY(vekoZip::writeCompressedFile(QDir(c.project.folder()).filePath("Veko6_0.vst"), xml));
    projectSchema::pruneImportedTables(c.project.name, c.db());
    QCOMPARE(FixtureProject::columnNames(c.db(), "t3"), before);
}

// Values go in as they are: quotes stay, a value named like a column is text.
void tst_projectSchemaRebuild::embeddedRecords()
{
    RebuildCase c;
    // With -1 as key field no record is compared with the table. The record naming the missing
    // column 99 is left out whole and without a message, and the one after it still goes in.
    projectSchema::insertEmbeddedRecords(
        c.db(), 3,
        {Record{{1, "say \"hi\""}, {70, "f1"}}, Record{{1, "o'clock"}, {71, "5"}},
         Record{{1, "lost"}, {99, "no column"}}, Record{{1, "after"}}},
        -1);
    QVERIFY(c.host.messages.isEmpty());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT f1, f70, f71 FROM t3 WHERE f0 > 4 ORDER BY f0"),
             (Rows{"say \"hi\"|f1|0", "o'clock||5", "after||0"}));
}

// Keys already in the table are skipped; two equal keys of the set both go in.
void tst_projectSchemaRebuild::embeddedRecordsSkipKnownKeys()
{
    RebuildCase c;
    projectSchema::insertEmbeddedRecords(
        c.db(), 3,
        {Record{{1, "a"}, {70, "dup"}}, Record{{1, "n"}, {70, "1"}}, Record{{1, "n"}, {70, "2"}},
         Record{{1, "b"}, {70, "deleted key"}}},
        1);
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT f1, f70 FROM t3 ORDER BY f0"),
             (Rows{"a|x", "c|z", "n|1", "n|2", "b|deleted key"}));

    // A number column compares by value.
    projectSchema::insertEmbeddedRecords(c.db(), 3, {Record{{7, "3"}}, Record{{7, "3.5"}}}, 7);
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT f7 FROM t3 WHERE f7 >= 3 ORDER BY f0"),
             (Rows{"3", "3.5"}));
}

void tst_projectSchemaRebuild::embeddedRecordWithoutKey()
{
    RebuildCase c;
    const Rows before = FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0");
    // One record without the key field rejects the whole set, including the valid record before
    // it, and no message is shown.
    projectSchema::insertEmbeddedRecords(c.db(), 3, {Record{{1, "first"}}, Record{{70, "no key"}}}, 1);
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT * FROM t3 ORDER BY f0"), before);
    QVERIFY(c.host.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_projectSchemaRebuild)
#include "tst_projectschemarebuild.moc"
