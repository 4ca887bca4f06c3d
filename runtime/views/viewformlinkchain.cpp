// The link form view's chain after a record was saved or deleted: the engine
// recomputes the main record's sums over sub-records and its composite
// fields, the main record's own card recalculates it, and the view reloads.
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/childregion.h"
#include "data/transfer/exporthelper.h"
#include "formula/templatemarkers.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "runtime/linklists/avlistlink.h"

#include <QMetaMethod>

#include <algorithm>

namespace {
// Passed as the tab list of the recalculation card; the active tab handed over with it, 1, is one
// of these.
const QList<int> recalcCardTabs{1, 2, 3, 4, 5, 6, 7, 8};

// Precondition: `field` really is an object link field. The cast is unchecked, so callers pass
// only what omObject::inLinkFields returned.
int linkedId(const omField *field)
{
    return static_cast<const omObjLinkField *>(field)->linkedObjectId;
}

// The link forms of the project shown on `objId`, this view's among them.
QList<omFormLink *> linkFormsOn(MainHost *host, int objId)
{
    QList<omFormLink *> out;
    for (omForm *candidate : host->projectForms()) {
        // dynamic_cast gives null for a null entry as well as for another class of form, so the
        // single test below covers both.
        auto *linkForm = dynamic_cast<omFormLink *>(candidate);
        if (linkForm && linkForm->type == Enums::Form_Link && linkForm->objId == objId)
            out << linkForm;
    }
    return out;
}
} // namespace

void viewFormLink::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel)
{
    logLine(QStringLiteral("   vf AfterAddEdit %1").arg(rIdToSel));
    // Non-negative only while the OpenModalSubBatch emit further down is running: the child cards'
    // saves re-enter this method and are counted here.
    if (batchSaves >= 0)
        ++batchSaves;
    if (sub_rIdToSel != -1)
        subRecIdToSel = sub_rIdToSel;
    // -1 means "no record named" and keeps the current one. recId must be settled before the chain
    // starts, as the requests and reloads below read it.
    if (rIdToSel != -1)
        recId = rIdToSel;
    trackCancel = false;
    // The recalculation card's own save must not open it again.
    calcFromRecalcCard = recalcCardOpen && modalObjId == mainObjId;
    // Cleared only after the line above has read it. Any save uses the flag up, so a later
    // ordinary save of the main record can open the card again.
    recalcCardOpen = false;
    logLine(QStringLiteral("vfl:aae"));
    mw->showProgress(false, false, false);
    if (afterAddMain) {
        // A new main record: the preset records of its child objects first;
        // their cards come back here once saved.
        QList<int> presetChildren;
        for (const omFormLink *linkForm : linkFormsOn(mw, mainObjId))
            for (const omFormChild::Ptr &child : linkForm->children) {
                // Several link forms may list the same child object; it is taken once, at its
                // first appearance, so its preset cards are not opened twice.
                if (!child || child->relation != 1 || presetChildren.contains(child->childObjId))
                    continue;
                const omObject *childObject = mw->objById(child->childObjId);
                if (childObject && !childObject->initialRecords.isEmpty())
                    presetChildren << child->childObjId;
            }
        if (!presetChildren.isEmpty()) {
            // The main window runs the cards inside the emit. When none of
            // them was saved the new record is shown all the same.
            batchSaves = 0;
            emit OpenModalSubBatch(presetChildren, mainObjId, recId);
            // Read before batchSaves goes back to -1. A count of 0 is taken as "none saved" only
            // if something is connected to the signal.
            const bool noneSaved =
                batchSaves == 0 && isSignalConnected(QMetaMethod::fromSignal(&viewFormLink::OpenModalSubBatch));
            batchSaves = -1;
            if (noneSaved)
                finishProcessSubRecord(false);
            // Each saved child card has already started the chain through its own nested call, so
            // the main record must not start another one here.
            return;
        }
    }
    requestCalcSums(modalObjId, false);
    logLine(QStringLiteral("   vf END AAE"));
}

// First step of the chain: collects one request item per sum field that depends on the saved
// object and sends them together. With nothing to sum it goes straight on to the composite fields.
void viewFormLink::requestCalcSums(int objId, bool afterDelete)
{
    calcSumSent = false;
    calcObjId = objId;
    calcAfterSubDelete = afterDelete;
    const omObject *saved = mw->objById(objId);
    const omField *toMain = omObject::inLinkFieldTo(saved, mainObjId);
    // Without a link field to the main object no sum can depend on this record, so both request
    // steps are skipped.
    if (!toMain) {
        finishProcessSubRecord(afterDelete);
        return;
    }
    QString table = QStringLiteral("t%1").arg(objId);
    const QList<omField *> ends = saved->type == 2 ? omObject::inLinkFields(saved) : QList<omField *>();
    if (saved->type == 2) {
        if (ends.size() != 2) {
            stopChain();
            return;
        }
        const int a = linkedId(ends.at(0));
        const int b = linkedId(ends.at(1));
        // The smaller id comes first, so the order of the ends does not matter: ends linked to 9
        // and 4 give t4_9, as do 4 and 9.
        table = QStringLiteral("t%1_%2").arg(qMin(a, b)).arg(qMax(a, b));
    }
    QStringList items;
    // Sums of every link form on the main object are gathered, not just this view's.
    for (const omFormLink *linkForm : linkFormsOn(mw, mainObjId)) {
        // An equal link: the sums are over the records on the far side.
        int other = -1;
        const omField *otherSide = nullptr;
        const omField *mainSide = nullptr;
        if (saved->type == 2) {
            for (const omFormChild::Ptr &child : linkForm->children)
                if (child && child->relation == 2
                    && (child->childObjId == linkedId(ends.at(0)) || child->childObjId == linkedId(ends.at(1))))
                    other = child->childObjId;
            if (other != -1) {
                // `far` is the index of the end that points to the child object. With ends linked
                // to 5 and 9 and child 9, far is 1: otherSide is ends[1] and mainSide is ends[0].
                const int far = linkedId(ends.at(0)) == other ? 0 : 1;
                otherSide = ends.at(far);
                mainSide = ends.at(1 - far);
            }
        }
        for (const omFormLinkField::Ptr &entry : omFormLink::fieldsOfType(linkForm, Enums::FT_Number)) {
            const auto *sum = dynamic_cast<const omFormLinkNumberField *>(entry.data());
            // The entry's id names the main object's field that receives the sum; childFieldId
            // names the field summed. An entry lacking either is skipped.
            const omField *target = sum && sum->childFieldId != -1 ? omObject::fieldById(mainObj, sum->id) : nullptr;
            if (!target)
                continue;
            const auto *number = dynamic_cast<const omNumberField *>(target);
            const QString decimals = QString::number(number ? number->decimals : 0);
            // Closing parts common to both kinds of item: main object, receiving field, record,
            // decimals.
            const QString tail = QStringList{QString::number(mainObjId), QString::number(target->id),
                                             QString::number(recId), decimals}
                                     .join(Str::sepParts());
            // Kind 1 sums a field of the saved object's own table through its link to the main
            // record. Kind 2 sums a field of the far object's table and adds the link table with
            // both of its end fields.
            if (sum->childObjId == objId)
                items << QStringList{QStringLiteral("1"), table, QString::number(sum->childFieldId),
                                     QString::number(toMain->id), tail}
                             .join(Str::sepParts());
            else if (other != -1 && sum->childObjId == other)
                items << QStringList{QStringLiteral("2"), QStringLiteral("t%1").arg(other),
                                     QString::number(sum->childFieldId), table, QString::number(otherSide->id),
                                     QString::number(mainSide->id), tail}
                             .join(Str::sepParts());
        }
    }
    logLine(QStringLiteral(" sumRequests: %1").arg(items.size()));
    if (items.isEmpty()) {
        requestCompositeFields(objId, afterDelete);
        return;
    }
    logLine(QStringLiteral(" request for RC_CalcSum"));
    // Remembered for requestCompositeFields, which chooses by it between the recalculation step
    // and a plain reload.
    calcSumSent = true;
    // Two link forms holding the same sum entry produce identical items; one is enough.
    items.removeDuplicates();
    emit RequestData(Enums::RC_CalcSum, items.join(Str::sepSections()).toUtf8());
}

// Builds one item per composite field of this form that is fed by `objId`. Unlike the sums, other
// link forms are not consulted. The result is empty unless the object is a child entry here, links
// to the main object and has type 1.
QStringList viewFormLink::compositeItems(int objId) const
{
    QStringList items;
    const omFormChild::Ptr child = form->childByObjId(objId);
    const omObject *saved = mw->objById(objId);
    const omField *toMain = omObject::inLinkFieldTo(saved, mainObjId);
    if (!child || !toMain || saved->type != 1)
        return items;
    for (const omFormLinkField::Ptr &entry : omFormLink::fieldsOfType(form, Enums::FT_Composite)) {
        const auto *composite = dynamic_cast<const omFormLinkCompositeField *>(entry.data());
        if (!composite || composite->childObjId != objId || composite->formula.isEmpty())
            continue;
        // A fresh map for each field, because keepUsedChildMarkers below cuts it down to the
        // columns of this one formula.
        ExportHelper map(mw);
        childRegion::request(map, mw, mainObjId, *child);
        QList<int> used;
        for (const QString &marker : TemplateMarkers::markers(composite->formula)) {
            // Markers containing a parenthesis are not looked up as child columns.
            const int column = marker.contains(QLatin1Char('(')) ? -1 : childRegion::childColumn(map, marker);
            if (column != -1 && !used.contains(column))
                used << column;
        }
        // A formula that uses no child column does not depend on the saved record.
        if (used.isEmpty())
            continue;
        childRegion::keepUsedChildMarkers(map, used);
        // The list opens with an entry numbered -1 that holds the object id and 0; the formula's
        // columns follow it.
        QStringList columns{Str::fmtPair().arg(Str::sepPair()).arg(-1).arg(QString::number(objId) + Str::sepSub()
                                                                              + QStringLiteral("0"))};
        QList<int> numbers = map.childNames.keys();
        // Puts the columns in ascending order whatever order keys() returns: 7, 2, 5 are sent as
        // 2, 5, 7.
        std::sort(numbers.begin(), numbers.end());
        for (int number : qAsConst(numbers))
            columns << Str::fmtPair().arg(Str::sepPair(), map.childNames.value(number), map.childRefs.value(number));
        items << QStringList{QString::number(objId),       QString::number(toMain->id), QString::number(mainObjId),
                             QString::number(composite->id), QString::number(recId),    composite->formula,
                             columns.join(Str::sepList()),   composite->postFormula}
                     .join(Str::sepParts());
    }
    return items;
}

void viewFormLink::requestCompositeFields(int objId, bool afterDelete)
{
    QStringList items = compositeItems(objId);
    logLine(QStringLiteral(" compositeRequests:: %1").arg(items.size()));
    if (!items.isEmpty()) {
        items.removeDuplicates();
        emit RequestData(Enums::RC_CompositeCalc, items.join(Str::sepSections()).toUtf8());
        return;
    }
    // Nothing was requested, so no answer will carry the chain on and the next step is called
    // directly. afterDelete counts only when no sums were sent; otherwise the whole record is
    // reloaded.
    if (calcSumSent)
        checkCalcFieldsAfterCalcSum();
    else
        finishProcessSubRecord(afterDelete);
}

void viewFormLink::checkCalcFieldsAfterCalcSum()
{
    const bool calculated =
        omObject::hasFieldOfType(mainObj, Enums::FT_Calc) || omObject::hasFieldOfType(mainObj, Enums::FT_Composite);
    logLine(QStringLiteral(" checkCalcFieldsAfterCalcSum %1").arg(calculated ? 1 : 0));
    // The second condition ends the loop: the card's own save leads back here with
    // calcFromRecalcCard set and falls through to the reload.
    if (calculated && !calcFromRecalcCard) {
        // The card loads the record, recomputes its own formulas and saves by
        // itself; its save comes back to AfterAddEdit.
        recalcCardOpen = true;
        // recalcCardOpen is raised before this emit, so a save arriving while it runs is already
        // recognised as the card's. The `true` is autoSave.
        emit OpenModal(formId, mainObjId, recId, recalcCardTabs, 1, false, -1, -1, true, QHash<int, QString>());
        return;
    }
    logLine(QStringLiteral("   vfl::checkCalcFieldsAfterCalcSum mw-HP"));
    mw->hideProgress();
    LoadData(recId, false);
}

void viewFormLink::finishProcessSubRecord(bool afterDelete)
{
    logLine(QStringLiteral("   vfl::finishProcessSubRecord"));
    if (afterDelete) {
        // Only the current sub-list changed.
        loadStep = 2;
        // LoadNext continues from loadStep, which therefore has to be set first; LoadData is not
        // called on this path.
        LoadNext();
        return;
    }
    if (form->view == 2) {
        // The cross table shows the saved record through the list of its jump.
        if (!gotoRecIds.contains(QString::number(recId)))
            gotoRecIds << QString::number(recId);
        list->tableNeedsRefresh = true;
    }
    LoadData(recId, false);
}

// A link object without its two ends: nothing to sum, the view shows what
// the save left.
void viewFormLink::stopChain()
{
    // No further request leaves the chain from here, so the progress display is taken down before
    // the reload.
    mw->hideProgress();
    LoadData(recId, false);
}
