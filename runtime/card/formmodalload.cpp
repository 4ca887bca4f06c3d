// Loading a record into the card: one request at a time, each answer moving
// the sequence on (values, display texts, look-ups and lists, numbers and
// linked values, previous-record values, the first computation), then the
// end of loading that every later answer passes again.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/card/cardsections.h"
#include "ui_formmodal.h"

#include <QApplication>

#include <algorithm>

namespace {
const QString linkToken = QStringLiteral("#objLinkRecId#");
const QString dependencyToken = QStringLiteral("#depFieldRecId#");

bool isRecordId(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("-1");
}

// The values of a table in field order, then those of ids the object lacks.
template <class Value> QList<Value> inFieldOrder(const omObject *object, const QHash<int, Value> &table)
{
    QList<int> keys = table.keys();
    std::sort(keys.begin(), keys.end());
    QList<Value> values;
    if (object)
        for (const omField *field : object->fields)
            if (keys.removeAll(field->id))
                values << table.value(field->id);
    for (int key : qAsConst(keys))
        values << table.value(key);
    return values;
}

QList<int> uniqueKeys(const QMultiHash<int, int> &table)
{
    QList<int> keys = table.uniqueKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

void formModal::LoadData()
{
    logDebug(QStringLiteral("formModal::LoadData"));
    loadStep = 1;
    // A link object without exactly two in-link fields has no table.
    if (!object || tableName.isEmpty()) {
        setRecordPending(false);
        return;
    }
    const QStringList sections = firstRequestSections();
    if (sections.isEmpty()) {
        LoadNext();
        return;
    }
    if (mainWindow && !mainWindow->isLocal()) {
        setRecordPending(true);
        beginBusy();
        setBusyText(trText(QStringLiteral("Loading record...")));
    }
    sendLoading(Enums::RC_ReadModal, sections);
}

QStringList formModal::firstRequestSections()
{
    QStringList sections;
    const QList<int> hidden = [this] {
        QList<int> fids = hiddenValueFields.keys();
        std::sort(fids.begin(), fids.end());
        return fids;
    }();
    if (mode == ModeAdd)
        return inFieldOrder(object, autogenRequests);
    if (mode == ModeEdit) {
        if (mainWindow && !mainWindow->isLocal()) {
            // Transparent until the server grants the lock.
            setWindowOpacity(0);
            logDebug(QStringLiteral("fm:recEdit, lock"));
            mainWindow->showProgress(false, false, false);
            awaitingLock = true;
            lockAsked = true;
            sections << cardSections::lock(objId, tableName, recId);
        }
        sections << cardSections::recordValues(objId, tableName, Enums::RC_ReadModal_Values, recId,
                                               valueFids + linkFids);
        if (!hidden.isEmpty())
            sections << cardSections::recordValues(objId, tableName, Enums::RC_ReadModal_LinkRecord, recId, hidden);
        return sections;
    }
    // A copy reads neither the numbers nor the fixed and child-total values.
    QList<int> copied;
    for (int fid : valueFids + linkFids)
        if (!autogenRequests.contains(fid) && !readOnlyFids.contains(fid) && !calcOnTotals.contains(fid))
            copied << fid;
    sections << cardSections::recordValues(objId, tableName, Enums::RC_ReadModal_Values, copySourceRecId, copied);
    if (!hidden.isEmpty())
        sections << cardSections::recordValues(objId, tableName, Enums::RC_ReadModal_LinkRecord, copySourceRecId,
                                               hidden);
    return sections + inFieldOrder(object, autogenRequests);
}

void formModal::sendLoading(Enums::RCode code, const QStringList &sections)
{
    awaitingAnswer = true;
    emit RequestData(code, sections.join(Str::sepSections()).toUtf8(), true);
}

void formModal::LoadNext()
{
    ++loadStep;
    QStringList sections;
    if (loadStep == 2) {
        // The record as read: an auto-saving card stores what its own
        // computing changes in it.
        if (autoSave)
            keepLoadedValues();
        if (mode != ModeAdd)
            sections << displayChainSections();
        ++loadStep;
    }
    if (loadStep == 3) {
        if (!stepDone[0]) {
            stepDone[0] = true;
            // Both kinds: a parent link's text may need a chain while
            // initial or preset links are looked up by their texts.
            sections << inFieldOrder(object, lookupRequests) << inFieldOrder(object, chainLookupRequests);
        }
        ++loadStep;
    }
    if (loadStep == 4) {
        if (!stepDone[1]) {
            stepDone[1] = true;
            sections << inFieldOrder(object, distinctRequests);
        }
        ++loadStep;
    }
    if (!sections.isEmpty()) {
        // The answer's LoadNext lands on step 5.
        --loadStep;
        sendLoading(Enums::RC_ReadModal, sections);
        return;
    }

    if (loadStep == 5) {
        if (!stepDone[2]) {
            stepDone[2] = true;
            if (mode != ModeEdit)
                sections << dependentNumberSections();
        }
        ++loadStep;
    }
    if (loadStep == 6) {
        if (!stepDone[3]) {
            stepDone[3] = true;
            sections << linkRecordSections(hiddenLinkRequests);
        }
        ++loadStep;
    }
    if (loadStep == 7 && !stepDone[4]) {
        stepDone[4] = true;
        // The sections the operations wait for are among the linked ones
        // when the record is the same.
        for (const QString &section : openingOperationSections())
            if (!sections.contains(section))
                sections << section;
        const QStringList linked = linkRecordSections(linkLookupRequests);
        sentLinkRequests << linked;
        for (const QString &section : linked)
            if (!sections.contains(section))
                sections << section;
    }
    if (!sections.isEmpty()) {
        sendLoading(Enums::RC_ReadModal, sections);
        return;
    }

    if (!stepDone[5]) {
        stepDone[5] = true;
        if (!pendingPrevRequests.isEmpty()) {
            const QStringList prev = pendingPrevRequests;
            pendingPrevRequests.clear();
            sendLoading(Enums::RC_PrevRecData, prev);
            return;
        }
    }
    if (!computeDone) {
        computeDone = true;
        if (computeLoaded())
            return;
        awaitingAnswer = false;
        if (mainWindow)
            mainWindow->endWait();
        endBusy();
        loadingEnded();
        startAutoSave();
        return;
    }
    endLoading();
}

// The display texts of the loaded links; a link whose caption has no chain
// cannot show one.
QStringList formModal::displayChainSections()
{
    QStringList sections;
    for (int fid : qAsConst(linkFids)) {
        const int id = linkRecordIds.value(fid, -1);
        if (id == -1)
            continue;
        if (chainRequests.contains(fid)) {
            sections << cardSections::chain(objId, tableName, chainRequests.value(fid), id);
            continue;
        }
        if (omField *field = omObject::fieldById(object, fid))
            if (mainWindow)
                mainWindow->messageBox(
                    trText(QStringLiteral("Circular reference detected. Data for field \"%1\" cannot be retrieved."))
                        .arg(field->fullName()),
                    0, mainWindow->mainWidget());
    }
    return sections;
}

// Numbers counted within another field: the record id of that field.
QStringList formModal::dependentNumberSections()
{
    QStringList sections;
    if (dependentAutogenRequests.isEmpty())
        return sections;
    for (int dependency : uniqueKeys(autogenDependents)) {
        QList<int> numbered = autogenDependents.values(dependency);
        std::sort(numbered.begin(), numbered.end());
        for (int fid : qAsConst(numbered)) {
            if (!dependentAutogenRequests.contains(fid))
                continue;
            QString id;
            // The parent link has no control when the card was opened from the parent.
            if (dependency == parentLinkFid)
                id = QString::number(parentRecId);
            else if (hiddenValueFields.contains(dependency))
                id = recordValues.value(dependency);
            else
                id = controlValue(dependency, LinkAsId);
            if (isRecordId(id))
                sections << QString(dependentAutogenRequests.value(fid)).replace(dependencyToken, id);
        }
    }
    return sections;
}

// Prepared sections of link fields whose record is known, with its id.
QStringList formModal::linkRecordSections(const QHash<int, QString> &prepared)
{
    QHash<int, QStringList> lists;
    for (auto it = prepared.cbegin(); it != prepared.cend(); ++it)
        lists.insert(it.key(), QStringList{it.value()});
    return linkRecordSections(lists);
}

QStringList formModal::linkRecordSections(const QHash<int, QStringList> &prepared)
{
    QStringList sections;
    for (const int fid : [&] {
             QList<int> keys = prepared.keys();
             std::sort(keys.begin(), keys.end());
             return keys;
         }()) {
        const QString id = recordValues.value(fid);
        if (!isRecordId(id))
            continue;
        for (QString section : prepared.value(fid))
            sections << section.replace(linkToken, id);
    }
    return sections;
}

// The first computation of the loaded values; true when the linked records'
// values were asked for.
bool formModal::computeLoaded()
{
    const bool adding = mode == ModeAdd;
    for (int fid : uniqueKeys(dependents)) {
        for (int input : dependents.values(fid))
            if (cardFieldVariables.contains(input))
                variables.insert(fieldVariables.value(input), fieldValue(input, TimeRaw | MultiDisplay | Formatted));
        if (adding)
            uCopy(fid, false, false);
        recalcCalculated(fid, adding);
        applyTemplate(fid, false);
        recalcPeriod(fid);
        applyCondition(fid);
        applyGroupConditions(fid, false);
    }
    QStringList sections;
    for (int fid : uniqueKeys(linkedFields)) {
        QList<int> links = linkedFields.values(fid);
        std::sort(links.begin(), links.end());
        for (int link : qAsConst(links)) {
            const QString id = fieldValue(link, LinkAsId);
            if (!isRecordId(id)) {
                recalcCalculated(fid, true);
                applyCondition(fid);
                applyGroupConditions(fid, false);
                continue;
            }
            for (const QStringList &prepared : {linkRequests.value(link), linkLookupRequests.value(link)})
                for (QString section : prepared) {
                    section.replace(linkToken, id);
                    if (!sections.contains(section) && !sentLinkRequests.contains(section))
                        sections << section;
                }
        }
    }
    if (!groupFids.isEmpty())
        adjustLayout();
    if (sections.isEmpty())
        return false;
    sendLoading(Enums::RC_ReadModal, sections);
    return true;
}

// Every later answer ends here too.
void formModal::endLoading()
{
    awaitingAnswer = false;
    if (saving)
        logDebug(QStringLiteral("   !! savingRecord, dont ResetWaitUrgentCode"));
    else if (mainWindow)
        mainWindow->endWait();
    endBusy();
    scrollTextsToStart();
    loadingEnded();
    startAutoSave();
    logDebug(QStringLiteral("   fm LoadNext END"));
    // Operations queued by a change whose answer this was.
    continueQueue();
}

// Once: later ends of loading belong to the card's own save.
void formModal::startAutoSave()
{
    if (!autoSave || autoSaveStarted)
        return;
    autoSaveStarted = true;
    saveReally();
}

// Once, when the loading sequence first ends: what the card shows now is the
// record as loaded, and the operations of field edits may run from here on.
void formModal::loadingEnded()
{
    if (loadEnded)
        return;
    keepLoadedValues();
    loadEnded = true;
    setRecordPending(false);
}

void formModal::loadStopped()
{
    // No loading request is out any more.
    awaitingAnswer = false;
    if (awaitingLock) {
        // The lock was never answered: the card would stay invisible, and
        // goes as on a lost answer.
        awaitingLock = false;
        lockAsked = false;
        if (mainWindow)
            mainWindow->hideProgress();
        reject();
        return;
    }
    if (loadEnded || !recordPending)
        return;
    // A record whose values never came stays closed to edits: only Cancel.
    if (mode != ModeAdd && !valuesArrived)
        return;
    keepLoadedValues();
    setRecordPending(false);
}

void formModal::setRecordPending(bool pending)
{
    if (recordPending == pending)
        return;
    recordPending = pending;
    ui->tabWidget->setEnabled(!pending);
    ui->ctrl_Save->setEnabled(!pending);
    if (pending)
        return;
    // The first editor could not take the focus while it was disabled.
    QWidget *focused = QApplication::focusWidget();
    if (focusWidget && !(focused && ui->tabWidget->isAncestorOf(focused)))
        setFocusDelayed();
}

void formModal::keepLoadedValues()
{
    if (loadedValuesKept || mode != ModeEdit || constructorMode || !object)
        return;
    loadedValuesKept = true;
    // Every field a save may carry: those with an editor, the hidden ones
    // and the parent link.
    QList<int> fids = valueFids + linkFids + hiddenValueFields.keys() + changedFields;
    if (parentLinkFid != -1)
        fids << parentLinkFid;
    for (int fid : qAsConst(fids))
        if (!loadedValues.contains(fid))
            loadedValues.insert(fid, valueToSave(fid));
}
