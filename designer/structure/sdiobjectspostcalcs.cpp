// The final calculations of a result form on the result page.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/modalresultformpostcalc.h"
#include "designer/structure/panedialog.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrespostcalc.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>

// Lists, adds, edits, deletes and reorders the final calculations of the selected result form,
// with a table row number doubling as the index in form->postCalcs. The actions take the form from
// the current selection and do nothing when it is not a result form. Adding and editing both open
// a dialog whose SaveResultPostCalc signal leads to one save slot. A change goes into the model
// first, then through saveStructure, and the table follows only when that succeeds.
omFormRes *sdiObjects::currentResultForm() const
{
    omForm *form = formById(selectedId);
    return form && form->type == Enums::Form_Result ? static_cast<omFormRes *>(form) : nullptr;
}

// Rebuilds the whole table; a null form leaves it empty. A row outside the table, such as 0 after
// the last entry was deleted, selects nothing.
void sdiObjects::fillPostCalcs(omFormRes *form, int row)
{
    QTableWidget *table = ui->tbl_FormResultPostCalcs;
    table->clearContents();
    table->setRowCount(0);
    if (!form)
        return;
    table->setRowCount(form->postCalcs.size());
    for (int r = 0; r < form->postCalcs.size(); ++r) {
        const omFormResPostCalc *calc = form->postCalcs.at(r).data();
        // A null entry leaves a blank row instead of being dropped, so later rows still match
        // their indexes in postCalcs.
        if (!calc)
            continue;
        table->setItem(r, 0, new QTableWidgetItem(calc->fullName()));
        auto *decimals = new QTableWidgetItem(QString::number(calc->decimals));
        decimals->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, 1, decimals);
        auto *total = new QTableWidgetItem;
        if (calc->total != 0)
            total->setIcon(QIcon(Str::okIcon()));
        table->setItem(r, 2, total);
        table->setItem(r, 3, new QTableWidgetItem(calc->formula));
    }
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
    table->resizeColumnsToContents();
}

void sdiObjects::deleteFormResultPostCalc()
{
    QTableWidget *table = ui->tbl_FormResultPostCalcs;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    omFormRes *form = currentResultForm();
    if (selected.isEmpty() || !form || !mw)
        return;
    const int row = selected.first()->row();
    if (row < 0 || row >= form->postCalcs.size())
        return;
    if (mw->question(trText(QStringLiteral("Confirmation")), trText(QStringLiteral("Delete calculation field?")),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    form->postCalcs.removeAt(row);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    fillPostCalcs(form, 0);
}

void sdiObjects::formResultPostCalcContextMenu(const QPoint &pos)
{
    QTableWidget *table = ui->tbl_FormResultPostCalcs;
    // The menu opens only over a cell that has an item. Both itemAt and the position are in
    // viewport coordinates, hence the mapping from the viewport and not from the table.
    if (table->itemAt(pos))
        menuPostCalc->popup(table->viewport()->mapToGlobal(pos));
}

void sdiObjects::addFormResultPostCalc()
{
    omFormRes *form = currentResultForm();
    const omObject *object = form ? objById(form->objId) : nullptr;
    if (!object)
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormPostCalc(mw, omFormRes::usedNames(form, object));
    connect(dialog, &modalResultFormPostCalc::SaveResultPostCalc, this, &sdiObjects::saveFormResultPostCalc);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::editFormResultPostCalc()
{
    const QList<QTableWidgetItem *> selected = ui->tbl_FormResultPostCalcs->selectedItems();
    omFormRes *form = currentResultForm();
    const omObject *object = form ? objById(form->objId) : nullptr;
    if (selected.isEmpty() || !object)
        return;
    const int row = selected.first()->row();
    // The row comes from the table, so it is checked against the list before at() is used, and a
    // null entry cannot be edited.
    if (row < 0 || row >= form->postCalcs.size() || !form->postCalcs.at(row))
        return;
    dialogOpen = true;
    auto *dialog = new modalResultFormPostCalc(mw, omFormRes::usedNames(form, object));
    dialog->setPostCalc(form->postCalcs.at(row).data(), row);
    connect(dialog, &modalResultFormPostCalc::SaveResultPostCalc, this, &sdiObjects::saveFormResultPostCalc);
    runDialog(mw, dialogOpen, dialog);
}

// Takes the result of both dialogs: editIdx -1 appends, while 0 up to size - 1 replaces that
// entry.
void sdiObjects::saveFormResultPostCalc(omFormResPostCalc *calc, int editIdx)
{
    omFormRes *form = currentResultForm();
    if (!form || !calc || editIdx < -1 || editIdx >= form->postCalcs.size())
        return;
    // The list gets its own copy, so it does not depend on how long the object behind calc lives.
    const omFormResPostCalc::Ptr stored(new omFormResPostCalc(*calc));
    if (editIdx == -1)
        form->postCalcs.append(stored);
    else
        form->postCalcs[editIdx] = stored;
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    // Selects the entry just saved: appending to three entries makes the size 4 and selects row 3.
    fillPostCalcs(form, editIdx == -1 ? form->postCalcs.size() - 1 : editIdx);
}

void sdiObjects::movePostCalc(int step)
{
    QTableWidget *table = ui->tbl_FormResultPostCalcs;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    const int target = row + step;
    omFormRes *form = currentResultForm();
    // Stops a move past either end: row 0 with step -1 gives target -1. Both indexes must also
    // exist in postCalcs, because move() requires valid positions.
    if (target < 0 || target >= table->rowCount() || !form || row >= form->postCalcs.size()
        || target >= form->postCalcs.size())
        return;
    form->postCalcs.move(row, target);
    if (!saveStructure())
        return;
    exchangeRows(table, row, target);
}

void sdiObjects::moveFormResultPostCalcUp()
{
    movePostCalc(-1);
}

void sdiObjects::moveFormResultPostCalcDown()
{
    movePostCalc(1);
}
