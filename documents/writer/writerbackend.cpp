/*
 * Drives one Writer document from the template to the shown or printed result through a single
 * UnoWriter session. start opens the template and then fills it for the object pane or, for the
 * link view, collects its markers and hands control to the engine, which comes back through the
 * overridden steps for regions, rows, record, totals and final pass. These steps share the
 * engine's document state, above all its replacements, and regionText and childName carry a cut
 * region over to the pasting of its rows. A null writer means that the document was given up or
 * has ended, so the steps ask alive before they use it.
 */
#include "documents/writer/writerbackend.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentfiles.h"
#include "documents/documentfiller.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/uno/unowriter.h"
#include "documents/word/wordmarkerpasses.h"
#include "documents/writer/writerdeletion.h"
#include "formula/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "runtime/documenthost.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace {
constexpr int clipboardSlack = 2; // characters another copy of the region may differ by
constexpr int mostPictureWait = 50;

// Only the front of a begin marker: for "Orders" it gives "[Orders...", which is enough to see
// whether the template has the region. takeRegion searches for the full "[Orders...]".
QString regionBegin(const QString &name)
{
    return QLatin1Char('[') + name + QStringLiteral("...");
}

// Goes by the suffix in lower case, so "PHOTO.JPG" passes; a folder named "a.png" does not,
// because it is no file.
bool isPictureFile(const QFileInfo &file)
{
    static const QStringList suffixes{"png", "jpg", "jpeg", "bmp"};
    return file.isFile() && suffixes.contains(file.suffix().toLower());
}

// Without a clipboard the text reads as empty, which clipboardChanged then measures as length 0.
QString clipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}
}

writerBackEnd::writerBackEnd(documentDriver &engine) : unoBackEnd(engine) {}

writerBackEnd::~writerBackEnd() = default;

// Both halves count: the session must exist and the engine must still be busy with the document.
// Loops ask again in each round, since the document can be given up between two of them.
bool writerBackEnd::alive() const
{
    return writer && driver.busy();
}

// The office document is closed before the session is dropped, as nothing could reach it
// afterwards. A second call finds no writer and does nothing.
void writerBackEnd::abandon()
{
    if (writer)
        writer->close();
    writer.reset();
}

// --- the start

bool writerBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    if (!opening(QStringLiteral("Writer")))
        return false;
    // On both failures below the session is dropped again, so that alive stays false. Only a
    // Writer that is not ready sets stopMessage here; a template that does not open just returns
    // false.
    writer = std::make_unique<UnoWriter>();
    if (!writer->isReady()) {
        writer.reset();
        *stopMessage = notAvailable(QStringLiteral("Writer"));
        return false;
    }
    if (!writer->open(templatePath, true, true)) {
        writer.reset();
        return false;
    }
    if (isPane()) {
        MainHost *main = mainWindow();
        state().templateText = writer->text();
        state().templateMarkers = TemplateMarkers::collectMarkers(state().templateText, true);
        // Has to run before paneFill, which puts in the replacements and pictures held by the
        // state. When the host is not local the files are requested first, and processMainRecord
        // leads to paneFill later.
        driver.fillTemplate(state().templateMarkers, false);
        if (main && main->isLocal())
            paneFill();
        else
            driver.requestFileDownloads();
        return true;
    }
    return startLink();
}

bool writerBackEnd::startLink()
{
    documentState &s = state();
    documentHost *host = driver.documentsHost();
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Preparation of the document")));
    // 0x2026 is the ellipsis as a single character. It is spelled out before the text is read
    // because region markers are matched with three full stops; "[Orders" followed by the single
    // character would be missed.
    writer->replaceAll(QString(QChar(0x2026)), QStringLiteral("..."));
    s.templateText = writer->text();
    s.templateMarkers = TemplateMarkers::collectMarkers(s.templateText, true);
    driver.prepareFieldMap();
    // The map must have been prepared by now. A template that refers to no column ends the start
    // with a note instead of an empty document.
    if (s.fieldMap->colRefs.isEmpty()) {
        driver.note(QStringLiteral("%1: no column for a document").arg(s.templatePath));
        return false;
    }
    omForm *form = host ? host->documentForm() : nullptr;
    // The region named after the form itself decides the route: when it is there, the main list is
    // started and the child forms are not looked at.
    if (form && s.templateText.contains(regionBegin(form->name))) {
        driver.startMainRegions(host->listRequestPart());
        return true;
    }
    // A record document asks for every main column: the field map stays whole.
    QList<omFormChild::Ptr> children;
    // Only a link form has children to offer. For any other form, or none, the list stays empty
    // and is still handed on, so the engine gets its call either way.
    if (auto *linkForm = dynamic_cast<omFormLink *>(form)) {
        for (const omFormChild::Ptr &child : qAsConst(linkForm->children)) {
            // A child without a region in the template is left out, so takeRegion is not asked for
            // it later.
            if (child && s.templateText.contains(regionBegin(child->name)))
                children << child;
        }
    }
    driver.startChildRegions(children);
    return true;
}

// --- list regions

QStringList writerBackEnd::takeRegion(const QString &name)
{
    if (!alive() || name.isEmpty())
        return QStringList();
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Preparation of the document")) + Str::newLine()
                              + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!")));
    // Comes before the region's text is put on the clipboard; the counterpart is giveClipboardBack
    // in writer_makeVisible.
    documentDriver::takeClipboard(state());
    // For "Orders" the region runs from "[Orders...]" to "[...Orders]". When nothing comes back,
    // the clipboard text and the stored length are left alone and the caller gets no markers.
    regionText = writer->takeRegion(QLatin1Char('[') + name + QStringLiteral("...]"),
                                    QStringLiteral("[...") + name + QLatin1Char(']'));
    if (regionText.isEmpty())
        return QStringList();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(regionText);
    // The length against which clipboardChanged measures; it has to be that of the text just put
    // on the clipboard.
    state().clipboardLength = regionText.size();
    return TemplateMarkers::collectMarkers(regionText, true);
}

QStringList writerBackEnd::mainRegionMarkers()
{
    return takeRegion(formName());
}

QStringList writerBackEnd::childRegionMarkers(const QString &name)
{
    // Kept because pasteRows shows it in the progress and is not given the name itself.
    childName = name;
    return takeRegion(name);
}

void writerBackEnd::processMainObjList()
{
    if (alive())
        driver.nextMainRegion();
}

bool writerBackEnd::clipboardChanged() const
{
    // Only lengths are compared. For a region of 120 characters a clipboard text of 118 to 122
    // counts as unchanged, one of 123 as changed.
    return qAbs(clipboardText().size() - state().clipboardLength) > clipboardSlack;
}

// Pastes the region last taken once per row, with that row's values. The child list moves on to
// its next region from here; for the main list processMainObjList does that.
void writerBackEnd::pasteRows(bool child)
{
    documentState &s = state();
    MainHost *main = mainWindow();
    usefulFunctions *functions = usefulFunctions::instance();
    QMap<QString, QStringList> &values = child ? s.childValues : s.listValues;
    // The number of rows is the length of the first list in key order. Without any list it is 0
    // and the paste is skipped.
    const int rows = values.isEmpty() ? 0 : values.first().size();
    if (rows > 0 && functions) {
        driver.startProgress(documentDriver::listProgressFormat(), child ? childName : formName(), 0, rows);
        const documentTimings &timings = documentTimings::current();
        // The paste takes the region the office holds, not the clipboard:
        // the clipboard only guards it, and another copy there is given the
        // row's time to go before it stops the document.
        const int longest = child ? timings.afterCopy : timings.beforePaste;
        for (int row = 1; row <= rows; ++row) {
            const bool guarded = timings.waitUntil(longest, [this] { return !clipboardChanged(); });
            // Asked before the guard's result, so that a document given up during the wait just
            // ends here and is not stopped a second time for the clipboard.
            if (!alive())
                return;
            if (!guarded) {
                stopForClipboard();
                return;
            }
            driver.setProgressCurrent(row);
            // The row's values must be filled in before the paste below, which takes whatever
            // s.replacements holds at that moment.
            documentFiller::fillRow(s, main, TemplateMarkers::collectMarkers(child ? regionText : clipboardText(), true),
                                    child);
            writer->pasteRegion(toMap(s.replacements));
        }
    }
    driver.stopProgress();
    // Also reached with no rows at all, so an empty child list does not hold up the regions after
    // it. The early returns above skip it, because the document is gone by then.
    if (child && alive())
        driver.nextChildRegion();
}

void writerBackEnd::processMainList()
{
    if (alive())
        pasteRows(false);
}

void writerBackEnd::processChildList()
{
    if (alive())
        pasteRows(true);
}

// --- the record

void writerBackEnd::processMainRecord()
{
    if (!alive())
        return;
    // The pane gets here once its files have been asked for; its template was already filled in
    // start, so only the document itself is left to do.
    if (isPane())
        paneFill();
    else
        writer_processRecord();
}

void writerBackEnd::replaceTexts(bool progress)
{
    documentState &s = state();
    MainHost *main = mainWindow();
    QStringList markers = s.replacements.keys();
    // Sorted so that the fields are replaced, and counted in the progress, in the same order for
    // the same set of markers.
    std::sort(markers.begin(), markers.end());
    // Without markers the progress is neither started nor stopped.
    progress = progress && !markers.isEmpty();
    if (progress) {
        driver.startProgress(trText(QStringLiteral("Creating document (field %1 of %2)")), QStringLiteral("1"),
                             markers.size(), 0);
        s.progressTotal.clear();
    }
    int number = 0;
    for (const QString &marker : qAsConst(markers)) {
        // The name shown is the running number of the field, starting at 1, beside the total
        // passed to startProgress.
        if (progress)
            s.progressName = QString::number(++number);
        if (main)
            main->endProgress();
        if (!alive())
            return;
        writer->searchReplace(marker, s.replacements.value(marker));
    }
    if (progress)
        driver.stopProgress();
}

void writerBackEnd::replacePictures()
{
    MainHost *main = mainWindow();
    const QString project = main ? main->projectDir(main->currentProject(), false) : QString();
    // Picture names that are not absolute are looked up in this resource folder of the current
    // project.
    const QDir resources(QDir(project).filePath(Str::resourceSuffix()));
    for (auto it = state().pictures.cbegin(); it != state().pictures.cend(); ++it) {
        if (main)
            main->endProgress();
        if (!alive())
            return;
        // A generated barcode comes with its full path.
        const QString path = QFileInfo(it.value()).isAbsolute() ? it.value() : resources.filePath(it.value());
        // Loaded to learn the size in pixels and to see whether the picture can be read at all;
        // one that cannot is skipped and its marker is not touched here.
        const QImage image(path);
        if (!image.isNull())
            writer->replaceWithImage(it.key(), path, image.width(), image.height());
    }
}

void writerBackEnd::insertFiles()
{
    MainHost *main = mainWindow();
    documentHost *host = driver.documentsHost();
    const documentState &s = state();
    // Without a host the lookup runs with no object and the record number -1.
    const QMap<QString, QString> paths =
        documentFiles::resolve(main, host ? host->documentObject() : nullptr, host ? host->documentRecordId() : -1,
                               s.recordValues, s.fileMarkers);
    // Keeps the host's setting between 0 and 50: 80 becomes 50, -5 becomes 0, and without a main
    // host it is 0.
    const int waits = std::clamp(main ? main->pictureWait() : 0, 0, mostPictureWait);
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        // A path that is no picture file is passed over and its marker stays. Once the document is
        // gone the remaining rounds run through here without touching the writer.
        if (!alive() || !isPictureFile(QFileInfo(it.value())))
            continue;
        // From the start, and only onto the marker itself: a search that
        // found nothing leaves the old selection, which must not go.
        writer->gotoStartOfDocument();
        writer->findText(it.key());
        if (writer->selectedText() == it.key())
            writer->insertGraphic(it.value(), waits);
    }
}

void writerBackEnd::writer_processRecord()
{
    writer->setVisible(true);
    writer->setVisible(false);
    const QString text = writer->text();
    if (!text.isEmpty()) {
        // The markers come from the document as it stands now, not from the template's text,
        // because regions may have been cut out and rows pasted since the start.
        driver.fillTemplate(TemplateMarkers::collectMarkers(text, true), false);
        replaceTexts(true);
        replacePictures();
        insertFiles();
        // The three steps before return early when the document is given up but do not report it,
        // so it is asked here.
        if (!alive())
            return;
        writer_replaceCurrentUser();
        // Comes after all replacements, because a rule counts characters of the finished text. Run
        // earlier, "[Del(5)]" would eat into a marker that still waits for its value.
        writer_deleteConditional();
    }
    // Outside the block, so a document without text is still shown or printed.
    writer_makeVisible();
}

void writerBackEnd::paneFill()
{
    if (!alive())
        return;
    if (MainHost *main = mainWindow())
        main->setProgressText(trText(QStringLiteral("Creating document")));
    const documentState &s = state();
    for (auto it = s.replacements.cbegin(); it != s.replacements.cend(); ++it) {
        if (MainHost *main = mainWindow())
            main->endProgress();
        if (!alive())
            return;
        writer->replaceAll(it.key(), it.value());
    }
    replacePictures();
    insertFiles();
    // insertFiles and replacePictures do not tell whether the document survived them, so it is
    // asked once more before the end.
    if (!alive())
        return;
    // The pane always shows its document.
    endDocument([] {}, [this] { show(); }, [this] { writer.reset(); });
}

// --- totals, final pass and the end

void writerBackEnd::replaceTotals()
{
    documentHost *host = driver.documentsHost();
    if (!alive() || !host)
        return;
    const QHash<QString, QString> totals = host->listTotals();
    // The key is searched for as it stands, so the host's totals have to be keyed by the text of
    // their markers.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        writer->searchReplace(it.key(), it.value());
}

void writerBackEnd::finishDocument()
{
    if (!alive())
        return;
    documentState &s = state();
    // Has to run before the loop below, which writes the replacements the state then holds; the
    // returned numbers name the linked records still to be fetched.
    const QList<int> links = driver.collectFinalMarkers(false);
    for (auto it = s.replacements.cbegin(); it != s.replacements.cend(); ++it)
        writer->searchReplace(it.key(), it.value());
    // Emptied along with the field map so that a record stage that follows does not start from the
    // values of this pass.
    s.replacements.clear();
    s.fieldMap->clear();
    // The linked records' answer runs the record stage, which ends the document.
    if (!links.isEmpty() && driver.requestLinkedRecords(links, driver.finalFilterValues()))
        return;
    // Reached when there are no links or the request for them was not made; the closing steps then
    // run here instead of in the record stage.
    writer_replaceCurrentUser();
    writer_deleteConditional();
    writer_makeVisible();
}

void writerBackEnd::writer_replaceCurrentUser()
{
    if (!alive())
        return;
    MainHost *main = mainWindow();
    const QHash<QString, QString> user = main ? main->userData() : QHash<QString, QString>();
    // Read from the live document, so markers that came in with pasted rows or replaced values are
    // found too.
    for (const QString &marker : TemplateMarkers::collectMarkers(writer->text(), true)) {
        if (!wordMarkerPasses::isUserMarker(marker))
            continue;
        const auto value = user.constFind(wordMarkerPasses::userKey(marker));
        // A user marker without an entry stays in the text; an entry that is empty counts as found
        // and is put in.
        if (value != user.cend())
            writer->searchReplace(marker, value.value());
    }
}

void writerBackEnd::writer_deleteConditional()
{
    if (!alive())
        return;
    const QString text = writer->text();
    // Collected once, before anything is deleted. A marker swallowed by an earlier rule is no
    // longer found below and is passed over.
    for (const QString &marker : TemplateMarkers::collectMarkers(text, true)) {
        int count = 0;
        if (!writerDeletion::entry(marker, state().recordValues, &count))
            continue;
        // From the start, and only the marker itself: a search that found
        // nothing leaves the old selection, which is not the marker's.
        writer->gotoStartOfDocument();
        writer->findText(marker);
        if (writer->selectedText() != marker)
            continue;
        // The first run removes the selected marker, each further one a single character.
        // "[Del(3)]" takes 4 runs, the marker and three characters after it; "[Del(-2)]" takes 3,
        // the marker and two before it; a count of 0 takes only the marker. The text's length caps
        // the count, so a huge number does not loop for long.
        const int runs = qMin(qAbs(count), text.size()) + 1;
        for (int run = 0; run < runs; ++run) {
            if (count < 0)
                writer->backspace();
            else
                writer->deleteSelection();
        }
    }
}

void writerBackEnd::show()
{
    // The callbacks hold this bare pointer, so the session must outlive them. That is why its
    // reset is handed to endDocument separately and not done here.
    UnoWriter *document = writer.get();
    showDocument(
        document->headless(), QStringLiteral("odt"), [document](const QString &path) { return document->saveAs(path); },
        [document] { document->close(); }, [document] { document->setVisible(true); });
}

void writerBackEnd::writer_makeVisible()
{
    if (!alive())
        return;
    // Given back only now, because the row pastes need the region's text on the clipboard as their
    // guard.
    documentDriver::giveClipboardBack(state());
    // Follows the last edit, since any later change would mark the document as modified again.
    writer->setUnmodified();
    writer->gotoStartOfDocument();
    // Closed once the job is handed over: a hidden document would stay open
    // in the office for ever.
    endDocument(
        [this] {
            writer->print();
            writer->close();
        },
        [this] { show(); }, [this] { writer.reset(); });
}
