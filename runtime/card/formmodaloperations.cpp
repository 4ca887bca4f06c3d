// Operations on the record open in the card: one started from a button, the
// ones the card starts itself (the queue filled by edits, the ones of
// opening), executed by type; the queue and the busy state around them.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"
#include "runtime/card/cardoperationtexts.h"
#include "widgets/panelprogress.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {
bool isRecordId(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("-1");
}

// A client made by the host goes with the card that asked for it.
QObject *keptWith(QObject *card, QObject *client)
{
    if (client)
        QObject::connect(card, &QObject::destroyed, client, &QObject::deleteLater);
    return client;
}
} // namespace

formModal::OperationScope::OperationScope(formModal *card) : card(card)
{
    ++card->operationDepth;
}

formModal::OperationScope::~OperationScope()
{
    --card->operationDepth;
}

// The clients are made when an operation first needs one: most cards run none.
QObject *formModal::morpherClient()
{
    // The web clients are reached by name: the host may hand out a stand-in;
    // a test checks the names on the program's own clients.
    if (!morpher && mainWindow) {
        morpher = keptWith(this, mainWindow->newMorpherHelper());
        if (morpher)
            connect(morpher, SIGNAL(Result(QString, int)), this, SLOT(macroMorpherResult(QString, int)));
    }
    return morpher;
}

QObject *formModal::dadataClient()
{
    if (!dadata && mainWindow) {
        dadata = keptWith(this, mainWindow->newDadataHelper());
        if (dadata)
            connect(dadata, SIGNAL(Result(QString, QString)), this, SLOT(macroDadataResult(QString, QString)));
    }
    return dadata;
}

void formModal::macroClicked(int id)
{
    pendingRequests.clear();
    pendingPrevRequests.clear();
    deferredOperations.clear();
    executeOperation(id, true);
    if (pendingRequests.isEmpty() && pendingPrevRequests.isEmpty())
        return;
    beginBusy();
    if (!pendingPrevRequests.isEmpty()) {
        // The record sections wait for the previous-record answer.
        prevRequestsFirst = true;
        emit RequestData(Enums::RC_PrevRecData, pendingPrevRequests.join(Str::sepSections()).toUtf8(), true);
        return;
    }
    const QString text = pendingRequests.join(Str::sepSections());
    pendingRequests.clear();
    emit RequestData(Enums::RC_ReadModal, text.toUtf8(), true);
}

void formModal::executeOperation(int id, bool gather)
{
    executeOperation(id, gather, QList<int>());
}

void formModal::executeOperation(int id, bool gather, QList<int> chain)
{
    omOperation *operation = mainWindow ? mainWindow->macroById(id) : nullptr;
    if (!operation) {
        runNextQueuedOperation();
        return;
    }
    currentOperation = operation;
    OperationScope scope(this);
    bool sent = false;
    switch (operation->type) {
    case Enums::Macro_SetValue:
        setValueOperation(operation, gather);
        break;
    case Enums::Macro_RunMacro:
        // The other operation runs in place of this one and goes on itself.
        if (runAnotherOperation(operation, gather, chain))
            return;
        break;
    case Enums::Macro_Declension:
        sent = declensionOperation(operation);
        break;
    case Enums::Macro_CompanyData:
        sent = companyOperation(operation);
        break;
    case Enums::Macro_PrevValue:
        sent = prevRecordOperation(operation, gather);
        break;
    case Enums::Macro_UrlEncode:
        urlEncodeOperation(operation);
        break;
    default:
        // Documents are not made on the card.
        break;
    }
    // The answer of a request goes on with the queue.
    if (!sent)
        runNextQueuedOperation();
}

void formModal::setValueOperation(omOperation *base, bool gather)
{
    auto *operation = dynamic_cast<omOperationSetValue *>(base);
    if (!operation)
        return;
    const int target = operation->fieldId;
    if (target == -1 || (!valueFids.contains(target) && !linkFids.contains(target)))
        return;
    if (operation->condition.isEmpty()) {
        writeSetValue(operation);
        return;
    }
    if (testCondition(operation->condition, true, gather)) {
        writeSetValue(operation);
        if (!operation->messageOk.isEmpty())
            operationMessage(operation, operation->name + QStringLiteral(": ") + operation->messageOk);
        return;
    }
    const QList<int> links = operationLinkFields(operation->id);
    if (gather && !links.isEmpty()) {
        deferForLinkedRecords(operation->id, links);
        return;
    }
    if (!operation->messageFail.isEmpty())
        operationMessage(operation, operation->name + QStringLiteral(": ") + operation->messageFail);
}

// A box shown while the user types would take the next key from the field:
// an operation the typing started keeps its latest message until the edit is
// done (the editor loses the focus, Enter, or Save).
void formModal::operationMessage(omOperation *operation, const QString &text)
{
    if (!mainWindow)
        return;
    QWidget *editor = queuedRun ? typedEditor() : nullptr;
    if (!editor) {
        mainWindow->messageBox(text, 2, this);
        return;
    }
    for (int i = heldMessages.size() - 1; i >= 0; --i)
        if (heldMessages.at(i).first == operation->id)
            heldMessages.removeAt(i);
    heldMessages << qMakePair(operation->id, text);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        connect(line, &QLineEdit::editingFinished, this, &formModal::showHeldMessagesLater, Qt::UniqueConnection);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        connect(spin, &QAbstractSpinBox::editingFinished, this, &formModal::showHeldMessagesLater,
                Qt::UniqueConnection);
}

// Out of the editor's own focus handling: the box runs a loop of its own.
void formModal::showHeldMessagesLater()
{
    if (!heldMessages.isEmpty())
        QTimer::singleShot(0, this, &formModal::showHeldMessages);
}

// The card's editor that has the keyboard, when it is one the user types in.
QWidget *formModal::typedEditor() const
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return nullptr;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focused->parentWidget()))
        focused = spin;
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        return line->isReadOnly() ? nullptr : line;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focused))
        return spin->isReadOnly() ? nullptr : spin;
    return nullptr;
}

void formModal::showHeldMessages()
{
    const QList<QPair<int, QString>> held = heldMessages;
    heldMessages.clear();
    QPointer<formModal> self(this);
    for (const auto &message : held) {
        if (!self || !mainWindow)
            return;
        mainWindow->messageBox(message.second, 2, this);
    }
}

// The value with the card's variables in place of their bracketed names; the
// written field is saved with the record.
void formModal::writeSetValue(omOperation *base)
{
    auto *operation = static_cast<omOperationSetValue *>(base);
    QString value = operation->value;
    replaceVariables(value);
    setFieldValue(operation->fieldId, value, false, true);
    addChanged(operation->fieldId);
}

// The object links the operation's condition reads, in the order they were found.
QList<int> formModal::operationLinkFields(int id) const
{
    QList<int> links = operationLinks.values(id);
    std::reverse(links.begin(), links.end());
    return links;
}

// Asks for the values of the linked records the condition needs; the
// operation runs again when they have arrived.
void formModal::deferForLinkedRecords(int id, const QList<int> &links)
{
    for (int link : links) {
        if (!linkLookupRequests.contains(link))
            break;
        const QString chosen = fieldValue(link, LinkAsId);
        if (!isRecordId(chosen))
            break;
        for (QString section : linkLookupRequests.value(link))
            pendingRequests << section.replace(QStringLiteral("#objLinkRecId#"), chosen);
        if (!deferredOperations.contains(id))
            deferredOperations << id;
    }
}

bool formModal::runAnotherOperation(omOperation *base, bool gather, QList<int> chain)
{
    auto *operation = dynamic_cast<omOperationRunMacro *>(base);
    if (!operation || operation->macroId == -1)
        return false;
    chain << operation->id;
    if (chain.contains(operation->macroId)) {
        // A chain that comes back to itself would never end.
        if (logger *log = logger::instance())
            log->write(QStringLiteral("fm: operation %1 runs %2 again, chain stopped")
                           .arg(operation->id)
                           .arg(operation->macroId));
        return false;
    }
    omOperation *other = mainWindow->macroById(operation->macroId);
    if (!other || !other->active)
        return false;
    executeOperation(other->id, gather, chain);
    return true;
}

bool formModal::declensionOperation(omOperation *base)
{
    auto *operation = dynamic_cast<omOperationCase *>(base);
    if (!operation || operation->resultFieldId == -1)
        return false;
    const QString text = fieldValue(operation->sourceFieldId, DateRaw);
    if (text.isEmpty())
        return false;
    setFieldValue(operation->resultFieldId, QString(), false, true);
    QObject *client = morpherClient();
    if (!client)
        return false;
    beginBusy();
    // The token goes to the client only.
    return QMetaObject::invokeMethod(client, "TrySend", Q_ARG(QString, text),
                                     Q_ARG(int, operation->declensionLanguage), Q_ARG(QString, operation->token),
                                     Q_ARG(int, operation->notify));
}

bool formModal::companyOperation(omOperation *base)
{
    auto *operation = dynamic_cast<omOperationDadataINN *>(base);
    if (!operation)
        return false;
    const QString number = controlValue(operation->sourceFieldId, DateRaw);
    if (number.isEmpty())
        return false;
    if (operation->apiKey.isEmpty()) {
        if (mainWindow)
            mainWindow->messageBox(
                trText(QStringLiteral("Operation \"%1\": API key not set")).arg(operation->fullName()), 0, this);
        return false;
    }
    for (int fid : {operation->shortName, operation->shortNameOpf, operation->opfShort, operation->fullNameOpf,
                    operation->kpp, operation->ogrn, operation->address, operation->person, operation->position})
        setFieldValue(fid, QString(), false, true);
    QObject *client = dadataClient();
    if (!client)
        return false;
    beginBusy();
    // The keys go to the client only.
    return QMetaObject::invokeMethod(client, "findByInn", Q_ARG(QString, number), Q_ARG(QString, operation->apiKey),
                                     Q_ARG(QString, operation->secretKey), Q_ARG(int, operation->notify));
}

bool formModal::prevRecordOperation(omOperation *base, bool gather)
{
    auto *operation = dynamic_cast<omOperationPrevRecData *>(base);
    if (!operation || operation->sourceFieldId == -1)
        return false;
    beginBusy();
    const int dep = operation->dependsFieldId;
    QString depValue;
    if (dep != -1) {
        if (!hiddenValueFields.contains(dep))
            depValue = controlValue(dep, LinkAsId | DateRaw);
        else if (dep == parentLinkFid)
            depValue = QString::number(parentRecId);
        else
            depValue = recordValues.value(dep);
    }
    const QString text = cardOperationTexts::prevRecordRequest(objId, tableName, recId, operation->sourceFieldId,
                                                               operation->resultFieldId, dep, depValue);
    if (gather) {
        // The caller sends it; its answer goes on with the queue.
        pendingPrevRequests << text;
        return true;
    }
    emit RequestData(Enums::RC_PrevRecData, text.toUtf8(), true);
    return true;
}

void formModal::urlEncodeOperation(omOperation *base)
{
    auto *operation = dynamic_cast<omOperationUrlEncode *>(base);
    if (!operation || operation->sourceFieldId == -1 || operation->resultFieldId == -1)
        return;
    QString encoded;
    if (!cardOperationTexts::urlEncoded(fieldValue(operation->sourceFieldId), operation->encoding, &encoded))
        return;
    setFieldValue(operation->resultFieldId, encoded, false, true);
    addChanged(operation->resultFieldId);
}

void formModal::runNextQueuedOperation()
{
    while (!operationQueue.isEmpty()) {
        const int id = operationQueue.takeFirst();
        omOperation *operation = mainWindow ? mainWindow->macroById(id) : nullptr;
        // An id without an operation is dropped; the rest still runs.
        if (!operation)
            continue;
        if (queueRan.contains(id)) {
            stopOperationLoop(operation);
            return;
        }
        queueRan << id;
        beginBusy();
        setBusyText(trText(QStringLiteral("Performing an operation %1...")).arg(operation->name));
        const bool wasQueued = queuedRun;
        queuedRun = true;
        executeOperation(id, false);
        queuedRun = wasQueued;
        return;
    }
    queueRan.clear();
    // The overlay of a loading request goes with its answer.
    if (!awaitingAnswer)
        endBusy();
}

// Operations that set each other's trigger fields would run for ever: the
// second run of one in the same chain ends the chain. What they wrote stays.
void formModal::stopOperationLoop(omOperation *operation)
{
    operationQueue.clear();
    queueRan.clear();
    chainOperations.clear();
    endBusy();
    if (logger *log = logger::instance())
        log->write(QStringLiteral("fm: operation %1 would run again, chain stopped").arg(operation->id));
    if (mainWindow)
        mainWindow->messageBox(
            trText(QStringLiteral("Operation \"%1\" stopped: the operations of the card set each other's fields "
                                  "without end.")).arg(operation->fullName()),
            1, this);
}

// Runs the queue after an answer to a change, unless an operation is at work
// and goes on with it itself.
void formModal::continueQueue()
{
    if (operationDepth > 0 || saving || awaitingAnswer || !computeDone || operationQueue.isEmpty())
        return;
    runNextQueuedOperation();
}

// Loading step 7: the operations of opening, with the linked records' values
// some of them wait for.
QStringList formModal::openingOperationSections()
{
    deferredOperations.clear();
    pendingRequests.clear();
    for (int id : qAsConst(openOperations))
        executeOperation(id, true);
    QStringList sections;
    for (const QString &section : qAsConst(pendingRequests))
        if (!sections.contains(section))
            sections << section;
    pendingRequests.clear();
    return sections;
}

// The operations whose condition waited for a linked record, now that its
// values are in.
void formModal::runDeferredOperations()
{
    const QList<int> deferred = deferredOperations;
    deferredOperations.clear();
    for (int id : deferred)
        executeOperation(id, false);
    endBusy();
}
