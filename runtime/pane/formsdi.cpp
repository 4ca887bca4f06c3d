/*
 * Runs a pane with an object's record list, the card of the current record and two filter panels.
 * Requests leave as RequestData signals and their answers come back through HandleAnswer, which
 * picks the reader by code. A load may take several rounds: filter lookups first, then list and
 * card together, then further pages when the last one is wanted. currentRecId and neighbourRecId
 * carry the selection between list, card and reloads. An answer can arrive inside the emit, so
 * whatever its reader needs has to be set before the signal goes out.
 */
#include "runtime/pane/formsdi.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "runtime/pane/panewiring.h"
#include "runtime/pane/splitterkeys.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/tabfilter.h"

#include <QMessageBox>
#include <QPointer>
#include <QSplitterHandle>
#include <QTableWidget>
#include <QTimer>

// Without an object the id is -1 and the table name empty, and LoadData then only clears the list.
// The order of construction matters: wireList and wireCard need their widgets made, and both
// panels must exist before they are asked whether they are empty, here and in restoreSplitters.
formSdi::formSdi(MainHost *mw, omObject *obj, QWidget *parent)
    : QWidget(parent), mainWindow(mw), hostAlive(mw), object(obj), objId(obj ? obj->id : -1)
{
    ui.setupUi(this);
    table = object ? object->tableName() : QString();

    listArea = new areaList(mainWindow, object, true, this);
    listArea->setDocumentsVisible(mainWindow && mainWindow->formsWithTemplates().contains(objId));
    wireList();

    detail = new areaDetail(mainWindow, object, this);
    wireCard();

    filterBelow = makePanel(1, true);
    filterOnTab = makePanel(3, false);

    ui.lv_List->addWidget(listArea, 1);
    ui.splitterList_Detail->setCollapsible(0, false);
    ui.splitterList_Detail->setCollapsible(1, true);
    listArea->installEventFilter(this);
    // The Ctrl keys reach the table first, which would move its cursor.
    if (auto *rows = listArea->findChild<QTableWidget *>(QStringLiteral("tbl_List")))
        rows->installEventFilter(this);
    // The list is the timer's context object, so the call is dropped if the list is destroyed
    // within the 20 ms and the captured pointer is not used after that.
    QTimer::singleShot(20, listArea, [list = listArea] { list->setFocus(); });

    if (filterBelow->isEmpty(false)) {
        filterBelow->hide();
        setFilterAreaShown(false);
    } else {
        filterTabs = new tabFilter(mainWindow ? mainWindow->toolIconSize() : QSize(24, 24), this);
        filterTabs->addWidget(filterBelow);
        ui.lv_Filter->addWidget(filterTabs, 1);
    }
    if (!filterOnTab->isEmpty(false))
        listArea->addFilterTab(filterOnTab);
    else
        filterOnTab->hide();

    restoreSplitters();
    ui.lv_Detail->addWidget(detail, 1);
    wireDocuments();
    makeDocumentExport(mainWindow);
}

formSdi::~formSdi()
{
    saveSplitters();
}

void formSdi::wireList()
{
    // Edit and a double click both open the record's card.
    paneWiring::wireList(listArea, this, &formSdi::openModal, &formSdi::listRecordChanged, &formSdi::editClicked,
                         &formSdi::deleteRecord);
    connect(listArea, &areaList::DeleteRecords, this, &formSdi::deleteVisibleRecords);
    connect(listArea, &areaList::Export, this, &formSdi::exportToCSV);
    connect(listArea, &areaList::Import, this, &formSdi::importClicked);
    connect(&exportTimer, &QTimer::timeout, this, &formSdi::exportProgressTimeout);
}

void formSdi::wireCard()
{
    connect(detail, &areaDetail::OpenModal, this, &formSdi::openModal);
    connect(detail, &areaDetail::Goto, this, &formSdi::OpenSdi);
    connect(detail, &areaDetail::RequestData, this, &formSdi::RequestData);
    wireCardFiles();
}

ctrlFilter *formSdi::makePanel(int placement, bool belowList)
{
    return paneWiring::makePanel(mainWindow, object, placement, belowList, this, &formSdi::applyFilter);
}

void formSdi::setFilterAreaShown(bool shown)
{
    filterArea::setShown(ui.splitterListFilter, ui.verticalLayoutWidget, shown);
}

QString formSdi::splitterKey(const QString &name) const
{
    // Object 12 and the splitter splitterListFilter give "formSdi_12_splitterListFilter", so each
    // object keeps its own layout.
    return QStringLiteral("formSdi_%1_%2").arg(objId).arg(name);
}

void formSdi::restoreSplitters()
{
    QList<QSplitter *> splitters{ui.splitterList_Detail};
    // A folded filter area is left out, because restoring a state sets the handle width to 9 and
    // would undo the fold.
    if (!filterBelow->isEmpty(false))
        splitters << ui.splitterListFilter;
    const int w = width();
    for (QSplitter *splitter : splitters)
        filterArea::restore(mainWindow, splitterKey(splitter->objectName()), splitter, w);
}

void formSdi::saveSplitters()
{
    // hostAlive is tested before mainWindow is used, since the pane's destructor calls this and
    // the host may be gone by then. While the host is closing the stored states stay as they are.
    if (!hostAlive || hostAlive->closing())
        return;
    mainWindow->saveSplitterState(splitterKey(ui.splitterList_Detail->objectName()),
                                  ui.splitterList_Detail->saveState());
    mainWindow->saveSplitterState(splitterKey(ui.splitterListFilter->objectName()),
                                  ui.splitterListFilter->saveState());
}

void formSdi::logLine(const QString &text) const
{
    if (mainWindow && mainWindow->debugLog() && logger::instance())
        logger::instance()->write(text);
}

// --- load cycle

void formSdi::LoadData(int rIdToSel, bool warn)
{
    listArea->setFocus();
    // Kept before any request goes out: when the lookups hold the first load back, applyFilter
    // takes the record to select from here.
    currentRecId = rIdToSel;
    warnOnNavFail = warn;
    if (table.isEmpty()) {
        // A link object without its two in-links has no table to read.
        listArea->clearList();
        if (!noTableLogged)
            logLine(QStringLiteral("formSdi %1: no table").arg(objId));
        noTableLogged = true;
        // Each way out that sends no request drops the wish for the last page, or a later,
        // unrelated list answer would start turning pages.
        lastPageWanted = false;
        return;
    }
    // Refresh stays off once the load has begun; the RC_ChangeNotice answer turns it on again.
    listArea->setRefreshEnabled(false);
    listArea->markJournalRead();
    mainWindow->showProgress(false, false, false);

    // When there are lookups to ask for, they go out in place of the form request and this call
    // ends. firstLoadPending is left untouched, so applyFilter can tell that the load still has to
    // go on.
    const QString lookups = paneRequests::lookupsOnce(&filtersLookedUp, *filterBelow, *filterOnTab);
    if (!lookups.isEmpty()) {
        emit RequestData(Enums::RC_FilterInit, lookups.toUtf8());
        return;
    }
    if (listArea->listFieldIds.isEmpty()) {
        mainWindow->hideProgress();
        lastPageWanted = false;
        return;
    }
    // Cleared before the emit, since the answer may be handled before the emit returns.
    firstLoadPending = false;
    emit RequestData(Enums::RC_FormData,
                     paneRequests::listAndCardRequest(*listArea, table, filterPart(rIdToSel), *detail).toUtf8());
}

void formSdi::LoadLastPage()
{
    lastPageWanted = true;
    // The count of page moves starts anew for each wish, so an earlier run does not use up the
    // moves of this one.
    lastPageMoves = 0;
    LoadData(-1, false);
}

// The last page depends on the count the answer brings: a page beyond the
// one read is asked for, then its last record, with its card.
bool formSdi::lastPageReadOn()
{
    // True means that another load was started from here, and the caller must leave the rest of
    // its answer alone.
    if (!lastPageWanted)
        return false;
    // With page 1 read and 7 pages counted, page 7 is asked for. If that answer counts only 6,
    // page 6 is asked for as the second move; should the count change once more, the page at hand
    // is accepted.
    const int last = listArea->filteredPages();
    // Records gone meanwhile may leave the page read beyond the last; the
    // count comes from the peer, so the page is moved twice at most.
    if (listArea->currentPage() != last && lastPageMoves++ < maxLastPageMoves) {
        listArea->setPage(last);
        LoadData(-1, false);
        return true;
    }
    // Cleared before the load below, so that its answer is handled as an ordinary one.
    lastPageWanted = false;
    // -1 stands for a page without rows. When the page's card already belongs to its last record,
    // a second read would bring nothing new.
    const int lastRecId = listArea->lastRowRecordId();
    if (lastRecId == -1 || lastRecId == listArea->pageCardRecordId())
        return false;
    LoadData(lastRecId, false);
    return true;
}

QString formSdi::filterPart(int rIdToSel) const
{
    return paneRequests::filterPart(filterBelow->filterItems, filterOnTab->filterItems, rIdToSel);
}

QString formSdi::detailSection(int recId) const
{
    // No record (-1) is passed on as an empty string, not as the text "-1".
    return paneRequests::detailSection(*detail, recId == -1 ? QString() : QString::number(recId));
}

void formSdi::AfterAddEdit(bool afterAdd, int objectId, int rIdToSel)
{
    Q_UNUSED(afterAdd)
    Q_UNUSED(objectId)
    LoadData(rIdToSel, false);
}

void formSdi::Clear()
{
    lastPageWanted = false;
    listArea->clearList();
    detail->clearCard();
}

// --- answers

void formSdi::HandleAnswer(int code, const QByteArray &data)
{
    if (!isVisible()) {
        // Dropped, but the main window's wait and overlay still end, and a
        // confirmed deletion still takes its folders away.
        lastPageWanted = false;
        if (mainWindow) {
            mainWindow->endWait();
            mainWindow->hideProgress();
        }
        // As in deleteAnswer, empty data means the records were deleted and anything else leaves
        // their folders alone. The ids are forgotten in both cases, so they cannot be applied to a
        // later deletion.
        if (code == Enums::RC_DeleteRecords) {
            if (data.isEmpty())
                removeRecordFiles(deletingIds);
            deletingIds.clear();
        }
        // A document is not made behind a pane the user left.
        abandonDocument();
        return;
    }
    switch (code) {
    case Enums::RC_FormData:
        formDataAnswer(data);
        break;
    case Enums::RC_FilterInit:
        filterInitAnswer(data);
        break;
    case Enums::RC_DeleteRecords:
        deleteAnswer(data);
        break;
    case Enums::RC_ImportData:
        // The imported records are looked at from the first page.
        listArea->resetPaging();
        LoadData(-1, false);
        break;
    case Enums::RC_ExportCsv:
        mainWindow->endWait();
        writeCsvAnswer(data);
        break;
    case Enums::RC_DocRecord:
    case Enums::RC_TemplateFile:
        documentAnswer(code, data);
        break;
    case Enums::RC_TemplateList:
        mainWindow->endWait();
        listArea->setDocuments(data);
        mainWindow->hideProgress();
        break;
    case Enums::RC_ChangeNotice:
        listArea->setRefreshEnabled(true);
        break;
    case Enums::RC_ReadValues:
        detail->setSmsAnswer(QString::fromUtf8(data));
        break;
    case Enums::RC_TagList:
        paneRequests::takeTags(mainWindow, data, filterBelow, filterOnTab);
        break;
    case Enums::RC_EditRecord:
        mainWindow->endWait();
        break;
    case Enums::RC_SaveValues: {
        detail->closeSmsDialog();
        // The pane may be destroyed while the refusal is shown. The guarded pointer turns null
        // then, and no member may be touched after that.
        QPointer<formSdi> self(this);
        paneRequests::showValuesRefusal(mainWindow, data, this);
        if (!self)
            return;
        // Read again either way: a record deleted meanwhile leaves the card.
        emit RequestData(Enums::RC_FormData, detailSection(currentRecId).toUtf8());
        break;
    }
    case Enums::RC_Hint: {
        mainWindow->hideProgress();
        int hintObjId = -1;
        QString hint;
        // A hint for another object's id is dropped; only the progress display has ended by then.
        if (paneRequests::hintOf(data, &hintObjId, &hint) && hintObjId == objId)
            listArea->showHint(Enums::RC_Hint, hint);
        break;
    }
    default:
        break;
    }
}

void formSdi::formDataAnswer(const QByteArray &data)
{
    // Sections are handled in the order they arrive. The test for a card of another row relies on
    // the list section coming before the card section; a card that comes without a list is loaded
    // as it is.
    mainWindow->endWait();
    bool hadList = false;
    bool cardOfAnotherRow = false;
    // The tag is the first of at least two parts; a list section goes on as
    // it came, its own reader cuts it up once.
    for (const QByteArray &section : paneRequests::sectionBytes(data)) {
        const QByteArray tag = paneRequests::sectionTag(section);
        if (tag == "L") {
            hadList = true;
            listArea->fillList(section, currentRecId, neighbourRecId, warnOnNavFail);
            filterBelow->styleButtons();
            filterOnTab->styleButtons();
            // A new load has been sent, and perhaps already answered, so the card section that
            // follows here would be out of date.
            if (lastPageReadOn())
                return;
        } else if (tag == "D") {
            // The card beside a page is read for the record the page settled
            // on; the list may have made its fallback row current instead
            // (the row above a record that went, or after a filter).
            cardOfAnotherRow = hadList && listArea->pageCardRecordId() != currentRecId;
            if (!cardOfAnotherRow)
                detail->loadRecord(paneRequests::detailValues(section));
        }
    }
    mainWindow->hideProgress();
    // If the page's card was read for record 40 but the list made 39 current, the card of 40 is
    // skipped, the old one cleared and the card of 39 requested. The progress is hidden before
    // this because the new request may show it again.
    if (cardOfAnotherRow) {
        detail->clearCard();
        listRecordChanged(currentRecId, neighbourRecId, true);
    } else if (hadList && currentRecId == -1) {
        // An empty page has no record to show.
        detail->clearCard();
    }
    // The check runs once per pane, after the first answer with a list. The flag is set before the
    // call, so a list answer handled during the check does not start it again.
    if (hadList && !formulaCheckDone) {
        formulaCheckDone = true;
        checkCompositeFormulas();
    }
}

void formSdi::filterInitAnswer(const QByteArray &data)
{
    mainWindow->endWait();
    paneRequests::takeLookupAnswer(data, filterBelow, filterOnTab);
}

// Both panels are wired to this slot and sender() tells which one spoke, so it has to be reached
// through a signal. A first load of record 57 held back by the lookups goes on as LoadData(57,
// false); later filter changes load with -1, asking for no particular record.
void formSdi::applyFilter(bool changed)
{
    // The first load goes on after the lookup even when it changed nothing.
    if (paneRequests::filterApplied(mainWindow, qobject_cast<ctrlFilter *>(sender()), filterBelow, filterOnTab,
                                    changed, firstLoadPending, *listArea, *detail))
        LoadData(firstLoadPending ? currentRecId : -1, false);
}

// --- selection and cards

void formSdi::listRecordChanged(int recId, int prevRecId, bool requestData)
{
    // The ids are stored even when no data is requested: list and card come in one answer, so a
    // selection made by a fill need not ask for the card again.
    currentRecId = recId;
    neighbourRecId = prevRecId;
    detail->setRecId(recId);
    if (!requestData)
        return;
    // Only a host that is not local gets the progress display; formDataAnswer hides it when the
    // card arrives.
    if (!mainWindow->isLocal())
        mainWindow->showProgress(false, false, false);
    emit RequestData(Enums::RC_FormData, detailSection(recId).toUtf8());
}

void formSdi::editClicked(int recId)
{
    // The card opens on the tab the pane's own card is showing, whereas openModal takes the tab
    // from its caller.
    emit OpenModal(-1, objId, recId, cardTabs, detail->currentTab(), false, -1);
}

void formSdi::openModal(int objectId, int recId, int tabCode, bool copy)
{
    emit OpenModal(-1, objectId, recId, cardTabs, tabCode, copy, -1);
}

// --- keys and showing

bool formSdi::eventFilter(QObject *watched, QEvent *event)
{
    // Keys taken by mainKeys stop here and do not reach the list or its table, both of which are
    // watched by this filter.
    if (mainKeys.handle(event, ui.splitterList_Detail, width()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void formSdi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // filterTabs is made only for a lower panel with editors. Without this test, fitShown would
    // raise the maximum height that folding set to 0.
    if (filterTabs)
        filterArea::fitShown(filterTabs, filterBelow, ui.verticalLayoutWidget);
}

// --- composite formulas

void formSdi::checkCompositeFormulas()
{
    paneRequests::showCompositeWarnings(mainWindow, object, this);
}

// --- deletion

void formSdi::deleteRecord(int recId, bool confirmDel)
{
    if (confirmDel && !paneRequests::confirmRecordDeletion(mainWindow))
        return;
    if (table.isEmpty())
        return;
    // Kept before the request: a local answer arrives inside the emit.
    deletingIds = QStringList{QString::number(recId)};
    emit RequestData(Enums::RC_DeleteRecords,
                     paneRequests::deletePayload(objId, table, QString::number(recId),
                                                 paneRequests::deleteLinkItems(object, false),
                                                 listArea->currentRowText()));
}

void formSdi::deleteVisibleRecords(QString recList)
{
    const QString text = paneRequests::referencesWarning(trText(QStringLiteral("Delete visible records?")));
    // Any reply other than Yes, such as closing the question, deletes nothing.
    if (mainWindow->askYesNo(trText(QStringLiteral("Records deletion")), text, false) != QMessageBox::Yes)
        return;
    if (table.isEmpty())
        return;
    // "3, 7, 12" becomes three ids for the folder removal, while the request carries the list text
    // unchanged. An empty list gives no ids instead of one empty id.
    deletingIds = recList.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    emit RequestData(Enums::RC_DeleteRecords,
                     paneRequests::deletePayload(objId, table, recList, paneRequests::deleteLinkItems(object, true),
                                                 listArea->currentRowText()));
}

void formSdi::deleteAnswer(const QByteArray &data)
{
    // Copied and cleared first, so a refused deletion leaves no ids behind and the reload below
    // starts with none pending.
    const QStringList deleted = deletingIds;
    deletingIds.clear();
    if (!data.isEmpty()) {
        mainWindow->endWait();
        return;
    }
    // Reached only after an empty answer: folders must not go while their records still exist.
    removeRecordFiles(deleted);
    detail->setRecId(-1);
    detail->clearCard();
    // Deleting record 40 with neighbour 39 asks for 39 to be selected. The neighbour may have been
    // deleted as well when all visible records went, so no warning is wanted if the page lacks it.
    LoadData(neighbourRecId, false);
}

void formSdi::removeRecordFiles(const QStringList &recIds)
{
    // Both callers, deleteAnswer and the hidden-pane branch of HandleAnswer, pass ids whose
    // deletion has been confirmed by an answer.
    recordFileRules::trashRecordFolders(mainWindow, objId, recIds, this);
}
