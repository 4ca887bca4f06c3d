// One change of a field on the card: its dependents recomputed in field
// order, new numbers and the linked record's values asked for, operations
// of the field queued; and the busy overlay while an answer is out.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "ui_formmodal.h"
#include "widgets/panelprogress.h"

#include <QEventLoop>
#include <QLayout>

namespace {
// The keys under which `value` is stored.
QList<int> keysOf(const QMultiHash<int, int> &table, int value)
{
    QList<int> keys;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value() == value && !keys.contains(it.key()))
            keys << it.key();
    return keys;
}

bool isValueOf(const QMultiHash<int, int> &table, int value)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value() == value)
            return true;
    return false;
}

// The fields in the object's field order; ids the object lacks go last.
QList<int> inFieldOrder(const omObject *object, QList<int> fids)
{
    if (!object || fids.size() < 2)
        return fids;
    QList<int> ordered;
    for (const omField *field : object->fields)
        if (fids.contains(field->id)) {
            ordered << field->id;
            fids.removeAll(field->id);
        }
    return ordered + fids;
}
} // namespace

bool formModal::handleFieldChanging(int fid, int fType, QList<int> processedFields)
{
    Q_UNUSED(fType)
    if (processedFields.contains(fid))
        return false;
    if (changing) {
        pendingFields.insert(fid, false);
        return false;
    }
    changing = true;
    pendingFields.clear();
    if (!omObject::fieldById(object, fid)) {
        changing = false;
        return false;
    }
    pendingRequests.clear();
    propagateChange(fid, true);
    refreshFieldVariable(fid);
    changing = false;

    // The card's own filling and loading are no edits: the operations of a
    // field run for changes made once the record is loaded.
    if (!loading && loadEnded)
        for (int id : fieldOperations.values(fid))
            if (!chainOperations.contains(id))
                chainOperations << id;

    if (!pendingRequests.isEmpty()) {
        const QString text = pendingRequests.join(Str::sepSections());
        pendingRequests.clear();
        if (chainDepth == 0)
            queueChainOperations();
        emit RequestData(Enums::RC_ReadModal, text.toUtf8(), true);
        return true;
    }

    processedFields << fid;
    bool sent = false;
    const QList<int> pending = inFieldOrder(object, pendingFields.keys());
    ++chainDepth;
    for (int field : pending) {
        // Each nested call empties the table: what stands in it now counts.
        if (pendingFields.value(field, false))
            continue;
        sent = handleFieldChanging(field, -1, processedFields) || sent;
    }
    --chainDepth;
    if (chainDepth > 0)
        return sent;
    queueChainOperations();
    if (sent) {
        // A request of a nested change is out: the answer goes on from there.
        // A local one is in already.
        if (mainWindow && mainWindow->isLocal())
            continueQueue();
        return true;
    }
    // An operation at work goes on with the queue itself.
    if (operationDepth == 0)
        runNextQueuedOperation();
    return false;
}

// The operations the chain triggered, once each, in the project's order.
void formModal::queueChainOperations()
{
    if (mainWindow)
        for (int id : mainWindow->macroOrder())
            if (chainOperations.contains(id) && !operationQueue.contains(id))
                operationQueue << id;
    chainOperations.clear();
}

void formModal::propagateChange(int fid, bool gather)
{
    const QList<int> users = inFieldOrder(object, keysOf(dependents, fid));
    if (!users.isEmpty()) {
        variables.insert(fieldVariables.value(fid), fieldValue(fid, TimeRaw | MultiDisplay | NumberFormatted));
        for (int user : users) {
            uCopy(user, false, false);
            recalcCalculated(user, true);
            applyTemplate(user, false);
            recalcPeriod(user);
        }
        for (int field : qAsConst(conditionFields))
            if (users.contains(field))
                applyCondition(field);
        for (int user : users)
            recalcCalculated(user, true);
        for (int user : users)
            applyGroupConditions(user, false);
        if (!awaitingAnswer)
            adjustLayout();
    }
    if (mode != ModeEdit)
        requestDependentNumbers(fid, gather);
    if (isValueOf(linkedFields, fid))
        requestLinkedValues(keysOf(linkedFields, fid), fid, gather);
}

void formModal::refreshFieldVariable(int fid)
{
    if (isValueOf(variableOnlyUsers, fid))
        variables.insert(fieldVariables.value(fid), fieldValue(fid));
}

void formModal::requestDependentNumbers(int fid, bool gather)
{
    QStringList sections;
    for (int numbered : autogenDependents.values(fid)) {
        if (!dependentAutogenRequests.contains(numbered))
            continue;
        QString section = dependentAutogenRequests.value(numbered);
        section.replace(QStringLiteral("#depFieldRecId#"), controlValue(fid, LinkAsId));
        sections << section;
    }
    if (sections.isEmpty())
        return;
    awaitingLinkData = true;
    if (gather)
        pendingRequests << sections;
    else
        emit RequestData(Enums::RC_ReadModal, sections.join(Str::sepSections()).toUtf8(), true);
}

void formModal::requestLinkedValues(QList<int> linked, int fid, bool gather)
{
    const QString chosen = fieldValue(fid, LinkAsId);
    if (chosen.isEmpty() || chosen == QLatin1String("-1")) {
        for (int field : linked)
            if (clearedWithLink.contains(field))
                setFieldValue(field, QString(), false, true);
        for (const QString &column : linkVariableFields.values(fid))
            if (variables.contains(column))
                variables.insert(column, QString());
        for (int field : linked) {
            recalcCalculated(field, true);
            applyTemplate(field, false);
            recalcPeriod(field);
            uCopy(field, false, false);
        }
        return;
    }
    QStringList sections;
    for (const QStringList &prepared : {linkRequests.value(fid), linkLookupRequests.value(fid)})
        for (QString section : prepared)
            sections << section.replace(QStringLiteral("#objLinkRecId#"), chosen);
    if (sections.isEmpty())
        return;
    if (gather)
        pendingRequests << sections;
    else
        emit RequestData(Enums::RC_ReadModal, sections.join(Str::sepSections()).toUtf8(), true);
}

void formModal::beginBusy()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(size());
    if (!progressPanel)
        return;
    progressPanel->applyStyle(true);
    progressPanel->SetLabelText(QString());
    // While the record loads, Cancel stays within reach.
    int bottom = height();
    if (recordPending) {
        if (layout())
            layout()->activate();
        bottom = ui->controlPanel->mapTo(this, QPoint(0, 0)).y();
    }
    progressPanel->setGeometry(9, 0, width() - 17, bottom);
    progressPanel->raise();
    progressPanel->show();
    progressPanel->showProgress();
    // Painted at once; running the queue here would run other windows'
    // deferred deletions in the middle of loading the card.
    progressPanel->repaint();
}

void formModal::endBusy()
{
    if (progressPanel) {
        progressPanel->hideProgress();
        progressPanel->hide();
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}
