#pragma once

#include "documents/documenttraits.h"

#include <QString>

#include <functional>

class MainHost;
class officeObject;
class wordFinder;
struct documentState;

// The search and replace operations every step of the Word back end builds
// on, over a host's export state (wordApp, wordDoc, replacements, the story
// types). The Word selection is the back end's shared cursor: each
// operation says where it leaves it. Every text passes Word's codes
// literally except the paragraph mark "^p" (wordExecute::escaped).
class wordSearch
{
public:
    static constexpr int maxStorySteps = 100; // NextStoryRange steps followed per story type

    wordSearch(documentState &state, MainHost *mainWindow, const documentTraits &traits);

    documentState &exportState() const { return state; }
    MainHost *mainWindow() const { return main; }
    const documentTraits &hostTraits() const { return traits; }
    int wordVersion() const;
    // What giving the document up means to the back end; without one Word
    // is told to quit and the progress hidden.
    void setGiveUp(std::function<void()> giveUp) { onGiveUp = std::move(giveUp); }

    // One find and replace through the selection's range; on a hit the
    // cursor stands behind it. True on a hit.
    bool word_findReplace(const QString &findText, const QString &replaceWith, int wrap, int replace,
                          bool matchCase = false);
    // Every entry of `replacements`, searched from the selected part of the
    // document on (only inside it with wdFindStop).
    void word_findReplaceInRange(int wrap);
    // Replace-all in every range of the story types that held markers at the
    // last scan (of every story type where the host says so).
    void word_findReplaceAllStories(const QString &findText, const QString &replaceWith);
    // The main text and, each after a blank, the texts of the headers,
    // footers and text frames that hold a "["; their types become
    // `usedStoryTypes`. Empty when the document cannot be read: Word has
    // then been told to quit and the progress is hidden.
    QString word_scanStoryRanges();
    // The main text alone; empty, Word told to quit and the progress hidden,
    // when it cannot be read or is empty.
    QString word_documentText();
    // Every ellipsis character of the main text becomes three full stops.
    void word_normalizeEllipsis();
    // Selects the marker in the main text, with its paragraph mark when that
    // follows it directly; the selected text, empty when there is none.
    QString word_findMarker(const QString &marker);
    // Copies the body between the two markers to the clipboard and deletes
    // the region with its markers, leaving the cursor in its place; the
    // body's text. Null, and nothing changed, without the begin marker
    // before the end marker. With `inTable` it tells, before the delete,
    // whether the character right behind the region lies in a table.
    QString word_findRegion(const QString &beginText, const QString &endText, bool *inTable = nullptr);
    // Every pair of apostrophes from the cursor to the end of the main text
    // becomes one double quotation mark.
    void word_replaceText();

    // A record value in place of its marker through a record pass's Find,
    // and in the marker-bearing stories where the host fills them.
    void replaceRecordValue(wordFinder &finder, const QString &marker, const QString &value, int wrap);

private:
    officeObject range(int start, int end) const;
    void select(int start, int end) const;
    // A search of the main text by the Find's properties; the hit's place.
    bool searchContent(const QString &text, int wrap, int *start, int *end) const;
    void giveUp();

    documentState &state;
    MainHost *main;
    documentTraits traits;
    std::function<void()> onGiveUp;
};
