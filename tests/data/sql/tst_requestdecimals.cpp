/*
 * Tries number-of-decimals texts on requestDecimals::read() alone, then inside whole payloads for
 * the request codes 6, 25, 26, 27 and 28. Each handler row goes to a newly built shop and states
 * the answer, the host's message and the name customer 1 has afterwards. The customers after the
 * first are read before and after the request, so a stray write to them fails the row.
 */
#include "data/sql/requestdecimals.h"
#include "tests/support/data/resultproject.h"

#include <QtTest>

// Every handler that takes a number of decimals from its request, over the
// shop of ResultProject: a count beyond the engine's range is a malformed
// request, answered at once and without touching the database.
class tst_RequestDecimals : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void handlers_data();
    void handlers();

private:
    // Code 26: the sum of the orders of customer 1 into its name (f1), a text
    // that keeps the decimals as written.
    static QString sumSection(const QString &decimals)
    {
        // The count is the last of eight parts, so appending it is enough to vary it.
        return "1||;t2||;2||;1||;1||;1||;1||;" + decimals;
    }
    // Codes 27 and 28 with the main-table total of Limit.
    static QString rowsSection(const QString &decimals)
    {
        // Ten parts, with the count behind "4:" in the eighth: "2" gives "4:2". Handlers find
        // parts by position, so the empty ones have to stay.
        return QStringList{"1", "100", "1||.0||:1||.1", "f0||:Name||:Total||:Paid||:Due", "", "",
                           "", "4:" + decimals, "", ""}
            .join("||;");
    }
    // Starts from rowsSection() so that the two payloads differ by one part. split() keeps empty
    // parts by default; the new one goes in at index 3, before the column names, and moves the
    // count from the eighth to the ninth place.
    static QString postSection(const QString &decimals)
    {
        QStringList parts = rowsSection(decimals).split("||;");
        parts.insert(3, QString()); // no condition columns
        return parts.join("||;");
    }
};

void tst_RequestDecimals::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals"); // -1: refused
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("two") << "2" << 2;
    QTest::newRow("largest") << "99" << 99;
    // 99 above is the last count taken and 100 the first refused.
    QTest::newRow("one too many") << "100" << -1;
    QTest::newRow("ten million") << "10000000" << -1;
    // This one fits an int and is refused for its range alone; the next, one higher, does not fit
    // an int at all.
    QTest::newRow("int max") << "2147483647" << -1;
    QTest::newRow("beyond int") << "2147483648" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("no number") << "two" << -1;
    QTest::newRow("empty") << "" << -1;
    // QString::toInt() would take "+2" as 2, so the reader has to be stricter than that.
    QTest::newRow("sign only") << "+2" << -1;
}

void tst_RequestDecimals::read()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    // -7 is neither a count nor the -1 of the table. Finding it again after a refusal proves that
    // read() left its target alone.
    int read = -7;
    QCOMPARE(requestDecimals::read(text, &read), decimals >= 0);
    QCOMPARE(read, decimals >= 0 ? decimals : -7);
}

void tst_RequestDecimals::handlers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer"); // the whole answer, or its start ending in "*"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameOfAnn"); // customer 1's name afterwards

    // Refusals differ by code: 6 and 25 answer with the text and "||m;", 26 with -116, while 27
    // and 28 answer with their bare code and show a message.
    const QString modalFormat = "6:Wrong request format||m;";
    const QString sumFormat = "-116:Wrong request format";
    const QString box = "Wrong request format";
    // All lie outside 0 to 99; 100 and -1 are the nearest on either side.
    const QStringList refused{"100", "10000000", "1000000000", "2147483647", "-1"};
    QTest::newRow("generated number, 2") << 6 << "1||;t1||;2||;4||,1||,2"
                                         << "6:||m;2||;4||;201.00" << "" << "Ann";
    QTest::newRow("generated number, 99")
        << 6 << "1||;t1||;2||;4||,1||,99" << "6:||m;2||;4||;201." + QString(99, '0') << ""
        << "Ann";
    QTest::newRow("read values, 0") << 25 << "1||;t1||;2||;4||,1||,0" << "25:||m;2||;4||;201" << ""
                                    << "Ann";
    QTest::newRow("sum, 2") << 26 << sumSection("2") << "26:" << "" << "150.50";
    // 150.5 already has one decimal, so 98 zeros make it 99.
    QTest::newRow("sum, 99") << 26 << sumSection("99") << "26:" << "" << "150.5" + QString(98, '0');
    QTest::newRow("rows, 2") << 27 << rowsSection("2") << "27:4||;4||;1||;*" << "" << "Ann";
    QTest::newRow("rows with conditions, 2")
        << 28 << postSection("2") << "28:4||;4||;1||;*" << "" << "Ann";
    for (const QString &count : refused) {
        QTest::addRow("generated number, %s", qPrintable(count))
            << 6 << "1||;t1||;2||;4||,1||," + count << modalFormat << "" << "Ann";
        // The bad count is not the last item here: valid ones follow it, and the request must
        // still be refused as a whole.
        QTest::addRow("generated number in a group, %s", qPrintable(count))
            << 6 << "1||;t1||;2||;4||,1||," + count + "||,2||,1" << modalFormat << "" << "Ann";
        QTest::addRow("read values, %s", qPrintable(count))
            << 25 << "1||;t1||;2||;4||,1||," + count << "25:Wrong request format||m;" << ""
            << "Ann";
        QTest::addRow("sum, %s", qPrintable(count)) << 26 << sumSection(count) << sumFormat << ""
                                                    << "Ann";
        QTest::addRow("sum through a link table, %s", qPrintable(count))
            << 26 << "2||;t2||;2||;t1_2||;1||;2||;1||;1||;1||;" + count << sumFormat << "" << "Ann";
        QTest::addRow("rows, %s", qPrintable(count)) << 27 << rowsSection(count) << "27:" << box
                                                     << "Ann";
        QTest::addRow("rows with conditions, %s", qPrintable(count))
            << 28 << postSection(count) << "28:" << box << "Ann";
    }
    // The crashing requests as they arrived.
    QTest::newRow("generated number, as sent")
        << 6 << "1||;t1||;2||;2||,1||,2147483647" << modalFormat << "" << "Ann";
    QTest::newRow("sum, as sent") << 26 << "1||;t2||;2||;1||;1||;1||;1||;2147483647" << sumFormat
                                  << "" << "Ann";
}

void tst_RequestDecimals::handlers()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, nameOfAnn);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Customer 1 is left out because the sum rows change its name on purpose; that name is
    // compared by itself. The fixed order makes the two lists comparable.
    const QString others = "SELECT f0, f1, f2, f4, f5 FROM t1 WHERE f0 > 1 ORDER BY f0";
    const QStringList before = f.rows(others);

    f.request(Enums::RCode(code), payload);
    if (answer.endsWith('*'))
        QVERIFY2(f.answer().startsWith(answer.chopped(1)), qPrintable(f.answer()));
    else
        QCOMPARE(f.answer(), answer);
    // An empty column means no message at all, not one empty message.
    QCOMPARE(f.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.rows("SELECT f1 FROM t1 WHERE f0 = 1"), QStringList{nameOfAnn});
    QCOMPARE(f.rows(others), before);
}

QTEST_GUILESS_MAIN(tst_RequestDecimals)
#include "tst_requestdecimals.moc"
