/*
 * Edits one result field on the dialog's own copy, field. The constructor decides by the result
 * type whether the date box or the period box is filled and enabled, and setField then loads a
 * stored field into the widgets. Each typed change to name or prefix is checked against usedNames,
 * and save repeats the check before it writes anything to field. An accepted field goes out by
 * signal before the dialog closes; a refused one leaves the dialog open.
 */
#include "designer/forms/modalresultformfield.h"

#include "ui_modalresultformfield.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/entrynamecheck.h"
#include "designer/forms/formnamecheck.h"
#include "designer/modalframe.h"

#include <QKeySequence>

namespace {
// Replaces each text by the translation of itself, so it has to run after setupUi has put the
// source texts in place.
void translate(Ui::modalResultFormField &ui, QWidget *dialog)
{
    dialog->setWindowTitle(trText(dialog->windowTitle()));
    ui.tabWidget->setTabText(0, trText(ui.tabWidget->tabText(0)));
    for (QLabel *label : {ui.labelName, ui.labelDecimals, ui.labelComment, ui.labelInList, ui.labelTotal,
                          ui.labelCalculate, ui.labelDate, ui.labelPeriod})
        label->setText(trText(label->text()));
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui.radio_InListShow, ui.radio_InListHide, ui.radio_TotalAtBottom, ui.radio_TotalAddRow, ui.radio_TotalNo,
             ui.ctrl_Save, ui.ctrl_Cancel})
        button->setText(trText(button->text()));
}

void selectData(QComboBox *box, int value)
{
    const int at = box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
}
} // namespace

modalResultFormField::modalResultFormField(MainHost *mainWindow, const QStringList &usedNames, int resultType,
                                           bool edit)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalResultFormField>()), usedNames(usedNames), isEdit(edit)
{
    ui->setupUi(this);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    translate(*ui, this);
    ui->editName->setFocus();

    // Result type 2 offers date conditions 1 to 5, type 3 period ranges 1 to 3, each number being
    // the item's data. With another type both boxes get no items here. The first item added
    // becomes current, so a new field of type 2 starts with condition 1.
    if (resultType == 2) {
        for (int condition = 1; condition <= 5; ++condition)
            ui->boxDate->addItem(Enums::dateConditionName(condition), condition);
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelCalculate), static_cast<QWidget *>(ui->labelDate),
                                static_cast<QWidget *>(ui->boxDate)})
            widget->setEnabled(true);
    } else if (resultType == 3) {
        for (int range = 1; range <= 3; ++range)
            ui->boxPeriod->addItem(Enums::periodRangeName(range), range);
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelCalculate), static_cast<QWidget *>(ui->labelPeriod),
                                static_cast<QWidget *>(ui->boxPeriod)})
            widget->setEnabled(true);
    }

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalResultFormField::nameEdited);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalResultFormField::prefixEdited);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormField::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalResultFormField::~modalResultFormField() = default;

void modalResultFormField::setField(const omFormResResField *stored)
{
    if (!stored)
        return;
    field = *stored;
    // The field's own name has to leave the list, or saving it unchanged would be refused as a
    // duplicate of itself.
    usedNames = formNameCheck::takenWithout(usedNames, stored->fullName());
    // setText does not emit textEdited, so loading the texts does not run the name check.
    ui->editPrefix->setText(field.prefix);
    ui->editName->setText(field.name);
    ui->spinDecimals->setValue(field.decimals);
    (field.inList ? ui->radio_InListShow : ui->radio_InListHide)->setChecked(true);
    // A total outside 0-2 leaves every total button unchecked.
    ui->radio_TotalNo->setAutoExclusive(false);
    ui->radio_TotalAtBottom->setAutoExclusive(false);
    ui->radio_TotalAddRow->setAutoExclusive(false);
    // Qt ignores unchecking the checked button of an auto-exclusive group, hence the switch-off
    // above. A stored total of 5 makes all three tests false and clears all three buttons; a save
    // without a new choice then writes 0.
    ui->radio_TotalNo->setChecked(field.total == 0);
    ui->radio_TotalAtBottom->setChecked(field.total == 1);
    ui->radio_TotalAddRow->setChecked(field.total == 2);
    // From here on a click on one total button unchecks the others again.
    ui->radio_TotalNo->setAutoExclusive(true);
    ui->radio_TotalAtBottom->setAutoExclusive(true);
    ui->radio_TotalAddRow->setAutoExclusive(true);
    // The box that does not belong to the result type has no items, so its lookup finds nothing.
    // For type 2 and dateSign 4, the date box goes to index 3 and the period box stays as it is.
    selectData(ui->boxDate, field.dateSign);
    selectData(ui->boxPeriod, field.periodMode);
}

void modalResultFormField::nameEdited(const QString &)
{
    entryNameCheck::markTyped(ui->editPrefix, ui->editName, usedNames);
}

// The prefix is part of the full name, so a change to it can cause or end a clash just as a change
// to the name can.
void modalResultFormField::prefixEdited(const QString &)
{
    entryNameCheck::markTyped(ui->editPrefix, ui->editName, usedNames);
}

void modalResultFormField::save()
{
    // A refusal returns before the first assignment, so field still holds what was loaded.
    if (entryNameCheck::refusedAtSave(ui->editPrefix, ui->editName, usedNames))
        return;
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    field.name = name;
    field.prefix = prefix;
    field.decimals = ui->spinDecimals->value();
    field.inList = ui->radio_InListShow->isChecked();
    field.total = ui->radio_TotalAtBottom->isChecked() ? 1 : ui->radio_TotalAddRow->isChecked() ? 2 : 0;
    // A disabled box is not read: the copy keeps its stored dateSign, and likewise periodMode
    // below, when the result type does not use it.
    if (ui->boxDate->isEnabled())
        field.dateSign = ui->boxDate->currentData().toInt();
    if (ui->boxPeriod->isEnabled())
        field.periodMode = ui->boxPeriod->currentData().toInt();
    // The receiver gets the address of a member, valid only while the dialog lives. isEdit is
    // passed back just as the constructor received it.
    emit SaveResultField(&field, isEdit);
    accept();
}
