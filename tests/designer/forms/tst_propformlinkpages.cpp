/*
 * Drives the link form's property panel through its widgets and compares them with the entries
 * behind them. Most tests prepare an entry, show it by field id, then click, choose or type and
 * read the entry back. Two directions are kept apart: filling a page must not write to the entry,
 * while a user's change must reach it at once. Where an entry is changed directly, another field
 * is shown before coming back, so that the page is filled again. The toJson() checks add a third
 * view, since a value can stay in the entry and on the page and still be left out of what is
 * saved.
 */
#include "designer/forms/propformlink.h"

#include "core/str.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "tests/designer/forms/linkpanelfixture.h"
#include "tests/designer/pagechecks.h"

#include <QIcon>
#include <QtTest>

using F = LinkFormFixture;
using EntryMembers::diff;
using PageChecks::items;

namespace {

// QIcon has no equality operator, so icons are rendered at one fixed size and compared as pixels.
// Two different icons that draw the same 16x16 image therefore count as equal.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// The two spin boxes are left out on purpose: they stay disabled with a filter on while their
// bound is not set, so they would break the checks that expect this whole list to be enabled. The
// order matters too, because results are compared with the list itself.
const QStringList dateBounds{"labelDateInitialBounds", "labelDateLowerInitial", "radio_DateLowerNotset",
                             "radio_DateLowerDefined", "labelDateUpperInitial", "radio_DateUpperNotset",
                             "radio_DateUpperDefined"};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Every test builds its own fixture, so no entry or widget state passes from one to
// the next.
class tst_propFormLinkPages : public QObject
{
    Q_OBJECT
private slots:
    void dateShown_data();
    void dateShown();
    void dateEdits();
    void dateFilterOff();
    void gotoList();
    void gotoSameIdForm();
    void gotoThroughFieldLink_data();
    void gotoThroughFieldLink();
    void objFilterOff();
    void childSum();
    void conditions_data();
    void conditions();
    void composite();
    void staleChoicesCleared();
    void childObjectsRefill();
};

// One text is used for both bounds. "defined" says whether it counts as a bound at all, "shown" is
// the number the spin box must then hold.
void tst_propFormLinkPages::dateShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<int>("shown");
    // A null string is the one case without a bound. It shows 0 just as "0" does, so only the
    // checked button and the enabled state tell the two apart.
    QTest::newRow("not set") << QString() << false << 0;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-30" << true << -30;
    // The spin box stops at 365 days either way: 400 is shown as 365 and -400 as -365, while the
    // entry keeps "400" or "-400".
    QTest::newRow("beyond the range") << "400" << true << 365;
    QTest::newRow("below the range") << "-400" << true << -365;
    // Text that cannot be read as a number still counts as a defined bound and falls back to 0.
    QTest::newRow("not a number") << "abc" << true << 0;
}

void tst_propFormLinkPages::dateShown()
{
    QFETCH(QString, stored);
    QFETCH(bool, defined);
    QFETCH(int, shown);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *d = fx.entryAs<omFormLinkDateField>(F::FDate);
    // With the filter off the bounds are disabled as a group, so a placement is set here to let
    // the spin boxes depend on the bound alone.
    d->filter = 1;
    // A first fill with 12 leaves an old value in the lower spin box; the "not set" row fails if
    // the next fill does not reset it to 0.
    d->lowerDays = "12";
    fx.show(F::FDate);
    d->lowerDays = stored;
    d->upperDays = stored;
    // The detour over another field makes the return a new fill, which has to pick up the texts
    // just stored.
    fx.show(F::FObj);
    fx.show(F::FDate);
    for (const QString &which : {"Lower", "Upper"}) {
        QCOMPARE(fx.checked({"radio_Date" + which + "Notset", "radio_Date" + which + "Defined"}),
                 QStringList{"radio_Date" + which + (defined ? "Defined" : "Notset")});
        QCOMPARE(fx.spin("spinDate" + which + "Initial")->value(), shown);
        QCOMPARE(fx.spin("spinDate" + which + "Initial")->isEnabled(), defined);
        QCOMPARE(fx.w<QWidget>("sufDate" + which + "Offset")->isEnabled(), defined);
    }
    // The entry keeps its text until the designer changes the bound.
    QCOMPARE(d->lowerDays, stored);
    QCOMPARE(d->upperDays, stored);
}

// Follows one bound through its whole life: filter on, bound defined, changed, cleared. The saved
// key "f_l" has to appear and vanish with it.
void tst_propFormLinkPages::dateEdits()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *d = fx.entryAs<omFormLinkDateField>(F::FDate);
    fx.show(F::FDate);
    // disabled() returns those of the given names that are disabled, so a result equal to the list
    // means that all of them are.
    QCOMPARE(fx.disabled(dateBounds), dateBounds);
    QVERIFY(fx.click("radio_DateInFilterBelow"));
    QCOMPARE(fx.disabled(dateBounds), QStringList());
    QVERIFY(fx.click("radio_DateLowerDefined"));
    // Choosing "Defined" writes the spin box's 0 at once. The entry thus holds a bound before the
    // user enters a number.
    QCOMPARE(d->lowerDays, QStringLiteral("0"));
    QVERIFY(fx.entry(F::FDate)->toJson().contains("f_l"));
    fx.spin("spinDateLowerInitial")->setValue(-7);
    QCOMPARE(d->lowerDays, QStringLiteral("-7"));
    QVERIFY(fx.click("radio_DateLowerNotset"));
    // QString treats null and empty as equal in this comparison, so it proves that the text is
    // gone but not which of the two is stored.
    QCOMPARE(d->lowerDays, QString());
    QVERIFY(!fx.spin("spinDateLowerInitial")->isEnabled());
    QVERIFY(!fx.entry(F::FDate)->toJson().contains("f_l"));
    QVERIFY(fx.click("radio_DateUpperDefined"));
    // QSpinBox limits the 400 to its maximum before it reports the change, so the entry receives
    // "365" and never sees the larger number.
    fx.spin("spinDateUpperInitial")->setValue(400);
    QCOMPARE(d->upperDays, QStringLiteral("365"));
    // Editing the upper bound must not bring back the lower one cleared above.
    QCOMPARE(d->lowerDays, QString());
}

// "no" disables the bounds and keeps them; they are then not saved.
void tst_propFormLinkPages::dateFilterOff()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *d = fx.entryAs<omFormLinkDateField>(F::FDate);
    d->filter = 3;
    d->lowerDays = "-10";
    d->upperDays = "5";
    fx.show(F::FDate);
    QVERIFY(fx.click("radio_DateInFilterNo"));
    QCOMPARE(d->filter, 0);
    QCOMPARE(fx.disabled(dateBounds), dateBounds);
    QCOMPARE(d->lowerDays, QStringLiteral("-10"));
    QCOMPARE(fx.spin("spinDateLowerInitial")->value(), -10);
    // The entry still holds "-10" here; it is the filter being 0 that keeps the key out of the
    // saved form.
    QVERIFY(!fx.entry(F::FDate)->toJson().contains("f_l"));
    // Shown again with the filter off, the bounds are still filled.
    fx.show(F::FObj);
    fx.show(F::FDate);
    QCOMPARE(fx.spin("spinDateUpperInitial")->value(), 5);
    QCOMPARE(fx.checked({"radio_DateLowerDefined", "radio_DateUpperDefined"}),
             (QStringList{"radio_DateLowerDefined", "radio_DateUpperDefined"}));
    QCOMPARE(fx.disabled(dateBounds), dateBounds);
}

// Items are written as caption=id, so "Cards=22" is the item Cards carrying 22, and "=-1" is the
// empty item. The linked object's forms come first and the object itself last.
void tst_propFormLinkPages::gotoList()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *o = fx.entryAs<omFormLinkObjField>(F::FObj);
    // 22 belongs to the item at index 3, counted from the empty item at 0.
    o->gotoTarget = 22;
    fx.show(F::FObj);
    QComboBox *box = fx.box("boxObjGoto");
    QCOMPARE(items(box), (QStringList{"=-1", "Table=20", "r.Report=21", "Cards=22", "c.Clients=2"}));
    QCOMPARE(box->currentIndex(), 3);
    // Table and Cards pass the same first argument and differ only in the flag, so these checks
    // also cover that the flag reaches the icon.
    QCOMPARE(iconImage(box->itemIcon(1)), iconImage(QIcon(Str::formIcon(1, true))));
    QCOMPARE(iconImage(box->itemIcon(2)), iconImage(QIcon(Str::formIcon(2, false))));
    QCOMPARE(iconImage(box->itemIcon(3)), iconImage(QIcon(Str::formIcon(1, false))));
    QCOMPARE(iconImage(box->itemIcon(4)), iconImage(QIcon(Str::objectIcon(1))));
    QVERIFY(fx.choose("boxObjGoto", "c.Clients"));
    QCOMPARE(o->gotoTarget, 2);
    box->setCurrentIndex(0);
    QCOMPARE(o->gotoTarget, -1);
    QVERIFY(!o->toJson().contains("goto"));
    // A target no item offers leaves the empty item and the stored value.
    o->gotoTarget = 77;
    fx.show(F::FString);
    fx.show(F::FObj);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(o->gotoTarget, 77);
}

// A form can have the same number as the linked object, and the stored target does not say which
// is meant. The form wins: with F::Clients stored, the box shows Mail and not the object's own
// item.
void tst_propFormLinkPages::gotoSameIdForm()
{
    LinkPanelFixture fx(true);
    QVERIFY(fx.start());
    fx.entryAs<omFormLinkObjField>(F::FObj)->gotoTarget = F::Clients;
    fx.show(F::FObj);
    QCOMPARE(fx.box("boxObjGoto")->currentText(), QStringLiteral("Mail"));
}

void tst_propFormLinkPages::gotoThroughFieldLink_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("field link to an object link")
        << int(F::FLinkObj) << QStringList{"=-1", "Table=20", "r.Report=21", "Cards=22", "c.Clients=2"};
    // Following a circle of field links never arrives at an object. The search has to end anyway,
    // and the object link page then offers the empty item alone.
    QTest::newRow("field link in a circle") << int(F::FLinkCircle) << QStringList{"=-1"};
}

void tst_propFormLinkPages::gotoThroughFieldLink()
{
    QFETCH(int, fieldId);
    QFETCH(QStringList, offered);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    fx.show(fieldId);
    QCOMPARE(fx.page(), QStringLiteral("pageObjLink"));
    QCOMPARE(items(fx.box("boxObjGoto")), offered);
    // The circle row has nothing to choose, so only the other row goes on to test writing.
    if (offered.size() > 1) {
        QVERIFY(fx.choose("boxObjGoto", "Table"));
        // The choice has to land in the inner entry that the field link wraps, because that is the
        // one the page shows.
        QCOMPARE(qobject_cast<omFormLinkObjField *>(fx.inner(fieldId))->gotoTarget, 20);
    }
}

void tst_propFormLinkPages::objFilterOff()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *o = fx.entryAs<omFormLinkObjField>(F::FObj);
    o->filterInitial = "[Name]";
    o->filterEmpty = true;
    fx.show(F::FObj);
    // The label, both buttons and the edit are switched as one row, so they are checked together.
    const QStringList filterRow{"labelObjFilterInitValue", "labelObjFilterByEmpty", "radio_ObjFilterByEmptyNo",
                                "radio_ObjFilterByEmptyYes", "editObjFilterInitValue"};
    QLineEdit *edit = fx.edit("editObjFilterInitValue");
    QCOMPARE(fx.disabled(filterRow), filterRow);
    QCOMPARE(edit->text(), QStringLiteral("[Name]"));
    // The hint is removed while the row is disabled and comes back with a placement, as checked
    // below.
    QCOMPARE(edit->placeholderText(), QString());
    QCOMPARE(o->filter, 0);
    // With filter 0 the initial value stays in the entry and on the page but is not saved.
    QVERIFY(!o->toJson().contains("fini"));
    QVERIFY(fx.click("radio_ObjInFilterOnTab"));
    QCOMPARE(o->filter, 3);
    QCOMPARE(fx.disabled(filterRow), QStringList());
    QCOMPARE(edit->placeholderText(), QStringLiteral("initial value of the filter"));
    QCOMPARE(fx.checked({"radio_ObjFilterByEmptyYes"}), QStringList{"radio_ObjFilterByEmptyYes"});
    QVERIFY(fx.click("radio_ObjFilterByEmptyNo"));
    QVERIFY(!o->filterEmpty);
    QVERIFY(fx.click("radio_ObjInFilterNo"));
    QCOMPARE(edit->text(), QStringLiteral("[Name]"));
    QCOMPARE(o->filterInitial, QStringLiteral("[Name]"));
}

// The field box depends on the object box. With no child object it holds no items at all, with a
// child it holds at least the empty item, and changing the child drops the field chosen before.
void tst_propFormLinkPages::childSum()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *n = fx.entryAs<omFormLinkNumberField>(F::FNumber);
    fx.show(F::FNumber);
    // The order follows the names and not the ids: Notes (5) stands before Payments (4), as the
    // children are handed over in a QMap keyed by name.
    QCOMPARE(items(fx.box("boxNumberCalcObject")), (QStringList{"=-1", "Notes=5", "Payments=4"}));
    QCOMPARE(fx.box("boxNumberCalcField")->count(), 0);
    QVERIFY(fx.choose("boxNumberCalcObject", "Payments"));
    QCOMPARE(items(fx.box("boxNumberCalcField")), (QStringList{"=-1", "Sum=401", "Fee=402"}));
    QCOMPARE(n->childObjId, int(F::Payments));
    QCOMPARE(n->childFieldId, -1);
    QVERIFY(fx.choose("boxNumberCalcField", "Fee"));
    QCOMPARE(n->childFieldId, 402);
    QVERIFY(n->toJson().contains("c_fid"));
    // A child without number fields offers the empty item only.
    QVERIFY(fx.choose("boxNumberCalcObject", "Notes"));
    QCOMPARE(items(fx.box("boxNumberCalcField")), QStringList{"=-1"});
    // 402 is a field of Payments, so it must not survive the switch to Notes.
    QCOMPARE(n->childFieldId, -1);
    fx.box("boxNumberCalcObject")->setCurrentIndex(0);
    QCOMPARE(n->childObjId, -1);
    QCOMPARE(fx.box("boxNumberCalcField")->count(), 0);
    QVERIFY(!n->toJson().contains("c_fid"));
}

void tst_propFormLinkPages::conditions_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("number") << int(F::FNumber) << "Number";
    QTest::newRow("calculated") << int(F::FCalc) << "Calc";
}

// The number and calculated pages have the same condition line under different widget names. One
// body tests both by building the names from the prefix.
void tst_propFormLinkPages::conditions()
{
    QFETCH(int, fieldId);
    QFETCH(QString, prefix);
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    // Points into the entry owned by the fixture, so later reads see what the panel writes without
    // fetching the entry again.
    omFormLinkNumberFilter *filter = nullptr;
    if (auto *n = fx.entryAs<omFormLinkNumberField>(fieldId))
        filter = &n->numberFilter;
    else
        filter = &fx.entryAs<omFormLinkCalcField>(fieldId)->numberFilter;
    fx.show(fieldId);
    // Positions are used below: 1 and 4 are the comparison boxes, 2 and 5 the value boxes that
    // belong to them.
    const QStringList line{"label" + prefix + "FilterInitial", "box" + prefix + "CondFirst", "spin" + prefix + "First",
                           "label" + prefix + "And", "box" + prefix + "CondSecond", "spin" + prefix + "Second"};
    QCOMPARE(fx.disabled(line), line);
    QVERIFY(fx.click("radio_" + prefix + "InFilterBelow"));
    // A placement enables the line except for the two values, each of which waits for its own
    // comparison.
    QCOMPARE(fx.disabled(line), (QStringList{line.at(2), line.at(5)}));
    QSpinBox *first = fx.spin(line.at(2));
    QVERIFY(fx.choose(line.at(1), "<"));
    QCOMPARE(filter->firstSign, 3);
    QVERIFY(first->isEnabled());
    // Taken before a long number is entered, as the base for the width checks to the end of the
    // test.
    const int narrow = first->width();
    first->setValue(-2147483647);
    QCOMPARE(filter->firstValue, -2147483647);
    QVERIFY(first->width() > narrow);
    QVERIFY(fx.choose(line.at(4), "="));
    fx.spin(line.at(5))->setValue(2147483647);
    QCOMPARE(filter->secondSign, 5);
    QCOMPARE(filter->secondValue, 2147483647);
    // The empty comparison disables its value and is not saved.
    fx.box(line.at(1))->setCurrentIndex(0);
    QCOMPARE(filter->firstSign, -1);
    QVERIFY(!first->isEnabled());
    QCOMPARE(filter->firstValue, -2147483647);
    QJsonObject json = fx.entry(fieldId)->toJson();
    // The halves are saved independently: the first is left out for its empty comparison, although
    // its value is kept, while the second is still written.
    QVERIFY(!json.contains("fini1_t"));
    QVERIFY(json.contains("fini2_t"));
    // "no" disables the line and keeps the values, which are then not saved.
    QVERIFY(fx.click("radio_" + prefix + "InFilterNo"));
    QCOMPARE(fx.disabled(line), line);
    QCOMPARE(filter->secondSign, 5);
    QCOMPARE(filter->secondValue, 2147483647);
    QVERIFY(!fx.entry(fieldId)->toJson().contains("fini2_t"));
    // The child-object refill gives the spin boxes their narrow width again;
    // the entry shown again widens it to its value.
    fx.panel->showEmptyPage();
    // The empty page is up at this point, so the refill has no entry to show again and the narrow
    // width can be seen.
    fx.panel->setChildObjects(fx.children());
    QCOMPARE(first->width(), narrow);
    fx.show(fieldId);
    QVERIFY(first->width() > narrow);
}

void tst_propFormLinkPages::composite()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *k = fx.entryAs<omFormLinkCompositeField>(F::FComposite);
    fx.show(F::FComposite);
    QPlainTextEdit *formula = fx.w<QPlainTextEdit>("editCompositeFormula");
    QLineEdit *post = fx.edit("editCompositePostFormula");
    // The formulas work on a child object, so both edits stay disabled until one is chosen.
    QVERIFY(!formula->isEnabled());
    QVERIFY(!post->isEnabled());
    QVERIFY(fx.choose("boxCompositeChildObj", "Notes"));
    QCOMPARE(k->childObjId, int(F::Notes));
    QVERIFY(formula->isEnabled());
    QVERIFY(post->isEnabled());
    formula->setFocus();
    QTest::keyClicks(formula, "[Line]");
    QCOMPARE(k->formula, QStringLiteral("[Line]"));
    QTest::keyClick(formula, Qt::Key_Return);
    // Return adds a line break to the text, and it is stored like any other character.
    QCOMPARE(k->formula, QStringLiteral("[Line]\n"));
    QVERIFY(fx.type("editCompositePostFormula", "[D"));
    // Each key press is written, even when it leaves an unfinished formula such as "[D".
    QCOMPARE(k->postFormula, QStringLiteral("[D"));
    QTest::keyClick(post, Qt::Key_Backspace);
    QCOMPARE(k->postFormula, QStringLiteral("["));
    fx.box("boxCompositeChildObj")->setCurrentIndex(0);
    QCOMPARE(k->childObjId, -1);
    QVERIFY(!formula->isEnabled());
    QVERIFY(!post->isEnabled());
    // Removing the child object only disables the formulas; their text is kept for the next
    // choice.
    QCOMPARE(k->formula, QStringLiteral("[Line]\n"));
    // A stored child that is not offered shows the empty item; formulas show as stored.
    k->childObjId = 99;
    fx.show(F::FString);
    fx.show(F::FComposite);
    QCOMPARE(fx.box("boxCompositeChildObj")->currentIndex(), 0);
    QCOMPARE(formula->toPlainText(), QStringLiteral("[Line]\n"));
    QCOMPARE(k->childObjId, 99);
}

// Each fill starts from a clean page: nothing of the previous entry shows,
// and nothing is written into the new one.
void tst_propFormLinkPages::staleChoicesCleared()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *a = fx.entryAs<omFormLinkNumberField>(F::FNumber);
    a->childObjId = F::Payments;
    a->childFieldId = 401;
    a->filter = 1;
    // The members are first sign, first value, second sign, second value.
    a->numberFilter = {1, 50, 3, 80};
    auto *b = qobject_cast<omFormLinkNumberField *>(fx.inner(F::FLinkNumber));
    // No child object has the id 99, so the object box falls back to the empty item and the field
    // box must lose the list left by Payments.
    b->childObjId = 99;
    b->childFieldId = 401;
    b->filter = 1;
    // The halves test different cases. Sign -1 is the regular blank and its value 6 is shown; sign
    // 9 matches no comparison, so the blank appears with 0 instead of the stored 4.
    b->numberFilter = {-1, 6, 9, 4};
    fx.show(F::FNumber);
    QCOMPARE(fx.box("boxNumberCalcField")->currentText(), QStringLiteral("Sum"));
    // A snapshot of all members, so that a write to one not checked by name is noticed as well.
    const QVariantMap before = EntryMembers::of(b);
    fx.show(F::FLinkNumber);
    QCOMPARE(fx.box("boxNumberCalcObject")->currentIndex(), 0);
    QCOMPARE(fx.box("boxNumberCalcField")->count(), 0);
    QCOMPARE(fx.box("boxNumberCondFirst")->currentIndex(), 0);
    QCOMPARE(fx.spin("spinNumberFirst")->value(), 6);
    QCOMPARE(fx.box("boxNumberCondSecond")->currentIndex(), 0);
    QCOMPARE(fx.spin("spinNumberSecond")->value(), 0);
    QCOMPARE(diff(before, EntryMembers::of(b)), QStringList());

    auto *s = fx.entryAs<omFormLinkStringField>(F::FString);
    s->filter = 1;
    fx.show(F::FString);
    omFormLinkStringField second(F::FString);
    // None of the three buttons of this bar carries 2, so the button checked for the previous
    // entry has to be released without another taking its place.
    second.filter = 2;
    second.initial = "two";
    const QVariantMap secondBefore = EntryMembers::of(&second);
    fx.panel->setField(&second, false);
    const QStringList bar{"radio_StringInFilterBelow", "radio_StringInFilterOnTab", "radio_StringInFilterNo"};
    QCOMPARE(fx.checked(bar), QStringList());
    QCOMPARE(fx.edit("editStringInitial")->text(), QStringLiteral("two"));
    QCOMPARE(EntryMembers::of(&second), secondBefore);
    // Releasing the old button must not be taken for a user's click and written to the entry shown
    // before.
    QCOMPARE(s->filter, 1);
    // The bar works again at the next click.
    QVERIFY(fx.click("radio_StringInFilterOnTab"));
    QCOMPARE(fx.checked(bar), QStringList{"radio_StringInFilterOnTab"});
    QCOMPARE(second.filter, 3);
}

// A refill empties and rebuilds the child boxes. The boxes pass through other selections on the
// way, and none of these may reach the entry.
void tst_propFormLinkPages::childObjectsRefill()
{
    LinkPanelFixture fx;
    QVERIFY(fx.start());
    auto *n = fx.entryAs<omFormLinkNumberField>(F::FNumber);
    n->childObjId = F::Payments;
    n->childFieldId = 402;
    auto *k = fx.entryAs<omFormLinkCompositeField>(F::FComposite);
    k->childObjId = F::Notes;
    fx.show(F::FNumber);
    fx.panel->setChildObjects(fx.children());
    QCOMPARE(fx.box("boxNumberCalcObject")->currentText(), QStringLiteral("Payments"));
    QCOMPARE(fx.box("boxNumberCalcField")->currentText(), QStringLiteral("Fee"));
    QCOMPARE(n->childObjId, int(F::Payments));
    QCOMPARE(n->childFieldId, 402);
    fx.show(F::FComposite);
    // Payments is dropped and the chosen Notes remains, so the selection has to be found again by
    // id in a shorter list.
    QMap<QString, omObject *> fewer{{QStringLiteral("Notes"), fx.pane->objById(F::Notes)}};
    fx.panel->setChildObjects(fewer);
    QCOMPARE(items(fx.box("boxCompositeChildObj")), (QStringList{"=-1", "Notes=5"}));
    QCOMPARE(fx.box("boxCompositeChildObj")->currentText(), QStringLiteral("Notes"));
    QVERIFY(fx.w<QPlainTextEdit>("editCompositeFormula")->isEnabled());
    QCOMPARE(k->childObjId, int(F::Notes));
    // On the empty page the refill shows nothing and writes nothing.
    fx.panel->showEmptyPage();
    fx.panel->setChildObjects({});
    QCOMPARE(fx.page(), QStringLiteral("pageEmpty"));
    QCOMPARE(k->childObjId, int(F::Notes));
}

// The class with Q_OBJECT is declared in this .cpp file, so its generated .moc has to be included
// here after the class; otherwise the meta-object code is missing at link time.
QTEST_MAIN(tst_propFormLinkPages)
#include "tst_propformlinkpages.moc"
