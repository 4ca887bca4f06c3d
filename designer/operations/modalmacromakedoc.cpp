#include "designer/operations/modalmacromakedoc.h"

#include "formula/usefulfunctions.h"
#include "model/operations/omoperationdocument.h"
#include "ui_modalmacromakedoc.h"

#include <QLineEdit>

modalMacroMakeDoc::modalMacroMakeDoc(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationDocument), ui(new Ui::modalMacroMakeDoc)
{
    ui->setupUi(this);
    // The placeholder is shown as it stands, untranslated.
    buildFrame(widgetsOf(ui), {2}, false);
}

modalMacroMakeDoc::~modalMacroMakeDoc()
{
    delete ui;
}

omOperation *modalMacroMakeDoc::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationDocument>(source, copying);
}

void modalMacroMakeDoc::connectOwn()
{
    connect(ui->editTemplate, &QLineEdit::textEdited, this,
            [this] { usefulFunctions::markInvalid(ui->editTemplate, false); });
}

void modalMacroMakeDoc::loadOwn()
{
    const auto *macro = working<omOperationDocument>();
    ui->editTemplate->setText(macro->templateName);
    ui->boxActionType->setCurrentIndex(macro->print ? 1 : 0);
}

bool modalMacroMakeDoc::checkOwn()
{
    // The name is joined to the template folder when the document is made:
    // only a plain file name stays inside it.
    const bool safe = omOperationDocument::isSafeTemplateName(ui->editTemplate->text().trimmed());
    usefulFunctions::markInvalid(ui->editTemplate, !safe);
    if (!safe)
        ui->editTemplate->setFocus(Qt::OtherFocusReason);
    return safe;
}

void modalMacroMakeDoc::writeOwn()
{
    // The run mode stays as loaded: a document is always made while viewing.
    auto *macro = working<omOperationDocument>();
    macro->templateName = ui->editTemplate->text().trimmed();
    macro->print = ui->boxActionType->currentIndex() == 1;
}
