/*
 * Puts the list's totals into the Word document in two passes: first the markers that are
 * themselves keys of the host's totals, then the template's markers that apply a function to a
 * total. Both passes work from one copy of the totals and search through the back end's shared
 * layer, so each hit moves the cursor from which the next search starts.
 */
#include "documents/word/wordtotals.h"

#include "core/mainhost.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/totalfunction.h"
#include "documents/word/wordbackend.h"
#include "documents/word/wordexecute.h"
#include "formula/templatemarkers.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "runtime/documenthost.h"

#include <QLocale>

wordTotals::wordTotals(wordBackEnd &b) : backEnd(b) {}

void wordTotals::word_replaceTotals()
{
    documentHost *host = backEnd.engine().documentsHost();
    if (!host || !backEnd.alive())
        return;
    const documentState &state = backEnd.exportState();
    const bool plain = backEnd.engine().hostTraits().wordTotalsPlain;
    wordSearch &layer = backEnd.layer();
    const QHash<QString, QString> totals = host->listTotals();
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        layer.word_findReplace(it.key(), it.value(), plain ? wordConstants::findStop : wordConstants::findContinue,
                               wordConstants::replaceAll);
    usefulFunctions *functions = usefulFunctions::instance();
    if (!functions || totals.isEmpty())
        return;
    // Stays empty outside the plain mode; totalFunction::text gets it together with the totals as
    // the list shows them.
    const QString separator = plain ? QLocale().groupSeparator() : QString();
    MainHost *main = backEnd.mainWindow();
    // The whole template's markers: a function of a total usually stands
    // behind the list, outside every row block.
    const QStringList markers = TemplateMarkers::collectMarkers(state.templateText, true);
    for (const QString &marker : markers) {
        if (main)
            main->endProgress();
        const std::optional<QString> text = totalFunction::text(marker, totals, functions->textFunc, separator);
        // No value means that the marker is not a readable function of a total, so it stays as it
        // is.
        if (!text)
            continue;
        layer.word_findReplace(marker, *text, wordConstants::findStop, wordConstants::replaceAll);
        // The document can be given up during a round, so this is asked before the next search
        // touches it.
        if (!backEnd.alive())
            return;
    }
}
