/*
 * Paints a QListWidget through ListDelegate and reads the pixels back to see where lines were
 * drawn. Each item's top and bottom pixel rows are compared with the expected colours: a line
 * belongs above the first item and below the last, and a list of one item has none.
 */
#include "widgets/listdelegate.h"

#include "tests/support/gui/pixels.h"

#include <QListWidget>
#include <QtTest>

namespace {

// Qt reads this as #AARRGGBB: grey 102 at alpha 102 of 255, or 40 %. Over a white base that blends
// to about 102 * 0.4 + 255 * 0.6 = 194.
const QColor grid(QStringLiteral("#66666666"));

enum Edge { Top, Bottom };

// The pixels of one edge row of an item, from its left to its right end.
QList<QColor> edgeRow(const QImage &image, const QRect &item, Edge edge)
{
    QList<QColor> row;
    const int y = edge == Top ? item.top() : item.bottom();
    for (int x = item.left(); x <= item.right(); ++x)
        row << image.pixelColor(x, y);
    return row;
}

// A line runs from one pixel in from the left end to one pixel in from the
// right end; without a line the whole row is background.
QString checkEdge(const QList<QColor> &row, bool line, const QColor &base)
{
    const QColor drawn = Pixels::blended(grid, base);
    for (int i = 0; i < row.size(); ++i) {
        // In a row 160 pixels wide the inner ones are 1 to 158.
        const bool inner = i > 0 && i < row.size() - 1;
        const QColor want = line && inner ? drawn : base;
        // The first wrong pixel ends the check; an empty result means that the row matched.
        if (!Pixels::near(row.at(i), want))
            return QStringLiteral("pixel %1 is %2, want %3").arg(i).arg(row.at(i).name(), want.name());
    }
    return QString();
}

} // namespace

class tst_ListDelegate : public QObject
{
    Q_OBJECT
private slots:
    void framesFirstAndLastItem_data();
    void framesFirstAndLastItem();
};

void tst_ListDelegate::framesFirstAndLastItem_data()
{
    QTest::addColumn<int>("items");
    QTest::newRow("one item, no lines") << 1;
    QTest::newRow("two items") << 2;
    QTest::newRow("three items, the middle one bare") << 3;
}

void tst_ListDelegate::framesFirstAndLastItem()
{
    QFETCH(int, items);
    QListWidget list;
    list.setFrameShape(QFrame::NoFrame);
    // Without focus no focus rectangle can cover the edge rows.
    list.setFocusPolicy(Qt::NoFocus);
    // A view does not take ownership of its delegate, so the list is also made its parent and
    // deletes it.
    list.setItemDelegate(new ListDelegate(&list));
    for (int i = 0; i < items; ++i)
        list.addItem(QStringLiteral("item %1").arg(i + 1));
    list.resize(160, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const QImage image = Pixels::grab(list.viewport());
    const QColor base = list.palette().color(QPalette::Base);
    for (int row = 0; row < items; ++row) {
        const QRect item = list.visualItemRect(list.item(row));
        // The height keeps the top and bottom rows apart, so a line on one is not read as the
        // other.
        QVERIFY(item.height() > 2);
        const bool framed = items > 1;
        const QString top = checkEdge(edgeRow(image, item, Top), framed && row == 0, base);
        QVERIFY2(top.isEmpty(), qPrintable(QStringLiteral("row %1 top: %2").arg(row).arg(top)));
        const QString bottom = checkEdge(edgeRow(image, item, Bottom), framed && row == items - 1, base);
        QVERIFY2(bottom.isEmpty(), qPrintable(QStringLiteral("row %1 bottom: %2").arg(row).arg(bottom)));
    }
}

QTEST_MAIN(tst_ListDelegate)
#include "tst_listdelegate.moc"
