/*
 * Clicks a CheckBoxHeader in a shown three-column table and checks both the state it reports
 * through checkBoxClicked and the pixels it paints. The Table fixture turns a section number into
 * a click point. One data-driven test compares the sequence of reported states, and the other
 * compares grabs of the header's viewport before and after a toggle. Both wait for the exposed
 * window before they click or grab.
 */
#include "widgets/checkboxheader.h"

#include "tests/support/gui/pixels.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// One value for the header's constructor, its fixed height, the click point and the expected place
// of the box, which must agree.
const int headerHeight = 24;

// A three-column table whose header is the check-box header, as tall as it was told.
struct Table {
    Table()
    {
        table.setColumnCount(3);
        header = new CheckBoxHeader(Qt::Horizontal, headerHeight, &table);
        table.setHorizontalHeader(header);
        table.setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QString()});
        header->setFixedHeight(headerHeight);
        for (int column = 0; column < 3; ++column)
            table.setColumnWidth(column, 60);
        table.resize(300, 150);
        table.show();
    }
    QPoint sectionCentre(int section) const
    {
        // In viewport coordinates, as the clicks go to the header's viewport. With columns of 60,
        // section 1 starts at 60, so its centre is (90, 12).
        return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                      headerHeight / 2);
    }

    QTableWidget table;
    // Owned by the table, so it is not deleted here.
    CheckBoxHeader *header = nullptr;
};

} // namespace

class tst_CheckBoxHeader : public QObject
{
    Q_OBJECT
private slots:
    void everyPressTogglesAndReports_data();
    void everyPressTogglesAndReports();
    void boxDrawnInTheFirstSectionWithItsState();
};

void tst_CheckBoxHeader::everyPressTogglesAndReports_data()
{
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("the box's own section") << QList<int>{0} << QList<int>{Qt::LeftButton} << QList<bool>{true};
    QTest::newRow("twice clears again")
        << QList<int>{0, 0} << QList<int>{Qt::LeftButton, Qt::LeftButton} << QList<bool>{true, false};
    // The header has one state, not one per section: the three presses, each elsewhere and with
    // another button, give true, false, true.
    QTest::newRow("any section, any button")
        << QList<int>{2, 1, 0} << QList<int>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}
        << QList<bool>{true, false, true};
}

void tst_CheckBoxHeader::everyPressTogglesAndReports()
{
    QFETCH(QList<int>, sections);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<bool>, states);
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.table));
    QSignalSpy spy(table.header, &CheckBoxHeader::checkBoxClicked);
    // Entry i of both lists makes one click, so a row needs as many buttons as sections.
    for (int i = 0; i < sections.size(); ++i)
        QTest::mouseClick(table.header->viewport(), Qt::MouseButton(buttons.at(i)), Qt::NoModifier,
                          table.sectionCentre(sections.at(i)));
    QList<bool> reported;
    for (const QList<QVariant> &arguments : spy)
        reported << arguments.at(0).toBool();
    // Comparing whole lists checks the count too: a press reported twice or not at all fails here.
    QCOMPARE(reported, states);
}

void tst_CheckBoxHeader::boxDrawnInTheFirstSectionWithItsState()
{
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.table));
    QCheckBox probe;
    probe.adjustSize();
    const int side = probe.width();
    // The box is expected as far from the left edge as from the top. A probe 16 wide gives (24 -
    // 16) / 2 = 4, a square from 4 to 19 both ways.
    const int offset = (headerHeight - side) / 2;
    const QRect box(offset, offset, side, side);

    const QImage off = Pixels::grab(table.header->viewport());
    // Clicked in the last section, away from the box, so the change in the box comes from the
    // state and not from a press on it.
    QTest::mouseClick(table.header->viewport(), Qt::LeftButton, Qt::NoModifier, table.sectionCentre(2));
    const QImage on = Pixels::grab(table.header->viewport());
    QTest::mouseClick(table.header->viewport(), Qt::LeftButton, Qt::NoModifier, table.sectionCentre(2));
    const QImage offAgain = Pixels::grab(table.header->viewport());

    // Only the indicator changes with the state, and it lies in its square.
    const QRect changed = Pixels::differenceBounds(off, on);
    QVERIFY(!changed.isNull());
    QVERIFY2(box.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                                                    .arg(changed.x()).arg(changed.y())
                                                    .arg(changed.width()).arg(changed.height())));
    // An empty difference: the second toggle must bring back the first picture exactly.
    QCOMPARE(Pixels::differenceBounds(off, offAgain), QRect());
}

QTEST_MAIN(tst_CheckBoxHeader)
#include "tst_checkboxheader.moc"
