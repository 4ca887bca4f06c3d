// How a filled record table's columns are finished.
#include "runtime/lists/listcells.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

namespace {

enum { Short, Long, Fixed, Filler };
const int fixedWidth = 900;

// A record table as the lists fill it: a short text, a text far wider than
// any view, a column of fixed width wider than the view, the filler.
void fill(QTableWidget &table)
{
    table.setColumnCount(4);
    table.setRowCount(2);
    table.setItem(0, Short, new QTableWidgetItem(QStringLiteral("Ann")));
    table.setItem(1, Short, new QTableWidgetItem(QStringLiteral("Bob")));
    table.setItem(0, Long, new QTableWidgetItem(QString(400, QLatin1Char('w'))));
    table.setItem(1, Long, new QTableWidgetItem(QStringLiteral("short")));
    table.setItem(0, Fixed, new QTableWidgetItem(QStringLiteral("x")));
    listCells::finishColumns(&table, {}, {{Fixed, fixedWidth}});
}

bool shown(QTableWidget &table, int width)
{
    table.resize(width, 300);
    table.show();
    return QTest::qWaitForWindowExposed(&table);
}

} // namespace

class tst_ListCells : public QObject
{
    Q_OBJECT

private slots:
    void columnsNeverWiderThanTheView_data();
    void columnsNeverWiderThanTheView();
};

void tst_ListCells::columnsNeverWiderThanTheView_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("filled while shown") << true;
    QTest::newRow("filled, then shown") << false;
}

// A long value is cut to the view's width, the other columns keep their
// fitted widths, a fixed width stays.
void tst_ListCells::columnsNeverWiderThanTheView()
{
    QFETCH(bool, shownFirst);
    QTableWidget table;
    QTableWidget plain;
    fill(plain);
    plain.resizeColumnsToContents();

    if (shownFirst)
        QVERIFY(shown(table, 500));
    fill(table);
    if (!shownFirst) {
        // Not shown yet, the view has no width to keep to.
        QCOMPARE(table.columnWidth(Long), plain.columnWidth(Long));
        QVERIFY(shown(table, 500));
    }
    // Cut to the viewport as it was then: a scroll bar that comes with the
    // cut may take a little of it again.
    QVERIFY(plain.columnWidth(Long) > 2 * table.width());
    QTRY_VERIFY(table.columnWidth(Long) <= table.width());
    QVERIFY(table.columnWidth(Long) >= table.viewport()->width());
    QCOMPARE(table.columnWidth(Short), plain.columnWidth(Short));
    QCOMPARE(table.columnWidth(Fixed), fixedWidth);
}

QTEST_MAIN(tst_ListCells)
#include "tst_listcells.moc"
