/*
 * Turns a marked region of the Word document into repeated, filled blocks, with the clipboard
 * holding the pattern. Cutting finds both markers, copies the body between them, deletes the
 * region and notes the copied length in the export state. Pasting checks that length before each
 * row, fills the row's values for the markers in the clipboard text, pastes the block and replaces
 * inside it. A region has to be cut before its list is pasted, with no other cut in between,
 * because the clipboard, the noted length and the table flag hold one region at a time.
 */
#include "documents/word/wordregions.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentfiller.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/word/wordbackend.h"
#include "documents/word/wordexecute.h"
#include "formula/templatemarkers.h"
#include "runtime/documenthost.h"

#include <QClipboard>
#include <QGuiApplication>

wordRegions::wordRegions(wordBackEnd &b) : backEnd(b) {}

int wordRegions::rowCount(const QMap<QString, QStringList> &lists)
{
    // first() must not be called on an empty map. Its column speaks for the whole answer: three
    // values there mean three rows.
    return lists.isEmpty() ? 0 : lists.first().size();
}

bool wordRegions::cut(const QString &name, QString *body)
{
    documentState &state = backEnd.exportState();
    wordSearch &layer = backEnd.layer();
    if (MainHost *main = backEnd.mainWindow())
        main->setProgressText(trText(QStringLiteral("Preparation of the document")) + Str::newLine()
                              + trText(QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!")));
    documentDriver::takeClipboard(state);
    // For the name "Items" the markers are "[Items...]" and "[...Items]". Both are looked up
    // before anything is deleted, so a missing one leaves the text unchanged. The returned strings
    // may end in a paragraph mark, which then belongs to the region.
    const QString begin = layer.word_findMarker(QStringLiteral("[%1...]").arg(name));
    const QString end = layer.word_findMarker(QStringLiteral("[...%1]").arg(name));
    if (begin.isEmpty() || end.isEmpty())
        return false;
    inTable = false;
    const bool tableFlag = backEnd.engine().hostTraits().wordRegionTable;
    *body = layer.word_findRegion(begin, end, tableFlag ? &inTable : nullptr);
    state.clipboardLength = body->size();
    // Markers in the wrong order cut nothing out.
    return !body->isNull();
}

QStringList wordRegions::cutMainRegion(const QString &name)
{
    QString body;
    if (!cut(name, &body)) {
        backEnd.giveUp();
        return QStringList();
    }
    return TemplateMarkers::collectMarkers(body, true);
}

QStringList wordRegions::cutChildRegion(const QString &name)
{
    // Kept for pasteChildList, which takes no name and hands this one on to the progress.
    childName = name;
    QString body;
    if (!cut(name, &body))
        return QStringList();
    return TemplateMarkers::collectMarkers(body, true);
}

bool wordRegions::pasteMainList(const QString &name)
{
    return pasteList(name, false);
}

bool wordRegions::pasteChildList()
{
    documentState &state = backEnd.exportState();
    const officeObject selection = state.wordApp.querySubObject(QStringLiteral("Selection"));
    if (inTable)
        selection.querySubObject(QStringLiteral("Range")).dynamicCall(QStringLiteral("Delete()"));
    if (rowCount(state.childValues) > 0)
        return pasteList(childName, true);
    // No child rows: inside a table the region's empty row goes too.
    const officeObject tables =
        selection.querySubObject(QStringLiteral("Range")).querySubObject(QStringLiteral("Tables"));
    if (!tables.isNull() && tables.dynamicCall(QStringLiteral("Count()")).toInt() > 0)
        selection.dynamicCall(QStringLiteral("TypeBackspace()"));
    return true;
}

bool wordRegions::pasteList(const QString &name, bool child)
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    const QMap<QString, QStringList> &lists = child ? state.childValues : state.listValues;
    if (lists.isEmpty())
        return true;
    const int rows = rowCount(lists);
    if (rows == 0) {
        engine.stopProgress();
        return true;
    }
    engine.startProgress(documentDriver::listProgressFormat(), name, 1, rows);
    const documentTimings &timings = documentTimings::current();
    const int look = engine.hostTraits().wordSlowClipboard ? timings.afterCopy : timings.clipboardLook;
    for (int row = 1; row <= rows; ++row) {
        timings.wait(look);
        const QString block = QGuiApplication::clipboard()->text();
        // With a noted length of 120, texts of 118 to 122 characters pass, while 117 or 123 stops
        // the document.
        if (qAbs(block.size() - state.clipboardLength) > maxClipboardDrift) {
            interrupted();
            return false;
        }
        engine.setProgressCurrent(row);
        // The row's values have to be in the state before the paste, because fillBlock replaces
        // from there.
        documentFiller::fillRow(state, backEnd.mainWindow(), TemplateMarkers::collectMarkers(block, true), child);
        if (!pasteRows())
            return false;
    }
    engine.stopProgress();
    return true;
}

void wordRegions::interrupted()
{
    MainHost *main = backEnd.mainWindow();
    const bool plainBox = backEnd.engine().hostTraits().wordPlainStopBox;
    backEnd.engine().stopProgress();
    // Marked saved, Word quit, both objects gone and the overlay hidden
    // before the user is told.
    backEnd.giveUp();
    if (!main)
        return;
    const QString text = trText(QStringLiteral("Creation of the document interrupted: clipboard operation was performed."));
    if (plainBox)
        main->message(text);
    else
        main->messageBox(text, 0);
}

bool wordRegions::pasteRows()
{
    const documentState &state = backEnd.exportState();
    const officeObject selection = state.wordApp.querySubObject(QStringLiteral("Selection"));
    const officeObject at = selection.querySubObject(QStringLiteral("Range"));
    if (selection.isNull() || at.isNull())
        return true;
    // Before a table the character in front of the cursor goes first; the
    // block's start is read behind it.
    if (inTable && backEnd.engine().hostTraits().wordRegionTable)
        selection.dynamicCall(QStringLiteral("TypeBackspace()"));
    // The backspace above shifts the position, for example from 501 to 500, so the start is read
    // only now.
    const int start = at.property(QStringLiteral("Start")).toInt();
    at.dynamicCall(QStringLiteral("Paste()"));
    // Paste widens the range over what it inserted: a start of 500 and a block of 120 characters
    // give an end of 620.
    const int end = at.property(QStringLiteral("End")).toInt();
    const officeObject block =
        state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {start, end});
    block.dynamicCall(QStringLiteral("Select()"));
    if (!fillBlock())
        return false;
    // The next row's block goes right behind this one.
    const int after = block.property(QStringLiteral("End")).toInt();
    // The block's range follows the replacements made inside it, so its end was read again: 30
    // characters more move it from 620 to 650. Reusing the end from the paste would put the next
    // row inside this one.
    state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {after, after})
        .dynamicCall(QStringLiteral("Select()"));
    return true;
}

bool wordRegions::fillBlock()
{
    // findStop keeps the replacements inside the selected block, so this row's values do not run
    // on into the text behind it.
    backEnd.layer().word_findReplaceInRange(wordConstants::findStop);
    // The replacement returns nothing, so alive() has to tell whether the document is still there.
    if (!backEnd.alive())
        return false;
    wordRecordFill &fill = backEnd.filler();
    if (backEnd.hostKind() == documentHost::linkHost)
        return fill.linkPictures() && backEnd.alive() && fill.linkFiles() && backEnd.alive();
    return fill.resultBlockPictures() && backEnd.alive();
}
