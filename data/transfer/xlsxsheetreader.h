#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class SheetCells;
class SheetCellSink;

// The first sheet of an ".xlsx" or ".xlsm" package, read streaming by the
// program's own XML reader: the workbook's sheet list and relationships
// lead to the sheet; the shared strings, the cell formats' number formats
// (one small kind a format) and the sheet's cells are each read in one pass.
// Every cell as its type says (see sheetValueText): numbers, dates, times
// and date-times by their number format, texts, booleans, formulas by the
// result the file keeps. No other sheet is read. Only the package's own
// entries are read, by name; a part with a document type declaration is
// refused, so no entity is expanded.
class XlsxSheetReader
{
public:
    // Excel's own limit of a cell's text; a longer inline string is unread.
    static constexpr int maxCellText = 32767;
    // The parts that lead to the sheet are read whole, up to this.
    static constexpr qint64 maxPartSize = 64LL * 1024 * 1024;
    // Streamed parts are read up to this many unpacked bytes.
    static constexpr qint64 maxStreamedSize = 256LL * 1024 * 1024;
    // Far more than any office writes (Excel: 64,000 cell formats): a
    // styles part past them is refused.
    static constexpr int maxCellFormats = 1 << 20;
    static constexpr int maxNumberFormats = 1 << 16;

    // Dates are written in this format (the program's date format).
    explicit XlsxSheetReader(const QString &dateFormat);
    ~XlsxSheetReader();
    XlsxSheetReader(const XlsxSheetReader &) = delete;
    XlsxSheetReader &operator=(const XlsxSheetReader &) = delete;

    // Reads the package's (its bytes) first sheet into `sheet`, which also
    // counts the shared strings held; false when the parts do not lead to a
    // sheet or one is unreadable. True when the sheet stopped the reading.
    bool readPackage(const QByteArray &package, SheetCells *sheet);

    // A sheet's XML in pieces, as they are unpacked, read with the shared
    // strings and formats read so far; false once it failed.
    bool addSheetData(const QByteArray &chunk, SheetCellSink *sink);
    // Ends the sheet; false when it failed or is incomplete.
    bool finishSheet();

    // Whether the sink answered false, so that the rest was not read.
    bool stoppedBySink() const { return stopped; }

    // The cell an "A1" reference names (from 0); false for anything else.
    static bool parseCellName(QStringView name, int *row, int *column);

private:
    struct Book;
    struct Sheet;

    std::unique_ptr<Book> book;
    std::unique_ptr<Sheet> sheet;
    QString dateFormat;
    bool stopped = false;
};
