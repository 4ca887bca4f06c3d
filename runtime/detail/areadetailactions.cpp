// The detail card's operation buttons and its single-SMS sending.
#include "runtime/detail/areadetail.h"

#include "core/mainhost.h"
#include "model/fields/omsmsfield.h"
#include "model/operations/omoperation.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detailsmssending.h"

#include <QVBoxLayout>

void areaDetail::buildOperationButtons()
{
    // Operations not bound to an object form pass whatever their objFormId. A bound one passes
    // only when that id is this card's object.
    const auto belongs = [this](const omOperation *operation) {
        return !operation->isBoundToObjForm() || operation->objFormId == objId;
    };
    const QMap<int, QList<omOperation *>> byTab = detailActions::operationsByTab(mainWindow, belongs);
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        ctrlMacros *panel = detailActions::makeOperationPanel(it.key(), it.value(), projectImages, this);
        connect(panel, &ctrlMacros::MacroClicked, this, &areaDetail::macroClicked);
        panel->styleButtons();
        // A tab key outside 1 to 8 falls back to tab 1: keys 0 and 9 both become 1, while 8 stays
        // 8. The panel itself was made with the original key.
        const int number = it.key() >= 1 && it.key() <= 8 ? it.key() : 1;
        // The map runs in ascending key order and each panel goes in at position 0, so a later
        // panel for the same tab lands above an earlier one. With keys 1 and 9, the panel of 9
        // ends up on top.
        tabParts(number).left->insertWidget(0, panel);
    }
}

void areaDetail::macroClicked(int id)
{
    QString templateName;
    bool print = false;
    if (detailActions::documentTemplate(mainWindow, id, templateName, print))
        emit ExportToOffice(templateName, print);
}

void areaDetail::checkSmsField(omField *field)
{
    const auto *smsField = dynamic_cast<const omSMSField *>(field);
    if (!smsField)
        return;
    // One failure is enough to keep the SMS field out of smsByTextField, so the text field's id
    // then leads to no SMS field and the user is told the reasons instead.
    const QStringList failures = detailActions::smsFieldErrors(object, smsHelper.get(), smsField);
    if (failures.isEmpty())
        smsByTextField.insert(smsField->textFid, smsField->id);
    else
        detailActions::reportSmsErrors(mainWindow, field, failures);
}

void areaDetail::makeSmsSending()
{
    smsSending = new detailSmsSending(mainWindow, object, smsHelper.get(), this, recId);
    connect(smsSending, &detailSmsSending::RequestData, this, &areaDetail::RequestData);
}

void areaDetail::sendSMSClicked(int fid, QString text)
{
    smsSending->send(fid, text);
}

void areaDetail::setSendResult(int fid, QString comment)
{
    smsSending->setSendResult(fid, comment);
}

void areaDetail::setSmsAnswer(const QString &answer)
{
    smsSending->setAnswer(answer);
}

void areaDetail::closeSmsDialog()
{
    smsSending->closeDialog();
}
