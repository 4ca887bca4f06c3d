/*
 * Runs table-driven checks of the number texts, page cuts and rule conditions behind a result
 * list. The slots work in pairs: the one ending in _data declares columns and rows, and QtTest
 * then calls its partner once per row. The partner fetches the columns by name and type, so a
 * column renamed or retyped on one side must change on the other as well. The tests share no
 * state, and their order does not matter.
 */
#include "core/enums.h"
#include "runtime/results/resultlistparts.h"

#include <QtTest>

using namespace resultListParts;

class tst_ResultListParts : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void pageRows_data();
    void pageRows();
    void resultConditions_data();
    void resultConditions();
};

void tst_ResultListParts::numbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("added");
    QTest::newRow("empty") << "C" << "" << 2 << "" << "";
    // Zero gives an empty text, not "0.00", in the cell as well as in the total.
    QTest::newRow("zero") << "C" << "0.000" << 2 << "" << "";
    QTest::newRow("decimals") << "C" << "3.456" << 2 << "3.46" << "3.46";
    QTest::newRow("negative, none") << "C" << "-7.5" << 0 << "-8" << "-8";
    // The same value differs by use: the cell groups thousands, the total keeps the locale's
    // decimal comma but no group separator.
    QTest::newRow("de_DE groups only in cells") << "de_DE" << "1234.5" << 2 << "1.234,50" << "1234,50";
    QTest::newRow("no number stays") << "C" << "n/a" << 2 << "n/a" << "n/a";
}

void tst_ResultListParts::numbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, cell);
    QFETCH(QString, added);
    const QLocale l(locale);
    QCOMPARE(valueText(text, decimals, l), cell);
    QCOMPARE(rowTotalText(text, decimals, l), added);
}

void tst_ResultListParts::pageRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("first"); // -1: none shown
    QTest::addColumn<int>("count");
    // With a page size of 4, three rows fit on one page and count as already cut, so offset 4 is
    // ignored and all three are shown.
    QTest::newRow("a paged answer shows all") << 3 << 4 << 0 << 3;
    QTest::newRow("all rows, first page") << 7 << 0 << 0 << 4;
    QTest::newRow("all rows, last page") << 7 << 4 << 4 << 3;
    // Seven rows exceed a page, so the offset does count here, and 8 lies past the end.
    QTest::newRow("offset beyond the rows") << 7 << 8 << -1 << 0;
}

void tst_ResultListParts::pageRows()
{
    QFETCH(int, rows);
    QFETCH(int, offset);
    QFETCH(int, first);
    QFETCH(int, count);
    QStringList all;
    // Each row's text is its own index, so the first text shown tells where the cut began.
    for (int i = 0; i < rows; ++i)
        all << QString::number(i);
    const QStringList shown = resultListParts::pageRows(all, offset, 4);
    QCOMPARE(shown.size(), count);
    // first() must not be called on an empty list, hence the -1 in the data.
    if (first >= 0)
        QCOMPARE(shown.first(), QString::number(first));
    QCOMPARE(pageCount(0, 4), 0);
    // Rounds up: 7 rows give 10 / 4 = 2 pages, 3 rows give 6 / 4 = 1.
    QCOMPARE(pageCount(rows, 4), (rows + 3) / 4);
}

void tst_ResultListParts::resultConditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("holds");
    // Row: Total 10, Paid "" (0), Note "x".
    QTest::newRow("greater") << "Total" << ">" << "9.5" << true;
    QTest::newRow("empty reads as 0") << "Paid" << "=" << "0" << true;
    // A value that names an entry of the row stands for that entry: 10 > 0, since Paid reads as 0.
    QTest::newRow("another entry") << "Total" << ">" << "Paid" << true;
    QTest::newRow("contains compares equal") << "Total" << "*=" << "10" << true;
    QTest::newRow("unknown name") << "Limit" << ">" << "0" << false;
    // Conditions compare numbers, so two equal texts that are no numbers do not hold.
    QTest::newRow("no number") << "Note" << "=" << "x" << false;
    QTest::newRow("value no number") << "Total" << "<" << "abc" << false;
    QTest::newRow("unknown operator") << "Total" << "?" << "10" << false;
}

void tst_ResultListParts::resultConditions()
{
    QFETCH(QString, name);
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(bool, holds);
    const QHash<QString, QString> row{{"Total", "10"}, {"Paid", ""}, {"Note", "x"}};
    ResultCondition condition{name, Enums::conditionOperator(op), value};
    QCOMPARE(resultConditionHolds(condition, row), holds);
    ResultRule rule{1, "#fff", {condition}};
    // The first rule must fail for this row, so the result is the index of the second rule, 1, or
    // -1 when that one fails too.
    QCOMPARE(firstHoldingResultRule({ResultRule{2, "#000", {ResultCondition{"Total", 3, "0"}}}, rule}, row),
             holds ? 1 : -1);
}

QTEST_MAIN(tst_ResultListParts)
#include "tst_resultlistparts.moc"
