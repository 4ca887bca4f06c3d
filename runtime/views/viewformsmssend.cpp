// The SMS form view's send bar: the current message's recipients sent one at
// a time, each result stored with its date and time in the link record.
#include "runtime/views/viewformsms.h"

#include "core/mainhost.h"
#include "core/smssender.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/forms/omformsms.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/panerequests.h"
#include "runtime/sublists/avsublistequal.h"
#include "ui_viewformsms.h"

#include <QPointer>
#include <QTimer>

namespace {
QString valueKey(int objId, int fieldId)
{
    return QStringLiteral("%1:%2").arg(objId).arg(fieldId);
}

QString item(int fieldId, const QString &value)
{
    return QString::number(fieldId) + Str::sepPair() + value;
}
} // namespace

bool viewFormSMS::isSending() const
{
    return ui->ctrl_Stop->isEnabled();
}

void viewFormSMS::sendClicked()
{
    QStringList queue;
    for (int id : qAsConst(recipients->rowRecIds))
        if (id >= 0)
            queue << QString::number(id);
    startRun(queue);
}

// A row sent on its own during a run would take over the result of the row
// in flight: refused then.
void viewFormSMS::sendOne(int recId)
{
    if (recId < 0 || isSending())
        return;
    startRun({QString::number(recId)});
}

void viewFormSMS::startRun(const QStringList &queue)
{
    if (!formValid || isSending() || composing)
        return;
    setSendingState(true);
    sendQueue = queue;
    sendTotal = queue.size();
    sendDone = 0;
    stopRequested = false;
    refusalShown = false;
    if (queue.isEmpty()) {
        setSendingState(false);
        return;
    }
    sendNext(true);
}

void viewFormSMS::stopClicked()
{
    stopRequested = true;
}

void viewFormSMS::setSendingState(bool on, bool resetBar)
{
    ui->ctrl_Send->setEnabled(!on);
    ui->ctrl_Stop->setEnabled(on);
    if (on && resetBar)
        ui->progressSend->setValue(0);
    list->setListEnabled(!on);
    list->setEditButtonsEnabled(!on && !list->isEmpty(), !on);
}

void viewFormSMS::sublistRecordChanged(int recId)
{
    Q_UNUSED(recId)
    if (!isSending())
        ui->progressSend->setValue(0);
}

// From the event loop: a local project answers inside the request, and each
// row would otherwise nest the next one's calls.
void viewFormSMS::sendNextLater()
{
    QTimer::singleShot(0, this, [this] { sendNext(false); });
}

void viewFormSMS::sendNext(bool first)
{
    if (!isSending())
        return;
    if (!first) {
        ++sendDone;
        ui->progressSend->setValue(sendTotal > 0 ? sendDone * 100 / sendTotal : 100);
    }
    if (stopRequested) {
        setSendingState(false);
        stopRequested = false;
        sendQueue.clear();
        return;
    }
    if (sendQueue.isEmpty()) {
        setSendingState(false);
        ui->progressSend->setValue(ui->progressSend->maximum());
        return;
    }
    currentRecipient = sendQueue.takeFirst();
    awaited = AwaitGateway;
    const QHash<QString, QString> row = recipients->smsValues.value(currentRecipient.toInt());
    const QString phone = row.value(valueKey(form->recipientObjId, form->recipientPhoneFieldId));
    if (phone.isEmpty()) {
        writeSendResult(trText(QStringLiteral("Phone number is empty")));
        return;
    }
    const QString gatewayId = row.value(valueKey(form->recipientObjId, form->recipientGatewayFieldId));
    if (gatewayId.isEmpty() || !gateways.contains(gatewayId) || !smsHelper) {
        writeSendResult(trText(QStringLiteral("SMS gateway is not in service")));
        return;
    }
    const QHash<QString, QString> gateway = gateways.value(gatewayId);
    gatewayName = gateway.value(gatewayNameColumn);
    const QString text = row.value(valueKey(linkObjId, form->textFieldId));
    if (text.isEmpty()) {
        writeSendResult(trText(QStringLiteral("Text is empty")));
        return;
    }
    const QString password = gatewayPasswordColumn.isEmpty() ? QString() : gateway.value(gatewayPasswordColumn);
    smsHelper->TrySend(gatewayName, phone, text, gateway.value(gatewayParamsColumn), password);
}

void viewFormSMS::writeSendResult(QString comment)
{
    // One result per send; anything else is not this run's.
    if (awaited != AwaitGateway || !isSending())
        return;
    logLine(QStringLiteral("sendResult for %1: %2").arg(currentRecipient, comment));
    const QDateTime now = clock();
    const QStringList items{item(form->dateFieldId, QString::number(now.date().toJulianDay())),
                            item(form->timeFieldId, now.time().toString(QStringLiteral("HHmm"))),
                            item(form->resultFieldId, comment)};
    awaited = AwaitSave;
    emit RequestData(Enums::RC_SaveValues, QStringList{QString::number(linkObjId), linkTable, currentRecipient,
                                                       items.join(Str::sepList())}
                                               .join(Str::sepParts())
                                               .toUtf8());
}

void viewFormSMS::saveAnswer(const QByteArray &data)
{
    mw->endWait();
    if (awaited != AwaitSave) {
        // Outside a run it is the message card's own SMS result; during one,
        // a row's answer that came too late.
        if (!isSending())
            cardSaveAnswer(data);
        return;
    }
    awaited = AwaitNone;
    if (data == QByteArray::number(Enums::RC_SaveValues)) {
        refreshRecipientRows(currentRecipient, AwaitRow);
        return;
    }
    // A recipient deleted meanwhile is told once a run, and the others are
    // still sent: one box per row would stop a long run at every row.
    const QString refusal = paneRequests::valuesRefusal(data);
    if (!refusal.isEmpty() && !refusalShown) {
        refusalShown = true;
        QPointer<viewFormSMS> self(this);
        mw->messageBox(refusal, 0, this);
        if (!self)
            return;
    }
    sendNextLater();
}

void viewFormSMS::cardSaveAnswer(const QByteArray &data)
{
    detail->closeSmsDialog();
    QPointer<viewFormSMS> self(this);
    paneRequests::showValuesRefusal(mw, data, this);
    // Read again either way, as a new selection is: a message deleted
    // meanwhile leaves the card.
    if (self)
        listRecordChanged(curRecId, prevRecId, true);
}

void viewFormSMS::refreshRecipientRows(const QString &recId, Awaited next)
{
    const QString request = recipientsRequest({recId});
    if (request.isEmpty()) {
        // Nothing to refresh: the step is over.
        awaited = next;
        rowAnswer(QByteArray());
        return;
    }
    awaited = next;
    emit RequestData(Enums::RC_SubListData, request.toUtf8());
}

void viewFormSMS::rowAnswer(const QByteArray &data)
{
    mw->endWait();
    const Awaited was = awaited;
    if (was != AwaitRow && was != AwaitAddedRow)
        return;
    awaited = AwaitNone;
    if (!data.isEmpty())
        recipients->fillPage(currentRecipient.toInt(), QString::fromUtf8(data));
    if (was == AwaitRow)
        sendNextLater();
    else
        composeNextLater();
}
