// Workbook packages as the data import reads them: the first byte picks the
// kind (0 ".xlsx", 2 the XML of a package's first sheet, any other ".ods"),
// the rest is the package or the sheet.
#include "data/transfer/workbookreader.h"
#include "data/transfer/xlsxsheetscan.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>

static QString xlsxPath;
static QString odsPath;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    QDir().mkpath(fuzzScratchFolder());
    xlsxPath = QDir(fuzzScratchFolder()).filePath(QStringLiteral("book.xlsx"));
    odsPath = QDir(fuzzScratchFolder()).filePath(QStringLiteral("book.ods"));
    return 0;
}

static bool inSheet(const XlsxSheetScan::Cell &cell)
{
    return cell.row >= 0 && cell.row < 1048576 && cell.column >= 0 && cell.column < 16384;
}

// The sheet in pieces of uneven size, as the package's inflater hands them over.
static void scanSheet(const QByteArray &xml)
{
    XlsxSheetScan scan;
    int at = 0;
    for (int piece = 1; at < xml.size(); piece = piece * 7 % 4093 + 1) {
        if (!scan.addSheetData(xml.mid(at, piece)))
            break;
        at += piece;
    }
    if (!scan.finishSheet())
        return;
    for (const XlsxSheetScan::Text &text : scan.inlineTexts())
        if (!inSheet(text.cell) || text.text.isEmpty() || text.text.size() > XlsxSheetScan::maxCellText)
            __builtin_trap();
    for (const XlsxSheetScan::Cell &cell : scan.valuedCells())
        if (!inSheet(cell))
            __builtin_trap();
    if (scan.unreadCells().size() > scan.valuedCells().size()
        || scan.inlineTexts().size() > scan.valuedCells().size())
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] == 2) {
        scanSheet(fuzzBytes(data + 1, size - 1));
        return 0;
    }
    const QString &path = data[0] == 0 ? xlsxPath : odsPath;
    if (!fuzzWriteFile(path, fuzzBytes(data + 1, size - 1)))
        return 0;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    if (!reader.readPackage(path))
        return 0;
    for (const QStringList &row : reader.rows())
        if (row.size() != reader.columnCount())
            __builtin_trap();
    // The region stays within the cells' bound; lines past the sheet follow it.
    const WorkbookReader::Lines lines = reader.unreadLines();
    if (qint64(reader.rowCount()) * reader.columnCount() > WorkbookReader::maxCells
        || (!lines.isEmpty() && (lines.first != reader.rowCount() + 1 || lines.last < lines.first)))
        __builtin_trap();
    return 0;
}
