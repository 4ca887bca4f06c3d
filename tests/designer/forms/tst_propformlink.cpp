/*
 * Runs the form link property panel against a fixture form and checks it from the widgets down to
 * the saved structure file. A typical test makes an entry current with show, presses widgets by
 * object name, and compares snapshots from EntryMembers taken before and after, so an edit that
 * touches one member too many fails as surely as one that does nothing. The first tests look at
 * the built form itself, the middle ones at page choice and single edits, and the last two at the
 * JSON text and the path through the pane. Widget names are put together from a page prefix and a
 * fixed suffix, which lets one loop cover like rows on several pages.
 */
#include "designer/forms/propformlink.h"

#include "designer/fields/pagefield.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "tests/designer/forms/linkpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QtTest>
#include <functional>

using F = LinkFormFixture;
using EntryMembers::diff;
using PageChecks::items;

namespace {

// The order counts: formPages compares this list with the stack index by index, so moving a page
// in the form means moving it here as well.
const QStringList pageNames{"pageEmpty", "pageString", "pageText", "pageNumber", "pageDate", "pageRadio",
                            "pageCombi", "pageObjLink", "pageComposite", "pageCalc", "pageFile"};
// Prefixes of the widget names, not of the page names: the object link page is "pageObjLink" but
// its widgets start with "Obj". The empty page has no entry here because it has none of the shared
// rows.
const QStringList prefixes{"String", "Text", "Number", "Date", "Radio", "Combi", "Obj", "Composite", "Calc", "File"};

// Pages with a "hidden" filter button.
bool hasHidden(const QString &prefix)
{
    // The list names the pages without the button. sharedRows uses the answer both to click the
    // button where it exists and to demand its absence elsewhere.
    return !QStringList{"String", "Text", "Composite", "File"}.contains(prefix);
}

// Every entry of the form given stored values other than the defaults.
void enrich(LinkPanelFixture &fx)
{
    // Several of these values are chosen because a widget cannot show them as they are. A page
    // that wrote its widgets back while being filled would therefore alter the entry and be caught
    // by fillingWritesNothing.
    auto *s = fx.entryAs<omFormLinkStringField>(F::FString);
    s->initial = "start";
    s->filter = 1;
    s->inList = false;
    auto *n = fx.entryAs<omFormLinkNumberField>(F::FNumber);
    n->childObjId = F::Payments;
    n->childFieldId = 402;
    n->total = true;
    n->filter = 3;
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal. It lies one below the spin box minimum of -2147483647, so the box shows a
    // different number from the one stored.
    n->numberFilter = {1, 7, 4, -2147483647 - 1};
    auto *d = fx.entryAs<omFormLinkDateField>(F::FDate);
    d->filter = 2;
    // Neither text fits the date spin boxes: 400 is beyond their limit of 365, and "abc" is no
    // number at all. Both must survive being shown.
    d->lowerDays = "400";
    d->upperDays = "abc";
    auto *t = fx.entryAs<omFormLinkTextField>(F::FText);
    t->initial = "kept";
    t->filter = 3;
    t->inList = true;
    auto *r = fx.entryAs<omFormLinkRadioField>(F::FRadio);
    r->filter = 2;
    r->filterInitial = "red";
    auto *c = fx.entryAs<omFormLinkCombiField>(F::FCombi);
    c->filter = 1;
    c->filterInitial = "a#b";
    c->logicAnd = false;
    auto *o = fx.entryAs<omFormLinkObjField>(F::FObj);
    o->filter = 2;
    o->initial = "[Name]";
    o->filterInitial = "[~User.3]";
    // The target 21 is the one the goto box displays as "r.Report", which fillingWritesNothing
    // checks by its text.
    o->gotoTarget = 21;
    o->filterEmpty = true;
    auto *k = fx.entryAs<omFormLinkCompositeField>(F::FComposite);
    k->childObjId = F::Notes;
    k->formula = "[Line]\n";
    k->postFormula = "[Del(-1)]";
    k->filter = 3;
    auto *cc = fx.entryAs<omFormLinkCalcField>(F::FCalc);
    cc->total = true;
    cc->filter = 1;
    cc->numberFilter = {2, 5, 6, 2147483647};
    fx.entry(F::FFile)->filter = 3;
    fx.entry(F::FFile)->inList = false;
    fx.entry(F::FTime)->inList = false;
    auto *inner = qobject_cast<omFormLinkNumberField *>(fx.inner(F::FLinkNumber));
    // This is the one stored value that showing is expected to change: the panel clears the total
    // of a number entry reached through a field link.
    inner->total = true;
    inner->filter = 1;
    inner->childObjId = 999;
    auto *innerObj = qobject_cast<omFormLinkObjField *>(fx.inner(F::FLinkObj));
    innerObj->gotoTarget = 20;
    innerObj->filter = 3;
    // A placement no button shows, as a foreign structure file may hold.
    fx.inner(F::FLinkCircle)->filter = 7;
}

QList<int> allIds()
{
    // Holds the entries with a page of their own, those that get the empty page, and the field
    // links. The order decides which page is filled after which in fillingWritesNothing.
    return {F::FString, F::FNumber,   F::FDate,   F::FText,   F::FTime,      F::FRadio,
            F::FComposite, F::FObj,   F::FCombi,  F::FFile,   F::FCalc,      F::FPeriod,
            F::FHint,   F::FLinkNumber, F::FLinkObj, F::FLinkCircle, F::FLinkLost};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Every test builds its own fixture, so no test depends on the edits or the
// order of another.
class tst_propFormLink : public QObject
{
    Q_OBJECT
private slots:
    void formPages();
    void formInitialStates();
    void formBarsAndRanges();
    void construction();
    void pageChoice_data();
    void pageChoice();
    void fieldLinkHandOver();
    void fieldLinkWithoutPage_data();
    void fieldLinkWithoutPage();
    void sharedRows_data();
    void sharedRows();
    void initialFilterFollowsPlace();
    void fillingWritesNothing();
    void oneEditOneMember();
    void jsonRoundTrip();
    void savedThroughPane();
};

void tst_propFormLink::formPages()
{
    // The panel is built by hand here instead of through start(), because the state before the
    // first page choice is wanted. After start() the empty page is already current, as pageChoice
    // verifies.
    LinkPanelFixture fx;
    QVERIFY(fx.open());
    propFormLink panel(nullptr, fx.pane.get(), fx.form);
    auto *stack = panel.findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(stack);
    QStringList names;
    for (int i = 0; i < stack->count(); ++i)
        names << stack->widget(i)->objectName();
    QCOMPARE(names, pageNames);
    // Until the first page choice the object-link page shows.
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageObjLink"));
    QCOMPARE(panel.objectName(), QStringLiteral("propFormLink"));
    // isHidden() reports the widget's own hidden state, so it gives an answer although nothing
    // here shows the panel. isVisible() would be false for all children and prove nothing.
    for (const QString &hidden : {"labelStringFilterType", "radio_StringFilterTypeContext",
                                  "radio_StringFilterTypeValue", "labelCompositeFilterType",
                                  "radio_CompositeFilterTypeContext", "radio_CompositeFilterTypeValue"})
        QVERIFY2(panel.findChild<QWidget *>(hidden)->isHidden(), qPrintable(hidden));
    // Only the label and the two buttons are put away; the frame must not be hidden along with
    // them.
    QVERIFY(!panel.findChild<QWidget *>("frameStringFilterType")->isHidden());
}

void tst_propFormLink::formInitialStates()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    QStringList buttons;
    for (QPushButton *b : fx.panel->findChildren<QPushButton *>())
        buttons << b->objectName();
    // These are the checked buttons outside the two shared rows. The two filter type buttons
    // belong here even though formPages finds them hidden, since being hidden does not clear a
    // check.
    QStringList expectedOn{"radio_StringFilterTypeContext", "radio_CompositeFilterTypeContext",
                           "radio_NumberTotalNo", "radio_CalcTotalNo", "radio_DateLowerNotset",
                           "radio_DateUpperNotset", "radio_CombiConditionAND", "radio_ObjFilterByEmptyNo"};
    // Every page adds two more: shown in the list, and no place in the filter. With ten prefixes
    // and the eight names above, 28 buttons are expected.
    for (const QString &p : prefixes)
        expectedOn << "radio_" + p + "InListShow" << "radio_" + p + "InFilterNo";
    QStringList on = fx.checked(buttons);
    // Both lists are sorted because the first follows the order of the widget tree, which carries
    // no meaning for this check.
    on.sort();
    expectedOn.sort();
    QCOMPARE(on, expectedOn);

    QStringList all;
    // Widgets without a name cannot be reported, and names starting with "qt_" belong to the inner
    // parts Qt creates for scroll areas and spin boxes, not to the form.
    for (QWidget *x : fx.panel->findChildren<QWidget *>())
        if (!x->objectName().isEmpty() && !x->objectName().startsWith("qt_"))
            all << x->objectName();
    QStringList off = fx.disabled(all);
    off.sort();
    // The buttons that join a multiple choice are missing on purpose: they are still enabled at
    // this stage. initialFilterFollowsPlace finds them disabled once the entry is shown without a
    // filter.
    QStringList expectedOff{"spinNumberFirst", "spinNumberSecond", "spinCalcFirst", "spinCalcSecond",
                            "spinDateLowerInitial", "sufDateLowerOffset", "spinDateUpperInitial",
                            "sufDateUpperOffset", "editRadioInitialFilter", "editCombiInitialFilter",
                            "radio_ObjFilterByEmptyYes", "radio_ObjFilterByEmptyNo", "labelObjFilterByEmpty",
                            "labelObjFilterInitValue", "editObjFilterInitValue", "editCompositeFormula",
                            "editCompositePostFormula"};
    expectedOff.sort();
    QCOMPARE(off, expectedOff);

    // Markers the style sheet and the panel rely on.
    QCOMPARE(fx.w<QWidget>("scrollArea_Number")->accessibleName(), QStringLiteral("transparent"));
    QCOMPARE(fx.w<QWidget>("widgetChild_Composite")->accessibleName(), QStringLiteral("widgetChild"));
    QCOMPARE(fx.button("radio_DateLowerNotset")->accessibleDescription(), QStringLiteral("no"));
    QCOMPARE(fx.button("radio_CompositeInFilterNo")->accessibleDescription(), QString());
    QCOMPARE(fx.button("radio_ObjInFilterHidden")->accessibleName(), QStringLiteral("mid"));
    // Like widgets do not carry like markers: the number page's box is marked "combo" while the
    // calculated page's box has no name, and the two "And" labels differ the other way round.
    // Making them uniform breaks these checks.
    QCOMPARE(fx.box("boxNumberCondFirst")->accessibleName(), QStringLiteral("combo"));
    QCOMPARE(fx.box("boxCalcCondFirst")->accessibleName(), QString());
    QCOMPARE(fx.w<QLabel>("labelCalcAnd")->accessibleName(), QStringLiteral("pl"));
    QCOMPARE(fx.w<QLabel>("labelNumberAnd")->accessibleName(), QString());
    QCOMPARE(fx.w<QLabel>("label")->text(), QStringLiteral("."));
    auto *logic = fx.w<QFrame>("frameLogicalCondition");
    QCOMPARE(logic->frameShape(), QFrame::StyledPanel);
    // Two buttons of the same page take focus differently: the join button can be reached with the
    // keyboard, the filter button cannot.
    QCOMPARE(fx.button("radio_CombiConditionAND")->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(fx.button("radio_CombiInFilterNo")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(fx.w<QPlainTextEdit>("editCompositeFormula")->placeholderText(), QStringLiteral("[Field1] [Field2],"));
}

void tst_propFormLink::formBarsAndRanges()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    fx.show(F::FNumber);
    QVERIFY(fx.click("radio_NumberInListHide"));
    QVERIFY(fx.click("radio_NumberInFilterOnTab"));
    // The three rows are separate exclusive groups. Two clicks moved the list and filter rows, and
    // the total row must still have its initial button, leaving exactly one checked button per
    // row.
    QCOMPARE(fx.checked({"radio_NumberInListShow", "radio_NumberInListHide", "radio_NumberInFilterBelow",
                         "radio_NumberInFilterOnTab", "radio_NumberInFilterHidden", "radio_NumberInFilterNo",
                         "radio_NumberTotalYes", "radio_NumberTotalNo"}),
             (QStringList{"radio_NumberInListHide", "radio_NumberInFilterOnTab", "radio_NumberTotalNo"}));
    // Clicking the checked button keeps it checked.
    QVERIFY(fx.click("radio_NumberInFilterOnTab"));
    QVERIFY(fx.button("radio_NumberInFilterOnTab")->isChecked());

    for (const QString &name : {"spinDateLowerInitial", "spinDateUpperInitial"}) {
        QCOMPARE(fx.spin(name)->minimum(), -365);
        QCOMPARE(fx.spin(name)->maximum(), 365);
    }
    for (const QString &name : {"spinNumberFirst", "spinNumberSecond", "spinCalcFirst", "spinCalcSecond"}) {
        QSpinBox *s = fx.spin(name);
        // The smallest int is clamped to the minimum, so it reads back as -2147483647, while the
        // largest int below is accepted unchanged. The range is symmetric and leaves out just that
        // one value.
        s->setValue(-2147483647 - 1);
        QCOMPARE(s->value(), -2147483647);
        s->setValue(2147483647);
        QCOMPARE(s->value(), 2147483647);
        QCOMPARE(s->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
}

void tst_propFormLink::construction()
{
    MarkedTranslator translator;
    // The translator has to be active before start() builds the panel, because the captions are
    // looked up during construction. A marked text then proves that the caption went through the
    // dictionary.
    translator.useMarked();
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    const auto m = &MarkedTranslator::marked;
    for (const QString &p : prefixes) {
        QCOMPARE(fx.w<QLabel>("label" + p + "InList")->text(), m("In list"));
        QCOMPARE(fx.button("radio_" + p + "InListHide")->text(), m("hide"));
        QCOMPARE(fx.w<QLabel>("label" + p + "Filter")->text(), m("Filter"));
        QCOMPARE(fx.w<QLabel>("label" + p + "InFilter")->text(), m("In filter"));
    }
    QCOMPARE(fx.w<QLabel>("labelStringWhenCreating")->text(), m("When creating a record"));
    QCOMPARE(fx.w<QLabel>("labelObjWhenCreating")->text(), m("When creating a record"));
    QCOMPARE(fx.button("radio_DateLowerDefined")->text(), m("definedW"));
    QCOMPARE(fx.w<QLabel>("labelDateUpperInitial")->text(), m("upperW"));

    // Only these keep their designed texts.
    QStringList plain = PageChecks::untranslated(fx.panel.get());
    // A widget added without a translation turns up in this list and fails the comparison. The
    // filter type widgets of the string page are not in it, so hidden widgets are translated too,
    // except for those of the composite page.
    plain.sort();
    QCOMPARE(plain, (QStringList{"label", "labelCalcAnd", "labelCompositeFilterType", "labelNumberAnd",
                                 "radio_CompositeFilterTypeContext", "radio_CompositeFilterTypeValue"}));

    QLineEdit *init = fx.edit("editObjInitValue");
    QCOMPARE(init->placeholderText(), m("initial value when create entry"));
    QCOMPARE(init->toolTip(), m("initial value when create entry") + "<br/>" + m("[Field] or [Object.Field]"));
    QLineEdit *filterInit = fx.edit("editObjFilterInitValue");
    QCOMPARE(filterInit->toolTip(), m("initial value of the filter") + "<br/>" + m("[Field] or [Object.Field]"));
    // The placeholders the form writes in Russian pass through the
    // dictionaries like the others; a formula example has no line and stays.
    QCOMPARE(fx.edit("editStringInitial")->placeholderText(),
             m(QString::fromUtf8("исходное значение при создании записи")));
    QCOMPARE(fx.edit("editRadioInitialFilter")->placeholderText(), m(QString::fromUtf8("исходное значение фильтра")));
    QCOMPARE(fx.edit("editCombiInitialFilter")->placeholderText(), m(QString::fromUtf8("исходное значение фильтра")));
    QCOMPARE(fx.edit("editCompositePostFormula")->placeholderText(), QStringLiteral("[Del(-1)]."));

    // Each item reads as its text, an equals sign and its data. So "=-1" is the blank choice with
    // data -1, and ">==2" is the sign ">=" with data 2, the number savedThroughPane later finds in
    // firstSign.
    for (const QString &name : {"boxNumberCondFirst", "boxNumberCondSecond", "boxCalcCondFirst", "boxCalcCondSecond"})
        QCOMPARE(items(fx.box(name)), (QStringList{"=-1", ">=1", ">==2", "<=3", "<==4", "==5", "!==6"}));

    // One width for every caption: the longest translated one and "..".
    QString longest;
    // Only labels described as "fix" share the common width. Length is counted in characters, not
    // pixels, and of equally long captions the first one found is kept.
    for (QLabel *label : fx.panel->findChildren<QLabel *>())
        if (label->accessibleDescription() == "fix" && label->text().size() > longest.size())
            longest = label->text();
    // The marker in front shows that the width is measured on the translated text and not on the
    // designed one.
    QVERIFY(longest.startsWith(QString::fromUtf8("«")));
    // A list with a single element is the point of the check: a second width among the fixed
    // captions would add an element.
    QCOMPARE(PageChecks::fixWidths(fx.panel.get()), QList<int>{pageField::labelWidthFor(longest)});
}

void tst_propFormLink::pageChoice_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("page");
    QTest::newRow("string") << int(F::FString) << "pageString";
    QTest::newRow("number") << int(F::FNumber) << "pageNumber";
    QTest::newRow("date") << int(F::FDate) << "pageDate";
    QTest::newRow("text") << int(F::FText) << "pageText";
    QTest::newRow("radio") << int(F::FRadio) << "pageRadio";
    QTest::newRow("composite") << int(F::FComposite) << "pageComposite";
    QTest::newRow("object link") << int(F::FObj) << "pageObjLink";
    QTest::newRow("multiple choice") << int(F::FCombi) << "pageCombi";
    QTest::newRow("file") << int(F::FFile) << "pageFile";
    QTest::newRow("calculated") << int(F::FCalc) << "pageCalc";
    // From here on the rows are entry kinds without a page of their own; they share the empty
    // page.
    QTest::newRow("time") << int(F::FTime) << "pageEmpty";
    QTest::newRow("period") << int(F::FPeriod) << "pageEmpty";
    QTest::newRow("hint") << int(F::FHint) << "pageEmpty";
}

void tst_propFormLink::pageChoice()
{
    QFETCH(int, fieldId);
    QFETCH(QString, page);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    QCOMPARE(fx.page(), QStringLiteral("pageEmpty"));
    // Another page is opened first so that the empty page has to be chosen actively. Without this
    // step the time, period and hint rows would pass on a panel that merely stayed where it
    // started.
    fx.show(F::FObj);
    fx.show(fieldId);
    QCOMPARE(fx.page(), page);
    QCOMPARE(fx.panel->currentEntry(), fx.entry(fieldId));
    // The empty page keeps the entry current.
    fx.panel->showEmptyPage();
    QCOMPARE(fx.page(), QStringLiteral("pageEmpty"));
    QCOMPARE(fx.panel->currentEntry(), fx.entry(fieldId));
}

void tst_propFormLink::fieldLinkHandOver()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *inner = qobject_cast<omFormLinkNumberField *>(fx.inner(F::FLinkNumber));
    // Set before the entry is shown, so that clearing it leaves a visible difference.
    inner->total = true;
    const QVariantMap outerBefore = EntryMembers::of(fx.entry(F::FLinkNumber));
    fx.show(F::FLinkNumber);
    QCOMPARE(fx.page(), QStringLiteral("pageNumber"));
    QCOMPARE(fx.panel->currentEntry(), static_cast<omFormLinkField *>(inner));
    // The snapshot of a field link holds its inner entry as a nested map, hence the dotted name.
    // Only this member may differ, so the outer entry's own members stay as they were.
    QCOMPARE(diff(outerBefore, EntryMembers::of(fx.entry(F::FLinkNumber))), QStringList{"inner.total"});
    QVERIFY(!inner->total);
    QCOMPARE(fx.checked({"radio_NumberTotalYes", "radio_NumberTotalNo"}), QStringList{"radio_NumberTotalNo"});
    // The total row is closed for a number reached through a link, which keeps the cleared value
    // from being set again by hand.
    QCOMPARE(fx.disabled({"labelNumberTotal", "frameNumberTotal"}), (QStringList{"labelNumberTotal", "frameNumberTotal"}));
    // Edits go into the inner entry.
    QVERIFY(fx.click("radio_NumberInFilterBelow"));
    QVERIFY(fx.click("radio_NumberInListHide"));
    QCOMPARE(inner->filter, 1);
    QVERIFY(!inner->inList);
    // The outer entry does not follow at once. Its filter takes over the inner value only when the
    // entry is written, as savedThroughPane checks.
    QCOMPARE(fx.entry(F::FLinkNumber)->filter, 0);
    // The next entry shown directly has its total row back.
    fx.show(F::FNumber);
    QCOMPARE(fx.disabled({"labelNumberTotal", "frameNumberTotal"}), QStringList());
    QVERIFY(fx.click("radio_NumberTotalYes"));
    QVERIFY(fx.entryAs<omFormLinkNumberField>(F::FNumber)->total);
}

void tst_propFormLink::fieldLinkWithoutPage_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("innerType");
    // The value -1 is this test's own sign for leaving the link without an inner entry. The other
    // two rows do have one, and it is the field id that gives the panel nothing to work with.
    QTest::newRow("no inner entry") << int(F::FLinkNumber) << -1;
    QTest::newRow("field missing") << int(F::FLinkLost) << 2;
    QTest::newRow("field not a field link") << int(F::FString) << 1;
}

void tst_propFormLink::fieldLinkWithoutPage()
{
    QFETCH(int, fieldId);
    QFETCH(int, innerType);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    omFormLinkFLinkField outer(fieldId);
    if (innerType != -1)
        outer.setInner(omFormLinkField::Ptr(omFormLinkField::create(innerType, fieldId)));
    const QVariantMap before = EntryMembers::of(&outer);
    // Leaves a filled page behind, so that reaching the empty page is a real change.
    fx.show(F::FString);
    fx.panel->setField(&outer, false);
    QCOMPARE(fx.page(), QStringLiteral("pageEmpty"));
    // Unlike in fieldLinkHandOver, the link itself stays current, because there is no usable inner
    // entry to hand over to.
    QCOMPARE(fx.panel->currentEntry(), static_cast<omFormLinkField *>(&outer));
    QCOMPARE(EntryMembers::of(&outer), before);
}

void tst_propFormLink::sharedRows_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("string") << int(F::FString) << "String";
    QTest::newRow("text") << int(F::FText) << "Text";
    QTest::newRow("number") << int(F::FNumber) << "Number";
    QTest::newRow("date") << int(F::FDate) << "Date";
    QTest::newRow("radio") << int(F::FRadio) << "Radio";
    QTest::newRow("multiple choice") << int(F::FCombi) << "Combi";
    QTest::newRow("object link") << int(F::FObj) << "Obj";
    QTest::newRow("composite") << int(F::FComposite) << "Composite";
    QTest::newRow("calculated") << int(F::FCalc) << "Calc";
    QTest::newRow("file") << int(F::FFile) << "File";
    // The same page and prefix as the object link row, but the clicks must land in the entry
    // inside the link.
    QTest::newRow("through a field link") << int(F::FLinkObj) << "Obj";
}

void tst_propFormLink::sharedRows()
{
    QFETCH(int, fieldId);
    QFETCH(QString, prefix);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    fx.show(fieldId);
    // The entry is taken from the panel and not from the fixture: for a field link the two differ,
    // and the clicks below change the inner one.
    omFormLinkField *e = fx.panel->currentEntry();
    QVERIFY(e);
    const QString r = "radio_" + prefix;
    // Hiding and then showing covers both values, whichever of them the entry started with.
    QVERIFY(fx.click(r + "InListHide"));
    QVERIFY(!e->inList);
    QVERIFY(fx.click(r + "InListShow"));
    QVERIFY(e->inList);
    // The numbers are those stored in filter: 0 for no place, 1 below, 2 hidden and 3 on the tab.
    // "No" comes last, so that returning to 0 is a real change after the other places.
    QList<QPair<QString, int>> places{{"InFilterBelow", 1}, {"InFilterOnTab", 3}, {"InFilterNo", 0}};
    if (hasHidden(prefix))
        places.insert(2, {"InFilterHidden", 2});
    else
        QVERIFY(!fx.button(r + "InFilterHidden"));
    for (const auto &place : places) {
        QVERIFY(fx.click(r + place.first));
        QCOMPARE(e->filter, place.second);
    }
}

void tst_propFormLink::initialFilterFollowsPlace()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    // The join of a multiple choice is kept only with a filter, as its value is.
    for (const QString &prefix : {"Radio", "Combi"}) {
        fx.show(prefix == QLatin1String("Radio") ? F::FRadio : F::FCombi);
        // The followers are the widgets that make sense only with a filter: the initial value on
        // both pages, and for the multiple choice also the two join buttons.
        QList<QWidget *> followers{fx.edit("edit" + prefix + "InitialFilter")};
        if (prefix == QLatin1String("Combi"))
            followers << fx.button("radio_CombiConditionAND") << fx.button("radio_CombiConditionOR");
        for (QWidget *w : followers)
            QVERIFY(!w->isEnabled());
        // "No" stands twice between other places, so the widgets are seen closing and opening
        // again more than once. The hidden place counts as a filter and keeps them enabled.
        for (const QString &place : {"InFilterBelow", "InFilterNo", "InFilterHidden", "InFilterNo", "InFilterOnTab"}) {
            QVERIFY(fx.click("radio_" + prefix + place));
            for (QWidget *w : followers)
                QCOMPARE(w->isEnabled(), place != QLatin1String("InFilterNo"));
        }
    }
}

// Showing entries, one after the other and in both orders, changes none of
// their members; only a field link's inner number entry loses its total.
void tst_propFormLink::fillingWritesNothing()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    enrich(fx);
    QList<int> order = allIds();
    // The second pass runs backwards, which gives most entries a different predecessor. Values
    // left in a page by the previous entry would then leak into the next one and show up as a
    // change.
    for (int pass = 0; pass < 2; ++pass) {
        for (int id : order) {
            const QVariantMap before = fx.members(id);
            fx.show(id);
            const QStringList changed = diff(before, fx.members(id));
            // Expected only while the total is still set. The first showing clears it, so in the
            // second pass the same entry has to come through without any change.
            if (id == F::FLinkNumber && before.value("inner").toMap().value("total").toBool())
                QCOMPARE(changed, QStringList{"inner.total"});
            else
                QVERIFY2(changed.isEmpty(), qPrintable(QString::number(id) + ": " + changed.join(",")));
        }
        std::reverse(order.begin(), order.end());
        // The object lists are filled anew between the passes, so the second pass also covers
        // pages whose boxes were rebuilt.
        fx.panel->setChildObjects(fx.children());
    }
    // What the pages show of the stored values.
    fx.show(F::FNumber);
    // The box shows its minimum while the entry keeps the number one below it. The clamped value
    // must not find its way back into the entry.
    QCOMPARE(fx.spin("spinNumberSecond")->value(), -2147483647);
    QCOMPARE(fx.entryAs<omFormLinkNumberField>(F::FNumber)->numberFilter.secondValue, -2147483647 - 1);
    QCOMPARE(fx.box("boxNumberCalcField")->currentText(), QStringLiteral("Fee"));
    fx.show(F::FObj);
    QCOMPARE(fx.box("boxObjGoto")->currentText(), QStringLiteral("r.Report"));
    QCOMPARE(fx.checked({"radio_ObjInFilterHidden", "radio_ObjFilterByEmptyYes"}),
             (QStringList{"radio_ObjInFilterHidden", "radio_ObjFilterByEmptyYes"}));
}

void tst_propFormLink::oneEditOneMember()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    // One row is one user action: the entry to show, the action, which returns false when it could
    // not be carried out, and the members that must differ afterwards.
    struct Edit {
        int id;
        std::function<bool()> act;
        QStringList changed;
    };
    // These helpers return the action instead of performing it, since it may only run after its
    // entry is shown. The name is captured by value because the parameter is gone by then; the
    // fixture outlives the list and is captured by reference.
    auto click = [&fx](const QString &name) { return [&fx, name] { return fx.click(name); }; };
    auto type = [&fx](const QString &name) { return [&fx, name] { return fx.type(name, "x"); }; };
    auto choose = [&fx](const QString &box, const QString &text) {
        return [&fx, box, text] { return fx.choose(box, text); };
    };
    // setValue() also works on a disabled spin box, where a user could not type. Returning the
    // enabled state makes such a row fail instead of passing unnoticed.
    auto set = [&fx](const QString &spin, int value) {
        return [&fx, spin, value] {
            fx.spin(spin)->setValue(value);
            return fx.spin(spin)->isEnabled();
        };
    };
    // All rows work on the same fixture one after the other, so their order matters. The spin
    // boxes start disabled and have to come after the clicks and choices that open them, and a
    // filter's initial value comes after the click that gives the filter a place.
    const QList<Edit> edits{
        {F::FString, click("radio_StringInListHide"), {"inList"}},
        {F::FString, click("radio_StringInFilterOnTab"), {"filter"}},
        {F::FString, type("editStringInitial"), {"initial"}},
        {F::FText, click("radio_TextInFilterBelow"), {"filter"}},
        {F::FText, type("editTextInitial"), {"initial"}},
        {F::FNumber, choose("boxNumberCalcObject", "Payments"), {"childObjId"}},
        {F::FNumber, choose("boxNumberCalcField", "Sum"), {"childFieldId"}},
        {F::FNumber, click("radio_NumberTotalYes"), {"total"}},
        {F::FNumber, click("radio_NumberInFilterHidden"), {"filter"}},
        {F::FNumber, choose("boxNumberCondFirst", ">"), {"firstSign"}},
        {F::FNumber, set("spinNumberFirst", 9), {"firstValue"}},
        {F::FNumber, choose("boxNumberCondSecond", "!="), {"secondSign"}},
        {F::FNumber, set("spinNumberSecond", -4), {"secondValue"}},
        {F::FDate, click("radio_DateInFilterBelow"), {"filter"}},
        {F::FDate, click("radio_DateLowerDefined"), {"lowerDays"}},
        {F::FDate, set("spinDateLowerInitial", -5), {"lowerDays"}},
        {F::FDate, click("radio_DateUpperDefined"), {"upperDays"}},
        {F::FRadio, click("radio_RadioInFilterHidden"), {"filter"}},
        {F::FRadio, type("editRadioInitialFilter"), {"filterInitial"}},
        {F::FCombi, click("radio_CombiInFilterBelow"), {"filter"}},
        {F::FCombi, click("radio_CombiConditionOR"), {"logicAnd"}},
        {F::FCombi, type("editCombiInitialFilter"), {"filterInitial"}},
        {F::FObj, click("radio_ObjInFilterOnTab"), {"filter"}},
        {F::FObj, type("editObjInitValue"), {"initial"}},
        {F::FObj, type("editObjFilterInitValue"), {"filterInitial"}},
        {F::FObj, choose("boxObjGoto", "Cards"), {"gotoTarget"}},
        {F::FObj, click("radio_ObjFilterByEmptyYes"), {"filterEmpty"}},
        {F::FComposite, choose("boxCompositeChildObj", "Notes"), {"childObjId"}},
        {F::FComposite, [&fx] {
             // keyClicks() reports nothing, so the action returns true in any case; keys that went
             // nowhere are noticed by the comparison of members.
             QTest::keyClicks(fx.w<QPlainTextEdit>("editCompositeFormula"), "[Line]");
             return true;
         }, {"formula"}},
        {F::FComposite, type("editCompositePostFormula"), {"postFormula"}},
        {F::FComposite, click("radio_CompositeInFilterOnTab"), {"filter"}},
        {F::FCalc, click("radio_CalcTotalYes"), {"total"}},
        {F::FCalc, click("radio_CalcInFilterBelow"), {"filter"}},
        {F::FCalc, choose("boxCalcCondFirst", "<="), {"firstSign"}},
        {F::FCalc, set("spinCalcFirst", 3), {"firstValue"}},
        {F::FFile, click("radio_FileInListHide"), {"inList"}},
        {F::FFile, click("radio_FileInFilterBelow"), {"filter"}},
        {F::FLinkNumber, click("radio_NumberInFilterOnTab"), {"inner.filter"}},
        {F::FLinkObj, choose("boxObjGoto", "Table"), {"inner.gotoTarget"}},
    };
    for (const Edit &edit : edits) {
        // The entry is shown before the snapshot is taken, so anything that showing itself changes
        // is not blamed on the edit.
        fx.show(edit.id);
        const QVariantMap before = fx.members(edit.id);
        QVERIFY2(edit.act(), qPrintable(edit.changed.join(",")));
        // The lists must be equal, not merely overlap: a second member changed by the same click
        // fails the row.
        QCOMPARE(diff(before, fx.members(edit.id)), edit.changed);
    }
}

// Written, read and written again, every entry gives the same text; each kind
// leaves out a member by its rule.
void tst_propFormLink::jsonRoundTrip()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    enrich(fx);
    // The click turns the key's rule: the key is written before and not after,
    // or, with `appears`, the other way round.
    struct Rule {
        int id;
        QString click;
        QString key;
        bool appears;
    };
    // The rules build on the values from enrich. The text entry is in the list and loses "l" when
    // hidden, while the file entry was taken out of the list, so it has no "l" until the click on
    // show brings it.
    const QList<Rule> rules{
        {F::FString, "radio_StringInFilterNo", "f", false},
        {F::FText, "radio_TextInListHide", "l", false},
        {F::FNumber, "radio_NumberInFilterNo", "fini1_t", false},
        {F::FDate, "radio_DateInFilterNo", "f_l", false},
        {F::FRadio, "radio_RadioInFilterNo", "fini", false},
        {F::FCombi, "radio_CombiInFilterNo", "logic", false},
        {F::FObj, "radio_ObjInFilterNo", "femp", false},
        {F::FComposite, "radio_CompositeInListHide", "l", false},
        {F::FCalc, "radio_CalcTotalNo", "tot", false},
        {F::FFile, "radio_FileInListShow", "l", true},
        {F::FLinkObj, "radio_ObjInFilterNo", "f", false},
    };
    for (const Rule &rule : rules) {
        fx.show(rule.id);
        // With appears false the key must be present here, with true it must be missing. The check
        // after the click asks for the opposite, so a key that is written constantly cannot pass.
        QVERIFY2(fx.entry(rule.id)->toJson().contains(rule.key) != rule.appears, qPrintable(rule.key));
        QVERIFY(fx.click(rule.click));
        const QJsonObject json = fx.entry(rule.id)->toJson();
        QVERIFY2(json.contains(rule.key) == rule.appears, qPrintable(rule.key));
        // The entry is built from the JSON alone, so a member that is written but not read back
        // shows up as a difference in the second text.
        omFormLinkField::Ptr read = omFormLinkField::load(json);
        QVERIFY(read);
        QCOMPARE(read->toJson(), json);
    }
    // A link writes members of its inner entry next to its own: the 20 under "goto" is the target
    // that enrich gave to the inner entry.
    const QJsonObject link = fx.entry(F::FLinkObj)->toJson();
    QCOMPARE(link.value("t").toInt(), 26);
    QCOMPARE(link.value("it").toInt(), 10);
    QCOMPARE(link.value("goto").toInt(), 20);
}

// The dialog's road: the panel edits a working copy, the pane stores it, and
// the structure file read again holds exactly the edited members.
void tst_propFormLink::savedThroughPane()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    fx.show(F::FString);
    QVERIFY(fx.type("editStringInitial", "new"));
    fx.show(F::FNumber);
    // The object is chosen before the field, because "Fee" is a field of Payments.
    QVERIFY(fx.choose("boxNumberCalcObject", "Payments"));
    QVERIFY(fx.choose("boxNumberCalcField", "Fee"));
    QVERIFY(fx.click("radio_NumberInFilterBelow"));
    QVERIFY(fx.choose("boxNumberCondFirst", ">="));
    fx.spin("spinNumberFirst")->setValue(12);
    fx.show(F::FDate);
    QVERIFY(fx.click("radio_DateInFilterOnTab"));
    QVERIFY(fx.click("radio_DateUpperDefined"));
    fx.spin("spinDateUpperInitial")->setValue(30);
    fx.show(F::FText);
    QVERIFY(fx.type("editTextInitial", "Dear sir"));
    fx.show(F::FFile);
    QVERIFY(fx.click("radio_FileInFilterOnTab"));
    fx.show(F::FCombi);
    // The place must come first: without a filter, the join buttons and the initial value below
    // are disabled.
    QVERIFY(fx.click("radio_CombiInFilterHidden"));
    QVERIFY(fx.click("radio_CombiConditionOR"));
    QVERIFY(fx.type("editCombiInitialFilter", "#a#"));
    fx.show(F::FObj);
    QVERIFY(fx.choose("boxObjGoto", "c.Clients"));
    QVERIFY(fx.click("radio_ObjInFilterBelow"));
    QVERIFY(fx.click("radio_ObjFilterByEmptyYes"));
    fx.show(F::FComposite);
    QVERIFY(fx.choose("boxCompositeChildObj", "Notes"));
    QVERIFY(fx.type("editCompositePostFormula", "[Del(-2)]"));
    fx.show(F::FCalc);
    QVERIFY(fx.click("radio_CalcTotalYes"));
    // This uses the same page as the object link edited above, with different choices. Both
    // entries have to keep their own values in the file.
    fx.show(F::FLinkObj);
    QVERIFY(fx.click("radio_ObjInListHide"));
    QVERIFY(fx.click("radio_ObjInFilterHidden"));
    QVERIFY(fx.choose("boxObjGoto", "Cards"));

    fx.pane->saveEditedForm(&fx.work);
    // The pane must have stored the form without reporting anything to its host.
    QCOMPARE(fx.host.messages, QStringList());
    std::unique_ptr<sdiObjects> second = fx.reread();
    QVERIFY(second);
    auto *reread = dynamic_cast<omFormLink *>(second->formById(F::FormId));
    QVERIFY(reread);
    // The working copy as written (field links mirror their inner entry).
    fx.work.toJson();
    // Sizes are compared first, so the loop can use one index for both lists, and a lost or
    // doubled entry fails here.
    QCOMPARE(reread->fields.size(), fx.work.fields.size());
    for (int i = 0; i < fx.work.fields.size(); ++i)
        QCOMPARE(EntryMembers::of(reread->fields.at(i)), EntryMembers::of(fx.work.fields.at(i)));
    auto *number = qobject_cast<omFormLinkNumberField *>(omFormLink::fieldById(reread, F::FNumber).data());
    // The member comparison above would also pass if an edit had been lost before saving, so some
    // values are checked by number: "Fee" is 402, ">=" is 2, and on the tab is 3.
    QCOMPARE(number->childFieldId, 402);
    QCOMPARE(number->numberFilter.firstSign, 2);
    QCOMPARE(number->numberFilter.firstValue, 12);
    QCOMPARE(omFormLink::fieldById(reread, F::FFile)->filter, 3);
    QCOMPARE(qobject_cast<omFormLinkTextField *>(omFormLink::fieldById(reread, F::FText).data())->initial,
             QStringLiteral("Dear sir"));
    auto *link = qobject_cast<omFormLinkFLinkField *>(omFormLink::fieldById(reread, F::FLinkObj).data());
    // The link itself was never given a filter; the 2 comes from the hidden place clicked for its
    // inner entry and was carried over in writing.
    QCOMPARE(link->filter, 2);
    QCOMPARE(qobject_cast<omFormLinkObjField *>(link->inner().data())->gotoTarget, 22);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_propFormLink)
#include "tst_propformlink.moc"
