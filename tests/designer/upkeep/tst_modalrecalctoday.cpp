/*
 * Checks the modalRecalcToday dialog: the date it opens on, the range it allows, and the date it
 * emits through SetToday. A local Dialog helper shows it over the fixture's window and records the
 * signals, the visibility at that moment and the final result, so these can be compared after the
 * dialog has closed. Tests then change the calendar and press a key or button. The fixture must
 * outlive the helper, as its host is the dialog's parent.
 */
#include "designer/upkeep/modalrecalctoday.h"

#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The dialog over the fixture's window, shown, recording what it emits.
struct Dialog {
    // Both lambdas capture this, so the helper must stay in place while the dialog lives; its
    // destructor deletes the dialog and with it the connections.
    explicit Dialog(DialogFixture &fixture) : dialog(new modalRecalcToday(&fixture.host))
    {
        QObject::connect(dialog.data(), &modalRecalcToday::SetToday, [this](const QDate &date) {
            dates << date;
            // Sampled inside the slot, because by the time the test looks the dialog is closed.
            // True means the date went out while the window was still open.
            visibleThen << dialog->isVisible();
        });
        // Recorded from the signal, since result() can't be asked once the dialog has been
        // destroyed.
        QObject::connect(dialog.data(), &QDialog::finished, [this](int result) { finished = result; });
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    ~Dialog() { delete dialog.data(); }

    QCalendarWidget *calendar() const { return dialog->findChild<QCalendarWidget *>(QStringLiteral("calendarWidget")); }
    // Gives null for an unknown object name, so a renamed button makes the click fail.
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }

    QPointer<modalRecalcToday> dialog;
    QList<QDate> dates;
    // Runs parallel to dates, with one entry for each emission.
    QList<bool> visibleThen;
    // -1 is neither Rejected (0) nor Accepted (1), so a dialog that never finished can be told
    // apart.
    int finished = -1; // the result, once finished
    bool exposed = false;
};

} // namespace

class tst_modalRecalcToday : public QObject
{
    Q_OBJECT
private slots:
    void opensOnToday();
    void datesOutsideTheRangeCannotBeChosen_data();
    void datesOutsideTheRangeCannotBeChosen();
    void keysAndRecalcEmitTheSelectedDate_data();
    void keysAndRecalcEmitTheSelectedDate();
    void cancelEmitsNothing();
    void calendarLooks();
    void textsAreTranslated();
};

void tst_modalRecalcToday::opensOnToday()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QCOMPARE(dialog.calendar()->selectedDate(), QDate::currentDate());
}

void tst_modalRecalcToday::datesOutsideTheRangeCannotBeChosen_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("chosen");
    // The rows sit on both sides of each limit, which shows that the first and the last day
    // themselves can be chosen.
    QTest::newRow("the day before the first") << QDate(1900, 7, 31) << false;
    QTest::newRow("the first") << QDate(1900, 8, 1) << true;
    QTest::newRow("the last") << QDate(2500, 12, 31) << true;
    QTest::newRow("the day after the last") << QDate(2501, 1, 1) << false;
}

void tst_modalRecalcToday::datesOutsideTheRangeCannotBeChosen()
{
    QFETCH(QDate, date);
    QFETCH(bool, chosen);
    DialogFixture fixture;
    Dialog dialog(fixture);
    dialog.calendar()->setSelectedDate(date);
    // Holds whether the calendar ignores a date out of range or moves it to the nearest limit: for
    // 31 July 1900 the selection differs from the request in both cases.
    QCOMPARE(dialog.calendar()->selectedDate() == date, chosen);
    QCOMPARE(dialog.calendar()->minimumDate(), QDate(1900, 8, 1));
    QCOMPARE(dialog.calendar()->maximumDate(), QDate(2500, 12, 31));
}

void tst_modalRecalcToday::keysAndRecalcEmitTheSelectedDate_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("enter") << "enter";
    QTest::newRow("return") << "return";
    QTest::newRow("recalc") << "recalc";
}

void tst_modalRecalcToday::keysAndRecalcEmitTheSelectedDate()
{
    QFETCH(QString, how);
    DialogFixture fixture;
    Dialog dialog(fixture);
    QVERIFY(dialog.exposed);
    dialog.dialog->activateWindow();
    // A fixed date away from the opening one, so a dialog that emitted the current day instead of
    // the selection would fail.
    dialog.calendar()->setSelectedDate(QDate(2024, 2, 29));
    // The three ways share one body. The button gets a mouse click, while the keys go to the
    // dialog itself and not to the calendar.
    if (how == QLatin1String("recalc"))
        QTest::mouseClick(dialog.button("ctrl_Ok"), Qt::LeftButton);
    else
        QTest::keyClick(dialog.dialog.data(), how == QLatin1String("enter") ? Qt::Key_Enter : Qt::Key_Return);

    // Waits for the signal while events are processed. Comparing the whole list also rejects a
    // wrong date or a second emission.
    QTRY_COMPARE(dialog.dates, QList<QDate>{QDate(2024, 2, 29)});
    QCOMPARE(dialog.visibleThen, QList<bool>{true}); // emitted before the accept
    QCOMPARE(dialog.finished, int(QDialog::Accepted));
    // Stands last because the checks above read the helper's records and not the dialog.
    QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
}

void tst_modalRecalcToday::cancelEmitsNothing()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QTest::mouseClick(dialog.button("ctrl_Cancel"), Qt::LeftButton);
    QVERIFY(dialog.dates.isEmpty());
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
    // Cancelling also leaves one entry with the host, starting with the dialog's class name.
    QCOMPARE(fixture.host.savedDialogs.size(), 1);
    QVERIFY(fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalRecalcToday=")));
}

void tst_modalRecalcToday::calendarLooks()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QCalendarWidget *calendar = dialog.calendar();
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QVERIFY(calendar->isGridVisible());
    QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QVERIFY(calendar->isNavigationBarVisible());
    // This is the name Qt gives the button inside its calendar, not a public interface, so it
    // could change with Qt. The check for null comes before the first use.
    auto *year = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(year);
    // Together these make the year plain text: no arrow for a menu, no focus on click and no
    // reaction to the mouse passing over it.
    QCOMPARE(year->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(year->focusPolicy(), Qt::NoFocus);
    QVERIFY(!year->hasMouseTracking());
}

void tst_modalRecalcToday::textsAreTranslated()
{
    MarkedTranslator translator;
    // Must precede the dialog, whose texts are looked up when they are translated.
    translator.useMarked();
    DialogFixture fixture;
    Dialog dialog(fixture);
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(dialog.dialog->windowTitle(), m(QStringLiteral("Recalc for date")));
    QCOMPARE(dialog.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), m(QStringLiteral("Recalc for date")));
    // The text including "~today" is the lookup key, so a change of wording in the dialog has to
    // be repeated here.
    QCOMPARE(dialog.dialog->findChild<QLabel *>(QStringLiteral("label_Hint"))->text(),
             m(QStringLiteral("Specify the date on which will be recalculated fields containing system field ~today")));
    QCOMPARE(dialog.button("ctrl_Ok")->text(), m(QStringLiteral("Recalc")));
}

// Supplies the application object for the widgets; the moc file follows because the test class is
// declared in this source file.
QTEST_MAIN(tst_modalRecalcToday)
#include "tst_modalrecalctoday.moc"
