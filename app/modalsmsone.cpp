#include "app/modalsmsone.h"

#include "ui_modalsmsone.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/smssender.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "designer/modalframe.h"
#include "model/fields/omsmsfield.h"
#include "widgets/panelprogress.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A reference as the SMS field keeps it may stand in square brackets.
QString withoutBrackets(QString reference)
{
    return reference.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

} // namespace

modalSMSOne::modalSMSOne(MainHost *mainWindow, ExportHelper *columns, int objId, QWidget *parent)
    : sizeSavingDialog(parent),
      ui(std::make_unique<Ui::modalSMSOne>()),
      host(mainWindow),
      exportHelper(columns),
      objectId(objId)
{
    ui->setupUi(this);
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->labelPhone, ui->labelGateway, ui->labelText})
        label->setText(trText(label->text()));
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));
    modalFrame::styleTabs(ui->tabWidget);
    modalFrame::styleButtons(ui->ctrl_Ok, Str::okIcon(), ui->ctrl_Cancel);
    ui->ctrl_Ok->setEnabled(false);

    progressPanel = new panelProgress(this);
    progressPanel->hide();
    smsHelper = host ? host->makeSmsSender(this) : nullptr;
    if (smsHelper)
        connect(smsHelper, &SmsSender::SendResult, this, &modalSMSOne::setSendResult);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalSMSOne::sendClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalSMSOne::~modalSMSOne() = default;

int modalSMSOne::columnIndex(const QString &name) const
{
    int found = -1;
    if (!exportHelper)
        return found;
    for (auto it = exportHelper->colNames.cbegin(); it != exportHelper->colNames.cend(); ++it)
        if (it.value() == name && (found == -1 || it.key() < found))
            found = it.key();
    return found;
}

void modalSMSOne::init(int recId, int fid, omField *field, const QString &text)
{
    ui->ctrl_Ok->setEnabled(false);
    ui->linePhone->clear();
    ui->lineGateway->clear();
    ui->plainText->setPlainText(text);
    recordId = recId;
    fieldId = fid;
    // The dialog is reused: nothing of the last record may reach this send.
    phone.clear();
    gatewayName.clear();
    gatewayParams.clear();
    gatewayPassword.clear();
    phoneIndex = gatewayNameIndex = gatewayParamsIndex = gatewayPasswordIndex = -1;
    waiting = false;
    sending = false;

    const auto *sms = dynamic_cast<const omSMSField *>(field);
    if (!sms)
        return;
    phoneIndex = columnIndex(withoutBrackets(sms->phone));
    const QString gateway = withoutBrackets(sms->gateway) + QLatin1Char('.');
    gatewayNameIndex = columnIndex(gateway + trText(QStringLiteral("Name")));
    gatewayParamsIndex = columnIndex(gateway + trText(QStringLiteral("Parameters")));
    if (phoneIndex == -1 || gatewayNameIndex == -1 || gatewayParamsIndex == -1)
        return;
    gatewayPasswordIndex = columnIndex(gateway + trText(QStringLiteral("Password")));

    QStringList items{QString::number(fieldId), QString::number(recordId)};
    for (int index : {phoneIndex, gatewayNameIndex, gatewayParamsIndex, gatewayPasswordIndex})
        if (index != -1)
            items << QString::number(index) + Str::sepPair() + exportHelper->colRefs.value(index);
    const QStringList parts{QString::number(objectId), QStringLiteral("t%1").arg(objectId),
                            QString::number(Enums::RC_ReadModal_Formulas), items.join(Str::sepList())};
    showProgress(false);
    waiting = true;
    emit RequestData(Enums::RC_ReadValues, parts.join(Str::sepParts()).toUtf8());
}

void modalSMSOne::handleFormulasResponse(const QString &answer)
{
    hideProgress();
    if (!waiting)
        return;
    bool taken = false;
    for (const QString &section : answer.split(Str::sepSections(), Qt::SkipEmptyParts)) {
        const QStringList pieces = section.split(Str::sepMessages());
        if (pieces.size() != 2)
            continue;
        if (!pieces.at(0).isEmpty()) {
            waiting = false;
            if (host) {
                host->endWait();
                host->hideProgress();
                host->messageBox(pieces.at(0), 0, this);
            }
            return;
        }
        const int result = takeSection(pieces.at(1));
        if (result == sectionStop)
            break;
        if (result == sectionTaken)
            taken = true;
    }
    if (!taken)
        return;
    waiting = false;
    ui->linePhone->setText(phone);
    ui->lineGateway->setText(gatewayName);
    ui->ctrl_Ok->setEnabled(!phone.isEmpty() && !gatewayName.isEmpty() && !gatewayParams.isEmpty());
}

int modalSMSOne::takeSection(const QString &data)
{
    const QStringList parts = data.split(Str::sepParts());
    if (parts.size() < 2) {
        debugLine(QStringLiteral("   fm (partsCount < 2)"));
        return sectionSkipped;
    }
    if (parts.at(0).toInt() != Enums::RC_ReadModal_Formulas)
        return sectionStop;
    const QStringList items = parts.at(1).split(Str::sepList(), Qt::SkipEmptyParts);
    if (items.size() < 2) {
        debugLine(QStringLiteral("   handleReadModal_FormulasResponse (list.count() < 2)"));
        if (host)
            host->hideProgress();
        return sectionStop;
    }
    // The card asks the same road for other fields' values.
    bool ok = false;
    if (items.at(0).toInt(&ok) != fieldId || !ok)
        return sectionSkipped;
    for (int i = 1; i < items.size(); ++i) {
        const QStringList pair = items.at(i).split(Str::sepPair());
        if (pair.size() != 2)
            continue;
        const int index = pair.at(0).toInt(&ok);
        if (!ok || index == -1)
            continue;
        if (index == phoneIndex)
            phone = pair.at(1);
        else if (index == gatewayNameIndex)
            gatewayName = pair.at(1);
        else if (index == gatewayParamsIndex)
            gatewayParams = pair.at(1);
        else if (index == gatewayPasswordIndex)
            gatewayPassword = pair.at(1);
    }
    return sectionTaken;
}

void modalSMSOne::sendClicked()
{
    if (!ui->ctrl_Ok->isEnabled())
        return;
    ui->ctrl_Ok->setEnabled(false);
    if (!smsHelper)
        return;
    showProgress(false);
    setProgressText(trText(QStringLiteral("Sending SMS")));
    sending = true;
    smsHelper->TrySend(gatewayName, phone, ui->plainText->toPlainText(), gatewayParams, gatewayPassword);
}

void modalSMSOne::setSendResult(QString comment)
{
    // Only the result of this use's send belongs to this record.
    if (!sending)
        return;
    sending = false;
    hideProgress();
    emit SendResult(fieldId, comment);
}

void modalSMSOne::showProgress(bool showCancel)
{
    modalFrame::showBusy(this, progressPanel, showCancel);
}

void modalSMSOne::hideProgress()
{
    modalFrame::hideBusy(this, progressPanel);
}

void modalSMSOne::setProgressText(const QString &text)
{
    modalFrame::setBusyText(progressPanel, text);
}

void modalSMSOne::debugLine(const QString &text) const
{
    if (host && host->debugLog())
        if (logger *log = logger::instance())
            log->write(text);
}
