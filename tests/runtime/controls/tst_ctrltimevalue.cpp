/*
 * Checks a time entry control from outside: which time it starts with, how it keeps to its minimum
 * and maximum, which stored texts it takes, and whether the mouse wheel may change it. Each test
 * builds the control on the stack with the number 9, which TimeChanged hands back as its first
 * argument. Times go in through setTime on the control or on its inner QTimeEdit; they are read
 * back with time(true) for the digits-only form, 0930, and time(false) for the form with a colon,
 * 09:30.
 */
#include "runtime/controls/ctrltimevalue.h"

#include "tests/support/gui/inputevents.h"

#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

class tst_ctrlTimeValue : public QObject
{
    Q_OBJECT
private slots:
    void initialText_data();
    void initialText();
    void lastMinuteOfTheMaximumAllowed();
    void storedTimes();
    void guardedWheelChangesNothing_data();
    void guardedWheelChangesNothing();
};

namespace {

// Finds the inner editor by its object name, so a test can enter a time past the control's own
// setTime.
QTimeEdit *editor(ctrlTimeValue &control)
{
    return control.findChild<QTimeEdit *>(QStringLiteral("timeEdit"));
}

} // namespace

void tst_ctrlTimeValue::initialText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("shown"); // "now" for the current time

    QTest::newRow("empty: now") << "" << "now";
    QTest::newRow("readable") << "10:20" << "10:20";
    QTest::newRow("unreadable: the minimum") << "10h20" << "00:00";
}

void tst_ctrlTimeValue::initialText()
{
    QFETCH(QString, initial);
    QFETCH(QString, shown);
    // The clock is read on both sides of the construction, since the minute may turn in between;
    // either reading counts as now.
    const QTime before = QTime::currentTime();
    ctrlTimeValue control(nullptr, 9, QTime(0, 0), QTime(23, 59), initial, true);
    const QTime after = QTime::currentTime();
    if (shown == QLatin1String("now")) {
        const QString at = control.time(false);
        QVERIFY2(at == before.toString(QStringLiteral("HH:mm")) || at == after.toString(QStringLiteral("HH:mm")),
                 qPrintable(at));
    } else {
        QCOMPARE(control.time(false), shown);
    }

    ctrlTimeValue late(nullptr, 9, QTime(8, 0), QTime(18, 0), QStringLiteral("??"), true);
    QCOMPARE(late.time(true), QStringLiteral("0800"));
}

void tst_ctrlTimeValue::lastMinuteOfTheMaximumAllowed()
{
    ctrlTimeValue control(nullptr, 9, QTime(8, 0), QTime(18, 0), QStringLiteral("12:00"), true);
    // The maximum lasts to the end of its minute: 18:00:45 stays as entered, 18:01 is pulled back
    // to 18:00, and 07:59 is raised to 08:00.
    editor(control)->setTime(QTime(18, 0, 45));
    QCOMPARE(editor(control)->time(), QTime(18, 0, 45));
    editor(control)->setTime(QTime(18, 1));
    QCOMPARE(control.time(false), QStringLiteral("18:00"));
    editor(control)->setTime(QTime(7, 59));
    QCOMPARE(control.time(false), QStringLiteral("08:00"));
}

void tst_ctrlTimeValue::storedTimes()
{
    ctrlTimeValue control(nullptr, 9, QTime(0, 0), QTime(23, 59), QStringLiteral("12:00"), true);
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    control.setTime(QStringLiteral("0930"));
    QCOMPARE(control.time(true), QStringLiteral("0930"));
    QCOMPARE(control.time(false), QStringLiteral("09:30"));
    control.setTime(QStringLiteral("21:05"));
    QCOMPARE(control.time(true), QStringLiteral("2105"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 9);
    // A text that is no time leaves 2105 in place and emits nothing, so the count stays at 2.
    control.setTime(QStringLiteral("later"));
    QCOMPARE(control.time(true), QStringLiteral("2105"));
    QCOMPARE(changed.count(), 2);
}

void tst_ctrlTimeValue::guardedWheelChangesNothing_data()
{
    QTest::addColumn<bool>("guard");
    QTest::newRow("guarded") << true;
    QTest::newRow("unguarded") << false;
}

void tst_ctrlTimeValue::guardedWheelChangesNothing()
{
    QFETCH(bool, guard);
    ctrlTimeValue control(nullptr, 9, QTime(0, 0), QTime(23, 59), QStringLiteral("12:00"), guard);
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    turnWheel(editor(control));
    // The unguarded row must both emit and move the time, which proves that the wheel event really
    // reaches the editor in the guarded one.
    QCOMPARE(changed.isEmpty(), guard);
    QCOMPARE(control.time(true) == QLatin1String("1200"), guard);
}

QTEST_MAIN(tst_ctrlTimeValue)
#include "tst_ctrltimevalue.moc"
