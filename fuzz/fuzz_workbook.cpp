// Workbook packages as the data import reads them: the first byte picks the
// kind (0 ".xlsx", 2 the XML of a package's first sheet, any other ".ods"),
// the rest is the package or the sheet.
#include "data/transfer/sheetcells.h"
#include "data/transfer/workbookreader.h"
#include "data/transfer/xlsxsheetreader.h"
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

// The sheet in pieces of uneven size, as the package's inflater hands them
// over, into a sheet of small bounds: what it holds stays within them.
static void readSheet(const QByteArray &xml)
{
    constexpr qint64 cells = 100000;
    constexpr qint64 text = 1 << 20;
    SheetCells sheet(cells, text);
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    int at = 0;
    for (int piece = 1; at < xml.size(); piece = piece * 7 % 4093 + 1) {
        if (!reader.addSheetData(xml.mid(at, piece), &sheet))
            break;
        at += piece;
    }
    if (!reader.finishSheet())
        return;
    if (sheet.cellCount() > cells + SheetCells::sheetColumns || sheet.textSize() > text + XlsxSheetReader::maxCellText)
        __builtin_trap();
    if (sheet.refusal() != SheetCells::Refusal::None || !sheet.findRegion())
        return;
    const QList<QStringList> rows = sheet.regionTexts();
    if (rows.size() != sheet.regionRows() || qint64(sheet.regionRows()) * sheet.regionColumns() > cells)
        __builtin_trap();
    for (const QStringList &row : rows)
        if (row.size() != sheet.regionColumns())
            __builtin_trap();
    if (sheet.unreadNames().size() > SheetCells::maxUnreadNames)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] == 2) {
        readSheet(fuzzBytes(data + 1, size - 1));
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
