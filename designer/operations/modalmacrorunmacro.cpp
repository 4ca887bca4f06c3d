/*
 * Edits an omOperationRunMacro, which pairs a field with the operation to run. The operation list
 * comes from the pane in fillOwnLists, the field list from the chosen object in objectChosen;
 * loadOwn then selects the stored ids and writeOwn reads them back. Run mode and tabs are on show
 * but locked.
 */
#include "designer/operations/modalmacrorunmacro.h"

#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "model/operations/omoperationrunmacro.h"
#include "ui_modalmacrorunmacro.h"
#include "widgets/multibox.h"

modalMacroRunMacro::modalMacroRunMacro(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationRunMacro), ui(new Ui::modalMacroRunMacro)
{
    ui->setupUi(this);
    buildFrame(widgetsOf(ui), {6}, false);
    // Offered on every tab, yet the tabs are kept as chosen.
    ui->boxExecution->setEnabled(false);
    ui->labelTabs->setEnabled(false);
    tabsBox->setEnabled(false);
}

modalMacroRunMacro::~modalMacroRunMacro()
{
    delete ui;
}

omOperation *modalMacroRunMacro::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationRunMacro>(source, copying);
}

void modalMacroRunMacro::fillOwnLists()
{
    ui->boxMacro->addItem(QString(), -1);
    // Running a chain or a document from a field edit is not offered.
    QList<QPair<QString, int>> others;
    // Skipping the type edited here also keeps an operation from naming itself, so neither a chain
    // nor a loop of these operations can be picked.
    for (const omOperation *macro : qAsConst(pane->macros))
        if (macro->type != Enums::Macro_RunMacro && macro->type != Enums::Macro_Document)
            others.append({macro->fullName(), macro->id});
    addSorted(ui->boxMacro, others, QIcon());
}

void modalMacroRunMacro::objectChosen(const omObject *object)
{
    fillFieldBox(ui->boxField, object, {Enums::FT_Radio, Enums::FT_Object, Enums::FT_String, Enums::FT_Number}, true,
                 false);
}

void modalMacroRunMacro::loadOwn()
{
    const auto *macro = working<omOperationRunMacro>();
    selectId(ui->boxField, macro->fieldId);
    selectId(ui->boxMacro, macro->macroId);
}

void modalMacroRunMacro::writeOwn()
{
    auto *macro = working<omOperationRunMacro>();
    // The box is disabled, but a disabled box keeps its current entry, so its id can still be
    // read.
    macro->runMode = currentId(ui->boxExecution);
    macro->fieldId = currentId(ui->boxField);
    macro->macroId = currentId(ui->boxMacro);
}
