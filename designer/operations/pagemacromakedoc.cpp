/*
 * Shows a document operation's template and action after pageMacroFill has filled the shared rows;
 * with no operation, or neither object nor form, it leaves its own rows untouched.
 */
#include "designer/operations/pagemacromakedoc.h"

#include "core/trtext.h"
#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationdocument.h"
#include "ui_pagemacromakedoc.h"

pageMacroMakeDoc::pageMacroMakeDoc(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroMakeDoc)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
}

pageMacroMakeDoc::~pageMacroMakeDoc()
{
    delete ui;
}

void pageMacroMakeDoc::setOperation(const omOperationDocument *operation, const omObject *object, const omForm *form)
{
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    // The template name appears as stored; only the action word is translated.
    ui->lineTemplate->setText(operation->templateName);
    ui->lineAction->setText(operation->print ? trText(QStringLiteral("Print")) : trText(QStringLiteral("Open")));
}
