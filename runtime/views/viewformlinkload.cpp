// The link form view's loading steps and the answers to its requests.
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/forms/omformlink.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/lists/listcore.h"
#include "runtime/pane/panerequests.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/sublistsection.h"
#include "runtime/views/linklistsection.h"
#include "ui_viewformlink.h"

#include <QPointer>
#include <QTableWidget>

void viewFormLink::send(const QString &text)
{
    // The text goes out as UTF-8 under RC_FormData; the sections that come back are sorted by tag
    // in formDataAnswer.
    emit RequestData(Enums::RC_FormData, text.toUtf8());
}

void viewFormLink::showLoadProgress()
{
    if (!mw->isLocal())
        mw->showProgress(false, false, false);
}

QString viewFormLink::detailRequest(const QString &recIdText) const
{
    // Reads the columns from the card, so detail must exist. LoadData passes an empty record id,
    // because it asks for the list and the card in one request, while a record change passes the
    // id as a number.
    return linkListSection::detailSection(mainObjId, recIdText, detail->requestColumns());
}

// Starts a reload of the main list. rIdToSel goes only to startListLoad; the conditions below are
// built from the recId member instead.
void viewFormLink::LoadData(int rIdToSel, bool warn)
{
    logLine(QStringLiteral("   vfl::LoadData, rIdToSel %1").arg(rIdToSel));
    list->setFocus();
    if (mainObjId == 0)
        return;
    logLine(QStringLiteral("vfl:LD"));
    if (!startListLoad(list, rIdToSel, warn, filterMain, filterList))
        return;
    list->applyViewMode();
    const bool listMode = list->listMode() == QLatin1String("L");
    const QString conditions = linkListSection::conditions(filterMain->filterItems, filterList->filterItems, recId,
                                                           gotoRecIds, listMode);
    QString text = linkListSection::section(*list, conditions);
    // With no section nothing is sent, so no answer would come to end the progress display. It has
    // to be hidden here.
    if (text.isEmpty()) {
        mw->hideProgress();
        return;
    }
    // The card's section travels in the same request as the list's, split by the section
    // separator, so both are taken by one formDataAnswer and followed by one LoadNext.
    if (detail)
        text += Str::sepSections() + detailRequest(QString());
    send(text);
}

// Moves a load one step on. A record change sets loadStep to 2; the card's answer then raises it
// to 3, where the current sub-list is requested, and that sub-list's answer raises it to 4, which
// ends the load. Any step that sends nothing falls through to the ending.
void viewFormLink::LoadNext()
{
    if (!formulasChecked) {
        // The flag is set before the warnings are shown, so a LoadNext arriving meanwhile would
        // not show them again.
        formulasChecked = true;
        paneRequests::showCompositeWarnings(mw, mainObj, this);
    }
    ++loadStep;
    if (loadStep == 3) {
        if (list->isEmpty())
            clearSublists();
        else if (requestCurrentSublist())
            return;
    }
    mw->hideProgress();
    mw->endWait();
    logLine(QStringLiteral("   END vfl::LoadNext"));
    exportPending();
}

avSublist *viewFormLink::currentSublist() const
{
    // value() gives null when there is no entry for the index, such as -1 for a tab widget without
    // tabs. Callers have to check for it.
    return sublists.value(ui->tabs_Sublist->currentIndex());
}

avSublist *viewFormLink::sublistOf(int objId) const
{
    // The first match wins, so of two sub-lists with the same row object only the first is found.
    for (avSublist *sublist : sublists)
        if (sublist->rowObjId == objId)
            return sublist;
    return nullptr;
}

QString viewFormLink::sublistRequest(avSublist *sublist) const
{
    // An equal list without its link object has nothing to ask for.
    if (!sublist || sublist->rowObjId == -1)
        return QString();
    const QString condition = sublistSection::linkCondition(mw, *sublist, mainObjId, recId);
    return sublistSection::section(*sublist, mainObjId, condition);
}

bool viewFormLink::requestCurrentSublist()
{
    // An empty request means there is nothing to wait for. LoadNext relies on false here to finish
    // the load itself.
    const QString text = sublistRequest(currentSublist());
    if (text.isEmpty())
        return false;
    send(text);
    return true;
}

void viewFormLink::clearSublists()
{
    for (avSublist *sublist : qAsConst(sublists))
        sublist->clearList();
}

void viewFormLink::setSublistButtons(bool enabled)
{
    for (avSublist *sublist : qAsConst(sublists))
        sublist->setButtonsEnabled(enabled);
}

// --- selection, tabs and filters

void viewFormLink::listRecordChanged(int rId, int prevId, bool requestData)
{
    // recId has to be set before anything is sent, because the sub-list conditions are built from
    // it.
    recId = rId;
    prevRecId = prevId;
    bool cardChanged = false;
    if (detail) {
        // The comparison must come before setRecId, which would make the two ids equal and hide
        // the change.
        cardChanged = detail->recId != rId;
        detail->setRecId(rId);
    }
    setSublistButtons(rId != -1);
    if (mainObjId == 0) {
        loadStep = 2;
        LoadNext();
        return;
    }
    // A card showing another record is reloaded even when requestData is false. With the card on
    // record 5 and rId 7, the section for 7 is requested here and requestData is not looked at.
    if (cardChanged) {
        loadStep = 2;
        logLine(QStringLiteral("vfl:lrc, ud"));
        showLoadProgress();
        send(detailRequest(QString::number(rId)));
        return;
    }
    if (requestData)
        followRecord(QStringLiteral("vfl:lrc, rd"));
}

// A record change asked for: the card's section, or straight on to the
// sub-list without a card.
void viewFormLink::followRecord(const QString &logText)
{
    if (!detail && sublists.isEmpty())
        return;
    // Step 2 makes the next LoadNext the sub-list step, whether it is called by the card's answer
    // or directly below.
    loadStep = 2;
    logLine(logText);
    showLoadProgress();
    if (detail)
        send(detailRequest(QString::number(recId)));
    else
        LoadNext();
}

void viewFormLink::tableRecordChanged(QStringList recIds, bool requestData)
{
    bool ok = false;
    // Only the first selected id counts: "12" and "15" give record 12. An empty selection or a
    // first id that is not a number gives -1.
    const int first = recIds.isEmpty() ? -1 : recIds.first().toInt(&ok);
    recId = ok ? first : -1;
    if (detail)
        detail->setRecId(recId);
    // With nothing selected there is no record to ask for, so the card and sub-lists are emptied
    // on the spot and no request is sent.
    if (recIds.isEmpty()) {
        if (detail)
            detail->clearCard();
        clearSublists();
        setSublistButtons(false);
        return;
    }
    if (recId != -1)
        setSublistButtons(true);
    if (mainObjId == 0) {
        loadStep = 2;
        LoadNext();
        return;
    }
    // Unlike listRecordChanged, a card that stood on another record does not cause a request by
    // itself here; requestData decides.
    if (requestData)
        followRecord(QStringLiteral("vfl:trc, rd"));
}

void viewFormLink::tabSublistChanged(int idx)
{
    // The index is not needed, since currentSublist reads it from the tab widget. loadStep is left
    // alone: once it is 3 or higher, the answer's LoadNext goes past the sub-list step and ends
    // the load.
    Q_UNUSED(idx)
    if (!list->isEmpty())
        requestCurrentSublist();
}

void viewFormLink::tableGotoList(QStringList recIds)
{
    // Stored before LoadData, which passes these ids into the list's conditions.
    gotoRecIds = recIds;
    if (recIds.isEmpty())
        list->clearTable();
    else
        LoadData(-1, false);
}

void viewFormLink::applyFilter()
{
    // sender() names the panel that changed, so this works only as a slot run by a signal; a
    // direct call would give null.
    linkFilterChanged(sender(), filterMain, filterList, detail, [this] { list->resetPaging(); });
}

// --- answers

void viewFormLink::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("   vfl HA %1").arg(code));
    // A refused save shows a box, which the view may not outlive.
    QPointer<viewFormLink> self(this);
    // Answers are offered to the card first, then to takeAnswer, and only what both leave reaches
    // the switch. After this call the view may be gone, so no member is touched unless self is
    // still set.
    if (cardViewAnswer(code, data, detail, filterMain, filterList,
                       [this] { send(detailRequest(QString::number(recId))); })) {
        if (self)
            logLine(QStringLiteral("   vfl END HA"));
        return;
    }
    if (takeAnswer(code, data)) {
        logLine(QStringLiteral("   vfl END HA"));
        return;
    }
    switch (code) {
    case Enums::RC_AddRecord:
        addAnswer(data);
        break;
    case Enums::RC_DeleteSubRecord:
        subDeleteAnswer(data);
        break;
    // The composite fields are asked for only after the sums have been answered, using the object
    // and the deletion flag kept from the sum request.
    case Enums::RC_CalcSum:
        mw->endWait();
        requestCompositeFields(calcObjId, calcAfterSubDelete);
        break;
    case Enums::RC_CompositeCalc:
        mw->endWait();
        if (calcSumSent)
            checkCalcFieldsAfterCalcSum();
        else
            finishProcessSubRecord(false);
        break;
    case Enums::RC_DocRecord:
    case Enums::RC_DocList:
    case Enums::RC_DocSubList:
    case Enums::RC_DocRecords:
    case Enums::RC_TemplateFile:
        documentAnswer(code, data);
        break;
    default:
        break;
    }
    logLine(QStringLiteral("   vfl END HA"));
}

void viewFormLink::changeNoticed()
{
    list->setRefreshEnabled(true);
}

void viewFormLink::documentsListed(const QByteArray &data)
{
    list->setDocuments(data);
    LoadNext();
}

void viewFormLink::formDataAnswer(const QByteArray &data)
{
    bool filledList = false;
    paneRequests::eachSection(data, [&](const QByteArray &tag, const QByteArray &section) {
        if (tag == "L") {
            fillQuietly(list->emitAfterFill, [&] { list->fillList(section, recId, prevRecId, warnOnNavFail); });
            filledList = true;
            listSectionFilled(filterMain, filterList, detail, list->curRecId);
        } else if (tag == "T") {
            list->fillTable(section, recId, warnOnNavFail);
            styleFilterButtons(filterMain, filterList);
        } else if (tag == "D") {
            if (detail)
                detail->loadRecord(paneRequests::detailValues(section));
        } else if (tag.startsWith("SL")) {
            // The sub-list is found by the object id inside the section, not by the open tab, so
            // an answer still reaches its own list after the user has changed tabs. A section for
            // an unknown object is dropped.
            const QString text = QString::fromUtf8(section);
            if (avSublist *sublist = sublistOf(sublistSection::answerObjId(text)))
                sublist->fillList(text, subRecIdToSel);
        }
    });
    // Done after the loop, so that the card and sub-list sections of the same answer are already
    // taken when the record change is handled.
    if (filledList)
        listRecordChanged(list->curRecId, rowAboveCurrent(), false);
    LoadNext();
}

int viewFormLink::rowAboveCurrent() const
{
    const auto *table = list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    // Gives a record id, not a row number. With the current row at 3 it is the id in row 2;
    // without a table, without a current row or on the first row it is -1.
    const int row = table ? table->currentRow() : -1;
    return row > 0 ? listCore::recIdOfRow(table, row - 1) : -1;
}

void viewFormLink::hintAnswer(const QByteArray &data)
{
    // Hidden before the hint is read, so an answer that holds no hint also ends the progress
    // display.
    mw->hideProgress();
    int objId = -1;
    QString hint;
    if (!paneRequests::hintOf(data, &objId, &hint))
        return;
    if (objId == mainObjId)
        list->showHint(Enums::RC_Hint, hint);
    else if (avSublist *sublist = sublistOf(objId))
        sublist->showHint(Enums::RC_Hint, hint);
}
