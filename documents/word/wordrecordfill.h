#pragma once

#include <QString>

class officeObject;
class wordBackEnd;
class wordFinder;

// One record's values in a Word document: texts in place of their markers,
// pictures (project pictures and barcodes) and the record's files, by the
// host's rules. Each step returns false when it gave the document up.
class wordRecordFill
{
public:
    explicit wordRecordFill(wordBackEnd &backEnd);

    // The object pane's pass: from a copy of the selection's range, texts
    // (also in the marker-bearing stories), pictures at every hit and the
    // record files.
    bool paneRecord();
    // The result view's pass: from the start of the main text, texts (with
    // the progress per field) and pictures at every hit.
    bool resultRecord();
    // The link view's pass: the document read afresh and filled from the
    // record's values, texts from the start of the main text.
    bool linkRecord();

    // The link view's pictures at every hit from the selection's range on
    // (word_replaceHashImages), and its record files (word_insertImages).
    bool linkPictures();
    bool linkFiles();
    // The result view's pictures of a pasted row block: each marker once.
    bool resultBlockPictures();

private:
    // The document read afresh, filled from the record's values and its
    // texts replaced from the start of the main text.
    bool recordTexts();
    // Replaces every entry of `replacements` through `finder` with `wrap`,
    // the progress counting the fields where the host shows it.
    void replaceTexts(wordFinder &finder, int wrap, bool progress);
    // Finds `marker` again and again, emptying each hit and putting the
    // picture at its place, until it is no longer found (at most as often as
    // the main text holds it); false when the inline shapes are missing.
    bool picturesAtHits(wordFinder &finder, const QString &marker, const QString &path);
    bool pictures(wordFinder &finder);
    bool files(wordFinder &finder);
    void insertText(wordFinder &finder, const QString &marker, const QString &path);
    // The marker's occurrences in the main text, found without letter case.
    int occurrences(const QString &marker) const;
    // A picture's file: a name inside the project's images folder, a full
    // path as it is; in native form.
    QString picturePath(const QString &value) const;
    officeObject selectionRange() const;
    officeObject collapsedSelection() const;

    wordBackEnd &backEnd;
};
