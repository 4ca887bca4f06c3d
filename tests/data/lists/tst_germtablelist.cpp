/*
 * Sends list requests through listProject::answer() and compares the full reply text and the
 * messages raised with the expected ones. goods() joins the seven parts of a request on object 1,
 * and detail adds a second section whose reply depends on the record the first one selects. Good
 * requests go out as RC_SelectData and must raise no message; bad ones go out as RC_SubListData
 * and must give an empty reply and one message. The first two numbers of a reply are the records
 * in the table and those that pass the filter.
 */
#include "tests/support/data/listproject.h"

#include <QtTest>

// Table-mode sections "T" over the goods of the list project: every filtered
// record, the value list of a linked object's field, totals, and the record
// the section selects for the next one.
class tst_GermTableList : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void failures_data();
    void failures();
};

namespace
{
QString goods(const QString &columns, const QString &filter, const QString &sort,
              const QString &values)
{
    return QStringList{"1", "T", "t1", columns, filter, sort, values}.join("||;");
}
const QString detail = QStringLiteral("|||1||;D1||;-1||;1||.1");
}

void tst_GermTableList::table_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    const QString idName = QStringLiteral("1||.0||:1||.1");
    const QString allByName = QStringLiteral(
        "1||,apple||:4||,apricot||:2||,banana||:3||,cherry||:5||,date 50%||:6||,elder");
    QTest::newRow("values ascending, no record selected")
        << goods(idName, "", "0:1:ASC", "2:1:ASC") + detail
        << "T||;6||;6||;alpha||:mid||:zeta||;" + allByName + "|||";
    QTest::newRow("values descending")
        << goods("1||.0", "", "", "2:1:DESC") << "T||;6||;6||;zeta||:mid||:alpha||;1||:2||:3||:4||:5||:6";
    // The filter leaves records 1 and 4, yet the list holds the numbers of all six, so the filter
    // has no say in the value list. 10 comes twice because equal numbers aren't merged.
    QTest::newRow("numbers as values, duplicates kept")
        << goods("1||.0", "1||,1||.ap*", "", "1:2:ASC") << "T||;6||;2||;0.1||:1||:3.5||:7.25||:10||:10||;1||:4";
    QTest::newRow("no value list") << goods(idName, "", "0:1:ASC", "") << "T||;6||;6||;||;" + allByName;
    QTest::newRow("value list of two pieces")
        << goods("1||.0", "", "", "2:1") << "T||;6||;6||;||;1||:2||:3||:4||:5||:6";
    QTest::newRow("value list with another direction")
        << goods("1||.0", "", "", "2:1:UP") << "T||;6||;6||;||;1||:2||:3||:4||:5||:6";
    // The id before -1 in the filter is the record wanted. Records 2, 4 and 3 pass here, 3 is
    // among them, and D1 answers cherry. The next case keeps the same rows but asks for 1, which
    // is filtered out, so nothing follows the last separator.
    QTest::newRow("record to select among the rows")
        << goods(idName, "100||,3||.-1||:2||,2||.>=5;", "1:2:DESC", "") + detail
        << "T||;6||;3||;||;2||,banana||:4||,apricot||:3||,cherry|||D1||;cherry";
    QTest::newRow("record to select left out")
        << goods(idName, "100||,1||.-1||:2||,2||.>=5;", "1:2:DESC", "") + detail
        << "T||;6||;3||;||;2||,banana||:4||,apricot||:3||,cherry|||";
    QTest::newRow("no record passes")
        << goods("1||.0", "1||,1||.zzz", "", "2:1:ASC") + detail << "T||;6||;0||;alpha||:mid||:zeta||;|||";
    QTest::newRow("empty table")
        << "4||;T||;t4||;4||.0||;||;||;2:1:ASC" + detail << "T||;0||;0||;||;|||";
    QTest::newRow("link-path column")
        << goods("1||.0||:1||.6||,2||.2||,3||.1", "10||,6||.10", "", "")
        << "T||;6||;2||;||;1||,norway||:4||,norway";
    // 18.35 is 0.1 + 1 + 7.25 + 10, the six numbers listed above without 3.5 and one 10, which
    // belong to the filtered-out records 1 and 4.
    QTest::newRow("totals over every filtered record")
        << goods("1||.0", "3||,3||.2460010;", "", "") + "||;2:1||:3:1"
        << "T||;6||;4||;||;2||:3||:5||:6||;18.35,9840100";
    // With nothing to add up, the total is an empty part, not 0.
    QTest::newRow("totals of no record")
        << goods("1||.0", "1||,1||.zzz", "", "") + "||;2:1" << "T||;6||;0||;||;||;";
}

void tst_GermTableList::table()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QStringList messages;
    QCOMPARE(listProject::answer(Enums::RC_SelectData, request, &messages), "5:" + answer);
    QCOMPARE(messages, QStringList());
}

void tst_GermTableList::failures_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("message");
    const QString format = QStringLiteral("Wrong request format");
    QTest::newRow("table name") << "1||;T||;x1||;1||.0||;||;||;" << format;
    QTest::newRow("no column") << goods("", "", "", "") << format;
    // Link paths are accepted only beside at least one plain column.
    QTest::newRow("only link-path columns") << goods("1||.6||,2||.1", "", "", "") << format;
    QTest::newRow("totals item") << goods("1||.0", "", "", "") + "||;2:1:3" << format;
    // A path step of three ids is reported as a read error, not as a format error.
    QTest::newRow("link-path reference")
        << goods("1||.0||:1||.6||,2||.1||.3", "", "", "") << "Data read error";
}

void tst_GermTableList::failures()
{
    QFETCH(QString, request);
    QFETCH(QString, message);
    QStringList messages;
    QCOMPARE(listProject::answer(Enums::RC_SubListData, request + detail, &messages),
             QStringLiteral("41:|||"));
    QCOMPARE(messages, QStringList{message});
}

QTEST_GUILESS_MAIN(tst_GermTableList)
#include "tst_germtablelist.moc"
