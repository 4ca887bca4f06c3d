/*
 * Edits one field entry of a link form on a stack of pages chosen by the field's type. setField
 * stores the entry and its linked flag, the page fill copies the entry into the widgets, and the
 * slots write each change back at once. Combo boxes, spin boxes and the formula edit also signal
 * when code fills them, so fills raise the loading flag, and the slots of those widgets write
 * nothing while it is set. A field-link entry is replaced by its inner entry, which then receives
 * the edits. setChildObjects supplies the child objects that the number and composite pages offer.
 */
#include "designer/forms/propformlink.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/propbar.h"
#include "designer/forms/propgoto.h"
#include "designer/forms/proptexts.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagefield.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "model/omobject.h"

#include "ui_propformlink.h"
#include "widgets/captionroom.h"

namespace {

// The pages in the order of propFormLink::allRows.
enum PageRows { StringRows, TextRows, NumberRows, DateRows, RadioRows, CombiRows, ObjRows, CompositeRows,
                CalcRows, FileRows };

// Item data of a combo box as an integer; an index that names no item reads 0.
int itemInt(const QComboBox *box, int idx)
{
    return box->itemData(idx).toInt();
}

// Sets each widget's own enabled flag. A widget inside a disabled parent stays disabled on screen
// even after true, so callers can switch a row without knowing the state of its frame.
void enableAll(const QList<QWidget *> &widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

} // namespace

propFormLink::propFormLink(QWidget *parent, sdiObjects *pane, omFormLink *form)
    : QWidget(parent), ui(new Ui::propFormLink), pane(pane), form(form)
{
    ui->setupUi(this);
    // These filter-type controls stay hidden: no slot is connected to them and no page fill shows
    // them again.
    for (QWidget *w : QList<QWidget *>{ui->labelStringFilterType, ui->radio_StringFilterTypeContext,
                                       ui->radio_StringFilterTypeValue, ui->labelCompositeFilterType,
                                       ui->radio_CompositeFilterTypeContext, ui->radio_CompositeFilterTypeValue})
        w->hide();
    // The order of these calls matters. The boxes are filled before connectControls, so the index
    // changes caused by adding the first items reach no slot while there is no entry.
    // alignCaptions follows translateTexts because it measures the translated captions, not the
    // ones setupUi put in.
    fillChildObjectBoxes();
    translateTexts();
    alignCaptions();
    keepPagesWidth(this);
    connectControls();
}

propFormLink::~propFormLink()
{
    // Only the struct of pointers is freed here; the widgets belong to the panel through Qt's
    // parent-child ownership.
    delete ui;
}

// --- construction

void propFormLink::translateTexts()
{
    // The string page serves as the source of the wording shared by the pages. Its texts are read
    // before propTexts::translate is called below, so trText receives them as setupUi left them,
    // and the loops further down copy the results to the matching labels of the other pages.
    const QString inList = trText(ui->labelStringInList->text());
    const QString hide = trText(ui->radio_StringInListHide->text());
    const QString filter = trText(QStringLiteral("Filter"));
    const QString inFilter = trText(ui->labelStringInFilter->text());
    const QString whenCreating = trText(ui->labelStringWhenCreating->text());

    propTexts::translate(this, {ui->labelNumberAnd, ui->labelCalcAnd, ui->label, ui->labelCompositeFilterType,
                                ui->radio_CompositeFilterTypeContext, ui->radio_CompositeFilterTypeValue});

    // Place 1 of inList is the hide button on each page, so one loop over allRows reaches the ten
    // of them.
    for (const SharedRows &rows : allRows())
        rows.inList.at(1)->setText(hide);
    for (QLabel *label : {ui->labelStringInList, ui->labelTextInList, ui->labelNumberInList, ui->labelDateInList,
                          ui->labelRadioInList, ui->labelCombiInList, ui->labelObjInList,
                          ui->labelCompositeInList, ui->labelCalcInList, ui->labelFileInList})
        label->setText(inList);
    for (QLabel *label : {ui->labelStringFilter, ui->labelTextFilter, ui->labelNumberFilter, ui->labelDateFilter,
                          ui->labelRadioFilter, ui->labelCombiFilter, ui->labelObjFilter,
                          ui->labelCompositeFilter, ui->labelCalcFilter, ui->labelFileFilter})
        label->setText(filter);
    for (QLabel *label : {ui->labelStringInFilter, ui->labelTextInFilter, ui->labelNumberInFilter,
                          ui->labelDateInFilter, ui->labelRadioInFilter, ui->labelCombiInFilter,
                          ui->labelObjInFilter, ui->labelCompositeInFilter, ui->labelCalcInFilter,
                          ui->labelFileInFilter})
        label->setText(inFilter);
    for (QLabel *label : {ui->labelStringWhenCreating, ui->labelTextWhenCreating, ui->labelObjWhenCreating})
        label->setText(whenCreating);

    // The two object-link edits have a tooltip of their own, so the placeholder is put on a first
    // line above it. With an empty placeholder the tooltip is left as it is.
    for (QLineEdit *edit : {ui->editObjInitValue, ui->editObjFilterInitValue}) {
        if (edit->placeholderText().isEmpty())
            continue;
        edit->setToolTip(edit->placeholderText() + QStringLiteral("<br/>") + trText(edit->toolTip()));
    }

    // The number beside each sign is what an entry stores as firstSign or secondSign, so
    // renumbering would change the meaning of stored conditions. The empty item must stay first
    // with -1: showCondition selects index 0 to show no comparison, and enableConditionValue takes
    // -1 as nothing to compare with.
    const QList<QPair<QString, int>> codes{{QString(), -1},        {QStringLiteral(">"), 1},
                                           {QStringLiteral(">="), 2}, {QStringLiteral("<"), 3},
                                           {QStringLiteral("<="), 4}, {QStringLiteral("="), 5},
                                           {QStringLiteral("!="), 6}};
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond, ui->boxCalcCondFirst,
                           ui->boxCalcCondSecond})
        for (const auto &code : codes)
            box->addItem(code.first, code.second);
}

void propFormLink::alignCaptions()
{
    QList<QWidget *> captions;
    // Captions are collected from the ten pages together, because one common width keeps the
    // columns in place when the stack changes pages.
    for (QLayout *layout : QList<QLayout *>{ui->ivl_String, ui->ivl_Text, ui->ivl_Number, ui->ivl_Date,
                                            ui->ivl_Radio, ui->ivl_Combi, ui->ivl_Obj, ui->ivl_Composite,
                                            ui->ivl_File, ui->ivl_Calc})
        captions << usefulFunctions::layoutWidgetsDescribed(layout, QStringLiteral("fix"));
    QString longest;
    // The longest text is picked by its number of characters, not by its drawn width. Widgets that
    // are not labels have no say in the choice but receive the same width below.
    for (QWidget *w : captions)
        if (auto *label = qobject_cast<QLabel *>(w))
            if (label->text().size() > longest.size())
                longest = label->text();
    const int width = pageField::labelWidthFor(longest);
    for (QWidget *w : captions)
        w->setFixedWidth(width);
}

void propFormLink::connectControls()
{
    // Relies on the order within allRows: the show button is at 0 and the hide button at 1.
    for (const SharedRows &rows : allRows()) {
        connect(rows.inList.at(0), &QAbstractButton::clicked, this, &propFormLink::fieldSetInList);
        connect(rows.inList.at(1), &QAbstractButton::clicked, this, &propFormLink::fieldSetHidden);
    }
    // Pages whose bar uses the shared filter slots.
    const QList<QList<QAbstractButton *>> sharedBars{
        {ui->radio_StringInFilterNo, ui->radio_StringInFilterBelow, nullptr, ui->radio_StringInFilterOnTab},
        {ui->radio_TextInFilterNo, ui->radio_TextInFilterBelow, nullptr, ui->radio_TextInFilterOnTab},
        {ui->radio_RadioInFilterNo, ui->radio_RadioInFilterBelow, ui->radio_RadioInFilterHidden,
         ui->radio_RadioInFilterOnTab},
        {ui->radio_CombiInFilterNo, ui->radio_CombiInFilterBelow, ui->radio_CombiInFilterHidden,
         ui->radio_CombiInFilterOnTab},
        {ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterBelow, nullptr,
         ui->radio_CompositeInFilterOnTab},
        {ui->radio_FileInFilterNo, ui->radio_FileInFilterBelow, nullptr, ui->radio_FileInFilterOnTab}};
    // The place in a bar decides the slot: 0 no filter, 1 below, 2 hidden, 3 on tab. The string,
    // text, composite and file pages have no hidden button and hold a null at 2, hence the test
    // before that connect.
    for (const QList<QAbstractButton *> &bar : sharedBars) {
        connect(bar.at(0), &QAbstractButton::clicked, this, &propFormLink::fieldSetNoFilter);
        connect(bar.at(1), &QAbstractButton::clicked, this, &propFormLink::fieldSetFilterBelow);
        if (bar.at(2))
            connect(bar.at(2), &QAbstractButton::clicked, this, &propFormLink::fieldSetHiddenFilter);
        connect(bar.at(3), &QAbstractButton::clicked, this, &propFormLink::fieldSetFilterOnTab);
    }
    // These slots take no argument and read the state of the buttons themselves, so the buttons of
    // a group can share one slot and their order here has no effect. The number, date, object and
    // calculated pages need slots of their own for the filter because a change there also switches
    // further rows on or off.
    const QList<QPair<QList<QAbstractButton *>, void (propFormLink::*)()>> ownBars{
        {{ui->radio_NumberInFilterNo, ui->radio_NumberInFilterBelow, ui->radio_NumberInFilterOnTab,
          ui->radio_NumberInFilterHidden},
         &propFormLink::numberFilterTypeChanged},
        {{ui->radio_DateInFilterNo, ui->radio_DateInFilterBelow, ui->radio_DateInFilterOnTab,
          ui->radio_DateInFilterHidden},
         &propFormLink::dateFilterTypeChanged},
        {{ui->radio_ObjInFilterNo, ui->radio_ObjInFilterBelow, ui->radio_ObjInFilterOnTab,
          ui->radio_ObjInFilterHidden},
         &propFormLink::objFilterTypeChanged},
        {{ui->radio_CalcInFilterNo, ui->radio_CalcInFilterBelow, ui->radio_CalcInFilterOnTab,
          ui->radio_CalcInFilterHidden},
         &propFormLink::calcFilterTypeChanged},
        {{ui->radio_NumberTotalNo, ui->radio_NumberTotalYes}, &propFormLink::numberIsTotalChanged},
        {{ui->radio_CalcTotalNo, ui->radio_CalcTotalYes}, &propFormLink::calcIsTotalChanged},
        {{ui->radio_DateLowerNotset, ui->radio_DateLowerDefined}, &propFormLink::dateInitialLowerChanged},
        {{ui->radio_DateUpperNotset, ui->radio_DateUpperDefined}, &propFormLink::dateInitialUpperChanged},
        {{ui->radio_CombiConditionAND, ui->radio_CombiConditionOR}, &propFormLink::combiConditionChanged},
        {{ui->radio_ObjFilterByEmptyNo, ui->radio_ObjFilterByEmptyYes}, &propFormLink::objFilterByEmptyChanged}};
    for (const auto &bar : ownBars)
        for (QAbstractButton *button : bar.first)
            connect(button, &QAbstractButton::clicked, this, bar.second);

    // QOverload names the int signature, the one the slots take, so the connects stay unambiguous
    // where Qt has further overloads of these signals.
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The choice of signal decides which slots need the loading flag. textEdited comes only from
    // user edits, so those slots may write without asking. valueChanged, currentIndexChanged and
    // the plain text edit's textChanged also come from setValue, setCurrentIndex and setPlainText,
    // so their slots must test the flag.
    connect(ui->editStringInitial, &QLineEdit::textEdited, this, &propFormLink::stringInitialEdited);
    connect(ui->editTextInitial, &QLineEdit::textEdited, this, &propFormLink::textInitialEdited);
    connect(ui->spinDateLowerInitial, valueChanged, this, &propFormLink::dateInitialLowerChanged);
    connect(ui->spinDateUpperInitial, valueChanged, this, &propFormLink::dateInitialUpperChanged);
    connect(ui->editRadioInitialFilter, &QLineEdit::textEdited, this, &propFormLink::radioFilterInitialEdited);
    connect(ui->editCombiInitialFilter, &QLineEdit::textEdited, this, &propFormLink::combiFilterInitialEdited);
    connect(ui->editObjInitValue, &QLineEdit::textEdited, this, &propFormLink::objInitialValueEdited);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this, &propFormLink::objFilterInitialValueEdited);
    connect(ui->boxObjGoto, indexChanged, this, &propFormLink::objGotoChanged);
    connect(ui->boxNumberCalcObject, indexChanged, this, &propFormLink::numberSumObjectChanged);
    connect(ui->boxNumberCalcField, indexChanged, this, &propFormLink::numberSumFieldChanged);
    connect(ui->boxNumberCondFirst, indexChanged, this, &propFormLink::numberCondFirstChanged);
    connect(ui->boxNumberCondSecond, indexChanged, this, &propFormLink::numberCondSecondChanged);
    connect(ui->spinNumberFirst, valueChanged, this, &propFormLink::numberCondValue1Changed);
    connect(ui->spinNumberSecond, valueChanged, this, &propFormLink::numberCondValue2Changed);
    connect(ui->boxCalcCondFirst, indexChanged, this, &propFormLink::calcCondFirstChanged);
    connect(ui->boxCalcCondSecond, indexChanged, this, &propFormLink::calcCondSecondChanged);
    connect(ui->spinCalcFirst, valueChanged, this, &propFormLink::calcCondValue1Changed);
    connect(ui->spinCalcSecond, valueChanged, this, &propFormLink::calcCondValue2Changed);
    connect(ui->boxCompositeChildObj, indexChanged, this, &propFormLink::compositeChildObjectChanged);
    connect(ui->editCompositeFormula, &QPlainTextEdit::textChanged, this, &propFormLink::compositeFormulaChanged);
    connect(ui->editCompositePostFormula, &QLineEdit::textEdited, this, &propFormLink::compositePostFormulaEdited);
}

// The list is built anew on each call and must keep the order of PageRows, since callers fetch a
// page's rows by that enum. The second button list has four places on each page, with a null for a
// missing button, because filterFromBar reads places 1 to 3 without checking the length.
QList<propFormLink::SharedRows> propFormLink::allRows() const
{
    // Filter buttons by code: 0 "no", 1 "below", 2 "hidden", 3 "on tab".
    return {
        {ui->pageString, {ui->radio_StringInListShow, ui->radio_StringInListHide},
         {ui->radio_StringInFilterNo, ui->radio_StringInFilterBelow, nullptr, ui->radio_StringInFilterOnTab}},
        {ui->pageText, {ui->radio_TextInListShow, ui->radio_TextInListHide},
         {ui->radio_TextInFilterNo, ui->radio_TextInFilterBelow, nullptr, ui->radio_TextInFilterOnTab}},
        {ui->pageNumber, {ui->radio_NumberInListShow, ui->radio_NumberInListHide},
         {ui->radio_NumberInFilterNo, ui->radio_NumberInFilterBelow, ui->radio_NumberInFilterHidden,
          ui->radio_NumberInFilterOnTab}},
        {ui->pageDate, {ui->radio_DateInListShow, ui->radio_DateInListHide},
         {ui->radio_DateInFilterNo, ui->radio_DateInFilterBelow, ui->radio_DateInFilterHidden,
          ui->radio_DateInFilterOnTab}},
        {ui->pageRadio, {ui->radio_RadioInListShow, ui->radio_RadioInListHide},
         {ui->radio_RadioInFilterNo, ui->radio_RadioInFilterBelow, ui->radio_RadioInFilterHidden,
          ui->radio_RadioInFilterOnTab}},
        {ui->pageCombi, {ui->radio_CombiInListShow, ui->radio_CombiInListHide},
         {ui->radio_CombiInFilterNo, ui->radio_CombiInFilterBelow, ui->radio_CombiInFilterHidden,
          ui->radio_CombiInFilterOnTab}},
        {ui->pageObjLink, {ui->radio_ObjInListShow, ui->radio_ObjInListHide},
         {ui->radio_ObjInFilterNo, ui->radio_ObjInFilterBelow, ui->radio_ObjInFilterHidden,
          ui->radio_ObjInFilterOnTab}},
        {ui->pageComposite, {ui->radio_CompositeInListShow, ui->radio_CompositeInListHide},
         {ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterBelow, nullptr,
          ui->radio_CompositeInFilterOnTab}},
        {ui->pageCalc, {ui->radio_CalcInListShow, ui->radio_CalcInListHide},
         {ui->radio_CalcInFilterNo, ui->radio_CalcInFilterBelow, ui->radio_CalcInFilterHidden,
          ui->radio_CalcInFilterOnTab}},
        {ui->pageFile, {ui->radio_FileInListShow, ui->radio_FileInListHide},
         {ui->radio_FileInFilterNo, ui->radio_FileInFilterBelow, nullptr, ui->radio_FileInFilterOnTab}},
    };
}

// --- child objects

void propFormLink::setChildObjects(const QMultiMap<QString, omObject *> &objects)
{
    // The map copies the names but only points to the objects, and childObjectById reads them
    // later. The objects must therefore stay alive until another map is set.
    childObjects = objects;
    // Clearing the boxes also loses the choice shown for the current entry, which is why the page
    // is filled again afterwards. The saved linked flag goes along, so an inner entry of a field
    // link is again treated as linked.
    fillChildObjectBoxes();
    // The shown entry's page shows its own child again.
    if (current && ui->stackedWidget->currentWidget() != ui->pageEmpty)
        setField(current.data(), currentLinked);
}

void propFormLink::fillChildObjectBoxes()
{
    // clear() and the first addItem change the current index and so run the connected slots.
    // Without the flag, refilling the boxes would overwrite the child id stored in the current
    // entry.
    loading = true;
    for (QComboBox *box : {ui->boxNumberCalcObject, ui->boxCompositeChildObj}) {
        box->clear();
        // The empty item is first in both boxes and carries -1, the id for no child. The page
        // fills depend on finding it at index 0.
        box->addItem(QString(), -1);
    }
    for (auto it = childObjects.cbegin(); it != childObjects.cend(); ++it) {
        if (!it.value())
            continue;
        // Items follow the map's key order, so they are sorted by name, and several objects under
        // the same name each get an item. The id in the item data tells them apart.
        ui->boxNumberCalcObject->addItem(it.key(), it.value()->id);
        ui->boxCompositeChildObj->addItem(it.key(), it.value()->id);
    }
    loading = false;

    resetConditionSpins();
    // The instance may be null, in which case an icon width of 16 is assumed and the comparison
    // boxes become at least 4 * 16 = 64 pixels wide. The wheel guard is then left out.
    usefulFunctions *u = usefulFunctions::instance();
    const int iconWidth = u ? u->iconSize().width() : 16;
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond, ui->boxCalcCondFirst,
                           ui->boxCalcCondSecond})
        box->setMinimumWidth(4 * iconWidth);
    if (u)
        for (QLayout *layout : QList<QLayout *>{ui->ivl_String, ui->ivl_Text, ui->ivl_Number, ui->ivl_Date,
                                                ui->ivl_Radio, ui->ivl_Combi, ui->ivl_Obj, ui->ivl_Composite,
                                                ui->ivl_Calc})
            u->guardWheel(layout);
}

void propFormLink::resetConditionSpins()
{
    // The starting width has room for two digits. Without a usefulFunctions instance the extra is
    // 10 / 3 + 2 * 2 = 7 pixels, the division being an integer one. conditionValueChanged later
    // fits a box to its number whenever the value changes.
    usefulFunctions *u = usefulFunctions::instance();
    const int rowHeight = u ? u->rowHeight() : 10;
    const int margin = u ? u->density() : 2;
    const int width = ui->boxNumberCondFirst->fontMetrics().horizontalAdvance(QStringLiteral("00")) + rowHeight / 3
                      + 2 * margin;
    for (QSpinBox *spin : {ui->spinNumberFirst, ui->spinNumberSecond, ui->spinCalcFirst, ui->spinCalcSecond})
        spin->setFixedWidth(width);
}

omObject *propFormLink::childObjectById(int id) const
{
    // A plain search through the map's values, since the map is keyed by name and not by id. The
    // first match wins; null is returned when no object has the id, and numberSumObjectChanged
    // then offers no fields.
    for (omObject *object : childObjects)
        if (object && object->id == id)
            return object;
    return nullptr;
}

// --- page choice

void propFormLink::showEmptyPage()
{
    // Switches the page and nothing more: the current entry stays set. That is why setChildObjects
    // looks at the visible page before it fills again, so that a hidden entry does not come back
    // on screen.
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

void propFormLink::setField(omFormLinkField *entry, bool linked)
{
    // Both members are set before a page is filled, because the fills read the entry from the
    // member. With a null entry the function ends at the empty page, so the fills may dereference
    // current without a test.
    current = entry;
    currentLinked = linked;
    if (!entry) {
        showEmptyPage();
        return;
    }
    // Only the number and calculated pages receive the linked flag, as they are the ones with a
    // total row, which is switched off for linked fields.
    switch (entry->type) {
    case Enums::FT_String: showPageString(); break;
    case Enums::FT_Number: showPageNumber(linked); break;
    case Enums::FT_Date: showPageDate(); break;
    case Enums::FT_Text: showPageText(); break;
    case Enums::FT_Radio: showPageRadio(); break;
    case Enums::FT_Composite: showPageComposite(); break;
    case Enums::FT_Object: showPageObjLink(); break;
    case Enums::FT_Combi: showPageCombi(); break;
    case Enums::FT_File: showPageFile(); break;
    case Enums::FT_Calc: showPageCalc(linked); break;
    case Enums::FT_FieldLink: showPageFieldLink(); break;
    default: showEmptyPage(); break;
    }
}

void propFormLink::showPageFieldLink()
{
    auto *outer = qobject_cast<omFormLinkFLinkField *>(current.data());
    // The wrapper entry is not edited itself; the inner entry decides the page. A wrapper of
    // another class or without an inner entry leads to the empty page.
    omFormLinkField *inner = outer ? outer->inner().data() : nullptr;
    if (!inner) {
        showEmptyPage();
        return;
    }
    // The field is looked up in the form's own object by the wrapper's id, so the inner page
    // appears only while that field exists and is still a field link. setField then makes the
    // inner entry current, and from there on the slots write into it and no longer see the
    // wrapper.
    const omField *field = omObject::fieldById(pane ? pane->objById(form ? form->objId : -1) : nullptr, outer->id);
    if (field && field->type == Enums::FT_FieldLink)
        setField(inner, true);
    else
        showEmptyPage();
}

void propFormLink::showShared(const SharedRows &rows)
{
    // Common start of the page fills. It dereferences current, so it may run only from a fill
    // started by setField with an entry.
    ui->stackedWidget->setCurrentWidget(rows.page);
    // The bar lists show before hide, so the flag is turned round: inList true gives place 0,
    // false gives place 1.
    propBar::check(rows.inList, current->inList ? 0 : 1);
    // A code the page has no button for leaves the bar without a choice.
    propBar::check(rows.byCode, current->filter);
}

int propFormLink::filterFromBar(const SharedRows &rows)
{
    // A place without a button counts as not checked, which lets pages with and without a hidden
    // button use the same test.
    auto on = [&rows](int code) { return rows.byCode.at(code) && rows.byCode.at(code)->isChecked(); };
    if (on(1))
        return 1;
    if (on(3))
        return 3;
    if (on(2))
        return 2;
    // Covers the checked "no" button as well as a bar where nothing is checked. A stored code
    // without a button is thus replaced by 0 only when a slot calls this, not when the page is
    // merely shown.
    return 0;
}

// --- shared rows

void propFormLink::fieldSetInList()
{
    if (current)
        current->inList = true;
}

void propFormLink::fieldSetHidden()
{
    if (current)
        current->inList = false;
}

// The shared filter slots; a radio or multiple-choice page takes an initial
// filter value, and the join of the chosen values, only while the field is in
// the filter: the entry keeps them only then.
void propFormLink::setSharedFilter(int code)
{
    if (!current)
        return;
    // The placement is stored for any kind of entry; the type is asked only to find the widgets
    // that depend on it. The string, text, composite and file pages have none, so nothing more
    // happens there.
    current->filter = code;
    if (current->type == Enums::FT_Radio)
        ui->editRadioInitialFilter->setEnabled(code != 0);
    else if (current->type == Enums::FT_Combi)
        setCombiFilterActive(code != 0);
}

void propFormLink::setCombiFilterActive(bool active)
{
    enableAll({ui->editCombiInitialFilter, ui->labelCombiCondition, ui->radio_CombiConditionAND,
               ui->radio_CombiConditionOR},
              active);
}

// The number passed on must be the place of the clicked button in the allRows bar, otherwise the
// next fill would check a different button from the one the user clicked.
void propFormLink::fieldSetNoFilter() { setSharedFilter(0); }
void propFormLink::fieldSetFilterBelow() { setSharedFilter(1); }
void propFormLink::fieldSetFilterOnTab() { setSharedFilter(3); }
void propFormLink::fieldSetHiddenFilter() { setSharedFilter(2); }

// --- string, text, file, radio, multiple choice

void propFormLink::showPageString()
{
    showShared(allRows().at(StringRows));
    // The page follows from the type number, the text from the class. If the two do not match, the
    // edit is cleared so that no text of the previous entry remains.
    auto *e = qobject_cast<omFormLinkStringField *>(current.data());
    ui->editStringInitial->setText(e ? e->initial : QString());
}

void propFormLink::stringInitialEdited(QString initial)
{
    if (auto *e = qobject_cast<omFormLinkStringField *>(current.data()))
        e->initial = initial;
}

void propFormLink::showPageText()
{
    showShared(allRows().at(TextRows));
    auto *e = qobject_cast<omFormLinkTextField *>(current.data());
    ui->editTextInitial->setText(e ? e->initial : QString());
}

void propFormLink::textInitialEdited(QString initial)
{
    // Only an entry with this member is written to, so typing on a page left behind by another
    // entry changes nothing.
    if (auto *e = qobject_cast<omFormLinkTextField *>(current.data()))
        e->initial = initial;
}

void propFormLink::showPageFile()
{
    // A file entry has no further rows, so the shared list and filter bars are the whole fill.
    showShared(allRows().at(FileRows));
}

void propFormLink::showPageRadio()
{
    showShared(allRows().at(RadioRows));
    // Sets the same state that setSharedFilter sets on a click, so selecting a field and changing
    // its placement leave the edit alike.
    ui->editRadioInitialFilter->setEnabled(current->filter != 0);
    auto *e = qobject_cast<omFormLinkRadioField *>(current.data());
    ui->editRadioInitialFilter->setText(e ? e->filterInitial : QString());
}

void propFormLink::radioFilterInitialEdited(QString initial)
{
    if (auto *e = qobject_cast<omFormLinkRadioField *>(current.data()))
        e->filterInitial = initial;
}

void propFormLink::showPageCombi()
{
    showShared(allRows().at(CombiRows));
    setCombiFilterActive(current->filter != 0);
    auto *e = qobject_cast<omFormLinkCombiField *>(current.data());
    // Three outcomes: -1 leaves both buttons unchecked for an entry of another class, 0 checks AND
    // for a true logicAnd, and 1 checks OR for a false one.
    propBar::check({ui->radio_CombiConditionAND, ui->radio_CombiConditionOR}, !e ? -1 : e->logicAnd ? 0 : 1);
    ui->editCombiInitialFilter->setText(e ? e->filterInitial : QString());
}

void propFormLink::combiFilterInitialEdited(QString initial)
{
    if (auto *e = qobject_cast<omFormLinkCombiField *>(current.data()))
        e->filterInitial = initial;
}

void propFormLink::combiConditionChanged()
{
    // Clicks on either button arrive here, so the state of the AND button is read; after a click
    // on OR it is unchecked and false is stored.
    if (auto *e = qobject_cast<omFormLinkCombiField *>(current.data()))
        e->logicAnd = ui->radio_CombiConditionAND->isChecked();
}

// --- date

void propFormLink::setDateActive(bool active)
{
    // The two day boxes and their suffix labels are not in this list. Their state follows the
    // "defined" button of their bound and is set by showDateBound and dateBoundFrom.
    enableAll({ui->labelDateInitialBounds, ui->labelDateLowerInitial, ui->radio_DateLowerNotset,
               ui->radio_DateLowerDefined, ui->labelDateUpperInitial, ui->radio_DateUpperNotset,
               ui->radio_DateUpperDefined},
              active);
}

void propFormLink::showDateBound(const QString &days, QAbstractButton *notSet, QAbstractButton *defined,
                                 QSpinBox *spin, QWidget *suffix)
{
    // Whether a bound exists is told by the text being empty, not by its number: "0" is a defined
    // bound of zero days, while an empty text checks "not set" and merely displays 0.
    const bool isDefined = !days.isEmpty();
    propBar::check({notSet, defined}, isDefined ? 1 : 0);
    spin->setEnabled(isDefined);
    suffix->setEnabled(isDefined);
    // A text that is no number shows 0; the spin box keeps the value in its range.
    spin->setValue(isDefined ? days.toInt() : 0);
}

void propFormLink::showPageDate()
{
    showShared(allRows().at(DateRows));
    auto *e = qobject_cast<omFormLinkDateField *>(current.data());
    setDateActive(current->filter != 0);
    // setValue below emits valueChanged, which runs the bound slots. Without the flag, a stored
    // text such as "abc" would show as 0 and be written back as "0" just by selecting the field.
    loading = true;
    showDateBound(e ? e->lowerDays : QString(), ui->radio_DateLowerNotset, ui->radio_DateLowerDefined,
                  ui->spinDateLowerInitial, ui->sufDateLowerOffset);
    showDateBound(e ? e->upperDays : QString(), ui->radio_DateUpperNotset, ui->radio_DateUpperDefined,
                  ui->spinDateUpperInitial, ui->sufDateUpperOffset);
    loading = false;
}

void propFormLink::dateFilterTypeChanged()
{
    if (!current)
        return;
    // The code comes from the buttons, which already have their new state when clicked() is
    // emitted. The widgets that depend on the placement are then switched from the stored value.
    current->filter = filterFromBar(allRows().at(DateRows));
    setDateActive(current->filter != 0);
}

QString propFormLink::dateBoundFrom(QAbstractButton *defined, QSpinBox *spin, QWidget *suffix)
{
    // Serves the buttons as well as the day box, so it updates the enabled state along with giving
    // the text to store. With "defined" checked and 3 in the box the result is "3"; with "not set"
    // checked it is empty and the number in the box is ignored.
    const bool isDefined = defined->isChecked();
    spin->setEnabled(isDefined);
    suffix->setEnabled(isDefined);
    return isDefined ? QString::number(spin->value()) : QString();
}

void propFormLink::dateInitialLowerChanged()
{
    auto *e = qobject_cast<omFormLinkDateField *>(current.data());
    // Tested before dateBoundFrom, so a signal raised during a fill changes neither the entry nor
    // the enabled state, which showDateBound has already set.
    if (loading || !e)
        return;
    e->lowerDays = dateBoundFrom(ui->radio_DateLowerDefined, ui->spinDateLowerInitial, ui->sufDateLowerOffset);
}

void propFormLink::dateInitialUpperChanged()
{
    auto *e = qobject_cast<omFormLinkDateField *>(current.data());
    if (loading || !e)
        return;
    e->upperDays = dateBoundFrom(ui->radio_DateUpperDefined, ui->spinDateUpperInitial, ui->sufDateUpperOffset);
}

// --- object link

void propFormLink::setObjFilterActive(bool active)
{
    // The initial value for creating a record is not in this list, since it does not depend on the
    // filter and stays editable.
    enableAll({ui->labelObjFilterInitValue, ui->labelObjFilterByEmpty, ui->radio_ObjFilterByEmptyNo,
               ui->radio_ObjFilterByEmptyYes, ui->editObjFilterInitValue},
              active);
    // The placeholder is removed with the filter, so a disabled edit does not invite input; it is
    // set again when the filter returns.
    ui->editObjFilterInitValue->setPlaceholderText(active ? trText(QStringLiteral("initial value of the filter"))
                                                          : QString());
}

void propFormLink::showPageObjLink()
{
    showShared(allRows().at(ObjRows));
    auto *e = qobject_cast<omFormLinkObjField *>(current.data());
    // The fill shows "f" and never writes it.
    setObjFilterActive(current->filter != 0);
    ui->editObjInitValue->setText(e ? e->initial : QString());
    ui->editObjFilterInitValue->setText(e ? e->filterInitial : QString());
    propBar::check({ui->radio_ObjFilterByEmptyNo, ui->radio_ObjFilterByEmptyYes}, !e ? -1 : e->filterEmpty ? 1 : 0);
    // Filling the box may change its current index, and objGotoChanged would then store an item
    // passed through on the way as the target. The text edits above need no such flag.
    loading = true;
    propGoto::fillBox(ui->boxObjGoto, pane, form ? form->objId : -1, current->id, e ? e->gotoTarget : -1);
    loading = false;
}

void propFormLink::objFilterTypeChanged()
{
    if (!current)
        return;
    current->filter = filterFromBar(allRows().at(ObjRows));
    setObjFilterActive(current->filter != 0);
}

void propFormLink::objInitialValueEdited(QString initial)
{
    if (auto *e = qobject_cast<omFormLinkObjField *>(current.data()))
        e->initial = initial;
}

void propFormLink::objFilterInitialValueEdited(QString initial)
{
    if (auto *e = qobject_cast<omFormLinkObjField *>(current.data()))
        e->filterInitial = initial;
}

void propFormLink::objGotoChanged(int idx)
{
    auto *e = qobject_cast<omFormLinkObjField *>(current.data());
    if (loading || !e)
        return;
    // The item data is the target id, the same number that the fill passed to propGoto::fillBox to
    // be shown.
    e->gotoTarget = itemInt(ui->boxObjGoto, idx);
}

void propFormLink::objFilterByEmptyChanged()
{
    auto *e = qobject_cast<omFormLinkObjField *>(current.data());
    if (loading || !e)
        return;
    e->filterEmpty = ui->radio_ObjFilterByEmptyYes->isChecked();
}

// --- number and calculated

propFormLink::TotalRows propFormLink::totalRows(bool calc) const
{
    // The number and calculated pages have the same total and condition rows with different
    // widgets. Gathering them here lets one set of functions serve both pages, with calc choosing
    // the page.
    if (calc)
        return {ui->radio_CalcTotalNo, ui->radio_CalcTotalYes, ui->labelCalcTotal, ui->frameCalcTotal,
                ui->labelCalcFilterInitial, ui->labelCalcAnd, ui->boxCalcCondFirst, ui->spinCalcFirst,
                ui->boxCalcCondSecond, ui->spinCalcSecond};
    return {ui->radio_NumberTotalNo, ui->radio_NumberTotalYes, ui->labelNumberTotal, ui->frameNumberTotal,
            ui->labelNumberFilterInitial, ui->labelNumberAnd, ui->boxNumberCondFirst, ui->spinNumberFirst,
            ui->boxNumberCondSecond, ui->spinNumberSecond};
}

propFormLink::NumberMembers propFormLink::numberMembers(bool calc) const
{
    // The counterpart of totalRows for the stored side. The pointers lead into the current entry,
    // so they are fetched again for each use and must not be kept. When the entry is not of the
    // asked kind both are null, which the slots test before writing.
    if (calc) {
        if (auto *e = qobject_cast<omFormLinkCalcField *>(current.data()))
            return {&e->total, &e->numberFilter};
    } else if (auto *e = qobject_cast<omFormLinkNumberField *>(current.data())) {
        return {&e->total, &e->numberFilter};
    }
    return {};
}

// A value takes input only while its line is on and its comparison is not empty.
void propFormLink::enableConditionValue(QComboBox *box, QSpinBox *spin)
{
    // isEnabledTo(this) looks at the box and its parents below the panel, so a panel that is
    // itself disabled does not spoil the answer. The index test is needed because a box without a
    // current item has no data, which reads as 0 and would pass for a comparison.
    spin->setEnabled(box->isEnabledTo(this) && box->currentData().toInt() != -1 && box->currentIndex() >= 0);
}

void propFormLink::setConditionEnabled(const TotalRows &rows, bool enabled)
{
    // The boxes must be switched first, because the two calls below read their enabled state to
    // decide on the value boxes.
    enableAll({rows.conditionLabel, rows.firstBox, rows.andLabel, rows.secondBox}, enabled);
    enableConditionValue(rows.firstBox, rows.firstSpin);
    enableConditionValue(rows.secondBox, rows.secondSpin);
}

void propFormLink::showCondition(QComboBox *box, QSpinBox *spin, int code, int value)
{
    // The previous entry's choice goes first, so an unknown code shows none.
    box->setCurrentIndex(0);
    // Reset along with the sign, so that an entry with an unknown sign shows 0 and not the
    // previous entry's value.
    spin->setValue(0);
    const int index = pageBoxes::findIntData(box, code);
    if (index < 0)
        return;
    // With code 5 and value 10 the "=" item is selected and 10 shown. The index change also runs
    // conditionSignChanged, which enables the value box even during loading but writes nothing.
    box->setCurrentIndex(index);
    spin->setValue(value);
}

// The total row and the condition line of the number and calculated pages;
// called with the loading flag set.
void propFormLink::showTotalAndConditions(bool calc, bool linked)
{
    const TotalRows rows = totalRows(calc);
    // Both pointers are used without a test, so a caller must first make sure that the current
    // entry has the class that calc asks for, as the two page fills do.
    const NumberMembers members = numberMembers(calc);
    // Unlike the rest of the fill this writes to the entry: merely showing a linked field clears
    // its stored total. The row is disabled below, so the user cannot turn it on again.
    if (linked)
        *members.total = false;
    propBar::check({rows.totalNo, rows.totalYes}, *members.total ? 1 : 0);
    rows.totalLabel->setEnabled(!linked);
    rows.totalFrame->setEnabled(!linked);
    // Done before the comparisons are shown. Their index changes then find the boxes in the right
    // enabled state and can settle the value boxes.
    setConditionEnabled(rows, current->filter != 0);
    showCondition(rows.firstBox, rows.firstSpin, members.filter->firstSign, members.filter->firstValue);
    showCondition(rows.secondBox, rows.secondSpin, members.filter->secondSign, members.filter->secondValue);
}

void propFormLink::showPageNumber(bool linked)
{
    showShared(allRows().at(NumberRows));
    auto *e = qobject_cast<omFormLinkNumberField *>(current.data());
    // Leaves after the shared bars are shown, since the steps below need the members of a number
    // entry.
    if (!e)
        return;
    loading = true;
    // The previous entry's choices go first, so an unknown value shows none.
    ui->boxNumberCalcObject->setCurrentIndex(0);
    // Selecting the child runs numberSumObjectChanged, which refills the field box even while
    // loading. The stored id stays in the entry when the child is not in the box; the empty item
    // is shown in that case.
    const int child = pageBoxes::findIntData(ui->boxNumberCalcObject, e->childObjId);
    if (child >= 0)
        ui->boxNumberCalcObject->setCurrentIndex(child);
    // Must follow the choice of the child: before it, the box still lists the fields of another
    // object, or none, and the stored field would not be found.
    const int field = pageBoxes::findIntData(ui->boxNumberCalcField, e->childFieldId);
    if (field >= 0)
        ui->boxNumberCalcField->setCurrentIndex(field);
    showTotalAndConditions(false, linked);
    loading = false;
}

void propFormLink::showPageCalc(bool linked)
{
    showShared(allRows().at(CalcRows));
    // showTotalAndConditions dereferences the members of a calculated entry, so an entry of
    // another class must not get that far.
    if (!qobject_cast<omFormLinkCalcField *>(current.data()))
        return;
    loading = true;
    showTotalAndConditions(true, linked);
    loading = false;
}

void propFormLink::numberSumObjectChanged(int idx)
{
    // The box is refilled before the loading flag is looked at, because the number page's fill
    // relies on the new list. When the user picks a child, the refill also runs
    // numberSumFieldChanged; adding the empty item first leaves -1 as the stored field, so a field
    // of the former child is not kept.
    ui->boxNumberCalcField->clear();
    const int id = itemInt(ui->boxNumberCalcObject, idx);
    if (const omObject *child = childObjectById(id)) {
        ui->boxNumberCalcField->addItem(QString(), -1);
        // Only the child's number and calculated fields are offered, each with its id as item data
        // for the lookup in showPageNumber.
        for (const omField *f : omObject::fieldsOfTypes(child, {Enums::FT_Number, Enums::FT_Calc}))
            ui->boxNumberCalcField->addItem(f->fullName(), f->id);
    }
    auto *e = qobject_cast<omFormLinkNumberField *>(current.data());
    if (!loading && e)
        e->childObjId = id;
}

void propFormLink::numberSumFieldChanged(int idx)
{
    auto *e = qobject_cast<omFormLinkNumberField *>(current.data());
    if (loading || !e)
        return;
    // Stores the field's id and not its position, since positions change whenever the list is
    // built for another child.
    e->childFieldId = itemInt(ui->boxNumberCalcField, idx);
}

void propFormLink::totalChanged(bool calc)
{
    // No loading test is needed: the slot hangs on clicked(), which setChecked does not emit. A
    // null pointer means that the current entry is not of this page's kind.
    if (bool *total = numberMembers(calc).total)
        *total = totalRows(calc).totalYes->isChecked();
}

void propFormLink::conditionFilterChanged(bool calc)
{
    if (!current)
        return;
    // The bar is read from the page that calc names, and the comparison line is then switched by
    // the new code: 0 disables it, 1, 2 and 3 enable it.
    current->filter = filterFromBar(allRows().at(calc ? CalcRows : NumberRows));
    setConditionEnabled(totalRows(calc), current->filter != 0);
}

void propFormLink::conditionSignChanged(bool calc, bool first, int idx)
{
    const TotalRows rows = totalRows(calc);
    QComboBox *box = first ? rows.firstBox : rows.secondBox;
    // Runs during loading as well, so that the value box follows the comparison a fill has just
    // selected.
    enableConditionValue(box, first ? rows.firstSpin : rows.secondSpin);
    // Shown values are not written back: a stored value the spin box cannot
    // hold stays as stored.
    omFormLinkNumberFilter *filter = numberMembers(calc).filter;
    // The conditional yields the member itself and can be assigned to. Choosing ">=" in the second
    // box, for example, stores 2 in secondSign and leaves firstSign alone.
    if (!loading && filter)
        (first ? filter->firstSign : filter->secondSign) = itemInt(box, idx);
}

void propFormLink::conditionValueChanged(bool calc, bool first, int value)
{
    const TotalRows rows = totalRows(calc);
    QSpinBox *spin = first ? rows.firstSpin : rows.secondSpin;
    // The box is fitted to the digits of the new value plus 12 pixels, during fills too. setValue
    // with an unchanged number emits nothing, so the width then stays as it was.
    spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QString::number(value)) + 12);
    omFormLinkNumberFilter *filter = numberMembers(calc).filter;
    if (!loading && filter)
        (first ? filter->firstValue : filter->secondValue) = value;
}

// The slots from here on only translate a signal into the shared handlers: the first flag is true
// for the calculated page, the second, where present, is true for the first of the two conditions.
void propFormLink::numberIsTotalChanged() { totalChanged(false); }
void propFormLink::numberFilterTypeChanged() { conditionFilterChanged(false); }
void propFormLink::numberCondFirstChanged(int idx) { conditionSignChanged(false, true, idx); }
void propFormLink::numberCondSecondChanged(int idx) { conditionSignChanged(false, false, idx); }
void propFormLink::numberCondValue1Changed(int value) { conditionValueChanged(false, true, value); }
void propFormLink::numberCondValue2Changed(int value) { conditionValueChanged(false, false, value); }
void propFormLink::calcIsTotalChanged() { totalChanged(true); }
void propFormLink::calcFilterTypeChanged() { conditionFilterChanged(true); }
void propFormLink::calcCondFirstChanged(int idx) { conditionSignChanged(true, true, idx); }
void propFormLink::calcCondSecondChanged(int idx) { conditionSignChanged(true, false, idx); }
void propFormLink::calcCondValue1Changed(int value) { conditionValueChanged(true, true, value); }
void propFormLink::calcCondValue2Changed(int value) { conditionValueChanged(true, false, value); }

// --- composite

void propFormLink::showPageComposite()
{
    showShared(allRows().at(CompositeRows));
    auto *e = qobject_cast<omFormLinkCompositeField *>(current.data());
    // Covers the child box and the formula edit. setPlainText emits textChanged, so without the
    // flag compositeFormulaChanged would react to the fill as if the user had typed.
    loading = true;
    ui->boxCompositeChildObj->setCurrentIndex(0);
    // The enabled state of the formulas follows the shown child, also when
    // the empty item was shown before.
    compositeChildObjectChanged(0);
    // For -1 the empty item selected above is already right. A child id that is not in the box
    // also ends there: the formulas are shown but disabled, and the stored id is kept.
    if (e && e->childObjId != -1) {
        const int index = pageBoxes::findIntData(ui->boxCompositeChildObj, e->childObjId);
        if (index >= 0)
            ui->boxCompositeChildObj->setCurrentIndex(index);
    }
    ui->editCompositeFormula->setPlainText(e ? e->formula : QString());
    ui->editCompositePostFormula->setText(e ? e->postFormula : QString());
    loading = false;
}

void propFormLink::compositeChildObjectChanged(int idx)
{
    // The box is asked for its own state instead of idx. Both tests are needed: a cleared box has
    // index -1 and no data, which reads as 0 and so differs from -1 although nothing is chosen.
    const bool chosen = ui->boxCompositeChildObj->currentData().toInt() != -1
                        && ui->boxCompositeChildObj->currentIndex() >= 0;
    ui->editCompositeFormula->setEnabled(chosen);
    ui->editCompositePostFormula->setEnabled(chosen);
    auto *e = qobject_cast<omFormLinkCompositeField *>(current.data());
    // Only the child id is written. The formulas stay in the entry when the empty item is chosen;
    // their edits are just disabled.
    if (!loading && e)
        e->childObjId = itemInt(ui->boxCompositeChildObj, idx);
}

void propFormLink::compositeFormulaChanged()
{
    auto *e = qobject_cast<omFormLinkCompositeField *>(current.data());
    // Needed because textChanged does not tell typing from setPlainText; the post formula below
    // uses textEdited and does without the loading test.
    if (loading || !e)
        return;
    e->formula = ui->editCompositeFormula->toPlainText();
}

void propFormLink::compositePostFormulaEdited(QString formula)
{
    if (auto *e = qobject_cast<omFormLinkCompositeField *>(current.data()))
        e->postFormula = formula;
}
