/*
 * Takes one document through Excel: start() opens a workbook on the template, reads its texts and
 * goes one of four ways by host kind. The link and result views pass their list regions to the
 * driver, which comes back through the marker and process methods; the balance view fills its
 * regions at once from the card; the object pane fills the template and ends directly or after its
 * file downloads. The steps share the driver's state, and remainingRegions, set while reading,
 * counts down as regions are taken. A step may give the document up, so alive() is asked again
 * before work goes on.
 */
#include "documents/excel/excelbackend.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentfields.h"
#include "documents/documentstate.h"
#include "documents/officebackend.h"
#include "formula/templatemarkers.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "runtime/documenthost.h"

#include <QDir>
#include <QMessageBox>

namespace {
const int recordsWithoutQuestion = 100;
}

// Members are built in the order of their declaration, so the driver and the search layer exist
// before the parts that get *this. Those parts are handed an object still being built: their
// constructors can keep the reference but must not use a part declared after them.
excelBackEnd::excelBackEnd(documentDriver &engine)
    : driver(engine), search(engine.state, engine.mainWindow(), engine.hostTraits()), finish(*this), fill(*this),
      deletions(*this), regions(*this), totals(*this)
{
}

excelBackEnd::~excelBackEnd() = default;

documentState &excelBackEnd::exportState() const
{
    return driver.state;
}

MainHost *excelBackEnd::mainWindow() const
{
    return driver.mainWindow();
}

int excelBackEnd::hostKind() const
{
    documentHost *host = driver.documentsHost();
    return host ? host->documentHostKind() : 0;
}

bool excelBackEnd::alive() const
{
    // quitExcel() clears both objects, so this turns false as soon as the document is given up.
    // The driver must be busy as well: held objects alone do not make a running document.
    return !driver.state.excelApp.isNull() && !driver.state.excelBook.isNull() && driver.busy();
}

void excelBackEnd::giveUp()
{
    // The engine's abandon comes back here to quit Excel.
    if (driver.busy())
        driver.abandon();
    else
        quitExcel();
}

void excelBackEnd::abandon()
{
    quitExcel();
}

void excelBackEnd::quitExcel()
{
    documentState &state = driver.state;
    if (hostKind() == documentHost::linkHost)
        driver.log(QStringLiteral("vfl::excel_quit_destroy"));
    // Alerts are off since the start: the unsaved workbook goes unasked.
    if (!state.excelApp.isNull())
        state.excelApp.dynamicCall(QStringLiteral("Quit()"));
    // Released after Quit has been sent, and the application last: an Excel process can stay in
    // memory while a client still holds one of its objects. A repeated call finds no application
    // and sends no second Quit.
    state.excelBook.clear();
    state.excelBooks.clear();
    state.excelApp.clear();
}

QString excelBackEnd::regionText(const QString &name)
{
    return QStringLiteral("[") + name + QStringLiteral("...]");
}

int excelBackEnd::countRegions(const QStringList &texts, const QString &name)
{
    // An empty name would otherwise search for "[...]", which belongs to no form.
    if (name.isEmpty())
        return 0;
    const QString region = regionText(name);
    int count = 0;
    // A text counts once however often it holds the region: two cells with "[Orders...]" give 2,
    // one cell with it twice gives 1. Other text around the region does not matter here.
    for (const QString &text : texts)
        if (text.contains(region))
            ++count;
    return count;
}

// --- the start

bool excelBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    // The caller must pass a real stopMessage. It is written only when Excel cannot be created;
    // the other false results leave it as it was. True means that reading was reached, not that
    // the document still lives: a No to the result view's question has given it up by then.
    MainHost *main = mainWindow();
    const documentTraits &traits = driver.hostTraits();
    if (traits.excelResourceFolder && main) {
        const QString project = main->projectDir(main->currentProject(), false);
        // QDir takes an empty path as the current directory, so the folder would be made there.
        if (!project.isEmpty())
            QDir(project).mkpath(Str::resourceSuffix());
    }
    if (main) {
        main->showProgress(true, false, false);
        main->setProgressText(trText(QStringLiteral("Opening")) + QStringLiteral(" Excel"));
    }
    if (!openExcel(templatePath, stopMessage))
        return false;
    // Besides ending a start without columns, this prepares the field map that readLink() later
    // dereferences; the link host therefore depends on excelNeedsColumns being set in its traits.
    if (traits.excelNeedsColumns) {
        if (main)
            main->endProgress();
        driver.prepareFieldMap();
        if (driver.state.fieldMap->colRefs.isEmpty()) {
            driver.note(QStringLiteral("%1: no column for a document").arg(templatePath));
            return false;
        }
    }
    switch (hostKind()) {
    case documentHost::linkHost: readLink(); break;
    case documentHost::resultHost: readResult(); break;
    case documentHost::balanceHost: readBalance(); break;
    case documentHost::paneHost: readPane(); break;
    default: return false;
    }
    return true;
}

bool excelBackEnd::openExcel(const QString &templatePath, QString *stopMessage)
{
    documentState &state = driver.state;
    MainHost *main = mainWindow();
    const documentTraits &traits = driver.hostTraits();
    state.excelApp = officeObject::create(officeBackEnd::progId(Enums::TT_Excel));
    if (state.excelApp.isNull()) {
        *stopMessage = trText(QStringLiteral("%1 is not available on this computer.")).arg(QStringLiteral("Excel"));
        return false;
    }
    officeBackEnd::raiseWindow(state.excelApp, QStringLiteral("-VekoExcel-"));
    if (main)
        main->endProgress();
    if (traits.excelHiddenAtStart)
        state.excelApp.setProperty(QStringLiteral("Visible"), false);
    // Set before the workbook is added: with EnableEvents off, Excel does not run the template's
    // event procedures while it opens, and with DisplayAlerts off no message box waits behind an
    // invisible window.
    for (const char *name : {"DisplayAlerts", "ScreenUpdating", "EnableEvents", "DisplayStatusBar"})
        state.excelApp.setProperty(QLatin1String(name), false);
    const bool pane = hostKind() == documentHost::paneHost;
    if (main)
        main->setProgressText(pane ? trText(QStringLiteral("Creating document"))
                                   : trText(QStringLiteral("Preparation of the document")));
    const officeObject books = state.excelApp.querySubObject(QStringLiteral("Workbooks"));
    if (books.isNull())
        return false;
    // Add with a path makes a new, unsaved workbook based on that file, so the filling does not
    // change the template.
    state.excelBook = books.querySubObject(QStringLiteral("Add(const QString&)"), {templatePath});
    if (state.excelBook.isNull()) {
        // Some Excel installations make the workbook only while visible.
        if (traits.excelLogName && logger::instance())
            logger::instance()->write(
                QStringLiteral("%1::makeExcel, Excel workaround").arg(QLatin1String(traits.excelLogName)));
        state.excelApp.setProperty(QStringLiteral("Visible"), true);
        state.excelBook = books.querySubObject(QStringLiteral("Add(const QString&)"), {templatePath});
    }
    // Needed on both ways: it hides Excel again after the second try, and for a host without
    // excelHiddenAtStart it is the first time Visible is set.
    state.excelApp.setProperty(QStringLiteral("Visible"), false);
    if (state.excelBook.isNull())
        return false;
    // The object pane keeps the collection until the end.
    if (pane)
        state.excelBooks = books;
    return true;
}

void excelBackEnd::readLink()
{
    documentState &state = driver.state;
    documentHost *host = driver.documentsHost();
    // regionText() is written with three plain full stops, so the ellipsis step has to come before
    // the texts are read and compared.
    search.excel_normalizeEllipsis();
    const QStringList texts = search.excel_findAll();
    state.templateText = texts.join(Str::space());
    state.templateMarkers = TemplateMarkers::collectMarkers(state.templateText, true);
    remainingRegions = countRegions(texts, formName());
    // List regions of the form itself take precedence: with one present, neither child regions nor
    // the single record are looked at here.
    if (remainingRegions > 0) {
        driver.startMainRegions(host->listRequestPart());
        return;
    }
    omForm *form = host->documentForm();
    driver.keepUsedMarkers(documentFields::usedColumns(*state.fieldMap, state.templateText));
    // A child region's cell holds its region text and nothing else.
    children.clear();
    if (auto *linkForm = dynamic_cast<omFormLink *>(form)) {
        // contains() on a string list compares whole entries, unlike countRegions(): a cell
        // "[Lines...]" matches the child "Lines", a cell "See [Lines...]" does not. A form of
        // another type leaves the list empty, and the record is asked for directly.
        for (const omFormChild::Ptr &child : qAsConst(linkForm->children))
            if (child && texts.contains(regionText(child->name)))
                children << child;
    }
    if (children.isEmpty())
        driver.requestRecordData();
    else
        driver.startChildRegions(children);
}

void excelBackEnd::readResult()
{
    documentState &state = driver.state;
    documentHost *host = driver.documentsHost();
    MainHost *main = mainWindow();
    search.excel_normalizeEllipsis();
    const QStringList texts = search.excel_findAll();
    state.templateMarkers = TemplateMarkers::collectMarkers(texts.join(Str::space()), true);
    remainingRegions = countRegions(texts, formName());
    // Without a region there are no rows to ask for, and the workbook is shown as the template
    // made it.
    if (remainingRegions == 0) {
        finish.excel_makeVisible();
        return;
    }
    const int records = host->listTotalRecords();
    // 100 records go through unasked, 101 bring the question. It comes before the rows are
    // requested, so a No ends the document without that request.
    if (records > recordsWithoutQuestion && main) {
        const QString question =
            trText(QStringLiteral("Will generate a document with number of entries: %1.")).arg(records)
            + Str::newLine() + trText(QStringLiteral("Continue?"));
        if (main->askYesNo(trText(QString()), question, true) != QMessageBox::Yes) {
            giveUp();
            return;
        }
    }
    driver.startMainRegions(host->listRequestPart());
}

void excelBackEnd::readBalance()
{
    documentState &state = driver.state;
    documentHost *host = driver.documentsHost();
    search.excel_normalizeEllipsis();
    const QStringList texts = search.excel_findAll();
    const QString name = formName();
    remainingRegions = countRegions(texts, name);
    if (remainingRegions == 0) {
        finish.excel_makeVisible();
        return;
    }
    // No request: the region's rows are the card's as the user sees them.
    while (alive() && remainingRegions > 0) {
        // Counted down before the work, so that the continue below for an empty block still brings
        // the loop to its end.
        --remainingRegions;
        QList<QStringList> rows = host ? host->cardTableTexts() : QList<QStringList>();
        // The first row holds the column headers and is taken off, so rows.size() counts data rows
        // only. No headers is passed on as -1, which keeps it apart from 0, a table with headers
        // but no rows.
        const QStringList headers = rows.isEmpty() ? QStringList() : rows.takeFirst();
        // A card without table text stops the pass once the block is found.
        const QString block = regions.processMainObjList(name, headers.isEmpty() ? -1 : rows.size());
        if (!alive())
            return;
        if (block.isEmpty())
            continue;
        // Values only from rows: a card without one leaves nothing to fill,
        // whatever text the clipboard held before.
        state.listValues.clear();
        // Headers Name and Sum with the rows (A, 5) and (B, 7) give "[Name]" the list A, B and
        // "[Sum]" the list 5, 7. value() yields an empty text where a row is too short, so the
        // lists stay equally long and entry n belongs to row n in all of them.
        for (const QStringList &row : qAsConst(rows))
            for (int column = 0; column < headers.size(); ++column)
                state.listValues[QLatin1Char('[') + headers.at(column) + QLatin1Char(']')] << row.value(column);
        if (!regions.excel_pasteMainList(name))
            return;
    }
    if (alive())
        finish.finalPass();
}

QString excelBackEnd::formName() const
{
    documentHost *host = driver.documentsHost();
    omForm *form = host ? host->documentForm() : nullptr;
    // Without a host or a form the name is empty, countRegions() answers 0 and no region is
    // processed.
    return form ? form->name : QString();
}

void excelBackEnd::readPane()
{
    documentState &state = driver.state;
    MainHost *main = mainWindow();
    QStringList markers;
    if (!search.scanMarkers(&markers)) {
        giveUp();
        return;
    }
    state.templateMarkers = markers;
    driver.fillTemplate(markers, false);
    // A local program ends the document in this same call. Otherwise the downloads are requested
    // first, and processMainRecord() finishes the document when the driver calls it.
    if (main && main->isLocal())
        finishDocument();
    else
        driver.requestFileDownloads();
}

// --- the stages

void excelBackEnd::processMainRecord()
{
    if (!alive())
        return;
    if (hostKind() == documentHost::paneHost) {
        // The record's files are on disk now: the final pass.
        finishDocument();
        return;
    }
    // The record, or the records picked in the link filters: the end follows.
    if (fill.processRecord())
        finish.closingSteps();
}

QStringList excelBackEnd::mainRegionMarkers()
{
    documentHost *host = driver.documentsHost();
    // A region without a block, a record or text in it asks for nothing; the next one follows.
    while (alive() && remainingRegions > 0) {
        // With three regions left and the first one empty, this call uses up two, returns the
        // second one's markers and leaves one for the next call. An empty result thus means that
        // no region is left or that the document was given up.
        --remainingRegions;
        const QStringList markers = TemplateMarkers::collectMarkers(
            regions.processMainObjList(formName(), host ? host->listTotalRecords() : 0), true);
        if (!markers.isEmpty())
            return markers;
    }
    return QStringList();
}

void excelBackEnd::processMainList()
{
    if (alive())
        regions.excel_pasteMainList(formName());
}

QStringList excelBackEnd::childRegionMarkers(const QString &childName)
{
    return alive() ? regions.excel_prepare(childName) : QStringList();
}

void excelBackEnd::processChildList()
{
    // alive() is asked a second time because the paste itself can end the document, and the driver
    // must not go on to another child region then.
    if (alive() && regions.excel_pasteChildList() && alive())
        driver.nextChildRegion();
}

void excelBackEnd::replaceTotals()
{
    // The balance view has no totals.
    if (hostKind() != documentHost::balanceHost)
        totals.excel_replaceTotals();
}

void excelBackEnd::processMainObjList()
{
    // Only moves the driver on. The block itself is handled by the method of the same name in
    // regions, which mainRegionMarkers() calls.
    if (alive())
        driver.nextMainRegion();
}

void excelBackEnd::finishDocument()
{
    if (!alive())
        return;
    if (hostKind() != documentHost::paneHost) {
        finish.finalPass();
        return;
    }
    // The object pane writes its filled maps into the workbook here, and the closing steps follow
    // only if that succeeds; the other hosts leave through finalPass() above.
    if (fill.writeMaps())
        finish.closingSteps();
}
