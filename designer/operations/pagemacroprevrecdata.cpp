/*
 * Fills a form with the three field names of one operation and passes its go-to click on as a
 * signal. The operation stores its fields as ids, so setOperation resolves them against the object
 * it is given.
 */
#include "designer/operations/pagemacroprevrecdata.h"

#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationprevrecdata.h"
#include "ui_pagemacroprevrecdata.h"

pageMacroPrevRecData::pageMacroPrevRecData(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroPrevRecData)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
    connect(ui->goto_ObjForm, &QPushButton::clicked, this, &pageMacroPrevRecData::gotoObjFormClicked);
}

pageMacroPrevRecData::~pageMacroPrevRecData()
{
    delete ui;
}

void pageMacroPrevRecData::setOperation(const omOperationPrevRecData *operation, const omObject *object,
                                        const omForm *form)
{
    // The page's own rows are written only after the common ones succeeded; on false they keep the
    // texts they had.
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    ui->lineSourceField->setText(pageMacroFill::fieldName(object, operation->sourceFieldId));
    ui->lineSourceDepends->setText(pageMacroFill::fieldName(object, operation->dependsFieldId));
    ui->lineResultField->setText(pageMacroFill::fieldName(object, operation->resultFieldId));
}
