/*
 * Shows which field receives each part of the company data. setOperation lets pageMacroFill fill
 * the shared rows and goes on only if that succeeds, then turns each stored field id into a field
 * name. The button's click is passed on as the page's own signal, leaving navigation to the host.
 */
#include "designer/operations/pagemacrodadatainn.h"

#include "core/enums.h"
#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationdadatainn.h"
#include "ui_pagemacrodadatainn.h"

#include <utility>

pageMacroDadataINN::pageMacroDadataINN(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroDadataINN)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
    connect(ui->goto_ObjForm, &QPushButton::clicked, this, &pageMacroDadataINN::gotoObjFormClicked);
}

pageMacroDadataINN::~pageMacroDadataINN()
{
    delete ui;
}

void pageMacroDadataINN::setOperation(const omOperationDadataINN *operation, const omObject *object,
                                      const omForm *form)
{
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    // Each line is paired with the field id it shows, so a further part needs just one more entry.
    // An id with no matching field clears its line.
    const std::pair<QLineEdit *, int> rows[] = {
        {ui->lineField, operation->sourceFieldId},
        {ui->lineShortnameOPF, operation->shortNameOpf},
        {ui->lineFullnameOPF, operation->fullNameOpf},
        {ui->lineShortname, operation->shortName},
        {ui->lineOPFShort, operation->opfShort},
        {ui->lineKPP, operation->kpp},
        {ui->lineOGRN, operation->ogrn},
        {ui->lineAddress, operation->address},
        {ui->lineAddressPostcode, operation->addressPostcode},
        {ui->linePerson, operation->person},
        {ui->linePosition, operation->position},
    };
    for (const auto &row : rows)
        row.first->setText(pageMacroFill::fieldName(object, row.second));
    ui->lineNotify->setText(Enums::macroNotifyName(operation->notify));
}
