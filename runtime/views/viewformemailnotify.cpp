/*
 * Loads the notification list and the card of its current record with one request and feeds the
 * answer back into both. LoadData writes a list section and, when there is a card, a card section;
 * formDataAnswer takes the sections apart, fills the panes and ends the load through LoadNext. The
 * members recId and prevRecId carry the selection between list, card and requests, so they must be
 * set before a card request is built. The constructor makes the list before the filters, which are
 * handed it, and restores the splitters after them, since that depends on hasFilterPane. The card
 * and the filter panels may be null.
 */
#include "runtime/views/viewformemailnotify.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/balance/avlistemail.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "ui_viewformemailnotify.h"
#include "widgets/tabfilter.h"

#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QTableWidget>

viewFormEmailNotify::viewFormEmailNotify(MainHost *host, omFormEmailNotify *emailForm, const QString &openText)
    : viewForm(host, 6), ui(new Ui::viewFormEmailNotify), form(emailForm)
{
    ui->setupUi(this);
    logLine(QStringLiteral("+vfen"));
    setUpdatesEnabled(false);
    takeForm(form);
    reloadAfterSave = true;

    buildList(openText);
    buildDetail();
    buildFilters();
    restoreSplitters();
    setFrame(ui->splitter, filterMain, ui->verticalLayoutWidget);

    // The list is connected after all panes are built, so a signal it gives while they are being
    // put together starts no load and opens no card here.
    connect(list, &avListEmail::OpenModal, this, &viewFormEmailNotify::openModal);
    connect(list, &avListEmail::RequestData, this, &viewFormEmailNotify::forward);
    connect(list, &avListEmail::SelRecordChanged, this, &viewFormEmailNotify::listRecordChanged);
    connect(list, &avListEmail::Edit, this, &viewFormEmailNotify::editClicked);
    connect(list, &avListEmail::DoubleClick, this, &viewFormEmailNotify::listRecordDblClicked);
    connect(list, &avListEmail::DeleteRecord, this, &viewFormEmailNotify::deleteRecord);
    connect(list, &avListEmail::PageChanged, this, [this] { LoadData(); });
    connect(list, &avListEmail::RefreshData, this, [this](int rIdToSel) { LoadData(rIdToSel); });
    connect(list, &avListEmail::Goto, this, &viewFormEmailNotify::OpenSdi);
    setUpdatesEnabled(true);
}

viewFormEmailNotify::~viewFormEmailNotify()
{
    logLine(QStringLiteral("~ %1").arg(objectName()));
    // The splitters are still there at this point: ui is a member, and members go after the
    // destructor's body has run.
    saveSplitters();
}

void viewFormEmailNotify::buildList(const QString &openText)
{
    // Built hidden and quiet: the list's first layout signals nothing.
    ui->splitterListFilter->setEnabled(false);
    list = new avListEmail(mw, form, mainObj, openText);
    list->hide();
    list->setEnabled(false);
    list->setUpdatesEnabled(false);
    list->blockSignals(true);
    ui->lv_List->addWidget(list, 1);
    list->blockSignals(false);
    list->setUpdatesEnabled(true);
    list->setEnabled(true);
    list->show();
    ui->splitterListFilter->setEnabled(true);
    ui->splitter->setCollapsible(0, false);
    ui->splitter->setCollapsible(1, true);
    list->installEventFilter(this);
    // The Ctrl keys reach the table first, which would move its cursor.
    if (auto *table = list->findChild<QTableWidget *>(QStringLiteral("tbl_List")))
        table->installEventFilter(this);
}

void viewFormEmailNotify::buildDetail()
{
    // Without tabs the form has no card and detail stays null, which is why the later uses of it
    // test the pointer first.
    if (form->tabs.isEmpty())
        return;
    detail = placeDetail(form, mainObj, ui->lv_Detail, 1);
    // With a main object id of 0 the card is placed but left unconnected, in step with LoadData,
    // which sends nothing in that case.
    if (!detail || mainObjId == 0)
        return;
    connect(detail, &avDetail::OpenModal, this, &viewFormEmailNotify::openModal);
    connect(detail, &avDetail::Goto, this, &viewFormEmailNotify::OpenSdi);
    // Signal to signal: the card decides itself whether its request waits. RequestData has two
    // forms here, so qOverload must name the one with the wait flag.
    connect(detail, &avDetail::RequestData, this,
            qOverload<Enums::RCode, QByteArray, bool>(&viewFormEmailNotify::RequestData));
    connect(detail, &avDetail::DownloadFiles, this,
            [this](const QStringList &files, bool thumbs) { downloadFiles(files, thumbs, false); });
    connect(detail, &avDetail::FileChanged, this, &viewFormEmailNotify::fileChanged);
    connect(detail, &avDetail::RenameFile, this, &viewFormEmailNotify::renameFile);
    connect(detail, &avDetail::DelFile, this, &viewFormEmailNotify::deleteFile);
}

void viewFormEmailNotify::buildFilters()
{
    // The two panel pointers are passed by address and are filled in by the call. The result must
    // be kept, because restoring and saving the splitters both have to use the same answer. The
    // panels' own requests leave through forward, without the wait.
    hasFilterPane = makeLinkFilters(
        form, &filterMain, &filterList,
        {list, ui->lv_List, [this] { list->selectFirstRow(); }, ui->splitterListFilter, ui->verticalLayoutWidget,
         ui->lv_Filter, &filterTab, [this](QWidget *panel) { list->addFilterTab(panel); }},
        [this] { applyFilter(); }, [this](Enums::RCode code, const QByteArray &data) { forward(code, data); });
}

void viewFormEmailNotify::restoreSplitters()
{
    restoreLinkSplitters(ui->splitter, ui->splitterListFilter, hasFilterPane);
}

void viewFormEmailNotify::saveSplitters()
{
    saveLinkSplitters(ui->splitter, ui->splitterListFilter, hasFilterPane);
}

// --- requests

void viewFormEmailNotify::send(Enums::RCode code, const QString &text)
{
    sendRequest(code, text.toUtf8());
}

void viewFormEmailNotify::sendRequest(Enums::RCode code, const QByteArray &data)
{
    emit RequestData(code, data, true);
}

void viewFormEmailNotify::forward(Enums::RCode code, const QByteArray &data)
{
    emit RequestData(code, data, false);
}

QString viewFormEmailNotify::buildListRequest(int rIdToSel) const
{
    // Without panels only the record to select can be asked for: -1 gives an empty part, 57 gives
    // a part with no conditions and record 57. Below this test filterList is used as well, so the
    // two panels have to exist together.
    if (!filterMain)
        return rIdToSel == -1 ? QString() : paneRequests::filterPart({}, {}, rIdToSel);
    return paneRequests::filterPart(filterMain->filterItems, filterList->filterItems, rIdToSel);
}

QString viewFormEmailNotify::buildDetailRequest(bool withRecord) const
{
    if (!detail)
        return QString();
    // The parts are told apart by position. With main object 12 and record 57 they are 12, D, 57
    // and the column list; without the record the third part is empty but keeps its place, so the
    // columns stay fourth.
    return QStringList{QString::number(mainObjId), QStringLiteral("D"),
                       withRecord ? QString::number(recId) : QString(), detail->requestColumns().join(Str::sepList())}
        .join(Str::sepParts());
}

void viewFormEmailNotify::LoadData(int rIdToSel, bool warn)
{
    logLine(QStringLiteral("   vfen::LoadData, rIdToSel %1").arg(rIdToSel));
    list->setFocus();
    if (mainObjId == 0)
        return;
    // The argument rIdToSel goes no further than this call. The request below is built from the
    // member recId, so a change in how the row to select is chosen must reach that member first.
    if (!startListLoad(list, rIdToSel, warn, filterMain, filterList))
        return;
    // With no columns nothing is sent, so no answer will come to end the load through LoadNext.
    // The load step and the progress display are therefore reset here.
    if (list->columnFieldIds.isEmpty()) {
        loadStep = 0;
        mw->hideProgress();
        return;
    }
    QStringList columns{QString::number(list->objId) + Str::sepRef() + QStringLiteral("0")};
    columns << list->columnRefs << list->conditionRefs;
    // Eight parts in a fixed order; an optional one that is empty must still be joined in, or
    // those after it would shift. For main object 12 the third part reads t12.
    QString text = QStringList{QString::number(list->objId),
                               QStringLiteral("L"),
                               QStringLiteral("t%1").arg(mainObjId),
                               columns.join(Str::sepList()),
                               buildListRequest(recId),
                               list->pageLimit(),
                               list->sortOrder(),
                               list->totalsRequest()}
                       .join(Str::sepParts());
    // The card section travels in the same request as the list, so one answer can bring both and
    // the card needs no second round for the first row.
    if (detail)
        text += Str::sepSections() + buildDetailRequest(false);
    send(Enums::RC_FormData, text);
}

void viewFormEmailNotify::LoadNext()
{
    // The flag is set before the warnings are shown, so they come at most once in the life of the
    // view, even if LoadNext is entered again meanwhile.
    if (!formulasChecked) {
        formulasChecked = true;
        paneRequests::showCompositeWarnings(mw, mainObj, nullptr);
    }
    loadStep = 0;
    mw->hideProgress();
    mw->endWait();
    logLine(QStringLiteral("   END vfen::LoadNext"));
}

void viewFormEmailNotify::Clear()
{
    list->clearList();
    if (detail)
        detail->clearCard();
}

// --- answers

void viewFormEmailNotify::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("   vfen HA %1").arg(code));
    // The shared card handling has the first look at an answer, and what it takes goes no further.
    // The lambda lets it ask for the current record's card again, by the recId of that moment.
    if (cardViewAnswer(code, data, detail, filterMain, filterList,
                       [this] { send(Enums::RC_FormData, buildDetailRequest(true)); }))
        return;
    if (!takeAnswer(code, data) && code == Enums::RC_AddRecord)
        mw->endWait();
}

void viewFormEmailNotify::changeNoticed()
{
    list->setRefreshEnabled(true);
}

void viewFormEmailNotify::formDataAnswer(const QByteArray &data)
{
    // An answer may hold the list, the card or both, handled in the order they arrive. A card
    // section is passed over when the view has no card.
    paneRequests::eachSection(data, [this](const QByteArray &tag, const QByteArray &section) {
        if (tag == "L") {
            fillQuietly(list->notifyAfterFill, [&] { list->fillList(section, recId, prevRecId, warnOnNavFail); });
            listSectionFilled(filterMain, filterList, detail, list->currentRecordId());
        } else if (tag == "D" && detail) {
            // All that follows the tag.
            detail->loadRecord(section.mid(tag.size() + Str::sepPartsBytes().size()));
        }
    });
    // The mark is cleared before the selection is passed on, so one fill is reported once. With
    // requestData false the card is asked for only if it does not already hold the list's current
    // record.
    if (list->fillCompleted) {
        list->fillCompleted = false;
        listRecordChanged(list->currentRecordId(), list->previousRecordId(), false);
    }
    LoadNext();
}

void viewFormEmailNotify::hintAnswer(const QByteArray &data)
{
    mw->hideProgress();
    int objId = -1;
    QString hint;
    // The selection may have moved on, but the object must match: a hint that cannot be read or
    // that belongs to another object is dropped.
    if (paneRequests::hintOf(data, &objId, &hint) && objId == mainObjId)
        list->showHint(Enums::RC_Hint, hint);
}

// --- selection and filters

void viewFormEmailNotify::listRecordChanged(int rId, int prevId, bool requestData)
{
    // recId is stored first because buildDetailRequest reads it further down.
    recId = rId;
    prevRecId = prevId;
    bool changed = false;
    if (detail) {
        // The comparison has to come before setRecId, after which the two ids would no longer
        // differ. With the card on 57, a change to 57 sends nothing unless requestData is set,
        // while a change to 58 asks for the card.
        changed = detail->recId != rId;
        detail->setRecId(rId);
    }
    if (mainObjId == 0) {
        LoadNext();
        return;
    }
    if (!changed && !requestData)
        return;
    if (!mw->isLocal())
        mw->showProgress(false, false, false);
    if (detail)
        send(Enums::RC_FormData, buildDetailRequest(true));
    else
        LoadNext();
}

void viewFormEmailNotify::applyFilter()
{
    // Qt's sender() is null outside the delivery of a signal, so a plain call of this slot names
    // no panel as the one that changed.
    linkFilterChanged(sender(), filterMain, filterList, detail, [this] { list->resetPaging(); });
}

// --- record cards and deletion

void viewFormEmailNotify::openCard(int rId)
{
    if (form->editTabs.isEmpty())
        return;
    const int current = detail ? detail->currentTab() : -1;
    // The card opens on the tab the user is looking at if it may be edited, else on the first
    // editable one. With edit tabs 2 and 5, a current tab 5 gives 5, while 3 or no detail card
    // gives 2.
    const int tab = form->editTabs.contains(current) ? current : form->editTabs.first();
    emit OpenModal(formId, mainObjId, rId, form->editTabs, tab, false, -1, -1, false, QHash<int, QString>());
}

void viewFormEmailNotify::editClicked(int rId)
{
    openCard(rId);
}

void viewFormEmailNotify::listRecordDblClicked(int rId)
{
    openCard(rId);
}

void viewFormEmailNotify::openModal(int cardFormId, int objId, int rId, int tabCode, bool copy, int cardMainObjId)
{
    emit OpenModal(cardFormId, objId, rId, form->editTabs, tabCode, copy, cardMainObjId, -1, false,
                   QHash<int, QString>());
}

void viewFormEmailNotify::deleteRecord(int objId, int rId, bool confirmDel)
{
    if (confirmDel && !paneRequests::confirmRecordDeletion(mw, false))
        return;
    // The deletion is noted before the request goes out: a directly connected receiver runs inside
    // the emit and may already lead back here.
    deletion.start(objId, rId);
    emit RequestData(Enums::RC_DeleteRecords,
                     paneRequests::deletePayload(objId, QStringLiteral("t%1").arg(objId), QString::number(rId),
                                                 paneRequests::backLinkItems(mainObj), list->currentRowText()),
                     true);
}

// --- record files

void viewFormEmailNotify::downloadFiles(QStringList files, bool thumbs, bool forTemplate)
{
    logLine(QStringLiteral("vfen::downloadFiles %1").arg(mw->fileStorage()));
    // A direct call has no sender; the detail card then counts as the requester.
    downloadFor(sender() ? sender() : detail, files, thumbs, forTemplate);
}

void viewFormEmailNotify::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    logLine(QStringLiteral("viewFormEmailNotify::DownloadFilesReady %1").arg(thumbs ? 1 : 0));
    if (!forTemplate)
        cardDownloadReady(detail, thumbs);
}

void viewFormEmailNotify::RenameDeleteFileReady(bool ok)
{
    recordFileOps::op done;
    const omObject *object = finishFileOp(ok, &done);
    if (!object)
        return;
    // The row text describes the list's current row, so it is sent only if that is still the
    // record whose file was changed. If the operation was for 57 and the selection is now on 60,
    // the text stays empty.
    const QString rowText = done.recId == recId ? list->currentRowText() : QString();
    emit RequestData(Enums::RC_EditRecord, recordFileOps::editPayload(done, object->tableName(), rowText), true);
}
