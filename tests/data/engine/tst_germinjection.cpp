/*
 * Runs one request per data row on a fresh database of two small tables and checks three things:
 * the answer, the messages shown by the host and the unchanged database. The data rows put SQL
 * text into one part of an otherwise ordinary request, so a failing row names the handler and the
 * part at fault. The snapshot of the database has to be taken after the inserts and before the
 * request.
 */
#include "tests/support/data/enginefixture.h"

#include <QtTest>

// Hostile table names, ids and values against every handler that builds SQL:
// each request gets its handler's answer to a malformed request and leaves
// the database as it was.
class tst_GermInjection : public QObject
{
    Q_OBJECT
private slots:
    void hostilePayloads_data();
    void hostilePayloads();
};

void tst_GermInjection::hostilePayloads_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");

    // Three shapes of SQL text: a second statement after a semicolon, a condition with a comment
    // that cuts off the rest of the statement, and a condition that is true for any row.
    const QString dropTable = QStringLiteral("t2; DROP TABLE t1");
    const QString allRows = QStringLiteral("t1 WHERE 1=1 --");
    const QString orTrue = QStringLiteral("1 OR 1=1");
    const QStringList none;
    const QStringList writeError{QStringLiteral("Data write error")};
    const QStringList formatWarning{QStringLiteral("Wrong request format")};
    const QString calcFormat = QStringLiteral("-116:Wrong request format");
    const QString prevFormat = QStringLiteral("43:{\"error\":\"Wrong request format\"}");

    // The parts of an add are object, table, field values and reverse links. A refused add answers
    // with its bare code and shows the write error.
    QTest::newRow("add: table") << 9 << "1||;" + dropTable + "||;1||,x||;||;" << "9:" << writeError;
    QTest::newRow("add: field id") << 9 << "1||;t1||;1) SELECT 1 --||,x||;||;" << "9:" << writeError;
    QTest::newRow("add: reverse-link object")
        << 9 << "1||;t1||;1||,x||;" + orTrue + ":1:1:0||;" << "9:" << writeError;
    QTest::newRow("add: reverse-link field")
        << 9 << "1||;t1||;1||,x||;2:f1 = 0 --:1:0||;" << "9:" << writeError;
    QTest::newRow("edit: table") << 10 << "1||;" + allRows + "||;1||,x||;||;||;1" << "10:" << writeError;
    QTest::newRow("edit: field id")
        << 10 << "1||;t1||;1 = 'x', f2||,x||;||;||;1" << "10:" << writeError;
    // A refused save gives the same kind of empty answer as add and edit, but shows no message.
    QTest::newRow("save: table") << 40 << "1||;" + dropTable + "||;1||;1||,x" << "40:" << none;
    QTest::newRow("save: field id") << 40 << "1||;t1||;1||;" + orTrue + "||,x" << "40:" << none;
    // A bound record id matches no record: nothing changes, and the answer says so.
    QTest::newRow("save: record id bound") << 40 << "1||;t1||;" + orTrue + "||;1||,x"
                                           << "40:The record no longer exists. It may have been deleted by another user."
                                           << none;
    // Deletions report a refusal through the code -106 in the answer and leave the host's messages
    // empty.
    QTest::newRow("delete: table") << 11 << "1||;" + allRows + "||;1||;||;||;" << "11:-106" << none;
    QTest::newRow("delete: record ids") << 11 << "1||;t1||;1) OR (1=1||;||;||;" << "11:-106" << none;
    QTest::newRow("delete: back-reference ids")
        << 11 << "1||;t1||;1||;" + orTrue + ":1:1:x||;||;" << "11:-106" << none;
    QTest::newRow("delete: dependent table")
        << 11 << "1||;t1||;9||;||;||;" + dropTable + "||,1||,x" << "11:-106" << none;
    QTest::newRow("delete: dependent field")
        << 11 << "1||;t1||;9||;||;||;t2||," + orTrue + "||,x" << "11:-106" << none;
    QTest::newRow("delete sub-record: table") << 24 << "1||;" + dropTable + "||;1||;" << "24:-106" << none;
    // The filter's expected answer is the bare word none, with no code in front; the refusal shows
    // in the host's message instead.
    QTest::newRow("filter: object id")
        << 8 << "5;1 UNION SELECT 2;1;a" << "none" << formatWarning;
    QTest::newRow("filter: field id") << 8 << "5;1;1 OR 1=1 --;a" << "none" << formatWarning;
    QTest::newRow("tags: object id") << 30 << "k;1 UNION SELECT 2;1" << "30:" << none;
    QTest::newRow("tags: field id") << 30 << "k;1;f1 FROM t2 --" << "30:" << none;
    QTest::newRow("gateways: table") << 39 << dropTable + "||;f1" << "none" << none;
    QTest::newRow("gateways: link table") << 39 << "t1_2||;f1" << "none" << none;
    QTest::newRow("gateways: column") << 39 << "t1||;f1 FROM t2 --" << "none" << none;
    QTest::newRow("sum: summed table")
        << 26 << "1||;" + dropTable + "||;1||;2||;1||;2||;1||;2" << calcFormat << none;
    // The sixth part names the field that takes the sum, so this text would land in the UPDATE and
    // not in the SELECT.
    QTest::newRow("sum: stored field")
        << 26 << "1||;t1||;2||;2||;1||;2 = 0 --||;1||;2" << calcFormat << none;
    QTest::newRow("sum: link table")
        << 26 << "2||;t1||;2||;" + allRows + "||;1||;2||;1||;2||;1||;2" << calcFormat << none;
    QTest::newRow("previous: table")
        << 43 << R"({"type":6,"tname":"t1; DROP TABLE t2","recId":1,"sourceFid":1})" << prevFormat
        << none;
    QTest::newRow("previous: source field")
        << 43 << R"({"type":6,"tname":"t1","recId":1,"sourceFid":"1 FROM t2 --"})" << prevFormat
        << none;
    // The shared field matters just for a new record, hence recId -1 here; a negative field id is
    // refused although it is a number.
    QTest::newRow("previous: dependent field")
        << 43 << R"({"type":6,"tname":"t1","recId":-1,"sourceFid":1,"depFid":-3})" << prevFormat
        << none;
}

void tst_GermInjection::hostilePayloads()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);

    EngineFixture f;
    omObject *first = f.project.addObject(1, QStringLiteral("First"));
    f.project.addField(first, Enums::FT_String, 1);
    f.project.addField(first, Enums::FT_Number, 2);
    omObject *second = f.project.addObject(2, QStringLiteral("Second"));
    f.project.addField(second, Enums::FT_String, 1);
    QVERIFY(f.build());
    QVERIFY(f.exec("INSERT INTO t1 (f0, f1, f2) VALUES (1, 'a', 1), (2, 'b', 2)"));
    QVERIFY(f.exec("INSERT INTO t2 (f0, f1) VALUES (1, 'c')"));
    // The table names from sqlite_master reveal a dropped or added table, the rows a changed
    // value. The lambda holds the fixture by reference, so each call reads the database anew.
    const auto state = [&f] {
        return f.rows("SELECT name FROM sqlite_master ORDER BY name") + f.rows("SELECT * FROM t1")
               + f.rows("SELECT * FROM t2");
    };
    const QStringList before = state();

    // The data column is a plain int, which QFETCH reads without a registered enum type, so the
    // code is converted here.
    f.request(Enums::RCode(code), payload);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
    QCOMPARE(state(), before);
}

QTEST_GUILESS_MAIN(tst_GermInjection)
#include "tst_germinjection.moc"
