#pragma once

#include "documents/documenttraits.h"

#include <QHash>
#include <QString>
#include <QStringList>

class MainHost;
class officeObject;
struct documentState;

// The search and replace operations of the Excel back end over a host's
// export state (excelApp, excelBook, replacements). Worksheets are walked
// from the last to the first, so the first one is active afterwards.
class excelSearch
{
public:
    static constexpr int maxReplacement = 255; // replacement characters one Replace takes
    static constexpr int tokenLength = 12;
    static constexpr int pieceLength = maxReplacement - tokenLength;
    static constexpr int xlWhole = 1;
    static constexpr int xlPart = 2;
    static constexpr int xlByRows = 1;
    static constexpr int xlByColumns = 2;
    static constexpr int xlValues = -4163;
    static constexpr int xlCellTypeLastCell = 11;

    excelSearch(documentState &state, MainHost *mainWindow, const documentTraits &traits);

    // Every pair of `replacements` into the application's current selection
    // (one selected cell: its whole worksheet), long values in pieces.
    void excel_findReplace();
    // `replacements` on every worksheet, each from its cell "A1".
    void replaceOnEverySheet();
    void excel_replaceInAllSheets(const QString &what, const QString &replacement);
    // Every two apostrophes in a row become a double quotation mark.
    void excel_replaceText();
    // The texts of the non-empty cells, worksheets last to first, rows top
    // to bottom, cells left to right; the first worksheet's used area is
    // selected afterwards.
    QStringList excel_findAll();
    // The wrapped-text format applied again on every worksheet.
    void excel_replaceFormatted();
    // The ellipsis and its misread form become three full stops.
    void excel_normalizeEllipsis();

    // The markers of the workbook by Excel's own search for "[", each once
    // (the object pane's scan). False when a worksheet gives no cells or a
    // found cell no place.
    bool scanMarkers(QStringList *markers);
    // The markers of one worksheet's cells in the order Excel finds them
    // behind "A1", repeats kept. False when a found cell gives no place.
    bool sheetMarkers(const officeObject &sheet, const officeObject &cells, QStringList *markers) const;

    // One marker's value into a range (one cell: its worksheet): by columns
    // as the short calls of the result and balance views go, the marker
    // escaped unless it is to be searched as it stands. A value with a
    // formula's sign goes into the cells it fills whole as text first.
    void replaceValue(const officeObject &range, const QString &marker, const QString &value, bool byColumns = false,
                      bool escaped = true) const;

    int sheetCount() const;
    // Worksheet `n` (from 1), activated; null when there is none.
    officeObject activeSheet(int n) const;
    // Selects the cell "A1" of a worksheet.
    static void selectFirstCell(const officeObject &sheet);

    // Excel's search text for a marker: "~", "*" and "?" taken as they are.
    static QString searchText(const QString &marker);
    // A value that would begin its cell with a formula's sign, unless it is
    // a plain number, gets an apostrophe so that Excel keeps it as text.
    static QString textValue(const QString &value);
    // The markers of the pairs in the order they are replaced: those whose
    // value needs the apostrophe last.
    static QStringList replacementOrder(const QHash<QString, QString> &replacements);
    // The markers of one cell's text: each "[" to the first "]" behind it,
    // the next search one character behind that "["; an unclosed "[" ends it.
    static QStringList cellMarkers(const QString &text);

private:
    documentState &state;
    MainHost *main;
    const documentTraits &traits;

    void putValue(const officeObject &selection, const QString &what, const QString &text, int lookAt,
                  bool byColumns) const;
};
