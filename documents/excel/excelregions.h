#pragma once

#include <QString>
#include <QStringList>

class excelBackEnd;
class officeObject;

// The main list regions of an Excel workbook, one mechanism for the link,
// result and balance views: the rows between "[%1...]" and "[...%1]" lose
// their marker rows, the block is copied through the clipboard once per
// record and each copy is filled with one record. Another program using the
// clipboard meanwhile gives the document up. The hosts' waits and debug
// lines are traits of the host kind.
class excelRegions
{
public:
    static constexpr int maxClipboardDrift = 2;
    static constexpr int checkedColumns = 99; // the columns looked at for "Hidden"

    explicit excelRegions(excelBackEnd &backEnd);

    // The marker searched on every worksheet from the last; the row of the
    // hit, its row deleted unless it is row 1 (the search then goes on), or
    // -1 when no worksheet holds it.
    int excel_findRegion(const QString &marker);
    // The region pass of the form's region `name`: `blocks` copies of its
    // block inserted (below 0: none, the pass stops once the block is
    // found); the clipboard's text after them, empty when the region is not
    // there, has no block or no record, or the document was given up.
    QString processMainObjList(const QString &name, int blocks);
    // The fill pass: one record of `listValues` into each block; false when
    // the document was given up.
    bool excel_pasteMainList(const QString &name);

    // excel_prepare for child entry `name`: the first region of the entry
    // still in the workbook loses its marker rows and its block is copied;
    // the block's markers, empty when the entry has no region left (or one
    // without block rows, which goes).
    QStringList excel_prepare(const QString &name);
    // The child rows of `childValues`, one filled block each; false when the
    // document was given up.
    bool excel_pasteChildList();

    // Whether a clipboard text of `length` characters still is the block of
    // `reference` characters.
    static bool sameBlock(int length, int reference) { return qAbs(length - reference) <= maxClipboardDrift; }

private:
    // The clipboard's text after a block was copied, with the host's waits.
    QString copiedText(bool fill);
    // Columns 1 to 99 the template hides, made visible and noted.
    void showHiddenColumns(const officeObject &sheet);
    // The clipboard used by another program: the document given up and the
    // user told.
    void interrupted();

    void fillBlocks(const officeObject &sheet, const QStringList &markers, int records, bool child);

    excelBackEnd &backEnd;
    QString childName; // the entry whose region excel_prepare took last
};
