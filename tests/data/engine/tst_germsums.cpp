/*
 * Checks two calculations that the engine makes from stored records: totals written into a parent
 * record, and a field value taken from the preceding record. Both requests may hold several
 * sections separated by "|||". The sum tests read the result from the invoice table, since a
 * successful answer carries no totals, while the tests for the preceding record compare the JSON
 * answer. Both share the rows inserted by build(), and their expected values follow from those
 * rows.
 */
#include "data/schema/projectschema.h"
#include "tests/support/data/enginefixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Invoices (object 1: number f1, total f2) with their lines (object 4: amount
// f1, invoice link f2), and payments (object 7: amount f1) linked to invoices
// through the link table t1_7 (f1 invoice, f2 payment).
class tst_GermSums : public QObject
{
    Q_OBJECT
private slots:
    void calcSum_data();
    void calcSum();
    void calcSumStopsAtFailure_data();
    void calcSumStopsAtFailure();
    void prevRecordData_data();
    void prevRecordData();
    void prevRecordReadFails();

private:
    static void build(EngineFixture &f)
    {
        omObject *invoices = f.project.addObject(1, QStringLiteral("Invoices"));
        f.project.addField(invoices, Enums::FT_String, 1);
        // The total is a string field, so a formatted sum such as 0.00 or 10.500 reads back with
        // its trailing zeros.
        f.project.addField(invoices, Enums::FT_String, 2);
        omObject *lines = f.project.addObject(4, QStringLiteral("Lines"));
        f.project.addField(lines, Enums::FT_Number, 1);
        f.project.addLink(lines, 2, 1);
        omObject *payments = f.project.addObject(7, QStringLiteral("Payments"));
        f.project.addField(payments, Enums::FT_Number, 1);
        QVERIFY(f.build());
        QVERIFY(projectSchema::createLinkTable(f.project.db(), 1, 7));
        QVERIFY(f.exec("INSERT INTO t1 (f0, f1, f2) VALUES (1, 'A-1', 'old'), (2, 'A-2', 'old'), "
                       "(3, 'A-3', NULL)"));
        // Invoice 1 has lines of 1.5 and 2.25, invoice 3 has one of 4, and invoice 2 has none.
        QVERIFY(f.exec("INSERT INTO t4 (f1, f2) VALUES (1.5, 1), (2.25, 1), (4, 3)"));
        QVERIFY(f.exec("INSERT INTO t7 (f0, f1) VALUES (1, 10), (2, 0.5), (3, 100)"));
        // Payments 1 and 2, worth 10 and 0.5, belong to invoice 2, and payment 3 to invoice 3.
        QVERIFY(f.exec("INSERT INTO t1_7 (f1, f2) VALUES (2, 1), (2, 2), (3, 3)"));
    }
};

void tst_GermSums::calcSum_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("totals");
    // A section of kind 1 gives the summed table and field, the link field, then the object, field
    // and record that take the sum, and the decimals. Here 1.5 + 2.25 is stored as 3.75 in f2 of
    // invoice 1.
    QTest::newRow("child records")
        << "1||;t4||;1||;2||;1||;2||;1||;2" << QStringList{"1|3.75", "2|old", "3|NULL"};
    // A sum over no rows is stored as 0.00 and replaces the old text, rather than leaving it or
    // writing NULL.
    QTest::newRow("no child records")
        << "1||;t4||;1||;2||;1||;2||;2||;2" << QStringList{"1|old", "2|0.00", "3|NULL"};
    // Kind 2 adds the link table with its payment column f2 and invoice column f1, which makes ten
    // parts. Invoice 2 gets 10 + 0.5 with one decimal, 10.5.
    QTest::newRow("through the link table")
        << "2||;t7||;1||;t1_7||;2||;1||;1||;2||;2||;1" << QStringList{"1|old", "2|10.5", "3|NULL"};
    // The second section holds an empty part after its kind; the parts are counted without it, or
    // the table name would be read from the wrong place. The decimals 0 and 3 turn the sums into 4
    // and 10.500.
    QTest::newRow("two sections, empty parts dropped")
        << "1||;t4||;1||;2||;1||;2||;3||;0|||2||;||;t7||;1||;t1_7||;2||;1||;1||;2||;2||;3"
        << QStringList{"1|old", "2|10.500", "3|4"};
}

void tst_GermSums::calcSum()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, totals);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_CalcSum, payload);
    QCOMPARE(f.answer(), QStringLiteral("26:"));
    QCOMPARE(f.rows("SELECT f0, f2 FROM t1 ORDER BY f0"), totals);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermSums::calcSumStopsAtFailure_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("answer");
    const QString format = QStringLiteral("-116:Wrong request format");
    // Kind 1 needs eight parts and kind 2 ten; one part fewer is a format error, not a missing
    // value with a default.
    QTest::newRow("seven parts") << "1||;t4||;1||;2||;1||;2||;2" << format;
    QTest::newRow("other kind") << "3||;t4||;1||;2||;1||;2||;2||;2" << format;
    QTest::newRow("kind 2 with nine parts") << "2||;t7||;1||;t1_7||;2||;1||;1||;2||;2" << format;
    QTest::newRow("decimals no number") << "1||;t4||;1||;2||;1||;2||;2||;two" << format;
    // The name t77 has the right form, so the request passes the format check and fails in the
    // database, which gives the other error text.
    QTest::newRow("read fails") << "1||;t77||;1||;2||;1||;2||;2||;2"
                                << "-116:Database operation failed";
    // The fifth part names the object that takes the sum; with 77 the sum can be read, but there
    // is no table t77 to store it in.
    QTest::newRow("write fails") << "1||;t4||;1||;2||;77||;2||;2||;2"
                                 << "-116:Database operation failed";
}

void tst_GermSums::calcSumStopsAtFailure()
{
    QFETCH(QString, failing);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    // The failing section stands between two good ones, for records 1 and 3. Record 3 would become
    // 4.00 if the work went on after the failure.
    f.request(Enums::RC_CalcSum, "1||;t4||;1||;2||;1||;2||;1||;2|||" + failing
                                     + "|||1||;t4||;1||;2||;1||;2||;3||;2");
    QVERIFY2(f.answer().startsWith(answer), qPrintable(f.answer()));
    // Requiring more than one further character means that something beyond a lone separator
    // follows the fixed text.
    if (answer.contains("Database"))
        QVERIFY2(f.answer().size() > answer.size() + 1, "the error text follows");
    // The first section keeps its sum; the failing one stores nothing over
    // record 2's value; the third never runs.
    QCOMPARE(f.rows("SELECT f0, f2 FROM t1 ORDER BY f0"),
             (QStringList{"1|3.75", "2|old", "3|NULL"}));
}

void tst_GermSums::prevRecordData_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    const QString failed = QStringLiteral("43:{\"error\":\"Database operation failed\"}");
    // The record before 3 is 2, whose f1 is A-2. The resultFid is handed back as it came, so the
    // sender can match the value to its field.
    QTest::newRow("record before")
        << R"({"type":6,"tname":"t1","recId":3,"sourceFid":1,"resultFid":5})"
        << R"(43:{"resultFid":5,"value":"A-2"})";
    // Record 1 exists but has none before it, which gives the value "0" and no error. The text "x"
    // shows that resultFid need not be a number.
    QTest::newRow("oldest record") << R"({"type":6,"tname":"t1","recId":1,"sourceFid":1,"resultFid":"x"})"
                                   << R"(43:{"resultFid":"x","value":"0"})";
    QTest::newRow("new record takes the last")
        << R"({"type":6,"tname":"t1","recId":-1,"sourceFid":1,"resultFid":5})"
        << R"(43:{"resultFid":5,"value":"A-3"})";
    // The last record, 3, has NULL in f2. That reads as empty text and stays distinct from the "0"
    // given when there is no preceding record.
    QTest::newRow("empty value") << R"({"type":6,"tname":"t1","recId":-1,"sourceFid":2,"resultFid":5})"
                                 << R"(43:{"resultFid":5,"value":""})";
    // Records 1 and 2 hold "old" in f2, and the later of them supplies A-2; without the shared
    // value it would be A-3.
    QTest::newRow("new record sharing a value")
        << R"({"type":6,"tname":"t1","recId":-1,"sourceFid":1,"resultFid":5,"depFid":2,"depFidVal":"old"})"
        << R"(43:{"resultFid":5,"value":"A-2"})";
    // The record before an existing one is the one created before it; the
    // shared value narrows only the choice for a new record.
    QTest::newRow("existing record ignores the shared value")
        << R"({"type":6,"tname":"t1","recId":2,"sourceFid":1,"resultFid":5,"depFid":2,"depFidVal":"none"})"
        << R"(43:{"resultFid":5,"value":"A-1"})";
    QTest::newRow("shared value held by none")
        << R"({"type":6,"tname":"t1","recId":-1,"sourceFid":1,"resultFid":5,"depFid":2,"depFidVal":"new"})"
        << R"(43:{"resultFid":5,"value":"0"})";
    QTest::newRow("other type") << R"({"type":1,"tname":"t1","recId":3,"sourceFid":1})" << "43:{}";
    // A section of another type still yields its own empty object, so the answer has as many
    // sections as the request.
    QTest::newRow("two sections")
        << R"({"type":6,"tname":"t1","recId":2,"sourceFid":1,"resultFid":1}|||{"type":2})"
        << R"(43:{"resultFid":1,"value":"A-1"}|||{})";
    // An existing record without a predecessor gives "0", but an unknown record 99 is an error.
    // One error object then replaces the whole answer, including the A-1 already found for the
    // first section.
    QTest::newRow("missing record, earlier sections dropped")
        << R"({"type":6,"tname":"t1","recId":2,"sourceFid":1,"resultFid":1}|||{"type":6,"tname":"t1","recId":99,"sourceFid":1})"
        << failed;
    QTest::newRow("bad table name")
        << R"({"type":6,"tname":"t1 WHERE 0","recId":2,"sourceFid":1})"
        << R"(43:{"error":"Wrong request format"})";
}

void tst_GermSums::prevRecordData()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_PrevRecData, payload);
    QCOMPARE(f.answer(), answer);
}

// The error text ends in the database's own wording, so the test parses the answer and checks the
// fixed start and the column name instead of comparing it whole.
void tst_GermSums::prevRecordReadFails()
{
    EngineFixture f;
    build(f);
    f.request(Enums::RC_PrevRecData, R"({"type":6,"tname":"t1","recId":2,"sourceFid":99})");
    QCOMPARE(f.host.answers.size(), 1);
    // The stored data is the JSON text without the request code that answer() puts in front, so it
    // can be parsed directly.
    const QJsonObject answer = QJsonDocument::fromJson(f.host.answers.first().data).object();
    QCOMPARE(answer.keys(), QStringList{"error"});
    const QString error = answer.value("error").toString();
    QVERIFY2(error.startsWith("Database operation failed ") && error.contains("f99"), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_GermSums)
#include "tst_germsums.moc"
