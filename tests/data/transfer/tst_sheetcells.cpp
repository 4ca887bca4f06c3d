// The sheet a workbook reader fills: the bounds counted as cells arrive
// (each repeat again), the order and edges it refuses, and the current
// region around the first used cell.
#include "data/transfer/sheetcells.h"

#include <QtTest>

#include <functional>

using Fill = std::function<void(SheetCells &)>;
// Test data columns carry their values by meta-type, so the std::function has to be declared as
// one before a column can hold it.
Q_DECLARE_METATYPE(Fill)

namespace {
// The region as one string per row, with a bar between cells so that an empty one still shows:
// "c|" is c and then an empty cell. findRegion runs first, as regionTexts gives the rows it
// settled on. A refusal gives the single row "refused", which cannot be taken for the empty list
// of an empty sheet.
QStringList regionOf(SheetCells &sheet)
{
    QStringList rows;
    if (!sheet.findRegion())
        return {QStringLiteral("refused")};
    for (const QStringList &row : sheet.regionTexts())
        rows << row.join(QLatin1Char('|'));
    return rows;
}
}

class tst_SheetCells : public QObject
{
    Q_OBJECT
private slots:
    void region_data();
    void region();
    void boundsCountEachRepeat_data();
    void boundsCountEachRepeat();
    void cellsPastTheEdgeOrOutOfOrderRefused_data();
    void cellsPastTheEdgeOrOutOfOrderRefused();
    void repeatedRowsHeldOnce();
    void unreadCellsNamedInSheetOrder();
    void rowsPastTheSheetFollowTheRegion();
};

void tst_SheetCells::region_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("empty sheet") << Fill([](SheetCells &) {}) << QStringList();
    // The arguments of cell are row, column, repeat count and text, with positions counted from
    // zero. The region begins at row 2, column 1, and the cell missing at row 3, column 2 comes
    // out as an empty text.
    QTest::newRow("one block") << Fill([](SheetCells &s) {
        s.cell(2, 1, 1, "a");
        s.cell(2, 2, 1, "b");
        s.cell(3, 1, 1, "c");
    }) << QStringList{"a|b", "c|"};
    // Column 1 and row 1 hold nothing, so neither "far" nor "low" touches "a", even at a corner.
    QTest::newRow("beyond an empty row and column") << Fill([](SheetCells &s) {
        s.cell(0, 0, 1, "a");
        s.cell(0, 2, 1, "far");
        s.cell(2, 0, 1, "low");
    }) << QStringList{"a"};
    // A cell touching the region only at a corner belongs to it.
    QTest::newRow("corner") << Fill([](SheetCells &s) {
        s.cell(0, 0, 1, "a");
        s.cell(1, 1, 1, "b");
        s.cell(2, 2, 1, "c");
    }) << QStringList{"a||", "|b|", "||c"};
    // A lower row grows the region's columns, which then take cells of
    // rows already in it; and left of the first cell too.
    QTest::newRow("grown back into earlier rows") << Fill([](SheetCells &s) {
        // "x" in column 5 does not touch "a" in column 2. It joins only once the run in row 1
        // fills columns 2 to 4, and row 2 then stretches the region left to column 0, making every
        // row six cells wide.
        s.cell(0, 2, 1, "a");
        s.cell(0, 5, 1, "x");
        s.cell(1, 2, 3, "r");
        s.cell(2, 0, 1, "l");
        s.cell(2, 1, 1, "m");
    }) << QStringList{"||a|||x", "||r|r|r|", "l|m||||"};
    QTest::newRow("a run of equal cells") << Fill([](SheetCells &s) {
        s.cell(0, 0, 1, "h");
        s.cell(0, 1, 3, "x");
        s.cell(0, 5, 1, "apart");
    }) << QStringList{"h|x|x|x"};
    // The count given to repeatRow includes the row itself: row 1 stands for rows 1 to 3, so row 4
    // still touches it. Row 5 is empty and cuts off "gone".
    QTest::newRow("a repeated row") << Fill([](SheetCells &s) {
        s.cell(0, 0, 1, "h");
        s.cell(1, 0, 2, "5");
        s.repeatRow(1, 3);
        s.cell(4, 1, 1, "9");
        s.cell(6, 0, 1, "gone");
    }) << QStringList{"h|", "5|5", "5|5", "5|5", "|9"};
}

void tst_SheetCells::region()
{
    QFETCH(Fill, fill);
    QFETCH(QStringList, rows);
    SheetCells sheet(1000, 1000);
    fill(sheet);
    QCOMPARE(sheet.refusal(), SheetCells::Refusal::None);
    QCOMPARE(regionOf(sheet), rows);
    QCOMPARE(sheet.regionRows(), rows.size());
}

void tst_SheetCells::boundsCountEachRepeat_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<qint64>("cells");
    const int none = int(SheetCells::Refusal::None);
    const int many = int(SheetCells::Refusal::TooManyCells);
    const int text = int(SheetCells::Refusal::TooMuchText);
    // A hundred cells of one character reach both bounds exactly, and neither refuses: the bounds
    // are inclusive.
    QTest::newRow("at the cell bound") << Fill([](SheetCells &s) { s.cell(0, 0, 100, "1"); }) << none << qint64(100);
    // Both bounds are passed here, by 101 cells and 101 characters, and the cell bound is the one
    // reported. The count keeps the cells that caused the refusal.
    QTest::newRow("a repeat past the cell bound") << Fill([](SheetCells &s) { s.cell(0, 0, 101, "1"); }) << many << qint64(101);
    QTest::newRow("a row repeated past the cell bound") << Fill([](SheetCells &s) {
        s.cell(0, 0, 10, "1");
        s.repeatRow(0, 11);
    }) << many << qint64(110);
    QTest::newRow("a text repeated past the text bound") << Fill([](SheetCells &s) { s.cell(0, 0, 11, "xxxxxxxxxx"); })
                                                         << text << qint64(11);
    QTest::newRow("a row of text repeated past the text bound") << Fill([](SheetCells &s) {
        s.cell(0, 0, 1, "xxxxxxxxxx");
        s.repeatRow(0, 11);
    }) << text << qint64(11);
    // Text held apart from the cells uses the same allowance: 95 + 6 = 101, one past the bound of
    // 100.
    QTest::newRow("texts held beside the cells") << Fill([](SheetCells &s) {
        s.holdText(95);
        s.cell(0, 0, 1, "xxxxxx");
    }) << text << qint64(1);
}

void tst_SheetCells::boundsCountEachRepeat()
{
    QFETCH(Fill, fill);
    QFETCH(int, refusal);
    QFETCH(qint64, cells);
    SheetCells sheet(100, 100);
    fill(sheet);
    QCOMPARE(int(sheet.refusal()), refusal);
    QCOMPARE(sheet.cellCount(), cells);
    // Once refused, the sheet takes nothing more.
    if (refusal != int(SheetCells::Refusal::None))
        QVERIFY(!sheet.cell(5, 0, 1, ""));
}

void tst_SheetCells::cellsPastTheEdgeOrOutOfOrderRefused_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::newRow("a column past the last") << Fill([](SheetCells &s) { s.cell(0, SheetCells::sheetColumns, 1, "x"); });
    QTest::newRow("a repeat past the last column")
        << Fill([](SheetCells &s) { s.cell(0, SheetCells::sheetColumns - 2, 3, "x"); });
    // 10 + 2147483647 does not fit an int. A sum that wrapped to a negative column would look as
    // if it lay within the sheet.
    QTest::newRow("a repeat beyond any int") << Fill([](SheetCells &s) { s.cell(0, 10, 2147483647, "x"); });
    QTest::newRow("a row past the last") << Fill([](SheetCells &s) { s.cell(SheetCells::sheetRows, 0, 1, "x"); });
    QTest::newRow("a row above the last given") << Fill([](SheetCells &s) {
        s.cell(3, 0, 1, "x");
        s.cell(2, 0, 1, "y");
    });
    // The repeat takes rows 3 to 6, so row 5 is already given although no call named it.
    QTest::newRow("a row inside a repeat") << Fill([](SheetCells &s) {
        s.cell(3, 0, 1, "x");
        s.repeatRow(3, 4);
        s.cell(5, 0, 1, "y");
    });
    QTest::newRow("a cell over the one before") << Fill([](SheetCells &s) {
        s.cell(0, 0, 3, "x");
        s.cell(0, 2, 1, "y");
    });
}

void tst_SheetCells::cellsPastTheEdgeOrOutOfOrderRefused()
{
    QFETCH(Fill, fill);
    // Bounds this wide keep the counts out of most rows. The repeat of 2147483647 passes them too,
    // and still has to be reported as Unreadable, for its position.
    SheetCells sheet(1000000, 1000000);
    fill(sheet);
    QCOMPARE(sheet.refusal(), SheetCells::Refusal::Unreadable);
}

// A row repeated across the whole sheet is held once: the region's rows
// share its texts, and a region past the cell bound is refused.
void tst_SheetCells::repeatedRowsHeldOnce()
{
    SheetCells sheet(3000000, 3000000);
    QVERIFY(sheet.cell(0, 0, 1, "Name"));
    QVERIFY(sheet.cell(1, 0, 2, "x"));
    // Rows 1 to 1000000 are now given: 2000001 cells with the heading, or 2000002 in the region,
    // which also counts the empty cell beside "Name". Both stay under 3000000.
    QVERIFY(sheet.repeatRow(1, 1000000));
    QVERIFY(sheet.findRegion());
    QCOMPARE(sheet.regionRows(), 1000001);
    const QList<QStringList> rows = sheet.regionTexts();
    QCOMPARE(rows.last(), (QStringList{"x", "x"}));
    QVERIFY(rows.at(1).at(0).isSharedWith(rows.last().at(0)));

    // Cells in a diagonal: few, but their region is every cell between.
    SheetCells diagonal(3000000, 1000000);
    // Each cell touches the next at a corner, so the 2000 cells span 2000 rows by 2000 columns.
    // Those 4000000 cells pass the bound of 3000000, which only findRegion can notice.
    for (int i = 0; i < 2000; ++i)
        QVERIFY(diagonal.cell(i, i, 1, "d"));
    QVERIFY(!diagonal.findRegion());
    QCOMPARE(diagonal.refusal(), SheetCells::Refusal::TooManyCells);
}

void tst_SheetCells::unreadCellsNamedInSheetOrder()
{
    SheetCells sheet(1000, 1000);
    // Row 2, column 1 is B3, and column 27 is AB, after Z at 25 and AA at 26. The cell given twice
    // is named once, and the later AB1 comes first because its row is higher up.
    sheet.unreadCell(2, 1);
    sheet.unreadCell(0, 27);
    sheet.unreadCell(2, 1);
    QCOMPARE(sheet.unreadNames(), (QStringList{"AB1", "B3"}));
    for (int i = 0; i < 2 * SheetCells::maxUnreadNames; ++i)
        sheet.unreadCell(10 + i, 0);
    QCOMPARE(sheet.unreadNames().size(), SheetCells::maxUnreadNames - 1);
}

void tst_SheetCells::rowsPastTheSheetFollowTheRegion()
{
    SheetCells sheet(1000, 1000);
    QVERIFY(sheet.cell(SheetCells::sheetRows - 2, 0, 1, "a"));
    QVERIFY(sheet.cell(SheetCells::sheetRows - 1, 0, 1, "b"));
    sheet.rowsPastSheet(5);
    // The region reaches the sheet's last row, so rows beyond it continue the region. The two
    // calls come out as sheetRows, not as the sum of both counts.
    sheet.rowsPastSheet(SheetCells::sheetRows);
    QVERIFY(sheet.findRegion());
    QCOMPARE(sheet.regionRowsPastSheet(), SheetCells::sheetRows);
    SheetCells apart(1000, 1000);
    QVERIFY(apart.cell(10, 0, 1, "a"));
    // This region ends at row 10, far above the last row of the sheet, so the rows past the sheet
    // are no part of it.
    apart.rowsPastSheet(5);
    QVERIFY(apart.findRegion());
    QCOMPARE(apart.regionRowsPastSheet(), 0);
}

QTEST_MAIN(tst_SheetCells)
#include "tst_sheetcells.moc"
