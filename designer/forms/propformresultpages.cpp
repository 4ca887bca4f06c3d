/*
 * Loads a result-form entry into the widgets of the panel. setField stores the entry first and
 * then chooses a page by its type; the page methods read the stored entry without a null test, so
 * they may run only after that. Pages with an initial value, a total or conditions also cast the
 * entry to its concrete class and show empty or default values when the cast fails. The condition
 * and "Go to" boxes are refilled with the loading flag raised, because their change slots would
 * otherwise write into the entry being shown.
 */
#include "designer/forms/propformresult.h"

#include "core/enums.h"
#include "designer/forms/propbar.h"
#include "designer/forms/propgoto.h"
#include "designer/fields/pageboxes.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "ui_propformresult.h"


// The entry is stored before the switch because the page methods and the slots read the member,
// not the parameter. With null the slots find nothing to write into. An entry of a type without a
// page gets the empty page but is still the current one.
void propFormResult::setField(omFormResField *next)
{
    entry = next;
    if (!next) {
        showEmptyPage();
        return;
    }
    switch (next->type) {
    case Enums::FT_String: showPageString(); break;
    case Enums::FT_Number: showPageNumber(); break;
    case Enums::FT_Date: showPageDate(); break;
    case Enums::FT_Radio: showPageRadio(); break;
    case Enums::FT_Composite: showPageComposite(); break;
    case Enums::FT_Object: showPageObjLink(); break;
    case Enums::FT_Combi: showPageCombi(); break;
    case Enums::FT_Calc: showPageCalc(); break;
    case Enums::FT_FieldLink: showPageFieldLink(); break;
    default: showEmptyPage(); break;
    }
}

void propFormResult::showEmptyPage()
{
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

// Shows the page with its "show" and "hide" from "l"; every page has them.
void propFormResult::fillInList(QWidget *page, QPushButton *show, QPushButton *hide)
{
    ui->stackedWidget->setCurrentWidget(page);
    // The buttons stand in the order of the values they show, so "hide" comes first: inList false
    // selects position 0, true selects position 1.
    propBar::check({hide, show}, entry->inList ? 1 : 0);
}

void propFormResult::showPageString()
{
    fillInList(ui->pageString, ui->radio_StringInListShow, ui->radio_StringInListHide);
    // No button shows "hidden" (2).
    propBar::check({ui->radio_StringInFilterNo, ui->radio_StringInFilterBelow, nullptr, ui->radio_StringInFilterOnTab},
                   entry->filter);
}

void propFormResult::showPageComposite()
{
    fillInList(ui->pageComposite, ui->radio_CompositeInListShow, ui->radio_CompositeInListHide);
    // No button shows "hidden" (2).
    propBar::check({ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterBelow, nullptr, ui->radio_CompositeInFilterOnTab},
                   entry->filter);
}

void propFormResult::showPageDate()
{
    // Only the list choice is loaded; the entry's filter is neither shown nor changed on this
    // page.
    fillInList(ui->pageDate, ui->radio_DateInListShow, ui->radio_DateInListHide);
}

void propFormResult::showPageRadio()
{
    fillInList(ui->pageRadio, ui->radio_RadioInListShow, ui->radio_RadioInListHide);
    // Positions in the bar are the filter codes: 0 none, 1 below, 2 hidden, 3 on a tab. An entry
    // with filter 3 therefore checks the fourth button, and setPlacement writes the same codes
    // back.
    propBar::check({ui->radio_RadioInFilterNo, ui->radio_RadioInFilterBelow, ui->radio_RadioInFilterHidden,
                    ui->radio_RadioInFilterOnTab},
                   entry->filter);
    auto *radio = qobject_cast<omFormResRadioField *>(entry.data());
    // The initial value can be edited only while the field is in the filter. setPlacement applies
    // the same test after a click, so the two must be changed together.
    ui->editRadioInitialFilter->setEnabled(entry->filter != 0);
    ui->editRadioInitialFilter->setText(radio ? radio->filterInitial : QString());
}

void propFormResult::showPageCombi()
{
    fillInList(ui->pageCombi, ui->radio_CombiInListShow, ui->radio_CombiInListHide);
    propBar::check({ui->radio_CombiInFilterNo, ui->radio_CombiInFilterBelow, ui->radio_CombiInFilterHidden,
                    ui->radio_CombiInFilterOnTab},
                   entry->filter);
    auto *combi = qobject_cast<omFormResCombiField *>(entry.data());
    ui->editCombiInitialFilter->setEnabled(entry->filter != 0);
    ui->editCombiInitialFilter->setText(combi ? combi->filterInitial : QString());
}

void propFormResult::showPageNumber()
{
    fillInList(ui->pageNumber, ui->radio_NumberInListShow, ui->radio_NumberInListHide);
    propBar::check({ui->radio_NumberInFilterNo, ui->radio_NumberInFilterBelow, ui->radio_NumberInFilterHidden,
                    ui->radio_NumberInFilterOnTab},
                   entry->filter);

    auto *number = qobject_cast<omFormResNumberField *>(entry.data());
    // A copy, holding the defaults of omFormResNumbers when the entry is not a number field. `f`
    // below refers into this copy and is valid until the method ends.
    const omFormResNumbers numbers = number ? number->numbers : omFormResNumbers();
    propBar::check({ui->radio_NumberTotalNo, ui->radio_NumberTotalAtBottom, ui->radio_NumberTotalAddRow}, numbers.total);
    const omFormLinkNumberFilter &f = numbers.numberFilter;
    fillConditions(numberLine(), f.firstSign, f.firstValue, f.secondSign, f.secondValue);
}

void propFormResult::showPageCalc()
{
    fillInList(ui->pageCalc, ui->radio_CalcInListShow, ui->radio_CalcInListHide);
    propBar::check({ui->radio_CalcInFilterNo, ui->radio_CalcInFilterBelow, ui->radio_CalcInFilterHidden,
                    ui->radio_CalcInFilterOnTab},
                   entry->filter);

    auto *calc = qobject_cast<omFormResCalcField *>(entry.data());
    // As on the number page, the values are copied, so filling the widgets cannot alter the entry
    // through this variable.
    const omFormResNumbers numbers = calc ? calc->numbers : omFormResNumbers();
    propBar::check({ui->radio_CalcTotalNo, ui->radio_CalcTotalAtBottom, ui->radio_CalcTotalAddRow}, numbers.total);
    const omFormLinkNumberFilter &f = numbers.numberFilter;
    fillConditions(calcLine(), f.firstSign, f.firstValue, f.secondSign, f.secondValue);
}

// Under the loading flag the condition slots only follow with enabled states
// and widths: an operand the spin box cannot show (-2147483648) is shown
// clamped and not written back. A code no item carries shows the blank item.
void propFormResult::fillConditions(const ConditionLine &line, int sign1, int value1, int sign2, int value2)
{
    // The setters below emit their change signals at once, so the flag has to be up before the
    // first of them and may drop only after the last.
    loading = true;
    // A code without an item gives a negative index. With sign1 = 99, value1 = 50 and no item for
    // 99, the line shows item 0 and the value 0, while the entry keeps 99 and 50.
    const int first = pageBoxes::findIntData(line.first, sign1);
    line.first->setCurrentIndex(first < 0 ? 0 : first);
    line.firstValue->setValue(first < 0 ? 0 : value1);
    const int second = pageBoxes::findIntData(line.second, sign2);
    line.second->setCurrentIndex(second < 0 ? 0 : second);
    line.secondValue->setValue(second < 0 ? 0 : value2);
    // Needed even though the slots update the line too: a setter that changes nothing emits no
    // signal, and the enabled states would stay those of the previous entry.
    updateConditionLine(line, entry->filter != 0);
    loading = false;
}

void propFormResult::showPageObjLink()
{
    fillInList(ui->pageObjLink, ui->radio_ObjInListShow, ui->radio_ObjInListHide);
    propBar::check({ui->radio_ObjInFilterNo, ui->radio_ObjInFilterBelow, ui->radio_ObjInFilterHidden,
                    ui->radio_ObjInFilterOnTab},
                   entry->filter);
    // Called directly, not by a signal: it takes the state from the entry, so it serves the
    // loading of the page as well as a click.
    objFilterTypeChanged();
    // The edit shows "fini" also while "no" disables it: the entry keeps the
    // text and writes it again as soon as the field is in the filter.
    auto *obj = qobject_cast<omFormResObjField *>(entry.data());
    ui->editObjFilterInitValue->setText(obj ? obj->filterInitial : QString());
    fillGoto();
}

// Refilling the box writes no "goto": objGotoChanged honours the flag.
void propFormResult::fillGoto()
{
    auto *obj = qobject_cast<omFormResObjField *>(entry.data());
    loading = true;
    // Without a form the object id is -1. An entry that is no object link passes -1 as the current
    // target, which is the data of the empty item.
    propGoto::fillBox(ui->boxObjGoto, structure, form ? form->objId : -1, entry->id, obj ? obj->gotoTarget : -1);
    loading = false;
}

// Unwraps a field link by making its inner entry current. If the inner entry is again a field
// link, setField comes back here, one level per call, until another kind is reached or a test
// fails.
void propFormResult::showPageFieldLink()
{
    auto *fieldLink = qobject_cast<omFormResFLinkField *>(entry.data());
    omFormResField::Ptr inner = fieldLink ? fieldLink->inner() : omFormResField::Ptr();
    omObject *owner = structure && form ? structure->objById(form->objId) : nullptr;
    const omField *field = omObject::fieldById(owner, entry->id);
    // The entry's id must name a field link in the form's object, and there must be an inner
    // entry. Otherwise the empty page is shown and the link itself stays current.
    if (!inner || !field || field->type != Enums::FT_FieldLink) {
        showEmptyPage();
        return;
    }
    // From here on the buttons write into the inner entry, no longer into the link.
    setField(inner.data());
}
