// The detail card's operation buttons and its single-SMS sending.
#include "runtime/detail/areadetail.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "model/operations/omoperationdocument.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/detailconditions.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/lists/projectimages.h"
#include "runtime/payloadtext.h"

#include <QDate>
#include <QDialog>
#include <QTextDocument>
#include <QTime>
#include <QVBoxLayout>

namespace {

bool isColumnName(const ExportHelper *helper, const QString &name)
{
    return detailConditions::columnByName(helper, name) >= 0;
}

QString withoutBrackets(QString text)
{
    text.remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    return text;
}

// A box text that carries names the user typed, or a gateway's answer, is
// shown as it stands.
QString plainBoxText(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace

detailDialogs &detailDialogs::current()
{
    static detailDialogs dialogs;
    return dialogs;
}

void areaDetail::buildOperationButtons()
{
    if (!mainWindow)
        return;
    // Per tab the operations in reverse project order: the latest first.
    QMap<int, QList<omOperation *>> byTab;
    for (omOperation *operation : mainWindow->macros()) {
        if (!operation || !operation->active || operation->runMode != 2)
            continue;
        if (operation->isBoundToObjForm() && operation->objFormId != objId)
            continue;
        for (const int tab : operation->tabs)
            byTab[tab].prepend(operation);
    }
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        auto *panel = new ctrlMacros(Qt::ToolButtonStyle(uiPrefs::iconStyle), it.key(), this);
        connect(panel, &ctrlMacros::MacroClicked, this, &areaDetail::macroClicked);
        for (omOperation *operation : it.value())
            panel->addMacro(operation->name, operation->id,
                            projectImages.value(projectImages::key(operation->name)));
        panel->addStretch();
        panel->styleButtons();
        const int number = it.key() >= 1 && it.key() <= 8 ? it.key() : 1;
        tabParts(number).left->insertWidget(0, panel);
    }
}

void areaDetail::macroClicked(int id)
{
    omOperation *operation = mainWindow ? mainWindow->macroById(id) : nullptr;
    if (!operation || operation->type != Enums::Macro_Document)
        return;
    const auto *document = dynamic_cast<const omOperationDocument *>(operation);
    if (document && !document->templateName.isEmpty())
        emit ExportToOffice(document->templateName, document->print);
}

void areaDetail::checkSmsField(omField *field)
{
    const auto *sms = dynamic_cast<const omSMSField *>(field);
    if (!sms)
        return;
    const QString notSet = trText(QStringLiteral("Field \"%1\" not set."));
    QStringList failures;
    if (!omObject::fieldById(object, sms->textFid))
        failures << notSet.arg(trText(QStringLiteral("Text")));
    if (!isColumnName(smsHelper.get(), withoutBrackets(sms->phone)))
        failures << notSet.arg(trText(QStringLiteral("Phone")));
    const QString gateway = withoutBrackets(sms->gateway);
    const QString pattern = QStringLiteral("%1.%2");
    if (!isColumnName(smsHelper.get(), pattern.arg(gateway, trText(QStringLiteral("Name"))))
        || !isColumnName(smsHelper.get(), pattern.arg(gateway, trText(QStringLiteral("Parameters")))))
        failures << notSet.arg(trText(QStringLiteral("Gateway")));
    if (failures.isEmpty()) {
        smsByTextField.insert(sms->textFid, sms->id);
        return;
    }
    if (mainWindow)
        mainWindow->messageBox(
            plainBoxText(QStringLiteral("%1: %2").arg(field->fullName(), failures.join(QLatin1Char('\n')))), 0,
            nullptr);
}

void areaDetail::sendSMSClicked(int fid, QString text)
{
    if (!smsDialog) {
        const auto &maker = detailDialogs::current().makeSms;
        if (!maker)
            return;
        smsDialog = maker(mainWindow, smsHelper.get(), objId, this);
        if (!smsDialog)
            return;
        connect(smsDialog, &detailSmsDialog::RequestData, this, &areaDetail::RequestData);
        connect(smsDialog, &detailSmsDialog::SendResult, this, &areaDetail::setSendResult);
    }
    omField *field = omObject::fieldById(object, fid);
    if (!field)
        return;
    smsDialog->init(recId, fid, field, text);
    if (mainWindow)
        if (auto *dialog = qobject_cast<QDialog *>(smsDialog->widget()))
            mainWindow->trackDialog(dialog);
    smsDialog->run();
}

void areaDetail::setSendResult(int fid, QString comment)
{
    if (mainWindow && mainWindow->debugLog())
        if (logger *log = logger::instance())
            log->write(QStringLiteral("sendResult for %1: %2").arg(recId).arg(comment));
    const auto *sms = dynamic_cast<const omSMSField *>(omObject::fieldById(object, fid));
    if (!sms)
        return;
    omField *dateField = omObject::fieldById(object, sms->dateFid);
    omField *timeField = omObject::fieldById(object, sms->timeFid);
    omField *resultField = omObject::fieldById(object, sms->resFid);
    if (!resultField) {
        closeSmsDialog();
        if (mainWindow)
            mainWindow->messageBox(plainBoxText(comment), 2, nullptr);
        return;
    }
    const QString pair = Str::fmtPair();
    QStringList assignments;
    if (dateField)
        assignments << pair.arg(Str::sepPair(), QString::number(dateField->id),
                                QString::number(QDate::currentDate().toJulianDay()));
    if (timeField)
        assignments << pair.arg(Str::sepPair(), QString::number(timeField->id),
                                QTime::currentTime().toString(QStringLiteral("HHmm")));
    // The comment comes from the gateway: it must not add assignments of its own.
    assignments << pair.arg(Str::sepPair(), QString::number(resultField->id), payloadText::clean(comment));
    const QStringList parts{QString::number(objId), QStringLiteral("t%1").arg(objId), QString::number(recId),
                            assignments.join(Str::sepList())};
    emit RequestData(Enums::RC_SaveValues, parts.join(Str::sepParts()).toUtf8());
}

void areaDetail::setSmsAnswer(const QString &answer)
{
    if (smsDialog)
        smsDialog->handleFormulasResponse(answer);
}

void areaDetail::closeSmsDialog()
{
    if (smsDialog)
        smsDialog->close();
}
