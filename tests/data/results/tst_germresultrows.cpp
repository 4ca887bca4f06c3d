/*
 * Sends requests of codes 27 and 28 to the engine over a small built project and compares the
 * whole answer text and the host's messages with literals. Each test makes its own EngineFixture
 * and ResultProject, so changes to tables or forms do not reach the next test. A data function
 * supplies sections or conditions; the test of the same name builds the shop, alters its form
 * where needed and only then sends the request. A refused request shows as the bare code plus a
 * message, an accepted one as parts joined by ||;.
 */
#include "data/engine/germ.h"
#include "data/results/resultquery.h"
#include "formula/usefulfunctions.h"
#include "tests/support/data/resultproject.h"
#include "tests/support/data/statementrecorder.h"

#include <QDate>
#include <QtTest>

// Codes 27 and 28 over the shop of ResultProject: customers with the sums of
// their orders (Total), of their payments through a field link (Paid) and
// Due = Total - Paid.
class tst_GermResultRows : public QObject
{
    Q_OBJECT
private slots:
    // Made once before the first test and kept as long as the test object; decimals() takes the
    // program's date format from it.
    void initTestCase() { formulas.reset(new usefulFunctions); }
    void page_data();
    void page();
    void conditions_data();
    void conditions();
    void dates_data();
    void dates();
    void decimals();
    void zeroAnswer();
    void selectsFirstRow();
    void failures_data();
    void failures();
    void post_data();
    void post();
    void postFailures_data();
    void postFailures();
    void postEmptyItem();
    void localeCell();

private:
    // A code-27 section: form, columns, names, filter, page, sort, totals, date, period.
    static QString rowsSection(const QString &columns = QString(), const QString &names = QString(),
                               const QString &page = QString(), const QString &totals = QString(),
                               const QString &date = QString(), const QString &period = QString(),
                               const QString &form = QStringLiteral("100"))
    {
        // Empty columns or names select the defaults, so a case cannot send these two parts empty
        // through this helper.
        return QStringList{"1", form, columns.isEmpty() ? defaultColumns() : columns,
                           names.isEmpty() ? defaultNames() : names, "", page, "", totals, date,
                           period}
            .join("||;");
    }
    // Columns are separated by ||:, the steps of a path by ||, and the table and field of a step
    // by ||. so the third item goes from field 2 of table 1 to field 1 of table 3, the city's
    // name.
    static QString defaultColumns() { return "1||.0||:1||.1||:1||.2||,3||.1"; }
    // One name for each column, then for the result fields and the post-calculation of form 100. A
    // name more or less is refused, as failures() checks.
    static QString defaultNames() { return "f0||:Name||:City||:Total||:Paid||:Due"; }
    // The section with one part replaced: 4 the list filter, 6 the sort.
    static QString withPart(const QString &section, int part, const QString &text)
    {
        // The part counts from 0 and must be a position the section has. The positions hold for
        // code 27; a code-28 section has the condition columns at 3, which moves its filter to 5.
        QStringList parts = section.split("||;");
        parts[part] = text;
        return parts.join("||;");
    }
    static QString filtered(const QString &section, const QString &filter)
    {
        return withPart(section, 4, filter);
    }
    static QString rows(const QStringList &list) { return list.join("||:"); }
    // Takes the seven parts of an answer with rows: records in the table, records after the
    // filter, page number, rows, main-table totals, result-field totals and post-calculation
    // totals.
    static QString answer(const QStringList &parts) { return "27:" + parts.join("||;"); }
    // A one-column report: the Total cell of each customer, or the failure box.
    static void checkTotals(const EngineFixture &f, const QStringList &totals,
                            const QString &message)
    {
        // An empty message means that the request should succeed. A failing QCOMPARE leaves this
        // helper but not its caller, so the callers make this their last statement.
        if (!message.isEmpty()) {
            QCOMPARE(f.answer(), QStringLiteral("27:"));
            QCOMPARE(f.host.messages, QStringList{message});
            return;
        }
        QStringList expected;
        // Rows are expected in id order from 1, so a first total of 150.50 becomes 1||,150.50.
        for (int i = 0; i < totals.size(); ++i)
            expected << QStringLiteral("%1||,%2").arg(i + 1).arg(totals.at(i));
        QCOMPARE(f.answer(), answer({"4", "4", "1", rows(expected), "", "", ""}));
        QCOMPARE(f.host.messages, QStringList());
    }

    std::unique_ptr<usefulFunctions> formulas;
};

using Strings = QStringList;
using Texts = QStringList;

// The figures follow from the customers: 150.50 + 70.00 + 5.00 = 225.50 for Total, and less the
// payments 50.00 + 70.00 that leaves 105.50 for Due. Paid has no column total, so the result-field
// part holds one number. A customer without orders has empty cells, not 0.00.
void tst_GermResultRows::page_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("counts"); // COUNT statements: the table, and the filter when one is given
    const QString ann = "1||,Ann||,Paris||,150.50||,50.00||,100.50";
    // Bob's Due is 70.00 - 70.00 = 0, and a post-calculation of 0 is shown as an empty cell.
    const QString bob = "2||,Bob||,Rome||,70.00||,70.00||,";
    const QString cid = "3||,Cid||,Paris||,5.00||,||,5.00";
    const QString dan = "4||,Dan||,||,||,||,";
    QTest::newRow("all rows, both totals")
        << rowsSection() << answer({"4", "4", "1", rows({ann, bob, cid, dan}), "", "225.50", "105.50"})
        << 1;
    // The page item is the rows per page and the rows to skip: 2||,2 skips Ann and Bob and is
    // answered as page 2 / 2 + 1 = 2.
    QTest::newRow("second page keeps the totals of all rows")
        << rowsSection(QString(), QString(), "2||,2")
        << answer({"4", "4", "2", rows({cid, dan}), "", "225.50", "105.50"}) << 1;
    // Each totals item is a field and its decimals: field 4 sums to 200 + 50 + 1 + 0 = 251 with
    // none, field 5 to 0.125 with three.
    QTest::newRow("main-table totals as the database sums them")
        << rowsSection(QString(), QString(), QString(), "4:0||:5:3")
        << answer({"4", "4", "1", rows({ann, bob, cid, dan}), "251,0.125", "225.50", "105.50"})
        << 1;
    // Ann (200) and Bob (50) reach 50 in field 4, so 2 of 4 records count and the totals become
    // 250, 150.50 + 70.00 = 220.50 and 100.50 + 0 = 100.50.
    QTest::newRow("filter: counts, rows and every total over the filtered records")
        << filtered(rowsSection(QString(), QString(), QString(), "4:0"), "2||,4||.>=50;")
        << answer({"4", "2", "1", rows({ann, bob}), "250", "220.50", "100.50"}) << 2;
    // Rome comes before the two customers of Paris; Dan, who has no city, follows them and falls
    // outside a page of three.
    QTest::newRow("sort through a link, page of the sorted rows")
        << withPart(rowsSection(QString(), QString(), "3||,0"), 6, "0:2:DESC:3:1")
        << answer({"4", "4", "1", rows({bob, ann, cid}), "", "225.50", "105.50"}) << 1;
    // With no record left, the count of the table is answered as 0 too, although it holds four,
    // and the answer has six parts instead of seven.
    QTest::newRow("filter admitting nothing")
        << filtered(rowsSection(), "2||,4||.>=500;") << "27:0||;0||;0||;||;||;" << 2;
    // The path leads from the customer over field 2 of the city to field 1 of table 4. Dan's
    // missing city leaves the cell empty but keeps his row.
    QTest::newRow("link path two steps deep")
        << rowsSection("1||.0||:1||.2||,3||.2||,4||.1", "f0||:Region||:Total||:Paid||:Due")
        << answer({"4", "4", "1",
                   rows({"1||,North||,150.50||,50.00||,100.50", "2||,South||,70.00||,70.00||,",
                         "3||,North||,5.00||,||,5.00", "4||,||,||,||,"}),
                   "", "225.50", "105.50"})
        << 1;
}

void tst_GermResultRows::page()
{
    QFETCH(QString, section);
    QFETCH(QString, answer);
    QFETCH(int, counts);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Attached after the build, so that the statements which create and fill the shop are not
    // counted.
    StatementRecorder recorder(f.project.db());
    QVERIFY(recorder.isRecording());
    f.request(Enums::RC_ResultData, section);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, QStringList());
    // The match is by substring. Counting the same records again would show here even if the
    // answer stayed right.
    QCOMPARE(recorder.statements().filter("SELECT COUNT(*)").size(), counts);
}

// The Total column under value conditions of its calculation.
void tst_GermResultRows::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<Texts>("totals"); // Ann, Bob, Cid, Dan
    QTest::addColumn<QString>("message");
    // Ann has an order of 100.00 with Kind a and one of 50.50 without; Bob's 70.00 and Cid's 5.00
    // are of Kind a. A customer whose orders fail the condition keeps the row with an empty cell.
    QTest::newRow("own field, = is ==") << "[Kind]=a" << Texts{"100.00", "70.00", "5.00", ""} << "";
    QTest::newRow("two conditions") << "[Kind]=a,[Amount]>=70" << Texts{"100.00", "70.00", "", ""} << "";
    // The Unicode sign works as <=, so Bob's 70.00 stays, while Ann loses her 100.00 and keeps
    // 50.50.
    QTest::newRow("less-or-equal sign") << "[Amount]\u226470" << Texts{"50.50", "70.00", "5.00", ""} << "";
    QTest::newRow("one link away") << "[Customer.Name]=Ann" << Texts{"150.50", "", "", ""} << "";
    QTest::newRow("two links away")
        << "[Customer.City.Name]=Paris" << Texts{"150.50", "", "5.00", ""} << "";
    // Everything after the equals sign is one value that no order has. If the quote ended the
    // value, the OR would admit the orders and fill the cells.
    QTest::newRow("quote stays inside the value")
        << "[Kind]=a\" OR \"1\"=\"1" << Texts{"", "", "", ""} << "";
    // Two links are the longest path a condition may take. From here on the whole request is
    // refused; a bad condition is not just ignored.
    QTest::newRow("three links away")
        << "[Customer.City.Region.Name]=North" << Texts{} << "Wrong conditions (Result fields)";
    QTest::newRow("unknown column") << "[Nope]=1" << Texts{} << "Wrong conditions (Result fields)";
    QTest::newRow("operator with no meaning") << "[Kind]*=a" << Texts{} << "Wrong conditions (Result fields)";
    QTest::newRow("no operator") << "[Kind]" << Texts{} << "Wrong conditions (Result fields)";
}

void tst_GermResultRows::conditions()
{
    QFETCH(QString, condition);
    QFETCH(Texts, totals);
    QFETCH(QString, message);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    omFormRes *form = shop.forms.form(101, 1);
    // Sums field 2 of table 2, whose field 1 links to the customer. The condition belongs to this
    // calculation, so it picks the orders that are summed and not the customers that are listed.
    shop.forms.calc(shop.forms.resultField(form, "Total", 2), 2, 1, 2, true, condition);
    f.request(Enums::RC_ResultData,
              rowsSection("1||.0", "f0||:Total", QString(), QString(), QString(), QString(), "101"));
    checkTotals(f, totals, message);
}

void tst_GermResultRows::dates_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("sign");   // date kind for type 2, period kind for type 3
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("dateField");
    QTest::addColumn<Texts>("totals");
    QTest::addColumn<QString>("message");
    const QString d1 = QString::number(ResultProject::day1);
    const QString d2 = QString::number(ResultProject::day2);
    const QString d3 = QString::number(ResultProject::day3);
    // The cells rest on Ann's 100.00 and Bob's 70.00 by day1, Ann's 50.50 on day2 and Cid's 5.00
    // on day3. Up to day2 therefore leaves out Cid's order.
    QTest::newRow("on a date, up to it") << 2 << 3 << d2 << "" << "[Date]"
                                         << Texts{"150.50", "70.00", "", ""} << "";
    QTest::newRow("on a date, after it") << 2 << 4 << d1 << "" << "[Date]"
                                         << Texts{"50.50", "", "5.00", ""} << "";
    QTest::newRow("on a date, kind 1 ignores it") << 2 << 1 << d1 << "" << "[Date]"
                                                  << Texts{"150.50", "70.00", "5.00", ""} << "";
    QTest::newRow("before the period") << 3 << 1 << "" << d2 + ":" + d3 << "[Date]"
                                       << Texts{"100.00", "70.00", "", ""} << "";
    QTest::newRow("until its end") << 3 << 2 << "" << d1 + ":" + d2 << "[Date]"
                                   << Texts{"150.50", "70.00", "", ""} << "";
    // Both ends belong to the period: Ann's 50.50 lies on its first day and Cid's 5.00 on its
    // last.
    QTest::newRow("within it") << 3 << 3 << "" << d2 + ":" + d3 << "[Date]"
                               << Texts{"50.50", "", "5.00", ""} << "";
    QTest::newRow("period with one half") << 3 << 3 << "" << d2 + ":" << "[Date]" << Texts{}
                                          << "Wrong request format";
    QTest::newRow("period not numbers") << 3 << 3 << "" << "a:b" << "[Date]" << Texts{}
                                        << "Wrong request format";
    // The text must be a number as a whole; leading digits are not enough.
    QTest::newRow("date not a number") << 2 << 3 << "1 OR 1" << "" << "[Date]" << Texts{}
                                       << "Wrong request format";
    // The request itself is well formed here, so the message speaks of the form's conditions
    // instead.
    QTest::newRow("date field unknown") << 2 << 3 << d2 << "" << "[When]" << Texts{}
                                        << "Wrong conditions (Result fields)";
}

void tst_GermResultRows::dates()
{
    QFETCH(int, resultType);
    QFETCH(int, sign);
    QFETCH(QString, date);
    QFETCH(QString, period);
    QFETCH(QString, dateField);
    QFETCH(Texts, totals);
    QFETCH(QString, message);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    omFormRes *form = shop.forms.form(101, 1, resultType);
    omFormResResField *total = shop.forms.resultField(form, "Total", 2);
    // Both kinds are set from the one column, since the form's result type decides which of them
    // applies.
    total->dateSign = sign;
    total->periodMode = sign;
    shop.forms.calc(total, 2, 1, 2, true, QString(), dateField);
    f.request(Enums::RC_ResultData,
              rowsSection("1||.0", "f0||:Total", QString(), QString(), date, period, "101"));
    checkTotals(f, totals, message);
}

// Page cells substitute values with 9 decimals, totals with the
// post-calculation's own; a date typed in the program format is a day number.
void tst_GermResultRows::decimals()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    omFormRes *form = shop.forms.form(101, 1);
    const QString day3 = QDate::fromJulianDay(ResultProject::day3).toString(formulas->dateFormat());
    shop.forms.calc(shop.forms.resultField(form, "Late", 1, 1, false), 2, 1, 2, true,
                    "[Date]=" + day3);
    shop.forms.calc(shop.forms.resultField(form, "Net", 2), 2, 1, 2);
    // last() is Net only until another field is added, so this calculation must be attached before
    // Nothing is created. The false makes it subtract: Ann gets 150.50 - 50.00 = 100.50.
    shop.forms.calc(form->resultFields.last().data(), 5, 3, 2, false);
    shop.forms.resultField(form, "Nothing", 2, 1); // no calculations: empty cells, total 0
    // Eight tells the two roundings apart: Ann's cell is 0.125 * 8 = 1, but for the total 0.125 is
    // first rounded to Eight's 0 decimals, which gives 0 * 8 = 0.
    shop.forms.postCalc(form, "Eight", "[Rate]*8", 0, 1);
    shop.forms.postCalc(form, "Twice", "[Late]*2", 1, 1);
    f.request(Enums::RC_ResultData,
              rowsSection("1||.0||:1||.5", "f0||:Rate||:Late||:Net||:Nothing||:Eight||:Twice", QString(),
                          QString(), QString(), QString(), "101"));
    // Late is hidden but still feeds Twice; Net adds Orders and subtracts Payments.
    QCOMPARE(f.host.messages.join("/"), QString());
    // There are six cells for seven names, because Late has a name but no cell. Bob's Net reads
    // 0.00: a result field shows sums that cancel, while a post-calculation of 0 is left empty.
    // The totals 5.0,0.00 belong to Late and Nothing, 0,10.0 to Eight and Twice.
    QCOMPARE(f.answer(), answer({"4", "4", "1",
                                 rows({"1||,0.125||,100.50||,||,1||,", "2||,0||,0.00||,||,||,",
                                       "3||,0||,5.00||,||,||,10.0", "4||,0||,||,||,||,"}),
                                 "", "5.0,0.00", "0,10.0"}));
}

void tst_GermResultRows::zeroAnswer()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Only the customers go; their orders stay in the database and must not turn up in a total.
    QVERIFY(f.exec("DELETE FROM t1"));
    f.request(Enums::RC_ResultData, rowsSection());
    QCOMPARE(f.answer(), QStringLiteral("27:0||;0||;0||;||;||;"));
    // Five separators make six parts, one fewer than an answer with rows.
    QCOMPARE(f.answer().count("||;"), 5);
    // Clears the code-27 answer, so that the last check cannot be met by an old one.
    f.host.answers.clear();
    f.request(Enums::RC_ResultDataPost,
              QStringList{"1", "100", "1||.0", "", "f0||:Total||:Paid||:Due", "", "", "", "4:2", "",
                          ""}
                  .join("||;"));
    QCOMPARE(f.answer(), QStringLiteral("28:0||;0||;0||;||;||;"));
}

void tst_GermResultRows::selectsFirstRow()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // The first row of the page is the record a following section shows.
    Germ report(&f.host, Enums::RC_ResultData,
                {rowsSection("1||.0", "f0||:Total||:Paid||:Due", "1||,1")}, {}, 7);
    // One row per page with one skipped is Bob, on page 1 / 1 + 1 = 2. The answer is compared
    // here, before the next Germ sends its own.
    QCOMPARE(f.answer(), answer({"4", "4", "2", "2||,70.00||,70.00||,", "", "225.50", "105.50"}));
    QCOMPARE(report.currentRecordId(), 2);
    // A record asked for by the filter is selected when it is on the page.
    Germ asked(&f.host, Enums::RC_ResultData,
               {filtered(rowsSection("1||.0", "f0||:Total||:Paid||:Due", "2||,2"), "100||,4||.-1")},
               {}, 7);
    // The page holds records 3 and 4, so naming record 4 moves the selection off the first row.
    QCOMPARE(asked.currentRecordId(), 4);
    Germ elsewhere(&f.host, Enums::RC_ResultData,
                   {filtered(rowsSection("1||.0", "f0||:Total||:Paid||:Due", "2||,2"), "100||,1||.-1")},
                   {}, 7);
    // Record 1 is not on this page, so the first row is taken. That this row is still record 3
    // shows that such a filter item does not narrow the rows.
    QCOMPARE(elsewhere.currentRecordId(), 3);
    QVERIFY(f.exec("DELETE FROM t1"));
    Germ empty(&f.host, Enums::RC_ResultData, {rowsSection()}, {}, 7);
    // Without a row there is nothing to select, which is told by -1.
    QCOMPARE(empty.currentRecordId(), -1);
}

void tst_GermResultRows::failures_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("message");
    const QString wrf = "Wrong request format";
    QTest::newRow("form id no number") << rowsSection({}, {}, {}, {}, {}, {}, "x") << wrf;
    QTest::newRow("no such form") << rowsSection({}, {}, {}, {}, {}, {}, "999") << wrf;
    QTest::newRow("link form") << rowsSection({}, {}, {}, {}, {}, {}, "7") << wrf;
    // mid(1) drops the leading object id, so the section asks for object 2 with the form of object
    // 1.
    QTest::newRow("other object") << "2" + rowsSection().mid(1) << wrf;
    QTest::newRow("page with one half") << rowsSection({}, {}, "5") << wrf;
    QTest::newRow("page of no rows") << rowsSection({}, {}, "0||,0") << wrf;
    QTest::newRow("totals item with one half") << rowsSection({}, {}, {}, "4") << wrf;
    // A totals field has to be a number as a whole, so text that merely begins with 4 does not get
    // into the statement.
    QTest::newRow("totals field smuggled") << rowsSection({}, {}, {}, "4) FROM t1 --:0") << wrf;
    // Three columns, two result fields and one post-calculation need six names; five and seven are
    // both refused.
    QTest::newRow("one name too few") << rowsSection({}, "f0||:Name||:City||:Total||:Paid") << wrf;
    QTest::newRow("one name too many") << rowsSection({}, defaultNames() + "||:More") << wrf;
    // Code 27 refuses a column item without references, and with another message than a malformed
    // section gets; postEmptyItem() shows code 28 keeping it.
    QTest::newRow("empty column item")
        << rowsSection("1||.0||:||,||:1||.1", "f0||:X||:Name||:Total||:Paid||:Due") << "Data read error";
    QTest::newRow("path step with one half")
        << rowsSection("1||.0||:1||.1||:1||.2||,3") << "Data read error";
    QTest::newRow("field smuggled")
        << rowsSection("1||.0||:1||.1 OR 1||:1||.2||,3||.1") << "Data read error";
}

void tst_GermResultRows::failures()
{
    QFETCH(QString, section);
    QFETCH(QString, message);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Form 7 exists for the "link form" case, so it is refused for its kind and not for being
    // unknown. The host gets a plain pointer, so link has to live until the request has returned.
    std::unique_ptr<omForm> link(omForm::create(Enums::Form_Link, 7, "Link", 1));
    f.host.forms.insert(7, link.get());
    f.request(Enums::RC_ResultData, section);
    QCOMPARE(f.answer(), QStringLiteral("27:"));
    QCOMPARE(f.host.messages, QStringList{message});
}

// Code 28: all rows that pass the form's conditions, totals over them.
void tst_GermResultRows::post_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("answer");
    const QString ann = "1||,Ann||,150.50||,50.00||,100.50";
    const QString bob = "2||,Bob||,70.00||,70.00||,";
    const QString cid = "3||,Cid||,5.00||,||,5.00";
    const QString dan = "4||,Dan||,||,||,";
    // The third part is the page number from the page item sent by post(): 1000 / 500 + 1 = 3. The
    // rows are not paged, since skipping 1000 of four would leave none.
    QTest::newRow("no condition")
        << "" << "" << "28:4||;4||;3||;" + rows({ann, bob, cid, dan}) + "||;251.000||;225.50||;105.50";
    QTest::newRow("result field over a number")
        << "[Total]>100" << "" << "28:4||;1||;3||;" + ann + "||;200.000||;150.50||;100.50";
    // Ann's 150.50 is not over her limit of 200, while Bob's 70 is over 50 and Cid's 5 over 1; the
    // limits left add up to 51.000.
    QTest::newRow("result field over the row's condition column")
        << "[Total]>[Limit]" << "" << "28:4||;2||;3||;" + rows({bob, cid}) + "||;51.000||;75.00||;5.00";
    // Cid's empty Paid passes as less than 60, but Bob's empty Due does not reach 5.
    QTest::newRow("post-calculation and result field")
        << "[Due]>=5,[Paid]<60" << "" << "28:4||;2||;3||;" + rows({ann, cid}) + "||;201.000||;155.50||;105.50";
    QTest::newRow("full name first") << "[pTotal]>100" << "" << "28:4||;1||;3||;" + ann + "||;200.000||;150.50||;100.50";
    // A filter that admits nothing shortens the answer; a condition that leaves no row keeps all
    // seven parts, with zero totals.
    QTest::newRow("none left")
        << "[Total]>1000" << "" << "28:4||;0||;3||;||;0.000||;0.00||;0.00";
    // The filter leaves Bob, Cid and Dan, and the condition then leaves Bob. His Due of 0 is empty
    // in the row but 0.00 in the total.
    QTest::newRow("filter and condition")
        << "[Total]>10" << "2||,4||.<100;" << "28:4||;1||;3||;" + bob + "||;50.000||;70.00||;0.00";
    // Cid has 5.00 on both sides, and Dan stays because two empty cells count as equal.
    QTest::newRow("post-calculation against a column")
        << "[Due]=[pTotal]" << "" << "28:4||;2||;3||;" + rows({cid, dan}) + "||;1.000||;5.00||;5.00";
}

void tst_GermResultRows::post()
{
    QFETCH(QString, condition);
    QFETCH(QString, filter);
    QFETCH(QString, answer);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    shop.form->condition = condition;
    // Columns are named by full name; conditions may also use the plain name.
    shop.form->resultFields.first()->prefix = "p";
    // The formula has to follow the prefix, as the sum now goes by the name pTotal.
    shop.form->postCalcs.first()->formula = "[pTotal]-[Paid]";
    const QString names = "f0||:Name||:Limit||:pTotal||:Paid||:Due";
    // Limit is sent as a column and named again as a condition column: its values serve the
    // comparisons, but the answered rows have no cell for it.
    f.request(Enums::RC_ResultDataPost,
              QStringList{"1", "100", "1||.0||:1||.1||:1||.4", "Limit", names, filter, "500||,1000",
                          "", "4:3", "", ""}
                  .join("||;"));
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, QStringList());
}

void tst_GermResultRows::postFailures_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("message");
    // The message tells which conditions failed: those on a result field give the plain text,
    // those on a post-calculation the one with Final calculations.
    QTest::newRow("operator with no meaning") << "[Total]*=1" << "Wrong conditions";
    QTest::newRow("unknown name") << "[Nope]>1" << "Wrong conditions";
    QTest::newRow("unknown condition column") << "[Total]>[Nope]" << "Wrong conditions";
    QTest::newRow("unknown column of a post-calculation")
        << "[Due]>[Nope]" << "Wrong conditions (Final calculations)";
}

void tst_GermResultRows::postFailures()
{
    QFETCH(QString, condition);
    QFETCH(QString, message);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    shop.form->condition = condition;
    f.request(Enums::RC_ResultDataPost,
              QStringList{"1", "100", "1||.0||:1||.1||:1||.4", "Limit",
                          "f0||:Name||:Limit||:Total||:Paid||:Due", "", "", "", "", "", ""}
                  .join("||;"));
    QCOMPARE(f.answer(), QStringLiteral("28:"));
    QCOMPARE(f.host.messages, QStringList{message});
}

// Code 28 keeps a column item without references as an empty column.
void tst_GermResultRows::postEmptyItem()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    shop.form->condition = "[Total]>100";
    f.request(Enums::RC_ResultDataPost,
              QStringList{"1", "100", "1||.0||:||,||:1||.1", "", "f0||:None||:Name||:Total||:Paid||:Due",
                          "", "", "", "", "", ""}
                  .join("||;"));
    // The empty second cell keeps its place, so the cells still line up with the six names.
    QCOMPARE(f.answer(), QStringLiteral("28:4||;1||;1||;1||,||,Ann||,150.50||,50.00||,100.50||;||;150.50||;100.50"));
    QCOMPARE(f.host.messages, QStringList());
}

// Post-calculations are worked out once, in their order, as for the page
// and the documents: one that reads a later one reads its empty cell, and
// the conditions and totals see the values the rows show. Cells are read in
// the locale's form when they must.
void tst_GermResultRows::localeCell()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Ahead reads Later as empty and is 0 + 1 = 1.00 in each row; had it seen 150.50, [Ahead]<2
    // would have dropped Ann. [Later]>10 then removes Cid and Dan.
    omFormRes *form = shop.forms.form(101, 1, 1, "[Ahead]<2,[Later]>10");
    shop.forms.calc(shop.forms.resultField(form, "Total", 2), 2, 1, 2);
    shop.forms.postCalc(form, "Ahead", "[Later]+1", 2, 1);
    shop.forms.postCalc(form, "Later", "[Total]", 2);
    f.request(Enums::RC_ResultDataPost,
              QStringList{"1", "101", "1||.0", "", "f0||:Total||:Ahead||:Later", "", "", "", "",
                          "", ""}
                  .join("||;"));
    QCOMPARE(f.answer(),
             QStringLiteral("28:4||;2||;1||;1||,150.50||,1.00||,150.50||:2||,70.00||,1.00||,70.00||;||;||;2.00"));

    // From here the condition step runs by itself, over rows written by hand.
    ResultQuery q(&f.host, ResultOptions());
    QVERIFY(q.loadForm("101"));
    // One leading column, f0, stands before the result cells.
    q.setWidth(1);
    q.rows = {{"1", "", "1,5", ""}, {"2", "", "abc", ""}, {"3", "", "2.5", ""}};
    // Under this locale 1,5 is the number 1.5, which is not over 2. A cell with a point, 2.5, is
    // still read and passes; abc, which is no number, is kept too.
    QLocale::setDefault(QLocale(QLocale::German));
    // One flag for each row, true at first; the call turns off the flags of rows that fail.
    QVector<bool> keep(3, true);
    form->condition = "[Ahead]>2";
    QVERIFY(q.applyPostCalcConditions({"f0", "Total", "Ahead", "Later"}, false, &keep));
    // Set back before the comparison, which returns from the test on failure and would leave
    // German as the default.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(keep, QVector<bool>({false, true, true}));
}

// Runs the slots under a core application without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_GermResultRows)
#include "tst_germresultrows.moc"
