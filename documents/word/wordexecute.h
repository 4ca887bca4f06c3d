#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Word's constants of a Find execution.
namespace wordConstants {
constexpr int findStop = 0;     // wdFindStop: the search ends at the end of the range
constexpr int findContinue = 1; // wdFindContinue: it goes on from the other end of the story
constexpr int replaceNone = 0;  // wdReplaceNone
constexpr int replaceOne = 1;   // wdReplaceOne
constexpr int replaceAll = 2;   // wdReplaceAll
constexpr int character = 1;    // wdCharacter, the unit of a selection's Delete
}

// The positional arguments of one Find execution. The Match options other
// than MatchCase are always false, Forward true and Format false.
struct wordFindArguments
{
    QString findText;
    bool matchCase = false;
    int wrap = wordConstants::findStop;
    QString replaceWith;
    int replace = wordConstants::replaceNone;

    // The eleven in Word's order: FindText, MatchCase, MatchWholeWord,
    // MatchWildcards, MatchSoundsLike, MatchAllWordForms, Forward, Wrap,
    // Format, ReplaceWith, Replace; with `withReplace` false the ten that
    // only find.
    QVariantList list(bool withReplace = true) const;
};

// How texts reach Word's Find: the member by the installed version, Word's
// codes in the texts and the pieces of a replacement longer than one
// execution takes.
class wordExecute
{
public:
    static constexpr int longestReplacement = 255;
    static constexpr int placeholderLength = 12;
    static constexpr int pieceLength = longestReplacement - placeholderLength;

    // "Execute2007(QVariant, …)" from Word 12 on, "Execute(QVariant, …)"
    // before and when no version is known (0), with `arguments` (11 or 10)
    // parameters.
    static QString member(int wordVersion, int arguments = 11);

    // A text with every "^" that does not begin "^p" doubled: the paragraph
    // marks written as "^p" stay, every other code of Word ("^c" the
    // clipboard, "^&" the hit …) is read as the text it is.
    static QString escaped(const QString &text);

    // An escaped text cut into pieces of at most pieceLength characters; a
    // piece never ends inside a code pair, which would change both halves.
    static QStringList pieces(const QString &escapedText);

    // A new placeholder: the twelve characters after the opening brace of a
    // new UUID's braced text.
    static QString placeholder();
};
