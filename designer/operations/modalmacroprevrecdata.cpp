/*
 * Edits an omOperationPrevRecData through three field boxes: the value to read, the link to match
 * and the field to fill. objectChosen refills the boxes for the chosen object, loadOwn selects the
 * stored ids in them, and writeOwn stores the ids selected by then. All three work on the
 * operation that working() returns.
 */
#include "designer/operations/modalmacroprevrecdata.h"

#include "core/enums.h"
#include "designer/fields/pageboxes.h"
#include "model/operations/omoperationprevrecdata.h"
#include "ui_modalmacroprevrecdata.h"

modalMacroPrevRecData::modalMacroPrevRecData(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationPrevRecData), ui(new Ui::modalMacroPrevRecData)
{
    ui->setupUi(this);
    buildFrame(widgetsOf(ui), {1, 4}, false);
}

modalMacroPrevRecData::~modalMacroPrevRecData()
{
    delete ui;
}

omOperation *modalMacroPrevRecData::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationPrevRecData>(source, copying);
}

void modalMacroPrevRecData::objectChosen(const omObject *object)
{
    // A calculated field can be read from the previous record, never filled.
    fillFieldBox(ui->boxFieldResult, object, {Enums::FT_Number, Enums::FT_String}, true, true);
    fillFieldBox(ui->boxField, object, {Enums::FT_Number, Enums::FT_String, Enums::FT_Calc}, true, true);
    // Another object's link fields never stay behind: without an object the
    // list keeps only its empty entry.
    fillFieldBox(ui->boxFieldDepends, object, {Enums::FT_Object}, false, true);
    // The stored source field is taken out of the link list, so it cannot be picked as its own
    // link. With source 7 found at row 3, row 3 goes; row 0, the empty entry, stays because only
    // rows above 0 are removed. A source of -1 skips the search.
    const int source = working<omOperationPrevRecData>()->sourceFieldId;
    const int row = source == -1 ? -1 : pageBoxes::findIntData(ui->boxFieldDepends, source);
    if (row > 0)
        ui->boxFieldDepends->removeItem(row);
}

void modalMacroPrevRecData::loadOwn()
{
    const auto *macro = working<omOperationPrevRecData>();
    selectId(ui->boxField, macro->sourceFieldId);
    selectId(ui->boxFieldDepends, macro->dependsFieldId);
    selectId(ui->boxFieldResult, macro->resultFieldId);
}

void modalMacroPrevRecData::writeOwn()
{
    auto *macro = working<omOperationPrevRecData>();
    macro->runMode = currentId(ui->boxExecution);
    macro->sourceFieldId = currentId(ui->boxField);
    macro->dependsFieldId = currentId(ui->boxFieldDepends);
    macro->resultFieldId = currentId(ui->boxFieldResult);
}
