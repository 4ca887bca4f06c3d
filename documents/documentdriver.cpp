/*
 * Leads one document from the user's click to the finished or abandoned state: it finds or fetches
 * the template, picks the back end for its kind, and exchanges data requests and stage calls until
 * the back end is done. `current` says what is awaited, and handleAnswer() uses it with `awaited`
 * to decide whether an answer is taken. In a local project an answer arrives inside the request
 * that asked for it, so state is set before a send and tested again after it. Ending goes through
 * documentDone() or abandon(), which both return to idle.
 */
#include "documents/documentdriver.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/childregion.h"
#include "data/transfer/exporthelper.h"
#include "documents/calc/calcbackend.h"
#include "documents/documentfields.h"
#include "documents/documentfiles.h"
#include "documents/documentfiller.h"
#include "documents/documentfinalmarkers.h"
#include "documents/documentrequests.h"
#include "documents/documenttimings.h"
#include "documents/documentvalues.h"
#include "documents/excel/excelbackend.h"
#include "documents/officebackend.h"
#include "documents/templatedelivery.h"
#include "documents/word/wordbackend.h"
#include "documents/writer/writerbackend.h"
#include "formula/templateimages.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/interaction/interaction.h"

#include <QClipboard>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

documentDriver::documentDriver(MainHost *mainWindow, documentHost *h)
    : main(mainWindow), host(h), traits(documentTraits::of(h ? h->documentHostKind() : 0))
{
    // Made once here because the request methods and exportFromPane() read its colRefs without
    // testing the pointer.
    state.fieldMap = std::make_unique<ExportHelper>(mainWindow);
    // Held as a replaceable function, so makeDocument() does not depend on the concrete classes.
    // Kinds without a back end of their own fall to officeBackEnd; makeDocument() has by then
    // checked the kind against the traits.
    makeBackEnd = [](documentDriver &engine, int kind) -> documentBackEnd * {
        if (kind == Enums::TT_Word)
            return new wordBackEnd(engine);
        if (kind == Enums::TT_Writer)
            return new writerBackEnd(engine);
        if (kind == Enums::TT_Calc)
            return new calcBackEnd(engine);
        if (kind == Enums::TT_Excel)
            return new excelBackEnd(engine);
        return new officeBackEnd(engine, kind);
    };
    connect(&progressTimer, &QTimer::timeout, this, &documentDriver::documentProgressTimeout);
}

documentDriver::~documentDriver()
{
    // The host is going: only what the engine itself holds is given up.
    progressTimer.stop();
    if (backEnd)
        backEnd->abandon();
    backEnd.reset();
    state.releaseObjects();
    if (current != idle && main)
        main->hideProgress();
    removeBarcodeFiles();
}

documentExport *documentDriver::make(MainHost *mainWindow, documentHost *host)
{
    return new documentDriver(mainWindow, host);
}

// Written only while the main window's debug log is on; note() writes whenever there is a logger,
// and is used for refusals and other events that must leave a trace.
void documentDriver::log(const QString &text) const
{
    if (main && main->debugLog() && logger::instance())
        logger::instance()->write(text);
}

void documentDriver::note(const QString &text)
{
    if (logger::instance())
        logger::instance()->write(QStringLiteral("documents: ") + text);
}

bool documentDriver::templateMacroAllowed() const
{
    // A template's macro is the template's own code: the setting decides,
    // and every run is on record.
    if (mainWindow() && !mainWindow()->runTemplateMacro()) {
        note(QStringLiteral("template macro veko not run (RunTemplateMacro off): %1").arg(state.templatePath));
        return false;
    }
    note(QStringLiteral("template macro veko run: %1").arg(state.templatePath));
    return true;
}

// --- the user's choice

void documentDriver::exportClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir)
{
    if (!host || !traits.kinds)
        return;
    // The comparison relies on the order of the states: idle and waitingForList must stay below
    // those in which a document is being made.
    if (current > waitingForList) {
        // A second document would overwrite this one's state and leave its
        // office program running; a choice waiting for the list is replaced.
        note(QStringLiteral("%1 ignored, a document is under way").arg(templateNameExt));
        return;
    }
    state.printOrSend = traits.printDialog && printOrSend;
    if (state.printOrSend && main && main->printerDialog() && !askPrinter())
        return;
    // Without a pending stage there is no list to wait for, so the export starts at once.
    // Otherwise the names are parked in the host, and exportToOffice() picks them up after the
    // list has loaded.
    if (!traits.pending) {
        exportFromPane(templateNameExt);
        return;
    }
    host->pendingTemplate = templateNameExt;
    host->pendingSubDir = traits.subDir ? subDir : QString();
    if (host->filtersEmpty()) {
        exportToOffice();
        return;
    }
    // Set before the reload: in a local project the list's load ends, and
    // the export starts, inside it.
    current = waitingForList;
    // Here applyFiltersChanged() is called for its effect alone and the list is reloaded whatever
    // it returns. In the next branch its result decides, and an unchanged filter lets the export
    // start on the list already loaded.
    if (traits.alwaysReload) {
        host->applyFiltersChanged();
        host->reloadList();
    } else if (host->applyFiltersChanged()) {
        host->reloadList();
    } else {
        exportToOffice();
    }
}

// Stores the choice in the state for the later print. It returns false when the dialog is
// cancelled, and exportClicked() then leaves without having set any pending name.
bool documentDriver::askPrinter()
{
    QPrinter printer;
    QWidget *parent = host->documentWidget();
    QPrintDialog dialog(&printer, parent ? parent : main->mainWidget());
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (Interaction::current().runDialog(&dialog) != QDialog::Accepted)
        return false;
    state.printerName = printer.printerName();
    state.printAllPages = dialog.printRange() != QAbstractPrintDialog::PageRange;
    // A page number below 1 is raised to 1, so a range of 0 to 3 becomes 1 to 3. When all pages
    // are wanted both ends are set to 1 and printAllPages carries the choice.
    state.printFromPage = state.printAllPages ? 1 : qMax(1, dialog.fromPage());
    state.printToPage = state.printAllPages ? 1 : qMax(1, dialog.toPage());
    return true;
}

// A template the user has already chosen has precedence; the name passed in is used when none is
// pending.
void documentDriver::startPending(const QString &templateNameExt)
{
    if (host && host->pendingTemplate.isEmpty())
        host->pendingTemplate = templateNameExt;
    exportToOffice();
}

void documentDriver::exportToOffice()
{
    if (!host)
        return;
    // These have to be copies: findTemplate() takes the name by reference and may call abandon(),
    // which clears the host's strings while the name is still needed for the message. Clearing
    // them before the call also keeps the same choice from being exported twice.
    const QString name = host->pendingTemplate;
    const QString subDir = host->pendingSubDir;
    host->pendingTemplate.clear();
    host->pendingSubDir.clear();
    if (name.isEmpty()) {
        current = idle;
        return;
    }
    findTemplate(name, subDir);
}

void documentDriver::exportFromPane(const QString &templateNameExt)
{
    // The map comes before the template search because the record request sent by prepareExport()
    // lists its columns.
    prepareFieldMap();
    if (state.fieldMap->colRefs.isEmpty()) {
        log(QStringLiteral("documents: %1 has no column for a document").arg(templateNameExt));
        return;
    }
    findTemplate(templateNameExt, QString());
}

// --- the field map and the record's markers

void documentDriver::prepareFieldMap()
{
    if (!host)
        return;
    documentFields::prepareFieldMap(state, main, host->documentObject(),
                                    dynamic_cast<const omFormRes *>(host->documentForm()));
}

void documentDriver::keepUsedMarkers(const QList<int> &used)
{
    documentFields::keepUsedMarkers(state, used);
}

void documentDriver::keepUsedChildMarkers(const QList<int> &used)
{
    documentFields::keepUsedChildMarkers(state, used);
}

void documentDriver::fillTemplate(const QStringList &markers, bool spreadsheet)
{
    documentFiller::fillTemplate(state, main, markers, spreadsheet);
}

// --- finding the template

QString documentDriver::templateFolder(const QString &subDir, bool create) const
{
    omForm *form = host ? host->documentForm() : nullptr;
    omObject *object = host ? host->documentObject() : nullptr;
    const QString name = form ? form->fullName() : object ? object->fullName() : QString();
    if (!main || !recordFileRules::isSafeName(name) || (!subDir.isEmpty() && !recordFileRules::isSafeName(subDir)))
        return QString();
    const QString project = main->projectDir(main->currentProject(), create);
    if (project.isEmpty())
        return QString();
    QString folder = QDir(project).filePath(name);
    if (!subDir.isEmpty())
        folder = QDir(folder).filePath(subDir);
    if (create && !QDir().mkpath(folder))
        return QString();
    return folder;
}

int documentDriver::requestId() const
{
    if (omForm *form = host->documentForm())
        return form->id;
    omObject *object = host->documentObject();
    return object ? object->id : -1;
}

void documentDriver::findTemplate(const QString &name, const QString &subDir)
{
    // Set before anything else, so that a second click is ignored from here on. The ways out that
    // fail go through abandon(), which returns to idle.
    current = building;
    const QString folder = templateFolder(subDir, false);
    // templateFolder() gives an empty path when there is no main window, so this test also covers
    // the uses of `main` further down.
    if (folder.isEmpty() || !recordFileRules::isSafeName(name)) {
        refuse(QStringLiteral("template %1 in %2: not a plain name").arg(name, subDir));
        return;
    }
    const QDir dir(folder);
    if (main->isLocal()) {
        // Exact names: "offer.dotx" is no "Offer.dotx" on any file system.
        if (dir.exists()) {
            const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
            for (const QFileInfo &file : files) {
                if (file.fileName() == name) {
                    templateFound(file.filePath());
                    return;
                }
            }
        }
        // The document is given up before the message is shown, so the user reads it with the
        // progress overlay gone and the driver idle again.
        abandon();
        if (traits.quietMissingTemplate)
            note(QStringLiteral("template %1 not found").arg(name));
        else
            main->message(trText(QStringLiteral("Template %1 not found.")).arg(name));
        return;
    }
    if (dir.exists() && QFileInfo(dir.filePath(name)).isFile()) {
        templateFound(dir.filePath(name)); // a cached copy, whatever its age
        return;
    }
    current = loadingTemplate;
    // Remembered for onTemplateReceived(), which checks the delivered file against it before
    // anything is written.
    askedName = name;
    main->showProgress(true, false, false);
    main->setProgressText(trText(QStringLiteral("Loading template...")));
    const QStringList parts{QString::number(requestId()), traits.subDir ? subDir : QString(), name,
                            host->currentRowText()};
    host->sendDocumentRequest(Enums::RC_TemplateFile, parts.join(Str::sepParts()).toUtf8());
}

void documentDriver::templateFound(const QString &path)
{
    // Record requests carry this path in exactly this form, and a record answer that names another
    // template is refused. It must not change while a document is under way.
    state.templatePath = QDir::toNativeSeparators(path);
    if (traits.recordFirst)
        prepareExport();
    else
        makeDocument();
}

// Checks, stores and then opens the delivered template. The order matters: the content is parsed
// and compared with the name asked for before a folder is created, and a failure at any step ends
// the document through refuse() with nothing opened.
void documentDriver::onTemplateReceived(const QByteArray &data)
{
    templateDelivery delivery;
    QString error;
    if (!templateDelivery::parse(data, &delivery, &error) || !delivery.acceptable(askedName, &error)) {
        refuse(QStringLiteral("template answer refused: %1").arg(error));
        return;
    }
    const QString folder = templateFolder(traits.subDir ? delivery.subDir : QString(), true);
    if (folder.isEmpty()) {
        refuse(QStringLiteral("template answer refused: no template folder"));
        return;
    }
    const QString path = QDir(folder).filePath(delivery.fileName);
    if (!templateDelivery::store(path, delivery.content, delivery.time, &error)) {
        refuse(QStringLiteral("template %1 not written: %2").arg(path, error));
        return;
    }
    // The overlay stays up: the back end takes it over.
    templateFound(path);
}

void documentDriver::refuse(const QString &why)
{
    note(why);
    abandon();
}

// --- the object pane's record, then the back end

void documentDriver::prepareExport()
{
    // Set before the send because a local project answers inside it, and handleAnswer() would not
    // hand over a record that nobody is waiting for.
    current = waitingForRecord;
    host->sendDocumentRequest(Enums::RC_DocRecord, documentRequests::record(requestId(), host->documentRecordId(),
                                                                            state.templatePath,
                                                                            state.fieldMap->colRefs));
}

void documentDriver::docRecordReady(const QByteArray &data)
{
    // The answer names the template it was asked for; another path would
    // make the office program open a file of the peer's choice.
    if (!documentRequests::readRecordAnswer(state, data, documentValueRules::of(Enums::RC_DocRecord,
                                                                                host->documentHostKind()))) {
        refuse(QStringLiteral("record answer refused: not the template asked for"));
        return;
    }
    makeDocument();
}

void documentDriver::makeDocument()
{
    const QFileInfo file(state.templatePath);
    // A path that is no longer a file gets kind -1 and is put to the same traits test as a kind
    // this host does not support.
    const int kind = file.isFile() ? Enums::templateKind(file.suffix()) : -1;
    if (!traits.allows(kind)) {
        refuse(QStringLiteral("no back end for %1").arg(state.templatePath));
        return;
    }
    current = building;
    state.templateKind = kind;
    preparationSteps = 0;
    // The previous document's back end was parked here instead of being deleted when it ended;
    // with a new document starting it can go.
    retired.reset();
    backEnd.reset(makeBackEnd ? makeBackEnd(*this, kind) : nullptr);
    QString stopMessage;
    // True does not mean that the document is still open. In a local project the requests made
    // inside start() are answered at once, so the whole document may be finished and `backEnd`
    // empty by the time it returns.
    if (!backEnd || !backEnd->start(state.templatePath, &stopMessage)) {
        abandon();
        if (!stopMessage.isEmpty() && main)
            main->messageBox(stopMessage, 0);
    }
}

// The state and the awaited code must be in place before the send: a local answer comes back
// through handleAnswer() inside it. For the same reason callers must not set `current` afterwards,
// since the nested call may have moved it on.
void documentDriver::sendDataRequest(int code, const QByteArray &payload)
{
    if (!host)
        return;
    current = waitingForData;
    awaited = code;
    host->sendDocumentRequest(code, payload);
}

void documentDriver::requestRecordData()
{
    if (!host)
        return;
    // With no column left there is nothing to ask for, but the record stage still has to run, as
    // it is what completes the document. Remotely the file downloads come first and lead to the
    // same stage.
    if (state.fieldMap->colRefs.isEmpty()) {
        current = building;
        if (main && main->isLocal())
            processMainRecord();
        else
            requestFileDownloads();
        return;
    }
    omObject *object = host->documentObject();
    sendDataRequest(Enums::RC_DocRecord, documentRequests::record(object ? object->id : -1, host->documentRecordId(),
                                                                  state.templatePath, state.fieldMap->colRefs));
}

void documentDriver::requestMainListData(const QString &listPart)
{
    omObject *object = host ? host->documentObject() : nullptr;
    if (!object)
        return;
    sendDataRequest(Enums::RC_DocList, documentRequests::mainList(object->id, state.fieldMap->colRefs, listPart,
                                                                  host->listSortOrder()));
}

// False means that nothing was sent, and nextChildRegion() passes the entry over. That happens
// when the child cannot be asked for, has no sub-list in the host, or leaves no column or
// condition for the request. The old values are cleared first, so a region cannot be filled from
// the child before it.
bool documentDriver::requestChildListData(const omFormChild &child, const QStringList &markers)
{
    omObject *object = host ? host->documentObject() : nullptr;
    if (!object || !main)
        return false;
    state.childValues.clear();
    const QPair<int, QString> rows = childRegion::request(*state.fieldMap, main, object->id, child);
    if (rows.first < 0 || !host->hasSublist(child.childObjId))
        return false;
    const QList<int> used = documentFields::regionColumns(*state.fieldMap, markers, true, true);
    keepUsedChildMarkers(used);
    const QString condition = documentRequests::childCondition(main, object->id, child, host->documentRecordId());
    if (state.fieldMap->childRefs.isEmpty() || condition.isEmpty())
        return false;
    sendDataRequest(Enums::RC_DocSubList,
                    documentRequests::childList(rows.first, rows.second, rows.first, state.fieldMap->childRefs,
                                                condition, host->sublistSortOrder(child.childObjId)));
    return true;
}

// Ids that match no field of the object are dropped. False tells the back end that no answer will
// come and that it has to end the document itself; the record values are cleared only once a
// request is certain to go out.
bool documentDriver::requestLinkedRecords(const QList<int> &links, const QMap<int, QString> &filterValues)
{
    omObject *object = host ? host->documentObject() : nullptr;
    QList<omField *> fields;
    for (const int id : links) {
        if (omField *field = object ? omObject::fieldById(object, id) : nullptr)
            fields << field;
    }
    if (fields.isEmpty())
        return false;
    const QByteArray payload = documentRequests::linkedRecords(*state.fieldMap, main, fields, filterValues);
    if (payload.isEmpty())
        return false;
    state.recordValues.clear();
    sendDataRequest(Enums::RC_DocRecords, payload);
    return true;
}

// Puts the texts of the filter markers into the state and returns the link fields whose records
// are still needed. The filter values of both panels are merged into filterTexts first: field 7
// with "A" in the first panel and "B" in the second counts as "A".
QList<int> documentDriver::collectFinalMarkers(bool withConditions)
{
    filterTexts.clear();
    if (!host)
        return QList<int>();
    filterTexts = host->filterValues(0);
    // A field both panels hold a value for takes the first panel's.
    const QMap<int, QString> list = host->filterValues(1);
    for (auto it = list.cbegin(); it != list.cend(); ++it)
        if (!filterTexts.contains(it.key()))
            filterTexts.insert(it.key(), it.value());
    omObject *object = host->documentObject();
    // This variant returns at once, so neither the removal of unpicked links nor the result period
    // below applies to it.
    if (withConditions)
        return documentFinalMarkers::collectWithConditions(state, main, object, filterTexts);
    const auto *resultForm = dynamic_cast<const omFormRes *>(host->documentForm());
    // The balance view's Word documents name a date's day and month without the dot.
    const bool dotless =
        host->documentHostKind() == documentHost::balanceHost && state.templateKind == Enums::TT_Word;
    QList<int> links = documentFinalMarkers::collect(state, main, object, filterTexts, resultForm,
                                                     dotless ? documentFinalMarkers::dayMonthPlain
                                                             : documentFinalMarkers::dayMonthDotted);
    // An unpicked link filter's markers are emptied; in the balance view's Word
    // documents its record is not asked for (its Excel ones ask for record 0).
    if (traits.pickedLinksOnly && state.templateKind == Enums::TT_Word)
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [this](int id) { return filterTexts.value(id).trimmed().isEmpty(); }),
                    links.end());
    if (resultForm)
        documentFinalMarkers::addResultPeriod(state, resultForm->resultType, host->documentDate(),
                                              host->documentPeriod());
    return links;
}

void documentDriver::requestResultRows(documentRequests::resultParts parts)
{
    const auto *form = host ? dynamic_cast<const omFormRes *>(host->documentForm()) : nullptr;
    omObject *object = host ? host->documentObject() : nullptr;
    if (!form || !object)
        return;
    parts.formId = form->id;
    parts.objId = object->id;
    parts.listPart = host->listRequestPart();
    parts.sort = host->listSortOrder();
    parts.dateText = host->documentDateRequest();
    parts.periodText = host->documentPeriodRequest();
    parts.dynamicKeys = host->listDynamicKeys();
    parts.dynamicRefs = host->listDynamicRefs();
    // One test decides both the flag inside the payload and the request code, so the two cannot
    // disagree. onStageData() handles the two answers alike.
    parts.columnField = !form->condition.isEmpty();
    sendDataRequest(parts.columnField ? Enums::RC_ResultTable : Enums::RC_ResultDoc,
                    documentRequests::resultRows(state, parts));
}

void documentDriver::startMainRegions(const QString &listPart)
{
    // Kept for the regions that follow, which nextMainRegion() asks for without being given the
    // list part again.
    regionListPart = listPart;
    nextMainRegion();
}

// Works through the main regions one at a time. Remotely it returns after a request, and the
// answer brings it back through processMainObjList(); locally the region has been filled inside
// the request and the loop takes the next one. When the back end reports no more markers, the
// totals and the final pass follow.
void documentDriver::nextMainRegion()
{
    while (backEnd && current == building) {
        const QStringList markers = backEnd->mainRegionMarkers();
        if (markers.isEmpty()) {
            replaceTotals();
            // Replacing the totals may have ended the document, in which case `current` is no
            // longer building and there is nothing to finish.
            if (current == building)
                finishDocument();
            return;
        }
        // Built anew for each region, because keepUsedMarkers() below cuts the map down to the
        // columns of one region and the next may name others.
        prepareFieldMap();
        QList<int> used = documentFields::regionColumns(*state.fieldMap, markers, false);
        const auto *resultForm = dynamic_cast<const omFormRes *>(host->documentForm());
        // A region that names no column is passed over without a request. In a result form,
        // markers that name a result column are reason enough to ask.
        if (used.isEmpty() && !(resultForm && documentFields::namesResultColumn(state, markers)))
            continue;
        // A result form's rows come with its post-calculations, worked out
        // from fields the region need not show.
        for (const int column : documentFields::postCalcColumns(*state.fieldMap, resultForm))
            if (!used.contains(column))
                used << column;
        keepUsedMarkers(used);
        // A result form's region takes the form's rows.
        if (host->documentHostKind() == documentHost::resultHost)
            requestResultRows(documentRequests::resultParts());
        else
            requestMainListData(regionListPart);
        // Remotely the answer goes on; locally it came inside the request.
        if (current != building)
            return;
    }
}

void documentDriver::startChildRegions(const QList<QSharedPointer<omFormChild>> &entries)
{
    pendingChildren = entries;
    nextChildRegion();
}

bool documentDriver::preparationStep()
{
    // Counted for Writer documents alone; the increment is not reached for the other kinds.
    // makeDocument() sets the count back to zero.
    if (state.templateKind != Enums::TT_Writer || ++preparationSteps <= maxPreparationSteps)
        return true;
    // A region that is found again and again would never end.
    note(QStringLiteral("preparation stopped after %1 steps").arg(maxPreparationSteps));
    abandon();
    return false;
}

// Takes the next region of the first pending child. The entry stays at the head of the list until
// the back end finds no more markers for it: a child with two regions is asked for twice and
// removed on the third turn. Once the list is empty the record is requested.
void documentDriver::nextChildRegion()
{
    while (backEnd) {
        if (!preparationStep())
            return;
        if (pendingChildren.isEmpty())
            break;
        // A copy of the shared pointer, so the child outlives its removal from the list, also when
        // a local answer changes the list inside the request.
        const QSharedPointer<omFormChild> child = pendingChildren.first();
        const QStringList markers = child ? backEnd->childRegionMarkers(child->name) : QStringList();
        if (markers.isEmpty()) {
            pendingChildren.removeFirst();
            continue;
        }
        // Set before the send: a local project answers inside it. A region
        // that cannot be asked for (its child not shown in a sub-list, say)
        // is passed over; the entries after it still get theirs.
        if (requestChildListData(*child, markers))
            return;
        pendingChildren.removeFirst();
    }
    pendingChildren.clear();
    // The pointer is tested a second time because recordNeeded() may have ended the document,
    // which moves the back end out of it.
    if (backEnd && backEnd->recordNeeded() && backEnd)
        requestRecordData();
}

void documentDriver::onStageData(int code, const QByteArray &data)
{
    // Both are reset before the data is handled, since the stage called below may send the next
    // request and set them again. Resetting them afterwards would lose that wait.
    current = building;
    awaited = 0;
    const documentValueRules rules = documentValueRules::of(code, host->documentHostKind());
    const bool local = main && main->isLocal();
    switch (code) {
    case Enums::RC_DocRecord:
        if (!documentRequests::readRecordAnswer(state, data, rules)) {
            refuse(QStringLiteral("record answer refused: not the template asked for"));
            return;
        }
        fillTemplate(state.templateMarkers, state.templateKind == 2 || state.templateKind == 4);
        if (local)
            processMainRecord();
        else
            requestFileDownloads();
        return;
    case Enums::RC_DocList:
        if (data.isEmpty()) {
            refuse(QStringLiteral("empty list answer"));
            return;
        }
        state.listValues.clear();
        documentRequests::fillLists(state.listValues, *state.fieldMap, false, QString::fromUtf8(data), rules,
                                    state.templatePath);
        processMainList();
        // A local project's back end loops over its regions itself.
        if (!local && current == building)
            processMainObjList();
        return;
    // An empty answer is accepted here, unlike for the main list: a child without rows is
    // ordinary, and the Calc back end then deletes the region's block. The back end also asks for
    // the next region itself, so no stage call follows.
    case Enums::RC_DocSubList:
        state.childValues.clear();
        documentRequests::fillLists(state.childValues, *state.fieldMap, true, QString::fromUtf8(data), rules,
                                    state.templatePath);
        processChildList();
        return;
    case Enums::RC_DocRecords:
        documentRequests::readLinkedRecords(state, data, rules);
        processMainRecord();
        return;
    case Enums::RC_ResultDoc:
    case Enums::RC_ResultTable:
        if (data.isEmpty()) {
            refuse(QStringLiteral("empty result rows answer"));
            return;
        }
        documentRequests::readResultRows(state, data, rules);
        processMainList();
        // Remotely the back end's region stage goes on with the next region,
        // one at a time as the link view's; locally its own stage does.
        if (!local && current == building)
            processMainObjList();
        return;
    default:
        return;
    }
}

// The way in for answers. A negative code is a refusal and ends the document if it was waiting for
// a template, a record or data. Other answers are taken only in the state that expects them, so
// one that arrives after its document was given up is logged and dropped.
void documentDriver::handleAnswer(int code, const QByteArray &data)
{
    if (code < 0) {
        // The main window shows the refusal; the document waiting for it ends.
        if (current == waitingForData || current == waitingForRecord || current == loadingTemplate) {
            note(QStringLiteral("request refused with %1").arg(code));
            abandon();
        }
        return;
    }
    switch (code) {
    case Enums::RC_TemplateFile:
        // Only the template asked for is written.
        if (current == loadingTemplate)
            onTemplateReceived(data);
        else
            note(QStringLiteral("a template answer not asked for is not written"));
        return;
    case Enums::RC_DocRecord:
        // The same code serves two stages: the record asked for before the back end exists is
        // taken here, while one requested by requestRecordData() falls through to the test on
        // `awaited`.
        if (current == waitingForRecord) {
            docRecordReady(data);
            return;
        }
        break;
    default:
        break;
    }
    if (current == waitingForData && code == awaited) {
        onStageData(code, data);
        return;
    }
    log(QStringLiteral("documents: answer %1 not taken").arg(code));
}

// Runs again after each download round until nothing is left to fetch. With pictures and record
// files both missing, the first pass asks for the pictures, the second for the files, and the
// third goes on to the record stage.
void documentDriver::requestFileDownloads()
{
    if (!host || !main)
        return;
    if (!state.missingImages.isEmpty()) {
        const QStringList pictures = state.missingImages;
        // Cleared before the request, so that the next pass moves on to the record files instead
        // of asking for the same pictures again.
        state.missingImages.clear();
        current = waitingForFiles;
        main->requestResources(pictures);
        return;
    }
    const QStringList files = documentFiles::missingDownloads(main, host->documentObject(), host->documentRecordId(),
                                                              state.recordValues, state.fileMarkers);
    if (files.isEmpty() || filesAsked) {
        // Files still missing after their download keep their markers.
        if (!files.isEmpty())
            note(QStringLiteral("%1 record files not fetched").arg(files.size()));
        filesAsked = false;
        current = building;
        processMainRecord();
        return;
    }
    // Limits the record files to one attempt. Without it, a file that cannot be fetched would be
    // asked for again after each round and the document would never be finished.
    filesAsked = true;
    current = waitingForFiles;
    // The main window answers the window that asked; the view hands it on.
    QObject *requester = host->documentWidget();
    if (!requester)
        requester = this;
    if (main->fileStorage() == 2)
        main->cloudDownloadFile(requester, files, false, true);
    else
        main->downloadFile(requester, files, false, true);
}

void documentDriver::startFileDownloads()
{
    if (current == waitingForFiles)
        requestFileDownloads();
    else
        log(QStringLiteral("documents: file downloads ended"));
}

// Rounds of thumbnails, or those not meant for a template, leave the waiting document alone.
void documentDriver::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    if (!thumbs && forTemplate)
        startFileDownloads();
}

// --- stages

void documentDriver::processMainRecord()
{
    if (backEnd)
        backEnd->processMainRecord();
}

void documentDriver::processMainList()
{
    if (backEnd)
        backEnd->processMainList();
}

void documentDriver::processChildList()
{
    if (backEnd)
        backEnd->processChildList();
}

void documentDriver::processMainObjList()
{
    if (backEnd)
        backEnd->processMainObjList();
}

void documentDriver::replaceTotals()
{
    if (backEnd)
        backEnd->replaceTotals();
}

void documentDriver::finishDocument()
{
    if (backEnd)
        backEnd->finishDocument();
}

void documentDriver::prepareDocument(bool dropFirst)
{
    if (backEnd)
        backEnd->prepareDocument(dropFirst);
}

void documentDriver::documentDone()
{
    progressTimer.stop();
    giveClipboardBack(state);
    // Parked, not deleted: the end can be reached from within a method of the back end itself, and
    // destroying the object there would pull it from under the running call.
    retired = std::move(backEnd);
    state.releaseObjects();
    if (main)
        main->hideProgress();
    removeBarcodeFiles();
    current = idle;
}

// Gives up the document at any stage, also before there is a back end. The back end releases its
// office document first, then the state is cleared, and the pending names, children and awaited
// code are dropped so that nothing of this document reaches the next.
void documentDriver::abandon()
{
    progressTimer.stop();
    if (backEnd)
        backEnd->abandon();
    retired = std::move(backEnd);
    state.releaseObjects();
    // A document given up leaves the clipboard alone: another program may
    // have put something there (the reason it was given up).
    state.clipboardTaken = false;
    if (main)
        main->hideProgress();
    removeBarcodeFiles();
    if (host) {
        host->pendingTemplate.clear();
        host->pendingSubDir.clear();
    }
    askedName.clear();
    pendingChildren.clear();
    awaited = 0;
    filesAsked = false;
    current = idle;
}

// --- progress, clipboard, pictures

QString documentDriver::listProgressFormat()
{
    return trText(QStringLiteral("Creating document (%1: record %2 of %3)")) + Str::newLine()
           + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!"));
}

// Stores the parts of the text and leaves the display to the timer; setProgressCurrent() merely
// changes a stored number, which shows at the next tick. Hosts whose traits have no progress timer
// keep their current text.
void documentDriver::startProgress(const QString &format, const QString &name, int current, int total)
{
    if (!traits.progressTimer)
        return;
    state.progressFormat = format;
    state.progressName = name;
    state.progressCurrent = QString::number(current);
    state.progressTotal = QString::number(total);
    progressTimer.start(documentTimings::current().progressInterval);
}

void documentDriver::setProgressCurrent(int current)
{
    state.progressCurrent = QString::number(current);
}

void documentDriver::stopProgress()
{
    progressTimer.stop();
}

void documentDriver::documentProgressTimeout()
{
    // At once: a name holding "%2" stays as it is.
    if (main)
        main->setProgressText(state.progressFormat.arg(state.progressName, state.progressCurrent, state.progressTotal));
}

void documentDriver::clearClipboard()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

// The flag has documentDone() clear the clipboard at the end, so the copied rows do not stay
// behind in it. What the user had there before is not restored.
void documentDriver::takeClipboard(documentState &state, bool empty)
{
    if (empty)
        clearClipboard();
    state.clipboardTaken = true;
}

void documentDriver::giveClipboardBack(documentState &state)
{
    if (state.clipboardTaken)
        clearClipboard();
    state.clipboardTaken = false;
}

void documentDriver::removeBarcodeFiles()
{
    // The set joins both lists, so a path found in each is handled once. Deletion is limited to
    // files that TemplateImages recognises as barcode pictures; other pictures used by the
    // document stay on disk.
    QSet<QString> paths = state.madeBarcodes;
    for (const QString &path : qAsConst(state.pictures))
        paths.insert(path);
    for (const QString &path : qAsConst(paths)) {
        if (TemplateImages::isBarcodePicture(path))
            QFile::remove(QFileInfo(path).absoluteFilePath());
    }
    state.pictures.clear();
    state.madeBarcodes.clear();
}
