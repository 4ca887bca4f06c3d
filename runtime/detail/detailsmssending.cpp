/*
 * Runs the single-SMS dialog for a detail card and writes the outcome into the record. send()
 * obtains the dialog, connects it, prepares it and runs it; the dialog's requests leave through
 * RequestData and their answers return through setAnswer(). When the dialog reports a result,
 * setSendResult() builds a save request from it or shows it in a message box.
 */
#include "runtime/detail/detailsmssending.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/payloadtext.h"

#include <QDate>
#include <QDialog>
#include <QTime>

// recordId is kept as a reference, so later sends see the card's current record. The variable must
// outlive this object; a temporary would dangle.
detailSmsSending::detailSmsSending(MainHost *mainHost, omObject *obj, ExportHelper *helper, QWidget *owner,
                                   const int &recordId)
    : QObject(owner)
    , host(mainHost)
    , object(obj)
    , columns(helper)
    , card(owner)
    , recId(recordId)
{
}

void detailSmsSending::send(int fid, const QString &text)
{
    const int objId = object ? object->id : -1;
    // The pointer clears itself when the dialog is destroyed, so a new one is then made.
    // Connecting only here keeps repeated sends from delivering a result twice.
    if (!dialog) {
        const auto &maker = detailDialogs::current().makeSms;
        if (!maker)
            return;
        dialog = maker(host, columns, objId, card);
        if (!dialog)
            return;
        connect(dialog, &detailSmsDialog::RequestData, this, &detailSmsSending::RequestData);
        connect(dialog, &detailSmsDialog::SendResult, this, &detailSmsSending::setSendResult);
    }
    omField *field = omObject::fieldById(object, fid);
    if (!field)
        return;
    dialog->init(recId, fid, field, text);
    // Registered before run(), which does not return until the modal dialog ends.
    if (host)
        if (auto *widget = qobject_cast<QDialog *>(dialog->widget()))
            host->trackDialog(widget);
    dialog->run();
}

void detailSmsSending::setSendResult(int fid, const QString &comment)
{
    if (host && host->debugLog())
        if (logger *log = logger::instance())
            log->write(QStringLiteral("sendResult for %1: %2").arg(recId).arg(comment));
    const auto *sms = dynamic_cast<const omSMSField *>(omObject::fieldById(object, fid));
    if (!sms)
        return;
    omField *dateField = omObject::fieldById(object, sms->dateFid);
    omField *timeField = omObject::fieldById(object, sms->timeFid);
    omField *resultField = omObject::fieldById(object, sms->resFid);
    // With no field to store the result, the dialog is closed first and the comment shown instead.
    if (!resultField) {
        closeDialog();
        if (host)
            host->messageBox(detailActions::plainBoxText(comment), 2, nullptr);
        return;
    }
    const QString pair = Str::fmtPair();
    QStringList assignments;
    // Date and time are optional and skipped when their field is missing. The date is stored as a
    // Julian day number, 2451545 for 1 January 2000, and the time as four digits, 0905 for five
    // past nine.
    if (dateField)
        assignments << pair.arg(Str::sepPair(), QString::number(dateField->id),
                                QString::number(QDate::currentDate().toJulianDay()));
    if (timeField)
        assignments << pair.arg(Str::sepPair(), QString::number(timeField->id),
                                QTime::currentTime().toString(QStringLiteral("HHmm")));
    // The comment comes from the gateway: it must not add assignments of its own.
    assignments << pair.arg(Str::sepPair(), QString::number(resultField->id), payloadText::clean(comment));
    const int objId = object->id;
    // For object 12 and record 7 the parts are "12", "t12", "7" and the joined assignments.
    const QStringList parts{QString::number(objId), QStringLiteral("t%1").arg(objId), QString::number(recId),
                            assignments.join(Str::sepList())};
    emit RequestData(Enums::RC_SaveValues, parts.join(Str::sepParts()).toUtf8());
}

void detailSmsSending::setAnswer(const QString &answer)
{
    // An answer arriving after the dialog is gone is dropped.
    if (dialog)
        dialog->handleFormulasResponse(answer);
}

void detailSmsSending::closeDialog()
{
    if (dialog)
        dialog->close();
}
