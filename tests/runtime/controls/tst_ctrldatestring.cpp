/*
 * Checks a date control that takes free text, reads it as a date and reports it in the program's
 * format. Text that differs from that format brings up a hint with the date as understood, and
 * unreadable text gives "?" and a red field. Most cases type into the line edit or call setText,
 * then compare the last DateChanged, the hint, the mark and dateText. The rest cover the control's
 * width, the read-only form, the today button and the suffix label.
 */
#include "runtime/controls/ctrldatestring.h"

#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlDateString : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void typedText_data();
    void typedText();
    void lettersFirstAreRefused();
    void hintWidthFollowsTheText();
    void readOnlyHasNoTodayButton();
    void todayButtonEmitsOnce();
    void suffixShownOnlyWhenGiven();

private:
    // Built once in initTestCase as a child of the test object, so it lives through all test
    // functions and is deleted with the object.
    usefulFunctions *functions = nullptr;
};

namespace {

QLineEdit *editor(ctrlDateString &control)
{
    return control.findChild<QLineEdit *>(QStringLiteral("editDate"));
}

QLabel *hint(ctrlDateString &control)
{
    return control.findChild<QLabel *>(QStringLiteral("labelHint"));
}

// Looks for the colour as text in the style sheet, so the spelling must match to the blank:
// "rgb(255,170,170)" would not be found.
bool markedRed(QWidget *widget)
{
    return widget->styleSheet().contains(QLatin1String("rgb(255, 170, 170)"));
}

} // namespace

void tst_ctrlDateString::initTestCase()
{
    // The default locale holds for the whole process and is set before any control is built.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    functions = new usefulFunctions(this);
}

void tst_ctrlDateString::init()
{
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
}

void tst_ctrlDateString::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<bool>("hintShown");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("dateText");

    // Text without a year takes the current one, so the expected value for "1.2" is worked out at
    // run time: 1 February of this year.
    const QString thisYear = QDate(QDate::currentDate().year(), 2, 1).toString(QStringLiteral("dd.MM.yyyy"));
    QTest::newRow("empty") << "" << "" << false << false << "";
    QTest::newRow("program format") << "01.02.2020" << "01.02.2020" << false << false << "01.02.2020";
    // The day comes first whatever the separator: "1/2/20" is 1 February 2020. The hint appears
    // because the typed text is not in the program's format, though it is readable.
    QTest::newRow("other separator, short year") << "1/2/20" << "01.02.2020" << true << false << "01.02.2020";
    // Short years split into two centuries: 20 in the row above becomes 2020, while 51 becomes
    // 1951.
    QTest::newRow("short year from 50") << "1-2-51" << "01.02.1951" << true << false << "01.02.1951";
    QTest::newRow("no year") << "1.2" << thisYear << true << false << thisYear;
    // There is no day 45 and no month 13. The signal and the hint carry "?", but dateText stays
    // empty, so "?" is never handed out as a date.
    QTest::newRow("unreadable") << "45.13.2020" << "?" << true << true << "";
}

void tst_ctrlDateString::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, reported);
    QFETCH(bool, hintShown);
    QFETCH(bool, marked);
    QFETCH(QString, dateText);

    ctrlDateString control(nullptr, 17, 100, false, QString());
    QSignalSpy changed(&control, &ctrlDateString::DateChanged);
    // An unreadable text before must not leave its mark behind.
    QTest::keyClicks(editor(control), QStringLiteral("45.13.2020"));
    editor(control)->selectAll();
    QTest::keyClick(editor(control), Qt::Key_Backspace);
    changed.clear();
    // The field is already empty here and typing nothing would send no signal, so a character is
    // typed and deleted to get back to empty by way of a change.
    if (typed.isEmpty()) {
        QTest::keyClicks(editor(control), QStringLiteral("1"));
        QTest::keyClick(editor(control), Qt::Key_Backspace);
    } else {
        QTest::keyClicks(editor(control), typed);
        // Proves that every typed character was accepted; otherwise the checks below would judge a
        // different text.
        QCOMPARE(editor(control)->text(), typed);
    }

    QVERIFY(!changed.isEmpty());
    // Signals also come for the half-typed text, so only the last one belongs to the complete
    // input.
    const QList<QVariant> last = changed.last();
    QCOMPARE(last.at(0).toInt(), 17);
    QCOMPARE(last.at(1).toString(), reported);
    // The control is never shown, which makes isVisible false for all its parts; isHidden tells
    // whether the label itself was hidden.
    QCOMPARE(!hint(control)->isHidden(), hintShown);
    if (hintShown)
        QCOMPARE(hint(control)->text(), reported);
    QCOMPARE(markedRed(editor(control)), marked);
    QCOMPARE(control.dateText(), dateText);
}

void tst_ctrlDateString::lettersFirstAreRefused()
{
    ctrlDateString control(nullptr, 1, 100, false, QString());
    QTest::keyClicks(editor(control), QStringLiteral("ab"));
    QCOMPARE(editor(control)->text(), QString());
    QTest::keyClicks(editor(control), QStringLiteral("?"));
    QCOMPARE(editor(control)->text(), QString());
    // Letters are refused as the first character but allowed after a digit, so a month name can be
    // typed.
    QTest::keyClicks(editor(control), QStringLiteral("3.feb.21"));
    QCOMPARE(editor(control)->text(), QStringLiteral("3.feb.21"));
}

void tst_ctrlDateString::hintWidthFollowsTheText()
{
    QWidget row;
    auto *control = new ctrlDateString(&row, 1, 100, false, QString());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    control->setText(QStringLiteral("01.02.2020"));
    const int plain = control->width();
    control->setText(QStringLiteral("1/2/20"));
    const int withHint = control->width();
    QVERIFY2(withHint > plain, qPrintable(QStringLiteral("%1 <= %2").arg(withHint).arg(plain)));
    // The hint shows "01.02.2020" for "1/2/20" and must have room for it in its own font.
    QVERIFY(hint(*control)->width() >= hint(*control)->fontMetrics().horizontalAdvance(QStringLiteral("01.02.2020")));
    control->setText(QStringLiteral("01.02.2020"));
    // Going back to text without a hint gives exactly the first width, so repeated changes do not
    // make the control grow.
    QCOMPARE(control->width(), plain);

    // A hint can also be set directly, whatever the date text is; an empty one hides the label
    // again.
    control->setLabel(QStringLiteral("a longer hint than the date"));
    QVERIFY(!hint(*control)->isHidden());
    QVERIFY(control->width() > withHint);
    control->setLabel(QString());
    QVERIFY(hint(*control)->isHidden());
}

void tst_ctrlDateString::readOnlyHasNoTodayButton()
{
    ctrlDateString readOnly(nullptr, 1, 100, true, QString());
    // The button exists in the read-only form too and is merely hidden, so findChild still finds
    // it.
    QVERIFY(readOnly.findChild<QPushButton *>(QStringLiteral("obj_Date"))->isHidden());
    QVERIFY(editor(readOnly)->isReadOnly());
    QCOMPARE(editor(readOnly)->accessibleName(), QString());

    ctrlDateString editable(nullptr, 1, 100, false, QString());
    QVERIFY(!editable.findChild<QPushButton *>(QStringLiteral("obj_Date"))->isHidden());
    QCOMPARE(editor(editable)->accessibleName(), QStringLiteral("first"));
    QCOMPARE(editor(editable)->width(), 100);
}

void tst_ctrlDateString::todayButtonEmitsOnce()
{
    // Set before the control is built; init puts the usual format back for the next test.
    uiPrefs::dateFormat = QStringLiteral("yyyy-MM-dd");
    ctrlDateString control(nullptr, 5, 100, false, QString());
    QSignalSpy changed(&control, &ctrlDateString::DateChanged);
    auto *today = control.findChild<QPushButton *>(QStringLiteral("obj_Date"));

    QTest::mouseClick(today, Qt::LeftButton);
    // Filling in today's date counts as one change, not one per character, and the second click
    // below finds the same text and sends nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 5);
    QCOMPARE(changed.at(0).at(1).toString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(control.dateText(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    QTest::mouseClick(today, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
}

void tst_ctrlDateString::suffixShownOnlyWhenGiven()
{
    ctrlDateString with(nullptr, 1, 100, false, QStringLiteral("days"));
    QLabel *suffix = with.findChild<QLabel *>(QStringLiteral("labelSuffix"));
    QVERIFY(!suffix->isHidden());
    QCOMPARE(suffix->text(), QStringLiteral("days"));

    ctrlDateString without(nullptr, 1, 100, false, QString());
    QVERIFY(without.findChild<QLabel *>(QStringLiteral("labelSuffix"))->isHidden());
}

QTEST_MAIN(tst_ctrlDateString)
#include "tst_ctrldatestring.moc"
