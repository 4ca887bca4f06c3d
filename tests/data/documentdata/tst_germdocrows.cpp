/*
 * Sends document list and sub-list requests to the engine and compares the complete answer text,
 * so value order, separators and empty places all count. Every data row gets a new EngineFixture,
 * which build() fills with the same few records, and the expected strings can only be read against
 * those. The two tests of answered requests join their payload from parts and expect no host
 * message, while failures() takes finished payloads and compares the messages too.
 */
#include "data/schema/projectschema.h"
#include "tests/support/data/enginefixture.h"
#include "tests/support/data/ordersproject.h"

#include <QtTest>

// Orders (object 12: note f3, customer link f5) point at customers (object 20:
// name f7, city link f8), which point at cities (object 30: name f1). Orders
// and cities are also joined through the link table t12_30 (f1 order, f2 city).
class tst_GermDocRows : public QObject
{
    Q_OBJECT
private slots:
    void docList_data();
    void docList();
    void docSubList_data();
    void docSubList();
    void failures_data();
    void failures();

private:
    // QVERIFY by default returns from the function it stands in, so a failed insert ends this
    // helper only; the calling test is marked failed but still runs on.
    static void build(EngineFixture &f)
    {
        QVERIFY(buildOrdersProject(f));
        QVERIFY(projectSchema::createLinkTable(f.project.db(), 12, 30));
        QVERIFY(f.exec("INSERT INTO t30 (f0, f1) VALUES (1, 'Paris'), (2, 'Rome')"));
        QVERIFY(f.exec("INSERT INTO t20 (f0, f7, f8) VALUES (2, 'Ann', 1), (3, 'Bob', NULL)"));
        // The notes of orders 4 and 9 hold text that formatting could damage: double quotes, and a
        // %1 that a later QString::arg would replace. Both must come back as stored. Order 10 has
        // no customer and an empty note, so it gives an empty value in each column.
        QVERIFY(f.exec("INSERT INTO t12 (f0, f3, f5) VALUES (4, ?, 2), (5, 'x', 3), (9, ?, 2), "
                       "(10, '', NULL)",
                       {QStringLiteral("say \"hi\""), QStringLiteral("%1 ||x")}));
        QVERIFY(f.exec("INSERT INTO t12_30 (f0, f1, f2) VALUES (1, 4, 2), (2, 4, 1), (3, 5, 1)"));
    }
};

void tst_GermDocRows::docList_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("answer");
    // Key -1 carries the record id, key 7 the note and key 3 the customer's name reached through
    // f5. An answer gives each key its values for orders 4, 5, 9 and 10 in that order: key 3
    // yields Ann, Bob, Ann and an empty value, hence the trailing separator.
    const QString all = QStringLiteral("-1||,12||+0||:7||,12||+3||:3||,12||+5||.20||+7");
    QTest::newRow("ascending keys, id column left out")
        << all << "" << ""
        << "16:3||,Ann||.Bob||.Ann||.||:7||,say \"hi\"||.x||.%1 ||x||.";
    QTest::newRow("keys sent in another order")
        << "3||,12||+5||.20||+7||:7||,12||+3||:-1||,12||+0||:" << "" << ""
        << "16:3||,Ann||.Bob||.Ann||.||:7||,say \"hi\"||.x||.%1 ||x||.";
    QTest::newRow("only the id column and one field") << "-1||,12||+0||:2||,12||+5" << "" << ""
                                                      << "16:2||,2||.3||.2||.";
    // Order 5 stops at Bob, who has no city, and order 10 already at its missing customer. Both
    // keep an empty place, so later values stay lined up with their records.
    QTest::newRow("two links deep, empty links")
        << "-1||,12||+0||:1||,12||+5||.20||+8||.30||+1" << "" << ""
        << "16:1||,Paris||.||.Paris||.";
    QTest::newRow("a repeated key keeps the later spec")
        << "-1||,12||+0||:1||,12||+3||:1||,12||+5" << "" << "" << "16:1||,2||.3||.2||.";
    QTest::newRow("filtered") << all << "10||,5||.2" << ""
                              << "16:3||,Ann||.Ann||:7||,say \"hi\"||.%1 ||x";
    // The sort goes by the customer's name and not by the id stored in f5, giving orders 10, 4, 9,
    // 5. Both columns must follow that same order.
    QTest::newRow("sorted through a link, empty link first")
        << all << "" << "0:5:ASC:20:7" << "16:3||,||.Ann||.Ann||.Bob||:7||,||.say \"hi\"||.%1 ||x||.x";
    // With nothing selected each key is still listed with an empty value, whereas the sub-list
    // request below answers a bare "17:".
    QTest::newRow("no records") << all << "10||,5||.99" << "" << "16:3||,||:7||,";
}

void tst_GermDocRows::docList()
{
    QFETCH(QString, columns);
    QFETCH(QString, filter);
    QFETCH(QString, sort);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_DocList, QStringList{"12", columns, filter, sort}.join("||;"));
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermDocRows::docSubList_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("answer");
    QTest::newRow("records of a link field")
        << "t12" << "-1||,12||+0||:5||,12||+3||:6||,12||+5||.20||+8||.30||+1" << "10||,5||.2"
        << "17:5||,say \"hi\"||.%1 ||x||:6||,Paris||.Paris";
    // Steps in the sub-list's object read the link table, the next ones their own.
    QTest::newRow("equal-link sub-list")
        << "t12_30" << "-1||,12||+0||:1||,12||+2||:2||,12||+2||.30||+1" << "10||,1||.4"
        << "17:1||,2||.1||:2||,Rome||.Paris";
    QTest::newRow("no records") << "t12" << "-1||,12||+0||:5||,12||+3" << "10||,5||.99" << "17:";
}

void tst_GermDocRows::docSubList()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(QString, filter);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    // The object stays 12 even when the rows come from t12_30. The fifth part is left empty but
    // must be sent, since four parts are refused.
    f.request(Enums::RC_DocSubList, QStringList{"12", table, columns, filter, ""}.join("||;"));
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermDocRows::failures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    const QString format = QStringLiteral("-112:Wrong request format");
    const QStringList none;
    const QStringList readError{QStringLiteral("Data read error")};
    QTest::newRow("list, three parts") << 16 << "12||;-1||,12||+0||;" << format << none;
    // A bad plain spec answers the bare code and tells the host nothing; a bad chain step answers
    // a text that the host also receives as a message.
    QTest::newRow("list, plain spec with one id")
        << 16 << "12||;-1||,12||+0||:3||,12||;||;" << "-112:-112" << none;
    QTest::newRow("list, plain spec smuggled")
        << 16 << "12||;-1||,12||+0||:3||,12||+3 OR 1||;||;" << "-112:-112" << none;
    QTest::newRow("list, chain step with one id")
        << 16 << "12||;-1||,12||+0||:3||,12||+5||.20||;||;" << "-112:Data read error" << readError;
    // Key 3 has a broken chain and key 4 a broken plain spec. The plain error is the one answered,
    // without a message, although its key comes second.
    QTest::newRow("list, plain error before a chain error")
        << 16 << "12||;-1||,12||+0||:3||,12||+5||.20||:4||,12||;||;" << "-112:-112" << none;
    QTest::newRow("sub-list, four parts") << 17 << "12||;t12||;-1||,12||+0||;" << format << none;
    QTest::newRow("sub-list, table smuggled")
        << 17 << "12||;t12 WHERE 1||;-1||,12||+0||;||;" << format << none;
    QTest::newRow("sub-list, not a table") << 17 << "12||;orders||;-1||,12||+0||;||;" << format
                                           << none;
    QTest::newRow("sub-list, chain step smuggled")
        << 17 << "12||;t12||;-1||,12||+0||:3||,12||+5||.t20||+7||;||;" << "-112:Data read error"
        << readError;
}

void tst_GermDocRows::failures()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    build(f);
    f.request(Enums::RCode(code), payload);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
}

QTEST_GUILESS_MAIN(tst_GermDocRows)
#include "tst_germdocrows.moc"
