/*
 * Edits one final calculation on the dialog's own copy, calc. setPostCalc, used for a stored entry
 * after construction, fills the widgets and remembers the row; without it the row stays -1. Typing
 * in the name or prefix checks the pair against usedNames, and save checks once more, then copies
 * the widgets into calc, emits it and closes. The formula box has a formulaEditMenu, to which the
 * context menu, clipboard and insert slots forward.
 */
#include "designer/forms/modalresultformpostcalc.h"

#include "ui_modalresultformpostcalc.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/forms/entrynamecheck.h"
#include "designer/forms/formnamecheck.h"
#include "designer/modalframe.h"

#include <QAction>
#include <QKeySequence>

modalResultFormPostCalc::modalResultFormPostCalc(MainHost *mainWindow, const QStringList &usedNames)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalResultFormPostCalc>()), usedNames(usedNames)
{
    ui->setupUi(this);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->labelName, ui->labelDecimals, ui->labelComment, ui->labelTotal, ui->labelFormula})
        label->setText(trText(label->text()));
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_TotalAtBottom, ui->radio_TotalAddRow, ui->radio_TotalNo, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));

    ui->editName->setFocus();
    menu = new formulaEditMenu(ui->textFormula, this);
    // Qt emits this signal only while the box has the custom context menu policy; under another
    // policy formulaContextMenu would not run.
    connect(ui->textFormula, &QWidget::customContextMenuRequested, this,
            &modalResultFormPostCalc::formulaContextMenu);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalResultFormPostCalc::nameEdited);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalResultFormPostCalc::prefixEdited);

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormPostCalc::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalResultFormPostCalc::~modalResultFormPostCalc() = default;

void modalResultFormPostCalc::setPostCalc(const omFormResPostCalc *stored, int at)
{
    if (!stored)
        return;
    calc = *stored;
    editIdx = at;
    // Without this the stored entry would clash with its own name in usedNames and could not be
    // saved under it.
    usedNames = formNameCheck::takenWithout(usedNames, stored->fullName());
    ui->editPrefix->setText(calc.prefix);
    ui->editName->setText(calc.name);
    ui->spinDecimals->setValue(calc.decimals);
    // Any total other than 1 or 2 selects the button for no total, and save turns that button into
    // 0. A stored 7 would thus be shown as no total and saved as 0.
    if (calc.total == 1)
        ui->radio_TotalAtBottom->setChecked(true);
    else if (calc.total == 2)
        ui->radio_TotalAddRow->setChecked(true);
    else
        ui->radio_TotalNo->setChecked(true);
    ui->textFormula->setPlainText(calc.formula);
}

void modalResultFormPostCalc::nameEdited(const QString &)
{
    entryNameCheck::markTyped(ui->editPrefix, ui->editName, usedNames);
}

// Runs the same check as nameEdited, because the full name is built from both texts.
void modalResultFormPostCalc::prefixEdited(const QString &)
{
    entryNameCheck::markTyped(ui->editPrefix, ui->editName, usedNames);
}

void modalResultFormPostCalc::save()
{
    // On a refusal calc is left as it was and neither the signal nor accept follows.
    if (entryNameCheck::refusedAtSave(ui->editPrefix, ui->editName, usedNames))
        return;
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    calc.name = name;
    calc.prefix = prefix;
    calc.decimals = ui->spinDecimals->value();
    // The inverse of the choice in setPostCalc: 1 at the bottom, 2 as an added row, 0 for all
    // else.
    calc.total = ui->radio_TotalAtBottom->isChecked() ? 1 : ui->radio_TotalAddRow->isChecked() ? 2 : 0;
    calc.formula = ui->textFormula->toPlainText().trimmed();
    // Emitted before accept, so a directly connected receiver has finished before the dialog
    // closes. It gets a pointer to a member and must copy what it wants to keep.
    emit SaveResultPostCalc(&calc, editIdx);
    accept();
}

void modalResultFormPostCalc::formulaContextMenu(QPoint pos)
{
    // The position comes in the coordinates of the formula box and is passed on unconverted.
    menu->popup(pos);
}

void modalResultFormPostCalc::copyToClipboard()
{
    menu->copy();
}

void modalResultFormPostCalc::pasteFromClipboard()
{
    menu->paste();
}

void modalResultFormPostCalc::selectAll()
{
    menu->selectAll();
}

void modalResultFormPostCalc::insertSquareBrackets()
{
    menu->squareBrackets();
}

void modalResultFormPostCalc::insertFunction()
{
    // sender() is set only while the slot runs through a signal, so the inserted function depends
    // on the QAction that triggered it. After a direct call, or with a sender of another class,
    // the menu gets a null pointer.
    menu->insertFunction(qobject_cast<QAction *>(sender()));
}
