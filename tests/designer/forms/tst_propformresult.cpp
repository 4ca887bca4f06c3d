/*
 * Checks the result form's property panel, first as built (pages, button bars, start states,
 * widths, translation) and then in its exchange with the entries. Panel opens the fixture and
 * builds the widget on it; tests then show an entry by field id, operate widgets by object name
 * and read the entry's members directly. Two rules run through the tests: a fill never changes the
 * entry, even when no widget can show its value, and a user's change is written at once to the
 * current entry. Many expected values, such as the goto target 12 or the operand 70, come from the
 * form stored in the fixture, so the two have to change together.
 */
#include "designer/forms/propformresult.h"
#include "tests/designer/forms/formpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QtTest>
#include <climits>
#include <memory>

using Fx = FormPanelFixture;

namespace {

// The fixture and the panel built on it. The constructor does not stop when open() fails, so a
// test has to check ok before it uses anything else.
struct Panel {
    Panel() : ok(fx.open()), panel(new propFormResult(nullptr, fx.pane.pane.get(), fx.result())) {}
    // Passes on whatever resultEntry() returns. Some field types have no stored entry; pageChoice
    // builds a plain one for those instead of calling this.
    void show(int fieldId) { panel->setField(fx.resultEntry(fieldId)); }
    template <class T> T *child(const char *name) const { return Fx::child<T>(panel.get(), name); }
    void click(const char *name) const { Fx::click(panel.get(), name); }
    QString page() const { return Fx::page(panel.get()); }
    QStringList checked(const QStringList &names) const { return PageChecks::checkedOf(panel.get(), names); }

    // The order of these three members matters. They are initialised from top to bottom, so open()
    // has run before the panel asks for the pane and the result; they are destroyed in reverse, so
    // the panel goes while the fixture it points into still exists.
    FormPanelFixture fx;
    bool ok;
    std::unique_ptr<propFormResult> panel;
};

// The buttons of a bar, left to right.
QList<QPushButton *> barButtons(const QFrame *frame)
{
    // Reads the layout and not the child list, since children are kept in order of creation, which
    // need not be the order on screen. A missing frame or layout gives an empty list, so the
    // caller's comparison fails instead of crashing; spacers have no widget and are skipped.
    QList<QPushButton *> buttons;
    for (int i = 0; frame && frame->layout() && i < frame->layout()->count(); ++i)
        if (auto *b = qobject_cast<QPushButton *>(frame->layout()->itemAt(i)->widget()))
            buttons << b;
    return buttons;
}

// Measures with the widget's own font, which lets the tests expect exact widths without fixing
// pixel numbers that differ between systems.
int textWidth(const QWidget *w, const QString &text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text);
}

} // namespace

// Each test function, and each data row of one, starts with a new Panel. Entries changed in one of
// them are back at the fixture's values in the next.
class tst_propFormResult : public QObject
{
    Q_OBJECT
private slots:
    void formPages();
    void formBars_data();
    void formBars();
    void formStates();
    void construction();
    void translated();
    void pageChoice_data();
    void pageChoice();
    void fieldLinkWithoutPage_data();
    void fieldLinkWithoutPage();
    void fillShows_data();
    void fillShows();
    void totals();
    void unmatchedCodesCheckNothing();
    void gotoList_data();
    void gotoList();
    void gotoKept();
    void objPlacementFollows();
    void typedFiltersKeepBlanks_data();
    void typedFiltersKeepBlanks();
    void clampedOperand();
    void conditionLine();
    void staleConditionsCleared();
};

void tst_propFormResult::formPages()
{
    Panel p;
    QVERIFY(p.ok);
    // The pages are compared in stack order, because the index below depends on it.
    QCOMPARE(Fx::pages(p.panel.get()), (QStringList{"pageEmpty", "pageString", "pageNumber", "pageDate", "pageRadio", "pageCombi",
                                 "pageObjLink", "pageCalc", "pageComposite"}));
    // Counted from 0, index 6 is pageObjLink. The panel therefore starts on a real page and not on
    // the empty one until something is shown.
    QCOMPARE(p.child<QStackedWidget>("stackedWidget")->currentIndex(), 6);
    QCOMPARE(p.panel->accessibleName(), QStringLiteral("widgetTotal"));
    QVERIFY(p.child<QWidget>("pageEmpty")->children().isEmpty());
    // Keyboard focus skips the scroll areas and the comparison combos.
    for (const char *name : {"scrollArea_String", "scrollArea_Number", "scrollArea_Calc", "scrollArea_Obj",
                             "boxNumberCondFirst", "boxNumberCondSecond", "boxCalcCondFirst", "boxCalcCondSecond"})
        QCOMPARE(p.child<QWidget>(name)->focusPolicy(), Qt::NoFocus);
}

// One row for each bar. The lists of a row run in parallel: position 0 of texts, names and
// descriptions belongs to the button at position 0. Widget names are built from the kind, so
// "Radio" gives frameRadioInList and radio_RadioInListShow.
void tst_propFormResult::formBars_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("checked");
    // The accessible names mark the place in the bar (first, mid, last) and the descriptions mark
    // yes or no; neither is the visible caption.
    const QStringList listTexts{"show", "hide"}, listNames{"first", "last"}, listDesc{"yes", "no"};
    for (const char *kind : {"String", "Number", "Date", "Radio", "Combi", "Obj", "Calc", "Composite"}) {
        const QString k = QLatin1String(kind);
        QTest::newRow(qPrintable(k + " in list"))
            << "frame" + k + "InList" << QStringList{"radio_" + k + "InListShow", "radio_" + k + "InListHide"}
            << listTexts << listNames << listDesc << "radio_" + k + "InListShow";
    }
    // These two kinds have no "hidden" button, which leaves the placement code 2 without a button
    // on their pages. The date page has no row for a placement bar at all.
    for (const char *kind : {"String", "Composite"}) {
        const QString k = QLatin1String(kind);
        QTest::newRow(qPrintable(k + " filter"))
            << "frame" + k + "InFilter"
            << QStringList{"radio_" + k + "InFilterBelow", "radio_" + k + "InFilterOnTab", "radio_" + k + "InFilterNo"}
            << QStringList{"below", "on tab", "no"} << QStringList{"first", "mid", "last"}
            << QStringList{"", "", "no"} << "radio_" + k + "InFilterNo";
    }
    // The four-button bars have two buttons marked "mid", so the marker alone does not identify a
    // button.
    for (const char *kind : {"Number", "Radio", "Combi", "Obj", "Calc"}) {
        const QString k = QLatin1String(kind);
        QTest::newRow(qPrintable(k + " filter"))
            << "frame" + k + "InFilter"
            << QStringList{"radio_" + k + "InFilterBelow", "radio_" + k + "InFilterOnTab",
                           "radio_" + k + "InFilterHidden", "radio_" + k + "InFilterNo"}
            << QStringList{"below", "on tab", "hidden", "no"} << QStringList{"first", "mid", "mid", "last"}
            << QStringList{"", "", "", "no"} << "radio_" + k + "InFilterNo";
    }
    const QStringList totalTexts{"at the bottom", "add. row", "no"};
    // The total bars are written out because their names follow no common pattern: the frame is
    // frameNumberCalc for one and frameCalcTotal for the other.
    QTest::newRow("number total") << "frameNumberCalc"
                                  << QStringList{"radio_NumberTotalAtBottom", "radio_NumberTotalAddRow",
                                                 "radio_NumberTotalNo"}
                                  << totalTexts << QStringList{"first", "mid", "last"} << QStringList{"", "", "no"}
                                  << "radio_NumberTotalNo";
    QTest::newRow("calc total") << "frameCalcTotal"
                                << QStringList{"radio_CalcTotalAtBottom", "radio_CalcTotalAddRow", "radio_CalcTotalNo"}
                                << totalTexts << QStringList{"first", "mid", "last"} << QStringList{"", "", "no"}
                                << "radio_CalcTotalNo";
}

// Each bar's buttons in order with their texts and markers, one checked,
// none taking the keyboard focus.
void tst_propFormResult::formBars()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, names);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, checked);
    Panel p;
    QVERIFY(p.ok);
    // The lookup uses the frame's name from the row. If no such frame exists the list stays empty
    // and the comparison of names below reports it.
    const QList<QPushButton *> bar = barButtons(p.panel->findChild<QFrame *>(frame));
    QStringList objectNames, shown, accessible, described, on;
    for (QPushButton *b : bar) {
        objectNames << b->objectName();
        shown << b->text();
        accessible << b->accessibleName();
        described << b->accessibleDescription();
        if (b->isChecked())
            on << b->objectName();
        // Auto-exclusive buttons exclude each other among the children of one parent. This check
        // and the one for the parent belong together: if two bars shared a parent, a click in one
        // would uncheck the other.
        QVERIFY(b->isCheckable() && b->autoExclusive());
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QCOMPARE(b->parentWidget()->objectName(), frame);
    }
    QCOMPARE(objectNames, buttons);
    QCOMPARE(shown, texts);
    QCOMPARE(accessible, names);
    QCOMPARE(described, descriptions);
    // Comparing the whole list catches both a bar with no checked button and one with several.
    QCOMPARE(on, QStringList{checked});
}

void tst_propFormResult::formStates()
{
    Panel p;
    QVERIFY(p.ok);
    for (const char *name : {"spinNumberFirst", "spinNumberSecond", "spinCalcFirst", "spinCalcSecond"}) {
        auto *spin = p.child<QSpinBox>(name);
        // The range is symmetric, so the smallest int, -2147483648, lies just outside it.
        // clampedOperand tests what happens to that value.
        QCOMPARE(spin->minimum(), -2147483647);
        QCOMPARE(spin->maximum(), 2147483647);
        QCOMPARE(spin->value(), 0);
        QVERIFY(!spin->isEnabled());
        QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    for (const char *name : {"editRadioInitialFilter", "editCombiInitialFilter", "editObjFilterInitValue"})
        QVERIFY(!p.child<QLineEdit>(name)->isEnabled());
    QVERIFY(!p.child<QLabel>("labelObjFilterInitValue")->isEnabled());
    // The form carries this hint in Russian for the radio and multiple choice edits, while the
    // object link edit gets an English one when its filter is on.
    const QString russian = QString::fromUtf8("исходное значение фильтра");
    QCOMPARE(p.child<QLineEdit>("editRadioInitialFilter")->placeholderText(), russian);
    QCOMPARE(p.child<QLineEdit>("editCombiInitialFilter")->placeholderText(), russian);
    QCOMPARE(p.child<QLineEdit>("editCombiInitialFilter")->accessibleName(), QStringLiteral("string"));
    // className() gives the exact class, so a subclass put in its place would fail here although a
    // cast to QFrame would succeed.
    QCOMPARE(p.child<QWidget>("frame")->metaObject()->className(), "QFrame");
    QCOMPARE(p.child<QWidget>("widget_2")->metaObject()->className(), "QWidget");
    QCOMPARE(p.child<QWidget>("widgetTotal_Number")->accessibleName(), QStringLiteral("widgetTotal"));
    QCOMPARE(p.child<QWidget>("widgetFilter_Obj")->accessibleName(), QStringLiteral("widgetFilter"));
    // Only the number page's comparison box is expected to carry the marker; the one on the
    // calculated page has none.
    QCOMPARE(p.child<QComboBox>("boxNumberCondFirst")->accessibleName(), QStringLiteral("combo"));
    QCOMPARE(p.child<QComboBox>("boxCalcCondFirst")->accessibleName(), QString());
    // Checking "hide" of the date bar leaves every other bar as it was.
    p.child<QPushButton>("radio_DateInListHide")->click();
    // The bars are separate groups, so one click may change the date bar's other button but no
    // button of the string or total bars.
    QVERIFY(!p.child<QPushButton>("radio_DateInListShow")->isChecked());
    QVERIFY(p.child<QPushButton>("radio_StringInListShow")->isChecked());
    QVERIFY(p.child<QPushButton>("radio_NumberTotalNo")->isChecked());
}

void tst_propFormResult::construction()
{
    Panel p;
    QVERIFY(p.ok);
    auto *spin = p.child<QSpinBox>("spinNumberFirst");
    // A new box is just wide enough for its value "0" plus 12 pixels. It grows and shrinks with
    // the value later, as clampedOperand shows.
    for (const char *name : {"spinNumberFirst", "spinNumberSecond", "spinCalcFirst", "spinCalcSecond"})
        QCOMPARE(p.child<QSpinBox>(name)->width(), textWidth(spin, QStringLiteral("0")) + 12);
    auto *box = p.child<QComboBox>("boxNumberCondFirst");
    for (const char *name : {"boxNumberCondFirst", "boxNumberCondSecond", "boxCalcCondFirst", "boxCalcCondSecond"}) {
        QComboBox *combo = p.child<QComboBox>(name);
        // Only a lower limit is checked, because the style may ask for more room.
        QVERIFY(combo->minimumWidth() >= 3 * textWidth(box, QStringLiteral("<=")));
        // Items are written as caption=code, which needs care with signs that contain "="
        // themselves: "<==4" is the caption "<=" with the code 4, and "==5" is "=" with 5. The
        // blank item carries -1.
        QCOMPARE(PageChecks::items(combo),
                 (QStringList{"=-1", ">=1", ">==2", "<=3", "<==4", "==5", "!==6"}));
    }
    // One width, that of the longest caption.
    QCOMPARE(PageChecks::fixWidths(p.panel.get()),
             QList<int>{QLabel(QStringLiteral("Initial value..")).sizeHint().width()});
}

void tst_propFormResult::translated()
{
    // The translator has to be active before the panel is built, since captions are translated
    // during construction. Declared first, it also outlives the panel.
    MarkedTranslator translator;
    translator.useMarked();
    Panel p;
    QVERIFY(p.ok);
    QStringList plain = PageChecks::untranslated(p.panel.get());
    // Sorted so that the check does not depend on the order in which the widgets are found.
    plain.sort();
    // Only the two "&" labels may stay as they are; any other caption listed here has missed the
    // dictionary.
    QCOMPARE(plain, (QStringList{"labelCalcAnd", "labelNumberAnd"}));
    QCOMPARE(p.child<QLabel>("labelNumberAnd")->text(), QStringLiteral("&"));
    auto *edit = p.child<QLineEdit>("editObjFilterInitValue");
    QCOMPARE(edit->placeholderText(), MarkedTranslator::marked("initial value of the filter"));
    QCOMPARE(edit->toolTip(), MarkedTranslator::marked("initial value of the filter"));
    // The placeholder the form writes in Russian passes through the dictionary too.
    QCOMPARE(p.child<QLineEdit>("editRadioInitialFilter")->placeholderText(),
             MarkedTranslator::marked(QString::fromUtf8("исходное значение фильтра")));
    QCOMPARE(p.child<QLabel>("labelCalcFilter")->text(), MarkedTranslator::marked("Filter"));
    // The comparison signs are the same in every language and must not be marked.
    QCOMPARE(PageChecks::items(p.child<QComboBox>("boxCalcCondSecond")).value(4), QStringLiteral("<==4"));
    // The longest translated caption sets the common width.
    QCOMPARE(PageChecks::fixWidths(p.panel.get()),
             QList<int>{QLabel(MarkedTranslator::marked("Initial value") + "..").sizeHint().width()});
}

// For the rows up to 25 the field id is also used as the type code, which is what allows
// pageChoice to build a plain entry from the id alone. 26 and 27 are field links and get the page
// of the field they lead to.
void tst_propFormResult::pageChoice_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("page");
    QTest::newRow("string") << 1 << "pageString";
    QTest::newRow("number") << 2 << "pageNumber";
    QTest::newRow("date") << 3 << "pageDate";
    // Types without a page of their own have to end on the empty page and not leave the previous
    // page standing.
    QTest::newRow("text") << 4 << "pageEmpty";
    QTest::newRow("time") << 5 << "pageEmpty";
    QTest::newRow("radio") << 8 << "pageRadio";
    QTest::newRow("composite") << 9 << "pageComposite";
    QTest::newRow("object link") << 10 << "pageObjLink";
    QTest::newRow("multiple choice") << 21 << "pageCombi";
    QTest::newRow("file") << 22 << "pageEmpty";
    QTest::newRow("calculated") << 24 << "pageCalc";
    QTest::newRow("period") << 25 << "pageEmpty";
    QTest::newRow("field link to a number") << 26 << "pageNumber";
    QTest::newRow("field link to a link") << 27 << "pageObjLink";
}

// The page of the entry's kind; the entry (a field link's inner one) is
// current also on the empty page: a list button writes into it.
void tst_propFormResult::pageChoice()
{
    QFETCH(int, fieldId);
    QFETCH(QString, page);
    Panel p;
    QVERIFY(p.ok);
    // The panel starts on the object link page, so without this step the "object link" row would
    // pass even if setField changed no page.
    p.panel->showEmptyPage();
    // The types without an entry class come as a plain entry.
    omFormResField plain(fieldId);
    plain.type = fieldId;
    // Null for the types that have no stored entry; the plain entry then takes its place.
    omFormResField *shown = p.fx.resultEntry(fieldId);
    p.panel->setField(shown ? shown : &plain);
    QCOMPARE(p.page(), page);
    // Picks the entry that should receive the click: the inner one for a field link, otherwise the
    // stored one, otherwise the plain one.
    omFormResField *written = fieldId >= 26 ? p.fx.resultInner(fieldId) : shown ? shown : &plain;
    const bool before = written->inList;
    const bool outer = p.fx.resultEntry(fieldId) ? p.fx.resultEntry(fieldId)->inList : false;
    // The composite bar is used for every row, whichever page is up. click() works on a button
    // that is not visible, and the list buttons write to the current entry without asking for its
    // kind. The button opposite to the present state is chosen, so a lost write shows.
    p.child<QPushButton>(before ? "radio_CompositeInListHide" : "radio_CompositeInListShow")->click();
    QCOMPARE(written->inList, !before);
    // A field link has its own inList, which has to stay untouched while the inner one changes.
    if (fieldId >= 26)
        QCOMPARE(p.fx.resultEntry(fieldId)->inList, outer);
    p.panel->showEmptyPage();
    QCOMPARE(p.page(), QStringLiteral("pageEmpty"));
    p.child<QPushButton>("radio_CompositeInListShow")->click();
    // Showing the empty page does not release the entry. For one that began with true, the first
    // click made it false and this one makes it true again, which works only if the panel still
    // holds it.
    QCOMPARE(written->inList, true);
}

// Three ways in which a field link cannot be resolved: no inner entry, an id that belongs to an
// ordinary number field, and an id that no field has. In the last two the inner entry exists, so
// its presence alone must not select a page.
void tst_propFormResult::fieldLinkWithoutPage_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("withInner");
    QTest::newRow("no inner entry") << 26 << false;
    QTest::newRow("field not a field link") << 2 << true;
    QTest::newRow("no such field") << 99 << true;
}

void tst_propFormResult::fieldLinkWithoutPage()
{
    QFETCH(int, fieldId);
    QFETCH(bool, withInner);
    Panel p;
    QVERIFY(p.ok);
    omFormResFLinkField entry(fieldId);
    if (withInner)
        entry.setInner(omFormResField::Ptr(omFormResField::create(2, fieldId)));
    // Brings up the number page first, so that the empty page at the end has to come from
    // setField.
    p.show(2);
    p.panel->setField(&entry);
    QCOMPARE(p.page(), QStringLiteral("pageEmpty"));
}

// The expected buttons and texts mirror the entries stored in the fixture. An empty "edit" means
// that the page has no initial value to check.
void tst_propFormResult::fillShows_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("string on tab") << 1 << QStringList{"radio_StringInListShow", "radio_StringInFilterOnTab"}
                                   << "" << "";
    QTest::newRow("number hidden, at the bottom")
        << 2 << QStringList{"radio_NumberInListShow", "radio_NumberInFilterHidden", "radio_NumberTotalAtBottom"} << ""
        << "";
    // Only one button is listed, as the date page has the list bar and nothing else to check.
    QTest::newRow("date hidden from the list") << 3 << QStringList{"radio_DateInListHide"} << "" << "";
    QTest::newRow("radio below") << 8 << QStringList{"radio_RadioInListShow", "radio_RadioInFilterBelow"}
                                 << "editRadioInitialFilter" << "red";
    QTest::newRow("composite") << 9 << QStringList{"radio_CompositeInListHide", "radio_CompositeInFilterBelow"}
                               << "" << "";
    QTest::newRow("object on tab") << 10 << QStringList{"radio_ObjInListShow", "radio_ObjInFilterOnTab"}
                                   << "editObjFilterInitValue" << "Smith";
    QTest::newRow("multiple choice hidden") << 21 << QStringList{"radio_CombiInListShow", "radio_CombiInFilterHidden"}
                                            << "editCombiInitialFilter" << "#a#";
    QTest::newRow("calculated") << 24
                                << QStringList{"radio_CalcInListShow", "radio_CalcInFilterBelow",
                                               "radio_CalcTotalAtBottom"}
                                << "" << "";
}

void tst_propFormResult::fillShows()
{
    QFETCH(int, fieldId);
    QFETCH(QStringList, checked);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    Panel p;
    QVERIFY(p.ok);
    p.show(fieldId);
    // The rows list the buttons in page order, while the comparison is made with sorted names.
    checked.sort();
    // The check covers the whole page, so a button left over from another state fails it as well
    // as a missing one.
    QCOMPARE(Fx::checkedOnPage(p.panel.get()), checked);
    if (!edit.isEmpty()) {
        QCOMPARE(p.child<QLineEdit>(qPrintable(edit))->text(), text);
        // Each entry that names an edit has a placement in the fixture, and that is what enables
        // the edit.
        QVERIFY(p.child<QLineEdit>(qPrintable(edit))->isEnabled());
    }
}

// The total codes are 1 for "at the bottom", 2 for "add. row" and 0 for "no". The calculated page
// uses the same codes but must write to its own entry.
void tst_propFormResult::totals()
{
    Panel p;
    QVERIFY(p.ok);
    auto *number = qobject_cast<omFormResNumberField *>(p.fx.resultEntry(2));
    p.show(2);
    p.click("radio_NumberTotalAtBottom");
    QCOMPARE(number->numbers.total, 1);
    p.click("radio_NumberTotalAddRow");
    QCOMPARE(number->numbers.total, 2);
    p.click("radio_NumberTotalNo");
    QCOMPARE(number->numbers.total, 0);
    auto *calc = qobject_cast<omFormResCalcField *>(p.fx.resultEntry(24));
    p.show(24);
    p.click("radio_CalcTotalAddRow");
    QCOMPARE(calc->numbers.total, 2);
    // Still 0 from the last click on the number page, so the 2 chosen on the calculated page did
    // not leak into this entry.
    QCOMPARE(number->numbers.total, 0);
}

// A code no button carries checks none of its bar, though the bar showed a
// button for the entry before; the entry keeps its value.
void tst_propFormResult::unmatchedCodesCheckNothing()
{
    Panel p;
    QVERIFY(p.ok);
    auto *number = qobject_cast<omFormResNumberField *>(p.fx.resultEntry(2));
    p.show(2);
    // The total buttons carry 0, 1 and 2, so none of them matches 5.
    number->numbers.total = 5;
    p.show(2);
    // Qt does not let the checked button of an auto-exclusive group be simply unchecked. An empty
    // result therefore needs a fill that lifts the exclusion for a moment, and it has to put it
    // back for later clicks.
    QCOMPARE(p.checked({"radio_NumberTotalAtBottom", "radio_NumberTotalAddRow", "radio_NumberTotalNo"}),
             QStringList());
    QCOMPARE(number->numbers.total, 5);

    omFormResField *string = p.fx.resultEntry(1);
    string->filter = 1;
    p.show(1);
    QCOMPARE(p.checked({"radio_StringInFilterBelow", "radio_StringInFilterOnTab", "radio_StringInFilterNo"}),
             QStringList{"radio_StringInFilterBelow"});
    // 2 is the placement "hidden", valid on other pages but without a button on the string page.
    string->filter = 2;
    p.show(1);
    QCOMPARE(p.checked({"radio_StringInFilterBelow", "radio_StringInFilterOnTab", "radio_StringInFilterNo"}),
             QStringList());
    QCOMPARE(string->filter, 2);
    // A click still checks one again.
    p.click("radio_StringInFilterOnTab");
    QCOMPARE(string->filter, 3);
    // Exactly one button is checked after the click, so the bar is exclusive again.
    QCOMPARE(p.checked({"radio_StringInFilterBelow", "radio_StringInFilterOnTab", "radio_StringInFilterNo"}),
             QStringList{"radio_StringInFilterOnTab"});
}

// The icons begin with the second item because the empty one is not compared; a row therefore has
// one icon fewer than items.
void tst_propFormResult::gotoList_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<int>("current");
    // Index 2 is "Client report=12", so the entry stored in the fixture has 12 as its target.
    QTest::newRow("object link") << 10 << QStringList{"=-1", "Client table=11", "Client report=12", "Clients=2"}
                                 << QStringList{":/ctrl/img/ctrl/form_table.png", ":/ctrl/img/ctrl/form_result.png",
                                                ":/ctrl/img/ctrl/obj_list.png"}
                                 << 2;
    // The inner entry has the target -1, which selects the empty item at index 0.
    QTest::newRow("through a field link") << 27 << QStringList{"=-1", "City cards=13", "City mail=14", "Cities=3"}
                                          << QStringList{":/ctrl/img/ctrl/form_link.png", ":/tool/img/tool/letter.png",
                                                         ":/ctrl/img/ctrl/obj_list.png"}
                                          << 0;
}

// The linked object's forms in structure order with their icons, then the
// object; the entry's target selected.
void tst_propFormResult::gotoList()
{
    QFETCH(int, fieldId);
    QFETCH(QStringList, items);
    QFETCH(QStringList, icons);
    QFETCH(int, current);
    Panel p;
    QVERIFY(p.ok);
    p.show(fieldId);
    auto *box = p.child<QComboBox>("boxObjGoto");
    QCOMPARE(PageChecks::items(box), items);
    QCOMPARE(box->currentIndex(), current);
    // Shifted by one to skip the empty item.
    for (int i = 0; i < icons.size(); ++i)
        QCOMPARE(box->itemIcon(i + 1).pixmap(16).toImage(), QIcon(icons.at(i)).pixmap(16).toImage());
}

// Refilling "Go to" never writes: an unmatched target stays in the entry;
// a choice writes at once.
void tst_propFormResult::gotoKept()
{
    Panel p;
    QVERIFY(p.ok);
    auto *obj = qobject_cast<omFormResObjField *>(p.fx.resultEntry(10));
    obj->gotoTarget = 99;
    p.show(10);
    QCOMPARE(p.child<QComboBox>("boxObjGoto")->currentIndex(), 0);
    QCOMPARE(obj->gotoTarget, 99);
    // Showing the other object link rebuilds the box with the forms of Cities, and coming back
    // rebuilds it again. A write during either refill would change one of the two targets checked
    // next.
    p.show(27);
    p.show(10);
    QCOMPARE(obj->gotoTarget, 99);
    QCOMPARE(qobject_cast<omFormResObjField *>(p.fx.resultInner(27))->gotoTarget, -1);
    // Index 3 is "Clients=2", the object itself, hence the 2 in the entry.
    p.child<QComboBox>("boxObjGoto")->setCurrentIndex(3);
    QCOMPARE(obj->gotoTarget, 2);
    p.child<QComboBox>("boxObjGoto")->setCurrentIndex(0);
    QCOMPARE(obj->gotoTarget, -1);
}

// The edit follows the placement just written; "no" disables it, keeping the
// text the entry keeps.
void tst_propFormResult::objPlacementFollows()
{
    Panel p;
    QVERIFY(p.ok);
    // The fixture's entry has a placement and the text "Smith", so the test begins with the edit
    // enabled.
    auto *obj = qobject_cast<omFormResObjField *>(p.fx.resultEntry(10));
    p.show(10);
    auto *edit = p.child<QLineEdit>("editObjFilterInitValue");
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->placeholderText(), QStringLiteral("initial value of the filter"));
    p.click("radio_ObjInFilterNo");
    QCOMPARE(obj->filter, 0);
    QVERIFY(!edit->isEnabled());
    QVERIFY(!p.child<QLabel>("labelObjFilterInitValue")->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("Smith"));
    // The hint is taken away with the placement, although the text stays visible in the disabled
    // edit.
    QCOMPARE(edit->placeholderText(), QString());
    // Filling the page again must lead to the same state as the click did: text shown, edit
    // disabled.
    p.show(10);
    QCOMPARE(edit->text(), QStringLiteral("Smith"));
    QVERIFY(!edit->isEnabled());
    p.click("radio_ObjInFilterHidden");
    // "hidden" is a placement like the others. The filter still applies, so its initial value has
    // to be editable.
    QCOMPARE(obj->filter, 2);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->placeholderText(), QStringLiteral("initial value of the filter"));
    QCOMPARE(obj->filterInitial, QStringLiteral("Smith"));

    // Radio and multiple choice: "no" disables the edit, another choice enables it.
    p.show(8);
    p.click("radio_RadioInFilterNo");
    QVERIFY(!p.child<QLineEdit>("editRadioInitialFilter")->isEnabled());
    QCOMPARE(p.fx.resultEntry(8)->filter, 0);
    p.click("radio_RadioInFilterOnTab");
    QVERIFY(p.child<QLineEdit>("editRadioInitialFilter")->isEnabled());
    QCOMPARE(p.fx.resultEntry(8)->filter, 3);
}

void tst_propFormResult::typedFiltersKeepBlanks_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("edit");
    QTest::newRow("radio") << 8 << "editRadioInitialFilter";
    QTest::newRow("multiple choice") << 21 << "editCombiInitialFilter";
    QTest::newRow("object link") << 10 << "editObjFilterInitValue";
}

// Types into the edit key by key and reads the entry after each step. Blanks at either end belong
// to the filter text and must not be trimmed.
void tst_propFormResult::typedFiltersKeepBlanks()
{
    QFETCH(int, fieldId);
    QFETCH(QString, edit);
    Panel p;
    QVERIFY(p.ok);
    p.show(fieldId);
    QLineEdit *line = p.child<QLineEdit>(qPrintable(edit));
    // The fixture's text is removed through the keyboard, so that clearing the edit is also tested
    // as a user's change.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    // The initial value is a member of each of the three classes and is reached by trying the
    // casts in turn. The last cast is used without a check, so a row added to the data needs an
    // entry of one of these classes.
    auto initial = [&] {
        omFormResField *e = p.fx.resultEntry(fieldId);
        if (auto *r = qobject_cast<omFormResRadioField *>(e)) return r->filterInitial;
        if (auto *c = qobject_cast<omFormResCombiField *>(e)) return c->filterInitial;
        return qobject_cast<omFormResObjField *>(e)->filterInitial;
    };
    QCOMPARE(initial(), QString());
    QTest::keyClicks(line, QStringLiteral(" a"));
    QCOMPARE(initial(), QStringLiteral(" a"));
    QTest::keyClicks(line, QStringLiteral(" "));
    // The trailing blank comes in a second step to show that it is stored as typed, even with
    // nothing after it yet.
    QCOMPARE(initial(), QStringLiteral(" a "));
}

// An operand below the spin box's range is shown clamped, the box widened,
// and the entry keeps it.
void tst_propFormResult::clampedOperand()
{
    Panel p;
    QVERIFY(p.ok);
    auto *number = qobject_cast<omFormResNumberField *>(p.fx.resultEntry(2));
    // One below the spin box's minimum: -2147483648 against -2147483647.
    number->numbers.numberFilter.firstValue = INT_MIN;
    p.show(2);
    auto *spin = p.child<QSpinBox>("spinNumberFirst");
    QCOMPARE(spin->value(), -2147483647);
    // Setting the spin box changes its value, and writing that back would turn the stored number
    // into -2147483647.
    QCOMPARE(number->numbers.numberFilter.firstValue, INT_MIN);
    // The width follows the number shown, here eleven characters, and not the one stored.
    QCOMPARE(spin->width(), textWidth(spin, QStringLiteral("-2147483647")) + 12);
    QCOMPARE(p.child<QSpinBox>("spinNumberSecond")->value(), 70);
    // A value the user sets is written.
    spin->setValue(12);
    QCOMPARE(number->numbers.numberFilter.firstValue, 12);
    // The box shrinks again: two characters plus the same 12 pixels.
    QCOMPARE(spin->width(), textWidth(spin, QStringLiteral("12")) + 12);
}

// The line is enabled exactly with a filter; a value box also needs its
// comparison. An empty comparison stores -1.
void tst_propFormResult::conditionLine()
{
    Panel p;
    QVERIFY(p.ok);
    auto *calc = qobject_cast<omFormResCalcField *>(p.fx.resultEntry(24));
    p.show(24);
    auto *first = p.child<QComboBox>("boxCalcCondFirst");
    // The fixture's calculated entry has "!=" with 3 in the first half and no comparison in the
    // second, so both cases of a value box can be seen at once.
    QCOMPARE(first->currentText(), QStringLiteral("!="));
    QCOMPARE(p.child<QSpinBox>("spinCalcFirst")->value(), 3);
    QVERIFY(p.child<QSpinBox>("spinCalcFirst")->isEnabled());
    QVERIFY(!p.child<QSpinBox>("spinCalcSecond")->isEnabled());
    // The comparison box is enabled although its value is not; otherwise the second condition
    // could never be chosen.
    QVERIFY(p.child<QComboBox>("boxCalcCondSecond")->isEnabled());
    first->setCurrentIndex(0);
    QCOMPARE(calc->numbers.numberFilter.firstSign, -1);
    QVERIFY(!p.child<QSpinBox>("spinCalcFirst")->isEnabled());
    // Item 2 is ">=", whose code is also 2. Choosing a comparison again is what makes the value
    // box usable.
    first->setCurrentIndex(2);
    QCOMPARE(calc->numbers.numberFilter.firstSign, 2);
    p.click("radio_CalcInFilterNo");
    QCOMPARE(calc->filter, 0);
    for (const char *name : {"labelCalcFilterInitial", "boxCalcCondFirst", "spinCalcFirst", "labelCalcAnd",
                             "boxCalcCondSecond", "spinCalcSecond"})
        QVERIFY2(!p.child<QWidget>(name)->isEnabled(), name);
    // Turning the filter off disables the line but clears nothing, so the condition is there when
    // a placement is chosen again.
    QCOMPARE(calc->numbers.numberFilter.firstSign, 2);
    QCOMPARE(calc->numbers.numberFilter.firstValue, 3);
    // "f" 0 with comparisons: the whole line stays disabled when shown.
    p.show(2);
    p.show(24);
    // The comparison is set here, so it is the missing placement alone that keeps the value
    // disabled.
    QVERIFY(!p.child<QSpinBox>("spinCalcFirst")->isEnabled());
    p.click("radio_CalcInFilterOnTab");
    QCOMPARE(calc->filter, 3);
    QVERIFY(p.child<QSpinBox>("spinCalcFirst")->isEnabled());
    // Enabling the line looks at each half by itself: the first has its comparison back in use,
    // the second still has none.
    QVERIFY(!p.child<QSpinBox>("spinCalcSecond")->isEnabled());
}

// An entry whose comparison code no item carries shows the blank item and 0,
// not the previous entry's condition, and neither entry changes.
void tst_propFormResult::staleConditionsCleared()
{
    Panel p;
    QVERIFY(p.ok);
    auto *number = qobject_cast<omFormResNumberField *>(p.fx.resultEntry(2));
    // This entry has the same field id as the stored one but is a separate object. The panel has
    // to work with the entry it is given and not look one up by id.
    omFormResNumberField other(2);
    other.filter = 1;
    // The codes run from 1 to 6, so neither 9 nor 8 matches an item. The values 44 and 5 must not
    // be shown beside a blank comparison that was never stored.
    other.numbers.numberFilter = {9, 44, 8, 5};
    p.show(2);
    QCOMPARE(p.child<QComboBox>("boxNumberCondFirst")->currentText(), QStringLiteral("<="));
    p.panel->setField(&other);
    QCOMPARE(p.child<QComboBox>("boxNumberCondFirst")->currentIndex(), 0);
    QCOMPARE(p.child<QSpinBox>("spinNumberFirst")->value(), 0);
    QCOMPARE(p.child<QComboBox>("boxNumberCondSecond")->currentIndex(), 0);
    QCOMPARE(p.child<QSpinBox>("spinNumberSecond")->value(), 0);
    // The blank item carries -1, so a fill that wrote back its selection would replace the 9 here
    // and the 44 below.
    QCOMPARE(other.numbers.numberFilter.firstSign, 9);
    QCOMPARE(other.numbers.numberFilter.firstValue, 44);
    QCOMPARE(other.numbers.numberFilter.secondValue, 5);
    // The entry shown before keeps "<=" (code 4) and 70, so clearing the line for the new entry
    // did not write to the old one.
    QCOMPARE(number->numbers.numberFilter.firstSign, 4);
    QCOMPARE(number->numbers.numberFilter.secondValue, 70);
}

// Supplies main() with the application object that has to exist before any widget is created.
QTEST_MAIN(tst_propFormResult)
#include "tst_propformresult.moc"
