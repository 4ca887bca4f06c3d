/*
 * Builds a small database of goods, makers and countries and runs the SQL that Germ makes from
 * filter and sort texts against it, comparing the record ids that come back. The helper select()
 * chains the two steps: whereClause gives a condition with bound values, and orderClause takes
 * that in and returns the rest of the statement. Two more tests look at the condition itself, for
 * its placeholders and for values that try to read as SQL. The fixture is made anew before each
 * data row, so no row sees another's changes.
 */
#include "data/engine/germ.h"
#include "tests/support/data/enginefixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Goods (object 1): name f1, price f2, day f3, grade f4 (radio), colours f5
// (multiple choice), maker f6 (link to object 2), code f7 (composite), note f8,
// time f9. Makers (object 2): name f1, country f2 (link to object 3), opens f3
// (time). Countries (object 3): name f1. Times are stored "HHmm", or "HH:mm"
// as earlier cards wrote them.
class tst_GermClauses : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filter_data();
    void filter();
    void selectItem();
    void sort_data();
    void sort();
    void hostileValuesStayOutOfStatements_data();
    void hostileValuesStayOutOfStatements();

private:
    // The record ids a filter and sort select, in the order of the query.
    QString select(const QString &filter, const QString &sort, QString *error = nullptr)
    {
        // whereClause also reports a record to select through these two; select() ignores them,
        // and selectItem() is the test that reads them.
        int flag = -1;
        int id = -1;
        BoundSql where = Germ::whereClause(filter, flag, id, QStringLiteral("t1"));
        // whereClause returns a bare condition. An empty one has to stay empty here, or the
        // statement would end in a dangling WHERE.
        if (!where.isEmpty())
            where = QStringLiteral(" WHERE ") + where;
        // The condition goes into orderClause instead of being appended afterwards: the returned
        // text is everything that follows the table name, and its values are in the order of its
        // placeholders.
        const BoundSql tail =
            Germ::orderClause(QStringLiteral("t1"), sort, where, Germ::timeFieldsOf(&fixture->host));
        QSqlQuery query(fixture->project.db());
        QStringList ids;
        // Both failure returns are texts that no expected id list equals, so a statement that does
        // not run cannot pass for an empty result.
        if (!query.prepare(QStringLiteral("SELECT t1.f0 FROM t1") + tail.text)) {
            if (error)
                *error = query.lastError().text();
            return QStringLiteral("prepare failed");
        }
        for (const QVariant &value : tail.values)
            query.addBindValue(value);
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            return QStringLiteral("exec failed");
        }
        while (query.next())
            ids << query.value(0).toString();
        return ids.join(QLatin1Char(','));
    }

    std::unique_ptr<EngineFixture> fixture;
};

void tst_GermClauses::init()
{
    // QtTest calls init() before each data row, not just once for each test function, so the rows
    // share no database state.
    fixture = std::make_unique<EngineFixture>();
    EngineFixture &f = *fixture;
    omObject *goods = f.project.addObject(1, QStringLiteral("Goods"));
    f.project.addField(goods, Enums::FT_String, 1);
    f.project.addField(goods, Enums::FT_Number, 2);
    f.project.addField(goods, Enums::FT_Date, 3);
    f.project.addField(goods, Enums::FT_Radio, 4);
    f.project.addField(goods, Enums::FT_Combi, 5);
    f.project.addLink(goods, 6, 2);
    f.project.addField(goods, Enums::FT_Composite, 7);
    f.project.addField(goods, Enums::FT_Text, 8);
    f.project.addField(goods, Enums::FT_Time, 9);
    omObject *makers = f.project.addObject(2, QStringLiteral("Makers"));
    f.project.addField(makers, Enums::FT_String, 1);
    f.project.addLink(makers, 2, 3);
    f.project.addField(makers, Enums::FT_Time, 3);
    omObject *countries = f.project.addObject(3, QStringLiteral("Countries"));
    f.project.addField(countries, Enums::FT_String, 1);
    // The objects and fields must be registered before this call, because the inserts below
    // already use the tables t1, t2 and t3.
    QVERIFY(f.build());
    QVERIFY(f.exec("INSERT INTO t3 (f0, f1) VALUES (1, 'France'), (2, 'Italy')"));
    QVERIFY(f.exec("INSERT INTO t2 (f0, f1, f2, f3) VALUES (1, 'Acme', 2, '0945'), (2, 'Zeta', 1, '09:30')"));
    // The rows carry the edge cases the filters need: record 3 stores its empty link as -1 and
    // record 4 as NULL, and the marks % and _ occur inside real values. The grade with a quote is
    // bound, so it needs no escaping in the statement.
    QVERIFY(f.exec("INSERT INTO t1 (f0, f1, f2, f3, f4, f5, f6, f7, f8) VALUES "
                   "(1, 'Apple', 10, 100, 'A', '#red#', 1, 'c1', 'first note'),"
                   "(2, 'apricot', 20, 200, ?, '#red#green#', 2, 'c2', NULL),"
                   "(3, 'Banana', 5, 300, 'A', '#green#', -1, NULL, 'x'),"
                   "(4, 'cherry%', 15, NULL, NULL, '#50%#', NULL, NULL, NULL),"
                   "(5, 'Date_x', NULL, 150, 'B', NULL, 2, NULL, NULL)",
                   {QStringLiteral("B\"q")}));
    // As plain text '0945' sorts before '09:30', because a digit comes before a colon. Records 1
    // and 2 therefore change places if times are compared as stored.
    QVERIFY(f.exec("UPDATE t1 SET f9 = CASE f0 WHEN 1 THEN '09:30' WHEN 2 THEN '0945' WHEN 3 THEN '0915' "
                   "WHEN 4 THEN '10:00' ELSE '' END"));
}

void tst_GermClauses::cleanup()
{
    fixture.reset();
}

void tst_GermClauses::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("ids");
    // A malformed item is left out rather than matching nothing, so the rows with broken filters
    // expect the full list.
    const QString all = QStringLiteral("1,2,3,4,5");
    QTest::newRow("empty filter") << "" << all;
    QTest::newRow("empty items skipped") << "||:||:" << all;
    QTest::newRow("string contains, any case") << "1||,1||.AP" << "1,2";
    QTest::newRow("string prefix") << "1||,1||.ban*" << "3";
    QTest::newRow("prefix does not match inside") << "1||,1||.pple*" << "";
    QTest::newRow("contains matches inside") << "1||,1||.pple" << "1";
    // The underscore works as a LIKE wildcard here: a_r finds the "apr" of apricot. In a tag it is
    // an ordinary character.
    QTest::newRow("free text keeps wildcards") << "1||,1||.a_r" << "2";
    QTest::newRow("composite contains") << "9||,7||.C" << "1,2";
    QTest::newRow("text contains") << "4||,8||.note" << "1";
    QTest::newRow("tags, any of them") << "1||.8||,1||.cherry%,date_" << "4,5";
    // As a wildcard e_r would match the "err" in cherry%, so an empty result shows that the
    // underscore was escaped.
    QTest::newRow("tag wildcards are literal") << "1||.8||,1||.e_r" << "";
    QTest::newRow("tags all empty") << "1||.8||,1||.,," << all;
    QTest::newRow("number range") << "2||,2||.>=10;<20" << "1,4";
    QTest::newRow("number lower bound only") << "2||,2||.>10;" << "2,4";
    // Record 5 has no price and is missing from the result, since comparing NULL with 10 is not
    // true in SQL, not even for unequal.
    QTest::newRow("number not equal") << "2||,2||.;!=10" << "2,3,4";
    QTest::newRow("number decimals and sign") << "2||,2||.>-0.5;<=5.0" << "3";
    QTest::newRow("number without semicolon") << "2||,2||.>10" << all;
    QTest::newRow("number three halves") << "2||,2||.>1;<3;<4" << all;
    QTest::newRow("number bad operator") << "2||,2||.=>10;" << all;
    QTest::newRow("number not a number") << "2||,2||.>=ten;" << all;
    QTest::newRow("calculated uses numbers") << "24||,2||.<10;" << "3";
    // Bounds are inclusive: record 5 has day 150 and is found, while record 1 with day 100 is too
    // early and record 3 with day 300 too late.
    QTest::newRow("date range") << "3||,3||.150;250" << "2,5";
    QTest::newRow("date upper bound") << "3||,3||.;150" << "1,5";
    // Here a third part is ignored, whereas the number filter with three halves above is dropped
    // as a whole.
    QTest::newRow("date extra halves ignored") << "3||,3||.250;;9" << "3";
    QTest::newRow("date one half") << "3||,3||.150" << all;
    QTest::newRow("date not a day") << "3||,3||.1.5;" << all;
    QTest::newRow("radio value") << "8||,4||.A" << "1,3";
    QTest::newRow("radio value with quote") << "8||,4||.B\"q" << "2";
    // The first piece is the mode: 0 accepts a record with at least one of the choices, 1 asks for
    // all of them. Records 1 to 3 have red or green, and record 2 alone has both.
    QTest::newRow("choices any") << "21||,5||.0||+red##green" << "1,2,3";
    QTest::newRow("choices all") << "21||,5||.1||+red##green" << "2";
    QTest::newRow("choice with marks") << "21||,5||.0||+#green#" << "2,3";
    QTest::newRow("choice wildcard is literal") << "21||,5||.0||+50%" << "4";
    // An unescaped % would match the stored choices of records 1 to 4; taken literally, it is no
    // one's complete choice.
    QTest::newRow("choice percent alone") << "21||,5||.0||+%" << "";
    QTest::newRow("choices without mode") << "21||,5||.red" << all;
    QTest::newRow("linked record") << "10||,6||.2" << "2,5";
    // Both stored forms of an empty link count, the -1 of record 3 and the NULL of record 4.
    QTest::newRow("no linked record") << "10||,6||.-1" << "3,4";
    QTest::newRow("record set") << "102||,5,1,,3||.-1" << "1,3,5";
    QTest::newRow("record set with a bad id") << "102||,1,x||.-1" << all;
    QTest::newRow("items joined by AND") << "2||,2||.>=10;||:1||,1||.a" << "1,2";
    // The price passes only record 2 and the empty link only 3 and 4, so nothing is left. If the
    // two forms of an empty link were joined by OR without brackets, AND would bind tighter and
    // one of those records would slip in.
    QTest::newRow("empty link stays one condition") << "2||,2||.>=20;||:10||,6||.-1" << "";
    // A hop gives the link field, the linked object, a field there, the filter type and the value.
    // Zeta is maker 2, and goods 2 and 5 point at it.
    QTest::newRow("field link one hop") << "26||,9||.6||^2||^1||^1||^ze" << "2,5";
    // Only the condition of the last hop counts; the x in the first one has no effect. Italy is
    // country 2, maker 1 lies there, and goods 1 has that maker.
    QTest::newRow("field link two hops")
        << "26||,9||.6||^2||^2||^10||^x||*2||^3||^1||^1||^ital" << "1";
    // Both makers have a country, so records 3 and 4 are found because they have no maker at all.
    QTest::newRow("field link empty last link") << "26||,9||.6||^2||^2||^10||^-1" << "3,4";
    QTest::newRow("field link bad hop") << "26||,9||.6||^2||^1||^1" << all;
    QTest::newRow("field link bad id") << "26||,9||.6||^2x||^1||^1||^ze" << all;
    QTest::newRow("item of three pieces") << "1||,1||.a||,b" << all;
    QTest::newRow("target and value of three pieces") << "1||,1||.a||.b" << all;
    QTest::newRow("type not a number") << "x||,1||.a" << all;
    QTest::newRow("mode not a number") << "1||.y||,1||.a" << all;
    QTest::newRow("field id not a number") << "1||,1 OR 1||.a" << all;
}

void tst_GermClauses::filter()
{
    QFETCH(QString, filter);
    QFETCH(QString, ids);
    QString error;
    QCOMPARE(select(filter, QString(), &error), ids);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_GermClauses::selectItem()
{
    int flag = -1;
    int id = -1;
    // The item 100 adds no condition. It sets the flag to 0 and the id to 3, and the text holds
    // just the radio condition, with its value bound.
    const BoundSql where =
        Germ::whereClause(QStringLiteral("100||,3||.-1||:8||,4||.A"), flag, id, QStringLiteral("t1"));
    QCOMPARE(flag, 0);
    QCOMPARE(id, 3);
    QCOMPARE(where.text, QStringLiteral("t1.f4 == ?"));
    QCOMPARE(where.values, QVariantList{QStringLiteral("A")});

    // The first call has changed both, so they are reset to show that a malformed id leaves them
    // as the caller set them.
    flag = id = -1;
    QVERIFY(Germ::whereClause(QStringLiteral("100||,x||.-1"), flag, id, QStringLiteral("t1")).isEmpty());
    QCOMPARE(flag, -1);
    QCOMPARE(id, -1);
}

void tst_GermClauses::sort_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("ids");
    QTest::newRow("no sort keeps record order") << "" << "" << "1,2,3,4,5";
    // SQLite ranks NULL below all other values, so record 5 without a price comes last when
    // descending and would come first when ascending.
    QTest::newRow("numbers descending, empty last") << "" << "1:2:DESC" << "2,4,1,3,5";
    // In binary order capital letters precede small ones: Apple, Banana, Date_x, then apricot and
    // cherry%.
    QTest::newRow("binary text order") << "" << "1:1:ASC" << "1,3,5,2,4";
    QTest::newRow("equal values keep record order") << "" << "0:4:ASC" << "4,1,3,5,2";
    // Only the key is reversed. Records 1 and 3 share grade A and still appear in ascending record
    // order.
    QTest::newRow("equal values descending") << "" << "0:4:DESC" << "2,5,1,3,4";
    QTest::newRow("through a link, empty links first") << "" << "0:6:ASC:2:1" << "3,4,1,2,5";
    // Within the empty links 4 (price 15) precedes 3 (price 5), and within Zeta 2 (price 20)
    // precedes 5, which has no price.
    QTest::newRow("link then plain") << "" << "0:6:ASC:2:1||:1:2:DESC" << "4,3,1,2,5";
    QTest::newRow("plain then link") << "" << "0:4:ASC||:0:6:DESC:2:1" << "4,1,3,5,2";
    QTest::newRow("two plain keys") << "" << "0:4:DESC||:1:2:ASC" << "2,5,3,1,4";
    // Both keys read object 2 through f6; if its table were brought in twice under one name, the
    // column references would be ambiguous.
    QTest::newRow("two links to one object") << "" << "0:6:DESC:2:1||:0:6:ASC:2:2" << "2,5,1,3,4";
    QTest::newRow("sort with filter") << "2||,2||.>=10;" << "1:2:ASC" << "1,4,2";
    QTest::newRow("link sort with filter") << "8||,4||.A" << "0:6:DESC:2:1" << "1,3";
    // 09:15 (3), 09:30 (1), 09:45 (2), 10:00 (4); record 5 has no time.
    QTest::newRow("times of both stored forms") << "" << "0:9:ASC" << "5,3,1,2,4";
    QTest::newRow("times descending") << "" << "0:9:DESC" << "4,2,1,3,5";
    QTest::newRow("times in binary order") << "" << "1:9:ASC" << "5,3,1,2,4";
    // Maker 2 opens at 09:30 and maker 1 at 0945, so goods 2 and 5 precede 1. Compared as stored
    // text, 1 would come first.
    QTest::newRow("times through a link") << "" << "0:6:ASC:2:3" << "3,4,2,5,1";
    QTest::newRow("key of two pieces") << "" << "0:2" << "1,2,3,4,5";
    QTest::newRow("bad direction") << "" << "1:2:DOWN" << "1,2,3,4,5";
    QTest::newRow("direction with more text") << "" << "1:2:DESC;DROP TABLE t1" << "1,2,3,4,5";
    QTest::newRow("three keys") << "" << "1:2:ASC||:1:3:ASC||:1:4:ASC" << "1,2,3,4,5";
    QTest::newRow("bad linked object") << "" << "0:6:ASC:t2:1" << "1,2,3,4,5";
    // The keys are accepted or refused together: the valid price key is dropped along with the
    // malformed one.
    QTest::newRow("one bad key drops both") << "" << "1:2:DESC||:0:x:ASC" << "1,2,3,4,5";
}

void tst_GermClauses::sort()
{
    QFETCH(QString, filter);
    QFETCH(QString, sort);
    QFETCH(QString, ids);
    QString error;
    QCOMPARE(select(filter, sort, &error), ids);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(fixture->rows("SELECT COUNT(*) FROM t1"), QStringList{"5"});
}

void tst_GermClauses::hostileValuesStayOutOfStatements_data()
{
    QTest::addColumn<QString>("filter");
    // The fragment that must not turn up in the statement text; for some rows it is just the
    // telling part of the filter value.
    QTest::addColumn<QString>("value");
    QTest::newRow("string quote") << "1||,1||.x\" OR 1=1 --" << "x\" OR 1=1 --";
    QTest::newRow("string single quote") << "1||,1||.x' OR '1'='1" << "x' OR '1'='1";
    QTest::newRow("radio quote") << "8||,4||.\" OR \"\"=\"" << "\" OR \"\"=\"";
    QTest::newRow("link value") << "10||,6||.1 OR 1=1" << "1 OR 1=1";
    QTest::newRow("choice") << "21||,5||.0||+x') OR 1=1 --" << "x') OR 1=1 --";
    QTest::newRow("tag") << "1||.8||,1||.a\"); DROP TABLE t1; --" << "DROP TABLE";
    QTest::newRow("field link value") << "26||,9||.6||^2||^1||^1||^\" OR 1=1 --" << "OR 1=1";
}

void tst_GermClauses::hostileValuesStayOutOfStatements()
{
    QFETCH(QString, filter);
    QFETCH(QString, value);
    int flag = -1;
    int id = -1;
    const BoundSql where = Germ::whereClause(filter, flag, id, QStringLiteral("t1"));
    // The item has to be accepted as data. Had it been dropped as malformed, the condition would
    // be empty and the query below would return all five records.
    QVERIFY(!where.isEmpty());
    QVERIFY2(!where.text.contains(value), qPrintable(where.text));
    QString error;
    // Bound as a value, the text equals or occurs in no stored one, so no record comes back and no
    // SQL error arises.
    QCOMPARE(select(filter, QString(), &error), QString());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(fixture->rows("SELECT COUNT(*) FROM t1"), QStringList{"5"});
}

QTEST_GUILESS_MAIN(tst_GermClauses)
#include "tst_germclauses.moc"
