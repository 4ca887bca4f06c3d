/*
 * Checks the value queries that number, list and compare field values, all sent as RC_ReadModal.
 * The third part of the payload picks the kind: 2 for the next or last number, 6 for distinct
 * values, 7 for the duplicate check. Each row runs on a new project filled by build(), and even
 * refused queries report only inside the answer, never to the host.
 */
#include "tests/support/data/enginefixture.h"

#include <QtTest>

// Tickets (object 3: number f1, group f2, tag f4) and an empty object 6.
class tst_GermChecks : public QObject
{
    Q_OBJECT
private slots:
    void valueQuery_data();
    void valueQuery();

private:
    static void build(EngineFixture &f)
    {
        omObject *tickets = f.project.addObject(3, QStringLiteral("Tickets"));
        f.project.addField(tickets, Enums::FT_Number, 1);
        f.project.addField(tickets, Enums::FT_String, 2);
        f.project.addField(tickets, Enums::FT_String, 4);
        omObject *empty = f.project.addObject(6, QStringLiteral("Empty"));
        f.project.addField(empty, Enums::FT_Number, 1);
        QVERIFY(f.build());
        QVERIFY(f.exec("INSERT INTO t3 (f0, f1, f2, f4) VALUES (1, 4, 'A', 'b'), "
                       "(2, 11, 'B', 'a'), (3, 2, NULL, 'b'), (4, 9, '-1', NULL), "
                       "(5, 3, '', 'b')"));
    }
};

void tst_GermChecks::valueQuery_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    const QString format = QStringLiteral("6:Wrong request format||m;");
    // The highest f1 is 11, so the next number is 12. The third item sets the decimals: 2 gives
    // 12.00, 0 gives a plain 5 in the next row and 3 gives 0.000 further down.
    QTest::newRow("max+1") << "3||;t3||;2||;1||,1||,2" << "6:||m;2||;1||;12.00";
    QTest::newRow("max+1 in a group") << "3||;t3||;2||;1||,1||,0||,2||,A" << "6:||m;2||;1||;5";
    // The 10 follows from the 9 in record 4, whose group really holds '-1'. Without any group
    // condition the result would be 12.
    QTest::newRow("max+1, no group chosen")
        << "3||;t3||;2||;1||,1||,0||,2||,-1" << "6:||m;2||;1||;10";
    QTest::newRow("max+1, empty group") << "3||;t3||;2||;1||,1||,0||,2||,Z" << "6:||m;2||;1||;1";
    QTest::newRow("max+1, empty object") << "6||;t6||;2||;1||,1||,2" << "6:||m;2||;1||;1.00";
    // Read as SQL, this text would match every record and give 12; as a plain value it matches no
    // group, so numbering starts at 1.
    QTest::newRow("max+1, group value bound")
        << "3||;t3||;2||;1||,1||,0||,2||,' OR 1=1 --" << "6:||m;2||;1||;1";
    // The value comes from record 5, the newest id, and is neither the maximum nor raised by one.
    QTest::newRow("last") << "3||;t3||;2||;1||,2||,0" << "6:||m;2||;1||;3";
    QTest::newRow("last, no number") << "3||;t3||;2||;4||,2||,3||,2||,A" << "6:||m;2||;4||;0.000";
    QTest::newRow("missing column") << "3||;t3||;2||;99||,1||,0" << "6:||m;2||;99||;1";
    QTest::newRow("four items") << "3||;t3||;2||;1||,1||,0||,2" << format;
    QTest::newRow("other kind") << "3||;t3||;2||;1||,3||,0" << format;
    QTest::newRow("table smuggled") << "3||;t3 --||;2||;1||,1||,0" << format;
    // The missing value in record 4 comes first as an empty item, and b is listed once although
    // three records hold it.
    QTest::newRow("distinct") << "3||;||;6||;4||:3" << "6:||m;6||;4||:||,a||,b";
    QTest::newRow("distinct, missing table") << "3||;||;6||;4||:88" << "6:||m;6||;4||:";
    QTest::newRow("distinct, one item") << "3||;||;6||;4" << format;
    // The leading 2 is the record being saved, which must not count as its own duplicate. An empty
    // result means no clash; otherwise the answer names the clashing field.
    QTest::newRow("unique, only the saved record") << "3||;||;7||;2||:4||,a" << "6:||m;7||;";
    QTest::newRow("unique, another record too") << "3||;||;7||;1||:4||,b" << "6:||m;7||;4";
    // No record holds zz, record 1 holds A, and b would clash too, but the answer stops at field
    // 2.
    QTest::newRow("unique, first duplicate wins")
        << "3||;||;7||;0||:4||,zz||:2||,A||:4||,b" << "6:||m;7||;2";
    QTest::newRow("unique, empty value") << "3||;||;7||;0||:2||," << "6:||m;7||;2";
    QTest::newRow("unique, value bound") << "3||;||;7||;0||:2||,' OR ''='" << "6:||m;7||;";
    QTest::newRow("unique, pair without value") << "3||;||;7||;0||:4" << format;
}

void tst_GermChecks::valueQuery()
{
    QFETCH(QString, section);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_ReadModal, section);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_GermChecks)
#include "tst_germchecks.moc"
