// The cross table's layout without widgets: keys, columns, duplicate rows,
// sums, titles and their reading back, cell colours.
#include "runtime/linklists/linkcrosstable.h"

#include <QDate>
#include <QLocale>
#include <QtTest>

using namespace linkCrossTable;

namespace {

// Days travel through the table as Julian day numbers: neighbouring dates differ by exactly 1, and
// the tests use 0 for "no date".
qint64 jd(int year, int month, int day)
{
    return QDate(year, month, day).toJulianDay();
}

// The common starting point; a test changes just the fields it is about. The year is the one whose
// days get the short title, so 3 March 2024 shows as "03.03" with the default.
Options dateOptions(int year = 2024)
{
    Options o;
    o.columnIsDate = true;
    o.ascending = true;
    o.emptyColumns = true;
    o.hasValue = true;
    // Must match the four fields of the test records. leftOutRecords shows what happens otherwise:
    // a record with three or five fields is dropped.
    o.cellCount = 4;
    o.currentYear = year;
    o.dayMonthFormat = QStringLiteral("dd.MM");
    o.fullFormat = QStringLiteral("dd.MM.yyyy");
    return o;
}

// "id||,day||,row||,value" records.
QStringList answer(const QList<QStringList> &records)
{
    QStringList items;
    for (const QStringList &cells : records)
        items << cells.join(QStringLiteral("||,"));
    return items;
}

// Goes from text through readRecords to build, so each test covers reading and layout together. A
// record that readRecords drops never reaches the layout. rowValues can add rows of their own only
// when emptyRows is on, as rowKeys shows.
Grid grid(const QList<QStringList> &records, const Options &o, const QStringList &rowValues = {})
{
    return build(readRecords(answer(records), o), rowValues, o);
}

// The ids in one cell; an empty list is an empty cell. QList::at() does not accept an index out of
// range, so a test compares the titles first to be sure the row and column exist.
QStringList cell(const Grid &g, int row, int column)
{
    return g.ids.at(row).at(column);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name and is not a test itself.
class tst_LinkCrossTable : public QObject
{
    Q_OBJECT

private slots:
    void titleToDay_data();
    void titleToDay();
    void dayTitles();
    void valueTexts();
    void workedExample();
    void columnOrderAndSpan_data();
    void columnOrderAndSpan();
    void duplicateRows();
    void groupedSums();
    void rowKeys();
    void leftOutRecords();
    void cellColours();
};

void tst_LinkCrossTable::titleToDay_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("dayMonth");
    QTest::addColumn<QString>("result");
    QTest::newRow("day and month") << "03.03" << 2025 << "dd.MM" << QString::number(jd(2025, 3, 3));
    QTest::newRow("29 February, leap year") << "29.02" << 2024 << "dd.MM" << QString::number(jd(2024, 2, 29));
    QTest::newRow("29 February, leap 2028") << "29.02" << 2028 << "dd.MM" << QString::number(jd(2028, 2, 29));
    // 2023 has no 29 February, so the title cannot become a day and comes back as it was. The same
    // title in 2024 and 2028 gives a number.
    QTest::newRow("29 February, plain year") << "29.02" << 2023 << "dd.MM" << "29.02";
    QTest::newRow("month first") << "02/29" << 2024 << "MM/dd" << QString::number(jd(2024, 2, 29));
    // The full format takes its year from the title: 2019 wins over the 2024 passed in.
    QTest::newRow("full date") << "15.06.2019" << 2024 << "dd.MM" << QString::number(jd(2019, 6, 15));
    // The title of the column without a date stays text; it is not turned back into 0.
    QTest::newRow("dash") << " - " << 2024 << "dd.MM" << " - ";
    QTest::newRow("other text") << "Room 1" << 2024 << "dd.MM" << "Room 1";
}

void tst_LinkCrossTable::titleToDay()
{
    QFETCH(QString, title);
    QFETCH(int, year);
    QFETCH(QString, dayMonth);
    QFETCH(QString, result);
    // The full format has to follow the same order and separator as the short one, otherwise the
    // month-first row would mix two notations.
    const QString full = dayMonth == "MM/dd" ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd.MM.yyyy");
    // The namespace is spelled out because inside the class the plain name finds the test slot,
    // which hides the function.
    QCOMPARE(linkCrossTable::titleToDay(title, year, dayMonth, full), result);
}

void tst_LinkCrossTable::dayTitles()
{
    // Only the current year's days drop the year. The next two lines check one day on either side
    // of 2024, both with the year written out.
    QCOMPARE(dayTitle(jd(2024, 3, 3), 2024, "dd.MM", "dd.MM.yyyy"), QStringLiteral("03.03"));
    QCOMPARE(dayTitle(jd(2023, 12, 31), 2024, "dd.MM", "dd.MM.yyyy"), QStringLiteral("31.12.2023"));
    QCOMPARE(dayTitle(jd(2025, 1, 1), 2024, "dd.MM", "dd.MM.yyyy"), QStringLiteral("01.01.2025"));
    QCOMPARE(dayTitle(0, 2024, "dd.MM", "dd.MM.yyyy"), QStringLiteral(" - "));
    // A title reads back to its own day.
    for (qint64 day : {jd(2024, 2, 29), jd(2019, 6, 15)}) {
        // Covers both title forms: 29 February 2024 becomes "29.02" and gets its year back from
        // the argument, 15 June 2019 becomes "15.06.2019" and carries its own.
        const QString title = dayTitle(day, 2024, "dd.MM", "dd.MM.yyyy");
        QCOMPARE(linkCrossTable::titleToDay(title, 2024, "dd.MM", "dd.MM.yyyy"), QString::number(day));
    }
}

void tst_LinkCrossTable::valueTexts()
{
    QCOMPARE(timeText("0930"), QStringLiteral("09:30"));
    QCOMPARE(timeText(""), QString());
    // Type 5 gives the same form as timeText, with empty input staying empty instead of becoming
    // ":".
    QCOMPARE(valueText("1745", 5), QStringLiteral("17:45"));
    QCOMPARE(valueText("", 5), QString());
    // With type 21 the outer marks go and each "##" between two entries becomes ", ".
    QCOMPARE(valueText("#red##green#", 21), QStringLiteral("red, green"));
    QCOMPARE(valueText("#red#", 21), QStringLiteral("red"));
    // The marks are taken apart for type 21 but not here: with type 1 the same kind of text passes
    // unchanged.
    QCOMPARE(valueText("#1##2", 1), QStringLiteral("#1##2"));
    // Texts go in and out, so one result can be the next call's first argument: 1.5 + 2 gives
    // "3.5", and 3.5 + 3 on the next line gives "6.5". groupedSums expects the same total in a
    // cell.
    QCOMPARE(sumText("1.5", "2", 1), QStringLiteral("3.5"));
    QCOMPARE(sumText("3.5", "3", 1), QStringLiteral("6.5"));
    // The last argument is the number of decimals. It pads as well as rounds: 0.3 with two
    // decimals is "0.30".
    QCOMPARE(sumText("0.1", "0.2", 2), QStringLiteral("0.30"));
    // -4 + 1.25 is -2.75, which rounds to -3 without decimals.
    QCOMPARE(sumText("-4", "1.25", 0), QStringLiteral("-3"));
}

void tst_LinkCrossTable::workedExample()
{
    // Two records of one row value, two days apart. The free day between them, 4 March, gets a
    // column because emptyColumns is on.
    const Grid g = grid({{"7", QString::number(jd(2024, 3, 3)), "Room 1", "Smith"},
                         {"8", QString::number(jd(2024, 3, 5)), "Room 1", "Jones"}},
                        dateOptions());
    QCOMPARE(g.columnTitles, (QStringList{"03.03", "04.03", "05.03"}));
    QCOMPARE(g.rowTitles, QStringList{"Room 1"});
    QCOMPARE(cell(g, 0, 0), QStringList{"7"});
    QCOMPARE(cell(g, 0, 1), QStringList());
    QCOMPARE(cell(g, 0, 2), QStringList{"8"});
    QCOMPARE(g.values.at(0).at(0), QStringList{"Smith"});
    QCOMPARE(g.values.at(0).at(2), QStringList{"Jones"});
    // These are indexes into the records, not rows: both records sit in row 0.
    QCOMPARE(g.placed, (QList<int>{0, 1}));
    // The way back from ids: positions() gives the row and column for a record id.
    const auto where = positions(g);
    QCOMPARE(where.value("8").row, 0);
    QCOMPARE(where.value("8").column, 2);
    QVERIFY(!g.spanCut);
}

void tst_LinkCrossTable::columnOrderAndSpan_data()
{
    QTest::addColumn<QList<qint64>>("days");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("emptyColumns");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("cut");
    const qint64 d3 = jd(2024, 3, 3);
    const qint64 d5 = jd(2024, 3, 5);
    QTest::newRow("ec off") << QList<qint64>{d5, d3} << true << false << QStringList{"03.03", "05.03"} << false;
    // Descending order turns the filled gap round too: 5, 4, 3 March.
    QTest::newRow("sc off") << QList<qint64>{d3, d5} << false << true << QStringList{"05.03", "04.03", "03.03"}
                            << false;
    QTest::newRow("sc and ec off") << QList<qint64>{d3, d5} << false << false << QStringList{"05.03", "03.03"}
                                   << false;
    // Day 0 sorts before real days, and the next data row shows that it stays in front when the
    // order is descending.
    QTest::newRow("no date first") << QList<qint64>{d5, 0, d3} << true << false
                                   << QStringList{" - ", "03.03", "05.03"} << false;
    QTest::newRow("no date first, descending") << QList<qint64>{d5, 0, d3} << false << true
                                               << QStringList{" - ", "05.03", "04.03", "03.03"} << false;
    // Day 0 is no end of a span: there is nothing to fill between it and a real day, so one column
    // is left.
    QTest::newRow("only no date") << QList<qint64>{0} << true << true << QStringList{" - "} << false;
    // The two days are neighbours, so no column is added although the year changes. Just the day
    // outside 2024 shows its year.
    QTest::newRow("earlier year") << QList<qint64>{jd(2023, 12, 31), jd(2024, 1, 1)} << true << true
                                  << QStringList{"31.12.2023", "01.01"} << false;
    // Filling from 1900 to 2024 would take about 45,000 columns. The filling is given up as a
    // whole, so 4 March is missing as well, and spanCut reports it.
    QTest::newRow("stray year, ec on") << QList<qint64>{d3, jd(1900, 1, 1), d5} << true << true
                                       << QStringList{"01.01.1900", "03.03", "05.03"} << true;
    // With emptyColumns off there is nothing to give up, so the flag stays false however far apart
    // the days are.
    QTest::newRow("stray year, ec off") << QList<qint64>{d3, jd(2100, 1, 1)} << true << false
                                        << QStringList{"03.03", "01.01.2100"} << false;
}

void tst_LinkCrossTable::columnOrderAndSpan()
{
    QFETCH(QList<qint64>, days);
    QFETCH(bool, ascending);
    QFETCH(bool, emptyColumns);
    QFETCH(QStringList, titles);
    QFETCH(bool, cut);
    Options o = dateOptions();
    o.ascending = ascending;
    o.emptyColumns = emptyColumns;
    // Ids count from 1 in input order, so the record with id i + 1 belongs to days.at(i). The loop
    // at the end relies on this.
    QList<QStringList> records;
    for (qint64 day : days)
        records << QStringList{QString::number(records.size() + 1), QString::number(day), "R", "v"};
    const Grid g = grid(records, o);
    QCOMPARE(g.columnTitles, titles);
    QCOMPARE(g.spanCut, cut);
    // Every record lands under its own day.
    const auto where = positions(g);
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(g.columnDays.at(where.value(QString::number(i + 1)).column), days.at(i));
}

void tst_LinkCrossTable::duplicateRows()
{
    Options o = dateOptions();
    o.emptyColumns = false;
    const QString d1 = QString::number(jd(2024, 3, 3));
    const QString d2 = QString::number(jd(2024, 3, 4));
    // On the first day "Room 1" has three records, 1, 3 and 5. A cell holds one record here, so
    // the value gets three rows, and "Room 2" follows after them.
    const Grid g = grid({{"1", d1, "Room 1", "a"},
                         {"2", d1, "Room 2", "b"},
                         {"3", d1, "Room 1", "c"},
                         {"4", d2, "Room 1", "d"},
                         {"5", d1, "Room 1", "e"},
                         {"6", d2, "Room 1", "f"}},
                        o);
    QCOMPARE(g.rowTitles, (QStringList{"Room 1", "Room 1", "Room 1", "Room 2"}));
    QCOMPARE(cell(g, 0, 0), QStringList{"1"});
    QCOMPARE(cell(g, 1, 0), QStringList{"3"});
    QCOMPARE(cell(g, 2, 0), QStringList{"5"});
    QCOMPARE(cell(g, 3, 0), QStringList{"2"});
    // Another day's records take the first rows of their value that are free.
    QCOMPARE(cell(g, 0, 1), QStringList{"4"});
    QCOMPARE(cell(g, 1, 1), QStringList{"6"});
    QCOMPARE(cell(g, 2, 1), QStringList());
    // Record 6 follows record 4 on the second day; row 0 is taken by then, so its value lands in
    // row 1.
    QCOMPARE(g.values.at(1).at(1), QStringList{"f"});
    QCOMPARE(g.placed, (QList<int>{0, 1, 2, 3, 4, 5}));
    const auto where = positions(g);
    // Record 2 came second but stands in row 3, because rows are ordered by value and not by
    // arrival.
    QCOMPARE(where.value("2").row, 3);
    QCOMPARE(where.value("5").row, 2);
}

void tst_LinkCrossTable::groupedSums()
{
    Options o = dateOptions();
    o.groupValues = true;
    o.valueType = 2;
    o.valueDecimals = 1;
    const QString d = QString::number(jd(2024, 3, 3));
    const QString e = QString::number(jd(2024, 3, 4));
    // With groupValues on, records 1 to 3 share one cell instead of opening two more rows.
    const Grid g = grid({{"1", d, "R", "1.5"}, {"2", d, "R", "2"}, {"3", d, "R", "3"}, {"4", e, "R", "7"}}, o);
    QCOMPARE(g.rowTitles, QStringList{"R"});
    QCOMPARE(cell(g, 0, 0), (QStringList{"1", "2", "3"}));
    // 1.5 + 2 + 3 = 6.5, with the one decimal asked for.
    QCOMPARE(g.values.at(0).at(0), QStringList{"6.5"});
    // A single value is not run through the sum: it stays "7" and does not become "7.0".
    QCOMPARE(g.values.at(0).at(1), QStringList{"7"});
    // Grouped records are not placed one by one, so this list stays empty, unlike in
    // duplicateRows.
    QVERIFY(g.placed.isEmpty());

    // Texts are listed, not added.
    o.valueType = 1;
    const Grid texts = grid({{"1", d, "R", "Smith"}, {"2", d, "R", "Jones"}}, o);
    QCOMPARE(texts.values.at(0).at(0), (QStringList{"Smith", "Jones"}));
}

void tst_LinkCrossTable::rowKeys()
{
    const QString d = QString::number(jd(2024, 3, 3));
    Options o = dateOptions();
    o.emptyRows = true;
    // "East" comes from the record and twice from the row values, yet must give one row. The other
    // two exist through emptyRows alone.
    Grid g = grid({{"1", d, "East", ""}}, o, {"North", "East", "West", "East"});
    QCOMPARE(g.rowTitles, (QStringList{"East", "North", "West"}));
    QCOMPARE(cell(g, 0, 0), QStringList{"1"});
    o.emptyRows = false;
    g = grid({{"1", d, "East", ""}}, o, {"North", "East", "West"});
    QCOMPARE(g.rowTitles, QStringList{"East"});
    // UTF-16 order: capitals, then small letters, then letters beyond ASCII.
    g = grid({{"1", d, QString::fromUtf8("Ärger"), ""}, {"2", d, "apple", ""}, {"3", d, "Zoo", ""}}, o);
    QCOMPARE(g.rowTitles, (QStringList{"Zoo", "apple", QString::fromUtf8("Ärger")}));
    o.timeRows = true;
    // Time rows are sorted as well as formatted: "0800" came last and stands first.
    g = grid({{"1", d, "0930", ""}, {"2", d, "1400", ""}, {"3", d, "0800", ""}}, o);
    QCOMPARE(g.rowTitles, (QStringList{"08:00", "09:30", "14:00"}));
}

void tst_LinkCrossTable::leftOutRecords()
{
    const QString d = QString::number(jd(2024, 3, 3));
    Options o = dateOptions();
    // Record 1 alone is kept: the second has "x" for a day, the third has three fields and the
    // fourth five, where cellCount asks for four.
    QList<Record> records =
        readRecords({"1||," + d + "||,R||,a", "2||,x||,R||,b", "3||," + d + "||,R", "4||," + d + "||,R||,c||,d"}, o);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().id, QStringLiteral("1"));
    // A column field that is no date makes no column: nothing is laid out.
    o.columnIsDate = false;
    const Grid g = grid({{"1", d, "R", "a"}}, o);
    QVERIFY(g.columnTitles.isEmpty());
    QVERIFY(g.ids.isEmpty());
    // No records, no rows.
    QVERIFY(grid({}, dateOptions()).rowTitles.isEmpty());
}

void tst_LinkCrossTable::cellColours()
{
    // The default locale decides how the display texts below are read as numbers, so it has to be
    // set before cellColours runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    paintRules::Rule sum;
    sum.colour = "#ff0000";
    sum.conditions << paintRules::Condition{"Sum", 1, "100", true, false};
    paintRules::Rule status;
    status.colour = "#00ff00";
    status.conditions << paintRules::Condition{"Status", 5, "done", false, false};
    // This rule has no colour. A record that meets it gets no entry in the result.
    paintRules::Rule none;
    none.conditions << paintRules::Condition{"Status", 5, "skip", false, false};
    const QList<paintRules::Rule> rules{sum, status, none};
    // Leads from the field name in a condition to the key in values: "Sum" is looked up under
    // "sum".
    const QHash<QString, QString> named{{"Sum", "sum"}, {"Status", "status"}};
    QMap<QString, QStringList> values;
    // The values are display texts in the locale: "1.250" is 1250, not 1.25.
    values["sum"] = QStringList{"0", "1.250", "0", "0", "0"};
    // Four texts for five ids, on purpose: record "e" has a sum but no status.
    values["status"] = QStringList{"Done", "open", "DONE", "skip"};
    const auto coloured = linkCrossTable::cellColours(rules, named, values, {"a", "b", "c", "d", "e"});
    // Put back before the checks, because a failing QCOMPARE leaves the function at once and would
    // leave the German locale set for whatever runs next.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(coloured.size(), 3);
    // "Done" meets the condition "done", and so does "DONE" for record "c": case does not count
    // here. Its sum of 0 does not meet the first rule.
    QCOMPARE(coloured.at(0), qMakePair(QStringLiteral("a"), QStringLiteral("#00ff00")));
    QCOMPARE(coloured.at(1), qMakePair(QStringLiteral("b"), QStringLiteral("#ff0000")));
    QCOMPARE(coloured.at(2), qMakePair(QStringLiteral("c"), QStringLiteral("#00ff00")));
    // "d" holds the colourless rule; "e" has no Status value left: colouring stopped.

    QVERIFY(linkCrossTable::cellColours(QList<paintRules::Rule>{}, named, values, {"a"}).isEmpty());
}

// No application object is made; the layout is plain data and needs neither a window nor an event
// loop.
QTEST_APPLESS_MAIN(tst_LinkCrossTable)
#include "tst_linkcrosstable.moc"
