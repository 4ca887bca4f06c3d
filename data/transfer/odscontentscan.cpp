#include "data/transfer/odscontentscan.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/workbookpackage.h"
#include "data/transfer/xmlbounds.h"

#include <unzip.h>

#include <QXmlStreamReader>

namespace
{
// The size of a sheet, as the library has it.
constexpr int sheetRows = 1048576;
constexpr int sheetColumns = 16384;

const QLatin1String officeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1String tableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1String textNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// A repeat count: absent is once; anything but a whole number from 1 to
// `most` is refused (the library would step back or past the sheet).
bool repeatCount(const QXmlStreamAttributes &attributes, QLatin1String name, int most, int *count)
{
    *count = 1;
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.namespaceUri() != tableNs || attribute.name() != name)
            continue;
        const QStringRef value = attribute.value();
        if (value.isEmpty() || value.size() > 8)
            return false;
        int number = 0;
        for (const QChar c : value) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            number = number * 10 + (c.unicode() - '0');
        }
        if (number < 1 || number > most)
            return false;
        *count = number;
    }
    return true;
}

qint64 utf8Size(const QStringRef &text)
{
    qint64 size = 0;
    for (const QChar c : text)
        size += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return size;
}
}

// Where the scan stands in the content: the open elements and the table,
// row and cell being read.
struct OdsContentScan::Content {
    XmlBounds bounds;
    QXmlStreamReader xml;
    int depth = 0;
    bool failed = false;
    bool stopped = false; // a bound was passed: the rest is not needed
    int spreadsheetDepth = -1;
    int tables = 0;
    int tableDepth = -1; // of the sheet being read; -1 outside one
    int rowDepth = -1;
    int cellDepth = -1;
    int paragraphDepth = -1;
    int row = 0; // the library's row index in the table
    int rowRepeat = 1;
    int columnRepeat = 1;
    qint64 rowCells = 0; // the cells with a value of the row, column repeats counted
    int column = 0;       // where the next cell stands in the row, covered cells counted
    bool shifted = false; // the row has had a covered cell
    bool pastClosed = false; // an empty row lies at the sheet's end

    bool firstTable() const { return tables == 1; }
};

OdsContentScan::OdsContentScan() = default;
OdsContentScan::~OdsContentScan() = default;

bool OdsContentScan::addData(const QByteArray &chunk)
{
    if (!content) {
        content = std::make_unique<Content>();
        cells = text = 0;
        repeats.clear();
        lost.clear();
        pastSheet = 0;
    }
    Content &c = *content;
    if (c.failed)
        return false;
    if (c.stopped)
        return true;
    if (!c.bounds.add(chunk)) {
        c.failed = true;
        return false;
    }
    QXmlStreamReader &xml = c.xml;
    xml.addData(chunk);
    while (!xml.atEnd() && !c.failed && !c.stopped) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            c.failed = true;
            break;
        case QXmlStreamReader::StartElement: {
            const int depth = c.depth++;
            const bool table = xml.namespaceUri() == tableNs;
            if (xml.namespaceUri() == officeNs && xml.name() == QLatin1String("spreadsheet") && c.spreadsheetDepth < 0) {
                c.spreadsheetDepth = depth;
            } else if (table && xml.name() == QLatin1String("table") && c.tableDepth < 0 && c.spreadsheetDepth >= 0
                       && depth == c.spreadsheetDepth + 1) {
                // A sheet; a table of a link elsewhere is none.
                c.tableDepth = depth;
                c.row = 0;
                ++c.tables;
            } else if (table && xml.name() == QLatin1String("table-row") && c.tableDepth >= 0 && c.rowDepth < 0) {
                c.rowDepth = depth;
                c.rowCells = 0;
                c.column = 0;
                c.shifted = false;
                c.failed = !repeatCount(xml.attributes(), QLatin1String("number-rows-repeated"), sheetRows, &c.rowRepeat);
            } else if (table && (xml.name() == QLatin1String("table-cell") || xml.name() == QLatin1String("covered-table-cell"))
                       && c.rowDepth == depth - 1) {
                c.cellDepth = depth;
                startCell(xml.name() == QLatin1String("covered-table-cell"));
            } else if (xml.namespaceUri() == textNs && xml.name() == QLatin1String("p") && c.paragraphDepth < 0) {
                c.paragraphDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const int depth = --c.depth;
            if (depth == c.paragraphDepth) {
                c.paragraphDepth = -1;
            } else if (depth == c.cellDepth) {
                c.cellDepth = -1;
            } else if (depth == c.rowDepth) {
                c.rowDepth = -1;
                endRow();
            } else if (depth == c.tableDepth) {
                c.tableDepth = -1;
            } else if (depth == c.spreadsheetDepth) {
                c.spreadsheetDepth = -1;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (c.paragraphDepth >= 0) {
                text += utf8Size(xml.text());
                c.stopped = maxText >= 0 && text > maxText;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        c.failed = true;
    return !c.failed;
}

void OdsContentScan::startCell(bool covered)
{
    Content &c = *content;
    const QXmlStreamAttributes attributes = c.xml.attributes();
    c.failed = !repeatCount(attributes, QLatin1String("number-columns-repeated"), sheetColumns, &c.columnRepeat);
    const int column = c.column;
    c.column += c.columnRepeat;
    // The library places no covered cell, and the row's later cells one
    // place early for each.
    if (covered) {
        c.shifted = true;
        return;
    }
    const QStringRef type = attributes.value(officeNs, QLatin1String("value-type"));
    const bool formula = attributes.hasAttribute(tableNs, QLatin1String("formula"));
    if (type.isEmpty() && !formula)
        return;
    c.rowCells += c.columnRepeat;
    // The library keeps numbers, texts and dates, and of a formula only a
    // number: any other cell with a value would read empty.
    const bool kept = formula ? type == QLatin1String("float")
                              : type == QLatin1String("float") || type == QLatin1String("string")
                                    || type == QLatin1String("date");
    if (c.firstTable() && (!kept || c.shifted) && lost.size() < maxLostCells && c.row < sheetRows)
        lost << Cell{c.row, column};
}

void OdsContentScan::endRow()
{
    Content &c = *content;
    const int first = c.row;
    const int count = c.rowRepeat;
    c.row = int(qMin<qint64>(qint64(first) + count, sheetRows * 2));
    // The library builds a row once; the first table's repeats are read as
    // often as they stand.
    cells += c.firstTable() ? c.rowCells * count : c.rowCells;
    c.stopped = maxCells >= 0 && cells > maxCells;
    if (!c.firstTable())
        return;
    const bool held = c.rowCells > 0;
    if (held && count > 1)
        repeats << RepeatedRow{first, count};
    // The rows beyond the sheet's end that follow it without a gap.
    const qint64 end = qint64(first) + count;
    if (end <= sheetRows || c.pastClosed)
        return;
    const qint64 from = qMax<qint64>(first, sheetRows);
    if (from != qint64(sheetRows) + pastSheet)
        return;
    if (held)
        pastSheet = int(qMin<qint64>(pastSheet + (end - from), sheetRows));
    else
        c.pastClosed = true;
}

bool OdsContentScan::finish()
{
    if (!content)
        return false;
    const Content &c = *content;
    const bool ok = !c.failed && (c.stopped || (c.xml.atEnd() && !c.xml.hasError() && c.depth == 0));
    content.reset();
    return ok;
}

bool OdsContentScan::readPackage(const QByteArray &package, qint64 cellBound, qint64 textBound)
{
    content.reset();
    maxCells = cellBound;
    maxText = textBound;
    const MemoryUnzip file(package);
    if (!file.zip())
        return false;
    bool ok = addData(QByteArray());
    const bool read = ok && readEntry(file.zip(), QStringLiteral("content.xml"), WorkbookPackage::maxUnpackedSize,
                                      EntryName::Exact, [this, &ok](const QByteArray &chunk) {
                                          ok = addData(chunk);
                                          return ok && !content->stopped;
                                      });
    const bool stopped = content && content->stopped;
    return finish() && ok && (stopped || read);
}
