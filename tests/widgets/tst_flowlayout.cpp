/*
 * Checks a layout that sets its items in rows from left to right and starts a new row when the
 * next item would pass the right edge. Most cases fix the width at 100 with gaps of 4 across and 2
 * down, so the positions can be worked out by hand. The others cover where the gaps come from when
 * none are given, the minimum size, and what happens when items are taken out.
 */
#include "widgets/flowlayout.h"

#include <QApplication>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using Sizes = QVector<QSize>;
using Points = QVector<QPoint>;

// A host widget whose flow layout holds fixed-size widgets.
struct Flow
{
    // The host owns the widgets and the layout, so the struct frees nothing itself. The host must
    // stay declared before the layout pointer, since members are made in that order and the layout
    // is built on it.
    Flow(int margin, int hSpacing, int vSpacing, const Sizes &sizes)
        : layout(new FlowLayout(&host, margin, hSpacing, vSpacing))
    {
        for (const QSize &size : sizes) {
            auto *widget = new QWidget(&host);
            widget->setFixedSize(size);
            layout->addWidget(widget);
            widgets << widget;
        }
    }

    Points positions() const
    {
        // Positions are relative to the host and follow the order of adding.
        Points points;
        for (const QWidget *widget : widgets)
            points << widget->pos();
        return points;
    }

    QWidget host;
    FlowLayout *layout;
    QVector<QWidget *> widgets;
};

} // namespace

class tst_FlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void shownWindowFlowsItsWidgets();
    void spacingFromTheParent();
    void spacersTakeTheApplicationStylesSpacing();
    void minimumSizeIsTheLargestItemsPlusMargins();
    void takenItemLeavesTheFlow();
};

void tst_FlowLayout::rows_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<Points>("positions");
    QTest::addColumn<int>("height");
    const int h = 17;

    // The second item starts at 40 + 4 = 44 and ends at 84. The third would run from 88 to 128,
    // past 100, so it goes down to 17 + 2 = 19, and the height is 19 + 17 = 36.
    QTest::newRow("three of 40 in 100") << 0 << Sizes{{40, h}, {40, h}, {40, h}}
                                        << Points{{0, 0}, {44, 0}, {0, h + 2}} << 2 * h + 2;
    // The second row starts below the tallest item of the first, at 30 + 2 = 32, and adds 5 for a
    // height of 37.
    QTest::newRow("rows as high as their tallest") << 0 << Sizes{{40, 10}, {40, 30}, {40, 5}}
                                                   << Points{{0, 0}, {44, 0}, {0, 32}} << 37;
    // An item wider than the row is placed anyway, and no empty row is left above it when it comes
    // first.
    QTest::newRow("wide item first stays alone") << 0 << Sizes{{150, h}, {40, h}}
                                                 << Points{{0, 0}, {0, h + 2}} << 2 * h + 2;
    QTest::newRow("wide item after a narrow one") << 0 << Sizes{{40, h}, {150, h}, {40, h}}
                                                  << Points{{0, 0}, {0, h + 2}, {0, 2 * h + 4}}
                                                  << 3 * h + 4;
    // 48 + 4 + 48 is exactly 100 and still fits. The next case needs 101 and wraps.
    QTest::newRow("item ending on the last column") << 0 << Sizes{{48, h}, {48, h}}
                                                    << Points{{0, 0}, {52, 0}} << h;
    QTest::newRow("one pixel too wide") << 0 << Sizes{{48, h}, {49, h}}
                                        << Points{{0, 0}, {0, h + 2}} << 2 * h + 2;
    // The margins leave 90 of the 100. The third item goes to 5 + 17 + 2 = 24, and the height is
    // 24 + 17 + 5 = 46.
    QTest::newRow("margins") << 5 << Sizes{{40, h}, {40, h}, {40, h}}
                             << Points{{5, 5}, {49, 5}, {5, h + 7}} << 2 * h + 12;
    QTest::newRow("no items") << 3 << Sizes{} << Points{} << 6;
}

void tst_FlowLayout::rows()
{
    QFETCH(int, margin);
    QFETCH(Sizes, sizes);
    QFETCH(Points, positions);
    QFETCH(int, height);
    Flow flow(margin, 4, 2, sizes);

    QVERIFY(flow.layout->hasHeightForWidth());
    // Asked before setGeometry, so the height has to come from a calculation that does not depend
    // on items already placed.
    QCOMPARE(flow.layout->heightForWidth(100), height);
    flow.layout->setGeometry(QRect(0, 0, 100, height));
    QCOMPARE(flow.positions(), positions);
    // Every item keeps its own size, however wide.
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(flow.widgets.at(i)->size(), sizes.at(i));
}

void tst_FlowLayout::shownWindowFlowsItsWidgets()
{
    Flow flow(0, 4, 2, Sizes{{40, 20}, {40, 20}, {40, 20}});
    flow.host.resize(100, 200);
    flow.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&flow.host));
    QCOMPARE(flow.positions(), (Points{{0, 0}, {44, 0}, {0, 22}}));

    // All three need 40 + 4 + 40 + 4 + 40 = 128, which now fits in one row. The check is repeated
    // for a while, as the new arrangement may arrive with later events.
    flow.host.resize(200, 200);
    QTRY_COMPARE(flow.positions(), (Points{{0, 0}, {44, 0}, {88, 0}}));
}

void tst_FlowLayout::spacingFromTheParent()
{
    // A spacing of -1 means none was given and the parent is asked. With no parent the answer
    // stays -1.
    FlowLayout alone(0, -1, -1);
    QCOMPARE(alone.horizontalSpacing(), -1);
    QCOMPARE(alone.verticalSpacing(), -1);

    QWidget host;
    auto *column = new QVBoxLayout(&host);
    column->setSpacing(7);
    auto *inner = new FlowLayout(0, -1, -1);
    // Adding the layout makes the column its parent, and from then on the column's 7 applies in
    // both directions.
    column->addLayout(inner);
    QCOMPARE(inner->horizontalSpacing(), 7);
    QCOMPARE(inner->verticalSpacing(), 7);

    QWidget owner;
    // Each direction is settled by itself: the horizontal one comes from the owner's style, while
    // the given 3 is kept.
    FlowLayout *own = new FlowLayout(&owner, 0, -1, 3);
    QCOMPARE(own->horizontalSpacing(), owner.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &owner));
    QCOMPARE(own->verticalSpacing(), 3);
}

// Without a spacing of its own a layout asks each item's style; a spacer has
// none and asks the application's.
void tst_FlowLayout::spacersTakeTheApplicationStylesSpacing()
{
    FlowLayout alone(0, -1, -1);
    alone.addItem(new QSpacerItem(30, 10));
    alone.addItem(new QSpacerItem(30, 10));
    alone.setGeometry(QRect(0, 0, 100, 50));
    const int gap = QApplication::style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                         Qt::Horizontal);
    QCOMPARE(alone.itemAt(0)->geometry(), QRect(0, 0, 30, 10));
    QCOMPARE(alone.itemAt(1)->geometry(), QRect(30 + gap, 0, 30, 10));
}

void tst_FlowLayout::minimumSizeIsTheLargestItemsPlusMargins()
{
    Flow flow(3, 4, 2, Sizes{{40, 10}, {60, 5}, {20, 12}});
    // Width and height may come from different items: 60 from the second and 12 from the third,
    // each plus two margins of 3.
    QCOMPARE(flow.layout->minimumSize(), QSize(66, 18));
    QCOMPARE(flow.layout->sizeHint(), QSize(66, 18));
    QCOMPARE(flow.layout->expandingDirections(), Qt::Orientations());
}

void tst_FlowLayout::takenItemLeavesTheFlow()
{
    Flow flow(0, 4, 2, Sizes{{40, 20}, {40, 20}, {40, 20}});
    QCOMPARE(flow.layout->takeAt(3), nullptr);
    QCOMPARE(flow.layout->takeAt(-1), nullptr);
    QCOMPARE(flow.layout->count(), 3);

    QLayoutItem *taken = flow.layout->takeAt(0);
    QVERIFY(taken);
    QCOMPARE(taken->widget(), flow.widgets.at(0));
    // takeAt hands the item over to the caller, who must delete it. The widget is not deleted with
    // it and remains a child of the host.
    delete taken;
    QCOMPARE(flow.layout->count(), 2);
    QCOMPARE(flow.layout->itemAt(0)->widget(), flow.widgets.at(1));
    QCOMPARE(flow.layout->itemAt(2), nullptr);
    // The remaining items move up only when the layout is run again, here to 0 and 40 + 4 = 44.
    flow.layout->setGeometry(QRect(0, 0, 100, 50));
    QCOMPARE(flow.widgets.at(1)->pos(), QPoint(0, 0));
    QCOMPARE(flow.widgets.at(2)->pos(), QPoint(44, 0));
}

QTEST_MAIN(tst_FlowLayout)
#include "tst_flowlayout.moc"
