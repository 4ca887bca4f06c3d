// The answers to operations that left the card: the declension and
// company-data services and the project's previous-record values. Each
// writes the result fields and lets the operation queue go on.
#include "runtime/card/formmodal.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/omobject.h"
#include "runtime/card/cardoperationtexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The object of a JSON text; false for any other text (a client's own
// message, a network failure).
bool jsonObject(const QString &text, QJsonObject *object)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return false;
    *object = document.object();
    return true;
}

QString withRemains(QString text, int remains)
{
    if (remains != -1)
        text += QLatin1Char('\n') + trText(QStringLiteral("Remaining requests: %1")).arg(remains);
    return text;
}

// The result field of each company-data key.
int companyField(const omOperationDadataINN *operation, const QString &key)
{
    const QHash<QString, int> fields{
        {QStringLiteral("r_sn"), operation->shortNameOpf}, {QStringLiteral("r_fn"), operation->fullNameOpf},
        {QStringLiteral("r_short"), operation->shortName}, {QStringLiteral("r_lfs"), operation->opfShort},
        {QStringLiteral("r_kpp"), operation->kpp},         {QStringLiteral("r_ogrn"), operation->ogrn},
        {QStringLiteral("r_ad"), operation->address},      {QStringLiteral("r_ad_pc"), operation->addressPostcode},
        {QStringLiteral("r_per"), operation->person},      {QStringLiteral("r_pos"), operation->position},
    };
    return fields.value(key, -1);
}
} // namespace

void formModal::macroMorpherResult(QString result, int remains)
{
    logDebug(QStringLiteral("  fm::macroMorpherResult %1/%2").arg(result).arg(remains));
    OperationScope scope(this);
    auto *operation = dynamic_cast<omOperationCase *>(currentOperation);
    if (operation && operation->resultFieldId != -1 && valueFids.contains(operation->resultFieldId))
        writeDeclension(operation, result, remains);
    runNextQueuedOperation();
}

void formModal::writeDeclension(omOperation *base, const QString &result, int remains)
{
    auto *operation = static_cast<omOperationCase *>(base);
    QJsonObject answer;
    // A text that is no answer object is the client's report of a failure.
    if (!jsonObject(result, &answer) || answer.contains(QStringLiteral("code"))) {
        const QString reason = answer.isEmpty() ? result : answer.value(QStringLiteral("message")).toString();
        if (mainWindow)
            mainWindow->messageBox(
                withRemains(trText(QStringLiteral("The query returned an error: %1")).arg(reason), remains), 0, this);
        return;
    }
    const QString key = cardOperationTexts::caseKey(
        operation->grammaticalCase, Enums::languageCode(QLocale::Language(operation->declensionLanguage)));
    if (key.isEmpty())
        return;
    const int rfid = operation->resultFieldId;
    const QJsonValue value = answer.value(key);
    if (!value.isNull() && !value.isUndefined())
        setFieldValue(rfid, value.toVariant().toString(), false, true);
    if (operation->notify == 2 && mainWindow)
        mainWindow->messageBox(withRemains(trText(QStringLiteral("Query successful.")), remains), 2, this);
    ctrlValueEdited(rfid, -1);
}

void formModal::macroDadataResult(QString result, QString status)
{
    endBusy();
    OperationScope scope(this);
    if (auto *operation = dynamic_cast<omOperationDadataINN *>(currentOperation))
        writeCompanyData(operation, result, status);
    // Also without suggestions: queued operations would wait for the next edit.
    runNextQueuedOperation();
}

void formModal::writeCompanyData(omOperation *base, const QString &result, const QString &status)
{
    auto *operation = static_cast<omOperationDadataINN *>(base);
    QJsonObject answer;
    const bool isAnswer = jsonObject(result, &answer);
    const QJsonArray suggestions = answer.value(QStringLiteral("suggestions")).toArray();
    if (suggestions.isEmpty()) {
        logDebug(QStringLiteral("dadata: %1").arg(result));
        // A client's own failure text has no status of the service.
        const QString reason = !status.isEmpty() ? status : isAnswer ? QString() : result;
        if (!reason.isEmpty() && mainWindow)
            mainWindow->showMessageBox(trText(QStringLiteral("Error")), reason, 0, this);
        return;
    }
    const QJsonObject first = suggestions.first().toObject();
    for (const auto &item : cardOperationTexts::companyTexts(first)) {
        const int fid = companyField(operation, item.first);
        setFieldValue(fid, item.second, false, true);
        if (fid != -1 && !item.second.isEmpty())
            addChanged(fid);
    }
    if (operation->notify == 2 && !status.isEmpty() && mainWindow)
        mainWindow->messageBox(status, 2, this);
}

void formModal::macroGermResult(QString result)
{
    endBusy();
    // The project's answer came: the main window's wait ends, unless loading
    // or the record sections sent next still need it.
    endWaitUnlessLoading();
    OperationScope scope(this);
    for (const QString &part : result.split(Str::sepSections(), Qt::SkipEmptyParts)) {
        QJsonObject answer;
        jsonObject(part, &answer);
        if (answer.contains(QStringLiteral("error"))) {
            // Later parts are not applied; the card goes on as after success,
            // else the wait and the overlay would stay for ever.
            if (mainWindow)
                mainWindow->messageBox(answer.value(QStringLiteral("error")).toString(), 0, this);
            break;
        }
        if (!answer.contains(QStringLiteral("value")) || !answer.contains(QStringLiteral("resultFid")))
            continue;
        const int fid = answer.value(QStringLiteral("resultFid")).toInt(-1);
        setFieldValue(fid, answer.value(QStringLiteral("value")).toVariant().toString(), false, true);
        if (omObject::fieldById(object, fid))
            addChanged(fid);
    }
    runNextQueuedOperation();
    if (awaitingAnswer) {
        LoadNext();
        return;
    }
    if (prevRequestsFirst && !pendingRequests.isEmpty()) {
        prevRequestsFirst = false;
        const QString text = pendingRequests.join(Str::sepSections());
        pendingRequests.clear();
        emit RequestData(Enums::RC_ReadModal, text.toUtf8(), true);
    }
}
