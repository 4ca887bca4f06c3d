// The result fields of a result form and their calculations on the result page.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/modalresultformcalc.h"
#include "designer/forms/modalresultformfield.h"
#include "designer/structure/panedialog.h"
#include "model/fields/omfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Every cell made here carries the field id in Qt::UserRole, so whichever cell of a row is
// selected first is enough to find the field.
QTableWidgetItem *cell(const QString &text, int id, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, id);
    item->setTextAlignment(int(align));
    return item;
}

// The id carried by the first selected cell of the result-field table.
bool selectedResultFieldId(const QTableWidget *table, int &id)
{
    // With no selection id keeps the caller's value; with one, the result tells whether the cell
    // held a readable number. Callers must check the result before using id.
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return false;
    bool ok = false;
    id = selected.first()->data(Qt::UserRole).toInt(&ok);
    return ok;
}

int selectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// A result type "for a date" offers the date condition unless the result
// field counts all dates; the other types unless it is the plain total.
bool dateConditionEnabled(int resultType, const omFormResResField *field)
{
    // Type 2 needs the field: a null field or a dateSign of 1 gives false, a dateSign of 0 gives
    // true. For the other types the field is not read, so null is accepted.
    if (resultType == 2)
        return field && field->dateSign != 1;
    return resultType != 1;
}

QString fieldName(const omObject *object, int fieldId)
{
    // A missing object or field gives an empty text, so a calculation that refers to one can still
    // be listed.
    const omField *field = object ? object->field(fieldId) : nullptr;
    return field ? field->fullName() : QString();
}
} // namespace

// --- tables

void sdiObjects::fillResultFields(omFormRes *form, const QString &fullName)
{
    // Rebuilds the result-field table and empties the calculation table, whose rows belong to the
    // field selected before. The field named fullName is selected, or the first row when the name
    // is empty.
    QTableWidget *table = ui->tbl_FormResultFieldsRes;
    // selectedResultFieldChanged returns at once while this flag is set, so it does not work on a
    // half-filled table.
    fillingMacros = true;
    table->clearContents();
    table->setRowCount(0);
    ui->tbl_FormResultFieldsCalc->clearContents();
    ui->tbl_FormResultFieldsCalc->setRowCount(0);
    if (!form) {
        // The flag must be cleared on this early way out too, or later selection changes would be
        // ignored.
        fillingMacros = false;
        return;
    }
    // Column 4 holds the date condition and belongs to type 2, column 5 the period range and
    // belongs to type 3. Other types show neither.
    table->setColumnHidden(4, form->resultType != 2);
    table->setColumnHidden(5, form->resultType != 3);
    table->setRowCount(form->resultFields.size());
    int chosen = -1;
    for (int r = 0; r < form->resultFields.size(); ++r) {
        const omFormResResField *field = form->resultFields.at(r).data();
        // The row of a null field stays blank, which keeps row numbers equal to indexes in
        // resultFields; moveResultField relies on that.
        if (!field)
            continue;
        const int id = field->id;
        table->setItem(r, 0, cell(field->fullName(), id));
        table->setItem(r, 1, cell(QString::number(field->decimals), id, Qt::AlignRight | Qt::AlignVCenter));
        table->setItem(r, 2, cell(Enums::showHideText(field->inList), id, Qt::AlignCenter));
        QTableWidgetItem *total = cell(QString(), id);
        if (field->total != 0)
            total->setIcon(QIcon(Str::okIcon()));
        table->setItem(r, 3, total);
        table->setItem(r, 4, cell(form->resultType == 2 ? Enums::dateConditionName(field->dateSign) : QString(), id));
        table->setItem(r, 5, cell(form->resultType == 3 ? Enums::periodRangeName(field->periodMode) : QString(), id));
        // The first match wins. With the fields Sum and Count, the name Count sets chosen to 1,
        // and an unknown name leaves -1, so no row is selected.
        if (chosen < 0 && (fullName.isEmpty() ? r == 0 : field->fullName() == fullName))
            chosen = r;
    }
    if (chosen >= 0)
        table->selectRow(chosen);
    fillingMacros = false;
    table->resizeColumnsToContents();
}

// Lists the calculations of one result field and selects the given row if it exists. A null field
// just leaves the table empty.
void sdiObjects::fillResultCalcs(int resultType, omFormResResField *field, int row)
{
    QTableWidget *table = ui->tbl_FormResultFieldsCalc;
    table->clearContents();
    table->setRowCount(0);
    table->setColumnHidden(4, resultType == 1);
    if (!field)
        return;
    table->setRowCount(field->calcs.size());
    bool anyCondition = false;
    bool anyDate = false;
    for (int r = 0; r < field->calcs.size(); ++r) {
        const omFormResResFieldCalc *calc = field->calcs.at(r).data();
        if (!calc)
            continue;
        const omObject *object = objById(calc->objId);
        const QString source = object ? object->fullName() : QString();
        // Joins the source object and its link field, for instance Orders.Customer. An object that
        // is not found leaves only the dot.
        table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("%1.%2").arg(source, fieldName(object, calc->linkFieldId))));
        table->setItem(r, 1, new QTableWidgetItem(fieldName(object, calc->sumFieldId)));
        auto *sign = new QTableWidgetItem;
        sign->setIcon(QIcon(calc->plus ? QStringLiteral(":/tool/img/tool/plus.png")
                                       : QStringLiteral(":/tool/img/tool/minus.png")));
        sign->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, 2, sign);
        table->setItem(r, 3, new QTableWidgetItem(calc->condition));
        table->setItem(r, 4, new QTableWidgetItem(calc->dateField));
        // Notes whether at least one calculation has a condition or a date field, which decides
        // below if those columns are worth showing.
        anyCondition = anyCondition || !calc->condition.isEmpty();
        anyDate = anyDate || !calc->dateField.isEmpty();
    }
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
    table->resizeColumnsToContents();
    // The fixed width for the sign icon has to come after the resize to contents, which would
    // overwrite it.
    table->setColumnWidth(2, 32);
    table->setColumnHidden(3, !anyCondition);
    // For type 1 the column was hidden at the start and must stay so, even if a calculation has a
    // date field. For the other types it is shown only when some date field is filled.
    if (!table->isColumnHidden(4))
        table->setColumnHidden(4, !anyDate);
}

void sdiObjects::selectedResultFieldChanged()
{
    // Ignores selection changes caused by fillResultFields while it rebuilds the table.
    if (fillingMacros)
        return;
    int id = -1;
    const bool selected = selectedResultFieldId(ui->tbl_FormResultFieldsRes, id);
    // The button follows the selection itself, so it is updated before the early return and is
    // also switched off when nothing is selected.
    btnResCalcAdd->setEnabled(!ui->tbl_FormResultFieldsRes->selectedItems().isEmpty());
    omFormRes *form = currentResultForm();
    if (!selected || !form)
        return;
    // If no field has this id, the null pointer makes fillResultCalcs clear the table, so the
    // calculations of another field do not remain on view.
    fillResultCalcs(form->resultType, form->resultFieldById(id).data(), 0);
}

void sdiObjects::selectedResultCalcChanged()
{
    btnResCalcEdit->setEnabled(!ui->tbl_FormResultFieldsCalc->selectedItems().isEmpty());
}

// Swaps two table rows without a refill, after the caller has already moved the entries in the
// model. Callers pass row numbers that exist in the table.
void sdiObjects::exchangeRows(QTableWidget *table, int row, int target)
{
    // Signals of the table are held back until the end of the method, so no slot sees a row with
    // its items taken out. Callers that depend on the selection signal must do that work
    // themselves.
    const QSignalBlocker blocker(table);
    const QList<QTableWidgetItem *> moved = takeRowItems(table, row);
    // The second row is also taken before the first is refilled, so that neither set of items is
    // displaced by the other.
    const QList<QTableWidgetItem *> other = takeRowItems(table, target);
    putRowItems(table, row, other, false);
    table->clearSelection();
    putRowItems(table, target, moved, true);
}

// --- result fields

void sdiObjects::addFormResultField()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? objById(form->objId) : nullptr;
    if (!object)
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormField(mw, omFormRes::usedNames(form, object),
                                            form->resultType, false);
    connect(dialog, &modalResultFormField::SaveResultField, this, &sdiObjects::saveFormResultField);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::editFormResultField()
{
    int id = -1;
    if (!selectedResultFieldId(ui->tbl_FormResultFieldsRes, id))
        return;
    omFormRes *form = currentResultForm();
    const omObject *object = form ? objById(form->objId) : nullptr;
    // object is set only when form is, so the form is not null where it is used here. A missing
    // object gives an empty pointer and ends the edit.
    const omFormResResField::Ptr field = object ? form->resultFieldById(id) : omFormResResField::Ptr();
    if (!field)
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormField(mw, omFormRes::usedNames(form, object),
                                            form->resultType, true);
    dialog->setField(field.data());
    connect(dialog, &modalResultFormField::SaveResultField, this, &sdiObjects::saveFormResultField);
    runDialog(mw, dialogOpen, dialog);
}

// Stores the outcome of the add and edit dialogs. An edit replaces the field with the same id;
// otherwise the field gets a new id and goes to the end.
void sdiObjects::saveFormResultField(omFormResResField *field, bool edit)
{
    omFormRes *form = currentResultForm();
    if (!form || !field)
        return;
    // The form keeps a clone, so the dialog's own field object is not shared with the model.
    const omFormResResField::Ptr stored = omFormResResField::clone(*field);
    if (edit) {
        int at = -1;
        // The signal brings no row, so the place is found by id, which still fits if the order has
        // changed. Null entries are passed over.
        for (int i = 0; i < form->resultFields.size(); ++i)
            if (form->resultFields.at(i) && form->resultFields.at(i)->id == field->id) {
                at = i;
                break;
            }
        if (at < 0)
            return;
        form->resultFields[at] = stored;
    } else {
        // The id is set here, whatever the dialog sent: with the counter at 5 the field gets 5 and
        // the next one 6.
        stored->id = form->resultIdCounter++;
        form->resultFields.append(stored);
    }
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    // Selects the stored field by its name, which after an edit may differ from the one shown
    // before.
    fillResultFields(form, stored->fullName());
}

void sdiObjects::deleteFormResultField()
{
    int id = -1;
    omFormRes *form = currentResultForm();
    if (!selectedResultFieldId(ui->tbl_FormResultFieldsRes, id) || !form || id == -1 || !mw)
        return;
    // The shared pointer keeps the field alive through the question and the removal, and removeOne
    // finds the entry by comparing pointers.
    const omFormResResField::Ptr field = form->resultFieldById(id);
    if (!field)
        return;
    if (mw->question(trText(QStringLiteral("Field deletion")),
                     trText(QStringLiteral("Delete field <b>%1</b>?")).arg(field->fullName()),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    form->resultFields.removeOne(field);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    // The empty name asks for the first row to be selected, as the deleted field's name no longer
    // exists.
    fillResultFields(form, QString());
}

void sdiObjects::moveResultField(int step)
{
    QTableWidget *table = ui->tbl_FormResultFieldsRes;
    const int row = selectedRow(table);
    const int target = row + step;
    omFormRes *form = currentResultForm();
    // Rejects steps beyond the ends, such as row 2 of 3 moved by 1 to target 3, and checks the
    // list as well as the table since both are changed below.
    if (row < 0 || target < 0 || target >= table->rowCount() || !form || row >= form->resultFields.size()
        || target >= form->resultFields.size())
        return;
    form->resultFields.move(row, target);
    if (!saveStructure())
        return;
    // The calculations follow once, for the moved row.
    exchangeRows(table, row, target);
    // exchangeRows blocks the table's signals, so the calculations are refreshed by a direct call.
    selectedResultFieldChanged();
}

void sdiObjects::moveFormResultFieldUp()
{
    moveResultField(-1);
}

void sdiObjects::moveFormResultFieldDown()
{
    moveResultField(1);
}

void sdiObjects::formResultFieldContextMenu(const QPoint &pos)
{
    QTableWidget *table = ui->tbl_FormResultFieldsRes;
    if (table->itemAt(pos))
        menuResField->popup(table->viewport()->mapToGlobal(pos));
}

// --- calculations

void sdiObjects::addFormResultCalc()
{
    int id = -1;
    omFormRes *form = currentResultForm();
    if (!selectedResultFieldId(ui->tbl_FormResultFieldsRes, id) || !form)
        return;
    const omFormResResField::Ptr field = form->resultFieldById(id);
    // Only type 2 needs the field at this point, because dateConditionEnabled then looks at its
    // dateSign. The other types go on with the id alone.
    if (form->resultType == 2 && !field)
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormCalc(this, form->objId, id, dateConditionEnabled(form->resultType, field.data()));
    connect(dialog, &modalResultFormCalc::SaveResultCalc, this, &sdiObjects::saveFormResultCalc);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::editFormResultCalc()
{
    int id = -1;
    const int row = selectedRow(ui->tbl_FormResultFieldsCalc);
    omFormRes *form = currentResultForm();
    // Editing needs a selection in both tables: the upper one gives the field id, the calculation
    // table the row within that field.
    if (!selectedResultFieldId(ui->tbl_FormResultFieldsRes, id) || row < 0 || !form)
        return;
    const omFormResResField::Ptr field = form->resultFieldById(id);
    if (!field || row >= field->calcs.size() || !field->calcs.at(row))
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormCalc(this, form->objId, id, dateConditionEnabled(form->resultType, field.data()));
    dialog->setCalc(field->calcs.at(row).data(), row);
    connect(dialog, &modalResultFormCalc::SaveResultCalc, this, &sdiObjects::saveFormResultCalc);
    runDialog(mw, dialogOpen, dialog);
}

// Finds the field by the id that comes with the signal and not by the selected row. The form,
// however, is still the one selected now. editIdx -1 appends a calculation, and a valid index
// replaces one.
void sdiObjects::saveFormResultCalc(int resFieldId, omFormResResFieldCalc *calc, int editIdx)
{
    omFormRes *form = currentResultForm();
    const omFormResResField::Ptr field = form ? form->resultFieldById(resFieldId) : omFormResResField::Ptr();
    if (!field || !calc || editIdx < -1 || editIdx >= field->calcs.size())
        return;
    // Stores a copy, so the calculation in the model is separate from the object passed in.
    const omFormResResFieldCalc::Ptr stored(new omFormResResFieldCalc(*calc));
    if (editIdx == -1)
        field->calcs.append(stored);
    else
        field->calcs[editIdx] = stored;
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    // After an append to two calculations the size is 3 and row 2 is selected; after an edit the
    // same row stays selected.
    fillResultCalcs(form->resultType, field.data(), editIdx == -1 ? field->calcs.size() - 1 : editIdx);
}

void sdiObjects::deleteFormResultCalc()
{
    int id = -1;
    const int row = selectedRow(ui->tbl_FormResultFieldsCalc);
    omFormRes *form = currentResultForm();
    if (!selectedResultFieldId(ui->tbl_FormResultFieldsRes, id) || row < 0 || !form || !mw)
        return;
    const omFormResResField::Ptr field = form->resultFieldById(id);
    // Checked before the question, so the user is not asked about a row that has no calculation
    // behind it.
    if (!field || row >= field->calcs.size())
        return;
    if (mw->question(trText(QStringLiteral("Confirmation")), trText(QStringLiteral("Delete calculation field?")),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    field->calcs.removeAt(row);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    // Goes back to the first calculation; if none is left, row 0 does not exist and nothing is
    // selected.
    fillResultCalcs(form->resultType, field.data(), 0);
}

void sdiObjects::formResultCalcContextMenu(const QPoint &pos)
{
    QTableWidget *table = ui->tbl_FormResultFieldsCalc;
    // A click on the empty area below the rows finds no item and opens no menu.
    if (table->itemAt(pos))
        menuResCalc->popup(table->viewport()->mapToGlobal(pos));
}
