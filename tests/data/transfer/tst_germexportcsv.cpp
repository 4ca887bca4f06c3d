/*
 * Sends CSV export requests to the engine on a small orders database and compares the whole
 * answer, code and data in one string. On success the data is the file path, then the lines,
 * parted by CR LF, with ||: between cells. When no record matches, even the path is left out, and
 * a malformed request gets one fixed refusal text.
 */
#include "tests/support/data/enginefixture.h"
#include "tests/support/data/ordersproject.h"

#include <QtTest>

// Orders with their customers (tests/support/data/ordersproject.h).
class tst_GermExportCsv : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void failures_data();
    void failures();
    void manyRecordsWholeAndInOrder();

private:
    static void build(EngineFixture &f)
    {
        QVERIFY(buildOrdersProject(f));
        QVERIFY(f.exec("INSERT INTO t20 (f0, f7) VALUES (2, 'Ann'), (3, 'Bob')"));
        // The notes hold what could upset the output: quotes, a separator, both kinds of line end
        // and a text that looks like a marker of QString::arg(). Record 6 has no customer.
        QVERIFY(f.exec("INSERT INTO t12 (f0, f3, f5) VALUES (4, ?, 2), (5, ?, 3), (6, ?, NULL)",
                       {QStringLiteral("say \"hi\""), QStringLiteral("a;b\nc\r\nd"),
                        QStringLiteral("%1||x")}));
    }

    static QString request(const QString &columns, const QString &filter = QString(),
                           const QString &sort = QString())
    {
        // A payload has exactly seven parts. In the columns, ||: parts the items and ||, the steps
        // of one item: 12||.5||,20||.7 follows field 5 of object 12 to field 7 of object 20.
        return QStringList{"/tmp/out.csv", "t12", ";", "Note;Customer", columns, filter, sort}
            .join("||;");
    }
};

void tst_GermExportCsv::lines_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // The id column 12||.0 yields no cell. CR LF inside a note shrinks to LF, so a CR LF in the
    // answer can only end a line.
    QTest::newRow("quotes doubled, CR LF only between lines")
        << request("12||.0||:12||.3||:12||.5||,20||.7")
        << "14:/tmp/out.csv||;say \"\"hi\"\"||:Ann\r\na;b\nc\nd||:Bob\r\n%1||x||:";
    // Of the five items one is empty and one is the id, which leaves three cells a line; record 6
    // has them all empty.
    QTest::newRow("id column elsewhere, request order kept, empty items dropped")
        << request("12||.5||,20||.7||:||:12||.0||:12||.5||,20||.7||:12||.5")
        << "14:/tmp/out.csv||;Ann||:Ann||:2\r\nBob||:Bob||:3\r\n||:||:";
    // The value -1 finds the record whose link is NULL. Its only cell is empty, so a path with
    // nothing after it means one line, not none.
    QTest::newRow("filtered to the empty link")
        << request("12||.0||:12||.5||,20||.7", "10||,5||.-1", "") << "14:/tmp/out.csv||;";
    QTest::newRow("sorted descending through a link")
        << request("12||.0||:12||.5||,20||.7", "", "0:5:DESC:20:7")
        << "14:/tmp/out.csv||;Bob\r\nAnn\r\n";
    QTest::newRow("filter matching nothing") << request("12||.0||:12||.3", "10||,5||.99")
                                             << "14:";
    // The second item lacks its field id, which failures_data() expects to be refused; with no
    // matching record the empty answer comes instead.
    QTest::newRow("nothing matches before columns are read")
        << request("12||.0||:12", "10||,5||.99") << "14:";
}

void tst_GermExportCsv::lines()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_ExportCsv, payload);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermExportCsv::failures_data()
{
    QTest::addColumn<QString>("payload");
    const QString columns = QStringLiteral("12||.0||:12||.3");
    QTest::newRow("six parts") << "/tmp/out.csv||;t12||;;||;Note||;" + columns + "||;";
    QTest::newRow("eight parts") << request(columns) + "||;";
    QTest::newRow("table smuggled")
        << QStringList{"/tmp/out.csv", "t12 WHERE 1", ";", "", columns, "", ""}.join("||;");
    QTest::newRow("link table") << QStringList{"/tmp/out.csv", "t12_20", ";", "", columns, "", ""}
                                       .join("||;");
    QTest::newRow("item without a step") << request("12||.0||:||,");
    QTest::newRow("plain step with one id") << request("12||.0||:12");
    QTest::newRow("plain step smuggled") << request("12||.0||:12||.3 OR 1");
    QTest::newRow("chain step with one id") << request("12||.0||:12||.5||,20");
    QTest::newRow("chain step smuggled") << request("12||.0||:12||.5||,t20||.7");
}

void tst_GermExportCsv::failures()
{
    QFETCH(QString, payload);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_ExportCsv, payload);
    QCOMPARE(f.answer(), QStringLiteral("-115:Wrong request format"));
    QVERIFY(f.host.messages.isEmpty());
}

// More records than the engine reads at once: every record once, in order,
// each with its own link followed.
void tst_GermExportCsv::manyRecordsWholeAndInOrder()
{
    EngineFixture f;
    build(f);
    const int last = 10009;
    // The links run through 2, 3 and 4. arg() fills in %1 alone, because the percent sign in i % 3
    // is followed by a blank.
    QVERIFY(f.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO t12 (f0, f3, f5) SELECT i, 'n' || i, 2 + i % 3 FROM n")
                       .arg(last)));
    f.request(Enums::RC_ExportCsv, request("12||.0||:12||.3||:12||.5||,20||.7", "", "0:0:DESC"));
    QStringList lines;
    const QStringList names{"Ann", "Bob", ""}; // link 4 names nobody
    // The remainder that chose the link also picks the name: 10009 % 3 is 1, so link 3, Bob.
    for (int id = last; id >= 10; --id)
        lines << QStringLiteral("n%1||:%2").arg(id).arg(names.at(id % 3));
    // The records 6, 5 and 4 from build() close the descending list.
    lines << "%1||x||:" << "a;b\nc\nd||:Bob" << "say \"\"hi\"\"||:Ann";
    QCOMPARE(f.answer(), "14:/tmp/out.csv||;" + lines.join("\r\n"));
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_GermExportCsv)
#include "tst_germexportcsv.moc"
