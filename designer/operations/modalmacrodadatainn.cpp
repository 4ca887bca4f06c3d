/*
 * Edits an operation that sends a source field to a company-data service with two keys and spreads
 * the answer over several result fields. One table pairs each result box with the member it edits,
 * and filling, loading and writing all walk that table. The base class calls these steps: lists at
 * construction, field boxes when an object is chosen, then load and write.
 */
#include "designer/operations/modalmacrodadatainn.h"

#include "core/enums.h"
#include "designer/operations/macroservice.h"
#include "model/operations/omoperationdadatainn.h"
#include "ui_modalmacrodadatainn.h"

modalMacroDadataINN::modalMacroDadataINN(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationDadataINN), ui(new Ui::modalMacroDadataINN)
{
    ui->setupUi(this);
    emptyPrefixSample = QLatin1Char('Z');
    // Runs the virtual list and connection steps of this class, so setupUi() has to come first.
    buildFrame(widgetsOf(ui), {1}, false);
}

modalMacroDadataINN::~modalMacroDadataINN()
{
    delete ui;
}

omOperation *modalMacroDadataINN::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationDadataINN>(source, copying);
}

// Each pair holds a box and a pointer to an int member, not a value, so one table serves every
// operation. A pair added here is filled, loaded and saved without further code.
QList<QPair<QComboBox *, int omOperationDadataINN::*>> modalMacroDadataINN::resultBoxes() const
{
    using M = omOperationDadataINN;
    return {{ui->boxShortNameOPF, &M::shortNameOpf}, {ui->boxFullNameOPF, &M::fullNameOpf},
            {ui->boxShortName, &M::shortName},       {ui->boxOPFShort, &M::opfShort},
            {ui->boxKPP, &M::kpp},                   {ui->boxOGRN, &M::ogrn},
            {ui->boxAddressShort, &M::address},      {ui->boxAddressPostcode, &M::addressPostcode},
            {ui->boxPerson, &M::person},             {ui->boxPosition, &M::position}};
}

void modalMacroDadataINN::fillOwnLists()
{
    macroService::showSite(ui->labelWebServiceInfo, QStringLiteral("CompanyDataSite"));
    // Kept in the structure file, which the server and the clients read;
    // never shown.
    ui->editApiKey->setEchoMode(QLineEdit::Password);
    ui->editSecretKey->setEchoMode(QLineEdit::Password);
}

void modalMacroDadataINN::objectChosen(const omObject *object)
{
    // The source box keeps the object's field order; the result boxes are sorted by full name.
    fillFieldBox(ui->boxField, object, {Enums::FT_String, Enums::FT_Composite}, false, false);
    // One entry per field: two fields of one full name each keep their own.
    for (const auto &result : resultBoxes())
        fillFieldBox(result.first, object, {Enums::FT_String}, true, false);
}

void modalMacroDadataINN::connectOwn()
{
    connect(ui->btnApiKey, &QPushButton::clicked, this, &modalMacroDadataINN::btnApiKeyClicked);
}

void modalMacroDadataINN::btnApiKeyClicked()
{
    macroService::openPage(QStringLiteral("CompanyDataKeyPage"));
}

void modalMacroDadataINN::loadOwn()
{
    const auto *macro = working<omOperationDadataINN>();
    selectId(ui->boxField, macro->sourceFieldId);
    ui->editApiKey->setText(macro->apiKey);
    ui->editSecretKey->setText(macro->secretKey);
    // If shortNameOpf is 12, the first box moves to the entry carrying 12; when no entry carries
    // the id, the box stays where objectChosen() left it.
    for (const auto &result : resultBoxes())
        selectId(result.first, macro->*result.second);
    macroService::loadNotify(ui->radio_InformWhenError, ui->radio_InformAlways, macro->notify);
}

void modalMacroDadataINN::writeOwn()
{
    auto *macro = working<omOperationDadataINN>();
    macro->apiKey = ui->editApiKey->text().trimmed();
    macro->secretKey = ui->editSecretKey->text().trimmed();
    // The box offers mode 1 alone, so 1 is what a save stores.
    macro->runMode = currentId(ui->boxExecution);
    macro->sourceFieldId = currentId(ui->boxField);
    // A box left on its empty entry stores -1.
    for (const auto &result : resultBoxes())
        macro->*result.second = currentId(result.first);
    macro->notify = macroService::notify(ui->radio_InformWhenError);
}
