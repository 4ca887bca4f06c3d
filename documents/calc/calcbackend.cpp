/*
 * Fills a LibreOffice Calc template through the driver's stages and ends by showing or printing
 * it. start() either fills one record at once for the pane or looks for row regions and hands them
 * to the driver, which calls back for a region's markers and later for its rows. Between those two
 * calls regionFirstRow, regionSpan and clipboardLength in the shared state, with copiedBlocks for
 * main regions, describe the block being worked on. Driver and office calls can end the document,
 * so alive() is tested again before `calc` is used after them.
 */
#include "documents/calc/calcbackend.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentfiller.h"
#include "documents/documentstate.h"
#include "documents/uno/unocalc.h"
#include "formula/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "runtime/documenthost.h"


namespace {
constexpr int clipboardSlack = 2; // characters another copy of the block may differ by

QString regionBegin(const QString &name)
{
    return QLatin1Char('[') + name + QStringLiteral("...]");
}

QString regionEnd(const QString &name)
{
    return QStringLiteral("[...") + name + QLatin1Char(']');
}
}

calcBackEnd::calcBackEnd(documentDriver &engine) : unoBackEnd(engine) {}

calcBackEnd::~calcBackEnd() = default;

bool calcBackEnd::alive() const
{
    return calc && driver.busy();
}

// Closes the document before the pointer goes. Without a `calc` it does nothing, so it may be
// called at any stage, also after start() has failed.
void calcBackEnd::abandon()
{
    if (calc)
        calc->close();
    calc.reset();
}

QStringList calcBackEnd::cellMarkers(const QStringList &texts)
{
    QStringList markers;
    for (const QString &text : texts) {
        // The search resumes one character after the last "[", not after its "]", so nested starts
        // count: "[a[b]" gives "[a[b]" and then "[b]". A "[" with no "]" after it ends the text,
        // as no later one could be closed either.
        for (int open = text.indexOf(QLatin1Char('[')); open >= 0; open = text.indexOf(QLatin1Char('['), open + 1)) {
            const int close = text.indexOf(QLatin1Char(']'), open);
            if (close < 0)
                break;
            const QString marker = text.mid(open, close - open + 1);
            if (!markers.contains(marker))
                markers << marker;
        }
    }
    return markers;
}

// --- the start

bool calcBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    if (!opening(QStringLiteral("Calc")))
        return false;
    calc = std::make_unique<UnoCalc>();
    if (!calc->isReady()) {
        calc.reset();
        *stopMessage = notAvailable(QStringLiteral("Calc"));
        return false;
    }
    // Here false goes back with stopMessage untouched, so the driver gives the document up without
    // a message box from this method.
    if (!calc->open(templatePath, true, true)) {
        calc.reset();
        return false;
    }
    if (isPane()) {
        paneFill();
        return true;
    }
    return startLink();
}

// Must run before the cell texts are read: region names are compared with three plain dots, and a
// cell that still held the single ellipsis character would not be recognised as a region marker.
void calcBackEnd::calc_normalizeEllipsis()
{
    if (!calc)
        return;
    calc->replaceAll(QString(QChar(0x2026)), QStringLiteral("..."));
    const QChar misread[] = {QChar(0x0432), QChar(0x0402), QChar(0x00A6)};
    calc->replaceAll(QString(misread, 3), QStringLiteral("..."));
}

bool calcBackEnd::startLink()
{
    documentState &s = state();
    MainHost *main = mainWindow();
    documentHost *host = driver.documentsHost();
    if (main)
        main->setProgressText(trText(QStringLiteral("Preparation of the document")));
    calc_normalizeEllipsis();
    const QStringList texts = calc->usedCellTexts();
    s.templateText = texts.join(Str::space());
    s.templateMarkers = TemplateMarkers::collectMarkers(s.templateText, true);
    if (main)
        main->endProgress();
    driver.prepareFieldMap();
    // A false return makes the driver abandon the document, so a template that names no column
    // ends here with a note in the log.
    if (!alive() || s.fieldMap->colRefs.isEmpty()) {
        driver.note(QStringLiteral("%1: no column for a document").arg(s.templatePath));
        return false;
    }
    const QString mainRegion = QLatin1Char('[') + formName() + QStringLiteral("...");
    for (const QString &text : texts) {
        // With an empty form name the text sought would be "[...", which also begins the end
        // marker of any child region; hence the test for the name. A main region's marker may
        // stand anywhere in its cell, while a child's marker must be the whole cell text to be
        // found below.
        if (!formName().isEmpty() && text.contains(mainRegion)) {
            driver.startMainRegions(host->listRequestPart());
            return true;
        }
    }
    QList<omFormChild::Ptr> children;
    if (auto *linkForm = dynamic_cast<omFormLink *>(host ? host->documentForm() : nullptr)) {
        for (const omFormChild::Ptr &child : qAsConst(linkForm->children)) {
            if (child && texts.contains(regionBegin(child->name)))
                children << child;
        }
    }
    driver.startChildRegions(children);
    return true;
}

// --- regions

bool calcBackEnd::takeRegionRows(const QString &name)
{
    documentState &s = state();
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Preparation of the document")) + Str::newLine()
                              + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!")));
    documentDriver::takeClipboard(s);
    // The end row is taken first so that the row number of the begin marker, which lies above it,
    // still holds.
    const int end = calc->takeMarkerRow(regionEnd(name));
    const int begin = calc->takeMarkerRow(regionBegin(name));
    s.regionFirstRow = begin + 1;
    // The span is one less than the number of rows in the block. Marker rows 4 and 8 give first
    // row 5 and span 2, so the block is rows 5 to 7; markers on neighbouring rows 4 and 5 give -1,
    // and the region is turned down.
    s.regionSpan = end - begin - 2;
    return end >= 0 && begin >= 0 && s.regionSpan >= 0;
}

void calcBackEnd::deleteBlocks(int blocks)
{
    const documentState &s = state();
    if (blocks < 1 || s.regionFirstRow < 1)
        return;
    // A block takes regionSpan + 1 rows. First row 5, span 2 and two blocks select rows 5 to 10.
    calc->selectRows(s.regionFirstRow, s.regionFirstRow + blocks * (s.regionSpan + 1) - 1, false);
    calc->deleteRows();
}

// Gets the next main region ready before its rows are asked for: the marker rows are taken, the
// block is copied once per record of the list, and the markers are read from the clipboard text.
// An empty answer tells the driver that no region is left, and it goes on to the totals and the
// end.
QStringList calcBackEnd::mainRegionMarkers()
{
    documentState &s = state();
    documentHost *host = driver.documentsHost();
    copiedBlocks = 0;
    while (alive() && !formName().isEmpty()) {
        if (!takeRegionRows(formName()))
            return QStringList();
        const int records = host ? host->listTotalRecords() : 0;
        // No record: the block goes, and the next region follows.
        if (records < 1) {
            deleteBlocks(1);
            continue;
        }
        if (calc->copyRowBlock(s.regionFirstRow, s.regionFirstRow + s.regionSpan, records) < 0) {
            stopForClipboard();
            return QStringList();
        }
        copiedBlocks = records;
        const QString text = calc->clipboard().text();
        // Kept for clipboardChanged(), which compares lengths when the rows arrive; in between,
        // another program may have used the clipboard.
        s.clipboardLength = text.size();
        if (!text.isEmpty())
            return TemplateMarkers::collectMarkers(text, true);
    }
    return QStringList();
}

// Unlike a main region, the block is not multiplied here: the number of child rows is known only
// from the answer, so processChildList() does the copying.
QStringList calcBackEnd::childRegionMarkers(const QString &name)
{
    documentState &s = state();
    childName = name;
    if (!alive() || !takeRegionRows(name))
        return QStringList();
    calc->selectRows(s.regionFirstRow, s.regionFirstRow + s.regionSpan, true);
    const QString text = calc->clipboard().text();
    s.clipboardLength = text.size();
    return TemplateMarkers::collectMarkers(text, true);
}

void calcBackEnd::processMainObjList()
{
    if (alive())
        driver.nextMainRegion();
}

bool calcBackEnd::clipboardChanged() const
{
    return qAbs(calc->clipboard().text().size() - state().clipboardLength) > clipboardSlack;
}

void calcBackEnd::fillBlocks(int blocks, bool child)
{
    documentState &s = state();
    MainHost *main = mainWindow();
    if (!usefulFunctions::instance())
        return;
    // The markers come from the clipboard again, which is why the callers compare its length
    // before they call this.
    const QStringList markers = TemplateMarkers::collectMarkers(calc->clipboard().text(), true);
    const QString format = child ? documentDriver::listProgressFormat()
                                 : trText(QStringLiteral("Creating document (%1: record %2 of %3)"));
    driver.startProgress(format, child ? childName : formName(), 0, blocks);
    for (int block = 0; block < blocks; ++block) {
        driver.setProgressCurrent(block + 1);
        documentFiller::fillRow(s, main, markers, child);
        // The replacement is confined to the rows of one copy, since the copies below still hold
        // the same markers and wait for their own values. With first row 5 and span 2, block 0 is
        // rows 5 to 7 and block 1 rows 8 to 10.
        const int first = s.regionFirstRow + block * (s.regionSpan + 1);
        calc->replaceInRows(first, first + s.regionSpan, toMap(s.replacements));
    }
    driver.stopProgress();
}

void calcBackEnd::processMainList()
{
    documentState &s = state();
    if (!alive())
        return;
    const int rows = s.listValues.isEmpty() ? 0 : s.listValues.first().size();
    if (clipboardChanged()) {
        stopForClipboard();
        return;
    }
    // The copies were made from the list's record count, the rows come from the answer, and the
    // two may differ. Rows beyond the copies are not filled in.
    const int filled = qMin(rows, copiedBlocks);
    if (filled > 0)
        fillBlocks(filled, false);
    // Blocks without a row would keep their markers: they go.
    if (copiedBlocks > filled) {
        const int firstRow = s.regionFirstRow;
        // deleteBlocks() counts from regionFirstRow, so it is moved past the filled copies and put
        // back afterwards. Five copies of three rows from row 5 with three filled: the first row
        // becomes 14 and rows 14 to 19 go.
        s.regionFirstRow += filled * (s.regionSpan + 1);
        deleteBlocks(copiedBlocks - filled);
        s.regionFirstRow = firstRow;
    }
    copiedBlocks = 0;
}

void calcBackEnd::processChildList()
{
    documentState &s = state();
    if (!alive())
        return;
    const int rows = s.childValues.isEmpty() ? 0 : s.childValues.first().size();
    if (rows < 1) {
        deleteBlocks(1);
    } else {
        if (calc->copyRowBlock(s.regionFirstRow, s.regionFirstRow + s.regionSpan, rows) < 0 || clipboardChanged()) {
            stopForClipboard();
            return;
        }
        fillBlocks(rows, true);
    }
    // The driver asks for the same child name again, so a second region of that child is found
    // before the next child's turn.
    if (alive())
        driver.nextChildRegion();
}

// --- the record, the final pass and the end

void calcBackEnd::replaceEverywhere()
{
    MainHost *main = mainWindow();
    const documentState &s = state();
    for (auto it = s.replacements.cbegin(); it != s.replacements.cend(); ++it) {
        if (main)
            main->endProgress();
        if (!alive())
            return;
        calc->replaceAll(it.key(), it.value());
    }
}

void calcBackEnd::processMainRecord()
{
    if (alive())
        calc_processRecord();
}

// Reached with the record's values after the child regions, and with the linked records' values
// after finishDocument(). The markers are read from the cells anew, because the regions have
// changed the sheet since the template was opened.
void calcBackEnd::calc_processRecord()
{
    driver.fillTemplate(cellMarkers(calc->usedCellTexts()), false);
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Creating document")));
    replaceEverywhere();
    if (!alive())
        return;
    calc->gotoFirstCell();
    calc_makeVisible();
}

void calcBackEnd::finishDocument()
{
    if (!alive())
        return;
    const QList<int> links = driver.collectFinalMarkers(false);
    // The filter texts go in first: the linked records' answer fills only
    // the markers of their records.
    replaceEverywhere();
    state().replacements.clear();
    if (!alive())
        return;
    // True means the request is out and its answer ends the document through processMainRecord().
    // In a local project that has already happened inside the call, so nothing may be touched
    // after it.
    if (!links.isEmpty() && driver.requestLinkedRecords(links, driver.finalFilterValues()))
        return;
    calc_makeVisible();
}

void calcBackEnd::paneFill()
{
    const QStringList markers = cellMarkers(calc->usedCellTexts());
    state().templateMarkers = markers;
    driver.fillTemplate(markers, false);
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Creating document")));
    replaceEverywhere();
    if (!alive())
        return;
    // The pane always shows its document.
    endDocument([] {}, [this] { show(); }, [this] { calc.reset(); });
}

void calcBackEnd::show()
{
    // The callbacks hold the bare pointer and do not keep the document alive; they have to run
    // before `calc` is reset.
    UnoCalc *document = calc.get();
    showDocument(
        document->headless(), QStringLiteral("ods"), [document](const QString &path) { return document->saveAs(path); },
        [document] { document->close(); }, [document] { document->setVisible(true); });
}

void calcBackEnd::calc_makeVisible()
{
    if (!alive())
        return;
    // Closed once the job is handed over: a hidden document would stay open
    // in the office for ever.
    endDocument(
        [this] {
            calc->print();
            calc->close();
        },
        [this] {
            calc->gotoFirstCell();
            show();
        },
        [this] { calc.reset(); });
}
