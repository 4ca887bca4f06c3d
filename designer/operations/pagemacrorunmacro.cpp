/*
 * Shows the field and the target of an operation that runs another one. The target's name arrives
 * as a finished text, because the operation holds only the target's id and this page has no
 * structure pane to look it up in.
 */
#include "designer/operations/pagemacrorunmacro.h"

#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationrunmacro.h"
#include "ui_pagemacrorunmacro.h"

pageMacroRunMacro::pageMacroRunMacro(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroRunMacro)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
}

pageMacroRunMacro::~pageMacroRunMacro()
{
    delete ui;
}

void pageMacroRunMacro::setOperation(const omOperationRunMacro *operation, const omObject *object, const omForm *form,
                                     const QString &targetName)
{
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    ui->lineSourceField->setText(pageMacroFill::fieldName(object, operation->fieldId));
    ui->lineMacro->setText(targetName);
}
