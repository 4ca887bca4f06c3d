/*
 * Tests a line edit for times through three ways of filling it: setTime, the button for the
 * current time, and typing. setTime and the button respect the range given to the constructor, and
 * setTime rewrites the text as HH:mm. Typed text is filtered key by key but left as typed, so
 * whether it is a real time shows when time() reads it.
 */
#include "runtime/controls/ctrltimestring.h"

#include "formula/usefulfunctions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlTimeString : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedTimeShownAndReadBack();
    void setTimeKeepsTheRange_data();
    void setTimeKeepsTheRange();
    void currentTimeStaysInRange_data();
    void currentTimeStaysInRange();
    void typedText_data();
    void typedText();
};

namespace {

QLineEdit *editor(ctrlTimeString &control)
{
    return control.findChild<QLineEdit *>(QStringLiteral("editTime"));
}

const QTime Midnight(0, 0);
const QTime LastMinute(23, 59);

} // namespace

void tst_ctrlTimeString::initTestCase()
{
    // The test framework calls this before the first test. The object has the test as its parent,
    // which deletes it.
    new usefulFunctions(this);
}

void tst_ctrlTimeString::storedTimeShownAndReadBack()
{
    ctrlTimeString control(nullptr, 4, Midnight, LastMinute, QString());
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    control.setTime(QStringLiteral("0930"));
    QCOMPARE(editor(control)->text(), QStringLiteral("09:30"));
    QCOMPARE(control.time(true), QStringLiteral("0930"));
    QCOMPARE(control.time(false), QStringLiteral("09:30"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 4);

    control.setTime(QStringLiteral("07:05"));
    QCOMPARE(editor(control)->text(), QStringLiteral("07:05"));

    // The initial text is shown exactly as given, unlike one passed to setTime, yet a blank
    // between hour and minute is still read as 08:15.
    ctrlTimeString initial(nullptr, 4, Midnight, LastMinute, QStringLiteral("8 15"));
    QCOMPARE(editor(initial)->text(), QStringLiteral("8 15"));
    QCOMPARE(initial.time(true), QStringLiteral("0815"));
}

void tst_ctrlTimeString::setTimeKeepsTheRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("after the maximum") << "1900" << "";
    // Both ends belong to the range: 18:00 and 08:00 are accepted, 07:59 is not.
    QTest::newRow("the maximum") << "1800" << "18:00";
    QTest::newRow("the minimum") << "0800" << "08:00";
    QTest::newRow("before the minimum") << "0759" << "";
    QTest::newRow("unreadable") << "9x30" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ctrlTimeString::setTimeKeepsTheRange()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Begins with a valid time, so an empty result proves that a refused value clears the edit and
    // does not leave 12:00 standing.
    ctrlTimeString control(nullptr, 1, QTime(8, 0), QTime(18, 0), QStringLiteral("12:00"));
    control.setTime(stored);
    QCOMPARE(editor(control)->text(), shown);
}

void tst_ctrlTimeString::currentTimeStaysInRange_data()
{
    QTest::addColumn<QTime>("bound");
    // With both bounds at 00:00, midnight has to count as a real limit and not as a missing one.
    QTest::newRow("midnight") << Midnight;
    QTest::newRow("evening") << QTime(18, 0);
}

void tst_ctrlTimeString::currentTimeStaysInRange()
{
    QFETCH(QTime, bound);
    // A range of one minute: whatever the clock says, the button shows that minute.
    ctrlTimeString control(nullptr, 1, bound, bound, QString());
    QSignalSpy changed(&control, &ctrlTime::TimeChanged);
    QTest::mouseClick(control.findChild<QPushButton *>(QStringLiteral("obj_Time")), Qt::LeftButton);
    QCOMPARE(editor(control)->text(), bound.toString(QStringLiteral("HH:mm")));
    QCOMPARE(changed.count(), 1);
}

void tst_ctrlTimeString::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("compact");

    QTest::newRow("colon") << "9:30" << "9:30" << "0930";
    QTest::newRow("blank") << "21 05" << "21 05" << "2105";
    // The key filter lets 29 through as an hour, but it is no time of day, so the text stays and
    // the compact form is empty.
    QTest::newRow("readable by the validator only") << "29:59" << "29:59" << "";
    // A single minute digit is read as the number itself: "9:3" means 09:03, not 09:30.
    QTest::newRow("letters refused") << "ab9:3" << "9:3" << "0903";
    // The 3 is dropped as it is typed and the remaining keys still count, which leaves "12:4".
    QTest::newRow("third hour digit refused") << "123:4" << "12:4" << "1204";
}

void tst_ctrlTimeString::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, compact);
    ctrlTimeString control(nullptr, 1, Midnight, LastMinute, QString());
    // Real key events are needed here, because setText would bypass the validator.
    QTest::keyClicks(editor(control), typed);
    QCOMPARE(editor(control)->text(), kept);
    QCOMPARE(control.time(true), compact);
}

QTEST_MAIN(tst_ctrlTimeString)
#include "tst_ctrltimestring.moc"
