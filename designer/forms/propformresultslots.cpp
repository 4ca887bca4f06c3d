/*
 * Carries the user's changes on the panel into the current entry as they happen. A value that
 * belongs to one kind is written only after the entry was cast to that kind. The number and
 * calculation pages share the templates below, while the other kinds with a filter choice go
 * through setPlacement. During loading the condition and "Go to" slots write nothing, but enabled
 * states and box widths still follow the widgets.
 */
#include "designer/forms/propformresult.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformrescompositefield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "model/resultentries/omformresstringfield.h"
#include "ui_propformresult.h"

#include <QFontMetrics>

namespace {

// The numbers of the current entry when it is of the kind `Kind`, else null:
// a page left behind by another entry must not write into it.
template <class Kind>
omFormResNumbers *numbersOf(omFormResField *entry)
{
    // qobject_cast passes null through, so a missing entry also gives null. The result points into
    // the entry and must be used at once, not kept.
    auto *kind = qobject_cast<Kind *>(entry);
    return kind ? &kind->numbers : nullptr;
}

// Writes one member of the initial filter conditions; nothing while the
// page is filled (a clamped operand must not be written back) or for an
// item without data.
template <class Kind>
void writeCondition(omFormResField *entry, bool loading, int omFormLinkNumberFilter::*member, const QVariant &value)
{
    omFormResNumbers *numbers = numbersOf<Kind>(entry);
    // An index of -1, as a box reports when it becomes empty, has invalid item data; without the
    // test toInt() would make it 0 and overwrite the stored code. The member pointer picks the one
    // number to change: 7 with &firstValue sets firstValue to 7 and leaves the other three.
    if (!loading && numbers && value.isValid())
        numbers->numberFilter.*member = value.toInt();
}

// "f" from the checked button of a four-choice bar.
int placementOf(const QPushButton *below, const QPushButton *onTab, const QPushButton *hidden)
{
    // The "no filter" button is not passed in: when none of the three is checked, the result is 0.
    // A checked "hidden" gives 2, the position at which the page's bar shows it again.
    if (below->isChecked())
        return 1;
    if (onTab->isChecked())
        return 3;
    return hidden->isChecked() ? 2 : 0;
}

int totalOf(const QPushButton *atBottom, const QPushButton *addRow)
{
    // The codes match the order of the total bars: 0 no total, 1 at the bottom, 2 an added row.
    if (atBottom->isChecked())
        return 1;
    return addRow->isChecked() ? 2 : 0;
}

} // namespace

void propFormResult::updateConditionLine(const ConditionLine &line, bool filterOn)
{
    // The casts give the list a single element type, which labels and combo boxes would not have
    // by themselves.
    for (QWidget *w : {static_cast<QWidget *>(line.caption), static_cast<QWidget *>(line.first),
                       static_cast<QWidget *>(line.andLabel), static_cast<QWidget *>(line.second)})
        w->setEnabled(filterOn);
    // Item data of -1 means that there is no comparison, hence no operand to enter. With the
    // filter on, a first code of 2 and a second of -1, the first value box is open and the second
    // closed.
    line.firstValue->setEnabled(filterOn && line.first->currentData().toInt() != -1);
    line.secondValue->setEnabled(filterOn && line.second->currentData().toInt() != -1);
}

void propFormResult::fitValueBox(QSpinBox *box)
{
    // A fixed width does not adapt by itself, so it is measured anew after a value change: going
    // from 5 to 100 adds the width of two digits.
    box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(QString::number(box->value())) + 12);
}

void propFormResult::fieldSetInList()
{
    // The QPointer becomes null when the entry object is destroyed, so the test also covers an
    // entry deleted while its page is still shown.
    if (entry)
        entry->inList = true;
}

void propFormResult::fieldSetHidden()
{
    if (entry)
        entry->inList = false;
}

// The shared placement buttons stand on the string, radio, multiple-choice,
// object-link and composite pages; they write only into those kinds.
void propFormResult::setPlacement(int placement)
{
    omFormResField *e = entry.data();
    // Number and calculation entries return here. Their own slots store the placement, because the
    // condition line has to follow it.
    if (!qobject_cast<omFormResStringField *>(e) && !qobject_cast<omFormResRadioField *>(e)
        && !qobject_cast<omFormResCombiField *>(e) && !qobject_cast<omFormResObjField *>(e)
        && !qobject_cast<omFormResCompositeField *>(e))
        return;
    e->filter = placement;
    // Only these two kinds have an initial value edit to switch here; the one for object links is
    // handled by objFilterTypeChanged.
    if (e->type == Enums::FT_Radio)
        ui->editRadioInitialFilter->setEnabled(placement != 0);
    else if (e->type == Enums::FT_Combi)
        ui->editCombiInitialFilter->setEnabled(placement != 0);
}

void propFormResult::fieldSetNoFilter() { setPlacement(0); }
void propFormResult::fieldSetFilterBelow() { setPlacement(1); }
void propFormResult::fieldSetFilterOnTab() { setPlacement(3); }
void propFormResult::fieldSetHiddenFilter() { setPlacement(2); }

// Disabling keeps the text: the entry keeps "fini" for the next placement.
void propFormResult::objFilterTypeChanged()
{
    // The state comes from the entry, not from the buttons, so a new placement must already be
    // stored when this runs.
    const bool on = entry && entry->filter != 0;
    ui->labelObjFilterInitValue->setEnabled(on);
    ui->editObjFilterInitValue->setEnabled(on);
    ui->editObjFilterInitValue->setPlaceholderText(on ? trText(QStringLiteral("initial value of the filter"))
                                                      : QString());
}

void propFormResult::numberFilterTypeChanged()
{
    // Besides the kind, this proves that the entry is not null before its filter is written below.
    if (!numbersOf<omFormResNumberField>(entry.data()))
        return;
    entry->filter = placementOf(ui->radio_NumberInFilterBelow, ui->radio_NumberInFilterOnTab,
                                ui->radio_NumberInFilterHidden);
    updateConditionLine(numberLine(), entry->filter != 0);
}

void propFormResult::numberTotalChanged()
{
    // The total does not depend on the filter and is stored whatever the placement is.
    if (omFormResNumbers *numbers = numbersOf<omFormResNumberField>(entry.data()))
        numbers->total = totalOf(ui->radio_NumberTotalAtBottom, ui->radio_NumberTotalAddRow);
}

void propFormResult::numberCondFirstChanged(int idx)
{
    // The box's own enabled state stands for the filter. While a page is loading it may still be
    // that of the previous entry; fillConditions puts it right at its end.
    updateConditionLine(numberLine(), ui->boxNumberCondFirst->isEnabled());
    writeCondition<omFormResNumberField>(entry.data(), loading, &omFormLinkNumberFilter::firstSign,
                                         ui->boxNumberCondFirst->itemData(idx));
}

void propFormResult::numberCondSecondChanged(int idx)
{
    // Choosing the item without a comparison closes the second value box, but its number stays in
    // the entry, since only secondSign is written.
    updateConditionLine(numberLine(), ui->boxNumberCondSecond->isEnabled());
    writeCondition<omFormResNumberField>(entry.data(), loading, &omFormLinkNumberFilter::secondSign,
                                         ui->boxNumberCondSecond->itemData(idx));
}

void propFormResult::numberCondValue1Changed(int value)
{
    // Done also during loading, so that the box fits the values set by fillConditions.
    fitValueBox(ui->spinNumberFirst);
    // An int always makes a valid QVariant, so here only the loading flag and the kind of the
    // entry can stop the write.
    writeCondition<omFormResNumberField>(entry.data(), loading, &omFormLinkNumberFilter::firstValue, value);
}

void propFormResult::numberCondValue2Changed(int value)
{
    fitValueBox(ui->spinNumberSecond);
    writeCondition<omFormResNumberField>(entry.data(), loading, &omFormLinkNumberFilter::secondValue, value);
}

void propFormResult::calcFilterTypeChanged()
{
    // Runs the same steps as numberFilterTypeChanged on the widgets of the calculation page; a
    // change to one usually belongs in the other.
    if (!numbersOf<omFormResCalcField>(entry.data()))
        return;
    entry->filter = placementOf(ui->radio_CalcInFilterBelow, ui->radio_CalcInFilterOnTab,
                                ui->radio_CalcInFilterHidden);
    updateConditionLine(calcLine(), entry->filter != 0);
}

void propFormResult::calcTotalChanged()
{
    if (omFormResNumbers *numbers = numbersOf<omFormResCalcField>(entry.data()))
        numbers->total = totalOf(ui->radio_CalcTotalAtBottom, ui->radio_CalcTotalAddRow);
}

void propFormResult::calcCondFirstChanged(int idx)
{
    updateConditionLine(calcLine(), ui->boxCalcCondFirst->isEnabled());
    writeCondition<omFormResCalcField>(entry.data(), loading, &omFormLinkNumberFilter::firstSign,
                                       ui->boxCalcCondFirst->itemData(idx));
}

void propFormResult::calcCondSecondChanged(int idx)
{
    updateConditionLine(calcLine(), ui->boxCalcCondSecond->isEnabled());
    writeCondition<omFormResCalcField>(entry.data(), loading, &omFormLinkNumberFilter::secondSign,
                                       ui->boxCalcCondSecond->itemData(idx));
}

void propFormResult::calcCondValue1Changed(int value)
{
    fitValueBox(ui->spinCalcFirst);
    writeCondition<omFormResCalcField>(entry.data(), loading, &omFormLinkNumberFilter::firstValue, value);
}

void propFormResult::calcCondValue2Changed(int value)
{
    fitValueBox(ui->spinCalcSecond);
    writeCondition<omFormResCalcField>(entry.data(), loading, &omFormLinkNumberFilter::secondValue, value);
}

void propFormResult::radioFilterInitialEdited(QString initial)
{
    // The text is stored as it was typed, an empty one included, without trimming it or comparing
    // it with the field's choices.
    if (auto *radio = qobject_cast<omFormResRadioField *>(entry.data()))
        radio->filterInitial = initial;
}

void propFormResult::combiFilterInitialEdited(QString initial)
{
    if (auto *combi = qobject_cast<omFormResCombiField *>(entry.data()))
        combi->filterInitial = initial;
}

void propFormResult::objGotoChanged(int idx)
{
    auto *obj = qobject_cast<omFormResObjField *>(entry.data());
    // While the box is being emptied its index is -1 and there is no target to store. The empty
    // item has a valid index and the data -1, so choosing it does store -1, meaning no target.
    if (!loading && obj && idx >= 0)
        obj->gotoTarget = ui->boxObjGoto->itemData(idx).toInt();
}

void propFormResult::objFilterInitialValueEdited(QString initial)
{
    if (auto *obj = qobject_cast<omFormResObjField *>(entry.data()))
        obj->filterInitial = initial;
}
