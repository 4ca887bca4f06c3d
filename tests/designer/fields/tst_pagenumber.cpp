/*
 * Checks how the number page shows and stores the initial value, its decimals, the field that "max
 * plus one" depends on, and the plain texts. The initial kind steers the page: it decides which of
 * two rows is enabled and which keys reach the JSON, while the members of the other kinds stay in
 * memory. Tests set members between `open()` and `show(10)` to check filling, which must write
 * nothing, and use the widgets after `show(10)` to check storing.
 */
#include "designer/fields/pagenumber.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

using PageChecks::changed;

namespace {
// Null if field 10 is missing or is no number field.
omNumberField *numberField(const FieldPanelFixture &fx) { return dynamic_cast<omNumberField *>(fx.field(10)); }

// "value row, dependency row" enabled states.
QString rows(const FieldPanelFixture &fx)
{
    const bool value = fx.child<QDoubleSpinBox>("dspinNumberInitial")->isEnabled();
    const bool depends = fx.child<QComboBox>("boxNumberDepends")->isEnabled();
    // A row counts as one unit. If a label and its box disagree, the text returned matches none of
    // the expected states, and the caller's comparison fails with a readable message.
    if (value != fx.child<QLabel>("labelNumberValue")->isEnabled()
        || depends != fx.child<QLabel>("labelNumberDepends")->isEnabled())
        return QStringLiteral("label and box differ");
    // Kind 0 enables the value row alone, which gives "on,off".
    return QStringLiteral("%1,%2").arg(value ? "on" : "off", depends ? "on" : "off");
}
} // namespace

class tst_pageNumber : public QObject
{
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void modeOnLoad_data();
    void modeOnLoad();
    void decimalsRoundStoredValue();
    void decimalsOnLoadKeepValue();
    void dependencySurvivesModes();
    void dependencyList();
    void staleDependency();
    void edits_data();
    void edits();
    void jsonRoundTrip();
};

void tst_pageNumber::modes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("value") << "radio_NumberInitialValue" << 0 << "on,off";
    QTest::newRow("max+1") << "radio_NumberInitialMaxPlusOne" << 1 << "off,on";
    QTest::newRow("last") << "radio_NumberInitialLast" << 2 << "off,off";
}

// A mode click stores "ni" only and switches the rows.
void tst_pageNumber::modes()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(QString, enabled);
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    // 7 is the number of no button, so each click, including the one that stores 0, is a real
    // change. Starting from 0, the "value" row would find no changed member.
    numberField(fx)->initialKind = 7;
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    fx.click(qPrintable(button));
    QCOMPARE(changed(before, FieldMembers::of(fx.field(10))), QStringList{"initialKind"});
    QCOMPARE(numberField(fx)->initialKind, mode);
    QCOMPARE(rows(fx), enabled);
}

void tst_pageNumber::modeOnLoad_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("value") << 0 << "radio_NumberInitialValue" << "on,off";
    QTest::newRow("max+1") << 1 << "radio_NumberInitialMaxPlusOne" << "off,on";
    QTest::newRow("last") << 2 << "radio_NumberInitialLast" << "off,off";
    // For an unknown kind the first button looks pressed, but both rows are off: the rows follow
    // the stored number, not the button.
    QTest::newRow("unknown") << 5 << "radio_NumberInitialValue" << "off,off";
}

void tst_pageNumber::modeOnLoad()
{
    QFETCH(int, mode);
    QFETCH(QString, on);
    QFETCH(QString, enabled);
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    omNumberField *f = numberField(fx);
    f->initialKind = mode;
    // Two decimals and 12.5 pass through the spin boxes while the page is filled. Their change
    // signals must not reach the field, which the snapshots compare.
    f->decimals = 2;
    f->initialNumber = 12.5;
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    const QStringList modeButtons{"radio_NumberInitialValue", "radio_NumberInitialMaxPlusOne",
                                  "radio_NumberInitialLast"};
    // Comparing the whole list shows that exactly one of the three buttons is on.
    QCOMPARE(PageChecks::checkedOf(fx.panel->currentPage(), modeButtons), QStringList{on});
    QCOMPARE(rows(fx), enabled);
}

// Fewer decimals round the shown value, and the rounded value is stored.
void tst_pageNumber::decimalsRoundStoredValue()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    omNumberField *f = numberField(fx);
    f->decimals = 3;
    f->initialNumber = 2.567;
    fx.show(10);
    auto *value = fx.child<QDoubleSpinBox>("dspinNumberInitial");
    // A `QDoubleSpinBox` rounds to its current decimals, 2 by default, so filling has to set the
    // decimals before the value. The other way round 2.567 would become 2.57.
    QCOMPARE(value->decimals(), 3);
    QCOMPARE(value->value(), 2.567);
    // With one decimal the value box rounds 2.567 to 2.6, and this time the change comes from the
    // user, so both members are stored.
    fx.child<QSpinBox>("spinNumberDecimals")->setValue(1);
    QCOMPARE(f->decimals, 1);
    QCOMPARE(f->initialNumber, 2.6);
    QCOMPARE(value->value(), 2.6);
}

// Filling shows the value with the field's decimals and stores nothing.
void tst_pageNumber::decimalsOnLoadKeepValue()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    omNumberField *f = numberField(fx);
    f->decimals = 1;
    f->initialNumber = 2.567;
    fx.show(10);
    QCOMPARE(fx.child<QDoubleSpinBox>("dspinNumberInitial")->value(), 2.6);
    QCOMPARE(fx.child<QDoubleSpinBox>("dspinNumberInitial")->decimals(), 1);
    // Only the display is rounded. Writing 2.6 back would lose digits just by looking at the
    // field.
    QCOMPARE(f->initialNumber, 2.567);
    QCOMPARE(f->decimals, 1);
}

void tst_pageNumber::dependencySurvivesModes()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    // A link field is what the dependency list offers; without one there would be no entry 11 to
    // pick below.
    fx.pane.project.addLink(fx.object, 11, 1, QStringLiteral("Parent"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.click("radio_NumberInitialMaxPlusOne");
    auto *box = fx.child<QComboBox>("boxNumberDepends");
    // Looks the row up by its field id, so the test does not depend on the order of the list.
    box->setCurrentIndex(box->findData(11));
    omNumberField *f = numberField(fx);
    QCOMPARE(f->maxDependsOn, 11);
    QCOMPARE(f->toJson().value("max_dep").toInt(), 11);
    fx.click("radio_NumberInitialValue");
    QCOMPARE(f->maxDependsOn, 11);
    const QJsonObject asValue = f->toJson();
    // The JSON carries the keys of the current kind: "niv" for a value, "max_dep" for max plus
    // one. The member itself still holds 11, so saving while the kind is "value" leaves the
    // dependency out.
    QVERIFY(!asValue.contains("max_dep"));
    QVERIFY(asValue.contains("niv"));
    // Going back brings up 11 again without a new choice.
    fx.click("radio_NumberInitialMaxPlusOne");
    QCOMPARE(f->maxDependsOn, 11);
    QCOMPARE(box->currentData().toInt(), 11);
    QVERIFY(box->isEnabled());
    // Row 0 is the empty entry, and choosing it is what resets the dependency to -1.
    box->setCurrentIndex(0);
    QCOMPARE(f->maxDependsOn, -1);
}

// Only the object-link fields, each with the link icon.
void tst_pageNumber::dependencyList()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    fx.add(1, 11, QStringLiteral("Code"));
    fx.pane.project.addLink(fx.object, 12, 1, QStringLiteral("Parent"))->prefix = QStringLiteral("P ");
    fx.add(26, 13, QStringLiteral("Through"));
    fx.pane.project.addLink(fx.object, 14, 1, QStringLiteral("Second"));
    QVERIFY(fx.open());
    fx.show(10);
    auto *box = fx.child<QComboBox>("boxNumberDepends");
    // Fields 11 and 13 are no links of this kind and are left out. The prefix "P " is part of the
    // shown name.
    QCOMPARE(PageChecks::items(box), (QStringList{"=-1", "P Parent=12", "Second=14"}));
    QVERIFY(box->itemIcon(0).isNull());
    QVERIFY(!box->itemIcon(1).isNull());
    QVERIFY(!box->itemIcon(2).isNull());
}

void tst_pageNumber::staleDependency()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    fx.pane.project.addLink(fx.object, 11, 1, QStringLiteral("Parent"));
    QVERIFY(fx.open());
    omNumberField *f = numberField(fx);
    f->initialKind = 1;
    // No field has the id 40. The page falls back to the empty row, but the stored id stays until
    // the user picks an entry.
    f->maxDependsOn = 40;
    fx.show(10);
    QCOMPARE(fx.child<QComboBox>("boxNumberDepends")->currentIndex(), 0);
    QCOMPARE(f->maxDependsOn, 40);
}

void tst_pageNumber::edits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("member");
    QTest::newRow("suffix") << "editNumberSuffix" << "suffix";
    QTest::newRow("copy") << "editNumberCopy" << "copySource";
    QTest::newRow("tooltip") << "editNumberTooltip" << "tip";
}

// Texts are stored as typed, one member each.
void tst_pageNumber::edits()
{
    QFETCH(QString, edit);
    QFETCH(QString, member);
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    // Blanks at both ends and a double one inside: none may be trimmed or joined here, unlike the
    // texts of the object link page.
    fx.type(qPrintable(edit), QStringLiteral(" [A]  x "));
    const QVariantMap after = FieldMembers::of(fx.field(10));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toString(), QStringLiteral(" [A]  x "));
}

void tst_pageNumber::jsonRoundTrip()
{
    FieldPanelFixture fx;
    fx.add(2, 10, QStringLiteral("Amount"));
    QVERIFY(fx.open());
    fx.show(10);
    // The decimals come first, because a value box with one decimal would round 7.25 before it is
    // stored.
    fx.child<QSpinBox>("spinNumberDecimals")->setValue(2);
    fx.child<QDoubleSpinBox>("dspinNumberInitial")->setValue(7.25);
    fx.type("editNumberSuffix", QStringLiteral("kg"));
    fx.type("editNumberCopy", QStringLiteral("[Weight]"));
    fx.click("radio_NumberDisplayTab");
    fx.click("radio_NumberTab3");
    const QJsonObject first = fx.field(10)->toJson();
    // The field read back belongs to the test, so the pointer frees it on every way out.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    // Writing the read field again must give the same object; a key that reading drops or changes
    // shows up as a difference.
    QCOMPARE(read->toJson(), first);
    QCOMPARE(first.value("dec").toInt(), 2);
    QCOMPARE(first.value("niv").toDouble(), 7.25);
    QCOMPARE(first.value("suf").toString(), QStringLiteral("kg"));
    QCOMPARE(first.value("d").toInt(), 2);
    QCOMPARE(first.value("tab").toInt(), 3);
    // The object link field writes its filter under "f"; a number field must not write that key.
    QVERIFY(!first.contains("f"));
}

QTEST_MAIN(tst_pageNumber)
#include "tst_pagenumber.moc"
