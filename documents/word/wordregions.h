#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class wordBackEnd;

// The list regions of a Word document, one mechanism for the result view
// and the link view: a region between "[%1...]" and "[...%1]" is cut out
// once, its row block kept on the clipboard, then pasted and filled once per
// row. Before each paste the clipboard must still hold text of the block's
// length (within maxClipboardDrift characters), or another program has used
// it and the document is given up. The hosts' waits, their box and the link
// view's table flag are traits of the host.
class wordRegions
{
public:
    static constexpr int maxClipboardDrift = 2;

    explicit wordRegions(wordBackEnd &backEnd);

    // The form's next main region cut out; the markers of its row block,
    // each once. Empty when a marker of the region is missing: the document
    // has then been given up.
    QStringList cutMainRegion(const QString &name);
    // The first region of child entry `name` still in the document, cut out;
    // the markers of its block. Empty, and the document unchanged, when
    // there is none.
    QStringList cutChildRegion(const QString &name);

    // The rows of the main list values, one pasted and filled block each;
    // false when the document was given up.
    bool pasteMainList(const QString &name);
    // The rows of the child list values; without rows, the table row that
    // the region left in a table goes too.
    bool pasteChildList();

    // The number of rows of an answer: the values of its first column.
    static int rowCount(const QMap<QString, QStringList> &lists);

private:
    // The region's body copied (into `body`) and the region deleted; false
    // when a marker of the region is missing.
    bool cut(const QString &name, QString *body);
    bool pasteList(const QString &name, bool child);
    // The clipboard was used by another program: the document given up and
    // the user told.
    void interrupted();
    // One row block pasted at the cursor and filled there; the cursor then
    // stands behind it.
    bool pasteRows();
    bool fillBlock();

    wordBackEnd &backEnd;
    bool inTable = false; // the region being written stood right before a table
    QString childName;
};
