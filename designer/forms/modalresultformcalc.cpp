/*
 * Edits one summation source of a result field on the dialog's own copy, calc. The constructor
 * fills the object box; choosing an object there makes calcObjectChanged refill the link field and
 * sum field boxes, so their contents follow the current object. setCalc loads a stored entry along
 * the same path by selecting the object first. save reads the boxes back into calc, emits it with
 * its row and closes the dialog, or marks a box without a choice and stays open. The clipboard and
 * bracket slots pass on to one of two formula menus, one per formula box.
 */
#include "designer/forms/modalresultformcalc.h"

#include "ui_modalresultformcalc.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"
#include "designer/structure/sdiobjects.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QKeySequence>

namespace {
void selectData(QComboBox *box, int value)
{
    // findData gives -1 when no item carries the value. The box then keeps its current item, since
    // setting index -1 would clear the selection.
    const int at = box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
}
} // namespace

modalResultFormCalc::modalResultFormCalc(sdiObjects *pane, int objId, int resFieldId, bool dateConditionEnabled)
    : sizeSavingDialog(pane && pane->host() ? pane->host()->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalResultFormCalc>()), pane(pane), objId(objId), resFieldId(resFieldId)
{
    ui->setupUi(this);
    MainHost *host = pane ? pane->host() : nullptr;
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 2);
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->labelSource, ui->labelSummation, ui->labelOperation, ui->labelCondition, ui->labelDate})
        label->setText(trText(label->text()));
    // The list type is spelled out because radio and tool buttons are different pointer types,
    // from which a plain braced list could not be deduced.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_OperationPlus, ui->radio_OperationMinus, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    ui->editDate->setToolTip(trText(ui->editDate->toolTip()));
    ui->editDate->setPlaceholderText(trText(ui->editDate->placeholderText()));
    valueMenu = new formulaEditMenu(ui->editConditionByValue, this);
    dateFieldMenu = new formulaEditMenu(ui->editDate, false, this);

    // Filled before the change signal is connected, so the blank entry becoming current does not
    // run calcObjectChanged; the field boxes are first filled by a later choice.
    fillObjects();
    // The flag is not stored: setCalc and save ask the date box whether it is enabled, so its
    // state must be set here before either runs.
    ui->labelDate->setEnabled(dateConditionEnabled);
    ui->editDate->setEnabled(dateConditionEnabled);

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    connect(ui->boxObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultFormCalc::calcObjectChanged);
    connect(ui->boxSumField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalResultFormCalc::calcFieldChanged);
    connect(ui->editConditionByValue, &QWidget::customContextMenuRequested, this,
            &modalResultFormCalc::formulaContextMenu);
    connect(ui->editDate, &QWidget::customContextMenuRequested, this, &modalResultFormCalc::formulaContextMenu_Date);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormCalc::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalResultFormCalc::~modalResultFormCalc() = default;

// Ordinary objects by full name, each with an item of its own.
void modalResultFormCalc::fillObjects()
{
    QList<omObject *> offered;
    for (omObject *object : pane ? pane->objects : QList<omObject *>()) {
        if (object && object->id != 0 && object->type == 1)
            offered << object;
    }
    // With nothing to offer, not even the blank entry is added. The box then has no current item,
    // which save refuses.
    if (offered.isEmpty())
        return;
    ui->boxObject->addItem(QString(), -1);
    formObjectBox::addObjects(ui->boxObject, formObjectBox::sortedByFullName(offered, true));
}

void modalResultFormCalc::calcObjectChanged(int idx)
{
    usefulFunctions::markInvalid(ui->boxObject, false);
    usefulFunctions::markInvalid(ui->boxField, false);
    // Both boxes are emptied before the lookup, so fields of the former object cannot be saved
    // with the new one, and they stay empty when no object is found.
    ui->boxField->clear();
    ui->boxSumField->clear();
    if (idx < 0 || !pane)
        return;
    omObject *object = pane->objById(ui->boxObject->itemData(idx).toInt());
    if (!object)
        return;
    // Qt makes the first item added to an empty box current, so the first link field is
    // preselected. An object without a link field to objId leaves the box without a current item.
    for (const omField *field : structureLookups(pane->model).linkFieldsTo(object, objId, true))
        ui->boxField->addItem(field->fullName(), field->id);
    // The blank entry becomes current, so no sum field is preselected. That change also runs
    // calcFieldChanged, which removes a mark left on this box.
    ui->boxSumField->addItem(QString(), -1);
    for (const omField *field : omObject::fieldsOfTypes(object, {Enums::FT_Number, Enums::FT_Calc}))
        ui->boxSumField->addItem(field->fullName(), field->id);
}

void modalResultFormCalc::calcFieldChanged(int)
{
    usefulFunctions::markInvalid(ui->boxSumField, false);
}

void modalResultFormCalc::setCalc(const omFormResResFieldCalc *stored, int at)
{
    if (!stored)
        return;
    calc = *stored;
    editIndex = at;
    // Selecting the object runs calcObjectChanged at once, which fills the two boxes set next; the
    // other way round their ids would be searched in empty boxes. With objId 7, linkFieldId 12 and
    // sumFieldId 15, item 7 is chosen, its fields are listed, and then 12 and 15 can be found.
    selectData(ui->boxObject, calc.objId);
    selectData(ui->boxField, calc.linkFieldId);
    selectData(ui->boxSumField, calc.sumFieldId);
    (calc.plus ? ui->radio_OperationPlus : ui->radio_OperationMinus)->setChecked(true);
    ui->editConditionByValue->setPlainText(calc.condition);
    if (ui->editDate->isEnabled())
        ui->editDate->setText(calc.dateField);
}

void modalResultFormCalc::save()
{
    // The first box without a current item is refused. Once an object is found, the sum box holds
    // at least its blank entry, so only a link field box left empty can still stop the save.
    QComboBox *refused = ui->boxObject->currentIndex() < 0     ? ui->boxObject
                         : ui->boxSumField->currentIndex() < 0 ? ui->boxSumField
                         : ui->boxField->currentIndex() < 0    ? ui->boxField
                                                               : nullptr;
    if (refused) {
        usefulFunctions::markInvalid(refused, true);
        return;
    }
    calc.objId = ui->boxObject->currentData().toInt();
    calc.linkFieldId = ui->boxField->currentData().toInt();
    calc.sumFieldId = ui->boxSumField->currentData().toInt();
    calc.plus = ui->radio_OperationPlus->isChecked();
    calc.condition = ui->editConditionByValue->toPlainText().trimmed();
    // The box is empty while it is disabled: the stored condition stays.
    if (ui->editDate->isEnabled())
        calc.dateField = ui->editDate->text().trimmed();
    // The pointer leads to a member of this dialog, so a receiver that keeps the entry has to copy
    // it while the dialog exists.
    emit SaveResultCalc(resFieldId, &calc, editIndex);
    accept();
}

void modalResultFormCalc::formulaContextMenu(QPoint pos)
{
    valueMenu->popup(pos);
}

void modalResultFormCalc::formulaContextMenu_Date(QPoint pos)
{
    dateFieldMenu->popup(pos);
}

void modalResultFormCalc::copyToClipboard()
{
    valueMenu->copy();
}

void modalResultFormCalc::pasteFromClipboard()
{
    valueMenu->paste();
}

void modalResultFormCalc::selectAll()
{
    valueMenu->selectAll();
}

void modalResultFormCalc::insertSquareBrackets()
{
    valueMenu->squareBrackets();
}

void modalResultFormCalc::copyToClipboard_Date()
{
    dateFieldMenu->copy();
}

void modalResultFormCalc::pasteFromClipboard_Date()
{
    dateFieldMenu->paste();
}

void modalResultFormCalc::insertSquareBrackets_Date()
{
    dateFieldMenu->squareBrackets();
}
