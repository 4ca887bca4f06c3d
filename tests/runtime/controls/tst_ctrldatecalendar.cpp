/*
 * Checks a date control made of an editor with a popup calendar and a button for today. The cases
 * cover the two text forms of a date, the calendar's week start and language, wheel and Escape
 * events that must not reach the parent, and when DateChanged is sent. The tests find the inner
 * widgets by object name, and set the default locale and the program's date format before they
 * build a control.
 */
#include "runtime/controls/ctrldatecalendar.h"

#include "core/translator.h"
#include "core/uiprefs.h"
#include "tests/support/gui/inputevents.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

class tst_ctrlDateCalendar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void dayNumberAndProgramFormat();
    void weeksStartOnMonday();
    void dayNamesInTheInterfaceLanguage();
    void wheelAndEscapeStayInside_data();
    void wheelAndEscapeStayInside();
    void settingTheShownDateEmitsNothing();
    void todayButton();
};

namespace {

// Depends on the object name "dateEdit"; after a rename findChild returns null and the callers
// dereference it.
QDateEdit *editor(ctrlDateCalendar &control)
{
    return control.findChild<QDateEdit *>(QStringLiteral("dateEdit"));
}

} // namespace

void tst_ctrlDateCalendar::initTestCase()
{
    // A locale whose weeks start on Sunday, so the Monday start is the control's own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Runs before each test function, as the format is shared by the whole process and a test may not
// rely on what an earlier one left.
void tst_ctrlDateCalendar::init()
{
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
}

void tst_ctrlDateCalendar::dayNumberAndProgramFormat()
{
    ctrlDateCalendar control(nullptr, 3, 120, true);
    control.setDate(QDate(2020, 1, 1));
    // With true the text is the Julian day number, which for 1 January 2020 is 2458850; with false
    // it follows uiPrefs::dateFormat.
    QCOMPARE(control.dateText(true), QStringLiteral("2458850"));
    QCOMPARE(control.dateText(false), QStringLiteral("01.01.2020"));
    QCOMPARE(editor(control)->displayFormat(), QStringLiteral("dd.MM.yyyy"));
}

void tst_ctrlDateCalendar::weeksStartOnMonday()
{
    ctrlDateCalendar control(nullptr, 3, 120, true);
    QVERIFY(editor(control)->calendarPopup());
    QCOMPARE(editor(control)->calendarWidget()->firstDayOfWeek(), Qt::Monday);
    // Without a setDate call the control shows the current day.
    QCOMPARE(editor(control)->date(), QDate::currentDate());
}

// A Russian interface on an English system: the calendar's header reads
// Russian day names.
void tst_ctrlDateCalendar::dayNamesInTheInterfaceLanguage()
{
    Translator translator(QStringLiteral("ru"));
    ctrlDateCalendar control(nullptr, 3, 120, true);
    QCalendarWidget *calendar = editor(control)->calendarWidget();
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // The view's first row is the header with the day names, and with weeks starting on Monday its
    // first column is Monday, day 1 in QLocale's count.
    const QString monday = days->model()->index(0, 0).data().toString();
    QCOMPARE(monday, QLocale(QLocale::Russian).dayName(1, QLocale::ShortFormat));
    // Makes sure that the two languages differ here, or the comparison above could pass on an
    // English header.
    QVERIFY(monday != QLocale(QLocale::English).dayName(1, QLocale::ShortFormat));
}

void tst_ctrlDateCalendar::wheelAndEscapeStayInside_data()
{
    QTest::addColumn<bool>("guard");
    QTest::addColumn<bool>("wheelChanges");

    QTest::newRow("guarded") << true << false;
    // Without the guard the wheel reaches the editor: the check can see a change.
    QTest::newRow("unguarded") << false << true;
}

void tst_ctrlDateCalendar::wheelAndEscapeStayInside()
{
    QFETCH(bool, guard);
    QFETCH(bool, wheelChanges);

    QWidget card;
    // The card owns the control and is its parent, so an event that the control does not accept
    // travels up to the card, where the tally counts it.
    auto *control = new ctrlDateCalendar(&card, 3, 120, guard);
    control->setDate(QDate(2020, 6, 15));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    EventTally reached(&card);
    QSignalSpy changed(control, &ctrlDateCalendar::DateChanged);

    turnWheel(editor(*control));
    QCOMPARE(editor(*control)->date() != QDate(2020, 6, 15), wheelChanges);
    QCOMPARE(changed.isEmpty(), !wheelChanges);
    // Holds for both rows: an unguarded wheel is used up by the editor when it changes the date, a
    // guarded one is stopped before.
    QCOMPARE(reached.count(QEvent::Wheel), 0);

    // The unguarded wheel has moved the date. It is put back, and the signals of both changes are
    // dropped, so that the checks below see only the keys and the button's wheel.
    editor(*control)->setDate(QDate(2020, 6, 15));
    changed.clear();
    pressKey(editor(*control), Qt::Key_Escape);
    pressKey(control->findChild<QPushButton *>(QStringLiteral("obj_Date")), Qt::Key_Escape);
    turnWheel(control->findChild<QPushButton *>(QStringLiteral("obj_Date")));
    QCOMPARE(editor(*control)->date(), QDate(2020, 6, 15));
    QVERIFY(changed.isEmpty());
    QCOMPARE(reached.count(QEvent::KeyPress), 0);
    QCOMPARE(reached.count(QEvent::Wheel), 0);
}

void tst_ctrlDateCalendar::settingTheShownDateEmitsNothing()
{
    ctrlDateCalendar control(nullptr, 8, 120, true);
    control.setDate(QDate(2021, 3, 4));
    QSignalSpy changed(&control, &ctrlDateCalendar::DateChanged);
    // Repeating the shown date is no change and sends nothing. The next day sends one signal with
    // the control's id, 8, and then the new date.
    control.setDate(QDate(2021, 3, 4));
    QVERIFY(changed.isEmpty());
    control.setDate(QDate(2021, 3, 5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 8);
    QCOMPARE(changed.at(0).at(1).toDate(), QDate(2021, 3, 5));
}

void tst_ctrlDateCalendar::todayButton()
{
    ctrlDateCalendar control(nullptr, 8, 120, true);
    auto *today = control.findChild<QPushButton *>(QStringLiteral("obj_Date"));
    // The button is laid out as a square.
    QCOMPARE(today->width(), today->height());
    QSignalSpy changed(&control, &ctrlDateCalendar::DateChanged);
    QTest::mouseClick(today, Qt::LeftButton);
    // A new control already shows today, so the click changes nothing and must stay silent.
    QVERIFY(changed.isEmpty());

    // Three days back makes the next click a real change; the signal of this setDate itself is
    // cleared before the click.
    control.setDate(QDate::currentDate().addDays(-3));
    changed.clear();
    QTest::mouseClick(today, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toDate(), QDate::currentDate());
}

QTEST_MAIN(tst_ctrlDateCalendar)
#include "tst_ctrldatecalendar.moc"
