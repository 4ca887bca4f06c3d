/*
 * Checks the settings page of a time field, type 5, where the chosen view decides which rows of
 * controls can be used. The tests prepare a field, open the fixture, show the page, and then
 * compare the enabled rows, the shown values and the stored members. Rows that a view disables
 * keep their values, so switching views must change the view and nothing else. The validator and
 * the translations are tested on a page without a field.
 */
#include "designer/fields/pagetime.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QtTest>

using PageChecks::changed;

namespace {

// An unchecked cast, valid only because the tests using it add a type 5 field under id 10.
omTimeField *timeField(const FieldPanelFixture &fx)
{
    return static_cast<omTimeField *>(fx.field(10));
}

// Which of the rows a view switches are enabled, in the order: min label,
// min/max frame, interval label, interval box, interval frame, unit label,
// list label, list editor.
QList<bool> rowStates(const FieldPanelFixture &fx)
{
    // The order is shared with the bool lists in views_data() and storedViewShown_data(). Moving
    // an entry here means moving it in all of those lists.
    return {fx.child<QWidget>("labelTimeMin")->isEnabled(),
            fx.child<QWidget>("frameTimeMinMax")->isEnabled(),
            fx.child<QWidget>("labelTimeInterval")->isEnabled(),
            fx.child<QWidget>("boxTimeInterval")->isEnabled(),
            fx.child<QWidget>("frameTimeInterval")->isEnabled(),
            fx.child<QWidget>("labelTimeIntervalMinute")->isEnabled(),
            fx.child<QWidget>("labelTimeList")->isEnabled(),
            fx.child<QWidget>("editTimeList")->isEnabled()};
}

// The position is the view code: views() takes viewButtons.at(view), so 0 to 3 must stay in this
// order.
const QStringList viewButtons{"radio_TimeViewValue", "radio_TimeViewString", "radio_TimeViewInterval",
                              "radio_TimeViewList"};

} // namespace

class tst_pageTime : public QObject
{
    Q_OBJECT
private slots:
    void views_data();
    void views();
    void storedViewShown_data();
    void storedViewShown();
    void interval();
    void timeList_data();
    void timeList();
    void initialValidator_data();
    void initialValidator();
    void typedInitial();
    void rangeAndCopy();
    void fillingWritesNothing();
    void translated();
};

void tst_pageTime::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<bool>>("rows");
    QTest::newRow("value") << 0 << QList<bool>{true, true, false, false, true, true, false, false};
    QTest::newRow("string") << 1 << QList<bool>{true, true, false, false, true, true, false, false};
    QTest::newRow("interval") << 2 << QList<bool>{true, true, true, true, true, true, false, false};
    // The list is the only view that turns the minimum and maximum off and the list editor on.
    // Positions five and six, the interval frame and the unit label, stay enabled in all four
    // views.
    QTest::newRow("list") << 3 << QList<bool>{false, false, false, false, true, true, true, true};
}

// A click stores "v" and switches the rows; the other members stay.
void tst_pageTime::views()
{
    QFETCH(int, view);
    QFETCH(QList<bool>, rows);
    FieldPanelFixture fx;
    auto *made = static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")));
    // The field has to start in a view other than the tested one, or the click would change
    // nothing. View 0 starts from 3, the others start from 0.
    made->view = view == 0 ? 3 : 0;
    made->interval = 30;
    made->timeList = QStringList{"09:00", "10:00"};
    QVERIFY(fx.open());
    fx.show(10);
    // Taken after show(), so that the difference holds only what the click did.
    const QVariantMap before = FieldMembers::of(timeField(fx));
    fx.click(qPrintable(viewButtons.at(view)));
    QCOMPARE(timeField(fx)->view, view);
    QCOMPARE(changed(before, FieldMembers::of(timeField(fx))), QStringList{"view"});
    QCOMPARE(rowStates(fx), rows);
}

void tst_pageTime::storedViewShown_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<bool>>("rows");
    QTest::newRow("interval") << 2 << "radio_TimeViewInterval"
                              << QList<bool>{true, true, true, true, true, true, false, false};
    QTest::newRow("list") << 3 << "radio_TimeViewList"
                          << QList<bool>{false, false, false, false, true, true, true, true};
    // A code without a button is shown as "Value" with the rows of that view, but the stored 9
    // must survive.
    QTest::newRow("unknown") << 9 << "radio_TimeViewValue"
                             << QList<bool>{true, true, false, false, true, true, false, false};
}

void tst_pageTime::storedViewShown()
{
    QFETCH(int, view);
    QFETCH(QString, button);
    QFETCH(QList<bool>, rows);
    FieldPanelFixture fx;
    static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")))->view = view;
    QVERIFY(fx.open());
    fx.show(10);
    // Collects all checked buttons and not just the expected one, so two checked at once would
    // fail too.
    QStringList on;
    for (const QString &name : viewButtons)
        if (fx.child<QPushButton>(qPrintable(name))->isChecked())
            on << name;
    QCOMPARE(on, QStringList{button});
    QCOMPARE(rowStates(fx), rows);
    QCOMPARE(timeField(fx)->view, view);
}

// An "ivl" without an item shows the first and is kept; a choice is stored.
void tst_pageTime::interval()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")));
    made->view = 2;
    // 7 is not among the items. The box falls back to its first entry, "5", without storing that
    // 5.
    made->interval = 7;
    QVERIFY(fx.open());
    QCOMPARE(timeField(fx)->interval, 7);
    fx.show(10);
    QComboBox *box = fx.child<QComboBox>("boxTimeInterval");
    QCOMPARE(box->currentText(), QStringLiteral("5"));
    QCOMPARE(timeField(fx)->interval, 7);
    // Looks for the visible text; "30" is the fifth item, so the index moves from 0 to 4 and the
    // choice is stored.
    box->setCurrentIndex(box->findText(QStringLiteral("30")));
    QCOMPARE(timeField(fx)->interval, 30);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    QCOMPARE(items, (QStringList{"5", "10", "15", "20", "30", "60"}));

    // A stored item is shown.
    FieldPanelFixture again;
    auto *other = static_cast<omTimeField *>(again.add(5, 10, QStringLiteral("Start")));
    other->view = 2;
    other->interval = 20;
    QVERIFY(again.open());
    again.show(10);
    QCOMPARE(again.child<QComboBox>("boxTimeInterval")->currentText(), QStringLiteral("20"));
}

void tst_pageTime::timeList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shownAgain");
    // A text of one line is split at its commas, and blanks around the parts are dropped.
    QTest::newRow("one line") << "09:00, 10:00,11:00" << QStringList{"09:00", "10:00", "11:00"}
                              << "09:00, 10:00, 11:00";
    // With line breaks each line is one entry and commas no longer separate. The second line loses
    // its comma and becomes the single entry "10:00 10:30".
    QTest::newRow("lines: commas removed") << "9:00\n10:00, 10:30" << QStringList{"9:00", "10:00 10:30"}
                                           << "9:00, 10:00 10:30";
    QTest::newRow("ampersand") << "A&B" << QStringList{"AB"} << "AB";
    // An empty editor gives a list with one empty entry, not an empty list.
    QTest::newRow("empty") << "" << QStringList{""} << "";
    // The empty line in the middle becomes an entry of its own, while the break at the end opens
    // no fourth one.
    QTest::newRow("empty line kept, last break adds none") << "8:00\n\n9:00\n" << QStringList{"8:00", "", "9:00"}
                                                           << "8:00, , 9:00";
    QTest::newRow("empty part") << "8:00,,9:00" << QStringList{"8:00", "", "9:00"} << "8:00, , 9:00";
}

// The entries read from the editor, and the editor filled again from them.
void tst_pageTime::timeList()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    QFETCH(QString, shownAgain);
    FieldPanelFixture fx;
    static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")))->view = 3;
    QVERIFY(fx.open());
    fx.show(10);
    auto *editor = fx.child<QPlainTextEdit>("editTimeList");
    // Makes sure that the row with the empty text is a real change, from "x" to "", and so reaches
    // the member.
    editor->setPlainText(QStringLiteral("x"));
    editor->setPlainText(typed);
    QCOMPARE(timeField(fx)->timeList, stored);
    // Fills the editor again from the stored entries, now joined with ", " into one line, whatever
    // line breaks were typed.
    fx.show(10);
    QCOMPARE(fx.child<QPlainTextEdit>("editTimeList")->toPlainText(), shownAgain);
}

void tst_pageTime::initialValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // The states are kept as int to match the type of the "state" column.
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate, refused = QValidator::Invalid;
    // Minutes may have one digit, and as the next row shows, a blank may stand in place of the
    // colon.
    QTest::newRow("9:5") << "9:5" << ok;
    QTest::newRow("09 30") << "09 30" << ok;
    QTest::newRow("23:59") << "23:59" << ok;
    QTest::newRow("00:00") << "00:00" << ok;
    // The hour ends at 23. Refused means that no further typing could make the text valid, unlike
    // the partial rows at the end of the table.
    QTest::newRow("24:00") << "24:00" << refused;
    QTest::newRow("29:59") << "29:59" << refused;
    QTest::newRow("12:60") << "12:60" << refused;
    QTest::newRow("letter") << "9a" << refused;
    // Still partial, because more digits or a separator can follow, as in "19:45".
    QTest::newRow("one digit") << "1" << partial;
    QTest::newRow("hour and colon") << "12:" << partial;
}

void tst_pageTime::initialValidator()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    pageTime page(nullptr);
    auto *edit = page.findChild<QLineEdit *>("editTimeInitial");
    QVERIFY(edit->validator());
    // validate() takes the cursor position by reference, so it needs a variable.
    int pos = text.size();
    QCOMPARE(int(edit->validator()->validate(text, pos)), state);
}

// Typing goes through the validator; a partial time is stored as typed.
void tst_pageTime::typedInitial()
{
    FieldPanelFixture fx;
    fx.add(5, 10, QStringLiteral("Start"));
    QVERIFY(fx.open());
    fx.show(10);
    QLineEdit *edit = fx.child<QLineEdit>("editTimeInitial");
    // The text is only partial at this point, yet the member already follows it. Storing does not
    // wait for a complete time.
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(timeField(fx)->initialValue, QStringLiteral("1"));
    // The validator refuses the "x" and lets the "9" through, so "1" becomes "19" and not "1x9".
    QTest::keyClicks(edit, QStringLiteral("x9"));
    QCOMPARE(edit->text(), QStringLiteral("19"));
    QTest::keyClicks(edit, QStringLiteral(":45"));
    QCOMPARE(timeField(fx)->initialValue, QStringLiteral("19:45"));
}

// A minimum later than the maximum is stored; the copy source keeps its blanks;
// leaving the list view keeps the list.
void tst_pageTime::rangeAndCopy()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")));
    // Starts in the list view, where the minimum and maximum row is disabled. setTime() called
    // from code works on disabled editors all the same, and the values are stored.
    made->view = 3;
    made->timeList = QStringList{"09:00", "12:00"};
    QVERIFY(fx.open());
    fx.show(10);
    fx.child<QTimeEdit>("editTimeMin")->setTime(QTime(18, 0));
    // 9:00 lies before the minimum of 18:00 just set. Neither editor may pull the other along, so
    // both times are checked after the second call.
    fx.child<QTimeEdit>("editTimeMax")->setTime(QTime(9, 0));
    QCOMPARE(timeField(fx)->minTime, QTime(18, 0));
    QCOMPARE(timeField(fx)->maxTime, QTime(9, 0));
    fx.type("editTimeCopy", QStringLiteral("  [Other.Start]"));
    QCOMPARE(timeField(fx)->copySource, QStringLiteral("  [Other.Start]"));
    fx.click("radio_TimeViewValue");
    QCOMPARE(timeField(fx)->view, 0);
    // Only the view changed to 0; the entries remain for the case that the user goes back to the
    // list.
    QCOMPARE(timeField(fx)->timeList, (QStringList{"09:00", "12:00"}));
    QVERIFY(!fx.child<QWidget>("editTimeList")->isEnabled());
}

// Filling the time editors, the interval, the list and the rest writes nothing.
void tst_pageTime::fillingWritesNothing()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omTimeField *>(fx.add(5, 10, QStringLiteral("Start")));
    made->view = 2;
    // Minutes other than zero, and different ones for the two times, so that a lost minute or a
    // swapped pair would be noticed.
    made->minTime = QTime(8, 15);
    made->maxTime = QTime(17, 45);
    made->interval = 15;
    made->initialValue = QStringLiteral("9:00");
    made->copySource = QStringLiteral("[Begin]");
    fx.add(31, 11, QStringLiteral("Box"));
    // The id of the field of type 31 added above, so the group box has a matching item and shows
    // "Box".
    made->group = 11;
    QVERIFY(fx.open());
    omTimeField *f = timeField(fx);
    f->timeList = QStringList{"9:00", "", "A"}; // kept in memory while the view is not 3
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(fx.child<QTimeEdit>("editTimeMin")->time(), QTime(8, 15));
    QCOMPARE(fx.child<QTimeEdit>("editTimeMax")->time(), QTime(17, 45));
    QCOMPARE(fx.child<QComboBox>("boxTimeInterval")->currentText(), QStringLiteral("15"));
    QCOMPARE(fx.child<QLineEdit>("editTimeInitial")->text(), QStringLiteral("9:00"));
    QCOMPARE(fx.child<QLineEdit>("editTimeCopy")->text(), QStringLiteral("[Begin]"));
    // The entries are shown as stored, including the empty one and the "A" that is no time.
    QCOMPARE(fx.child<QPlainTextEdit>("editTimeList")->toPlainText(), QStringLiteral("9:00, , A"));
    QCOMPARE(fx.child<QComboBox>("boxTimeGroup")->currentText(), QStringLiteral("Box"));
    QVERIFY(fx.child<QPushButton>("radio_TimeViewInterval")->isChecked());
}

// Worded texts translated; the tab digits, the interval items and the list
// placeholder stay as they are.
void tst_pageTime::translated()
{
    MarkedTranslator translator;
    translator.useMarked();
    pageTime page(nullptr);
    QCOMPARE(PageChecks::untranslated(&page), QStringList());
    // Index 5 is the last of the six intervals, and a plain number must come through without the
    // translator's mark.
    QCOMPARE(page.findChild<QComboBox *>("boxTimeInterval")->itemText(5), QStringLiteral("60"));
    auto *list = page.findChild<QPlainTextEdit *>("editTimeList");
    QCOMPARE(list->placeholderText(), QStringLiteral("09:00, 10:00, ..."));
    QCOMPARE(list->toolTip(), QStringLiteral("09:00, 10:00, ..."));
    QCOMPARE(page.findChild<QLineEdit *>("editTimeCopy")->toolTip(),
             MarkedTranslator::marked(QStringLiteral("[Field] or [Object.Field]")));
    // A single entry means that the "fix" labels of this page share one width.
    QCOMPARE(PageChecks::fixWidths(&page).size(), 1);
    QCOMPARE(page.findChild<QComboBox *>("boxTimeInterval")->minimumContentsLength(), 10);
}

QTEST_MAIN(tst_pageTime)
#include "tst_pagetime.moc"
