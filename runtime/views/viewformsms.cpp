#include "runtime/views/viewformsms.h"

#include "core/mainhost.h"
#include "core/smssender.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformsms.h"
#include "model/linkends.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "runtime/pane/panewiring.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/sublistsection.h"
#include "ui_viewformsms.h"
#include "widgets/tabfilter.h"

#include <QMessageBox>
#include <QSslSocket>

viewFormSMS::viewFormSMS(MainHost *host, omFormSMS *smsForm)
    : viewForm(host, Enums::Form_Sms), ui(new Ui::viewFormSMS), form(smsForm)
{
    ui->setupUi(this);
    objId = form->objId;
    mainObjId = objId;
    object = mw->objById(objId);
    reloadAfterSave = true;
    exportHelper.reset(new ExportHelper(mw));
    smsHelper = mw->makeSmsSender(this);
    if (smsHelper)
        connect(smsHelper, &SmsSender::SendResult, this, &viewFormSMS::writeSendResult);
    secureTransport = [] { return QSslSocket::supportsSsl(); };
    ui->ctrl_Send->setText(trText(QStringLiteral("Send")));
    ui->ctrl_Stop->setText(trText(QStringLiteral("Stop")));

    list = new areaList(mw, object, false, this);
    list->setDocumentsVisible(mw->formsWithTemplates().contains(objId));
    paneWiring::wireList(list, this, &viewFormSMS::openModal, &viewFormSMS::listRecordChanged,
                         &viewFormSMS::listRecordDblClicked, &viewFormSMS::deleteRecord);

    detail = new areaDetail(mw, object, this);
    connect(detail, &areaDetail::Goto, this, &viewFormSMS::OpenSdi);
    connect(detail, &areaDetail::RequestData, this, &viewFormSMS::RequestData);

    mainFilter = makePanel(1, true);
    listFilter = makePanel(3, false);
    ui->lv_ListFilter->addWidget(list, 1);
    placeFilterTabs(mainFilter, !mainFilter->isEmpty(false), ui->lv_ListFilter, true, listFilter,
                    [this](QWidget *panel) { list->addFilterTab(panel); });
    fitPanel = mainFilter;
    fitArea = filterTab;
    ui->lv_Detail->addWidget(detail, 1);

    recipients = new avSublistEqual(mw, form, form->recipientObjId, -1, true);
    recipients->setParent(this);
    recipients->hide();
    connect(recipients, &avSublistEqual::OpenModalEqual, this, &viewFormSMS::openModalEqual);
    connect(recipients, &avSublistEqual::DeleteRecord, this, &viewFormSMS::deleteSublistRecord);
    connect(recipients, &avSublistEqual::SendOne, this, &viewFormSMS::sendOne);
    connect(recipients, &avSublistEqual::SelRecordChanged, this, &viewFormSMS::sublistRecordChanged);

    if (omObject *recipientsObj = mw->objById(form->recipientObjId)) {
        ui->tabs_Sublist->addTab(recipients, recipientsObj->fullName());
        for (QSplitter *splitter : {ui->splitterVer, ui->splitterHor}) {
            const QByteArray state = mw->splitterState(splitterKey(splitter->objectName()));
            if (!state.isEmpty())
                splitter->restoreState(state);
            splitter->setHandleWidth(9);
        }
        connect(ui->ctrl_Send, &QPushButton::clicked, this, &viewFormSMS::sendClicked);
        connect(ui->ctrl_Stop, &QPushButton::clicked, this, &viewFormSMS::stopClicked);
    }
}

viewFormSMS::~viewFormSMS()
{
    if (!viewHost || viewHost->closing() || ui->tabs_Sublist->count() == 0)
        return;
    for (QSplitter *splitter : {ui->splitterVer, ui->splitterHor})
        mw->saveSplitterState(splitterKey(splitter->objectName()), splitter->saveState());
}

ctrlFilter *viewFormSMS::makePanel(int placement, bool scrollable)
{
    return paneWiring::makePanel(mw, object, placement, scrollable, this, &viewFormSMS::applyFilter);
}

// Keyed by the messages object, so that the forms on one object share them.
QString viewFormSMS::splitterKey(const QString &name) const
{
    return QStringLiteral("viewFormSMS_%1_%2").arg(objId).arg(name);
}

// --- the form check

bool viewFormSMS::fail(const QString &text)
{
    mw->showMessageBox(trText(QStringLiteral("Error")), text, 0, this);
    return false;
}

namespace {
omField *fieldNamed(const omObject *object, const QString &fullName)
{
    if (!object)
        return nullptr;
    for (omField *field : object->fields)
        if (field->fullName() == fullName)
            return field;
    return nullptr;
}

omObject *linkedObject(MainHost *host, const omField *field)
{
    auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link ? host->objById(link->linkedObjectId) : nullptr;
}
} // namespace

bool viewFormSMS::checkLinkAndColumns()
{
    const int recipientsId = form->recipientObjId;
    messageColumn = objId < recipientsId ? 1 : 2;
    recipientColumn = 3 - messageColumn;
    linkObj = linkEnds::linkObjectBetween(mw, objId, recipientsId);
    if (!linkObj)
        return false;
    linkObjId = linkObj->id;
    linkTable = QStringLiteral("t%1_%2").arg(qMin(objId, recipientsId)).arg(qMax(objId, recipientsId));
    omObject *recipientsObj = mw->objById(recipientsId);
    if (!recipientsObj)
        return false;
    exportHelper->clear();
    paneRequests::addTemplateColumns(*exportHelper, recipientsObj);
    return true;
}

bool viewFormSMS::checkFormDefinition()
{
    if (!checkLinkAndColumns())
        return false;
    const QString notSet = trText(QStringLiteral("Field \"%1\" not set."));
    const QList<QPair<int, const char *>> formFields{{form->textTemplateFieldId, "Template"},
                                                     {form->recipientPhoneFieldId, "Phone"},
                                                     {form->recipientGatewayFieldId, "Gateway"}};
    for (const auto &entry : formFields)
        if (entry.first == -1)
            return fail(notSet.arg(trText(QString::fromLatin1(entry.second))));

    const QString noField = trText(QStringLiteral("Object \"%1\" has no field \"%2\"."));
    omObject *recipientsObj = mw->objById(form->recipientObjId);
    omField *gateway = recipientsObj->field(form->recipientGatewayFieldId);
    omObject *gatewaysObj = gateway ? linkedObject(mw, gateway) : nullptr;
    if (gatewaysObj) {
        for (const QString &name : {trText(QStringLiteral("Name")), trText(QStringLiteral("Parameters"))})
            if (!fieldNamed(gatewaysObj, name))
                return fail(noField.arg(gatewaysObj->fullName(), name));
    }
    if (!recipientsObj->field(form->recipientPhoneFieldId))
        return fail(noField.arg(recipientsObj->fullName(), trText(QStringLiteral("Phone"))));
    if (!gatewaysObj)
        return fail(noField.arg(recipientsObj->fullName(), trText(QStringLiteral("Gateway"))));

    const QList<QPair<int, QString>> service{{form->textFieldId, trText(QStringLiteral("Text"))},
                                             {form->dateFieldId, trText(QStringLiteral("Date"))},
                                             {form->timeFieldId, trText(QStringLiteral("Time"))},
                                             {form->resultFieldId, trText(QStringLiteral("Result"))}};
    for (const auto &entry : service)
        if (entry.first == -1)
            return fail(trText(QStringLiteral("Service field \"%1\" not set.")).arg(entry.second));
    if (form->textFieldId == form->resultFieldId)
        return fail(trText(QStringLiteral("Service fields \"%1\" and \"%2\" refer to one field."))
                        .arg(service.at(0).second, service.at(3).second));
    linkTextFieldId = linkObj->field(form->textFieldId) ? form->textFieldId : -1;
    QString missing;
    for (const auto &entry : service)
        if (!linkObj->field(entry.first))
            missing = entry.second;
    if (!missing.isEmpty())
        return fail(trText(QStringLiteral("Link object \"%1\" has no service field \"%2\"."))
                        .arg(linkObj->fullName(), missing));
    return true;
}

// --- request texts

QString viewFormSMS::listFilterPart() const
{
    return paneRequests::filterPart(mainFilter->filterItems, listFilter->filterItems, curRecId);
}

QString viewFormSMS::detailRequest(bool withRecord) const
{
    return paneRequests::detailSection(*detail, withRecord ? QString::number(curRecId) : QString());
}

QString viewFormSMS::gatewayRequest() const
{
    omObject *recipientsObj = mw->objById(form->recipientObjId);
    omObject *gatewaysObj =
        recipientsObj ? linkedObject(mw, recipientsObj->field(form->recipientGatewayFieldId)) : nullptr;
    QStringList columns{gatewayNameColumn, gatewayParamsColumn};
    if (!gatewayPasswordColumn.isEmpty())
        columns << gatewayPasswordColumn;
    return QStringList{gatewaysObj ? gatewaysObj->tableName() : QString(), columns.join(QLatin1Char(','))}.join(
        Str::sepParts());
}

QString viewFormSMS::recipientsRequest(const QStringList &recIds) const
{
    if (!linkObj || omObject::inLinkFields(linkObj).size() != 2)
        return QString();
    QString condition = sublistSection::linkCondition(mw, *recipients, objId, curRecId);
    if (!recIds.isEmpty())
        condition += Str::sepList() + QStringLiteral("102") + Str::sepPair() + recIds.join(QLatin1Char(','))
                     + Str::sepRef() + QStringLiteral("-1");
    return sublistSection::section(*recipients, objId, condition, recipients->smsRefs);
}

// --- loading

void viewFormSMS::LoadData(int rIdToSel, bool warn)
{
    logLine(QStringLiteral("vfs::LoadData, rIdToSel %1").arg(rIdToSel));
    formValid = checkFormDefinition();
    if (!formValid)
        return;
    warnOnNavFail = warn;
    curRecId = rIdToSel;
    list->setRefreshEnabled(false);
    list->markJournalRead();
    mw->showProgress(false, false, false);
    loadStep = 1;
    const QString lookups = paneRequests::lookupsOnce(&filterInitDone, *mainFilter, *listFilter);
    if (!lookups.isEmpty()) {
        emit RequestData(Enums::RC_FilterInit, lookups.toUtf8());
        return;
    }
    loadStep = 2;
    if (list->listFieldIds.isEmpty()) {
        mw->hideProgress();
        return;
    }
    keepSelOnFilter = false;
    emit RequestData(Enums::RC_FormData,
                     paneRequests::listAndCardRequest(*list, QStringLiteral("t%1").arg(objId), listFilterPart(), *detail)
                         .toUtf8());
}

void viewFormSMS::LoadNext()
{
    ++loadStep;
    if (loadStep == 3) {
        omObject *recipientsObj = mw->objById(form->recipientObjId);
        omObject *gatewaysObj =
            recipientsObj ? linkedObject(mw, recipientsObj->field(form->recipientGatewayFieldId)) : nullptr;
        if (gatewaysObj) {
            auto column = [gatewaysObj](const char *name) {
                omField *field = fieldNamed(gatewaysObj, trText(QString::fromLatin1(name)));
                return field ? QStringLiteral("f%1").arg(field->id) : QString();
            };
            gatewayNameColumn = column("Name");
            gatewayParamsColumn = column("Parameters");
            gatewayPasswordColumn = column("Password");
            emit RequestData(Enums::RC_SmsGateways, gatewayRequest().toUtf8());
            return;
        }
        ++loadStep;
    }
    if (loadStep == 4 && !list->isEmpty()) {
        const QString request = recipientsRequest();
        if (!request.isEmpty()) {
            emit RequestData(Enums::RC_FormData, request.toUtf8());
            return;
        }
    }
    if (loadStep == 4) {
        recipients->clearList();
        ui->ctrl_Send->setEnabled(false);
    }
    endLoad();
}

void viewFormSMS::endLoad()
{
    mw->hideProgress();
    mw->endWait();
}

void viewFormSMS::Clear()
{
    list->clearList();
    detail->clearCard();
    recipients->clearList();
}

void viewFormSMS::requestFailed()
{
    switch (awaited) {
    case AwaitSave:
    case AwaitRow:
        // The row counts as done; the run goes on with the next one.
        awaited = AwaitNone;
        sendNextLater();
        return;
    case AwaitValues:
    case AwaitAdd:
    case AwaitAddedRow:
        stopComposing();
        break;
    default:
        // A send in flight still ends in its result.
        break;
    }
    viewForm::requestFailed();
}

// --- answers

void viewFormSMS::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("vfs HA %1").arg(code));
    // A run goes on while another window is shown; nothing else is filled.
    const bool runAnswer = code == Enums::RC_SaveValues || code == Enums::RC_SubListData;
    if (!runAnswer && !isVisible() && (code == Enums::RC_AddRecord || code == Enums::RC_ReadValues))
        stopComposing();
    if ((!runAnswer && droppedWhileHidden()) || takeAnswer(code, data))
        return;
    switch (code) {
    case Enums::RC_FilterInit:
        mw->endWait();
        paneRequests::takeLookupAnswer(data, mainFilter, listFilter);
        break;
    case Enums::RC_AddRecord:
        addAnswer(data);
        break;
    case Enums::RC_DeleteRecords:
        deleteAnswer(data);
        break;
    case Enums::RC_DeleteSubRecord:
        subDeleteAnswer(data);
        break;
    case Enums::RC_ReadValues:
        valuesAnswer(data);
        break;
    case Enums::RC_TagList:
        paneRequests::takeTags(mw, data, mainFilter, listFilter);
        break;
    case Enums::RC_SmsGateways:
        gatewaysAnswer(data);
        LoadNext();
        break;
    case Enums::RC_SaveValues:
        saveAnswer(data);
        break;
    case Enums::RC_SubListData:
        rowAnswer(data);
        break;
    default:
        break;
    }
}

void viewFormSMS::changeNoticed()
{
    list->setRefreshEnabled(true);
}

void viewFormSMS::formDataAnswer(const QByteArray &data)
{
    mw->endWait();
    for (const QByteArray &section : paneRequests::sectionBytes(data)) {
        const QByteArray tag = paneRequests::sectionTag(section);
        if (tag == "L") {
            fillingList = true;
            list->fillList(section, curRecId, prevRecId, warnOnNavFail);
            fillingList = false;
            mainFilter->styleButtons();
            listFilter->styleButtons();
            if (isSending())
                setSendingState(true, false);
        } else if (tag == "D") {
            detail->loadRecord(paneRequests::detailValues(section));
        } else if (tag.startsWith("SL")) {
            recipients->fillList(QString::fromUtf8(section), recipientsRecToSel);
            ui->ctrl_Send->setEnabled(!isSending() && !recipients->isEmpty());
        }
    }
    LoadNext();
}

void viewFormSMS::gatewaysAnswer(const QByteArray &data)
{
    gateways.clear();
    const QStringList known = mw->smsGatewayKeys();
    QStringList notInService;
    QStringList notSet;
    bool secure = false;
    for (const QString &item : QString::fromUtf8(data).split(Str::sepPair(), Qt::SkipEmptyParts)) {
        QHash<QString, QString> record;
        for (const QString &cell : item.split(Str::sepRef())) {
            const QStringList pair = cell.split(Str::sepSub());
            if (pair.size() == 2)
                record.insert(pair.at(0), pair.at(1));
        }
        const QString name = record.value(gatewayNameColumn);
        if (!known.contains(name)) {
            notInService << name;
        } else if (record.value(gatewayParamsColumn).isEmpty()) {
            notSet << name;
        } else {
            gateways.insert(record.value(QStringLiteral("f0")), record);
            if (mw->smsGateway(name).address.startsWith(QLatin1String("https")))
                secure = true;
        }
    }
    if (!notInService.isEmpty())
        mw->messageBox(trText(QStringLiteral("SMS gateway is not in service")) + QStringLiteral(":\n")
                           + notInService.join(QStringLiteral(", ")),
                       1, this);
    if (!notSet.isEmpty())
        mw->messageBox(trText(QStringLiteral("SMS gateway parameters not set")) + QStringLiteral(":\n")
                           + notSet.join(QStringLiteral(", ")),
                       1, this);
    if (secure && !(secureTransport && secureTransport()))
        mw->messageBox(trText(QStringLiteral("Missing libraries %1.")).arg(QStringLiteral("libssl, libcrypto")), 1,
                       this);
}

// --- selection, filters, cards

void viewFormSMS::listRecordChanged(int recId, int prevId, bool requestData)
{
    curRecId = recId;
    prevRecId = prevId;
    detail->setRecId(recId);
    if (fillingList)
        return;
    if (requestData) {
        loadStep = 3;
        if (!mw->isLocal())
            mw->showProgress(false, false, false);
        emit RequestData(Enums::RC_FormData, detailRequest(true).toUtf8());
    }
    if (!isSending())
        ui->progressSend->setValue(0);
}

void viewFormSMS::applyFilter(bool changed)
{
    // The first load goes on after the lookups even when they changed nothing.
    if (paneRequests::filterApplied(mw, qobject_cast<ctrlFilter *>(sender()), mainFilter, listFilter, changed,
                                    keepSelOnFilter, *list, *detail))
        LoadData(keepSelOnFilter ? curRecId : -1, false);
}

void viewFormSMS::openModal(int objectId, int recId, int tabCode, bool copy)
{
    emit OpenModal(formId, objectId, recId, cardTabs, tabCode, copy, -1);
}

void viewFormSMS::listRecordDblClicked(int recId)
{
    emit OpenModal(-1, objId, recId, cardTabs, detail->currentTab(), false, -1);
}

// --- message deletion

void viewFormSMS::deleteRecord(int recId, bool confirmDel)
{
    if (confirmDel && !paneRequests::confirmRecordDeletion(mw))
        return;
    emit RequestData(Enums::RC_DeleteRecords,
                     paneRequests::deletePayload(objId, QStringLiteral("t%1").arg(objId), QString::number(recId),
                                                 paneRequests::deleteLinkItems(object, false),
                                                 list->currentRowText()));
}

void viewFormSMS::deleteAnswer(const QByteArray &data)
{
    if (!data.isEmpty()) {
        mw->endWait();
        return;
    }
    detail->setRecId(-1);
    detail->clearCard();
    LoadData(prevRecId, false);
}
