/*
 * Sends add, edit, save and delete requests to a project of two mutually linked objects, then
 * reads the tables back with SQL. Each test builds its own fixture, fills in rows, sends a request
 * and compares the answer, the stored rows and mostly the host's messages too. Where a test sends
 * a second request, it clears the collected answers or checks something other than the answer. The
 * failure cases matter as much as the successes: a write that fails must leave links and dependent
 * rows as they were.
 */
#include "core/logger.h"
#include "data/schema/projectschema.h"
#include "tests/support/data/enginefixture.h"
#include "tests/support/filecontents.h"
#include "tests/support/temptrash.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Orders (object 3: name f1, amount f2, customer link f4) and customers
// (object 5: name f1, last order link f7), mutually linked, with the link
// table t3_5 of the two.
class tst_GermRecordWrites : public QObject
{
    Q_OBJECT
private slots:
    void addRecord_data();
    void addRecord();
    void addFailureLogsWhenAsked();
    void reverseLinks_data();
    void reverseLinks();
    void editRecord();
    void editWithoutItemsFails();
    void editFindsItsRecord_data();
    void editFindsItsRecord();
    void saveValues();
    void deleteRecordsClearsBackReferences();
    void deleteRecordsAsTheObjectPaneSendsThem_data();
    void deleteRecordsAsTheObjectPaneSendsThem();
    void failedDependentDeletionRollsBack();
    void deleteManyRecords_data();
    void deleteManyRecords();
    void deleteSubRecordFromLinkTable();
    void deleteSubRecordMovesFilesToTrash();
    void deleteSubRecordFailure();

private:
    static void build(EngineFixture &f)
    {
        omObject *orders = f.project.addObject(3, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1);
        f.project.addField(orders, Enums::FT_Number, 2);
        f.project.addLink(orders, 4, 5);
        omObject *customers = f.project.addObject(5, QStringLiteral("Customers"));
        f.project.addField(customers, Enums::FT_String, 1);
        f.project.addLink(customers, 7, 3);
        QVERIFY(f.build());
        // In t3_5 the column f1 holds the order id and f2 the customer id; the dependent deletions
        // below select rows by f1.
        QVERIFY(projectSchema::createLinkTable(f.project.db(), 3, 5));
    }
};

void tst_GermRecordWrites::addRecord_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // Items are separated by "||:", and an item's field id and value by "||,". The answer carries
    // the id of the new record, here 1.
    QTest::newRow("values") << "1||,pen||:2||,2.5" << "9:1" << QStringList{"1|pen|2.5|NULL"} << none;
    // Given but empty values are stored as empty text, which differs from the NULL of the link f4
    // that was not sent.
    QTest::newRow("empty values still a row")
        << "1||,||:2||," << "9:1" << QStringList{"1|||NULL"} << none;
    // Only f1 is sent here, and the number f2 then reads 0 while the link f4 reads NULL.
    QTest::newRow("doubled quotes read as one")
        << "1||,say \"\"hi\"\"" << "9:1" << QStringList{"1|say \"hi\"|0|NULL"} << none;
    QTest::newRow("column name stays text")
        << "1||,f2||:2||,4" << "9:1" << QStringList{"1|f2|4|NULL"} << none;
    // The second item splits into three parts and the last into one. Both are dropped without an
    // error, so f2 is stored as 0 and not as 1.
    QTest::newRow("items of other shapes skipped")
        << "1||,pen||:2||,1||,9||:x" << "9:1" << QStringList{"1|pen|0|NULL"} << none;
    // Skipping bad items must not end in an empty row: when no item is left, the add fails and t3
    // stays empty.
    QTest::newRow("no usable item") << "1" << "9:" << QStringList()
                                    << QStringList{QStringLiteral("Data write error")};
    QTest::newRow("unknown column") << "1||,pen||:99||,x" << "9:" << QStringList()
                                    << QStringList{QStringLiteral("Data write error")};
}

void tst_GermRecordWrites::addRecord()
{
    QFETCH(QString, values);
    QFETCH(QString, answer);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);
    EngineFixture f;
    build(f);
    // The last two parts stay empty, so this test writes no reverse links.
    f.request(Enums::RC_AddRecord, QStringLiteral("3||;t3||;%1||;||;").arg(values));
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.rows("SELECT f0, f1, f2, f4 FROM t3"), stored);
    QCOMPARE(f.host.messages, messages);
}

// The same failing add runs twice, first with logging on and then with it off; the field f99 has
// no column in t3.
void tst_GermRecordWrites::addFailureLogsWhenAsked()
{
    EngineFixture f;
    build(f);
    logger log;
    f.host.logOn = true;
    f.request(Enums::RC_AddRecord, "3||;t3||;99||,x||;||;");
    QCOMPARE(f.answer(), QStringLiteral("9:"));
    const QString logged = QString::fromUtf8(fileContents(log.logPath));
    // The entry has to name both the operation and the column, so that the failure can be traced
    // from the log alone.
    QVERIFY2(logged.contains(QLatin1String("  AddRecord ")) && logged.contains(QLatin1String("f99")),
             qPrintable(logged));

    f.host.logOn = false;
    // The file from the first request has to go first, or its presence would say nothing about the
    // second one.
    QFile::remove(log.logPath);
    f.request(Enums::RC_AddRecord, "3||;t3||;99||,x||;||;");
    QVERIFY(!QFile::exists(log.logPath));
}

void tst_GermRecordWrites::reverseLinks_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("customers");
    // An item reads object:field:record:flag. With 5:7:12:0 the field f7 of customer 12 receives
    // the id of the new order, 40.
    QTest::newRow("flag 0 links the new record") << "5:7:12:0" << QStringList{"12|40", "13|NULL"};
    // Clearing stores -1 and not NULL, so customer 12 differs from customer 13, which no item
    // touched.
    QTest::newRow("other flag clears") << "5:7:12:1" << QStringList{"12|-1", "13|NULL"};
    QTest::newRow("flag no number reads 0") << "5:7:12:x" << QStringList{"12|40", "13|NULL"};
    QTest::newRow("three components skipped") << "5:7:12" << QStringList{"12|NULL", "13|NULL"};
    // The empty text between the two semicolons is passed over, and the item after it still
    // counts. Flag 2 clears just as flag 1 does.
    QTest::newRow("two items, empty one between")
        << "5:7:12:0;;5:7:13:2" << QStringList{"12|40", "13|-1"};
}

void tst_GermRecordWrites::reverseLinks()
{
    QFETCH(QString, items);
    QFETCH(QStringList, customers);
    EngineFixture f;
    build(f);
    // An existing order 39 makes the new one 40, an id that no customer has and that the expected
    // links can be checked against.
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1) VALUES (39, 'old')"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1) VALUES (12, 'Ann'), (13, 'Bob')"));
    f.request(Enums::RC_AddRecord, QStringLiteral("3||;t3||;1||,new||;%1||;").arg(items));
    QCOMPARE(f.answer(), QStringLiteral("9:40"));
    QCOMPARE(f.rows("SELECT f0, f7 FROM t5 ORDER BY f0"), customers);

    // The edit applies the same items with the edited record's id.
    f.host.answers.clear();
    // Resetting the links keeps the values written by the add from passing for the work of the
    // edit.
    QVERIFY(f.exec("UPDATE t5 SET f7 = NULL"));
    f.request(Enums::RC_EditRecord, QStringLiteral("3||;t3||;1||,newer||;%1||;||;40").arg(items));
    QCOMPARE(f.answer(), QStringLiteral("10:40"));
    QCOMPARE(f.rows("SELECT f0, f7 FROM t5 ORDER BY f0"), customers);
}

void tst_GermRecordWrites::editRecord()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f2) VALUES (1, 'pen', 1), (2, 'ink', 2)"));
    // The record id comes last in an edit, after the values, the reverse links and a part left
    // empty here. The second order shows that the update stays with record 1.
    f.request(Enums::RC_EditRecord, "3||;t3||;1||,big \"\"pen\"\"||:2||,7||;||;||;1");
    QCOMPARE(f.answer(), QStringLiteral("10:1"));
    QCOMPARE(f.rows("SELECT f0, f1, f2 FROM t3 ORDER BY f0"),
             (QStringList{"1|big \"pen\"|7", "2|ink|2"}));
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermRecordWrites::editWithoutItemsFails()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1) VALUES (1, 'pen')"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1) VALUES (12, 'Ann')"));
    // The values part is empty while the reverse link is well formed, so the link would be written
    // if the edit did not stop at its own failure.
    f.request(Enums::RC_EditRecord, "3||;t3||;||;5:7:12:0||;||;1");
    QCOMPARE(f.answer(), QStringLiteral("10:"));
    QCOMPARE(f.host.messages, QStringList{QStringLiteral("Data write error")});
    // No reverse link after a failed edit.
    QCOMPARE(f.rows("SELECT f7 FROM t5"), QStringList{"NULL"});
}

void tst_GermRecordWrites::editFindsItsRecord_data()
{
    QTest::addColumn<QString>("recId");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("lastOrder");
    QTest::newRow("record deleted by another user")
        << "2" << "ink" << "10:The record no longer exists. It may have been deleted by another user."
        << QStringList{"1|pen"} << "NULL";
    // The edit writes "pen" over "pen". Success depends on a row being found, not on its content
    // changing: SQLite counts a matched row as updated even when its values stay the same, and the
    // back link is set to order 1.
    QTest::newRow("values as stored still an edit") << "1" << "pen" << "10:1" << QStringList{"1|pen"} << "1";
}

// An edit that finds no record writes nothing, links nothing back and answers
// the text the card shows; no box of its own.
void tst_GermRecordWrites::editFindsItsRecord()
{
    QFETCH(QString, recId);
    QFETCH(QString, value);
    QFETCH(QString, answer);
    QFETCH(QStringList, orders);
    QFETCH(QString, lastOrder);
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1) VALUES (1, 'pen')"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1) VALUES (12, 'Ann')"));
    // The reverse link goes with both data rows, so lastOrder tells whether it was applied: 1
    // after a successful edit, NULL when the record was not found.
    f.request(Enums::RC_EditRecord, QStringLiteral("3||;t3||;1||,%1||;5:7:12:0||;||;%2").arg(value, recId));
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.rows("SELECT f0, f1 FROM t3 ORDER BY f0"), orders);
    QCOMPARE(f.rows("SELECT f7 FROM t5"), QStringList{lastOrder});
}

void tst_GermRecordWrites::saveValues()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f2) VALUES (1, 'pen', 1), (2, 'ink', 2)"));
    // Here the record id is the third part and the values come last, the other way round from an
    // edit.
    f.request(Enums::RC_SaveValues, "3||;t3||;2||;1||,sent||:2||,3");
    // A successful save repeats the request code after the colon; it does not give the id of the
    // saved record, which is 2.
    QCOMPARE(f.answer(), QStringLiteral("40:40"));
    QCOMPARE(f.rows("SELECT f0, f1, f2 FROM t3 ORDER BY f0"),
             (QStringList{"1|pen|1", "2|sent|3"}));

    // A failing update answers empty, silently.
    f.host.answers.clear();
    f.request(Enums::RC_SaveValues, "3||;t3||;2||;99||,x");
    QCOMPARE(f.answer(), QStringLiteral("40:"));
    QVERIFY(f.host.messages.isEmpty());

    // A record another user deleted meanwhile: nothing written, and the answer
    // says so instead of a success.
    f.host.answers.clear();
    QVERIFY(f.exec("DELETE FROM t3 WHERE f0 = 2"));
    // The field and the value are valid this time, so the missing row is the sole reason for the
    // answer.
    f.request(Enums::RC_SaveValues, "3||;t3||;2||;1||,late");
    QCOMPARE(f.answer(), QStringLiteral("40:The record no longer exists. It may have been deleted by another user."));
    QCOMPARE(f.rows("SELECT f0, f1, f2 FROM t3 ORDER BY f0"), QStringList{"1|pen|1"});
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermRecordWrites::deleteRecordsClearsBackReferences()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f4) VALUES (3, 'a', 1), (4, 'b', 2), (6, 'c', 2)"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1, f7) VALUES (1, 'Ann', 3), (2, 'Bob', 4), (9, 'Cid', 6)"));
    QVERIFY(f.exec("INSERT INTO t3_5 (f1, f2) VALUES (3, 1), (4, 2), (6, 2)"));
    // The fourth part lists links as object, back-link field and own link field; the sixth lists
    // dependent rows as table, column and value. So "t3_5||,1||,3" deletes the rows of t3_5 whose
    // f1 is 3. The items "5:7" and "bad" are too short and are skipped without failing the
    // request.
    f.request(Enums::RC_DeleteRecords,
              "3||;t3||;3,4||;5:7:4:x;5:7||;||;t3_5||,1||,3||:t3_5||,1||,4||:bad");
    QCOMPARE(f.answer(), QStringLiteral("11:"));
    QCOMPARE(f.rows("SELECT f0 FROM t3"), QStringList{"6"});
    // Customers 1 and 2 pointed at the deleted orders 3 and 4 and now hold -1. Customer 9 points
    // at order 6, which stays, so its link is kept.
    QCOMPARE(f.rows("SELECT f0, f7 FROM t5 ORDER BY f0"), (QStringList{"1|-1", "2|-1", "9|6"}));
    QCOMPARE(f.rows("SELECT f1, f2 FROM t3_5"), QStringList{"6|2"});
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermRecordWrites::deleteRecordsAsTheObjectPaneSendsThem_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("clients");
    QTest::newRow("one record, three components") << "3" << "5:7:4" << QStringList{"4", "6"}
                                                   << QStringList{"1|-1", "2|4", "9|6"};
    // The space after the comma belongs to the id list as sent and must not make the second id
    // invalid.
    QTest::newRow("page ids with spaces") << "3, 4" << "5:7:4:1" << QStringList{"6"}
                                          << QStringList{"1|-1", "2|-1", "9|6"};
    // One bad id refuses the whole request: order 3 stays although its own id is valid.
    QTest::newRow("id that is no number") << "3, x" << "5:7:4:1" << QStringList{"3", "4", "6"}
                                          << QStringList{"1|3", "2|4", "9|6"};
    // The result view names the back-link field alone.
    QTest::newRow("one record, the own field unnamed") << "3" << "5:7:-1" << QStringList{"4", "6"}
                                                       << QStringList{"1|-1", "2|4", "9|6"};
    // Only -1 stands for an unnamed own field. Another negative number such as -2 refuses the
    // request, and nothing is deleted or cleared.
    QTest::newRow("own field neither named nor a number") << "3" << "5:7:-2" << QStringList{"3", "4", "6"}
                                                          << QStringList{"1|3", "2|4", "9|6"};
}

void tst_GermRecordWrites::deleteRecordsAsTheObjectPaneSendsThem()
{
    QFETCH(QString, ids);
    QFETCH(QString, links);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, clients);
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f4) VALUES (3, 'a', 1), (4, 'b', 2), (6, 'c', 2)"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1, f7) VALUES (1, 'Ann', 3), (2, 'Bob', 4), (9, 'Cid', 6)"));
    f.request(Enums::RC_DeleteRecords, QStringLiteral("3||;t3||;%1||;%2||;row||;").arg(ids, links));
    // All three orders still there means the data row expects a refusal, so the expected answer
    // follows from the list of kept ids.
    QCOMPARE(f.answer(), kept.size() == 3 ? QStringLiteral("11:-106") : QStringLiteral("11:"));
    QCOMPARE(f.rows("SELECT f0 FROM t3 ORDER BY f0"), kept);
    QCOMPARE(f.rows("SELECT f0, f7 FROM t5 ORDER BY f0"), clients);
}

// The orders, the back links and the first dependent deletion are all valid here; the last item
// alone fails, and everything must still read as before the request.
void tst_GermRecordWrites::failedDependentDeletionRollsBack()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f4) VALUES (3, 'a', 1), (4, 'b', 2)"));
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1, f7) VALUES (1, 'Ann', 3), (2, 'Bob', 4)"));
    QVERIFY(f.exec("INSERT INTO t3_5 (f1, f2) VALUES (3, 1)"));
    // The second dependent deletion names a table that does not exist.
    f.request(Enums::RC_DeleteRecords, "3||;t3||;3,4||;5:7:4:x||;||;t3_5||,1||,3||:t99||,1||,3");
    QCOMPARE(f.answer(), QStringLiteral("11:-106"));
    QCOMPARE(f.rows("SELECT f0 FROM t3 ORDER BY f0"), (QStringList{"3", "4"}));
    QCOMPARE(f.rows("SELECT f0, f7 FROM t5 ORDER BY f0"), (QStringList{"1|3", "2|4"}));
    // This row matches the first dependent deletion, so it would be gone if that one took effect
    // without the other.
    QCOMPARE(f.rows("SELECT f1 FROM t3_5"), QStringList{"3"});
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermRecordWrites::deleteManyRecords_data()
{
    QTest::addColumn<int>("refused"); // a trigger refuses to delete this order; 0: none
    QTest::addColumn<QString>("answer");
    QTest::newRow("all deleted") << 0 << "11:";
    // Order 255000 comes late among the 260000 ids, when many orders have been deleted already;
    // those must come back. Order 7 fails at the start of the list instead.
    QTest::newRow("a late chunk fails") << 255000 << "11:-106";
    QTest::newRow("the first chunk fails") << 7 << "11:-106";
}

// More ids than SQLite binds in one statement: every one goes, or none.
void tst_GermRecordWrites::deleteManyRecords()
{
    QFETCH(int, refused);
    QFETCH(QString, answer);
    const int count = 260000;
    EngineFixture f;
    build(f);
    // Orders 1 .. count + 3, each of one of 1000 customers; customer c points
    // back at order c, customer 1001 at the order that stays.
    QVERIFY(f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO t3 (f0, f1, f4) SELECT i, 'o', (i - 1) % 1000 + 1 FROM n",
                   {count + 3}));
    QVERIFY(f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                   "INSERT INTO t5 (f0, f1, f7) SELECT i, 'c', i FROM n"));
    // Customer 1001 points at order 260001, the first one outside the deleted range, so its link
    // must survive.
    QVERIFY(f.exec("INSERT INTO t5 (f0, f1, f7) VALUES (1001, 'kept', ?)", {count + 1}));
    // The link rows belong to orders 5, 259999 and 260002. The request names the first two as
    // dependent rows; the third belongs to an order that stays.
    QVERIFY(f.exec("INSERT INTO t3_5 (f1, f2) VALUES (5, 1), (?, 2), (?, 3)",
                   {count - 1, count + 2}));
    // SQLite allows no bound parameters inside a trigger, so the id is written into the text.
    // RAISE(ABORT) undoes just the statement that hit it; deletions made by earlier statements
    // have to be rolled back by the handler's transaction.
    if (refused)
        QVERIFY(f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON t3 WHEN OLD.f0 = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(refused)));

    QStringList ids;
    for (int id = 1; id <= count; ++id)
        ids << QString::number(id);
    f.request(Enums::RC_DeleteRecords,
              "3||;t3||;" + ids.join(',') + "||;5:7:4:x||;||;t3_5||,1||,5||:t3_5||,1||,"
                  + QString::number(count - 1));
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());

    const QStringList kept = f.rows("SELECT COUNT(*), MIN(f0), MAX(f0) FROM t3");
    // A comparison yields 1 or 0 in SQLite, so the SUM counts the customers whose link was
    // cleared.
    const QStringList links = f.rows("SELECT COUNT(*), SUM(f7 = -1) FROM t5");
    const QStringList dependants = f.rows("SELECT f1 FROM t3_5 ORDER BY f1");
    if (refused) {
        // After a refusal all 260003 orders are back, no link is -1 and all three link rows
        // remain.
        QCOMPARE(kept, QStringList{QStringLiteral("%1|1|%1").arg(count + 3)});
        QCOMPARE(links, QStringList{"1001|0"});
        QCOMPARE(dependants, (QStringList{"5", QString::number(count - 1), QString::number(count + 2)}));
    } else {
        // Orders 260001 to 260003 remain, and the 1000 customers that pointed at orders 1 to 1000
        // have lost their link.
        QCOMPARE(kept, QStringList{QStringLiteral("3|%1|%2").arg(count + 1).arg(count + 3)});
        QCOMPARE(links, QStringList{"1001|1000"});
        QCOMPARE(f.rows("SELECT f7 FROM t5 WHERE f0 = 1001"), QStringList{QString::number(count + 1)});
        QCOMPARE(dependants, QStringList{QString::number(count + 2)});
    }
}

void tst_GermRecordWrites::deleteSubRecordFromLinkTable()
{
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3_5 (f0, f1, f2) VALUES (1, 3, 1), (2, 4, 1)"));
    // For a link table the third part is the row's own f0, not one of the linked ids. The answer
    // gives the object id 3 from the first part, not the deleted row's id 2.
    f.request(Enums::RC_DeleteSubRecord, "3||;t3_5||;2||;x");
    QCOMPARE(f.answer(), QStringLiteral("24:3"));
    QCOMPARE(f.rows("SELECT f0 FROM t3_5"), QStringList{"1"});
}

void tst_GermRecordWrites::deleteSubRecordMovesFilesToTrash()
{
    TempTrash trash;
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1) VALUES (7, 'pen'), (8, 'ink')"));
    QDir files(f.project.folder());
    // Files lie under _files/object/record. The folder 3/8 shares the object with the deleted
    // record and 5/7 shares the record id, so a path built from one of the two alone would be
    // noticed.
    QVERIFY(files.mkpath("_files/3/7") && files.mkpath("_files/3/8") && files.mkpath("_files/5/7"));
    QFile note(files.filePath("_files/3/7/note.txt"));
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("x") == 1);
    // Closing writes the buffered byte to disk before the request moves the folder; the content is
    // compared in the trash later.
    note.close();

    f.request(Enums::RC_DeleteSubRecord, "3||;t3||;7||;");
    QCOMPARE(f.answer(), QStringLiteral("24:3"));
    QVERIFY(!files.exists("_files/3/7"));
    QVERIFY(files.exists("_files/3/8") && files.exists("_files/5/7"));
    QCOMPARE(trash.trashedNames(), QStringList{"7"});
    // The trash lists the folder under its last name, 7, which 5/7 would share; the original path
    // proves that it came from object 3.
    QCOMPARE(trash.originalPath("7"), QDir(files.filePath("_files/3/7")).absolutePath());
    QCOMPARE(fileContents(trash.trashedPath("7/note.txt")), QByteArray("x"));

    // A record without a files folder: nothing moves.
    f.host.answers.clear();
    // No row was inserted into t5, so record 1 does not exist either, and the deletion still
    // counts as a success.
    f.request(Enums::RC_DeleteSubRecord, "5||;t5||;1||;");
    QCOMPARE(f.answer(), QStringLiteral("24:5"));
    QVERIFY(files.exists("_files/5/7"));
    QCOMPARE(trash.trashedNames(), QStringList{"7"});
}

void tst_GermRecordWrites::deleteSubRecordFailure()
{
    EngineFixture f;
    build(f);
    // The table name is well formed, but no such table exists; the failure shows in the answer
    // alone, without a message.
    f.request(Enums::RC_DeleteSubRecord, "3||;t99||;1||;");
    QCOMPARE(f.answer(), QStringLiteral("24:-106"));
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_GermRecordWrites)
#include "tst_germrecordwrites.moc"
