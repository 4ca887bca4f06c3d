/*
 * Provides the searching, replacing and cutting on Word ranges that the filling and the list
 * regions build on. Replacements work from the current selection, a finder handed in or the story
 * ranges, while marker and region searches go through the main text. word_scanStoryRanges notes in
 * the shared state which story types hold a bracket; word_findReplaceAllStories visits just those
 * unless the host's traits ask for all, so the scan has to come first. For a list region,
 * word_findMarker supplies the exact marker texts with which word_findRegion copies and deletes
 * it.
 */
#include "documents/word/wordsearch.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/word/wordfinder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

wordSearch::wordSearch(documentState &s, MainHost *mainWindow, const documentTraits &t)
    : state(s), main(mainWindow), traits(t)
{
}

int wordSearch::wordVersion() const
{
    // Without a main window the version is 0, which a test such as "> 11" treats like an old Word.
    return main ? main->wordVersion() : 0;
}

officeObject wordSearch::range(int start, int end) const
{
    return state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {start, end});
}

void wordSearch::select(int start, int end) const
{
    // This moves Word's selection, which word_findReplace and the paste of a row block take as
    // their starting point.
    range(start, end).dynamicCall(QStringLiteral("Select()"));
}

void wordSearch::giveUp()
{
    // A handler replaces the default completely: neither Quit nor hideProgress is called from here
    // then. Either way the caller has to stop working on the document.
    if (onGiveUp) {
        onGiveUp();
        return;
    }
    state.wordApp.dynamicCall(QStringLiteral("Quit()"));
    if (main)
        main->hideProgress();
}

bool wordSearch::word_findReplace(const QString &findText, const QString &replaceWith, int wrap, int replace,
                                  bool matchCase)
{
    const officeObject searched =
        state.wordApp.querySubObject(QStringLiteral("Selection")).querySubObject(QStringLiteral("Range"));
    if (searched.isNull())
        return false;
    wordFinder finder(searched, wordVersion(), true);
    if (!finder.replace(findText, replaceWith, matchCase, wrap, replace))
        return false;
    // After a successful replacement the cursor goes behind the searched range, and the next call
    // starts from there. If the finder reports no success, the selection stays where it was.
    const int end = searched.property(QStringLiteral("End")).toInt();
    select(end, end);
    return true;
}

void wordSearch::word_findReplaceInRange(int wrap)
{
    if (state.replacements.isEmpty())
        return;
    const officeObject selected =
        state.wordApp.querySubObject(QStringLiteral("Selection")).querySubObject(QStringLiteral("Range"));
    const officeObject searched = selected.querySubObject(QStringLiteral("Duplicate()"));
    if (searched.isNull())
        return;
    // Each entry is looked for in the whole selected part again, however
    // the hits before it narrowed the search range.
    wordFinder finder(searched, wordVersion(), true, selected);
    for (auto it = state.replacements.cbegin(); it != state.replacements.cend(); ++it) {
        if (main)
            main->endProgress();
        // Letter case is ignored here, whereas replaceRecordValue matches it.
        finder.replace(it.key(), it.value(), false, wrap, wordConstants::replaceAll);
    }
}

void wordSearch::word_findReplaceAllStories(const QString &findText, const QString &replaceWith)
{
    // With usedStoryTypes, a scan that found no bracket leaves the list empty and no story is
    // searched.
    const QList<int> types = traits.wordAllStories ? state.storyTypes : state.usedStoryTypes;
    for (const int type : types) {
        officeObject story = state.wordDoc.querySubObject(QStringLiteral("StoryRanges(QVariant)"), {type});
        // One story type can have several ranges, such as the headers of different sections,
        // linked through NextStoryRange. The limit ends a chain that would not end by itself,
        // after maxStorySteps + 1 stories at the latest.
        for (int step = 0; !story.isNull() && step <= maxStorySteps; ++step) {
            wordFinder finder(story, wordVersion(), false);
            finder.replace(findText, replaceWith, true, wordConstants::findContinue, wordConstants::replaceAll);
            story = story.querySubObject(QStringLiteral("NextStoryRange()"));
        }
    }
}

QString wordSearch::word_scanStoryRanges()
{
    const officeObject content = state.wordDoc.querySubObject(QStringLiteral("Content"));
    const QVariant mainText = content.isNull() ? QVariant() : content.property(QStringLiteral("Text"));
    if (!mainText.isValid() || mainText.isNull()) {
        giveUp();
        return QString();
    }
    QString text = mainText.toString();
    // Cleared before the early return too, so that a host reading only the main text keeps no
    // types from an earlier scan.
    state.usedStoryTypes.clear();
    if (traits.wordMainTextOnly)
        return text;
    for (const int type : qAsConst(state.storyTypes)) {
        officeObject story = state.wordDoc.querySubObject(QStringLiteral("StoryRanges(QVariant)"), {type});
        for (int step = 0; !story.isNull() && step <= maxStorySteps; ++step) {
            const QString storyText = story.property(QStringLiteral("Text")).toString();
            // The bracket is taken as the sign of a marker; stories without one are left out of
            // the collected text. The space keeps a story's beginning from running into the text
            // before it.
            if (storyText.contains(QLatin1Char('['))) {
                state.usedStoryTypes << type;
                text += Str::space() + storyText;
            }
            story = story.querySubObject(QStringLiteral("NextStoryRange()"));
        }
    }
    if (traits.wordStoryLog && main && main->debugLog() && logger::instance()) {
        QStringList types;
        for (const int type : qAsConst(state.usedStoryTypes))
            types << QString::number(type);
        logger::instance()->write(QStringLiteral("   vfl usedStoryRanges %1").arg(types.join(QLatin1Char(','))));
    }
    return text;
}

QString wordSearch::word_documentText()
{
    const officeObject content = state.wordDoc.querySubObject(QStringLiteral("Content"));
    const QString text = content.isNull() ? QString() : content.property(QStringLiteral("Text")).toString();
    // The main text of a Word document holds at least its last paragraph mark, so an empty string
    // means that the read failed.
    if (text.isEmpty())
        giveUp();
    return text;
}

void wordSearch::word_normalizeEllipsis()
{
    const officeObject content = state.wordDoc.querySubObject(QStringLiteral("Content"));
    if (content.isNull())
        return;
    // Word's AutoCorrect can turn three typed dots into the single character U+2026. Region
    // markers are searched for with three dots, so this has to run before word_findMarker.
    wordFinder finder(content, wordVersion(), true);
    finder.replace(QString(QChar(0x2026)), QStringLiteral("..."), false, wordConstants::findContinue,
                   wordConstants::replaceAll);
}

namespace {
void setSearch(const officeObject &find, const QString &text, int wrap, bool exact)
{
    // Execute() runs without arguments, so these properties make up the whole search. `exact`
    // switches letter case and whole words together.
    find.dynamicCall(QStringLiteral("ClearFormatting()"));
    find.setProperty(QStringLiteral("Text"), text);
    find.setProperty(QStringLiteral("Forward"), true);
    find.setProperty(QStringLiteral("Wrap"), wrap);
    find.setProperty(QStringLiteral("Format"), false);
    find.setProperty(QStringLiteral("MatchCase"), exact);
    find.setProperty(QStringLiteral("MatchWholeWord"), exact);
    find.setProperty(QStringLiteral("MatchWildcards"), false);
    find.setProperty(QStringLiteral("MatchAllWordForms"), false);
}
}

bool wordSearch::searchContent(const QString &text, int wrap, int *start, int *end) const
{
    const officeObject content = state.wordDoc.querySubObject(QStringLiteral("Content"));
    const officeObject find = content.querySubObject(QStringLiteral("Find"));
    if (find.isNull())
        return false;
    setSearch(find, wordExecute::escaped(text), wrap, true);
    // A hit redefines the Content range to the text found, which is why its Start and End are
    // those of the hit. Without a hit, the caller's start and end stay untouched.
    find.dynamicCall(QStringLiteral("Execute()"));
    if (!find.property(QStringLiteral("Found")).toBool())
        return false;
    *start = content.property(QStringLiteral("Start")).toInt();
    *end = content.property(QStringLiteral("End")).toInt();
    return true;
}

QString wordSearch::word_findMarker(const QString &marker)
{
    int start = 0;
    int markerEnd = 0;
    if (!searchContent(marker, wordConstants::findContinue, &start, &markerEnd))
        return QString();
    // The marker's own paragraph mark is the first one found from directly
    // behind it, one character on.
    int end = markerEnd;
    const officeObject behind = range(markerEnd, markerEnd);
    const officeObject find = behind.querySubObject(QStringLiteral("Find"));
    if (!find.isNull()) {
        // "^p" is Word's own code for a paragraph mark and must go in unescaped, unlike the marker
        // texts.
        setSearch(find, QStringLiteral("^p"), wordConstants::findContinue, false);
        find.dynamicCall(QStringLiteral("Execute()"));
        // For a marker at 40 to 50, a paragraph mark right behind it ends at 51, so it is taken
        // along and no empty line remains after the cut. A mark ending at 81 closes other text,
        // and the end stays 50.
        if (find.property(QStringLiteral("Found")).toBool()
            && behind.property(QStringLiteral("End")).toInt() == markerEnd + 1)
            end = markerEnd + 1;
    }
    const officeObject taken = range(start, end);
    taken.dynamicCall(QStringLiteral("Select()"));
    return taken.property(QStringLiteral("Text")).toString();
}

QString wordSearch::word_findRegion(const QString &beginText, const QString &endText, bool *inTable)
{
    if (inTable)
        *inTable = false;
    int beginStart = 0, beginEnd = 0, endStart = 0, endEnd = 0;
    // Null means that nothing was cut. Markers that touch are accepted and give an empty body; an
    // end marker that starts before the begin marker ends is refused.
    if (!searchContent(beginText, wordConstants::findStop, &beginStart, &beginEnd)
        || !searchContent(endText, wordConstants::findStop, &endStart, &endEnd) || beginEnd > endStart)
        return QString();
    const officeObject selection = state.wordApp.querySubObject(QStringLiteral("Selection"));
    if (selection.isNull())
        return QString();
    select(beginEnd, endStart);
    // Only the body is copied, but the region is deleted with both markers. With markers at 40 to
    // 51 and 200 to 212, the copy takes 51 to 200 and the delete 40 to 212.
    selection.dynamicCall(QStringLiteral("Copy()"));
    // The link view gives Word's copy time to reach the clipboard.
    if (traits.wordSlowClipboard)
        documentTimings::current().wait(documentTimings::current().afterCopy);
    QString body = QGuiApplication::clipboard()->text();
    // wordRegions::cut tests isNull(), so an empty body has to become a non-null string to count
    // as cut.
    if (body.isNull())
        body = QLatin1String(""); // cut out, if empty
    select(beginStart, endEnd);
    if (inTable) {
        // Has to be read before the delete, while endEnd is still the position right behind the
        // region.
        const officeObject tables = range(endEnd, endEnd + 1).querySubObject(QStringLiteral("Tables"));
        *inTable = !tables.isNull() && tables.dynamicCall(QStringLiteral("Count()")).toInt() > 0;
    }
    selection.dynamicCall(QStringLiteral("Delete()"));
    return body;
}

void wordSearch::word_replaceText()
{
    // Two apostrophes in a row become one double quote, so ''Name'' turns into "Name".
    word_findReplace(QStringLiteral("''"), QStringLiteral("\""), wordConstants::findStop, wordConstants::replaceAll);
}

void wordSearch::replaceRecordValue(wordFinder &finder, const QString &marker, const QString &value, int wrap)
{
    finder.replace(marker, value, true, wrap, wordConstants::replaceAll);
    // The finder reaches only its own range, so markers in headers, footers and the like need this
    // second pass.
    if (traits.wordRecordStories)
        word_findReplaceAllStories(marker, value);
}
