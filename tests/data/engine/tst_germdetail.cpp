/*
 * Covers requests that read single records: detail cards, the value queries sent as RC_ReadModal,
 * and the values for document markers. Each test builds the orders project afresh, sends one
 * request and compares the answer. Card and value query tests also compare the host's messages,
 * because some failures are told to the host and others only written into the answer. Document
 * answers have no fixed item order, so they go through byKey() before they are compared.
 */
#include "tests/support/data/enginefixture.h"
#include "tests/support/data/ordersproject.h"

#include <QtTest>

// Orders (object 12: note f3, customer link f5) point at customers (object 20:
// name f7, city link f8), which point at cities (object 30: name f1).
class tst_GermDetail : public QObject
{
    Q_OBJECT
private slots:
    void detailCard_data();
    void detailCard();
    void detailCardFailures_data();
    void detailCardFailures();
    void valueQuery_data();
    void valueQuery();
    void docRecord_data();
    void docRecord();
    void docRecords();
    void docFailures_data();
    void docFailures();

private:
    // Marker answers come in no fixed order: key "||," value items by key.
    static QMap<QString, QString> byKey(const QString &items)
    {
        QMap<QString, QString> result;
        for (const QString &item : items.split(QStringLiteral("||:"), Qt::SkipEmptyParts)) {
            const int at = item.indexOf(QStringLiteral("||,"));
            result.insert(item.left(at), at < 0 ? QStringLiteral("<none>") : item.mid(at + 3));
        }
        return result;
    }

    static void build(EngineFixture &f)
    {
        QVERIFY(buildOrdersProject(f));
        QVERIFY(f.exec("INSERT INTO t30 (f0, f1) VALUES (1, 'Paris')"));
        QVERIFY(f.exec("INSERT INTO t20 (f0, f7, f8) VALUES (2, 'Ann', 1), (3, 'Bob', NULL), "
                       "(6, '', 1)"));
        // The note holds four double quotes in a row. Some answers halve them to two and others
        // keep all four, so the expected texts below show which rule each request follows.
        QVERIFY(f.exec("INSERT INTO t12 (f0, f3, f5) VALUES (4, ?, 2), (5, 'x', 3)",
                       {QStringLiteral("say \"\"\"\"hi")}));
    }
};

void tst_GermDetail::detailCard_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    // The tag D1 comes back in front, followed by one value per item in the order asked. The
    // second item goes from f5 to customer 2 and reads the name.
    QTest::newRow("column and one link")
        << "12||;D1||;4||;12||.3||:12||.5||,20||.7" << "4:D1||;say \"\"hi||,Ann";
    // The empty item in front leaves no place in the answer. The last item names table 20 directly
    // instead of going through f5 and yields the empty value after Paris.
    QTest::newRow("two links deep, empty items dropped")
        << "12||;D7||;4||;||:12||.5||,20||.8||,30||.1||:20||.7" << "4:D7||;Paris||,";
    QTest::newRow("link to nothing") << "12||;D1||;5||;12||.5||,20||.8||,30||.1" << "4:D1||;";
    QTest::newRow("same column twice") << "12||;D1||;5||;12||.3||:12||.3" << "4:D1||;x||,x";
    // Without a chosen record even the tag is missing. A record id that does not exist, as in the
    // row below, keeps the tag and gives one empty value per item.
    QTest::newRow("no record chosen") << "12||;D1||;-1||;12||.3" << "4:";
    QTest::newRow("record missing") << "12||;D1||;77||;12||.3||:12||.5||,20||.7"
                                    << "4:D1||;||,";
}

void tst_GermDetail::detailCard()
{
    QFETCH(QString, section);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_FormData, section);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermDetail::detailCardFailures_data()
{
    // These rows hold only the items; the test puts the same valid object, tag and record in
    // front. Where the first item is sound, the row shows that one bad item empties the complete
    // card.
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("message");
    QTest::newRow("item without parts") << "12||.3||:||," << "Data read error";
    QTest::newRow("one id") << "12||.3||:12" << "Wrong request format";
    QTest::newRow("three ids in a step") << "12||.5||.1||,20||.7" << "Wrong request format";
    QTest::newRow("table name smuggled") << "12||.3 OR 1" << "Wrong request format";
    QTest::newRow("path step smuggled") << "12||.5||,20 --||.7" << "Wrong request format";
}

void tst_GermDetail::detailCardFailures()
{
    QFETCH(QString, items);
    QFETCH(QString, message);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_FormData, "12||;D1||;4||;" + items);
    // The card is still answered, but empty and without its tag; the reason reaches the host as a
    // single message.
    QCOMPARE(f.answer(), QStringLiteral("4:"));
    QCOMPARE(f.host.messages, QStringList{message});
}

void tst_GermDetail::valueQuery_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // Kinds 1 and 4 read the same note, but kind 1 turns the four quotes into two while kind 4
    // leaves them as stored.
    QTest::newRow("values, quotes reduced")
        << "12||;t12||;1||;4||:3||:5" << "6:||m;1||;3||+say \"\"hi||:5||+2" << none;
    QTest::newRow("link record, quotes kept")
        << "12||;t12||;4||;4||:3" << "6:||m;4||;3||+say \"\"\"\"hi" << none;
    QTest::newRow("values of a missing record") << "12||;t12||;1||;99||:3||:5"
                                                << "6:||m;1||;3||+||:5||+" << none;
    // The same bad id is worded differently by kind: kind 1 calls it a read error, kind 4 a format
    // error.
    QTest::newRow("values, id no number") << "12||;t12||;1||;x||:3" << "6:Data read error||m;"
                                          << none;
    QTest::newRow("link record, id no number")
        << "12||;t12||;4||;x||:3" << "6:Wrong request format||m;" << none;
    QTest::newRow("values, table smuggled")
        << "12||;t12 WHERE 1||;1||;4||:3" << "6:Data read error||m;" << none;
    // An unknown column drops out together with its key, unlike a missing record, which keeps its
    // keys with empty values.
    QTest::newRow("values, missing column") << "12||;t12||;1||;4||:99" << "6:||m;1||;" << none;
    // Table 20, field 7 and record 2 lead to Ann, and the leading 9 is only handed back. A record
    // that is not a number gives an empty value here, not an error.
    QTest::newRow("link value") << "12||;||;3||;9||,20||,7||,2" << "6:||m;3||;9||;Ann" << none;
    QTest::newRow("link value, no record") << "12||;||;3||;9||,20||,7||,x"
                                           << "6:||m;3||;9||;" << none;
    QTest::newRow("link value, three items")
        << "12||;||;3||;9||,20||,7" << "6:Wrong request format||m;" << none;
    // Looks in table 20 for the record whose f7 is Ann and returns its f8, which is 1. The first
    // and last items come back unchanged.
    QTest::newRow("lookup") << "12||;||;5||;9||:20||:8||:7||:Ann||:1"
                            << "6:||m;5||;9||:1||:1" << none;
    // An empty key is a real search value: it finds customer 6, whose name is empty and whose city
    // is 1.
    QTest::newRow("lookup, empty key") << "12||;||;5||;9||:20||:8||:7||:||:0"
                                       << "6:||m;5||;9||:1||:0" << none;
    QTest::newRow("lookup, no match") << "12||;||;5||;9||:20||:8||:7||:Zed||:0"
                                      << "6:||m;5||;9||:||:0" << none;
    QTest::newRow("lookup, key bound") << "12||;||;5||;9||:20||:8||:7||:' OR 1=1 --||:0"
                                       << "6:||m;5||;9||:||:0" << none;
    QTest::newRow("lookup, five items")
        << "12||;||;5||;9||:20||:8||:7||:Ann" << "6:Wrong request format||m;" << none;
    // Each key has its own path starting at order 4. Key 2 goes through customer and city to
    // Paris, key 3 gives the raw link id 2, and the item x, which has no path, is left out.
    QTest::newRow("inputs")
        << "12||;||;8||;T||:4||:1||,12||+3||:2||,12||+5||.20||+8||.30||+1||:x||:3||,12||+5"
        << "6:||m;8||;T||:1||,say \"\"\"\"hi||:2||,Paris||:3||,2" << none;
    QTest::newRow("field link inputs, empty link")
        << "12||;||;9||;T||:5||:2||,12||+5||.20||+8||.30||+1" << "6:||m;9||;T||:2||," << none;
    QTest::newRow("inputs, record no number")
        << "12||;||;8||;T||:x||:1||,12||+3" << "6:Wrong request format||m;" << none;
    // For kinds 8 and 9 a bad path empties the answer and tells the host. Kinds 12 and 13 write
    // the error into the answer and leave the host alone.
    QTest::newRow("inputs, empty path") << "12||;||;9||;T||:4||:1||,||.||."
                                        << "6:" << QStringList{"Data read error"};
    QTest::newRow("inputs, malformed step") << "12||;||;8||;T||:4||:1||,12||+5||.20"
                                            << "6:" << QStringList{"Wrong request format"};
    QTest::newRow("path value") << "12||;||;12||;9||:12||+5||.20||+8||.30||+1||:4"
                                << "6:||m;12||;9||;Paris" << none;
    QTest::newRow("path cache, empty link") << "12||;||;15||;9||:12||+5||.20||+8||.30||+1||:5"
                                            << "6:||m;15||;9||;" << none;
    QTest::newRow("path value, two items")
        << "12||;||;12||;9||:12||+5" << "6:Wrong request format||m;" << none;
    QTest::newRow("path value, empty path")
        << "12||;||;12||;9||:||.||:4" << "6:Data read error||m;" << none;
    QTest::newRow("path value, step smuggled")
        << "12||;||;12||;9||:12||+5||.20||+7 --||:4" << "6:Wrong request format||m;" << none;
    // In this kind the path comes first, with its steps separated by "||,", then the record. Order
    // 4 leads to Ann, and the last two items return on either side of the name.
    QTest::newRow("path lookup") << "12||;||;13||;12||+5||,20||+7||:4||:9||:1"
                                 << "6:||m;13||;9||:Ann||:1" << none;
    QTest::newRow("path lookup, empty link")
        << "12||;||;13||;12||+5||,20||+8||,30||+1||:5||:9||:0" << "6:||m;13||;9||:||:0" << none;
    QTest::newRow("path lookup, three items")
        << "12||;||;13||;12||+5||:4||:9" << "6:Wrong request format||m;" << none;
    // Kinds 0 and 11 are refused outright: the answer is empty and the host receives the format
    // message.
    QTest::newRow("lock") << "12||;||;0||;4" << "6:" << QStringList{"Wrong request format"};
    QTest::newRow("unknown") << "12||;||;11||;4" << "6:" << QStringList{"Wrong request format"};
}

void tst_GermDetail::valueQuery()
{
    QFETCH(QString, section);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_ReadModal, section);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
}

using Values = QMap<QString, QString>;

void tst_GermDetail::docRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<Values>("values");
    QTest::newRow("record 4") << "4" << Values{{"1", "2"}, {"2", "Ann"}, {"3", "Paris"}};
    QTest::newRow("record 5") << "5" << Values{{"1", "3"}, {"2", "Bob"}, {"3", ""}};
    // A missing record still answers every key, with empty values.
    QTest::newRow("missing record") << "77" << Values{{"1", ""}, {"2", ""}, {"3", ""}};
}

void tst_GermDetail::docRecord()
{
    QFETCH(QString, record);
    // QFETCH needs the alias, because the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(Values, values);
    EngineFixture f;
    build(f);
    // Key 1 first asks the note, then the later marker with key 1 asks the link.
    f.request(Enums::RC_DocRecord, "12||;" + record
                                       + "||;Tag||;1||,12||+3||:2||,12||+5||.20||+7||:||:3||,"
                                         "12||+5||.20||+8||.30||+1||:1||,12||+5");
    const QString answer = f.answer();
    QVERIFY2(answer.startsWith(QStringLiteral("15:Tag||;")), qPrintable(answer));
    // The prefix "15:Tag||;" is nine characters long, so the items start at position 9. The
    // startsWith check has to pass first for that offset to hold.
    QCOMPARE(byKey(answer.mid(9)), values);
}

void tst_GermDetail::docRecords()
{
    EngineFixture f;
    build(f);
    // The run of six bars encloses an empty section, which is dropped, so three parts come back.
    // The last section starts at object 20 and reads a customer directly.
    f.request(Enums::RC_DocRecords,
              "12||;4||;1||,12||+3|||12||;5||;1||,12||+3||:2||,12||+5||.20||+7||||||20||;2||;5||,"
              "20||+7");
    const QString answer = f.answer();
    QVERIFY2(answer.startsWith(QStringLiteral("18:")), qPrintable(answer));
    const QStringList parts = answer.mid(3).split(QStringLiteral("|||"));
    QCOMPARE(parts.size(), 3);
    // The extra parentheses keep the commas of the braced map from being taken as further QCOMPARE
    // arguments.
    QCOMPARE(byKey(parts.at(0)), (Values{{"1", "say \"\"\"\"hi"}}));
    QCOMPARE(byKey(parts.at(1)), (Values{{"1", "x"}, {"2", "Bob"}}));
    QCOMPARE(byKey(parts.at(2)), (Values{{"5", "Ann"}}));
}

void tst_GermDetail::docFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // A request with too few parts answers the format text, while a bad path inside a complete
    // request answers the code twice.
    const QString format = QStringLiteral("-112:Wrong request format");
    QTest::newRow("record, three parts") << 15 << "12||;4||;Tag" << format;
    QTest::newRow("record, step without ids") << 15 << "12||;4||;Tag||;1||,12" << "-112:-112";
    QTest::newRow("record, linked step smuggled")
        << 15 << "12||;4||;Tag||;1||,12||+5||.t20||+7" << "-112:-112";
    QTest::newRow("records, short section")
        << 18 << "12||;4||;1||,12||+3|||12||;5" << format;
    // The first section is sound, yet the broken path in the second replaces the complete answer;
    // no partial values are sent.
    QTest::newRow("records, malformed path")
        << 18 << "12||;4||;1||,12||+3|||12||;5||;1||,12||+3||+4" << "-112:-112";
}

void tst_GermDetail::docFailures()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RCode(code), payload);
    QCOMPARE(f.answer(), answer);
}

QTEST_GUILESS_MAIN(tst_GermDetail)
#include "tst_germdetail.moc"
