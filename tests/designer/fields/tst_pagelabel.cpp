/*
 * Drives the label page through its widgets and compares the label field's members before and
 * after, so an unwanted write fails a test just as a missing one does. A test adds its fields to
 * the fixture, calls `open()`, sets the members it needs and then calls `show(10)`, which fills
 * the page from field 10. The order matters: a member set after `show(10)` would not be on the
 * page. After that, the widgets' signals carry each edit to the field, and the test reads the
 * members or the JSON again.
 */
#include "designer/fields/pagelabel.h"
#include "model/fields/omlabelfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"

#include <QComboBox>
#include <QtTest>

namespace {

// Gives null while the current page is of another class, so the label field has to be shown first.
pageLabel *labelPage(const FieldPanelFixture &fx)
{
    return qobject_cast<pageLabel *>(fx.panel->currentPage());
}

// The cast is unchecked: field 10 has to be the label field, which the tests here add with type
// 20.
omLabelField *label(const FieldPanelFixture &fx)
{
    return static_cast<omLabelField *>(fx.field(10));
}

// Finds the edit inside the colour control by its object name, so renaming that child breaks the
// colour checks. Needs the label page to be current.
QLineEdit *colorText(const FieldPanelFixture &fx)
{
    return labelPage(fx)->colorControl->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
}

} // namespace

class tst_pageLabel : public QObject
{
    Q_OBJECT
private slots:
    void filling_data();
    void filling();
    void clicks_data();
    void clicks();
    void colour();
    void prefixClash();
    void groups();
    void noGroups();
};

void tst_pageLabel::filling_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("sameLine");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("tabOn");
    QTest::addColumn<QString>("lineOn");
    QTest::addColumn<QString>("shownColor");
    QTest::newRow("tab 5, same line, colour") << 5 << true << "#a0b0c0" << "radio_LabelTab5" << "radio_LabelNewLineNo"
                                              << "#a0b0c0";
    // No button stands for 0, so button 1 looks pressed while the member stays 0.
    QTest::newRow("tab 0 keeps 1 on") << 0 << false << "" << "radio_LabelTab1" << "radio_LabelNewLineYes" << "";
    // 9 lies above the eight tab buttons and falls back to button 1 like 0 does. "banana" names no
    // colour, so the colour text is empty although the member keeps the word.
    QTest::newRow("tab 9, no colour") << 9 << false << "banana" << "radio_LabelTab1" << "radio_LabelNewLineYes" << "";
}

// The widgets show the members; filling writes nothing.
void tst_pageLabel::filling()
{
    QFETCH(int, tab);
    QFETCH(bool, sameLine);
    QFETCH(QString, color);
    QFETCH(QString, tabOn);
    QFETCH(QString, lineOn);
    QFETCH(QString, shownColor);
    FieldPanelFixture fx;
    fx.add(20, 10, QStringLiteral("Address"), QStringLiteral("L "));
    QVERIFY(fx.open());
    label(fx)->tab = tab;
    label(fx)->sameLine = sameLine;
    label(fx)->color = color;
    // Taken before the page is filled, so that even a write made by a widget's change signal
    // during filling is seen.
    const QVariantMap before = FieldMembers::of(label(fx));
    fx.show(10);
    QCOMPARE(FieldMembers::of(label(fx)), before);
    QVERIFY(fx.child<QPushButton>(qPrintable(tabOn))->isChecked());
    QVERIFY(fx.child<QPushButton>(qPrintable(lineOn))->isChecked());
    QCOMPARE(colorText(fx)->text(), shownColor);
    QCOMPARE(fx.child<QLineEdit>("editLabelName")->text(), QStringLiteral("Address"));
    // `QLineEdit::setText()` leaves the cursor at the end, here 7, so 0 shows that the page moves
    // it back to the start of the name.
    QCOMPARE(fx.child<QLineEdit>("editLabelName")->cursorPosition(), 0);
    QCOMPARE(fx.child<QLineEdit>("editLabelPrefix")->text(), QStringLiteral("L "));
}

void tst_pageLabel::clicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("tab %1").arg(i)))
            << QStringLiteral("radio_LabelTab%1").arg(i) << "tab" << QVariant(i);
    QTest::newRow("same line") << "radio_LabelNewLineNo" << "sameLine" << QVariant(true);
    QTest::newRow("new line") << "radio_LabelNewLineYes" << "sameLine" << QVariant(false);
}

// One click stores one member, "1" included while "tab" is 0.
void tst_pageLabel::clicks()
{
    QFETCH(QString, button);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    FieldPanelFixture fx;
    fx.add(20, 10, QStringLiteral("Address"));
    QVERIFY(fx.open());
    // 0 differs from the values 1 to 8, so each tab click has something to change, even on button
    // 1, which is already shown as pressed.
    label(fx)->tab = 0;
    // Starts from the opposite of the value a line button stores: for "same line" it is false and
    // must become true. In the tab rows, any value from 1 to 8 reads as true, so the member starts
    // as false and must stay so.
    label(fx)->sameLine = !value.toBool();
    fx.show(10);
    const QVariantMap before = FieldMembers::of(label(fx));
    QTest::mouseClick(fx.child<QPushButton>(qPrintable(button)), Qt::LeftButton);
    const QVariantMap after = FieldMembers::of(label(fx));
    QCOMPARE(PageChecks::changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

// "banana" stays until a colour is typed or the text cleared.
void tst_pageLabel::colour()
{
    FieldPanelFixture fx;
    static_cast<omLabelField *>(fx.add(20, 10, QStringLiteral("Address")))->color = QStringLiteral("banana");
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(colorText(fx)->text(), QString());
    QCOMPARE(label(fx)->color, QStringLiteral("banana"));
    QVERIFY(!labelPage(fx)->colorControl->lightPalette);
    QLineEdit *edit = colorText(fx);
    // `setText()` does not emit `textEdited`, the signal of a user's typing, so the test emits it
    // by hand.
    edit->setText(QStringLiteral("#ff"));
    emit edit->textEdited(edit->text());
    // Two digits after "#" name no colour, so a half-typed text leaves the stored one alone.
    QCOMPARE(label(fx)->color, QStringLiteral("banana"));
    edit->setText(QStringLiteral("#FF8000"));
    emit edit->textEdited(edit->text());
    // Stored in lower case, whatever case was typed.
    QCOMPARE(label(fx)->color, QStringLiteral("#ff8000"));
    edit->clear();
    emit edit->textEdited(QString());
    QCOMPARE(label(fx)->color, QString());
    // An empty colour leaves its key out of the JSON instead of writing "".
    QVERIFY(!label(fx)->toJson().contains("col"));
}

// A prefix that makes the full name another field's marks the name and stores nothing.
void tst_pageLabel::prefixClash()
{
    FieldPanelFixture fx;
    fx.add(20, 10, QStringLiteral("Address"));
    fx.add(1, 11, QStringLiteral("Address"), QStringLiteral("Home"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(label(fx));
    // The trailing blank does not count: "Home" and "Address" give "HomeAddress", which is the
    // full name of field 11.
    fx.type("editLabelPrefix", QStringLiteral("Home "));
    QCOMPARE(FieldMembers::of(label(fx)), before);
    QVERIFY(fx.events.isEmpty());
    QVERIFY(PageChecks::marked(fx.child<QLineEdit>("editLabelName")));
    // A prefix that gives a free full name is stored without its trailing blank and takes the mark
    // off again.
    fx.type("editLabelPrefix", QStringLiteral("Work "));
    QCOMPARE(label(fx)->prefix, QStringLiteral("Work"));
    QVERIFY(!PageChecks::marked(fx.child<QLineEdit>("editLabelName")));
}

void tst_pageLabel::groups()
{
    FieldPanelFixture fx;
    fx.add(31, 5, QStringLiteral("Contacts"), QStringLiteral("G "));
    fx.add(20, 10, QStringLiteral("Address"));
    fx.add(31, 7, QStringLiteral("Money"));
    QVERIFY(fx.open());
    // Selects by id: 7 belongs to the second group, hence row 2 below.
    label(fx)->group = 7;
    fx.show(10);
    QComboBox *box = fx.child<QComboBox>("boxLabelGroup");
    // Each item reads as text=data. The empty entry holds -1, and a group's prefix is part of its
    // text.
    QCOMPARE(PageChecks::items(box), (QStringList{"=-1", "G Contacts=5", "Money=7"}));
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(label(fx)->group, 7);
    QVERIFY(fx.child<QWidget>("widgetGroup_Label")->isEnabled());
    QCOMPARE(box->maxVisibleItems(), 50);
    QCOMPARE(box->minimumContentsLength(), 10);
    // Changing the index from code emits the same signal as a user's choice, so the id of the row
    // is stored: 5 for row 1, -1 for row 0.
    box->setCurrentIndex(1);
    QCOMPARE(label(fx)->group, 5);
    box->setCurrentIndex(0);
    QCOMPARE(label(fx)->group, -1);
}

// Without group fields the panel is off; a stale group id stays.
void tst_pageLabel::noGroups()
{
    FieldPanelFixture fx;
    fx.add(20, 10, QStringLiteral("Address"));
    QVERIFY(fx.open());
    label(fx)->group = 42;
    fx.show(10);
    QComboBox *box = fx.child<QComboBox>("boxLabelGroup");
    QCOMPARE(PageChecks::items(box), QStringList{"=-1"});
    QVERIFY(!fx.child<QWidget>("widgetGroup_Label")->isEnabled());
    // No entry matches 42, so the box cannot show it, yet filling must not replace it with -1.
    QCOMPARE(label(fx)->group, 42);
}

QTEST_MAIN(tst_pageLabel)
#include "tst_pagelabel.moc"
