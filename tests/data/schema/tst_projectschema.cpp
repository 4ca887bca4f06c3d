/*
 * Tests how projectSchema reads a project's packed structure file and turns object fields into
 * SQLite tables, columns and indexes. The file tests write archives below a TempHome and read them
 * back by project name. The database tests build either a MemoryCase, which starts without tables,
 * or a fixture project, whose object 5 becomes table t5 once createTables has run. Failures
 * surface as an error text, a false result or a message collected by FakeHost, and the tests keep
 * these apart. Expected tables are read back from SQLite itself through FixtureProject helpers.
 */
#include "archive/vekozip.h"
#include "core/enums.h"
#include "data/schema/projectschema.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"
#include "tests/support/vsqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using Rows = QStringList;

// Qt Test runs the private slots in declaration order, and a slot with a matching _data slot once
// per row. Fixtures are locals of the slots, so no test depends on what an earlier one left
// behind.
class tst_projectSchema : public QObject
{
    Q_OBJECT
private slots:
    void readStructureFile();
    void refusedNames_data();
    void refusedNames();

    void columnType_data();
    void columnType();
    void createTableFromFields();
    void widenKeepsRowsAndColumns();
    void tableOfFieldsWithoutColumns();
    void unknownTypeStopsBeforeAnyStatement();
    void failedAlterIsReported();
    void objTableAndColumns();
    void linkTable();
    void dropTable();
    void indexesKeepOnlyTheNewest();
    void failedDropIsReported();
    void vacuum();
    void countsAndColumnValues();
    void selectColumns();
};

void tst_projectSchema::readStructureFile()
{
    TempHome home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project/Shop")));
    const QString text = QStringLiteral(R"({"OO":{"OL":[]}})");
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Project/Shop/Veko6_0.vst")), text));

    QString error;
    QCOMPARE(projectSchema::readStructureFile(QStringLiteral("Shop"), &error), text.toUtf8());
    QVERIFY(error.isEmpty());

    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Missing"), &error).isEmpty());
    QVERIFY(!error.isEmpty());

    // A file in "Project" itself is never taken for a missing project's file.
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Project/Veko6_0.vst")), text));
    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Missing")).isEmpty());

    // ReadWrite keeps the content, where WriteOnly alone would empty the file. Cutting three bytes
    // off the end leaves an archive that is there but incomplete, which must give an error and no
    // partial text.
    QFile damaged(home.filePath(QStringLiteral("Project/Shop/Veko6_0.vst")));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    damaged.resize(damaged.size() - 3);
    damaged.close();
    // The read of "Missing" filled this string, so without clearing it the check below would pass
    // even if the damaged file reported nothing.
    error.clear();
    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Shop"), &error).isEmpty());
    QVERIFY(!error.isEmpty());

    // A small file that unpacks past what a structure may hold is refused.
    const QByteArray past(int(omStructure::maxFileText) + 1, ' ');
    QVERIFY(vekoZip::writeCompressedBytes(home.filePath(QStringLiteral("Project/Shop/Veko6_0.vst")), past));
    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Shop"), &error).isEmpty());
    QCOMPARE(error, vekoZip::pastLimitMessage(omStructure::maxFileText));
}

void tst_projectSchema::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << "..";
    QTest::newRow("self") << ".";
    QTest::newRow("climbing") << "../Other";
    QTest::newRow("backslash") << "..\\Other";
}

// Names that would lead outside "Project" read nothing, even when a
// structure file lies at the place they point to.
void tst_projectSchema::refusedNames()
{
    QFETCH(QString, name);
    TempHome home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Other")));
    // These are real, readable archives: from "Project", the name "../Other" leads to the first
    // and ".." to the second. An empty result therefore means that the name was refused, not that
    // no file was found.
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Other/Veko6_0.vst")), "{}"));
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Veko6_0.vst")), "{}"));
    QString error;
    QVERIFY(projectSchema::readStructureFile(name, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// Maps field type numbers to the column declaration used in SQL. An empty text means that the type
// has no column, which also holds for -1. Type 10 has no default, so an unset link reads as NULL,
// while numbers and dates start at 0.
void tst_projectSchema::columnType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const QString text = QStringLiteral("TEXT default \"\"");
    for (int type : {1, 4, 5, 8, 9, 21, 22, 25, 28})
        QTest::addRow("text %d", type) << type << text;
    QTest::newRow("number") << 2 << "REAL default 0";
    QTest::newRow("calculated") << 24 << "REAL default 0";
    QTest::newRow("date") << 3 << "INTEGER default 0";
    QTest::newRow("object link") << 10 << "INTEGER";
    for (int type : {6, 20, 23, 26, 27, 29, 30, 31, -1})
        QTest::addRow("none %d", type) << type << QString();
}

void tst_projectSchema::columnType()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(projectSchema::columnType(type), text);
}

// A database in memory, with the host that receives the boxes.
struct MemoryCase {
    TempHome home;
    FakeHost host;
    VSQLiteConnection connection{QStringLiteral(":memory:")};
    QSqlDatabase db() const { return connection.db(); }
};

// One fixture: object 5 with a field of most kinds, the label, hint, group
// and field link among them holding no column.
struct SchemaCase {
    TempHome home;
    FakeHost host;
    FixtureProject project;
    omObject *object;

    SchemaCase()
    {
        object = project.addObject(5, QStringLiteral("Deals"));
        // The pairs hold field id, then type, while addField takes the type first. {5, 4} thus
        // becomes column f5 of type 4, and {6, 20} is a field 6 without a column.
        for (const auto &f : QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 20},
                                                    {7, 24}, {8, 10}, {9, 29}, {10, 31}, {11, 26}})
            project.addField(object, f.second, f.first);
    }
    QSqlDatabase db() const { return project.db(); }
};

void tst_projectSchema::createTableFromFields()
{
    SchemaCase c;
    QVERIFY(c.project.createTables());
    QVERIFY(c.host.messages.isEmpty());
    // SQLite keeps the text of the CREATE statement, so this pins the exact SQL, including the
    // column order. f6, f9, f10 and f11 are absent because their types 20, 29, 31 and 26 have no
    // column.
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT sql FROM sqlite_master WHERE name = 't5'"),
             Rows{"CREATE TABLE t5 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT default \"\", "
                  "f2 REAL default 0, f3 INTEGER default 0, f5 TEXT default \"\", "
                  "f7 REAL default 0, f8 INTEGER)"});
    QCOMPARE(FixtureProject::columnInfo(c.db(), "t5"),
             (Rows{"f0|INTEGER|NULL", "f1|TEXT|\"\"", "f2|REAL|0", "f3|INTEGER|0",
                   "f5|TEXT|\"\"", "f7|REAL|0", "f8|INTEGER|NULL"}));
    QVERIFY(FixtureProject::indexNames(c.db(), "t5").isEmpty());
}

void tst_projectSchema::widenKeepsRowsAndColumns()
{
    SchemaCase c;
    QVERIFY(c.project.createTables());
    QVERIFY(FixtureProject::exec(c.db(), "INSERT INTO t5 (f1, f2) VALUES ('a', 1.5), ('b', 2)"));
    // ALTER TABLE ADD COLUMN rewrites the statement stored in sqlite_master, so an unchanged text
    // proves that no column was added.
    const Rows before = FixtureProject::rows(c.db(), "SELECT sql FROM sqlite_master WHERE name = 't5'");

    // Every column there already: nothing is asked of the table.
    projectSchema::syncObjTable(c.db(), c.object);
    QVERIFY(c.host.messages.isEmpty());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT sql FROM sqlite_master WHERE name = 't5'"), before);

    c.project.addField(c.object, 21, 12);
    c.project.addField(c.object, 20, 13);
    c.project.addField(c.object, 3, 14);
    projectSchema::syncObjTable(c.db(), c.object);
    QVERIFY(c.host.messages.isEmpty());
    QCOMPARE(FixtureProject::columnNames(c.db(), "t5"),
             (Rows{"f0", "f1", "f2", "f3", "f5", "f7", "f8", "f12", "f14"}));
    // The added columns give existing rows their defaults: f12 is a text and reads as empty, f14
    // is a date and reads as 0. Field 13 has type 20 and adds nothing.
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT f0, f1, f2, f12, f14 FROM t5 ORDER BY f0"),
             (Rows{"1|a|1.5||0", "2|b|2||0"}));
}

void tst_projectSchema::tableOfFieldsWithoutColumns()
{
    TempHome home;
    FakeHost host;
    FixtureProject project;
    omObject *object = project.addObject(9, QStringLiteral("Notes"));
    for (int type : {20, 23, 29, 31})
        project.addField(object, type, object->nextFieldId);
    QVERIFY(project.createTables());
    // f0 does not come from a field, so an object whose fields all lack columns still gets a
    // usable table.
    QCOMPARE(FixtureProject::columnNames(project.db(), "t9"), Rows{"f0"});
    projectSchema::syncObjTable(project.db(), object);
    QCOMPARE(FixtureProject::columnNames(project.db(), "t9"), Rows{"f0"});
    QVERIFY(host.messages.isEmpty());
}

void tst_projectSchema::unknownTypeStopsBeforeAnyStatement()
{
    SchemaCase c;
    c.project.addField(c.object, 7, 12);
    QVERIFY(c.project.createTables());
    // createTables returns true here, so the message is the only sign of the refusal. The schema
    // stays empty although the fields before field 12 have valid types: the types are checked
    // before the first statement runs.
    QCOMPARE(c.host.messages, Rows{"Unknown database type: " + Enums::fieldTypeName(7)});
    QVERIFY(FixtureProject::rows(c.db(), "SELECT name FROM sqlite_master").isEmpty());

    // Nor is an existing table widened by the fields before it.
    QVERIFY(projectSchema::createObjTable(c.db(), 5));
    projectSchema::syncObjTable(c.db(), c.object);
    QCOMPARE(FixtureProject::columnNames(c.db(), "t5"), Rows{"f0"});
}

// A column that cannot be added (the database is locked by another
// connection) is reported, and none of the list is added.
void tst_projectSchema::failedAlterIsReported()
{
    SchemaCase c;
    const QList<omField *> fields = c.object->fields;
    // With the list emptied, createTables makes t5 with f0 alone. The copy keeps the field
    // pointers, and putting them back leaves six columns for syncObjTable to add.
    c.object->fields.clear();
    QVERIFY(c.project.createTables());
    c.object->fields = fields;
    QCOMPARE(FixtureProject::columnNames(c.db(), "t5"), Rows{"f0"});
    // With a timeout of 0 the second connection fails at once on a lock instead of waiting for it
    // to clear. BEGIN IMMEDIATE takes the write lock without having to change anything first.
    VSQLiteConnection impatient(c.project.databasePath(), "QSQLITE_BUSY_TIMEOUT=0");
    QVERIFY(impatient.isOpen());
    QSqlDatabase holder = c.db();
    QVERIFY(FixtureProject::exec(holder, "BEGIN IMMEDIATE"));
    projectSchema::syncObjTable(impatient.db(), c.object);
    QVERIFY(FixtureProject::exec(holder, "COMMIT"));
    // Six columns are missing but only one message appears, so the work ends at the first failure.
    QCOMPARE(c.host.messages.size(), 1);
    QVERIFY2(c.host.messages.first().startsWith("Edit table error: "), qPrintable(c.host.messages.first()));
    QVERIFY(c.host.messages.first().contains("locked"));
    QCOMPARE(FixtureProject::columnNames(c.db(), "t5"), Rows{"f0"});
}

void tst_projectSchema::objTableAndColumns()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    QVERIFY(projectSchema::createObjTable(db, 4));
    // A table that already exists counts as success, so callers need not check for it first.
    QVERIFY(projectSchema::createObjTable(db, 4));
    // The numbers are object id, field id and field type: 4, 2, 3 adds f2 to t4 as a date column,
    // INTEGER with default 0.
    projectSchema::addFieldColumn(db, 4, 2, 3);
    projectSchema::addFieldColumn(db, 4, 3, 20); // no column type: SQLite takes it untyped
    projectSchema::addColumn(db, "t4", "f9", "TEXT");
    projectSchema::addColumn(db, "t4", "f9", "TEXT"); // exists: nothing said
    QCOMPARE(FixtureProject::columnInfo(db, "t4"),
             (Rows{"f0|INTEGER|NULL", "f2|INTEGER|0", "f3||NULL", "f9|TEXT|NULL"}));
    QVERIFY(c.host.messages.isEmpty());

    // QSqlDatabase copies share one connection, so closing this copy closes the fixture's
    // connection too, and the next statement must fail.
    db.close();
    QVERIFY(!projectSchema::createObjTable(db, 6));
    QCOMPARE(c.host.messages.size(), 1);
    QVERIFY(c.host.messages.first().startsWith("Create table error: "));
}

void tst_projectSchema::linkTable()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    QVERIFY(projectSchema::createLinkTable(db, 3, 8));
    QVERIFY(projectSchema::createLinkTable(db, 3, 8));
    projectSchema::addFieldColumnToTable(db, "t3_8", 4, 1);
    // The column name notnull is quoted because NOTNULL is an SQLite keyword. f1 and f2 refuse
    // NULL, so a link row needs both ends; the added f4 may be NULL.
    QCOMPARE(FixtureProject::rows(db, "SELECT name, type, \"notnull\" FROM pragma_table_info('t3_8')"),
             (Rows{"f0|INTEGER|0", "f1|INTEGER|1", "f2|INTEGER|1", "f4|TEXT|0"}));
    QVERIFY(c.host.messages.isEmpty());
    QVERIFY(!FixtureProject::rows(db, "SELECT sql FROM sqlite_master WHERE name = 't3_8'")
                 .first().contains("t8_3"));
}

void tst_projectSchema::dropTable()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    QVERIFY(projectSchema::createObjTable(db, 4));
    projectSchema::dropTable(db, "t4");
    QVERIFY(c.host.messages.isEmpty());
    QVERIFY(FixtureProject::rows(db, "SELECT name FROM sqlite_master WHERE name = 't4'").isEmpty());
    // Unlike creating a table twice, dropping a missing one is an error and is reported.
    projectSchema::dropTable(db, "t4");
    QCOMPARE(c.host.messages.size(), 1);
    QVERIFY(c.host.messages.first().startsWith("Delete table error: "));
}

void tst_projectSchema::indexesKeepOnlyTheNewest()
{
    SchemaCase c;
    QVERIFY(c.project.createTables());
    // An index under a foreign name has to go as well: after the sync the table keeps just the
    // index named after object and field, here index_5_5.
    QVERIFY(FixtureProject::exec(c.db(), "CREATE INDEX custom ON t5(f2)"));
    QCOMPARE(projectSchema::syncIndexes(c.db(), "t5", 5), QString());
    QCOMPARE(FixtureProject::indexNames(c.db(), "t5"), Rows{"index_5_5"});
    QCOMPARE(projectSchema::syncIndexes(c.db(), "t5", 7), QString());
    // Asking again for the index that is already there must succeed and leave a single index_5_7.
    QCOMPARE(projectSchema::syncIndexes(c.db(), "t5", 7), QString());
    QCOMPARE(FixtureProject::rows(c.db(), "SELECT name, sql FROM sqlite_master WHERE type = 'index'"),
             Rows{"index_5_7|CREATE INDEX index_5_7 ON t5(f7 COLLATE LOCALE)"});

    QVERIFY(!projectSchema::syncIndexes(c.db(), "t5", 6).isEmpty()); // a label has no column
    QCOMPARE(projectSchema::dropStaleIndexes(c.db(), "t5", QString()), QString());
    QVERIFY(FixtureProject::indexNames(c.db(), "t5").isEmpty());
}

// A drop that fails is reported although the transaction commits.
void tst_projectSchema::failedDropIsReported()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    // UNIQUE makes SQLite create an index of its own, which DROP INDEX refuses to remove. That
    // gives a dependable failure beside index_40_1, which can be dropped.
    QVERIFY(FixtureProject::exec(db, "CREATE TABLE t40 (f0 INTEGER PRIMARY KEY, f1 TEXT UNIQUE)"));
    QVERIFY(FixtureProject::exec(db, "CREATE INDEX index_40_1 ON t40(f1)"));
    const QString error = projectSchema::dropStaleIndexes(db, "t40", QString());
    QVERIFY(!error.isEmpty());
    // SQLite does not nest transactions, so this succeeds only if dropStaleIndexes has ended its
    // own, even after a failed drop.
    QVERIFY(db.transaction()); // the transaction was ended
    QVERIFY(db.rollback());
}

void tst_projectSchema::vacuum()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    QCOMPARE(projectSchema::vacuum(db), QString());
    QVERIFY(db.transaction());
    // SQLite refuses VACUUM inside a transaction, so the caller must commit or roll back first.
    // The error comes back as text.
    QVERIFY(!projectSchema::vacuum(db).isEmpty());
    QVERIFY(db.rollback());
}

void tst_projectSchema::countsAndColumnValues()
{
    SchemaCase c;
    QVERIFY(c.project.createTables());
    QVERIFY(FixtureProject::exec(c.db(), "INSERT INTO t5 (f0, f1, f8) VALUES (3, 'x', 7), (9, NULL, NULL), (4, '', 1)"));
    QCOMPARE(projectSchema::recordCount(c.db(), "t5"), 3);
    QCOMPARE(projectSchema::recordCount(c.db(), "t77"), 0);
    const QMap<int, QString> text = projectSchema::columnValues(c.db(), "t5", 1);
    // The map goes from f0 to the column's text. NULL in row 9 and the empty text in row 4 both
    // read as empty, but the rows keep their entries, so the map still shows which records exist.
    QCOMPARE(text, (QMap<int, QString>{{3, "x"}, {4, ""}, {9, ""}}));
    QVERIFY(text.value(9).isEmpty());
    QCOMPARE(projectSchema::columnValues(c.db(), "t5", 8), (QMap<int, QString>{{3, "7"}, {4, "1"}, {9, ""}}));
    // A missing column or table gives an empty map, which looks the same as a table without rows.
    QVERIFY(projectSchema::columnValues(c.db(), "t5", 6).isEmpty());
    QVERIFY(projectSchema::columnValues(c.db(), "t77", 1).isEmpty());
}

void tst_projectSchema::selectColumns()
{
    MemoryCase c;
    QSqlDatabase db = c.db();
    QVERIFY(FixtureProject::exec(db, "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f2 TEXT, f3 TEXT)"));
    QVERIFY(FixtureProject::exec(db, "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
    QVERIFY(FixtureProject::exec(db, "INSERT INTO t1 VALUES (1, 'a.pdf', ''), (2, NULL, 'b.doc'), (3, 'same', 'same')"));
    QVERIFY(FixtureProject::exec(db, "INSERT INTO t2 VALUES (7, 'same')"));
    // The key pairs an id with a table, the value names a column. Results are turned round: the
    // cell text is the key, with the request's id and the record's f0 as value, so 'a.pdf' in row
    // 1 of t1 gives "a.pdf=1:1".
    QMultiMap<QPair<QString, QString>, QString> request;
    request.insert({"1", "t1"}, "f2");
    request.insert({"1", "t1"}, "f3");
    request.insert({"2", "t2"}, "f1");
    request.insert({"9", "t9"}, "f1"); // fails, the others still answer
    const auto found = projectSchema::selectColumns(db, request);

    QStringList entries;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        entries << it.key() + "=" + it.value().first + ":" + it.value().second;
    entries.sort();
    // Row 3 holds 'same' in both f2 and f3 and is listed twice, once per column. The empty text in
    // row 1 and the NULL in row 2 give no entry.
    QCOMPARE(entries, (Rows{"a.pdf=1:1", "b.doc=1:2", "same=1:3", "same=1:3", "same=2:7"}));
}

QTEST_GUILESS_MAIN(tst_projectSchema)
#include "tst_projectschema.moc"
