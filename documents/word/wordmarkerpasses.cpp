/*
 * Handles the two kinds of marker that are settled at the end of a document: current user values
 * and conditional deletions. Both passes get their list from markerList and pick their own kind
 * from it. The replacing is left to the shared search layer, while the deletions also work through
 * Word's selection.
 */
#include "documents/word/wordmarkerpasses.h"

#include "core/mainhost.h"
#include "documents/documentstate.h"
#include "documents/word/worddeletionmarker.h"
#include "documents/word/wordexecute.h"
#include "documents/word/wordsearch.h"
#include "formula/templatemarkers.h"

#include <QHash>

wordMarkerPasses::wordMarkerPasses(wordSearch &s) : search(s) {}

bool wordMarkerPasses::isUserMarker(const QString &marker)
{
    // A wider test than userKey needs: a marker that merely contains "~user" passes here, finds no
    // matching key later and stays in the text.
    return marker.contains(QLatin1String("~user"), Qt::CaseInsensitive);
}

// "[~USER.Name]" gives "Name": the prefix is matched in any letter case, but the key keeps its
// own.
QString wordMarkerPasses::userKey(const QString &marker)
{
    QString key = marker;
    key.remove(QLatin1Char(']'));
    key.remove(QLatin1String("[~User."), Qt::CaseInsensitive);
    return key;
}

QStringList wordMarkerPasses::markerList(bool *readable)
{
    *readable = true;
    const documentState &state = search.exportState();
    // Hosts with this trait use the stored template text, which always counts as readable. For the
    // others an empty scan means that the document could not be read.
    if (search.hostTraits().wordTemplateMarkers)
        return TemplateMarkers::collectMarkers(state.templateText, false);
    const QString text = search.word_scanStoryRanges();
    *readable = !text.isEmpty();
    return TemplateMarkers::collectMarkers(text, true);
}

void wordMarkerPasses::word_deleteConditional()
{
    bool readable = false;
    const QStringList markers = markerList(&readable);
    documentState &state = search.exportState();
    if (!readable || state.wordDoc.isNull())
        return;
    // Puts the selection at the very start of the document, so the first search does not depend on
    // where it stood before.
    state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {0, 0}).dynamicCall(QStringLiteral("Select()"));
    const officeObject selection = state.wordApp.querySubObject(QStringLiteral("Selection"));
    // The text the bounds come from: a Word that reports a hit it does not
    // remove (protected text, a field result) must not hold the pass for ever,
    // nor a count beyond the text's length.
    const QString text =
        state.wordDoc.querySubObject(QStringLiteral("Content")).property(QStringLiteral("Text")).toString();
    // A marker whose count is 0 is still removed from the text; only the deleting beside it is
    // left out.
    for (const QString &marker : markers) {
        if (!wordDeletionMarker::isDeletionMarker(marker))
            continue;
        // Matched in its own letter case: "[del(3)]" beside it is no marker.
        const int hits = text.count(marker) + 1;
        // The wide type keeps qAbs from overflowing for the smallest int. With "[Del(9999)]" in a
        // text of 500 characters, deletions is 500.
        const qint64 count = wordDeletionMarker::count(marker, state.recordValues);
        const qint64 deletions = qMin<qint64>(qAbs(count), text.size());
        // A marker found twice in the text allows three rounds; the third normally finds nothing
        // and breaks off.
        for (int hit = 0; hit < hits; ++hit) {
            // The marker itself goes first, so the deletions that follow do not use up their count
            // on its own characters. "[Del(-3)]" then makes three calls with -1, each taking one
            // character in front.
            if (!search.word_findReplace(marker, QString(), wordConstants::findContinue, wordConstants::replaceOne, true))
                break;
            for (qint64 i = 0; i < deletions; ++i)
                selection.dynamicCall(QStringLiteral("Delete(QVariant,QVariant)"),
                                      {wordConstants::character, count > 0 ? 1 : -1});
        }
    }
}

void wordMarkerPasses::word_replaceCurrentUser()
{
    bool readable = false;
    const QStringList markers = markerList(&readable);
    MainHost *main = search.mainWindow();
    const QHash<QString, QString> user = main ? main->userData() : QHash<QString, QString>();
    for (const QString &marker : markers) {
        if (!isUserMarker(marker))
            continue;
        const auto value = user.constFind(userKey(marker));
        // A marker without a value in the user data is left standing; a key with an empty value
        // does replace it.
        if (value == user.cend())
            continue;
        // Matched in its own letter case: "[~User.name]" names another key.
        search.word_findReplace(marker, value.value(), wordConstants::findContinue, wordConstants::replaceAll, true);
        // The call above goes through the layer's ordinary search, this one through its search of
        // all stories, so that markers outside the main text, such as in headers, are reached too.
        search.word_findReplaceAllStories(marker, value.value());
    }
}
