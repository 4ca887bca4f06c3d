/*
 * Sends requests for filter start values, tag lists and gateway rows to the engine and compares
 * the text it answers along with the messages it shows. Each test has its own fixture, which
 * build() fills with customers, while the gateway table starts empty and is filled by the gateway
 * tests. The three requests treat malformed input and failed reads differently, and the tests pin
 * down which of them stay silent.
 */
#include "tests/support/data/enginefixture.h"

#include <QtTest>

// Customers (object 2: name f1, tags f2) and SMS gateways (object 6: name f1,
// key f2) answer filter start values, tag lists and gateway rows.
class tst_GermFilters : public QObject
{
    Q_OBJECT
private slots:
    void filterInit_data();
    void filterInit();
    void filterInitLookupFails();
    void tagList_data();
    void tagList();
    void tagListReadFails();
    void smsGateways_data();
    void smsGateways();
    void smsGatewaysAllRows();

private:
    static void build(EngineFixture &f)
    {
        omObject *customers = f.project.addObject(2, QStringLiteral("Customers"));
        f.project.addField(customers, Enums::FT_String, 1);
        f.project.addField(customers, Enums::FT_String, 2);
        omObject *gateways = f.project.addObject(6, QStringLiteral("Gateways"));
        f.project.addField(gateways, Enums::FT_String, 1);
        f.project.addField(gateways, Enums::FT_String, 2);
        QVERIFY(f.build());
        // The tags include blanks after a comma, repeats, a tag of one blank and a NULL, and Ann
        // occurs twice, as record 4 and as record 11.
        QVERIFY(f.exec("INSERT INTO t2 (f0, f1, f2) VALUES (4, 'Ann', 'red, blue'), "
                       "(9, 'Bob', 'blue,green'), (11, 'Ann', ' ,red'), (12, 'Eve', NULL)"));
    }
};

void tst_GermFilters::filterInit_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // Two customers are called Ann; the lower record, 4, is the answer.
    QTest::newRow("first match") << "10;2;1;Ann" << "8:10||:4" << none;
    QTest::newRow("no match") << "10;2;1;Zed" << "8:10||:-1" << none;
    QTest::newRow("two panels, two items")
        << "10;2;1;Bob||;11;2;1;Zed|||12;2;1;Ann" << "8:10||:9||;11||:-1|||12||:4" << none;
    // The text ends in an object and a record. No customer is called Zed and there is no record
    // 17, so the 17 can only have been taken from the request.
    QTest::newRow("ready record, database not asked") << "10;2;1;Zed##2##17" << "8:10||:17" << none;
    // Object 3 is not the object asked for, so the ready record is ignored and the text before the
    // markers, Bob, is looked up.
    QTest::newRow("ready record of another object") << "10;2;1;Bob##3##17" << "8:10||:9" << none;
    QTest::newRow("two markers looked up whole") << "10;2;1;Bob##2" << "8:10||:-1" << none;
    QTest::newRow("start text bound, not SQL") << "10;2;1;x' OR '1'='1" << "8:10||:-1" << none;
    // The extra semicolon makes five components. One such item costs the whole request, including
    // the well-formed panel before it.
    QTest::newRow("semicolon in start text")
        << "10;2;1;Ann|||10;2;1;A;nn" << "none" << QStringList{QStringLiteral("Wrong request format")};
    QTest::newRow("three components")
        << "10;2;1" << "none" << QStringList{QStringLiteral("Wrong request format")};
}

void tst_GermFilters::filterInit()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_FilterInit, payload);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
    if (!messages.isEmpty())
        QCOMPARE(f.host.messageKinds, QList<int>{1}); // a warning box
}

void tst_GermFilters::filterInitLookupFails()
{
    EngineFixture f;
    build(f);
    // Object 77 has no table, so the query itself fails. That gives message kind 0, while a
    // malformed request gives kind 1.
    f.request(Enums::RC_FilterInit, "10;77;1;Ann");
    QCOMPARE(f.answer(), QStringLiteral("none"));
    QCOMPARE(f.host.messages, QStringList{QStringLiteral("Database operation failed")});
    QCOMPARE(f.host.messageKinds, QList<int>{0});
}

void tst_GermFilters::tagList_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // Tags come in the order first met: red and blue from record 4, green from 9, then the blank
    // of record 11 trimmed to nothing, which is why the answer ends in a separator.
    QTest::newRow("trimmed, repeats dropped, blank tag once") << "ed;2;2" << "30:ed||;red||:blue||:green||:";
    QTest::newRow("empty components dropped") << ";ed;;2;2;" << "30:ed||;red||:blue||:green||:";
    QTest::newRow("names as tags, repeats dropped") << "k;2;1" << "30:k||;Ann||:Bob||:Eve";
    // A wrong number of components yields an empty list without a message, unlike the filter start
    // values.
    QTest::newRow("two components") << "ed;2" << "30:";
    QTest::newRow("four components") << "ed;2;2;1" << "30:";
}

void tst_GermFilters::tagList()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_TagList, payload);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermFilters::tagListReadFails()
{
    EngineFixture f;
    build(f);
    f.request(Enums::RC_TagList, "ed;77;2");
    QCOMPARE(f.answer(), QStringLiteral("none"));
    QCOMPARE(f.host.messages, QStringList{QStringLiteral("Database operation failed")});
}

void tst_GermFilters::smsGateways_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // The record id f0 leads each row although the request does not name it, and the missing key
    // of Beta becomes an empty cell.
    QTest::newRow("rows") << "t6||;f1,f2"
                          << "39:f0||+1||.f1||+Alpha||.f2||+k1||,f0||+2||.f1||+Beta||.f2||+";
    QTest::newRow("columns with blanks") << "t6||;f2, f1"
                                         << "39:f0||+1||.f2||+k1||.f1||+Alpha||,f0||+2||.f2||+||.f1||+Beta";
    QTest::newRow("one part") << "t6" << "none";
    QTest::newRow("three parts") << "t6||;f1||;f2" << "none";
    // A failed read looks the same as an empty table, and no message is shown either.
    QTest::newRow("read fails") << "t77||;f1" << "39:";
    QTest::newRow("empty table") << "t2||;f1" << "39:";
}

void tst_GermFilters::smsGateways()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    // The customers are removed so that the row "empty table" can read t2 as a table that exists
    // but has no records.
    QVERIFY(f.exec("DELETE FROM t2"));
    QVERIFY(f.exec("INSERT INTO t6 (f0, f1, f2) VALUES (1, 'Alpha', 'k1'), (2, 'Beta', NULL)"));
    f.request(Enums::RC_SmsGateways, payload);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermFilters::smsGatewaysAllRows()
{
    EngineFixture f;
    build(f);
    // The insert gives no f0, so SQLite numbers the records itself, from 1 to 300 in the order of
    // insertion.
    for (int i = 1; i <= 300; ++i)
        QVERIFY(f.exec("INSERT INTO t6 (f1) VALUES (?)", {QStringLiteral("G%1").arg(i)}));
    f.request(Enums::RC_SmsGateways, "t6||;f1");
    // All rows must arrive in a single answer; the checks on the count and on the last row would
    // catch a read that stops early.
    QCOMPARE(f.host.answers.size(), 1);
    const QStringList rows = QString::fromUtf8(f.host.answers.first().data).split("||,");
    QCOMPARE(rows.size(), 300);
    QCOMPARE(rows.last(), QStringLiteral("f0||+300||.f1||+G300"));
}

QTEST_GUILESS_MAIN(tst_GermFilters)
#include "tst_germfilters.moc"
