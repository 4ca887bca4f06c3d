// The table view of a link form: which fields make its columns, rows and
// cells, and how they are sorted and shown. A field chosen in one box is
// offered by neither of the other two.
#include "designer/forms/modallinkform.h"

#include "core/str.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "ui_modallinkform.h"

namespace {

int chosenId(const QComboBox *box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// An id that is not in the box leaves the selection alone, which right after fillTableBox is the
// blank item.
void selectId(QComboBox *box, int id)
{
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}

bool isPassword(const omField *field)
{
    const auto *text = dynamic_cast<const omStringField *>(field);
    return field->type == Enums::FT_String && text && text->subtype == 6;
}

} // namespace

// Fills the boxes in two passes. The first leaves out nothing, so the stored fields can be found
// and selected if they still qualify; the second reads those choices and drops each from the other
// two boxes. With no object or another table type, the boxes hold just the blank item.
void modalLinkForm::tableTypeChanged()
{
    colCandidates.clear();
    rowCandidates.clear();
    valueCandidates.clear();
    fillingBoxes = true;
    omObject *object = structurePane() ? structurePane()->objById(chosenId(ui->boxObj)) : nullptr;
    if (object && chosenId(ui->boxTableType) == 0) {
        for (omField *field : qAsConst(object->fields)) {
            if (field->type == Enums::FT_Date)
                colCandidates.add(field);
            if (field->type == Enums::FT_Time || field->type == Enums::FT_Object)
                rowCandidates.add(field);
            if (omField::isTableValueType(field->type) && !isPassword(field))
                valueCandidates.add(field);
        }
    }
    const QList<int> left{-1, -1, -1};
    fillTableBox(ui->boxCol, colCandidates, left);
    fillTableBox(ui->boxRow, rowCandidates, left);
    fillTableBox(ui->boxValue, valueCandidates, left);
    selectId(ui->boxCol, formEdit.columnFieldId);
    selectId(ui->boxRow, formEdit.rowFieldId);
    selectId(ui->boxValue, formEdit.valueFieldId);
    refillTableBoxes({ui->boxCol, ui->boxRow, ui->boxValue});
    fillingBoxes = false;
    // Called directly, with the guard lifted, since the grouping widgets must match the value even
    // when its index did not change.
    boxValueChanged();
}

void modalLinkForm::fillTableBox(QComboBox *box, const Candidates &candidates, const QList<int> &left)
{
    // Clearing drops the selection and the blank item becomes current, so callers select again
    // afterwards.
    box->clear();
    box->addItem(QString(), -1);
    for (int id : candidates.order)
        if (!left.contains(id))
            box->addItem(QIcon(Str::fieldTypeIcon(candidates.types.value(id))), candidates.names.value(id), id);
}

void modalLinkForm::refillTableBoxes(const QList<QComboBox *> &boxes)
{
    // Restoring the old guard, not just clearing it, lets tableTypeChanged call this while its own
    // guard is up.
    const bool wasFilling = fillingBoxes;
    fillingBoxes = true;
    // The three choices are read before any box is cleared. With column 3, row 5 and no value, the
    // value box is filled without 3 and 5, while the column box leaves out 5 but not its own 3, so
    // selectId finds it again.
    const int col = chosenId(ui->boxCol);
    const int row = chosenId(ui->boxRow);
    const int value = chosenId(ui->boxValue);
    if (boxes.contains(ui->boxCol)) {
        fillTableBox(ui->boxCol, colCandidates, {row, value});
        selectId(ui->boxCol, col);
    }
    if (boxes.contains(ui->boxRow)) {
        fillTableBox(ui->boxRow, rowCandidates, {col, value});
        selectId(ui->boxRow, row);
    }
    if (boxes.contains(ui->boxValue)) {
        fillTableBox(ui->boxValue, valueCandidates, {col, row});
        selectId(ui->boxValue, value);
    }
    fillingBoxes = wasFilling;
}

// The changed box keeps its list, which depends on the other two choices only.
void modalLinkForm::boxColChanged()
{
    if (!fillingBoxes)
        refillTableBoxes({ui->boxRow, ui->boxValue});
}

void modalLinkForm::boxRowChanged()
{
    if (!fillingBoxes)
        refillTableBoxes({ui->boxCol, ui->boxValue});
}

void modalLinkForm::boxValueChanged()
{
    const bool grouped = chosenId(ui->boxValue) != -1;
    ui->labelValueGroup->setEnabled(grouped);
    ui->widgetGroup->setEnabled(grouped);
    if (!fillingBoxes)
        refillTableBoxes({ui->boxCol, ui->boxRow});
}

void modalLinkForm::loadTable()
{
    const int index = ui->boxTableType->findData(formEdit.tableType);
    if (index < 0) {
        // Not a type this dialog offers: its choices stay as stored, and the
        // tab, which could not show them, is closed.
        unknownTableType = true;
        ui->tabWidget_FormProp->setTabEnabled(2, false);
        return;
    }
    // setCurrentIndex emits nothing for the index already current, so the boxes are then filled by
    // a direct call; otherwise the signal does it.
    if (ui->boxTableType->currentIndex() == index)
        tableTypeChanged();
    else
        ui->boxTableType->setCurrentIndex(index);
    ui->boxTableType->setEnabled(false);
    (formEdit.columnsAscending ? ui->radio_ColumnSortAsc : ui->radio_ColumnSortDesc)->setChecked(true);
    (formEdit.rowsAscending ? ui->radio_RowSortAsc : ui->radio_RowSortDesc)->setChecked(true);
    (formEdit.emptyColumnsShown ? ui->radio_ColEmptyShow : ui->radio_ColEmptyHide)->setChecked(true);
    (formEdit.emptyRowsShown ? ui->radio_RowEmptyShow : ui->radio_RowEmptyHide)->setChecked(true);
    (formEdit.valuesGrouped ? ui->radio_ValueGroupYes : ui->radio_ValueGroupNo)->setChecked(true);
}

bool modalLinkForm::tableRefused()
{
    // With the tab closed, the user could not fill the boxes for an unknown type, so it does not
    // block Save.
    if (unknownTableType)
        return false;
    // The column and row fields are required and checked in that order, while the value field may
    // stay blank; the first gap is marked and the table tab brought forward.
    for (QComboBox *box : {ui->boxCol, ui->boxRow})
        if (chosenId(box) == -1) {
            usefulFunctions::markInvalid(box, true);
            ui->tabWidget_FormProp->setCurrentWidget(ui->tabTableView);
            return true;
        }
    return false;
}

void modalLinkForm::writeTable()
{
    if (unknownTableType)
        return;
    // Writes back what loadTable reads; a choice added to one has to be added to the other, or
    // Save would lose it.
    formEdit.tableType = chosenId(ui->boxTableType);
    formEdit.columnFieldId = chosenId(ui->boxCol);
    formEdit.rowFieldId = chosenId(ui->boxRow);
    formEdit.valueFieldId = chosenId(ui->boxValue);
    formEdit.columnsAscending = ui->radio_ColumnSortAsc->isChecked();
    formEdit.rowsAscending = ui->radio_RowSortAsc->isChecked();
    formEdit.emptyColumnsShown = ui->radio_ColEmptyShow->isChecked();
    formEdit.emptyRowsShown = ui->radio_RowEmptyShow->isChecked();
    formEdit.valuesGrouped = ui->radio_ValueGroupYes->isChecked();
}
