/*
 * Drives the settings page of a string field and compares what its controls show and write with
 * the members of the omStringField and its JSON. Tests with a FieldPanelFixture add a field of
 * type 1 under id 10, open the fixture, and then call show(10), which fills the page from the
 * field. What a test sets before show() is therefore loaded state, and what changes afterwards
 * comes from the controls. Snapshots from FieldMembers::of() taken around a step reveal any write
 * to a member that the step should have left alone.
 */
#include "designer/fields/pagestring.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using PageChecks::changed;
using PageChecks::marked;

namespace {

// Holds the labels as well as the buttons of both rows. The lookup is by object name, so renaming
// one of these widgets means changing it here too.
const QStringList passwordRows{"labelStringAutofit",   "radio_StringAutofitNo",  "radio_StringAutofitApply",
                               "labelStringFilter",    "labelStringInFilter",    "radio_StringFilterNo",
                               "radio_StringFilterBelow", "radio_StringFilterOnTab"};

// The cast gives null when field 10 is not an omStringField, and callers use the result unchecked.
// Each test must first add a type 1 field under id 10 and open the fixture.
omStringField *stringField(const FieldPanelFixture &fx) { return dynamic_cast<omStringField *>(fx.field(10)); }

// True only if all the widgets agree with "on". rowsEnabled(fx, false) thus demands that every one
// is disabled, which is stricter than !rowsEnabled(fx, true).
bool rowsEnabled(const FieldPanelFixture &fx, bool on)
{
    for (const QString &name : passwordRows)
        if (fx.child<QWidget>(qPrintable(name))->isEnabled() != on)
            return false;
    return true;
}
} // namespace

// QtTest runs a slot X once for each row of X_data. The fixture is a local variable of the slot,
// so no field or page state passes from one row to the next.
class tst_pageString : public QObject
{
    Q_OBJECT
private slots:
    void subtypeItems();
    void subtypeOnLoad_data();
    void subtypeOnLoad();
    void subtypeOneRunsNoSlot();
    void passwordAndBack();
    void displayAndWidth();
    void widthOnLoad_data();
    void widthOnLoad();
    void texts_data();
    void texts();
    void regexMark();
    void clicks_data();
    void clicks();
    void jsonRoundTrip();
};

// The offered subtypes by code order, "Email" never translated.
void tst_pageString::subtypeItems()
{
    MarkedTranslator translator;
    // Comes before the page is built, so that the texts set during construction can already be
    // marked.
    translator.useMarked();
    pageString page(nullptr);
    auto *box = page.findChild<QComboBox *>("boxStringSubtype");
    QStringList texts;
    QList<int> codes;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
        codes << box->itemData(i).toInt();
    }
    // Position and code differ: 9 stands between 5 and 6, and 2 has no item. Code 6, for example,
    // is at index 5, which is why the other tests find their item with findData().
    QCOMPARE(codes, (QList<int>{1, 3, 4, 5, 9, 6, 7, 8}));
    QCOMPARE(texts.at(1), QStringLiteral("Email"));
    QCOMPARE(texts.at(0), MarkedTranslator::marked("String"));
    QCOMPARE(texts.at(5), MarkedTranslator::marked("Password"));
    // A page without a field already stands on index 0, code 1. subtypeOneRunsNoSlot() builds on
    // this.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(page.findChild<QLineEdit *>("editStringCopy")->placeholderText(),
             MarkedTranslator::marked("[Field] or [Object.Field]"));
}

void tst_pageString::subtypeOnLoad_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("rows");
    QTest::newRow("string") << 1 << "String" << true;
    QTest::newRow("tags") << 8 << "Tags" << true;
    QTest::newRow("password") << 6 << "Password" << false;
    // Codes 2 and 10 have no item in the box, so the page shows "String" with its rows enabled,
    // while the snapshot check proves that the stored code stays as it was.
    QTest::newRow("text is not offered") << 2 << "String" << true;
    QTest::newRow("unknown") << 10 << "String" << true;
}

// Filling shows the subtype, sets the rows and stores nothing.
void tst_pageString::subtypeOnLoad()
{
    QFETCH(int, sub);
    QFETCH(QString, shown);
    QFETCH(bool, rows);
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    omStringField *f = stringField(fx);
    // Set on the loaded field and not before open(): a string field of subtype 2 is turned into a
    // text field when it is read, and stringField() would then return null.
    f->subtype = sub;
    f->autofit = true;
    f->filter = 1;
    f->columnWidth = 40;
    // Taken after the members are set and before show(), so that any difference can only come from
    // filling the page.
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(fx.child<QComboBox>("boxStringSubtype")->currentText(), shown);
    QVERIFY(rowsEnabled(fx, rows));
}

// QComboBox emits currentIndexChanged only when the index moves, and a new page already stands on
// code 1. Filling it from a fresh field must leave the spy empty, so the right state of the rows
// for this subtype cannot depend on the slot having run.
void tst_pageString::subtypeOneRunsNoSlot()
{
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    // Built by hand and not through fx.show(), because the spy has to be connected before the
    // field is set.
    pageString page(nullptr);
    page.setGroupFields(fx.loaded, fx.pane.pane.get(), pageField::fullNames(fx.loaded));
    // The SIGNAL() form names the int signature directly, so no cast is needed to choose between
    // overloads.
    QSignalSpy spy(page.findChild<QComboBox *>("boxStringSubtype"), SIGNAL(currentIndexChanged(int)));
    page.setField(fx.field(10), QStringList());
    QCOMPARE(spy.count(), 0);
}

// Password switches the autofit and filter rows off; another subtype gives
// them back with their buttons as they were, and the members stay in memory.
void tst_pageString::passwordAndBack()
{
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    omStringField *f = stringField(fx);
    f->autofit = true;
    f->filter = 3;
    fx.show(10);
    auto *box = fx.child<QComboBox>("boxStringSubtype");
    // findData() turns code 6 into its index 5. Moving the index emits the signal just as a user's
    // choice does.
    box->setCurrentIndex(box->findData(6));
    QCOMPARE(f->subtype, 6);
    QVERIFY(rowsEnabled(fx, false));
    QVERIFY(f->autofit);
    QCOMPARE(f->filter, 3);
    // The members still hold true and 3, but for a password neither key is written. Both the
    // memory and the JSON are checked, because only the latter may lose the values.
    QVERIFY(!f->toJson().contains("afit"));
    QVERIFY(!f->toJson().contains("f"));
    box->setCurrentIndex(box->findData(7));
    QCOMPARE(f->subtype, 7);
    QVERIFY(rowsEnabled(fx, true));
    QVERIFY(fx.child<QPushButton>("radio_StringAutofitApply")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_StringFilterOnTab")->isChecked());
    // The key comes back with its old value 3, which shows that it was left out by subtype and not
    // reset.
    QCOMPARE(f->toJson().value("f").toInt(), 3);
}

// "tab" empties the width and disables its row; "list and tab" gives the row
// back without the old width.
void tst_pageString::displayAndWidth()
{
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    omStringField *f = stringField(fx);
    f->columnWidth = 120;
    fx.show(10);
    auto *spin = fx.child<QSpinBox>("spinStringWidth");
    QCOMPARE(spin->value(), 120);
    fx.click("radio_StringDisplayTab");
    QCOMPARE(f->display, 2);
    // QCOMPARE takes both arguments as one type, hence the conversion to int here and below.
    QCOMPARE(int(f->columnWidth), 0);
    QVERIFY(!spin->isEnabled());
    QVERIFY(!fx.child<QLabel>("labelStringWidth")->isEnabled());
    QVERIFY(!fx.child<QLabel>("labelStringWidthComment")->isEnabled());
    fx.click("radio_StringDisplayList");
    QCOMPARE(f->display, 1);
    QVERIFY(spin->isEnabled());
    QCOMPARE(spin->value(), 0);
    QCOMPARE(int(f->columnWidth), 0);
    // Shows that the spin box still writes to the member after its row was disabled and enabled
    // again.
    spin->setValue(55);
    QCOMPARE(int(f->columnWidth), 55);
}

void tst_pageString::widthOnLoad_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("enabled");
    // Loading differs from clicking: a click on "tab" sets the width to 0, while a stored display
    // of 2 with width 300 keeps the 300 and only disables the row.
    QTest::newRow("tab only keeps its width") << 2 << 300 << 300 << false;
    // The spin box stops at 999, but the member must remain 1200 as long as the user does not
    // touch it.
    QTest::newRow("above the limit") << 1 << 1200 << 999 << true;
    QTest::newRow("hidden") << 3 << 10 << 10 << false;
}

void tst_pageString::widthOnLoad()
{
    QFETCH(int, display);
    QFETCH(int, width);
    QFETCH(int, shown);
    QFETCH(bool, enabled);
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    omStringField *f = stringField(fx);
    f->display = display;
    // The widths in the table have to fit into 16 bits, or this conversion would change them
    // before the test begins.
    f->columnWidth = quint16(width);
    fx.show(10);
    QCOMPARE(fx.child<QSpinBox>("spinStringWidth")->value(), shown);
    QCOMPARE(fx.child<QSpinBox>("spinStringWidth")->isEnabled(), enabled);
    QCOMPARE(int(f->columnWidth), width);
    QCOMPARE(f->display, display);
}

void tst_pageString::texts_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("stored");
    // Outer blanks and an inner run of blanks tell three results apart: trimmed gives "a   b",
    // simplified gives "a b", and unchanged keeps everything.
    const QString typed = QStringLiteral("  a   b ");
    QTest::newRow("initial simplified") << "editStringInitial" << "defaultValue" << "a b";
    QTest::newRow("mask as typed") << "editStringMask" << "mask" << typed;
    QTest::newRow("regex as typed") << "editStringRegex" << "regex" << typed;
    QTest::newRow("copy as typed") << "editStringCopy" << "copySource" << typed;
    QTest::newRow("tooltip") << "editStringTooltip" << "tip" << typed;
}

// One typed text changes one member.
void tst_pageString::texts()
{
    QFETCH(QString, edit);
    QFETCH(QString, member);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    // Must be the same text as "typed" in texts_data(), from which the expected values are
    // derived.
    fx.type(qPrintable(edit), QStringLiteral("  a   b "));
    const QVariantMap after = FieldMembers::of(fx.field(10));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toString(), stored);
    // The line edit keeps the typed blanks even where the member got the simplified text, so the
    // page does not write the stored value back while the user types.
    QCOMPARE(fx.child<QLineEdit>(qPrintable(edit))->text(), QStringLiteral("  a   b "));
}

// An expression the record card could not use is stored and marked.
void tst_pageString::regexMark()
{
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    // An unclosed character class. It is set before show(), so the first mark comes from filling
    // the page and not from typing.
    stringField(fx)->regex = QStringLiteral("[a-");
    fx.show(10);
    auto *edit = fx.child<QLineEdit>("editStringRegex");
    QVERIFY(marked(edit));
    fx.type("editStringRegex", QStringLiteral("^[0-9]+$"));
    QVERIFY(!marked(edit));
    fx.type("editStringRegex", QStringLiteral("("));
    QCOMPARE(stringField(fx)->regex, QStringLiteral("("));
    QVERIFY(marked(edit));
    // An empty expression counts as usable and removes the mark that the unclosed "(" had set.
    fx.type("editStringRegex", QString());
    QVERIFY(!marked(edit));
    QCOMPARE(stringField(fx)->regex, QString());
}

void tst_pageString::clicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    // The value in each row must differ from that of a fresh field, otherwise the click changes
    // nothing and the list of changed members is empty.
    QTest::newRow("unique") << "radio_StringUniqueApply" << "unique" << QVariant(true);
    QTest::newRow("autofit") << "radio_StringAutofitApply" << "autofit" << QVariant(true);
    QTest::newRow("tab 5") << "radio_StringTab5" << "tab" << QVariant(5);
    // The sense is reversed here: "No" for a new line means sameLine becomes true.
    QTest::newRow("same line") << "radio_StringNewLineNo" << "sameLine" << QVariant(true);
    QTest::newRow("filter below") << "radio_StringFilterBelow" << "filter" << QVariant(1);
    QTest::newRow("filter on tab") << "radio_StringFilterOnTab" << "filter" << QVariant(3);
}

void tst_pageString::clicks()
{
    QFETCH(QString, button);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    QTest::mouseClick(fx.child<QPushButton>(qPrintable(button)), Qt::LeftButton);
    const QVariantMap after = FieldMembers::of(fx.field(10));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

// Sets the members through the page, writes the field, reads it back and writes it again; both
// JSON objects must be equal.
void tst_pageString::jsonRoundTrip()
{
    FieldPanelFixture fx;
    fx.add(1, 10, QStringLiteral("Code"));
    // A field of type 31 puts an item with id 11 into the group box. Without it findData(11) would
    // return -1 and no group would be chosen.
    fx.add(31, 11, QStringLiteral("Box"));
    QVERIFY(fx.open());
    fx.show(10);
    auto *box = fx.child<QComboBox>("boxStringSubtype");
    box->setCurrentIndex(box->findData(4));
    fx.type("editStringInitial", QStringLiteral(" http://x  y "));
    fx.type("editStringMask", QStringLiteral("999"));
    fx.type("editStringRegex", QStringLiteral("^\\d+$"));
    fx.type("editStringCopy", QStringLiteral("[Other.Code]"));
    fx.click("radio_StringUniqueApply");
    fx.click("radio_StringAutofitApply");
    fx.click("radio_StringFilterBelow");
    fx.child<QSpinBox>("spinStringWidth")->setValue(80);
    auto *group = fx.child<QComboBox>("boxStringGroup");
    group->setCurrentIndex(group->findData(11));
    const QJsonObject first = fx.field(10)->toJson();
    // The test owns the field it reads back, so the unique_ptr deletes it even when a check below
    // returns early.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // Equal objects alone would also result if a key were dropped both times, so the keys are
    // checked one by one as well.
    QCOMPARE(first.value("sub").toInt(), 4);
    QCOMPARE(first.value("def").toString(), QStringLiteral("http://x y"));
    QCOMPARE(first.value("cw").toInt(), 80);
    QCOMPARE(first.value("f").toInt(), 1);
    QCOMPARE(first.value("gr").toInt(), 11);
    QVERIFY(first.contains("unq"));
    QVERIFY(first.contains("afit"));
}

QTEST_MAIN(tst_pageString)
#include "tst_pagestring.moc"
