/*
 * Checks an event filter that swallows key presses, mouse presses, double clicks, mouse moves and
 * hover moves while the host reports its progress overlay as shown, and passes them on otherwise.
 * One part calls the filter directly with hand-made events and reads its result and the event's
 * accepted mark. The other part installs it on a real table and judges by selection, clicks and
 * current row. The host's progressShown is the switch between the two states, and flipping it
 * takes effect on the next event without installing the filter again.
 */
#include "widgets/eventeater.h"

#include "tests/support/fakehost.h"

#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// The filter as the event dispatch calls it.
QObject *filterOf(eventEater *eater)
{
    // Through a QObject pointer eventFilter is public, whatever access the class gives its
    // override, and the virtual call still reaches that override.
    return eater;
}

std::unique_ptr<QEvent> makeEvent(QEvent::Type type)
{
    // The event's class has to fit its type, since receivers cast by type. The default branch
    // builds a QMouseEvent, so a type of another kind needs a case of its own above it.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    case QEvent::HoverMove:
        return std::make_unique<QHoverEvent>(type, QPointF(5, 5), QPointF(4, 4));
    case QEvent::Wheel:
        return std::make_unique<QWheelEvent>(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    case QEvent::MouseMove:
        return std::make_unique<QMouseEvent>(type, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    default:
        return std::make_unique<QMouseEvent>(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                             Qt::NoModifier);
    }
}

// A record list as the main window guards it: the table and its viewport.
struct RecordList {
    explicit RecordList(eventEater *eater)
    {
        table.setColumnCount(2);
        table.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                table.setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        table.setSelectionMode(QAbstractItemView::SingleSelection);
        table.resize(300, 200);
        // Keys are sent to the table and mouse events to its viewport, so a filter on one of the
        // two alone would miss the other kind.
        table.installEventFilter(eater);
        table.viewport()->installEventFilter(eater);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
    }
    // The point is in viewport coordinates, so a click built from it must be sent to the viewport,
    // not to the table.
    QPoint rowPoint(int row) { return table.visualItemRect(table.item(row, 0)).center(); }
    QTableWidget table;
};

} // namespace

class tst_eventEater : public QObject
{
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void withoutHostNothingIsConsumed();
    void clickOnRowSelectsOnlyWhenOverlayHidden();
    void releaseOfEarlierPressStillPasses();
    void keysReachTheListOnlyWhenOverlayHidden();
};

void tst_eventEater::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("consumed");
    const QList<QPair<QEvent::Type, const char *>> eaten = {
        {QEvent::KeyPress, "key press"},
        {QEvent::MouseButtonPress, "mouse press"},
        {QEvent::MouseButtonDblClick, "double click"},
        {QEvent::MouseMove, "mouse move"},
        {QEvent::HoverMove, "hover move"},
    };
    for (const auto &entry : eaten) {
        QTest::addRow("%s, overlay shown", entry.second) << int(entry.first) << true << true;
        QTest::addRow("%s, overlay hidden", entry.second) << int(entry.first) << false << false;
    }
    const QList<QPair<QEvent::Type, const char *>> passing = {
        {QEvent::MouseButtonRelease, "mouse release"},
        {QEvent::KeyRelease, "key release"},
        {QEvent::Wheel, "wheel"},
    };
    for (const auto &entry : passing) {
        QTest::addRow("%s, overlay shown", entry.second) << int(entry.first) << true << false;
        QTest::addRow("%s, overlay hidden", entry.second) << int(entry.first) << false << false;
    }
}

void tst_eventEater::filter()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    QFETCH(bool, consumed);
    FakeHost host;
    host.progressShown = shown;
    QObject window;
    auto *eater = new eventEater(&window);
    QCOMPARE(eater->parent(), &window);
    QObject watched;
    std::unique_ptr<QEvent> event = makeEvent(QEvent::Type(type));
    // Start from accepted, so that an ignored mark afterwards must come from the filter.
    event->accept();
    QCOMPARE(filterOf(eater)->eventFilter(&watched, event.get()), consumed);
    // A swallowed mouse event is marked ignored; a swallowed key keeps its mark.
    const bool mouse = type != QEvent::KeyPress && type != QEvent::KeyRelease;
    // HoverMove counts as a mouse event here: with the overlay shown it is consumed and must end
    // ignored. KeyPress is consumed as well, yet must stay accepted.
    if (consumed && mouse)
        QVERIFY(!event->isAccepted());
    else
        QVERIFY(event->isAccepted());
}

void tst_eventEater::withoutHostNothingIsConsumed()
{
    // The other tests keep their FakeHost as a local, so no host is left over from them.
    QVERIFY(!MainHost::instance());
    eventEater eater(nullptr);
    QObject watched;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::MouseMove}) {
        std::unique_ptr<QEvent> event = makeEvent(type);
        QVERIFY(!filterOf(&eater)->eventFilter(&watched, event.get()));
    }
}

void tst_eventEater::clickOnRowSelectsOnlyWhenOverlayHidden()
{
    FakeHost host;
    // Declared after the host, the filter is destroyed before it and leaves its parent in time. In
    // the reverse order the host would delete a stack object as its child.
    eventEater eater(&host);
    RecordList list(&eater);
    QSignalSpy clicks(&list.table, &QTableWidget::cellClicked);

    host.progressShown = true;
    QTest::mouseClick(list.table.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowPoint(1));
    QTest::mouseDClick(list.table.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowPoint(2));
    QVERIFY(list.table.selectedItems().isEmpty());
    // The releases pass the filter even now, but a release whose press the view never saw makes no
    // click.
    QCOMPARE(clicks.count(), 0);

    host.progressShown = false;
    QTest::mouseClick(list.table.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowPoint(1));
    // Whole rows are selected, so one click on a row of two columns gives two items.
    QCOMPARE(list.table.selectedItems().size(), 2);
    QCOMPARE(list.table.selectedItems().first()->row(), 1);
    QCOMPARE(clicks.count(), 1);
}

void tst_eventEater::releaseOfEarlierPressStillPasses()
{
    FakeHost host;
    eventEater eater(&host);
    RecordList list(&eater);
    QSignalSpy clicks(&list.table, &QTableWidget::cellClicked);

    // The press arrives before the overlay. Were its release swallowed, the view would keep
    // waiting for the end of a press it has already seen.
    QTest::mousePress(list.table.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowPoint(2));
    host.progressShown = true;
    QTest::mouseRelease(list.table.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowPoint(2));
    // The view saw the release: a whole click, ended during the overlay.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 2);
}

void tst_eventEater::keysReachTheListOnlyWhenOverlayHidden()
{
    FakeHost host;
    eventEater eater(&host);
    RecordList list(&eater);
    list.table.setCurrentCell(0, 0);
    list.table.setFocus();

    host.progressShown = true;
    // keyClick sends a press and a release. The release gets through, but the current row moves on
    // the press.
    QTest::keyClick(&list.table, Qt::Key_Down);
    QCOMPARE(list.table.currentRow(), 0);

    host.progressShown = false;
    QTest::keyClick(&list.table, Qt::Key_Down);
    QCOMPARE(list.table.currentRow(), 1);
}

QTEST_MAIN(tst_eventEater)
#include "tst_eventeater.moc"
