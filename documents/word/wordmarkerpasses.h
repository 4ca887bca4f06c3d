#pragma once

#include <QString>
#include <QStringList>

class wordSearch;

// The two closing passes of a Word document, after the record's values are
// in: the markers of the logged-in user's data, then the deletion markers.
class wordMarkerPasses
{
public:
    explicit wordMarkerPasses(wordSearch &search);

    // Every deletion marker of the main text goes, deleting its characters
    // where it says so (wordDeletionMarker); those of headers, footers and
    // text frames stay. The cursor starts at the beginning of the main text.
    void word_deleteConditional();
    // Every "[~User.key]" whose key the user's data holds takes its value, in
    // the main text and the marker-bearing stories; the others stay.
    void word_replaceCurrentUser();

    static bool isUserMarker(const QString &marker);
    // The marker without every "]" and then without every "[~User." in any
    // letter case.
    static QString userKey(const QString &marker);

private:
    // The template's markers with repeats where the host keeps them, else the
    // document's read afresh, each once; `readable` false when the document
    // could not be read (Word has then been told to quit).
    QStringList markerList(bool *readable);

    wordSearch &search;
};
