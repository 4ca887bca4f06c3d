/*
 * Runs the condition page inside a field panel fixture and checks both directions between its
 * widgets and the members of the rule it shows. Showing a rule must leave its members alone, and
 * an edit must change just the member behind the edited widget. Tests set members before
 * fx.show(10) or edit widgets after it, then compare FieldMembers snapshots taken before and
 * after. Each run builds its own fixture, so nothing carries over between tests. The label test
 * builds the page on its own, under a translator.
 */
#include "core/translator.h"
#include "designer/fields/pagecondition.h"
#include "model/fields/omconditionfield.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "widgets/smartplaintextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The cast gives null unless the panel is showing a page of this class, so call it only after
// fx.show(10).
pageCondition *conditionPage(const FieldPanelFixture &fx)
{
    return qobject_cast<pageCondition *>(fx.panel->currentPage());
}

// The cast is unchecked: it relies on the test having added type 30 under id 10.
omConditionField *rule(const FieldPanelFixture &fx)
{
    return static_cast<omConditionField *>(fx.field(10));
}

QComboBox *actionBox(const FieldPanelFixture &fx)
{
    return fx.child<QComboBox>("boxConditionExecute");
}

// Comparing the object name keeps the checks independent of the order of pages in the stack.
QString stackPage(const FieldPanelFixture &fx)
{
    return fx.child<QStackedWidget>("stackedWidget_ConditionExecType")->currentWidget()->objectName();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once for each row of
// its table.
class tst_pageCondition : public QObject
{
    Q_OBJECT
private slots:
    void newField();
    void loading_data();
    void loading();
    void unknownAction();
    void actionSwitchKeepsTexts();
    void trimming_data();
    void trimming();
    void activeButtons();
    void activeLabelTranslated();
};

// A fresh rule shows its defaults: active, action 1 and the assign page with its labels and
// placeholders. The snapshot is taken before show(), so a write made while the page fills appears
// as a difference.
void tst_pageCondition::newField()
{
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(rule(fx));
    fx.show(10);
    QCOMPARE(FieldMembers::of(rule(fx)), before);
    QVERIFY(fx.child<QPushButton>("radio_ConditionActiveYes")->isChecked());
    QCOMPARE(actionBox(fx)->currentText(), QStringLiteral("Assign value to field"));
    // Entries read as item text, an equals sign and the item's data. That data, 1 or 2, is what a
    // choice stores as the action, not the row index.
    QCOMPARE(PageChecks::items(actionBox(fx)),
             (QStringList{"Assign value to field=1", "Block saving of the record=2"}));
    QCOMPARE(stackPage(fx), QStringLiteral("pageFieldSet"));
    QCOMPARE(fx.child<QLabel>("labelConditionField")->text(), QStringLiteral("Field"));
    QCOMPARE(fx.child<QLabel>("labelConditionValue")->text(), QStringLiteral("Value"));
    QCOMPARE(fx.child<QLineEdit>("editConditionField")->placeholderText(), QStringLiteral("[Field]"));
    QCOMPARE(fx.child<QLineEdit>("editConditionValue")->placeholderText(), QStringLiteral("value / [field]"));
}

// The first row is the opposite of what a new rule shows (inactive, block page), so a page that
// ignored the members would fail on it.
void tst_pageCondition::loading_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("activeOn");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::newRow("inactive, block") << false << 2 << "radio_ConditionActiveNo" << "Block saving of the record"
                                     << "pageBlockClose";
    QTest::newRow("active, assign") << true << 1 << "radio_ConditionActiveYes" << "Assign value to field"
                                    << "pageFieldSet";
}

// The widgets show the members, the texts of both actions included, and
// nothing is written.
void tst_pageCondition::loading()
{
    QFETCH(bool, active);
    QFETCH(int, action);
    QFETCH(QString, activeOn);
    QFETCH(QString, item);
    QFETCH(QString, page);
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    omConditionField *r = rule(fx);
    r->active = active;
    r->action = action;
    // The outer blanks here and the line break at the end of the message must reach the editors as
    // they are: trimming belongs to editing, not to loading.
    r->condition = QStringLiteral(" [Paid]=1 ");
    r->assignTo = QStringLiteral("[Status]");
    r->assignValue = QStringLiteral("closed");
    r->blockMessage = QStringLiteral("Not yet\n");
    const QVariantMap before = FieldMembers::of(r);
    fx.show(10);
    QCOMPARE(FieldMembers::of(r), before);
    QVERIFY(fx.child<QPushButton>(qPrintable(activeOn))->isChecked());
    QCOMPARE(actionBox(fx)->currentText(), item);
    QCOMPARE(stackPage(fx), page);
    QCOMPARE(conditionPage(fx)->conditionEdit->toPlainText(), QStringLiteral(" [Paid]=1 "));
    QCOMPARE(fx.child<QLineEdit>("editConditionField")->text(), QStringLiteral("[Status]"));
    QCOMPARE(fx.child<QLineEdit>("editConditionValue")->text(), QStringLiteral("closed"));
    QCOMPARE(conditionPage(fx)->messageEdit->toPlainText(), QStringLiteral("Not yet\n"));
}

// An action no item carries stays until "Block saving" is chosen.
void tst_pageCondition::unknownAction()
{
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    // The items carry only 1 and 2, so 5 finds no match and the box rests on row 0 while the
    // member keeps 5.
    rule(fx)->action = 5;
    fx.show(10);
    QCOMPARE(actionBox(fx)->currentIndex(), 0);
    QCOMPARE(stackPage(fx), QStringLiteral("pageFieldSet"));
    QCOMPARE(rule(fx)->action, 5);
    // Row 0 is already current, so QComboBox sends no change signal and 5 survives.
    actionBox(fx)->setCurrentIndex(0);
    QCOMPARE(rule(fx)->action, 5);
    // Going from row 0 to row 1 is a real change, so the item's data 2 replaces 5 and the stack
    // turns to the block page.
    actionBox(fx)->setCurrentIndex(1);
    QCOMPARE(rule(fx)->action, 2);
    QCOMPARE(stackPage(fx), QStringLiteral("pageBlockClose"));
}

// 1 -> 2 -> 1 writes only the action; the target and value stay shown and stored.
void tst_pageCondition::actionSwitchKeepsTexts()
{
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editConditionField", QStringLiteral("[Status]"));
    fx.type("editConditionValue", QStringLiteral("[Other]"));
    // Taken after typing, so both texts are part of the baseline that the two switches must leave
    // intact.
    const QVariantMap before = FieldMembers::of(rule(fx));
    actionBox(fx)->setCurrentIndex(1);
    QCOMPARE(PageChecks::changed(before, FieldMembers::of(rule(fx))), QStringList{"action"});
    actionBox(fx)->setCurrentIndex(0);
    // The whole snapshot matches again: the action is back at 1 and the hidden page's texts were
    // never cleared.
    QCOMPARE(FieldMembers::of(rule(fx)), before);
    QCOMPARE(stackPage(fx), QStringLiteral("pageFieldSet"));
    QCOMPARE(fx.child<QLineEdit>("editConditionField")->text(), QStringLiteral("[Status]"));
    QCOMPARE(fx.child<QLineEdit>("editConditionValue")->text(), QStringLiteral("[Other]"));
    // The JSON carries both texts too, under its own short keys.
    const QJsonObject json = rule(fx)->toJson();
    QCOMPARE(json.value("ass_to").toString(), QStringLiteral("[Status]"));
    QCOMPARE(json.value("ass_val").toString(), QStringLiteral("[Other]"));
}

void tst_pageCondition::trimming_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Only the ends are trimmed: the two leading blanks and the last line break go, while the
    // break between the two conditions stays.
    QTest::newRow("condition") << "condition" << "condition" << "  [A]=1,\n[B]=2\n" << "[A]=1,\n[B]=2";
    QTest::newRow("condition, tabs") << "condition" << "condition" << "\t[A]=1\t" << "[A]=1";
    QTest::newRow("message") << "message" << "blockMessage" << "\n Closed \n" << "Closed";
    QTest::newRow("target") << "editConditionField" << "assignTo" << " [Status] " << "[Status]";
    // U+00A0 is a no-break space, which Qt counts as white space, so it goes along with the
    // ordinary blank at the end.
    QTest::newRow("value") << "editConditionValue" << "assignValue" << QString::fromUtf8("\u00a0done ") << "done";
}

// Stored trimmed; the editor keeps what was typed.
void tst_pageCondition::trimming()
{
    QFETCH(QString, editor);
    QFETCH(QString, member);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(rule(fx));
    QString shown;
    // "condition" and "message" are not object names but stand for the page's two plain-text
    // editors, reached through its members. Other values name a line edit that the fixture can
    // look up and type into.
    if (editor == QLatin1String("condition")) {
        conditionPage(fx)->conditionEdit->setPlainText(typed);
        shown = conditionPage(fx)->conditionEdit->toPlainText();
    } else if (editor == QLatin1String("message")) {
        conditionPage(fx)->messageEdit->setPlainText(typed);
        shown = conditionPage(fx)->messageEdit->toPlainText();
    } else {
        fx.type(qPrintable(editor), typed);
        shown = fx.child<QLineEdit>(qPrintable(editor))->text();
    }
    const QVariantMap after = FieldMembers::of(rule(fx));
    QCOMPARE(PageChecks::changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toString(), stored);
    // A page that wrote the trimmed text back into the editor would fail here.
    QCOMPARE(shown, typed);
}

// Each click writes, the click on the button already on included.
void tst_pageCondition::activeButtons()
{
    FieldPanelFixture fx;
    fx.add(30, 10, QStringLiteral("Rule"));
    QVERIFY(fx.open());
    fx.show(10);
    QPushButton *yes = fx.child<QPushButton>("radio_ConditionActiveYes");
    QPushButton *no = fx.child<QPushButton>("radio_ConditionActiveNo");
    QTest::mouseClick(no, Qt::LeftButton);
    QCOMPARE(rule(fx)->active, false);
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(rule(fx)->active, true);
    rule(fx)->active = false; // the button stays on; its click must still write
    QVERIFY(yes->isChecked());
    // The button is already on and does not change state, so no toggled signal comes; the write
    // has to hang on the click itself.
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(rule(fx)->active, true);
}

// The label's text is a dictionary key; English shows "Active".
void tst_pageCondition::activeLabelTranslated()
{
    // The labels are read straight after construction, with no panel and no field, so the page
    // must set its texts while it is built. The translator therefore has to be ready first.
    Translator translator(QStringLiteral("en"));
    translator.setLanguages();
    pageCondition page(nullptr);
    QCOMPARE(page.findChild<QLabel *>("labelConditionActive")->text(), QStringLiteral("Active"));
    QCOMPARE(page.findChild<QLabel *>("labelConditionName")->text(), QStringLiteral("Name"));
}

QTEST_MAIN(tst_pageCondition)
#include "tst_pagecondition.moc"
