/*
 * Runs the filling of a Word document in stages: start() opens Word on a template and prepares it
 * for the kind of host window, and the later stages are entered from outside as data for regions
 * and records arrives. The real work on the text lies with the search, fill, regions, totals and
 * finish helpers, while this class decides which of them runs next. The template text, field map
 * and Word handles sit in the driver's state, shared by all stages. The run can end inside many of
 * these calls, so the stages ask alive() before they go on. remainingRegions counts the main
 * regions still to be cut.
 */
#include "documents/word/wordbackend.h"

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
// The checks while typing that are switched off while Word fills: the
// result view's two, the other hosts' six in their order.
const char *const twoChecks[] = {"CheckSpellingAsYouType", "CheckGrammarAsYouType"};
const char *const allChecksInOrder[] = {"CheckSpellingAsYouType", "ContextualSpeller", "CheckGrammarAsYouType",
                                        "ShowReadabilityStatistics", "CheckGrammarWithSpelling",
                                        "SuggestSpellingCorrections"};

// The name "orders" gives "[orders...", with three separate dots.
QString regionBegin(const QString &name)
{
    return QStringLiteral("[") + name + QStringLiteral("...");
}
}

wordBackEnd::wordBackEnd(documentDriver &engine)
    : driver(engine), search(engine.state, engine.mainWindow(), engine.hostTraits()), fill(*this), finish(*this),
      regions(*this), totals(*this)
{
    // The search helper can end the whole run through this callback. That is why the code here
    // asks alive() again after a scan before it uses the text.
    search.setGiveUp([this] { giveUp(); });
}

wordBackEnd::~wordBackEnd() = default;

documentState &wordBackEnd::exportState() const
{
    return driver.state;
}

MainHost *wordBackEnd::mainWindow() const
{
    return driver.mainWindow();
}

int wordBackEnd::hostKind() const
{
    documentHost *host = driver.documentsHost();
    return host ? host->documentHostKind() : 0;
}

// Needs both Word handles and a driver that is still busy. It turns false as soon as quitWord()
// clears the handles, so a stage still on the call stack stops at its next check.
bool wordBackEnd::alive() const
{
    return !driver.state.wordApp.isNull() && !driver.state.wordDoc.isNull() && driver.busy();
}

void wordBackEnd::giveUp()
{
    // The engine's abandon comes back here to quit Word.
    if (driver.busy())
        driver.abandon();
    else
        quitWord();
}

// Can be called again at no cost: the null tests skip what is gone already, as when openWord() has
// quit before the run is abandoned.
void wordBackEnd::quitWord()
{
    documentState &state = driver.state;
    // Marked saved, so that quitting asks nothing.
    if (!state.wordDoc.isNull())
        state.wordDoc.dynamicCall(QStringLiteral("SetSaved(QVariant)"), {true});
    if (!state.wordApp.isNull())
        state.wordApp.dynamicCall(QStringLiteral("Quit()"));
    state.wordDoc.clear();
    state.wordApp.clear();
}

void wordBackEnd::abandon()
{
    quitWord();
}

// Counts begin markers only; whether an end marker follows is not looked at. For the name
// "orders", the text "[orders...a [orders...b" gives 2. An empty name would make "[..." the marker
// and match regions of other names, so it counts as none.
int wordBackEnd::countRegions(const QString &text, const QString &name)
{
    if (name.isEmpty())
        return 0;
    const QString begin = regionBegin(name);
    int count = 0;
    for (int at = text.indexOf(begin); at >= 0; at = text.indexOf(begin, at + 1))
        ++count;
    return count;
}

// --- the start

bool wordBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    MainHost *main = mainWindow();
    const documentTraits &traits = driver.hostTraits();
    // Creates the project's resource folder, missing parents included, before the document is
    // opened.
    if (traits.wordResourceFolder && main) {
        const QString project = main->projectDir(main->currentProject(), false);
        if (!project.isEmpty())
            QDir(project).mkpath(Str::resourceSuffix());
    }
    if (traits.wordStartLog && main && main->debugLog() && logger::instance())
        logger::instance()->write(QStringLiteral("vfl:makeWord"));
    if (main) {
        main->showProgress(true, false, false);
        main->setProgressText(trText(QStringLiteral("Opening")) + QStringLiteral(" Word"));
    }
    if (!openWord(templatePath, stopMessage))
        return false;
    // The column references can be read only after prepareFieldMap() has run. A host that needs
    // columns gets no document when there are none.
    if (traits.wordNeedsColumns) {
        driver.prepareFieldMap();
        if (driver.state.fieldMap->colRefs.isEmpty()) {
            driver.note(QStringLiteral("%1: no column for a document").arg(templatePath));
            return false;
        }
    }
    if (main)
        main->setProgressText(trText(QStringLiteral("Preparation of the document")));
    // The preparations return nothing, so start() answers true for a known host even when the run
    // was given up inside one of them, for instance because the user declined.
    switch (hostKind()) {
    case documentHost::resultHost: prepareResult(); break;
    case documentHost::linkHost: prepareLink(); break;
    case documentHost::paneHost: preparePane(); break;
    case documentHost::balanceHost: prepareBalance(); break;
    default:
        driver.note(QStringLiteral("%1: no Word documents for this window").arg(templatePath));
        return false;
    }
    return true;
}

// Only a Word that cannot be created fills stopMessage, which must not be null. A template that
// cannot be opened is reported in a box right here, and the other failures return false without a
// text.
bool wordBackEnd::openWord(const QString &templatePath, QString *stopMessage)
{
    documentState &state = driver.state;
    MainHost *main = mainWindow();
    const documentTraits &traits = driver.hostTraits();
    state.wordApp = officeObject::create(officeBackEnd::progId(Enums::TT_Word));
    if (state.wordApp.isNull()) {
        *stopMessage = trText(QStringLiteral("%1 is not available on this computer.")).arg(QStringLiteral("Word"));
        return false;
    }
    if (main)
        main->endProgress();
    officeBackEnd::raiseWindow(state.wordApp, QStringLiteral("-VekoWord-"));
    state.wordApp.setProperty(QStringLiteral("Visible"), false);
    if (traits.wordQuietScreen)
        state.wordApp.setProperty(QStringLiteral("ScreenUpdating"), false);
    const officeObject options = state.wordApp.querySubObject(QStringLiteral("Options()"));
    if (options.isNull())
        return false;
    switchOffChecks(options);
    const officeObject documents = state.wordApp.querySubObject(QStringLiteral("Documents()"));
    if (documents.isNull())
        return false;
    // Add() makes a new document based on the template, so the filling does not touch the template
    // file.
    state.wordDoc = documents.querySubObject(QStringLiteral("Add(QVariant)"), {templatePath});
    if (state.wordDoc.isNull()) {
        // Word is told to quit before the box.
        quitWord();
        const QString text = trText(QStringLiteral("Cannot open file")) + Str::newLine()
                             + QDir::toNativeSeparators(templatePath);
        if (main) {
            main->hideProgress();
            if (traits.wordPlainStopBox)
                main->message(text);
            else
                main->messageBox(text, 0);
        }
        return false;
    }
    if (traits.wordProofing) {
        // Marking the text as checked and hiding the error marks are separate settings; both are
        // made before the filling changes the text.
        state.wordDoc.setProperty(QStringLiteral("SpellingChecked"), true);
        state.wordDoc.setProperty(QStringLiteral("GrammarChecked"), true);
        state.wordDoc.setProperty(QStringLiteral("ShowGrammaticalErrors"), false);
        state.wordDoc.setProperty(QStringLiteral("ShowSpellingErrors"), false);
    }
    clock.start();
    return true;
}

// The list is chosen by the host's traits: six options for hosts that want them all, otherwise
// two.
void wordBackEnd::switchOffChecks(const officeObject &options) const
{
    if (driver.hostTraits().wordAllOptions) {
        for (const char *name : allChecksInOrder)
            options.setProperty(QLatin1String(name), false);
        return;
    }
    for (const char *name : twoChecks)
        options.setProperty(QLatin1String(name), false);
}

void wordBackEnd::prepareResult()
{
    documentState &state = driver.state;
    MainHost *main = mainWindow();
    documentHost *host = driver.documentsHost();
    // Has to come before the scan: countRegions() looks for three separate dots and would miss a
    // marker written with a single ellipsis character.
    search.word_normalizeEllipsis();
    const QString text = search.word_scanStoryRanges();
    if (!alive())
        return;
    omForm *form = host ? host->documentForm() : nullptr;
    const int count = countRegions(text, form ? form->name : QString());
    // Also the way for a host without a form, whose empty name counts no regions: the document is
    // shown as it is.
    if (count == 0) {
        finish.makeVisible();
        return;
    }
    const int records = host ? host->listTotalRecords() : 0;
    // Exactly 100 records still pass without a question; from 101 on, any answer but Yes gives up
    // the run and quits Word.
    if (records > 100 && main) {
        const QString question =
            trText(QStringLiteral("Will generate a document with number of entries: %1.")).arg(records)
            + Str::newLine() + trText(QStringLiteral("Continue?"));
        if (main->askYesNo(QString(), question, false) != QMessageBox::Yes) {
            giveUp();
            return;
        }
    }
    state.templateText = text;
    // Must be set before the driver starts the regions, because mainRegionMarkers() counts down
    // from it.
    remainingRegions = count;
    // One region after the other, each answer starting the next.
    driver.startMainRegions(host ? host->listRequestPart() : QString());
}

// Takes one of two ways. Regions named after the form itself are served first and alone; without
// them the child forms' regions are started, and the columns are narrowed to those the template
// uses.
void wordBackEnd::prepareLink()
{
    documentState &state = driver.state;
    documentHost *host = driver.documentsHost();
    search.word_normalizeEllipsis();
    state.templateText = search.word_scanStoryRanges();
    if (!alive())
        return;
    state.templateMarkers = TemplateMarkers::collectMarkers(state.templateText, true);
    omForm *form = host ? host->documentForm() : nullptr;
    remainingRegions = countRegions(state.templateText, form ? form->name : QString());
    if (remainingRegions > 0) {
        // The host needs no test here: a count above zero requires a form name, and the form came
        // from the host.
        driver.startMainRegions(host->listRequestPart());
        return;
    }
    driver.keepUsedMarkers(documentFields::usedColumns(*state.fieldMap, state.templateText));
    QList<omFormChild::Ptr> children;
    // The cast gives null for a missing form as well as for one of another type; the list then
    // stays empty.
    if (auto *linkForm = dynamic_cast<omFormLink *>(form)) {
        for (const omFormChild::Ptr &child : qAsConst(linkForm->children)) {
            if (child && state.templateText.contains(regionBegin(child->name)))
                children << child;
        }
    }
    // Set before the child regions start, since recordNeeded() relies on it to know whether the
    // record's columns have to be worked out again.
    childEntries = !children.isEmpty();
    driver.startChildRegions(children);
}

void wordBackEnd::prepareBalance()
{
    documentState &state = driver.state;
    documentHost *host = driver.documentsHost();
    search.word_normalizeEllipsis();
    state.templateText = search.word_documentText();
    if (!alive())
        return;
    const QString name = formName();
    remainingRegions = countRegions(state.templateText, name);
    if (remainingRegions == 0) {
        finish.makeVisible();
        return;
    }
    // No request: the region's rows are the card's as the user sees them.
    while (alive() && remainingRegions > 0) {
        // Counted down before the cut, so that the loop ends even if a cut finds nothing.
        --remainingRegions;
        regions.cutMainRegion(name);
        if (!alive())
            return;
        QList<QStringList> rows = host ? host->cardTableTexts() : QList<QStringList>();
        // takeFirst() must not be called on an empty list. It also removes the header row, which
        // leaves only data rows for the loop below.
        const QStringList headers = rows.isEmpty() ? QStringList() : rows.takeFirst();
        // Drops the values of the region before. Every header then gets its key, so that a table
        // without data rows still names its markers.
        state.listValues.clear();
        for (const QString &header : headers)
            state.listValues.insert(QLatin1Char('[') + header + QLatin1Char(']'), QStringList());
        for (const QStringList &row : qAsConst(rows)) {
            // Headers Sum and Date with the rows (5, May) and (7) give "[Sum]" the values 5 and 7,
            // and "[Date]" the values May and an empty text. value() supplies that empty text for
            // a short row, which keeps the lists equally long.
            for (int column = 0; column < headers.size(); ++column)
                state.listValues[QLatin1Char('[') + headers.at(column) + QLatin1Char(']')] << row.value(column);
        }
        if (!regions.pasteMainList(name))
            return;
    }
    finish.resultFinal();
}

void wordBackEnd::preparePane()
{
    documentState &state = driver.state;
    MainHost *main = mainWindow();
    state.templateText = search.word_scanStoryRanges();
    if (!alive())
        return;
    state.templateMarkers = TemplateMarkers::collectMarkers(state.templateText, true);
    driver.fillTemplate(state.templateMarkers, false);
    // A local project has its files at hand and finishes at once. Otherwise the downloads are
    // requested, and processMainRecord() does the final pass later.
    if (main && main->isLocal())
        finish.paneFinal();
    else
        driver.requestFileDownloads();
}

// --- the stages

void wordBackEnd::processMainRecord()
{
    if (!alive())
        return;
    // For the result, link and balance hosts the closing step runs only when the fill helper
    // answers true.
    switch (hostKind()) {
    case documentHost::resultHost:
        if (fill.resultRecord())
            finish.resultEnd();
        return;
    case documentHost::linkHost:
        if (fill.linkRecord())
            finish.linkEnd(true);
        return;
    case documentHost::paneHost:
        // The record's files are on disk now: the final pass.
        finish.paneFinal();
        return;
    case documentHost::balanceHost:
        if (fill.resultRecord())
            finish.resultEnd();
        return;
    default:
        return;
    }
}

void wordBackEnd::processMainObjList()
{
    if (alive())
        driver.nextMainRegion();
}

QString wordBackEnd::formName() const
{
    documentHost *host = driver.documentsHost();
    omForm *form = host ? host->documentForm() : nullptr;
    return form ? form->name : QString();
}

// Each cut takes its region out of the document, so the next call meets the following one. With
// three regions of which the first has no marker, the count goes from 3 to 1 and the second
// region's markers come back. An empty list means that no region is left or the run has ended.
QStringList wordBackEnd::mainRegionMarkers()
{
    // A region without a marker is gone with its cut; the next one follows.
    while (alive() && remainingRegions > 0) {
        --remainingRegions;
        const QStringList markers = regions.cutMainRegion(formName());
        if (!markers.isEmpty())
            return markers;
    }
    return QStringList();
}

QStringList wordBackEnd::childRegionMarkers(const QString &childName)
{
    return alive() ? regions.cutChildRegion(childName) : QStringList();
}

// Pastes the list but does not move on; the step to the next main region is made by
// processMainObjList().
void wordBackEnd::processMainList()
{
    if (alive())
        regions.pasteMainList(formName());
}

void wordBackEnd::processChildList()
{
    // Asked a second time because the paste itself can end the run, and then no further region may
    // be started.
    if (alive() && regions.pasteChildList() && alive())
        driver.nextChildRegion();
}

void wordBackEnd::replaceTotals()
{
    totals.word_replaceTotals();
}

// Without child regions prepareLink() has already narrowed the columns, and the record is always
// fetched. Otherwise the text is scanned again, and false means that no request is needed or the
// run has ended.
bool wordBackEnd::recordNeeded()
{
    if (!childEntries)
        return true;
    // The regions are gone: the record's columns are those the rest of the
    // document names.
    documentState &state = driver.state;
    const QString text = search.word_scanStoryRanges();
    if (!alive())
        return false;
    const QList<int> used =
        documentFields::regionColumns(*state.fieldMap, TemplateMarkers::collectMarkers(text, true), false, true);
    driver.keepUsedMarkers(used);
    if (!used.isEmpty())
        return true;
    // Nothing left in the document names a column, so the link is ended here instead of after the
    // record's answer.
    finish.linkEnd(false);
    return false;
}

void wordBackEnd::finishDocument()
{
    if (!alive())
        return;
    // The balance host shares the result host's final step, since its regions are filled from the
    // same kind of lists.
    switch (hostKind()) {
    case documentHost::resultHost: finish.resultFinal(); return;
    case documentHost::linkHost: finish.linkFinal(); return;
    case documentHost::paneHost: finish.paneFinal(); return;
    case documentHost::balanceHost: finish.resultFinal(); return;
    default: return;
    }
}
