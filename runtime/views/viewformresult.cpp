/*
 * Builds a result form's view, checks the form and carries requests and answers between the
 * engine, the result list and the filter panels. The constructor creates the list and the panels
 * first, because the form check reads the list. LoadData sends the rows request by signal;
 * HandleAnswer receives the answer and passes rows to fillRows, which ends the load through
 * LoadNext. Changed filters, page changes, refreshes and accepted deletions lead back to LoadData.
 * The recId member carries the record to select from one load to the next.
 */
#include "runtime/views/viewformresult.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "runtime/results/avlistresult.h"
#include "runtime/results/resultrequest.h"
#include "ui_viewformresult.h"
#include "widgets/tabfilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTableWidget>

viewFormResult::viewFormResult(MainHost *host, omFormRes *resultForm)
    : viewForm(host, Enums::Form_Result), ui(new Ui::viewFormResult), form(resultForm)
{
    ui->setupUi(this);
    takeForm(form);
    reloadAfterSave = true;

    // Needed before checkFormDefinition runs, because objectColumnNames collects its names in this
    // helper.
    exportHelper.reset(new ExportHelper(mw));
    list = new avListResult(mw, form, mainObj);
    // The Delete key works only on forms that have button 4. eventFilter does not check this
    // itself; it depends on the filter being installed here alone.
    if (form->buttons.contains(4)) {
        list->installEventFilter(this);
        // The table has the focus and sees the key first.
        if (auto *table = list->findChild<QTableWidget *>(QStringLiteral("tbl_List")))
            table->installEventFilter(this);
    }
    connect(list, &avListResult::OpenModal, this, &viewFormResult::openModal);
    connect(list, &avListResult::DeleteRecord, this, &viewFormResult::deleteRecord);
    // The lambda drops whatever the signal carries, so a page change loads with the defaults: no
    // record to select and no warning.
    connect(list, &avListResult::PageChanged, this, [this] { LoadData(); });
    connect(list, &avListResult::RefreshData, this, [this](int rIdToSel) { LoadData(rIdToSel); });
    connect(list, &avListResult::RequestData, this, &viewFormResult::RequestData);
    connect(list, &avListResult::ExportToOffice, this, &viewFormResult::exportToOfficeClicked);
    connect(list, &avListResult::Goto, this, &viewFormResult::OpenSdi);
    ui->lv_List->addWidget(list, 1);
    list->setDocumentsVisible(mw->formsWithTemplates().contains(formId));

    buildFilters();


    // A failed check does not stop the construction. The view stays usable as a window, but
    // LoadData sends nothing while formValid is false.
    formValid = checkFormDefinition();
    // Last: the engine reads the view's kind and its form.
    makeDocumentExport(mw);
}

viewFormResult::~viewFormResult() = default;

// Creates both panels and wires them alike: their requests are passed on unchanged, and a filter
// change reloads from the first page.
void viewFormResult::buildFilters()
{
    filterMain = new ctrlFilterResult(mw, form, 1, true);
    filterList = new ctrlFilterResult(mw, form, 3, false);
    for (ctrlFilterResult *panel : {filterMain, filterList}) {
        panel->setParent(this);
        connect(panel, &ctrlFilterResult::RequestData, this, &viewFormResult::RequestData);
        connect(panel, &ctrlFilterResult::FilterChanged, this, &viewFormResult::applyFilter);
    }
    // Asked once, after both panels exist, as it decides both how the tabs are placed and whether
    // the filter area is shown. Only the main panel counts; the list's panel has no say.
    const bool inUse = hasFilterControls();
    placeFilterTabs(filterMain, inUse, ui->lv_Filter, false, filterList,
                    [this](QWidget *panel) { list->addFilterTab(panel); });
    if (!inUse)
        ui->verticalLayoutWidget->hide();
    fitPanel = filterMain;
    fitArea = ui->verticalLayoutWidget;
}

bool viewFormResult::hasFilterControls() const
{
    // The date or the period of the report is an editor of the panel too.
    return !filterMain->isEmpty(false) || filterMain->dateEdit || filterMain->startEdit;
}

// --- keys and showing

bool viewFormResult::eventFilter(QObject *watched, QEvent *event)
{
    // Only the plain key counts. Shift+Delete goes on to the base class, as does Delete on the
    // numeric keypad, which Qt reports with a keypad modifier.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        deleteRecord(mainObjId, list->curRecId);
        // The key is consumed even when deleteRecord does nothing because no record is selected or
        // the user declines.
        return true;
    }
    return viewForm::eventFilter(watched, event);
}

// --- loading

QString viewFormResult::buildListRequest(int rIdToSel) const
{
    return paneRequests::filterPart(filterMain->filterItems, filterList->filterItems, rIdToSel);
}

void viewFormResult::LoadData(int rIdToSel, bool warn)
{
    logLine(QStringLiteral("vfr::LoadData, rIdToSel %1").arg(rIdToSel));
    // Without a main object or with a form that failed its check there is nothing to compute, so
    // neither the list nor the engine is touched.
    if (mainObjId == 0 || !formValid)
        return;
    if (!startListLoad(list, rIdToSel, warn, filterMain, filterList))
        return;
    // The record to select is taken from the recId member, not from the argument, which goes only
    // to startListLoad. The date and period always come from the main panel.
    emit RequestData(list->requestCode(),
                     resultRequest::payload(*list, formId, buildListRequest(recId), filterMain->dateText(true),
                                            filterMain->periodRequestText()));
}

void viewFormResult::LoadNext()
{
    // A result form loads in one step, so every call ends the load and no value of loadStep is
    // tested. A waiting export runs last, when the wait state is already over.
    ++loadStep;
    mw->hideProgress();
    mw->endWait();
    exportPending();
}

void viewFormResult::Clear()
{
    list->clearList();
}

void viewFormResult::applyFilter()
{
    // Paging is reset before the reload, since the page shown under the old filter may not exist
    // under the new one. The current record is asked for again, without a warning if it has been
    // filtered out.
    list->resetPaging();
    list->activateFirstTab();
    LoadData(recId, false);
}

// --- answers

void viewFormResult::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("vfr HA %1").arg(code));
    // The shared answers are taken first; the switch sees only the codes takeAnswer leaves.
    if (takeAnswer(code, data))
        return;
    switch (code) {
    case Enums::RC_FilterInit:
        filterInitAnswer(data, filterMain, filterList);
        break;
    case Enums::RC_DeleteRecords:
        // An empty answer means the deletion went through. The reload passes -1, because the
        // record that was selected no longer exists. With any other content the list is not
        // reloaded here.
        if (data.isEmpty())
            LoadData(-1, false);
        break;
    case Enums::RC_DocRecords:
    case Enums::RC_TemplateFile:
    case Enums::RC_ResultDoc:
    case Enums::RC_ResultTable:
        handDocumentAnswer(*this, code, data);
        break;
    // Both codes bring rows in the same form, so one method fills the list from either.
    case Enums::RC_ResultData:
    case Enums::RC_ResultDataPost:
        fillRows(data);
        break;
    case Enums::RC_TagList:
        paneRequests::takeTags(mw, data, filterMain, filterList);
        break;
    default:
        break;
    }
}

void viewFormResult::changeNoticed()
{
    list->setRefreshEnabled(true);
}

void viewFormResult::documentsListed(const QByteArray &data)
{
    list->setDocuments(data);
    LoadNext();
}

void viewFormResult::fillRows(const QByteArray &data)
{
    // The rows go in before the filter buttons are styled, and LoadNext comes last because it ends
    // the wait and may start an export.
    list->fillList(data, recId, warnOnNavFail);
    filterMain->styleButtons();
    filterList->styleButtons();
    LoadNext();
}

// --- record actions

void viewFormResult::openModal(int rId, int tabCode)
{
    emit OpenModal(formId, mainObjId, rId, form->editTabs, tabCode, false, -1);
}

void viewFormResult::deleteRecord(int objId, int rId)
{
    // -1 stands for no record, as when Delete is pressed on an empty list, and returns before any
    // question is asked.
    if (rId == -1)
        return;
    const QString text = trText(QStringLiteral("Warning: all references on deleted record from other objects will be lost."))
                         + QLatin1Char('\n') + trText(QStringLiteral("Delete record?"));
    if (mw->askYesNo(trText(QStringLiteral("Record deletion")), text, false) != QMessageBox::Yes)
        return;
    // Object 5 and record 12 give "5", "t5" and "12" as the first values. The back links are read
    // from the view's main object, not looked up by objId.
    emit RequestData(Enums::RC_DeleteRecords,
                     paneRequests::deletePayload(objId, QStringLiteral("t%1").arg(objId), QString::number(rId),
                                                 paneRequests::backLinkItems(mainObj), list->currentRowText()));
}

// --- the form check

bool viewFormResult::fail(const QString &text)
{
    // Always returns false, so a check can show its problem and leave in one statement.
    mw->titledMessage(Str::wrongConditions(), text, this);
    return false;
}

bool viewFormResult::checkFormDefinition()
{
    // The chain stops at the first stage that fails, so the user sees one message at a time.
    return checkResultFields() && checkPostCalcs() && checkCondition();
}

QStringList viewFormResult::objectColumnNames(omObject *object, bool numbersOnly)
{
    // The helper is shared by all the checks and read back as a whole below. Without clearing it,
    // columns of the object checked before would count as known for this one.
    exportHelper->clear();
    for (omField *field : object->fields) {
        // With numbersOnly just number and calculated fields pass; otherwise any basic column type
        // does.
        const bool wanted = numbersOnly ? field->type == Enums::FT_Number || field->type == Enums::FT_Calc
                                        : field->isBasicColumnType();
        if (wanted)
            exportHelper->columns(object->id, object->fullName(), field, QString(), QString(), -1, numbersOnly,
                                  false);
    }
    return exportHelper->colNames.values();
}

bool viewFormResult::checkResultFields()
{
    for (const omFormResResField::Ptr &result : qAsConst(form->resultFields)) {
        if (!result)
            continue;
        // A result field without a single calculation has nothing to compute, so the form is
        // refused.
        if (result->calcs.isEmpty())
            return fail(trText(QStringLiteral("Calculations not set for field \"%1\"")).arg(result->fullName()));
        for (const omFormResResFieldCalc::Ptr &calc : qAsConst(result->calcs)) {
            if (!calc)
                continue;
            // A date field is required unless resultType is 1. With another type, an empty date
            // field is accepted when dateSign is 1, and the calculation is then skipped as a
            // whole, its object and condition included. With resultType 1 the checks below still
            // run.
            if (calc->dateField.isEmpty() && form->resultType != 1) {
                if (result->dateSign == 1)
                    continue;
                return fail(
                    trText(QStringLiteral("Condition by date not set for field \"%1\"")).arg(result->fullName()));
            }
            omObject *source = mw->objById(calc->objId);
            if (!source) {
                exportHelper->clear();
                return fail(trText(QStringLiteral("Object not found")));
            }
            // Collected once for each calculation and used for both its conditions and its date
            // field.
            const QStringList known = objectColumnNames(source, false);
            const QString missing = trText(QStringLiteral("Object \"%1\" doesn't have field \"%2\""));
            if (!calc->condition.isEmpty()) {
                for (const QString &condition : calc->splitConditions()) {
                    const QString name = omFormRes::parseCondition(condition).value(0);
                    // Only the left operand is compared with the source object's columns; the
                    // operator and the right side are not looked at here.
                    if (!known.contains(name))
                        return fail(missing.arg(source->fullName(), name));
                }
            }
            // The date field may still be empty here when resultType is 1, and then there is no
            // name to check.
            if (!calc->dateField.isEmpty()) {
                const QString name = calc->dateFieldName();
                if (!known.contains(name))
                    return fail(missing.arg(source->fullName(), name));
            }
        }
    }
    return true;
}

bool viewFormResult::checkPostCalcs()
{
    for (const omFormResPostCalc::Ptr &post : qAsConst(form->postCalcs)) {
        if (!post)
            continue;
        // Each name used in the formula must be one the list requests. This reads the list, so it
        // must have been built before the check.
        for (const QString &name : post->formulaRefs())
            if (!list->requestNames.contains(name))
                return fail(trText(QStringLiteral("Unknown argument \"%1\" for post calculation \"%2\""))
                                .arg(name, post->fullName()));
    }
    return true;
}

bool viewFormResult::checkCondition()
{
    // The condition is optional, and a form without one passes.
    if (form->condition.isEmpty())
        return true;
    for (const QString &condition : form->splitConditions()) {
        const QStringList parts = omFormRes::parseCondition(condition);
        const QString name = parts.value(0);
        QString value = parts.value(2);
        // The left side may name a result field or a post calculation, since both are computed for
        // each row.
        if (!omFormRes::resultFieldByFullName(form, name) && !form->postCalcByFullName(name))
            return fail(
                trText(QStringLiteral("Form \"%1\" doesn't have result field \"%2\"")).arg(form->name, name));
        if (!(value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')))) {
            bool isNumber = false;
            value.toDouble(&isNumber);
            if (!isNumber)
                return fail(trText(QStringLiteral("Right operand in condition must be a number or link to field")));
            continue;
        }
        // The column names carry no brackets, so "[Limit]" is looked up as "Limit".
        value.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        // The field must be a number or calculated column of the main object. Without a main
        // object no field can match, and the message shows an empty object name.
        if (!mainObj || !objectColumnNames(mainObj, true).contains(value))
            return fail(trText(QStringLiteral("Object \"%1\" doesn't have field \"%2\""))
                            .arg(mainObj ? mainObj->fullName() : QString(), value));
    }
    return true;
}
