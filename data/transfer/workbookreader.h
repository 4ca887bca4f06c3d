#pragma once

#include "data/transfer/workbookpackage.h"

#include <QList>
#include <QString>
#include <QStringList>

class SheetCells;

// The first sheet of a workbook as the import sees it: the current region
// around the first used cell, each cell as text. ".xlsx", ".xlsm" and ".ods"
// are read in-process from the package (no macro runs, no office program),
// streaming, by the program's own reader of each format (XlsxSheetReader,
// OdsSheetReader) into a sheet that counts its cells and texts as they
// arrive (SheetCells); other workbooks are first converted by the office
// program, when there is one (see workbookConversion).
class WorkbookReader
{
public:
    static constexpr qint64 maxUnpackedSize = WorkbookPackage::maxUnpackedSize;
    // The characters (UTF-16 code units) the first sheet's cells hold, each
    // repeat and each cell naming a shared string again, together with the
    // shared strings held for them: a workbook past this is refused.
    static constexpr qint64 maxTextSize = 64LL * 1024 * 1024;
    // The first sheet's cells, each repeat across columns and down rows
    // again, and the region's cells, may not pass this.
    static constexpr qint64 maxCells = 3000000;

    // How many times its packed size a part the readers read may unpack to,
    // past 8 MB (readEntry, deviceunzip.h).
    static constexpr qint64 maxInflation = 100;

    // Inflated: a part the readers read unpacks to more than that.
    enum class Refusal { None, Unreadable, TooMuchText, TooManyCells, Inflated };
    // Lines of the region (the first is 1) that the file holds but no sheet
    // can: rows past the sheet's last one.
    struct Lines {
        int first = 0;
        int last = 0;
        bool isEmpty() const { return first == 0; }
    };

    // Dates are written in this format (the program's date format).
    explicit WorkbookReader(const QString &dateFormat);

    // Reads the region of the workbook's first sheet, converting other kinds
    // into `scratchFolder` first; false when the file is no readable workbook.
    bool read(const QString &path, const QString &scratchFolder);
    // Reads a package the reader knows by the path's suffix; false for any other.
    bool readPackage(const QString &path);
    // The same for a package already read from `path` and checked: the
    // file itself is not opened again.
    bool readPackage(const QString &path, const WorkbookPackage &package);
    static bool readsInProcess(const QString &path);
    // Why the last read failed.
    Refusal refusal() const { return refused; }

    int rowCount() const { return int(cells.size()); }
    int columnCount() const { return columns; }
    // The region's rows, each of columnCount texts; line breaks are LF.
    const QList<QStringList> &rows() const { return cells; }

    // The cells of the first sheet, as "B3", that hold a value in the file
    // but could not be read, in sheet order; their texts are missing from rows().
    const QStringList &unreadCells() const { return unread; }
    // The region's lines that were not read; empty for none.
    Lines unreadLines() const { return unreadRows; }

private:
    void clear();
    // The region of a sheet a reader filled; false when it was refused.
    bool takeRegion(SheetCells *sheet);

    QString dateFormat;
    QList<QStringList> cells;
    int columns = 0;
    QStringList unread;
    Lines unreadRows;
    Refusal refused = Refusal::None;
};
