#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QXmlStreamReader;

// The first sheet of an ".xlsx" package as its XML holds it, read beside the
// spreadsheet library: the cells written as inline strings (which the
// library of some systems skips) and where every cell with a value stands,
// so that the reader can tell which cells the library lost. Only the
// package's own entries are read, by name; no name from the package is ever
// used as a file path, and a part with a document type declaration is
// refused, so no entity is expanded.
class XlsxSheetScan
{
public:
    // Excel's own limit of a cell's text; a longer inline string is unread.
    static constexpr int maxCellText = 32767;
    // The package parts that lead to the sheet are read whole, up to this.
    static constexpr qint64 maxPartSize = 64LL * 1024 * 1024;
    // The sheet itself is read in chunks, up to this many unpacked bytes.
    static constexpr qint64 maxSheetSize = 256LL * 1024 * 1024;

    struct Cell {
        int row = 0; // from 0
        int column = 0;
    };
    struct Text {
        Cell cell;
        QString text;
    };

    XlsxSheetScan();
    ~XlsxSheetScan();
    XlsxSheetScan(const XlsxSheetScan &) = delete;
    XlsxSheetScan &operator=(const XlsxSheetScan &) = delete;

    // Finds the first sheet of the package (its bytes) through its
    // relationships and scans it; false when the parts do not lead to a
    // sheet or one is unreadable.
    bool readPackage(const QByteArray &package);

    // The sheet's XML in pieces, as they are unpacked; false once it failed.
    bool addSheetData(const QByteArray &chunk);
    // Ends the sheet; false when it failed or is incomplete.
    bool finishSheet();

    // Inline strings in the order of the sheet.
    const QList<Text> &inlineTexts() const { return inlines; }
    // Every cell holding a value: a stored value or an inline string.
    const QVector<Cell> &valuedCells() const { return valued; }
    // Cells holding a value the scan could not take (a text over the limit).
    const QVector<Cell> &unreadCells() const { return unread; }
    // The shared-strings parts the workbook's relationships name, as entry names.
    const QStringList &sharedStringsParts() const { return strings; }

    // "A1" for row 0, column 0.
    static QString cellName(const Cell &cell);
    // The cell an "A1" reference names; false for anything else.
    static bool parseCellName(QStringView name, Cell *cell);

private:
    struct Sheet;

    void clear();

    std::unique_ptr<Sheet> sheet;
    QList<Text> inlines;
    QVector<Cell> valued;
    QVector<Cell> unread;
    QStringList strings;
};
