/*
 * Runs list requests against the goods table and compares the replies in full, down to counts,
 * page number and cell separators. The helper goods() puts a section together, and the constant
 * detail adds a second one that prints the name of the selected record, which makes a selection
 * visible in the reply. The simple cases go through listProject::answer. The others build the
 * project themselves, because they change rows, compare the contents before and after, record SQL
 * statements or read the log, and there the setup has to precede the request under test.
 */
#include "core/logger.h"
#include "data/schema/projectschema.h"
#include "tests/support/data/listproject.h"
#include "tests/support/data/statementrecorder.h"
#include "tests/support/vsqliteconnection.h"

#include <QFile>

#include <QtTest>

// List sections "L" and "SL.<id>" over the goods of the list project: counts,
// page windows, the page of a record to select, sorts, filters, totals and
// link-path columns, and hostile sections that change nothing.
class tst_GermListPage : public QObject
{
    Q_OBJECT
private slots:
    void page_data();
    void page();
    void filters_data();
    void filters();
    void sorts_data();
    void sorts();
    void failures_data();
    void failures();
    void hostile_data();
    void hostile();
    void largeTable();
    void locatedFromEitherEnd_data();
    void locatedFromEitherEnd();
    void counts_data();
    void counts();
    void countKept_data();
    void countKept();
    void failingQueries_data();
    void failingQueries();
};

namespace
{
// A list section of goods with the record-id column first.
QString goods(const QString &columns, const QString &filter, const QString &window,
              const QString &sort, const QString &tag = QStringLiteral("L"))
{
    // Empty arguments still take up their place between the separators, so the pieces keep their
    // positions. Totals are an optional further piece, which the callers append themselves.
    return QStringList{"1", tag, "t1", columns, filter, window, sort}.join("||;");
}
// The detail section after a list: the name of the record the list selected.
const QString detail = QStringLiteral("|||1||;D1||;-1||;1||.1");
}

// A reply holds the tag, the number of records in the table, the number that pass the filter, the
// page number, the rows and, if asked for, the totals. Cells are joined by "||," and rows by
// "||:".
void tst_GermListPage::page_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    const QString idName = QStringLiteral("1||.0||:1||.1");
    const QString byName = QStringLiteral("0:1:ASC");
    QTest::newRow("whole list, no window")
        << goods(idName, "", "", byName) + detail
        << "L||;6||;6||;1||;1||,apple||:4||,apricot||:2||,banana||:3||,cherry||:5||,date 50%||:"
           "6||,elder|||D1||;apple";
    // The window is limit, then offset: limit 2 and offset 2 give page 2 / 2 + 1 = 2. The first
    // row of the page, banana, becomes the selected record.
    QTest::newRow("second page")
        << goods(idName, "", "2||,2", byName) + detail
        << "L||;6||;6||;2||;2||,banana||:3||,cherry|||D1||;banana";
    // Offset 10 with limit 2 is still reported as page 6, though the six records fill only three
    // pages. With no row to select, the detail is empty.
    QTest::newRow("window past the end selects nothing")
        << goods(idName, "", "2||,10", byName) + detail << "L||;6||;6||;6||;|||";
    // Cherry is at position 3 of the sorted list, counted from 0, so its page is 3 / 2 + 1 = 2 and
    // the requested offset 0 gives way. The detail shows cherry and not banana, the first row of
    // that page.
    QTest::newRow("record to select moves the window")
        << goods(idName, "100||,3||.-1", "2||,0", byName) + detail
        << "L||;6||;6||;2||;2||,banana||:3||,cherry|||D1||;cherry";
    QTest::newRow("record to select on the last, short page")
        << goods(idName, "100||,6||.-1", "4||,0", byName) + detail
        << "L||;6||;6||;2||;5||,date 50%||:6||,elder|||D1||;elder";
    // Record 3 does not pass the filter, so the requested window stands and the first row of that
    // page is selected instead.
    QTest::newRow("record to select left out by the filter")
        << goods(idName, "100||,3||.-1||:1||,1||.ap*", "1||,1", byName) + detail
        << "L||;6||;2||;2||;4||,apricot|||D1||;apricot";
    // Position is counted among the filtered records in the requested order: 10, 10, then 7.25 for
    // cherry, which is position 2 and thus page 3 at one row a page.
    QTest::newRow("record to select under a number filter, sorted down")
        << goods(idName, "100||,3||.-1||:2||,2||.>=5;", "1||,0", "1:2:DESC") + detail
        << "L||;6||;3||;3||;3||,cherry|||D1||;cherry";
    QTest::newRow("record to select without a window")
        << goods(idName, "100||,3||.-1", "", byName) + detail
        << "L||;6||;6||;1||;1||,apple||:4||,apricot||:2||,banana||:3||,cherry||:5||,date 50%||:"
           "6||,elder|||D1||;cherry";
    QTest::newRow("no record passes")
        << goods(idName, "1||,1||.zzz", "500||,0", byName) + detail << "L||;6||;0||;1||;|||";
    QTest::newRow("empty table")
        << "4||;L||;t4||;4||.0||:4||.1||;||;500||,0||;" + detail << "L||;0||;0||;1||;|||";
    QTest::newRow("sub-list tag comes back")
        << goods("1||.0", "", "", "", "SL.7") << "SL.7||;6||;6||;1||;1||:2||:3||:4||:5||:6";
    // Whole numbers come without decimals and the others without padding: 10, but 7.25.
    QTest::newRow("numbers as text")
        << goods("1||.2||:1||.0", "", "", "") << "L||;6||;6||;1||;3.5||,1||:10||,2||:7.25||,3||:"
                                                "10||,4||:1||,5||:0.1||,6";
    // A path names the link field, then the linked object and a field in it, and can go on through
    // a further link. Records 3 and 5 have no maker and alpha has no country; these cells stay
    // empty, but their separators remain.
    QTest::newRow("link-path columns")
        << goods("1||.0||:1||.6||,2||.1||:1||.6||,2||.2||,3||.1", "", "", "")
        << "L||;6||;6||;1||;1||,zeta||,norway||:2||,alpha||,||:3||,||,||:4||,zeta||,norway||:"
           "5||,||,||:6||,mid||,chile";
    // The record id stands last here, and the linked names must still reach the right rows and
    // their own column position.
    QTest::newRow("link path from the record-id column, not the first")
        << goods("1||.1||:1||.6||,2||.1||:1||.0", "1||,1||.ap*", "", "")
        << "L||;6||;2||;1||;apple||,zeta||,1||:apricot||,zeta||,4";
    // The sum is 3.5 + 10 + 7.25 + 10 + 1 + 0.1 = 31.85 over six records; the two rows on the page
    // would give only 13.5.
    QTest::newRow("totals over all filtered records, with decimals")
        << goods(idName, "", "2||,0", byName) + "||;2:1||:3:2"
        << "L||;6||;6||;1||;1||,apple||:4||,apricot||;31.85,14760105";
    // Three records have at least 5, and 10 + 7.25 + 10 = 27.25, although the page shows one of
    // them.
    QTest::newRow("totals under a filter")
        << goods("1||.0", "2||,2||.>=5;", "1||,0", "1:2:DESC") + "||;2:1"
        << "L||;6||;3||;1||;2||;27.25";
    // An empty totals piece adds nothing to the reply, not even a separator.
    QTest::newRow("empty totals list") << goods("1||.0", "", "1||,0", "") + "||;"
                                       << "L||;6||;6||;1||;1";
}

void tst_GermListPage::page()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QStringList messages;
    QCOMPARE(listProject::answer(Enums::RC_FormData, request, &messages), "4:" + answer);
    QCOMPARE(messages, QStringList());
}

void tst_GermListPage::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("ids");
    QTest::newRow("none") << "" << "1||:2||:3||:4||:5||:6";
    QTest::newRow("text contains, any case") << "1||,1||.AN" << "2";
    QTest::newRow("text prefix") << "1||,1||.ap*" << "1||:4";
    QTest::newRow("text keeps its wildcards") << "1||,1||.e_d" << "6";
    QTest::newRow("number range") << "2||,2||.>=5;<=10" << "2||:3||:4";
    QTest::newRow("number, one half") << "2||,2||.<5;" << "1||:5||:6";
    QTest::newRow("number without halves") << "2||,2||.>=5" << "1||:2||:3||:4||:5||:6";
    QTest::newRow("number, unequal") << "2||,2||.!=10;" << "1||:3||:5||:6";
    // Record 4 is found by this range and by the next filter, which ends at day 2460005, so that
    // is its day and both bounds are inclusive.
    QTest::newRow("day range") << "3||,3||.2460005;2460020" << "2||:3||:4";
    QTest::newRow("days up to") << "3||,3||.;2460005" << "1||:4";
    QTest::newRow("radio") << "8||,4||.red" << "1||:3||:6";
    QTest::newRow("radio with a quote") << "8||,4||.say \"hi\"" << "5";
    QTest::newRow("object link") << "10||,6||.10" << "1||:4";
    QTest::newRow("object link empty") << "10||,6||.-1" << "3||:5";
    QTest::newRow("choices, either") << "21||,5||.0||+a##c" << "1||:3||:4";
    QTest::newRow("choices, both") << "21||,5||.1||+a##b" << "1";
    QTest::newRow("choice with an underscore") << "21||,5||.0||+a_b" << "5";
    QTest::newRow("tags") << "1||.8||,8||.fresh,,sweet" << "1||:2||:4";
    QTest::newRow("record set") << "102||,2,4,6||.-1" << "2||:4||:6";
    QTest::newRow("field link, one hop") << "26||,7||.6||^2||^1||^1||^zet" << "1||:4";
    // The first hop only leads on to the next one, so its own condition can be left at zero and
    // empty; the last hop decides.
    QTest::newRow("field link, two hops")
        << "26||,7||.6||^2||^0||^0||^||*2||^3||^1||^1||^nor" << "1||:4";
    QTest::newRow("field link to an empty link")
        << "26||,7||.6||^2||^2||^10||^-1" << "3||:5";
    QTest::newRow("two items") << "1||,1||.ap*||:2||,2||.>=5;" << "4";
    // Only the item without a value is left out. The number filter next to it still applies, which
    // leaves records 2, 3 and 4.
    QTest::newRow("malformed item left out") << "1||,1||:2||,2||.>=5;" << "2||:3||:4";
}

void tst_GermListPage::filters()
{
    QFETCH(QString, filter);
    QFETCH(QString, ids);
    QStringList messages;
    // The expected count of filtered records is derived from the id list, so a new row needs only
    // its ids, and at least one of them.
    QCOMPARE(listProject::answer(Enums::RC_FormData, goods("1||.0", filter, "", ""), &messages),
             QStringLiteral("4:L||;6||;%1||;1||;%2").arg(ids.split("||:").size()).arg(ids));
    QCOMPARE(messages, QStringList());
}

void tst_GermListPage::sorts_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("ids");
    QTest::newRow("text descending") << "0:1:DESC" << "6||:5||:3||:2||:4||:1";
    // Records 2 and 4 both have 10 and keep ascending record order, although the key itself is
    // descending.
    QTest::newRow("number, ties by record") << "1:2:DESC" << "2||:4||:3||:1||:5||:6";
    QTest::newRow("through a link, empty links first") << "0:6:ASC:2:1" << "3||:5||:2||:6||:1||:4";
    QTest::newRow("link, then number") << "0:6:DESC:2:1||:1:2:ASC" << "1||:4||:6||:2||:5||:3";
    // The second key matters only for the tie at 10: record 4 has maker zeta and precedes record 2
    // with alpha, as names descend.
    QTest::newRow("number, then link") << "1:2:ASC||:0:6:DESC:2:1" << "6||:5||:1||:3||:4||:2";
    // Record 2 has a maker without a country, so it ties on the first key with 3 and 5, which have
    // no maker. The descending name then puts it ahead of them.
    QTest::newRow("two keys through the same link")
        << "1:6:ASC:2:2||:0:6:DESC:2:1" << "2||:3||:5||:1||:4||:6";
    QTest::newRow("two plain keys") << "0:4:ASC||:1:2:DESC" << "4||:3||:1||:6||:5||:2";
    QTest::newRow("key of two pieces") << "0:1" << "1||:2||:3||:4||:5||:6";
    QTest::newRow("three keys") << "0:1:ASC||:0:4:ASC||:1:2:ASC" << "1||:2||:3||:4||:5||:6";
}

void tst_GermListPage::sorts()
{
    QFETCH(QString, sort);
    QFETCH(QString, ids);
    QStringList messages;
    QCOMPARE(listProject::answer(Enums::RC_FormData, goods("1||.0", "", "", sort), &messages),
             "4:L||;6||;6||;1||;" + ids);
    QCOMPARE(messages, QStringList());
}

void tst_GermListPage::failures_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("message");
    const QString format = QStringLiteral("Wrong request format");
    QTest::newRow("window of one piece") << goods("1||.0", "", "500", "") << format;
    QTest::newRow("window of three pieces") << goods("1||.0", "", "5||,0||,1", "") << format;
    // The page number is the offset divided by the limit, plus one, so a limit below 1 has no
    // meaning and is refused.
    QTest::newRow("limit zero") << goods("1||.0", "", "0||,0", "") << format;
    QTest::newRow("negative limit") << goods("1||.0", "", "-5||,0", "") << format;
    QTest::newRow("negative offset") << goods("1||.0", "", "5||,-5", "") << format;
    QTest::newRow("no column") << goods("||:||,", "", "", "") << format;
    // A list needs at least one column of its own table, even when the linked columns are well
    // formed.
    QTest::newRow("only link-path columns") << goods("1||.6||,2||.1", "", "", "") << format;
    QTest::newRow("plain field no id") << goods("1||.0||:1||.x", "", "", "") << format;
    QTest::newRow("totals item of one piece") << goods("1||.0", "", "", "") + "||;2" << format;
    QTest::newRow("totals field no id") << goods("1||.0", "", "", "") + "||;f2:1" << format;
    // A broken link path has its own message, distinct from the one for a malformed plain column.
    QTest::newRow("link-path reference of one piece")
        << goods("1||.0||:1||.6||,2", "", "", "") << "Data read error";
    QTest::newRow("link-path reference of three pieces")
        << goods("1||.0||:1||.6||.1||,2||.1", "", "", "") << "Data read error";
}

void tst_GermListPage::failures()
{
    QFETCH(QString, request);
    QFETCH(QString, message);
    // The failed section answers empty, selects nothing, and the next one runs.
    QStringList messages;
    // What remains is the separator between two empty parts. The detail prints no name because the
    // failed list selected no record.
    QCOMPARE(listProject::answer(Enums::RC_FormData, request + detail, &messages),
             QStringLiteral("4:|||"));
    QCOMPARE(messages, QStringList{message});
}

void tst_GermListPage::hostile_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    // Three outcomes are expected. A malformed table, column, window or totals piece stops the
    // section with a message. A malformed filter or sort item is left out and the list answers as
    // if it had not been sent. A well-formed item with an odd value is compared as data and finds
    // no record.
    const QStringList format{QStringLiteral("Wrong request format")};
    const QStringList none;
    const QString all = QStringLiteral("L||;6||;6||;1||;1||:2||:3||:4||:5||:6");
    const QString noMatch = QStringLiteral("L||;6||;0||;1||;");
    const QString dropT2 = QStringLiteral("; DROP TABLE t2; --");
    QTest::newRow("list: table") << "1||;L||;t1" + dropT2 + "||;1||.0||;||;||;" << "" << format;
    QTest::newRow("list: table with a condition")
        << "1||;L||;t1 WHERE 1=1||;1||.0||;||;||;" << "" << format;
    QTest::newRow("list: column") << goods("1||.0 FROM t1" + dropT2, "", "", "") << "" << format;
    QTest::newRow("list: window") << goods("1||.0", "", "10||,0" + dropT2, "") << "" << format;
    QTest::newRow("list: totals") << goods("1||.0", "", "", "") + "||;2) FROM t1" + dropT2 + ":1"
                                  << "" << format;
    QTest::newRow("list: link-path object")
        << goods("1||.0||:1||.6||,2" + dropT2 + "||.1", "", "", "") << ""
        << QStringList{"Data read error"};
    QTest::newRow("list: sort field") << goods("1||.0", "", "", "0:1" + dropT2 + ":ASC") << all
                                      << none;
    QTest::newRow("list: sort direction")
        << goods("1||.0", "", "", "0:1:ASC" + dropT2) << all << none;
    QTest::newRow("list: sort linked object")
        << goods("1||.0", "", "", "0:6:ASC:2 UNION SELECT 1:1") << all << none;
    QTest::newRow("list: radio value")
        << goods("1||.0", "8||,4||.red\" OR \"1\"=\"1", "", "") << noMatch << none;
    QTest::newRow("list: text value")
        << goods("1||.0", "1||,1||.'; DELETE FROM t1; --", "", "") << noMatch << none;
    QTest::newRow("list: number half")
        << goods("1||.0", "2||,2||.>=0 OR 1=1;", "", "") << all << none;
    QTest::newRow("list: filter field id")
        << goods("1||.0", "1||,1) OR (1=1||.zzz", "", "") << all << none;
    QTest::newRow("list: record set")
        << goods("1||.0", "102||,2) OR (1=1||.-1", "", "") << all << none;
    // The malformed item selects nothing, so the window stays where it was requested, with records
    // 1 and 2 on page 1.
    QTest::newRow("list: record to select")
        << goods("1||.0", "100||,3 OR 1=1||.-1", "2||,0", "") << "L||;6||;6||;1||;1||:2" << none;
    // The table and card sections read the same kinds of pieces, so they are held to the same
    // rules here. A malformed value list costs a table section only that list, not its rows.
    QTest::newRow("table: table") << "1||;T||;t1" + dropT2 + "||;1||.0||;||;||;" << "" << format;
    QTest::newRow("table: value list object")
        << "1||;T||;t1||;1||.0||;||;||;2 UNION SELECT sql FROM sqlite_master:1:ASC"
        << "T||;6||;6||;||;1||:2||:3||:4||:5||:6" << none;
    QTest::newRow("table: value list direction")
        << "1||;T||;t1||;1||.0||;||;||;2:1:ASC" + dropT2
        << "T||;6||;6||;||;1||:2||:3||:4||:5||:6" << none;
    QTest::newRow("card: record id") << "1||;C||;1 OR 1=1||;P||,5||,1||,5||+0" << "" << format;
    QTest::newRow("card: block object") << "1||;C||;1||;P||,5" + dropT2 + "||,1||,5||+0" << ""
                                        << format;
    QTest::newRow("card: link field") << "1||;C||;1||;P||,5||,1 OR 1=1||,5||+0" << "" << format;
    QTest::newRow("card: column") << "1||;C||;1||;P||,5||,1||,5||+2 FROM t5" + dropT2 << ""
                                  << format;
}

void tst_GermListPage::hostile()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    QVERIFY(listProject::build(f));
    // The snapshot is taken before the request, and comparing it afterwards also catches a change
    // that the reply itself would not show.
    const QString before = listProject::contents(f);
    f.request(Enums::RC_FormData, request);
    QCOMPARE(f.answer(), "4:" + answer);
    QCOMPARE(f.host.messages, messages);
    QCOMPARE(listProject::contents(f), before);
}

// The record to select far behind the first pages of a table larger than one
// read: the window found is the one the page query then reads.
void tst_GermListPage::largeTable()
{
    EngineFixture f;
    QVERIFY(listProject::build(f));
    // The original goods have to go first, as the new records take ids from 1 upwards.
    QVERIFY(f.exec("DELETE FROM t1"));
    // Names run against the ids: record 20008 is called n04993, because 25001 - 20008 = 4993. An
    // order by name could not pass for the order by record.
    QVERIFY(f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
                   "INSERT INTO t1 (f0, f1, f2) SELECT i, printf('n%05d', 25001 - i), i % 7 FROM n"));
    // Sorted by f2 then by record: 3571 records have f2 = 0 and 3572 have
    // f2 = 1, so record 20008 (f2 = 2, the 2859th of its value) sits at
    // position 3571 + 3572 + 2858 = 10001, the second row of page 21.
    f.request(Enums::RC_FormData, goods("1||.0||:1||.2", "100||,20008||.-1", "500||,0", "1:2:ASC")
                                      + detail);
    const QString answer = f.answer();
    QVERIFY2(answer.startsWith("4:L||;25000||;25000||;21||;20001||,2||:20008||,2||:"),
             qPrintable(answer.left(60)));
    QVERIFY(answer.endsWith("|||D1||;n04993"));
    // The reply has two sections, so the list is cut out first; its fifth piece holds the rows.
    const QStringList rows = answer.section("|||", 0, 0).section("||;", 4, 4).split("||:");
    QCOMPARE(rows.size(), 500);
    // Records with the same f2 are 7 ids apart, so the last of 500 rows is 20001 + 499 * 7 =
    // 23494, still within f2 = 2.
    QCOMPARE(rows.last(), QStringLiteral("%1||,2").arg(20001 + 499 * 7));
}

void tst_GermListPage::locatedFromEitherEnd_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("filter");
    // The text key has an index that gives the ascending order (read from
    // both ends); descending, its ties by record id are sorted, as are the
    // other keys.
    QTest::newRow("indexed text") << "0:1:ASC" << "";
    QTest::newRow("indexed text, descending") << "0:1:DESC" << "";
    QTest::newRow("indexed text, filtered") << "0:1:ASC" << "2||,2||.>=2;";
    QTest::newRow("indexed text, then number") << "0:1:ASC||:1:2:DESC" << "";
    QTest::newRow("number") << "1:2:DESC" << "";
    QTest::newRow("through a link") << "0:6:DESC:2:1" << "";
    QTest::newRow("record id only") << "" << "";
}

// Texts with ties and empty ones: each record, wherever it sits, is found on
// the page the whole sorted list puts it on, and a record the filter leaves
// out moves no window.
void tst_GermListPage::locatedFromEitherEnd()
{
    QFETCH(QString, sort);
    QFETCH(QString, filter);
    EngineFixture f;
    QVERIFY(listProject::build(f));
    QVERIFY(f.exec("DELETE FROM t1"));
    // The remainder of 13 repeats names across the 60 records and each ninth one has none, so many
    // positions are settled by record id alone. The links likewise repeat over three makers, and
    // each fourth record has no link.
    QVERIFY(f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                   "INSERT INTO t1 (f0, f1, f2, f6) SELECT i, CASE WHEN i % 9 = 0 THEN NULL "
                   "ELSE 'w' || (i * 7 % 13) END, i % 5, CASE i % 4 WHEN 0 THEN NULL ELSE 9 + i % 4 END "
                   "FROM n"));
    // An empty string is the expected result. The first sort key can then be read through an
    // index, which the test needs to cover both ways of reaching a record.
    QCOMPARE(projectSchema::syncIndexes(f.project.db(), QStringLiteral("t1"), 1), QString());
    const QString where = filter.isEmpty() ? QString() : QStringLiteral("||:") + filter;
    // Without a window the list comes whole. Its order under the same filter and sort is the
    // reference for each page compared below.
    f.request(Enums::RC_FormData, goods("1||.0", filter, "", sort));
    QVERIFY(f.answer().startsWith("4:L||;"));
    const QStringList order = f.answer().section("||;", 4, 4).split("||:");
    // Guards the fallback page: with more than 30 rows, page 3 at seven a page has records. The
    // number filter leaves 36 of the 60.
    QVERIFY(order.size() > 30);
    const int limit = 7;
    for (int id = 1; id <= 60; ++id) {
        // Earlier answers are dropped so that the check below concerns this record's request
        // alone.
        f.host.answers.clear();
        f.request(Enums::RC_FormData,
                  goods("1||.0", QStringLiteral("100||,%1||.-1").arg(id) + where, "7||,14", sort));
        const int position = order.indexOf(QString::number(id));
        // A record at position 20 belongs to page 20 / 7 + 1 = 3, rows 14 to 20. One the filter
        // leaves out has position -1, and the requested offset 14 stands, which is page 3 as well.
        const int page = position < 0 ? 3 : position / limit + 1;
        const QString answer = f.answer();
        QVERIFY2(answer.section("||;", 3, 3) == QString::number(page), qPrintable(QString::number(id)));
        QCOMPARE(answer.section("||;", 4, 4), QStringList(order.mid((page - 1) * limit, limit)).join("||:"));
    }
}

void tst_GermListPage::counts_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("countStatements");
    const QString idName = QStringLiteral("1||.0||:1||.1");
    // Without a filter the two counts are equal, so one statement serves for both numbers in the
    // reply.
    QTest::newRow("no filter")
        << goods(idName, "", "2||,0", "0:1:ASC") << "L||;6||;6||;1||;1||,apple||:4||,apricot" << 1;
    QTest::newRow("no filter, sorted through a link")
        << goods("1||.0", "", "2||,0", "0:6:ASC:2:1") << "L||;6||;6||;1||;3||:5" << 1;
    // The item 100 only picks a record and restricts nothing, so it must not cost a second count.
    QTest::newRow("record to select only")
        << goods("1||.0", "100||,3||.-1", "2||,0", "") << "L||;6||;6||;2||;3||:4" << 1;
    QTest::newRow("filter") << goods(idName, "1||,1||.ap*", "", "0:1:ASC")
                            << "L||;6||;2||;1||;1||,apple||:4||,apricot" << 2;
    QTest::newRow("filter no record passes")
        << goods(idName, "1||,1||.zzz", "", "") << "L||;6||;0||;1||;" << 2;
}

// The table is counted once; the filtered records once more only under a filter.
void tst_GermListPage::counts()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(int, countStatements);
    EngineFixture f;
    QVERIFY(listProject::build(f));
    // Created after the project is built, so the statements that set up the tables are not among
    // those recorded.
    StatementRecorder recorder(f.project.db());
    QVERIFY(recorder.isRecording());
    f.request(Enums::RC_FormData, request);
    QCOMPARE(f.answer(), "4:" + answer);
    const QStringList counts = recorder.statements().filter("SELECT COUNT(*)");
    QCOMPARE(counts.size(), countStatements);
    // The unfiltered count comes first and carries no condition, join or sort.
    QCOMPARE(counts.first(), QStringLiteral("SELECT COUNT(*) FROM t1"));
}

void tst_GermListPage::countKept_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("countStatements");
    QTest::newRow("unchanged") << QStringList() << "6||;6" << 0;
    QTest::newRow("own insert") << QStringList{"INSERT INTO t1 (f0, f1) VALUES (50, 'zz')"} << "7||;7" << 1;
    // The prefix other: sends the step through the second connection, so the first one has to
    // notice a change it did not make itself.
    QTest::newRow("other connection's insert")
        << QStringList{"other:INSERT INTO t1 (f0, f1) VALUES (50, 'zz')"} << "7||;7" << 1;
    // The new table has the old name but no rows. A count kept by name alone would still say 6.
    QTest::newRow("table made anew, empty")
        << QStringList{"ALTER TABLE t1 RENAME TO t1_old", "CREATE TABLE t1 AS SELECT * FROM t1_old WHERE 0"}
        << "0||;0" << 1;
    // Counted inside a transaction that rolls back: not kept.
    QTest::newRow("rolled back") << QStringList{"BEGIN", "INSERT INTO t1 (f0, f1) VALUES (50, 'zz')", "list",
                                                "ROLLBACK"}
                                 << "6||;6" << 1;
}

// A page turn over an unchanged table does not count it again; any change
// the connection can see of its database, its own or another's, counts anew.
void tst_GermListPage::countKept()
{
    QFETCH(QStringList, change);
    QFETCH(QString, counts);
    QFETCH(int, countStatements);
    EngineFixture f;
    QVERIFY(listProject::build(f));
    const QString page = goods("1||.0", "", "2||,0", "0:1:ASC") + detail;
    // This first request does the counting whose result a later page turn may reuse.
    f.request(Enums::RC_FormData, page);
    QVERIFY2(f.answer().startsWith("4:L||;6||;6||;"), qPrintable(f.answer()));
    {
        // The second connection lives only in this block and is closed before the request that is
        // measured.
        VSQLiteConnection second(f.project.databasePath());
        QVERIFY(second.isOpen());
        for (const QString &step : change) {
            // A step called list asks for the page in the middle of the changes. In the rollback
            // case this happens while seven records are visible, and that number must not outlive
            // the transaction.
            if (step == QLatin1String("list")) {
                f.host.answers.clear();
                f.request(Enums::RC_FormData, page);
            } else if (step.startsWith(QLatin1String("other:"))) {
                QVERIFY(FixtureProject::exec(second.db(), step.mid(6)));
            } else {
                QVERIFY2(f.exec(step), qPrintable(step));
            }
        }
    }
    // Recording starts only now, so the count made by the first request and the one a list step
    // may cause are left out.
    StatementRecorder recorder(f.project.db());
    f.host.answers.clear();
    f.request(Enums::RC_FormData, page);
    // Only the start of the reply is compared, because the rows and the detail differ with the
    // change, while both counts are fixed.
    QVERIFY2(f.answer().startsWith("4:L||;" + counts + "||;"), qPrintable(f.answer()));
    QCOMPARE(recorder.statements().filter("SELECT COUNT(*)").size(), countStatements);
}

void tst_GermListPage::failingQueries_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("logged");
    // The counts succeed and stay in the reply. The page query alone fails, which leaves no rows,
    // no selected record and so an empty detail.
    QTest::newRow("page query") << goods("1||.0||:1||.99", "", "", "") + detail
                                << "L||;6||;6||;1||;|||" << "no such column: t1.f99";
    // The row survives a failing reference and only its cell is empty. A malformed path, in
    // contrast, fails the whole section.
    QTest::newRow("link-path reference") << goods("1||.0||:1||.6||,99||.1", "", "1||,0", "")
                                         << "L||;6||;6||;1||;1||," << "no such table: t99";
    // The totals are left out along with their separator, so the reply looks as if none had been
    // requested.
    QTest::newRow("totals") << goods("1||.0", "", "1||,0", "") + "||;99:1"
                            << "L||;6||;6||;1||;1" << "no such column: t1.f99";
}

// The user gets the answer without the failed part and no box; the SQL error
// goes to the general log.
void tst_GermListPage::failingQueries()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(QString, logged);
    EngineFixture f;
    QVERIFY(listProject::build(f));
    // The logger has to exist before the request so that the error has a log to go to; its path is
    // read back below.
    logger log;
    f.request(Enums::RC_FormData, request);
    QCOMPARE(f.answer(), "4:" + answer);
    // This separates a failing query from a malformed request, which does show a message.
    QCOMPARE(f.host.messages, QStringList());
    QFile file(log.logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains(logged.toUtf8()), qPrintable(log.logPath));
}

QTEST_GUILESS_MAIN(tst_GermListPage)
#include "tst_germlistpage.moc"
