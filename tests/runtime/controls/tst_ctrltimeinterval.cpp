/*
 * Works the hour and minute boxes of a control limited to 8:30 to 17:15 and reads the result back
 * through time(), which gives "0915" for true and "09:15" for false. The first entry of each box
 * is empty; the chosen hour decides whether the minute box is enabled and which minutes it offers.
 * Most tests go through the Interval fixture's boxes as a user would, while the stored-time rows
 * use the constructor and setTime.
 */
#include "runtime/controls/ctrltimeinterval.h"

#include "tests/support/gui/inputevents.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlTimeInterval : public QObject
{
    Q_OBJECT
private slots:
    void hourTexts();
    void minutesOfAnHour_data();
    void minutesOfAnHour();
    void emptyHourDisablesTheMinutes();
    void changingTheHourKeepsTheMinutePosition();
    void stepBelowOneBuildsEveryMinute();
    void storedTimes_data();
    void storedTimes();
    void guardedWheelChangesNothing_data();
    void guardedWheelChangesNothing();
};

namespace {

// Bundles the control with pointers to its two boxes, which the control owns. The defaults give
// quarter-hour steps, no initial time and the wheel guard on.
struct Interval
{
    explicit Interval(int step = 15, const QString &initial = QString(), bool guard = true)
        : control(nullptr, 6, QTime(8, 30), QTime(17, 15), step, initial, QFont(), guard)
        , hours(control.findChild<QComboBox *>(QStringLiteral("boxHours")))
        , minutes(control.findChild<QComboBox *>(QStringLiteral("boxMinutes")))
    {
    }

    // Searches the item data, which holds the plain hour number, because the item texts are padded
    // with blanks. An hour that is not offered gives index -1, which deselects the entry.
    void chooseHour(int hour) { hours->setCurrentIndex(hours->findData(hour)); }

    QStringList minuteTexts() const
    {
        QStringList texts;
        for (int i = 0; i < minutes->count(); ++i)
            texts << minutes->itemText(i);
        return texts;
    }

    // Must stay declared before the two pointers: members are initialised in declaration order,
    // and both pointers are looked up in it.
    ctrlTimeInterval control;
    QComboBox *hours;
    QComboBox *minutes;
};

} // namespace

void tst_ctrlTimeInterval::hourTexts()
{
    Interval interval;
    // Ten hours from 8 to 17, plus the empty entry.
    QCOMPARE(interval.hours->count(), 11);
    QCOMPARE(interval.hours->itemText(0), QString());
    QCOMPARE(interval.hours->itemText(1), QStringLiteral("  8"));
    QCOMPARE(interval.hours->itemText(10), QStringLiteral(" 17"));
    QCOMPARE(interval.hours->itemData(10).toInt(), 17);
    QVERIFY(!interval.minutes->isEnabled());
}

void tst_ctrlTimeInterval::minutesOfAnHour_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("texts");

    // The range starts at 8:30, so 00 and 15 are left out; in the same way the last hour ends at
    // 15.
    QTest::newRow("first hour from its minimum") << 8 << QStringList{"", " 30", " 45"};
    QTest::newRow("inner hour") << 12 << QStringList{"", " 00", " 15", " 30", " 45"};
    QTest::newRow("last hour up to its maximum") << 17 << QStringList{"", " 00", " 15"};
}

void tst_ctrlTimeInterval::minutesOfAnHour()
{
    QFETCH(int, hour);
    QFETCH(QStringList, texts);
    Interval interval;
    interval.chooseHour(hour);
    QVERIFY(interval.minutes->isEnabled());
    QCOMPARE(interval.minuteTexts(), texts);
    // Entry 1 is the first real minute; its data is the number behind the padded text, 30 for "
    // 30".
    QCOMPARE(interval.minutes->itemData(1).toInt(), texts.at(1).trimmed().toInt());
}

void tst_ctrlTimeInterval::emptyHourDisablesTheMinutes()
{
    Interval interval;
    interval.chooseHour(9);
    // After the empty entry and " 00", index 2 is " 15".
    interval.minutes->setCurrentIndex(2);
    QCOMPARE(interval.control.time(true), QStringLiteral("0915"));
    // Created after the choices above, so it counts just the change to the empty hour, which must
    // be reported once although it affects both boxes.
    QSignalSpy changed(&interval.control, &ctrlTime::TimeChanged);
    interval.hours->setCurrentIndex(0);
    QVERIFY(!interval.minutes->isEnabled());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 6);
    QCOMPARE(interval.control.time(true), QString());
}

void tst_ctrlTimeInterval::changingTheHourKeepsTheMinutePosition()
{
    Interval interval;
    interval.chooseHour(9);
    interval.minutes->setCurrentIndex(3);
    interval.chooseHour(10);
    // The position is kept through the rebuilt list: index 3 is " 30" in both hours, so 09:30
    // becomes 10:30.
    QCOMPARE(interval.minutes->currentIndex(), 3);
    QCOMPARE(interval.control.time(true), QStringLiteral("1030"));
    // The first hour has only two minutes: the position cannot be kept.
    interval.chooseHour(8);
    QVERIFY(interval.minutes->currentIndex() < 3);
}

void tst_ctrlTimeInterval::stepBelowOneBuildsEveryMinute()
{
    // Both steps fall back to one minute: 60 minutes and the empty entry make 61, with 59 at index
    // 60.
    for (int step : {0, -5}) {
        Interval interval(step);
        interval.chooseHour(12);
        QCOMPARE(interval.minutes->count(), 61);
        QCOMPARE(interval.minutes->itemText(60), QStringLiteral(" 59"));
    }
}

void tst_ctrlTimeInterval::storedTimes_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("shown");

    // Minute 00 sits at index 1, so it must not be confused with the empty entry at index 0.
    QTest::newRow("minute zero is not the empty entry") << "" << "1700" << "1700" << "17:00";
    QTest::newRow("display form") << "" << "12:45" << "1245" << "12:45";
    QTest::newRow("initial text") << "09:15" << QString() << "0915" << "09:15";
    // Text that is no time clears the earlier choice, whereas a readable time whose hour is not
    // offered leaves it as it was.
    QTest::newRow("unreadable selects no hour") << "09:15" << "9h" << "" << QString();
    QTest::newRow("hour not offered keeps the choice") << "09:15" << "0715" << "0915" << "09:15";
}

void tst_ctrlTimeInterval::storedTimes()
{
    QFETCH(QString, initial);
    QFETCH(QString, stored);
    QFETCH(QString, compact);
    QFETCH(QString, shown);
    Interval interval(15, initial);
    // A null string means that setTime is not called, which leaves the initial text to be tested
    // alone; a null shown value skips the second form in the same way.
    if (!stored.isNull())
        interval.control.setTime(stored);
    QCOMPARE(interval.control.time(true), compact);
    if (!shown.isNull())
        QCOMPARE(interval.control.time(false), shown);
}

void tst_ctrlTimeInterval::guardedWheelChangesNothing_data()
{
    QTest::addColumn<bool>("guard");
    QTest::newRow("guarded") << true;
    // Without the guard a turn changes the time: the check can see it.
    QTest::newRow("unguarded") << false;
}

void tst_ctrlTimeInterval::guardedWheelChangesNothing()
{
    QFETCH(bool, guard);
    Interval interval(15, QStringLiteral("09:15"), guard);
    QSignalSpy changed(&interval.control, &ctrlTime::TimeChanged);
    turnWheel(interval.hours);
    turnWheel(interval.minutes);
    // The flag doubles as the expected result: guarded, no signal and still 0915; unguarded, at
    // least one signal and another time.
    QCOMPARE(changed.isEmpty(), guard);
    QCOMPARE(interval.control.time(true) == QStringLiteral("0915"), guard);
}

QTEST_MAIN(tst_ctrlTimeInterval)
#include "tst_ctrltimeinterval.moc"
