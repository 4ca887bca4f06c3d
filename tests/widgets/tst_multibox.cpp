/*
 * Drives MultiBox, a combo box with checkable items, through simulated mouse clicks on its pop-up
 * and through its setters. A fixture shows the box and opens the pop-up when a click needs it; a
 * signal spy then records the text that Changed carries, the checked items joined with commas. The
 * tests hold that checked items come in item order, that the pop-up stays open between clicks, and
 * which changes are reported and which are silent. The global row height is fixed for the whole
 * run and restored at the end.
 */
#include "widgets/multibox.h"

#include "core/uiprefs.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// The rows are Blue 0, Green 1 and Red 2; the expected texts below rely on that order.
const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Red")};

// A shown box over the given items, its pop-up closed.
struct Box
{
    explicit Box(const QStringList &items, int width = 300)
    {
        box.addItems(items);
        box.setFixedWidth(width);
        box.show();
        // The result is kept instead of checked, as a QVERIFY here would return from the
        // constructor alone; the tests verify exposed themselves.
        exposed = QTest::qWaitForWindowExposed(&box);
    }

    QAbstractItemView *popupList()
    {
        // An open pop-up is left as it is, so a series of clicks shows whether it stays open.
        if (!box.view()->isVisible())
            box.showPopup();
        return box.view();
    }

    // Opens the pop-up if needed, since the rows need a laid-out view; the rectangle is in
    // viewport coordinates.
    QRect rowRect(int row)
    {
        QAbstractItemView *list = popupList();
        return list->visualRect(list->model()->index(row, 0));
    }

    // A click on the row's text, well right of its check box.
    void clickRow(int row)
    {
        const QRect rect = rowRect(row);
        QTest::mouseClick(box.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + rect.width() / 2, rect.center().y()));
    }

    // A click right on the row's check box.
    void clickCheckBox(int row)
    {
        QAbstractItemView *list = popupList();
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = rowRect(row);
        // The style reserves room for the indicator only if the option says there is one.
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list->model()->index(row, 0).data().toString();
        const QRect indicator =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    Qt::CheckState state(int row) const
    {
        // Read from the model, so looking at a state does not open the pop-up.
        return box.model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }

    MultiBox box;
    bool exposed = false;
};

QString lastText(const QSignalSpy &spy)
{
    // No signal and a signal with an empty text give the same result, so a test that expects an
    // empty text has to compare the count too.
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

} // namespace

class tst_MultiBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void checkedTextsFollowItemOrderNotClickOrder();
    void aClickOnTheCheckBoxItselfTogglesOnce();
    void setCheckedItems_data();
    void setCheckedItems();
    void setCheckedItemsShowsLikeClicking();
    void rowsOfRepeatedTexts();
    void narrowBoxShortensTheTextWithDots_data();
    void narrowBoxShortensTheTextWithDots();
    void oneFittingCheckedItemBecomesCurrent();
    void addedItemsAreUncheckedCheckItems();
    void removedCheckedItemLeavesTheCheckedTexts();
    void popupRowsAreOneListRowHigh();

private:
    int savedRowHeight = 0;
};

void tst_MultiBox::initTestCase()
{
    // rowHeight is a shared global; a fixed value makes the height of the pop-up's rows
    // predictable.
    savedRowHeight = uiPrefs::rowHeight;
    uiPrefs::rowHeight = 22;
}

void tst_MultiBox::cleanupTestCase()
{
    uiPrefs::rowHeight = savedRowHeight;
}

void tst_MultiBox::checkedTextsFollowItemOrderNotClickOrder()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    // Red is clicked before Blue, yet the second signal must say "Blue, Red".
    fixture.clickRow(2);
    QVERIFY(fixture.box.view()->isVisible());
    fixture.clickRow(0);
    QVERIFY(fixture.box.view()->isVisible());

    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Red"));
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Blue, Red"));
    QCOMPARE(fixture.box.checkedItems(), (QStringList{"Blue", "Red"}));

    // A second click clears the item again, the pop-up still open.
    fixture.clickRow(2);
    QVERIFY(fixture.box.view()->isVisible());
    QCOMPARE(changed.count(), 3);
    QCOMPARE(lastText(changed), QStringLiteral("Blue"));
    QCOMPARE(fixture.box.checkedItems(), QStringList{"Blue"});
}

// The check box's own click and the press on its row must not both flip
// the item.
void tst_MultiBox::aClickOnTheCheckBoxItselfTogglesOnce()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    fixture.clickCheckBox(1);
    QCOMPARE(fixture.state(1), Qt::Checked);
    QCOMPARE(fixture.box.checkedItems(), QStringList{"Green"});
    QCOMPARE(changed.count(), 1);

    fixture.clickCheckBox(1);
    QCOMPARE(fixture.state(1), Qt::Unchecked);
    QVERIFY(fixture.box.checkedItems().isEmpty());
    QCOMPARE(changed.count(), 2);
    // With nothing checked the signal still comes, carrying an empty text.
    QCOMPARE(lastText(changed), QString());
}

void tst_MultiBox::setCheckedItems_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("unknown text ignored") << QStringList{"Red"} << QStringList{"Purple", "Green"}
                                          << QStringList{"Green"};
    QTest::newRow("empty list clears all") << QStringList{"Blue", "Red"} << QStringList{} << QStringList{};
    QTest::newRow("case must match") << QStringList{} << QStringList{"green", "RED"} << QStringList{};
    QTest::newRow("item order kept") << QStringList{} << QStringList{"Red", "Blue"}
                                     << QStringList{"Blue", "Red"};
    // Green is cleared first, which sends one signal with an empty text, and then checked again
    // without one.
    QTest::newRow("same set again") << QStringList{"Green"} << QStringList{"Green"} << QStringList{"Green"};
}

// Clearing the old checks is reported item by item; the new checks are not.
void tst_MultiBox::setCheckedItems()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, checked);
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    for (const QString &text : before)
        fixture.clickRow(colours.indexOf(text));
    fixture.box.hidePopup();
    // The spy starts after the preparing clicks, so it counts what setCheckedItems() itself sends.
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    fixture.box.setCheckedItems(asked);

    QCOMPARE(fixture.box.checkedItems(), checked);
    for (int row = 0; row < colours.size(); ++row)
        QCOMPARE(fixture.state(row), checked.contains(colours.at(row)) ? Qt::Checked : Qt::Unchecked);
    // One signal per cleared item: Blue and Red before give two, the last of them with an empty
    // text, whatever is checked afterwards.
    QCOMPARE(changed.count(), before.size());
    if (!before.isEmpty())
        QCOMPARE(lastText(changed), QString());
}

// Items of one text stay apart by row, where texts would check both.
void tst_MultiBox::rowsOfRepeatedTexts()
{
    MultiBox box;
    box.addItems({"Main", "Extra", "Main"});
    // Row 7 does not exist among three items and is ignored.
    box.setCheckedRows({2, 7});
    QCOMPARE(box.checkedRows(), QList<int>({2}));
    QCOMPARE(box.checkedItems(), QStringList({"Main"}));
    QCOMPARE(box.itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Setting by text checks the first row that matches, so row 0 is taken and row 2 loses its
    // check.
    box.setCheckedItems({"Main"});
    QCOMPARE(box.checkedRows(), QList<int>({0}));
    box.setCheckedRows({});
    QVERIFY(box.checkedRows().isEmpty());
    QVERIFY(box.checkedItems().isEmpty());
}

// The closed box shows the same text whether the items were clicked or set.
void tst_MultiBox::setCheckedItemsShowsLikeClicking()
{
    Box clicked(colours);
    QVERIFY(clicked.exposed);
    clicked.clickRow(0);
    clicked.clickRow(2);
    clicked.box.hidePopup();
    Box set(colours);
    QVERIFY(set.exposed);
    // The empty picture guards against two boxes that agree because neither shows a text.
    const QImage empty = set.box.grab().toImage();

    set.box.setCheckedItems({"Red", "Blue"});

    const QImage shown = set.box.grab().toImage();
    QVERIFY(shown != empty);
    QCOMPARE(shown, clicked.box.grab().toImage());
}

void tst_MultiBox::narrowBoxShortensTheTextWithDots_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two long texts") << 110 << QStringList{"Alexandria library", "Bibliotheca universalis"};
    QTest::newRow("one long text") << 90 << QStringList{"Encyclopaedia Britannica"};
    // 24 - 4 - 22 leaves -2 pixels, so not even the dots fit and they are shown alone.
    QTest::newRow("room for nothing") << 24 << QStringList{"Blue", "Red"};
}

void tst_MultiBox::narrowBoxShortensTheTextWithDots()
{
    QFETCH(int, width);
    QFETCH(QStringList, items);
    Box fixture(items, width);
    QVERIFY(fixture.exposed);
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    for (int row = 0; row < items.size(); ++row)
        fixture.clickRow(row);

    const QString joined = items.join(QStringLiteral(", "));
    const QString shown = lastText(changed);
    // Taking off the three dots leaves the part of the joined text that was kept.
    const QString start = shown.chopped(3);
    QVERIFY2(shown.endsWith(QStringLiteral("...")), qPrintable(shown));
    QVERIFY2(joined.startsWith(start), qPrintable(shown));
    // As much of the text as fits beside the dots, and not one character more.
    const QFontMetrics metrics = fixture.box.fontMetrics();
    const int available = width - 4 - 22;
    // The dots alone may be wider than the room, so the limit applies once some text is kept.
    if (!start.isEmpty())
        QVERIFY(metrics.horizontalAdvance(shown) <= available);
    // One more character before the dots must overflow, which proves that the cut was not made too
    // early.
    QVERIFY(metrics.horizontalAdvance(joined.left(start.size() + 1) + QStringLiteral("...")) > available);
    // The shortening affects the display; the checked items keep their whole texts.
    QCOMPARE(fixture.box.checkedItems(), items);
}

void tst_MultiBox::oneFittingCheckedItemBecomesCurrent()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    QCOMPARE(fixture.box.currentIndex(), 0);

    fixture.clickRow(2);
    QCOMPARE(fixture.box.currentText(), QStringLiteral("Red"));
    // Two checked texts match no item: the current one stays.
    fixture.clickRow(1);
    // The joined text is now "Green, Red"; clearing Red below leaves "Green", which matches an
    // item again.
    QCOMPARE(fixture.box.currentText(), QStringLiteral("Red"));
    fixture.clickRow(2);
    QCOMPARE(fixture.box.currentText(), QStringLiteral("Green"));

    // A text shortened to fit matches no item either.
    Box narrow({"Short", "A rather long entry of the list"}, 80);
    QVERIFY(narrow.exposed);
    narrow.clickRow(1);
    // Row 1 is checked but its text is shown with dots, so the first item stays current.
    QCOMPARE(narrow.box.currentIndex(), 0);
}

void tst_MultiBox::addedItemsAreUncheckedCheckItems()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    fixture.box.addItem(QStringLiteral("Yellow"));
    // The rows become Amber, Black, Blue, Green, Red, Yellow, so Yellow ends up at row 5.
    fixture.box.insertItems(0, {"Amber", "Black"});

    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.box.count(), 6);
    for (int row = 0; row < fixture.box.count(); ++row) {
        const QModelIndex index = fixture.box.model()->index(row, 0);
        // The comparison is exact: ItemIsSelectable must be absent.
        QCOMPARE(fixture.box.model()->flags(index), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QCOMPARE(fixture.state(row), Qt::Unchecked);
    }
    fixture.clickRow(5);
    QCOMPARE(lastText(changed), QStringLiteral("Yellow"));
    // The pop-up stays open: the items are not selectable.
    QVERIFY(fixture.box.view()->isVisible());
}

void tst_MultiBox::removedCheckedItemLeavesTheCheckedTexts()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    fixture.box.setCheckedItems({"Blue", "Red"});
    QSignalSpy changed(&fixture.box, &MultiBox::Changed);

    // Removing the checked Red sends no signal, but checkedItems() no longer lists it.
    fixture.box.removeItem(2);

    QCOMPARE(fixture.box.checkedItems(), QStringList{"Blue"});
    QCOMPARE(changed.count(), 0);
}

void tst_MultiBox::popupRowsAreOneListRowHigh()
{
    Box fixture(colours);
    QVERIFY(fixture.exposed);
    // With rowHeight set to 22 a row is 20 pixels high, and the next one follows without a gap.
    QCOMPARE(fixture.rowRect(0).height(), uiPrefs::rowHeight - 2);
    QCOMPARE(fixture.rowRect(1).top(), fixture.rowRect(0).bottom() + 1);
}

QTEST_MAIN(tst_MultiBox)
#include "tst_multibox.moc"
