/*
 * Tests a single box offering a fixed list of times after an empty first entry. A stored time is
 * set through setTime, which selects the matching entry, and read back through time() in compact
 * or colon form. The list writes its hours without a leading zero, so the text in the box and the
 * text returned can differ for the same time.
 */
#include "runtime/controls/ctrltimelist.h"

#include "tests/support/gui/inputevents.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlTimeList : public QObject
{
    Q_OBJECT
private slots:
    void entries();
    void storedTimes_data();
    void storedTimes();
    void guardedWheelChangesNothing_data();
    void guardedWheelChangesNothing();
};

namespace {

const QStringList Times{QStringLiteral("8:05"), QStringLiteral("9:10"), QStringLiteral("12:30")};

QComboBox *box(ctrlTimeList &control)
{
    return control.findChild<QComboBox *>(QStringLiteral("boxTime"));
}

} // namespace

void tst_ctrlTimeList::entries()
{
    ctrlTimeList control(nullptr, 2, Times, QStringLiteral("9:10"), QFont(), true);
    QCOMPARE(box(control)->count(), 4);
    QCOMPARE(box(control)->itemText(0), QString());
    QCOMPARE(box(control)->currentText(), QStringLiteral("9:10"));
    // The open list has room for every entry, the empty one included, without scrolling.
    QCOMPARE(box(control)->maxVisibleItems(), 4);
    QCOMPARE(control.time(true), QStringLiteral("0910"));

    // The initial text has to match an entry as written: "09:10" finds nothing, though setTime
    // accepts that same form and selects "9:10".
    ctrlTimeList unknown(nullptr, 2, Times, QStringLiteral("09:10"), QFont(), true);
    QCOMPARE(box(unknown)->currentIndex(), 0);
}

void tst_ctrlTimeList::storedTimes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("shown");

    QTest::newRow("compact form") << "0805" << "8:05" << "0805" << "08:05";
    QTest::newRow("display form") << "09:10" << "9:10" << "0910" << "09:10";
    QTest::newRow("two-digit hour") << "1230" << "12:30" << "1230" << "12:30";
    // A time outside the list selects the empty entry; the previous choice is not kept.
    QTest::newRow("not in the list") << "1000" << "" << "" << "";
    QTest::newRow("unreadable") << "ab" << "" << "" << "";
}

void tst_ctrlTimeList::storedTimes()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    QFETCH(QString, compact);
    QFETCH(QString, shown);
    // Starts on a real entry, so that falling back to the empty one is a visible change.
    ctrlTimeList control(nullptr, 2, Times, QStringLiteral("12:30"), QFont(), true);
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    control.setTime(stored);
    QCOMPARE(box(control)->currentText(), selected);
    QCOMPARE(control.time(true), compact);
    QCOMPARE(control.time(false), shown);
    // The signal follows a change of selection, not the call: "1230" selects the entry already
    // current and gives none, the other rows give one.
    QCOMPARE(changed.count(), selected == QLatin1String("12:30") ? 0 : 1);
}

void tst_ctrlTimeList::guardedWheelChangesNothing_data()
{
    QTest::addColumn<bool>("guard");
    QTest::newRow("guarded") << true;
    QTest::newRow("unguarded") << false;
}

void tst_ctrlTimeList::guardedWheelChangesNothing()
{
    QFETCH(bool, guard);
    ctrlTimeList control(nullptr, 2, Times, QStringLiteral("9:10"), QFont(), guard);
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    turnWheel(box(control));
    // With the guard on, a wheel turn must leave signal and entry alone; the unguarded row proves
    // that the simulated turn would otherwise have an effect.
    QCOMPARE(changed.isEmpty(), guard);
    QCOMPARE(box(control)->currentText() == QLatin1String("9:10"), guard);
}

QTEST_MAIN(tst_ctrlTimeList)
#include "tst_ctrltimelist.moc"
