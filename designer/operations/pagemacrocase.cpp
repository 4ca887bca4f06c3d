/*
 * Shows a declension operation in read-only rows: setOperation has pageMacroFill fill the shared
 * rows, then adds language, fields, case and notification as names instead of stored numbers.
 */
#include "designer/operations/pagemacrocase.h"

#include "core/enums.h"
#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationcase.h"
#include "ui_pagemacrocase.h"

pageMacroCase::pageMacroCase(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroCase)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
    connect(ui->goto_ObjForm, &QPushButton::clicked, this, &pageMacroCase::gotoObjFormClicked);
}

pageMacroCase::~pageMacroCase()
{
    delete ui;
}

void pageMacroCase::setOperation(const omOperationCase *operation, const omObject *object, const omForm *form)
{
    // False also covers a null operation, so this check has to precede the reads below. The object
    // may still be null afterwards, when only a form was given.
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    ui->lineLanguage->setText(Enums::languageName(QLocale::Language(operation->declensionLanguage)));
    ui->lineField->setText(pageMacroFill::fieldName(object, operation->sourceFieldId));
    ui->lineCase->setText(Enums::declensionCaseName(operation->grammaticalCase));
    ui->lineFieldResult->setText(pageMacroFill::fieldName(object, operation->resultFieldId));
    ui->lineNotify->setText(Enums::macroNotifyName(operation->notify));
}
