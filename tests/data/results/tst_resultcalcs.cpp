/*
 * Checks the sums of three report codes against SQL aggregates taken straight from the same
 * tables, so the expected values do not come from the report code. A data row gives the code, the
 * form's condition, the filter and the customers that remain. againstAggregates() builds the shop
 * with loose links, sends the section in the layout of that code and lets parse() bring the
 * different answers into one Report. cell() then formats an aggregate the way a report cell looks,
 * and both sides are compared as text.
 */
#include "data/sql/dbtext.h"
#include "formula/usefulfunctions.h"
#include "tests/support/data/resultproject.h"

#include <QMap>
#include <QtTest>

// Result-field cells and column totals of the result reports against the
// plain aggregates over the linked records, on the shop of ResultProject with
// links that are missing, repeated and empty. Codes 28 and 33 group their
// sums without the link condition and keep the groups of their rows; code 27
// restricts the groups by the filtered ids.
class tst_ResultCalcs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { formulas.reset(new usefulFunctions); }
    void againstAggregates_data();
    void againstAggregates();

private:
    // Kept as text, because an empty cell and 0.00 are different results here.
    struct Cells {
        QString total;
        QString paid;
        QString due;
    };
    struct Report {
        QMap<QString, Cells> rows; // by customer name
        QString totalTotal;        // the column total of Total (27 and 28)
        QString dueTotal;          // the total of Due (27 and 28)
    };
    static bool parse(int code, const QString &answer, Report *report);
    // SUM and COUNT of a statement as a cell: empty without records.
    static QString cell(EngineFixture &f, const QString &statement);

    std::unique_ptr<usefulFunctions> formulas;
};

// Turns an answer into rows keyed by customer name. False means an unexpected shape, and the
// report may then be partly filled. Names have to be unique, or a later row would replace an
// earlier one.
bool tst_ResultCalcs::parse(int code, const QString &answer, Report *report)
{
    const QString head = QString::number(code) + ':';
    if (!answer.startsWith(head))
        return false;
    const QString text = answer.mid(head.size());
    // Code 33 answers by column, each item a name with its cells, so the columns are gathered
    // first and then turned into rows by the position r.
    if (code == 33) {
        QMap<QString, QStringList> columns;
        for (const QString &item : text.split("||:")) {
            const QStringList halves = item.split("||,");
            if (halves.size() != 2)
                return false;
            columns.insert(halves.at(0), halves.at(1).split("||."));
        }
        const QStringList names = columns.value("Name");
        for (int r = 0; r < names.size(); ++r)
            report->rows.insert(names.at(r), {columns.value("1").value(r), columns.value("2").value(r),
                                              columns.value("3").value(r)});
        // Name and the columns 1, 2 and 3 must be there; a missing or additional one changes the
        // size.
        return columns.size() == 4;
    }
    const QStringList parts = text.split("||;");
    if (parts.size() != 7)
        return false;
    // Splitting an empty rows part would otherwise give one empty row, which fails the cell count
    // below.
    for (const QString &row : parts.at(3).split("||:", Qt::SkipEmptyParts)) {
        const QStringList cells = row.split("||,");
        if (cells.size() != 5)
            return false;
        report->rows.insert(cells.at(1), {cells.at(2), cells.at(3), cells.at(4)});
    }
    report->totalTotal = parts.at(5);
    report->dueTotal = parts.at(6);
    return true;
}

QString tst_ResultCalcs::cell(EngineFixture &f, const QString &statement)
{
    // The record reads as sum|count, and the count decides: 70|1 becomes 70.00, while a count of 0
    // gives an empty cell where the sum alone would read as 0.
    const QStringList read = f.rows(statement).value(0).split('|');
    if (read.value(1).toInt() == 0)
        return QString();
    return dbText::fixed(read.value(0).toDouble(), 2);
}

void tst_ResultCalcs::againstAggregates_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names"); // the rows that remain

    const QStringList all{"Ann", "Bob", "Cid", "Dan"};
    for (int code : {27, 28, 33}) {
        QTest::addRow("%d, every record", code) << code << "" << "" << all;
        // Dan's field 4 is 0, so this filter takes him out.
        QTest::addRow("%d, filtered", code) << code << "" << "2||,4||.>=1;" << QStringList{"Ann", "Bob", "Cid"};
    }
    for (int code : {28, 33}) {
        QTest::addRow("%d, condition on a result field", code)
            << code << "[Total]>60" << "" << QStringList{"Ann", "Bob"};
        QTest::addRow("%d, condition on a post-calculation, filtered", code)
            << code << "[Due]<=5" << "2||,4||.>=1;" << QStringList{"Bob", "Cid"};
    }
}

void tst_ResultCalcs::againstAggregates()
{
    QFETCH(int, code);
    QFETCH(QString, condition);
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // Has to come before the request and the aggregates, so that both read the same missing,
    // repeated and empty links.
    QVERIFY(shop.addLooseLinks());
    shop.form->condition = condition;

    const QString columns = "1||.0||:1||.1";
    const QString columnNames = "f0||:Name||:Total||:Paid||:Due";
    // The layouts differ: code 28 has a part for condition columns before the names, and code 33
    // begins with the form and has no object id.
    if (code == 27)
        f.request(Enums::RC_ResultData,
                  QStringList{"1", "100", columns, columnNames, filter, "", "", "", "", ""}.join("||;"));
    else if (code == 28)
        f.request(Enums::RC_ResultDataPost,
                  QStringList{"1", "100", columns, "", columnNames, filter, "", "", "", "", ""}
                      .join("||;"));
    else
        f.request(Enums::RC_ResultTable,
                  QStringList{"100", "-1||,1||+0||:Name||,1||+1", "1,2,3", columnNames, filter, "",
                              "", "", ""}
                      .join("||;"));
    QCOMPARE(f.host.messages, QStringList());
    Report report;
    // Prints the raw answer on failure. Nothing in report may be used before this check has
    // passed.
    QVERIFY2(parse(code, f.answer(), &report), qPrintable(f.answer()));
    // The keys of a QMap come sorted, so the expected names have to be in alphabetical order.
    QCOMPARE(report.rows.keys(), names);

    const QMap<QString, int> ids{{"Ann", 1}, {"Bob", 2}, {"Cid", 3}, {"Dan", 4}};
    QStringList remaining;
    double dueSum = 0;
    for (const QString &name : names) {
        const QString id = QString::number(ids.value(name));
        remaining << id;
        const QString total = cell(f, "SELECT SUM(f2), COUNT(*) FROM t2 WHERE f1 = " + id);
        // Payments hang on orders, so they are found through the customer's orders. IN takes a
        // payment once, however often its order occurs in the list.
        const QString paid = cell(f, "SELECT SUM(f2), COUNT(*) FROM t5 WHERE f1 IN "
                                     "(SELECT f0 FROM t2 WHERE f1 = " + id + ")");
        // Worked out from the rounded cells, with an empty one counting as 0.
        const double due = total.toDouble() - paid.toDouble();
        dueSum += due;
        const Cells &got = report.rows.value(name);
        QCOMPARE(got.total, total);
        QCOMPARE(got.paid, paid);
        QCOMPARE(got.due, due == 0 ? QString() : dbText::fixed(due, 2));
    }
    if (code == 33)
        return; // document tables carry no totals
    // The total comes from one statement over the remaining customers and not from adding up the
    // cells above.
    const QStringList sum = f.rows("SELECT SUM(f2) FROM t2 WHERE f1 IS NOT NULL AND f1 != -1 "
                                   "AND f1 IN (" + remaining.join(',') + ")");
    QCOMPARE(report.totalTotal, dbText::fixed(sum.value(0).toDouble(), 2));
    QCOMPARE(report.dueTotal, dbText::fixed(dueSum, 2));
}

QTEST_GUILESS_MAIN(tst_ResultCalcs)
#include "tst_resultcalcs.moc"
