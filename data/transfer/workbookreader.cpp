/*
 * Turns a workbook file into rows of text by way of a checked in-memory package. The path's suffix
 * picks the reader, and a file of another kind is converted to a package first. The chosen reader
 * streams the first sheet into a SheetCells, from which takeRegion copies the region or the reason
 * for a refusal. Each attempt starts from clear, so a failed read leaves no cells of an earlier
 * one.
 */
#include "data/transfer/workbookreader.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/odssheetreader.h"
#include "data/transfer/sheetcells.h"
#include "data/transfer/workbookconversion.h"
#include "data/transfer/xlsxsheetreader.h"

#include <QFileInfo>

namespace
{
enum class Kind { None, Xlsx, Ods };

Kind kindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        return Kind::Xlsx;
    if (suffix == QLatin1String("ods"))
        return Kind::Ods;
    return Kind::None;
}
}

WorkbookReader::WorkbookReader(const QString &dateFormat) : dateFormat(dateFormat) {}

bool WorkbookReader::readsInProcess(const QString &path) { return kindOf(path) != Kind::None; }

bool WorkbookReader::read(const QString &path, const QString &scratchFolder)
{
    if (readsInProcess(path))
        return readPackage(path);
    clear();
    const QString converted = workbookConversion::toXlsx(path, scratchFolder);
    return !converted.isEmpty() && readPackage(converted);
}

void WorkbookReader::clear()
{
    cells.clear();
    columns = 0;
    unread.clear();
    unreadRows = Lines();
    // Failure is the starting state, so an early return needs to set no reason; only takeRegion
    // and the inflation check replace it.
    refused = Refusal::Unreadable;
}

bool WorkbookReader::readPackage(const QString &path)
{
    clear();
    if (kindOf(path) == Kind::None)
        return false;
    // The file is read once; the reader reads what was checked.
    WorkbookPackage package;
    return package.read(path) && readPackage(path, package);
}

bool WorkbookReader::readPackage(const QString &path, const WorkbookPackage &package)
{
    clear();
    const Kind kind = kindOf(path);
    if (kind == Kind::None || package.bytes().isEmpty())
        return false;
    SheetCells sheet(maxCells, maxTextSize);
    bool read = false;
    if (kind == Kind::Ods) {
        OdsSheetReader reader(dateFormat);
        read = reader.readPackage(package.bytes(), &sheet);
    } else {
        XlsxSheetReader reader(dateFormat);
        read = reader.readPackage(package.bytes(), &sheet);
    }
    static_assert(maxInflation == maxEntryInflation, "the bound the dialog names is the one kept");
    if (!read) {
        if (lastEntryInflated())
            refused = Refusal::Inflated;
        return false;
    }
    return takeRegion(&sheet);
}

bool WorkbookReader::takeRegion(SheetCells *sheet)
{
    // Looking for the region can itself end in a refusal, so the switch asks for it again
    // afterwards.
    if (sheet->refusal() == SheetCells::Refusal::None)
        sheet->findRegion();
    switch (sheet->refusal()) {
    case SheetCells::Refusal::None:
        break;
    case SheetCells::Refusal::TooManyCells:
        refused = Refusal::TooManyCells;
        return false;
    case SheetCells::Refusal::TooMuchText:
        refused = Refusal::TooMuchText;
        return false;
    case SheetCells::Refusal::Unreadable:
        return false;
    }
    refused = Refusal::None;
    cells = sheet->regionTexts();
    columns = sheet->regionColumns();
    unread = sheet->unreadNames();
    // Lines count from 1 within the region: with 10 rows read and 3 past the sheet's end, the
    // unread lines are 11 to 13.
    if (const int past = sheet->regionRowsPastSheet()) {
        unreadRows.first = sheet->regionRows() + 1;
        unreadRows.last = sheet->regionRows() + past;
    }
    return true;
}
