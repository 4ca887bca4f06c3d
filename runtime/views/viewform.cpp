/*
 * Carries the work that the form views have in common, from the start of a load to its answers,
 * files and layout. A load opens in startLoad, which either sends the filter lookups and stops at
 * step 1, or moves to step 2 and lets the view ask for its data. The lookups' answer applies the
 * main panel with a notice, and that starts the load again. loadStep, filterInitDone and recId
 * carry the state between these calls. takeAnswer and cardViewAnswer return false for codes the
 * view must handle itself. Calls on the host are made only behind a null test of viewHost.
 */
#include "runtime/views/viewform.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/documenthost.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/filters/filterpanelcore.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "widgets/tabfilter.h"

#include <QBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QStringList>

viewForm::viewForm(MainHost *host, int type)
    : QWidget(host ? host->mainWidget() : nullptr), mw(host), formType(type), viewHost(host)
{
    // Interval and connection only; the timer does not run until something starts it.
    progressTimer.setInterval(1000);
    connect(&progressTimer, &QTimer::timeout, this, &viewForm::documentProgressTimeout);
}

viewForm::~viewForm() = default;

// `form` must not be null. An object id of 0 is what makeLinkFilters later reads as a form without
// a main object; mainObj is null when there is no host to look it up.
void viewForm::takeForm(const omForm *form)
{
    formId = form->id;
    mainObjId = form->objId;
    mainObj = viewHost ? viewHost->objById(mainObjId) : nullptr;
}

// Only rIdToSel counts here. LoadData is virtual, so the reload runs the view's own load; with
// reloadAfterSave off nothing happens.
void viewForm::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel)
{
    Q_UNUSED(afterAddMain) Q_UNUSED(modalObjId) Q_UNUSED(sub_rIdToSel)
    if (reloadAfterSave)
        LoadData(rIdToSel, false);
}

void viewForm::LoadData(int rIdToSel, bool warnOnNavFail)
{
    Q_UNUSED(rIdToSel) Q_UNUSED(warnOnNavFail)
}

void viewForm::LoadNext()
{
}

void viewForm::Clear()
{
}

// True is returned even when the empty base handler ran, so a view without that feature still has
// the answer dropped here.
bool viewForm::takeAnswer(int code, const QByteArray &data)
{
    switch (code) {
    case Enums::RC_FormData:
        formDataAnswer(data);
        return true;
    case Enums::RC_ChangeNotice:
        changeNoticed();
        return true;
    case Enums::RC_TemplateList:
        documentsListed(data);
        return true;
    case Enums::RC_Hint:
        hintAnswer(data);
        return true;
    default:
        return false;
    }
}

bool viewForm::droppedWhileHidden()
{
    // isVisible is also false when a parent widget is hidden, not just the view itself.
    if (isVisible())
        return false;
    if (viewHost) {
        viewHost->endWait();
        viewHost->hideProgress();
    }
    return true;
}

void viewForm::formDataAnswer(const QByteArray &data)
{
    Q_UNUSED(data)
}

void viewForm::changeNoticed()
{
}

void viewForm::documentsListed(const QByteArray &data)
{
    Q_UNUSED(data)
}

void viewForm::hintAnswer(const QByteArray &data)
{
    Q_UNUSED(data)
}

void viewForm::HandleAnswer(int code, const QByteArray &data)
{
    Q_UNUSED(code) Q_UNUSED(data)
}

void viewForm::requestFailed()
{
    // Step 1 means the lookups never came back, so the mark set by takeFilterInit is withdrawn.
    // From step 2 on they are in or were not needed, and the mark stays. The test has to come
    // before loadStep is reset.
    if (loadStep == 1)
        filterInitDone = false;
    loadStep = 0;
    if (viewHost) {
        viewHost->hideProgress();
        viewHost->endWait();
    }
    // The document waiting for the answer ends with it; nothing stays open.
    if (auto *docs = dynamic_cast<documentHost *>(this)) {
        if (documentExport *engine = docs->documentEngine(); engine && engine->busy())
            engine->abandon();
    }
}

QString viewForm::takeFilterInit(const filterPanelCore *main, const filterPanelCore *list)
{
    if (filterInitDone)
        return QString();
    // Marked even when both texts turn out empty, so the panels are asked only once. If main gives
    // "a" and list gives nothing, the result is "a" with no separator; a null panel counts as an
    // empty text.
    filterInitDone = true;
    QStringList texts;
    for (const filterPanelCore *panel : {main, list}) {
        const QString text = panel ? panel->filterText() : QString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(Str::sepSections());
}

void viewForm::filterInitAnswer(const QByteArray &data, filterPanelCore *main, filterPanelCore *list)
{
    if (viewHost)
        viewHost->endWait();
    if (!main || !list)
        return;
    for (const QByteArray &section : paneRequests::sectionBytes(data)) {
        main->setLists(section);
        list->setLists(section);
        // The notice is wanted here: the view's load runs again, and as filterInitDone is already
        // set, startLoad goes straight to step 2 instead of sending the lookups a second time.
        main->apply(true);
    }
}

bool viewForm::reapplyFilters(filterPanelCore *main, filterPanelCore *list)
{
    if (!main || !list)
        return false;
    // These are copies, because apply may change filterItems and the comparison needs the values
    // from before. Both panels are applied before either is compared, so a change in the main one
    // does not keep the list one from being applied.
    const auto mainBefore = main->filterItems;
    const auto listBefore = list->filterItems;
    main->apply(false);
    list->apply(false);
    return main->filterItems != mainBefore || list->filterItems != listBefore;
}

void viewForm::handExportClick(documentHost &docs, const QString &templateNameExt, bool printOrSend,
                               const QString &subDir)
{
    if (documentExport *engine = docs.documentEngine())
        engine->exportClicked(templateNameExt, printOrSend, subDir);
    else
        logLine(QStringLiteral("%1 no document engine: %2").arg(objectName(), templateNameExt));
}

void viewForm::handPendingExport(documentHost &docs)
{
    if (documentExport *engine = docs.documentEngine())
        engine->startPending(docs.pendingTemplate);
    else
        logLine(QStringLiteral("%1 no document engine: %2").arg(objectName(), docs.pendingTemplate));
}

void viewForm::handDocumentAnswer(documentHost &docs, int code, const QByteArray &data)
{
    // The wait ends first, so it is over even when no engine exists to take the answer.
    if (viewHost)
        viewHost->endWait();
    if (documentExport *engine = docs.documentEngine())
        engine->handleAnswer(code, data);
    else
        logLine(QStringLiteral("%1 no document engine: answer %2").arg(objectName()).arg(code));
}

void viewForm::logLine(const QString &text) const
{
    if (viewHost && viewHost->debugLog() && logger::instance())
        logger::instance()->write(text);
}

void viewForm::sendRequest(Enums::RCode code, const QByteArray &data)
{
    emit RequestData(code, data);
}

bool viewForm::startLoad(int rIdToSel, bool warn, const filterPanelCore *main, const filterPanelCore *list)
{
    if (viewHost)
        viewHost->showProgress(false, false, false);
    // Step 1 is set before the lookups go out, so a failure reported while they are being sent
    // already finds the right step in requestFailed.
    loadStep = 1;
    warnOnNavFail = warn;
    const QString lookups = takeFilterInit(main, list);
    if (!lookups.isEmpty()) {
        sendRequest(Enums::RC_FilterInit, lookups.toUtf8());
        // The caller must send nothing after false. recId keeps its old value here, since rIdToSel
        // is stored only at step 2. A first load with filter texts ends on this line; the load
        // that follows the answer gets an empty string from takeFilterInit and returns true.
        return false;
    }
    loadStep = 2;
    recId = rIdToSel;
    return true;
}

avDetail *viewForm::placeDetail(omForm *form, omObject *object, QBoxLayout *layout, int stretch)
{
    // The number of tabs is known only once the card is built, so it is built first and deleted
    // again before the layout gets it.
    auto *card = new avDetail(viewHost, form, object);
    if (card->tabCount() == 0) {
        delete card;
        return nullptr;
    }
    layout->addWidget(card, stretch);
    return card;
}

bool viewForm::makeLinkFilters(omForm *form, ctrlFilterLink **main, ctrlFilterLink **list, const filterPlace &place,
                               const std::function<void()> &changed,
                               const std::function<void(Enums::RCode, const QByteArray &)> &request)
{
    // On this early return *main and *list are not written, so the caller has to initialise both
    // pointers beforehand.
    if (mainObjId == 0) {
        place.selectFirstRow();
        filterArea::setShown(place.splitter, place.area, false);
        return false;
    }
    place.listLayout->setStretchFactor(place.list, 100);
    *main = new ctrlFilterLink(viewHost, form, 1, true, true);
    *list = new ctrlFilterLink(viewHost, form, 3, false, false);
    for (ctrlFilterLink *panel : {*main, *list}) {
        panel->setParent(this);
        // The callbacks are copied into the lambdas and outlive this call, so whatever they
        // captured by reference must live as long as the connections. With `this` as the context,
        // those end with the view.
        connect(panel, &ctrlFilterLink::FilterChanged, this, [changed] { changed(); });
        connect(panel, &ctrlFilterLink::RequestData, this,
                [request](Enums::RCode code, const QByteArray &data) { request(code, data); });
    }
    return filterArea::placePanels(viewHost, this, *main, *list, place.splitter, place.area, place.layout, place.tabs,
                                   place.addFilterTab);
}

// For form 12 and a splitter named "parts" the key is "vfl_12_parts". takeForm has to run first,
// or the key is built with -1; two splitters with the same object name in one form would share a
// key.
QString viewForm::linkLayoutKey(const QString &name) const
{
    return QStringLiteral("vfl_%1_%2").arg(formId).arg(name);
}

void viewForm::restoreLinkSplitters(QSplitter *listCard, QSplitter *listFilter, bool filterInUse,
                                    QSplitter *cardSub)
{
    filterArea::restore(viewHost, linkLayoutKey(listCard->objectName()), listCard, width());
    if (filterInUse && viewHost) {
        const QByteArray state = viewHost->splitterState(linkLayoutKey(listFilter->objectName()));
        // A saved splitter state brings its own handle width, so 9 is set after the restore, and
        // only when the state was accepted.
        if (!state.isEmpty() && listFilter->restoreState(state))
            listFilter->setHandleWidth(9);
    }
    if (cardSub && viewHost) {
        const QByteArray state = viewHost->splitterState(linkLayoutKey(cardSub->objectName()));
        if (!state.isEmpty())
            cardSub->restoreState(state);
    }
    // QSplitter::restoreState also brings back the stored orientation. Setting it last keeps the
    // arrangement fixed whatever the saved state held.
    listCard->setOrientation(Qt::Horizontal);
    listFilter->setOrientation(Qt::Vertical);
    if (cardSub)
        cardSub->setOrientation(Qt::Vertical);
}

void viewForm::saveLinkSplitters(QSplitter *listCard, QSplitter *listFilter, bool filterInUse, QSplitter *cardSub)
{
    if (!viewHost || viewHost->closing())
        return;
    if (filterInUse)
        viewHost->saveSplitterState(linkLayoutKey(listFilter->objectName()), listFilter->saveState());
    if (cardSub)
        viewHost->saveSplitterState(linkLayoutKey(cardSub->objectName()), cardSub->saveState());
    viewHost->saveSplitterState(linkLayoutKey(listCard->objectName()), listCard->saveState());
}

void viewForm::downloadFor(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    // Without a host nothing is requested, and the earlier requester stays as it was.
    if (!viewHost)
        return;
    fileRequester = requester;
    recordFileOps::download(viewHost, this, files, thumbs, forTemplate);
}

bool viewForm::cardDownloadReady(avDetail *card, bool thumbs)
{
    // The null test on the card is needed: fileRequester turns null when its widget is destroyed,
    // and a null card would then match it. The requester is not cleared, so a later answer for the
    // same card is taken too.
    if (!card || fileRequester.data() != card)
        return false;
    // Thumbnails onto the rows already there: filling the list again would
    // ask again for a file the store lacks.
    if (thumbs)
        card->refreshThumbnails();
    else
        card->OpenFileReady();
    return true;
}

// `done` must point to a valid operation, as it is read for the log whatever finish returns. The
// object is looked up by the operation's own id, not taken from mainObj.
const omObject *viewForm::finishFileOp(bool ok, recordFileOps::op *done)
{
    const bool write = fileOps.finish(ok, done);
    logLine(QStringLiteral("vfl::RenameDeleteFileReady %1/%2").arg(done->objId).arg(done->recId));
    return write && viewHost ? viewHost->objById(done->objId) : nullptr;
}

// The record id comes with the call here, while renameFile and deleteFile work on recId, the
// list's current record.
void viewForm::fileChanged(QString filePath, int rId)
{
    logLine(QStringLiteral("vfl::fileChanged %1").arg(filePath));
    fileOps.uploadChanged(viewHost, this, mainObjId, rId, filePath);
}

void viewForm::renameFile(int fileFid, QString newName)
{
    fileOps.uploadRenamed(viewHost, this, mainObjId, recId, fileFid, newName);
}

void viewForm::deleteFile(int fileFid, QString fileName)
{
    fileOps.deleteStored(viewHost, this, mainObjId, recId, fileFid, fileName);
}

void viewForm::deletionAnswer(const QByteArray &data, avDetail *card)
{
    // Taken before the outcome is looked at, so a refused deletion is taken as well. Any data at
    // all means refusal, and then the folder, the card and the list stay untouched.
    const recordDeletion done = deletion.take();
    if (!data.isEmpty()) {
        if (viewHost)
            viewHost->endWait();
        return;
    }
    done.trash(viewHost, this);
    if (card) {
        card->setRecId(-1);
        card->clearCard();
    }
    LoadData(prevRecId, false);
}

// True keeps the event from reaching `watched`. Until a splitter is named, events just pass to the
// base class.
bool viewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (keysSplitter && mainKeys.handle(event, keysSplitter, width()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void viewForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tabs exist only if the lower panel is in use, and setFrame supplies the other two; with
    // one of them missing the view is shown without fitting.
    if (filterTab && fitPanel && fitArea)
        filterArea::fitShown(filterTab, fitPanel, fitArea);
}

bool viewForm::cardViewAnswer(int code, const QByteArray &data, avDetail *card, filterPanelCore *main,
                              filterPanelCore *list, const std::function<void()> &reloadCard)
{
    switch (code) {
    case Enums::RC_FilterInit:
        filterInitAnswer(data, main, list);
        return true;
    case Enums::RC_EditRecord:
        if (viewHost)
            viewHost->endWait();
        return true;
    case Enums::RC_DeleteRecords:
        deletionAnswer(data, card);
        return true;
    case Enums::RC_ReadValues:
        // Without a card the answer still counts as handled and is dropped.
        if (card)
            card->setSmsAnswer(QString::fromUtf8(data));
        return true;
    case Enums::RC_SaveValues:
        if (card) {
            card->closeSmsDialog();
            // Turns null if the view is destroyed while the refusal is on screen; reloadCard would
            // then work on a dead view.
            QPointer<viewForm> self(this);
            paneRequests::showValuesRefusal(viewHost, data, this);
            // Read again either way: a record deleted meanwhile leaves the card.
            if (self)
                reloadCard();
        }
        return true;
    case Enums::RC_TagList:
        if (viewHost)
            paneRequests::takeTags(viewHost, data, main, list);
        return true;
    default:
        return false;
    }
}

// When the lower panel is not used, filterTab keeps its value, null at first, and showEvent then
// skips the fitting.
void viewForm::placeFilterTabs(filterPanelCore *below, bool inUse, QBoxLayout *layout, bool programFont,
                               filterPanelCore *onTab, const std::function<void(QWidget *)> &addFilterTab)
{
    if (inUse && viewHost) {
        filterTab = new tabFilter(viewHost->toolIconSize(), this);
        if (programFont)
            filterTab->setFont(viewHost->programFont());
        filterTab->addWidget(below);
        layout->addWidget(filterTab, 0);
    } else {
        below->hide();
    }
    if (!onTab->isEmpty(false))
        addFilterTab(onTab);
    else
        onTab->hide();
}

void viewForm::setFrame(QSplitter *keys, QWidget *filterPanel, QWidget *filterArea)
{
    keysSplitter = keys;
    fitPanel = filterPanel;
    fitArea = filterArea;
}

void viewForm::fillQuietly(bool &announce, const std::function<void()> &fill)
{
    // The value found is put back, not simply true, so calls can nest. With `announce` true, an
    // inner call finds false and restores false, and only the end of the outer one turns it on
    // again.
    const bool was = announce;
    announce = false;
    fill();
    announce = was;
}

void viewForm::styleFilterButtons(filterPanelCore *main, filterPanelCore *list)
{
    for (filterPanelCore *panel : {main, list})
        if (panel)
            panel->styleButtons();
}

void viewForm::listSectionFilled(filterPanelCore *main, filterPanelCore *list, avDetail *card, int settledRecId)
{
    styleFilterButtons(main, list);
    if (card) {
        card->clearCard();
        card->setRecId(settledRecId);
    }
}

void viewForm::exportToOffice()
{
    // A cross-cast to another base of the view: it succeeds only for views that also inherit
    // documentHost, and the others do nothing.
    if (auto *docs = dynamic_cast<documentHost *>(this))
        handPendingExport(*docs);
}

void viewForm::documentProgressTimeout()
{
    auto *docs = dynamic_cast<documentHost *>(this);
    if (!docs || !docs->documentEngine())
        progressTimer.stop();
}

void viewForm::exportPending()
{
    auto *docs = dynamic_cast<documentHost *>(this);
    if (docs && !docs->pendingTemplate.isEmpty()) {
        exportToOffice();
        // Cleared after the hand-over, because handPendingExport reads the name from `docs`. It is
        // cleared even when no engine took it, so later loads do not try it again.
        docs->pendingTemplate.clear();
    }
}

void viewForm::linkFilterChanged(QObject *from, filterPanelCore *main, filterPanelCore *list, avDetail *card,
                                 const std::function<void()> &resetPaging)
{
    // A sender that is neither of the two panels changes nothing.
    if (!from || !main || (from != main && from != list))
        return;
    (from == main ? list : main)->apply(false);
    resetPaging();
    if (card)
        card->clearCard();
    // Last, so that the view builds its request from the settled filters and the first page; recId
    // stays the record to select.
    LoadData(recId, false);
}
