/*
 * Shows a balance form as a list and a card, and loads them with two requests. LoadData asks for
 * the list; once that answer has filled it, LoadNext asks for the card of the current record, and
 * the card's answer ends the overlay and the wait and lets a pending document start. loadStep
 * drives this: 2 while the list is awaited, 3 while the card is. Choosing another record sets it
 * back to 2 and repeats only the card's half, while a filter change starts again from the list.
 */
#include "runtime/views/viewformbal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/forms/omformbal.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/balance/balancecardrequest.h"
#include "runtime/filters/ctrlfilterbal.h"
#include "runtime/pane/panerequests.h"
#include "ui_viewformbal.h"
#include "widgets/tabfilter.h"

viewFormBal::viewFormBal(MainHost *host, omFormBal *balanceForm, const QString &iconPath)
    : viewForm(host, Enums::Form_Balance)
    , ui(new Ui::viewFormBal)
    , form(balanceForm)
{
    ui->setupUi(this);
    // Has to precede the rest: the list and the card are built with mainObj, and the splitter key
    // contains formId.
    takeForm(form);
    exportHelper.reset(new ExportHelper(mw));

    list = new avListBal(mw, form, mainObj);
    connect(list, &avListBal::SelRecordChanged, this, &viewFormBal::listRecordChanged);
    // Next and Previous take effect at once, not with the next load.
    connect(list, &avListBal::PageChanged, this, [this] { LoadData(); });
    ui->lv_ListBase->addWidget(list, 1);

    filterPanel = new ctrlFilterBal(mw, form, 1, true);
    listFilterPanel = new ctrlFilterBal(mw, form, 3, false);
    for (ctrlFilterBal *panel : {filterPanel, listFilterPanel}) {
        panel->setParent(this);
        connect(panel, &ctrlFilterBal::FilterChanged, this, &viewFormBal::applyFilter);
        connect(panel, &ctrlFilterBal::RequestData, this, &viewFormBal::RequestData);
    }
    placeFilterTabs(filterPanel, !filterPanel->isEmpty(false), ui->lv_ListBase, true, listFilterPanel,
                    [this](QWidget *panel) { list->addFilterTab(panel); });

    card = new avCardBal(mw, form, mainObj, iconPath);
    connect(card, &avCardBal::RequestData, this, &viewFormBal::RequestData);
    connect(card, &avCardBal::ExportToOffice, this, &viewFormBal::exportToOfficeClicked);
    ui->lv_ListBalance->addWidget(card, 1);
    card->setDocumentsVisible(mw->formsWithTemplates().contains(formId));

    const QByteArray state = mw->splitterState(splitterKey());
    if (!state.isEmpty())
        ui->splitterHor->restoreState(state);

    cardItems = balanceCardRequest::blocks(mw, form);
    // Last: the engine reads the view's kind and its form.
    makeDocumentExport(mw);
}

viewFormBal::~viewFormBal()
{
    // viewHost is tested although mw makes the call: mw is a plain pointer and does not turn null
    // when the main window is destroyed.
    if (viewHost && !viewHost->closing())
        mw->saveSplitterState(splitterKey(), ui->splitterHor->saveState());
}

// Form 7 gives "viewFormBal_7_splitterHor", the last part being the object name set by setupUi.
QString viewFormBal::splitterKey() const
{
    return QStringLiteral("viewFormBal_%1_%2").arg(formId).arg(ui->splitterHor->objectName());
}

// --- loading

QString viewFormBal::listRequest() const
{
    // The object's own id with reference 0 leads, then come the list's columns and the condition
    // references. With mainObjId 5 the request begins with the parts 5, L and t5. recId goes into
    // the filter part, so startLoad must have stored it before.
    QStringList columns{QString::number(mainObjId) + Str::sepRef() + QStringLiteral("0")};
    columns << list->columnRefs << list->conditionRefs;
    return QStringList{QString::number(mainObjId),
                       QStringLiteral("L"),
                       QStringLiteral("t%1").arg(mainObjId),
                       columns.join(Str::sepList()),
                       paneRequests::filterPart(filterPanel->filterItems, listFilterPanel->filterItems, recId),
                       list->pageLimit(),
                       list->sortOrder()}
        .join(Str::sepParts());
}

void viewFormBal::LoadData(int rIdToSel, bool warn)
{
    logLine(QStringLiteral("vfb::LoadData, rIdToSel %1").arg(rIdToSel));
    // Leaves before the overlay is shown, so there is nothing to hide.
    if (mainObjId == 0)
        return;
    list->markJournalRead();
    // On false the lookups are out; their answer reaches applyFilter, which calls this method
    // again with -1.
    if (!startLoad(rIdToSel, warn, filterPanel, listFilterPanel))
        return;
    // Without columns no request goes out, so no answer would come to hide the overlay.
    if (list->columnFieldIds.isEmpty()) {
        mw->hideProgress();
        return;
    }
    emit RequestData(Enums::RC_FormData, listRequest().toUtf8());
}

void viewFormBal::requestCard()
{
    // A recId of 42 gives the key "42"; with -1 the list's current row supplies it. LoadNext comes
    // here only when the list is not empty.
    const QString key = recId != -1 ? QString::number(recId) : list->currentRowKey();
    emit RequestData(Enums::RC_FormData,
                     QStringList{QString::number(mainObjId), QStringLiteral("C"), key, cardItems.join(Str::sepList())}
                         .join(Str::sepParts())
                         .toUtf8());
}

void viewFormBal::LoadNext()
{
    // The step advances before the card is requested, because a local answer can arrive inside the
    // emit and must find 3, not 2. At 2 a filled list leads to the card request; an empty list, or
    // any other step, falls through to the end of the load.
    const int step = loadStep++;
    if (step == 2) {
        if (!list->isEmpty()) {
            requestCard();
            return;
        }
        card->clearCard();
    }
    mw->hideProgress();
    mw->endWait();
    exportPending();
}

void viewFormBal::listRecordChanged(int rId, bool requestData)
{
    recId = rId;
    // The new record is kept even when no card is to be requested.
    if (!requestData)
        return;
    // Enters the sequence where the list is already filled, so LoadNext asks for the card alone.
    loadStep = 2;
    if (!mw->isLocal())
        mw->showProgress(false, false, false);
    LoadNext();
}

void viewFormBal::applyFilter()
{
    // Reset before the load, since the page limit is part of the list request.
    list->resetPaging();
    LoadData(-1, false);
}

void viewFormBal::Clear()
{
    list->clearList();
    card->clearCard();
}

// --- answers

void viewFormBal::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("vfb HA %1").arg(code));
    // The hidden test comes first, so that takeAnswer does not fill a view nobody sees.
    if (droppedWhileHidden() || takeAnswer(code, data))
        return;
    switch (code) {
    case Enums::RC_FilterInit:
        filterInitAnswer(data, filterPanel, listFilterPanel);
        break;
    case Enums::RC_DocRecords:
    case Enums::RC_TemplateFile:
        handDocumentAnswer(*this, code, data);
        break;
    case Enums::RC_TagList:
        paneRequests::takeTags(mw, data, filterPanel, listFilterPanel);
        break;
    default:
        break;
    }
}

void viewFormBal::changeNoticed()
{
    list->enableRefresh();
}

void viewFormBal::documentsListed(const QByteArray &data)
{
    card->setDocuments(data);
    LoadNext();
}

void viewFormBal::formDataAnswer(const QByteArray &data)
{
    // One answer may hold several sections, told apart by their first part; an unknown tag is
    // skipped.
    for (const QString &section : paneRequests::sections(data)) {
        const QString tag = section.section(Str::sepParts(), 0, 0);
        if (tag == QLatin1String("L")) {
            list->fillList(section.toUtf8(), recId, warnOnNavFail);
            filterPanel->styleButtons();
            listFilterPanel->styleButtons();
        } else if (tag == QLatin1String("C")) {
            card->fillCard(section);
        }
    }
    // Once per answer, not per section, and after the list is filled, because LoadNext checks
    // whether it is empty.
    LoadNext();
}

