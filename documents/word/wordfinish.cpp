/*
 * Takes a filled Word document through its last steps to the point where it is shown or printed.
 * Each host's final pass either ends the document at once or leaves that to the answer of a linked
 * record request. The closing chains put in user values, carry out deletions, run the macro and
 * then reach end. The document and Word's application object live in the shared export state and
 * can be given up during a step, so the chains ask alive again before they go on.
 */
#include "documents/word/wordfinish.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/word/wordbackend.h"
#include "documents/word/wordexecute.h"
#include "documents/word/wordmarkerpasses.h"
#include "formula/templatemarkers.h"

namespace {
constexpr int printFromTo = 3; // wdPrintFromTo
}

wordFinish::wordFinish(wordBackEnd &b) : backEnd(b) {}

// Both the host's traits and the engine's setting must allow the macro. The closing chains call
// this while the document is still being made, so what the macro writes is there before the
// document is shown or printed.
void wordFinish::runTemplateMacro()
{
    const documentState &state = backEnd.exportState();
    // The balance view's documents run none.
    if (backEnd.engine().hostTraits().wordNoMacro)
        return;
    if (!backEnd.engine().templateMacroAllowed())
        return;
    // A template without the macro is finished all the same.
    state.wordApp.dynamicCall(QStringLiteral("Run(QString)"), {QStringLiteral("veko")});
}

// User values go in first because deletions count characters. In "[Del(4)][~User.Name]" with the
// name "Anna" the four characters removed are the name; in the other order they would be "[~Us",
// and the broken marker would stay.
void wordFinish::userAndDeletions()
{
    wordMarkerPasses passes(backEnd.layer());
    passes.word_replaceCurrentUser();
    if (backEnd.alive())
        passes.word_deleteConditional();
}

// --- the final passes

bool wordFinish::finalValues(bool withConditions)
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    // The markers are collected before the replacement pass, and the shared replacements and field
    // map are emptied only after it, so none of these values is left when linked records are asked
    // for.
    const QList<int> links = engine.collectFinalMarkers(withConditions);
    backEnd.layer().word_findReplaceInRange(wordConstants::findContinue);
    state.replacements.clear();
    state.fieldMap->clear();
    // The linked records' answer fills the record and ends the document.
    return !links.isEmpty() && engine.requestLinkedRecords(links, engine.finalFilterValues());
}

// True from finalValues means the end comes later with the records; calling resultEnd here as well
// would finish the document before they are put in.
void wordFinish::resultFinal()
{
    if (backEnd.alive() && !finalValues(false))
        resultEnd();
}

void wordFinish::resultEnd()
{
    if (!backEnd.alive())
        return;
    userAndDeletions();
    if (!backEnd.alive())
        return;
    runTemplateMacro();
    makeVisible();
}

void wordFinish::paneFinal()
{
    if (!backEnd.alive())
        return;
    if (MainHost *main = backEnd.mainWindow())
        main->setProgressText(trText(QStringLiteral("Creating document")));
    // False from paneRecord stops here, and the document is neither shown nor printed by this
    // chain.
    if (!backEnd.filler().paneRecord() || !backEnd.alive())
        return;
    userAndDeletions();
    if (!backEnd.alive())
        return;
    runTemplateMacro();
    // Runs after the macro, so text the macro wrote is already in the document.
    backEnd.layer().word_replaceText();
    end(false);
}

void wordFinish::linkFinal()
{
    if (!backEnd.alive())
        return;
    const QString text = backEnd.layer().word_scanStoryRanges();
    if (!backEnd.alive())
        return;
    // Taken from the document's present text and stored in the shared state before finalValues
    // runs.
    backEnd.exportState().templateMarkers = TemplateMarkers::collectMarkers(text, true);
    if (!finalValues(true))
        linkEnd(false);
}

void wordFinish::linkEnd(bool afterRecord)
{
    if (!backEnd.alive())
        return;
    // Pictures come before files, and a failure of either ends the chain, leaving out the later
    // steps.
    if (afterRecord && (!backEnd.filler().linkPictures() || !backEnd.filler().linkFiles()))
        return;
    userAndDeletions();
    if (!backEnd.alive())
        return;
    runTemplateMacro();
    backEnd.layer().word_replaceText();
    MainHost *main = backEnd.mainWindow();
    if (main && main->debugLog() && logger::instance())
        logger::instance()->write(QStringLiteral("   vfl word_makeVisible %1").arg(backEnd.elapsed()));
    end(true);
}

void wordFinish::makeVisible()
{
    if (backEnd.alive())
        end(true);
}

// --- the end

void wordFinish::end(bool emptyClipboard)
{
    documentState &state = backEnd.exportState();
    if (!backEnd.alive())
        return;
    // True for the result and link views; the object pane passes false and skips this.
    if (emptyClipboard)
        documentDriver::giveClipboardBack(state);
    // Word then takes the document as unchanged and does not ask about saving when it is closed,
    // unless it is changed again.
    state.wordDoc.dynamicCall(QStringLiteral("SetSaved(QVariant)"), {true});
    if (MainHost *main = backEnd.mainWindow())
        main->endProgress();
    if (state.printOrSend && backEnd.engine().hostTraits().wordPrints)
        print();
    else
        show();
}

// The arguments of the page range call are positional: background, append, range, output file,
// from, to. Pages 2 to 4 are sent as the range constant 3 with the texts "2" and "4".
void wordFinish::print()
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    QString previous;
    const bool switchPrinter = main && main->printerDialog() && !state.printerName.isEmpty();
    if (switchPrinter) {
        // Read before the new name is set, because Word keeps only one active printer and the old
        // name could not be found again.
        previous = state.wordApp.property(QStringLiteral("ActivePrinter")).toString();
        state.wordApp.setProperty(QStringLiteral("ActivePrinter"), state.printerName);
    }
    if (main)
        main->setProgressText(trText(QStringLiteral("Sending to print")));
    documentTimings::current().wait(documentTimings::current().beforePrint);
    if (main)
        main->hideProgress();
    // In the foreground: Word's quit right after a background print could
    // cancel the job.
    if (state.printAllPages)
        state.wordDoc.dynamicCall(QStringLiteral("PrintOut(QVariant)"), {false});
    else
        state.wordDoc.dynamicCall(QStringLiteral("PrintOut(QVariant,QVariant,QVariant,QVariant,QVariant,QVariant)"),
                                  {false, false, printFromTo, QString(), QString::number(state.printFromPage),
                                   QString::number(state.printToPage)});
    // Word's ActivePrinter can also change the system's default printer, so the earlier one is put
    // back, after a wait that follows the print call.
    if (switchPrinter && !previous.isEmpty()) {
        documentTimings::current().wait(documentTimings::current().afterPrint);
        state.wordApp.setProperty(QStringLiteral("ActivePrinter"), previous);
    }
    // Comes last because it quits Word and releases the application object used just above.
    backEnd.giveUp();
}

// The document is activated within Word first, then Word itself, so the new document is the one in
// front. documentDone has to follow these calls, as they still need both objects.
void wordFinish::show()
{
    documentState &state = backEnd.exportState();
    state.wordApp.setProperty(QStringLiteral("Visible"), true);
    if (backEnd.engine().hostTraits().wordQuietScreen)
        state.wordApp.setProperty(QStringLiteral("ScreenUpdating"), true);
    state.wordDoc.dynamicCall(QStringLiteral("Activate()"));
    state.wordApp.dynamicCall(QStringLiteral("Activate()"));
    // Word stays open for the user: only the objects go.
    backEnd.engine().documentDone();
}
