#include "data/transfer/odssheetreader.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/sheetcellsink.h"
#include "data/transfer/sheetvaluetext.h"
#include "data/transfer/workbookpackage.h"
#include "data/transfer/xmlbounds.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace
{
constexpr qint64 sheetRows = 1048576;
constexpr qint64 sheetColumns = 16384;
// The most text one cell may hold, in UTF-8 bytes: the whole region's
// texts may hold no more, so a longer cell stops before it is built whole.
constexpr qint64 maxCellText = 64LL * 1024 * 1024;
// Rows and columns stop counting here, far past the sheet, so that no run
// of repeats can overflow them.
constexpr qint64 farPast = qint64(1) << 40;

const QLatin1String officeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1String tableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1String textNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// A count written as digits only; `fallback` when absent, -1 when it is
// anything but a whole number from 1 to `most`.
qint64 countOf(const QXmlStreamAttributes &attributes, const QString &ns, QLatin1String name, qint64 most,
               qint64 fallback)
{
    if (!attributes.hasAttribute(ns, name))
        return fallback;
    const QStringRef value = attributes.value(ns, name);
    if (value.isEmpty() || value.size() > 12)
        return -1;
    qint64 number = 0;
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number >= 1 && number <= most ? number : -1;
}

qint64 utf8Size(const QStringRef &text)
{
    qint64 size = 0;
    for (const QChar c : text)
        size += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return size;
}

bool numberText(const QStringRef &value, QString *text)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *text = sheetValueText::number(number);
    return true;
}

bool booleanText(const QStringRef &value, QString *text)
{
    const bool yes = value == QLatin1String("true") || value == QLatin1String("1");
    if (!yes && value != QLatin1String("false") && value != QLatin1String("0"))
        return false;
    *text = sheetValueText::boolean(yes);
    return true;
}

// Seconds with their fraction, as milliseconds.
qint64 milliseconds(const QString &seconds) { return qint64(std::llround(seconds.toDouble() * 1000)); }

// "2024-03-05", or with a time "2024-03-05T09:05:00.5"; a zone, if written,
// is left as it stands, as the office does.
bool dateText(const QStringRef &value, const QString &dateFormat, QString *text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2}(?:[.,]\\d{1,20})?))?(?:Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        return false;
    const QDate day(match.capturedRef(1).toInt(), match.capturedRef(2).toInt(), match.capturedRef(3).toInt());
    if (!day.isValid())
        return false;
    if (match.capturedRef(4).isNull()) {
        *text = sheetValueText::date(day, dateFormat);
        return true;
    }
    const int hours = match.capturedRef(4).toInt();
    const int minutes = match.capturedRef(5).toInt();
    const qint64 msecs = milliseconds(match.captured(6).replace(QLatin1Char(','), QLatin1Char('.')));
    if (hours > 23 || minutes > 59 || msecs >= 60000)
        return false;
    // In UTC, so that no daylight-saving gap moves the time written.
    const QDateTime moment =
        QDateTime(day, QTime(0, 0), Qt::UTC).addMSecs((hours * 60LL + minutes) * 60000 + msecs);
    *text = sheetValueText::dateTime(moment, dateFormat);
    return true;
}

// A span of time as ISO 8601 writes it ("PT09H05M00S", "P1DT02H00M00S").
bool timeText(const QStringRef &value, QString *text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^P(?:(\\d{1,6})D)?(?:T(?:(\\d{1,9})H)?(?:(\\d{1,9})M)?(?:(\\d{1,9}(?:[.,]\\d{1,20})?)S)?)?$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch() || value.size() < 3 || value.endsWith(QLatin1Char('T')))
        return false;
    const qint64 msecs = ((match.capturedRef(1).toLongLong() * 24 + match.capturedRef(2).toLongLong()) * 60
                          + match.capturedRef(3).toLongLong())
                             * 60000
                         + milliseconds(match.captured(4).replace(QLatin1Char(','), QLatin1Char('.')));
    *text = sheetValueText::duration(msecs);
    return true;
}

// What a cell holds, as its start tag tells.
enum class Kind {
    Empty,
    Value,  // its text is known
    Text,   // its text is in its paragraphs
    Unread, // a value that cannot be read
};

Kind cellKind(const QXmlStreamAttributes &attributes, const QString &dateFormat, QString *text)
{
    const QStringRef type = attributes.value(officeNs, QLatin1String("value-type"));
    // A cell without a type holds the text of its paragraphs, as the office
    // reads it.
    if (type.isEmpty())
        return Kind::Text;
    if (type == QLatin1String("void"))
        return Kind::Empty;
    if (type == QLatin1String("string")) {
        if (!attributes.hasAttribute(officeNs, QLatin1String("string-value")))
            return Kind::Text;
        *text = attributes.value(officeNs, QLatin1String("string-value")).toString();
        return Kind::Value;
    }
    bool read = false;
    if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency"))
        read = numberText(attributes.value(officeNs, QLatin1String("value")), text);
    else if (type == QLatin1String("boolean"))
        read = booleanText(attributes.value(officeNs, QLatin1String("boolean-value")), text);
    else if (type == QLatin1String("date"))
        read = dateText(attributes.value(officeNs, QLatin1String("date-value")), dateFormat, text);
    else if (type == QLatin1String("time"))
        read = timeText(attributes.value(officeNs, QLatin1String("time-value")), text);
    return read ? Kind::Value : Kind::Unread;
}
}

// Where the reading stands in the content: the open elements, and the
// table, row and cell being read.
struct OdsSheetReader::Content {
    XmlBounds bounds;
    QXmlStreamReader xml;
    SheetCellSink *sink = nullptr;
    int depth = 0;
    bool rootSeen = false;
    bool failed = false;
    bool stopped = false; // the sink answered false
    bool done = false;    // the first table has ended
    bool ended = false;   // finish() was called
    int spreadsheetDepth = -1;
    int tableDepth = -1;
    int containerDepth = -1; // of the innermost element holding rows
    int rowDepth = -1;
    int cellDepth = -1;

    qint64 row = 0;
    qint64 rowRepeat = 1;
    qint64 column = 0; // where the row's next cell stands
    bool rowHeld = false;  // a cell of the row holds a value
    bool rowGiven = false; // and was given to the sink

    qint64 cellColumn = 0;
    int cellRepeat = 1;
    Kind kind = Kind::Empty;
    QString text;
    qint64 textSize = 0;
    int paragraphs = 0;
    int paragraphDepth = -1;
    int skipDepth = -1; // of an element inside a paragraph that holds no text of it

    void start(const QString &dateFormat);
    void end();
    void startCell(const QString &dateFormat);
    void cellElement();
    void endCell();
    void startRow();
    void endRow();
    void append(const QString &more);
    void append(const QStringRef &more);
    bool grow(qint64 size);
};

bool OdsSheetReader::Content::grow(qint64 size)
{
    textSize += size;
    if (textSize > maxCellText) {
        failed = true;
        return false;
    }
    return true;
}

void OdsSheetReader::Content::append(const QString &more)
{
    if (grow(more.size()))
        text += more;
}

void OdsSheetReader::Content::append(const QStringRef &more)
{
    if (grow(utf8Size(more)))
        text += more;
}

void OdsSheetReader::Content::start(const QString &dateFormat)
{
    const int at = depth++;
    rootSeen = true;
    const QStringRef ns = xml.namespaceUri();
    const QStringRef name = xml.name();
    if (cellDepth >= 0) {
        cellElement();
    } else if (rowDepth >= 0) {
        if (at == rowDepth + 1 && ns == tableNs
            && (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell"))) {
            cellDepth = at;
            startCell(dateFormat);
        }
    } else if (tableDepth >= 0) {
        if (at != containerDepth + 1 || ns != tableNs)
            return;
        if (name == QLatin1String("table-row")) {
            rowDepth = at;
            startRow();
        } else if (name == QLatin1String("table-header-rows") || name == QLatin1String("table-row-group")
                   || name == QLatin1String("table-rows")) {
            containerDepth = at;
        }
    } else if (spreadsheetDepth < 0) {
        if (ns == officeNs && name == QLatin1String("spreadsheet"))
            spreadsheetDepth = at;
    } else if (at == spreadsheetDepth + 1 && ns == tableNs && name == QLatin1String("table")) {
        tableDepth = containerDepth = at;
    }
}

void OdsSheetReader::Content::end()
{
    const int at = --depth;
    if (cellDepth >= 0) {
        if (at == cellDepth) {
            cellDepth = -1;
            endCell();
        } else if (at == skipDepth) {
            skipDepth = -1;
        } else if (at == paragraphDepth) {
            paragraphDepth = -1;
        }
    } else if (rowDepth >= 0) {
        if (at == rowDepth) {
            rowDepth = -1;
            endRow();
        }
    } else if (at == tableDepth) {
        done = true;
    } else if (at == containerDepth && containerDepth > tableDepth) {
        --containerDepth;
    }
}

void OdsSheetReader::Content::startCell(const QString &dateFormat)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const qint64 repeat =
        countOf(attributes, tableNs, QLatin1String("number-columns-repeated"), sheetColumns, 1);
    if (repeat < 0) {
        failed = true;
        return;
    }
    cellColumn = column;
    cellRepeat = int(repeat);
    column = qMin(column + repeat, farPast);
    text.clear();
    textSize = 0;
    paragraphs = 0;
    paragraphDepth = skipDepth = -1;
    kind = cellKind(attributes, dateFormat, &text);
    if (kind == Kind::Value)
        grow(utf8Size(QStringRef(&text)));
}

// An element inside the cell: the cell's own paragraphs and what they hold
// in line; anything else (an annotation, a shape, a list) is not its text.
void OdsSheetReader::Content::cellElement()
{
    const int at = depth - 1;
    if (kind != Kind::Text || skipDepth >= 0)
        return;
    const QStringRef name = xml.name();
    if (xml.namespaceUri() != textNs) {
        if (paragraphDepth >= 0)
            skipDepth = at;
        return;
    }
    if (paragraphDepth < 0) {
        if (at == cellDepth + 1 && (name == QLatin1String("p") || name == QLatin1String("h"))) {
            paragraphDepth = at;
            if (paragraphs++ > 0)
                append(QStringLiteral("\n"));
        }
        return;
    }
    if (name == QLatin1String("s")) {
        // A count that is no whole number stands for one space, as if absent.
        const qint64 spaces = qMax<qint64>(countOf(xml.attributes(), textNs, QLatin1String("c"), farPast, 1), 1);
        if (grow(spaces))
            text += QString(int(spaces), QLatin1Char(' '));
    } else if (name == QLatin1String("tab")) {
        append(QStringLiteral("\t"));
    } else if (name == QLatin1String("line-break")) {
        append(QStringLiteral("\n"));
    } else if (name == QLatin1String("note")) {
        skipDepth = at;
    }
}

void OdsSheetReader::Content::endCell()
{
    if (kind == Kind::Text)
        kind = text.isEmpty() ? Kind::Empty : Kind::Value;
    if (kind == Kind::Empty || failed)
        return;
    rowHeld = true;
    if (row >= sheetRows)
        return;
    // No sheet holds a value past its last column: the file is refused
    // rather than the value dropped or named at another column.
    if (cellColumn + cellRepeat > sheetColumns) {
        failed = true;
        return;
    }
    if (kind == Kind::Unread) {
        sink->unreadCell(int(row), int(cellColumn));
        return;
    }
    rowGiven = true;
    stopped = !sink->cell(int(row), int(cellColumn), cellRepeat, text);
    text.clear();
}

void OdsSheetReader::Content::startRow()
{
    rowRepeat = countOf(xml.attributes(), tableNs, QLatin1String("number-rows-repeated"), sheetRows, 1);
    failed = rowRepeat < 0;
    column = 0;
    rowHeld = rowGiven = false;
}

void OdsSheetReader::Content::endRow()
{
    const qint64 inside = row < sheetRows ? qMin(rowRepeat, sheetRows - row) : 0;
    if (rowGiven && inside > 1)
        stopped = !sink->repeatRow(int(row), int(inside));
    if (rowHeld && rowRepeat > inside)
        sink->rowsPastSheet(int(rowRepeat - inside));
    row = qMin(row + rowRepeat, farPast);
}

OdsSheetReader::OdsSheetReader(const QString &dateFormat) : dateFormat(dateFormat) {}

OdsSheetReader::~OdsSheetReader() = default;

bool OdsSheetReader::addData(const QByteArray &chunk, SheetCellSink *sink)
{
    if (!content || content->ended)
        content = std::make_unique<Content>();
    Content &c = *content;
    c.sink = sink;
    if (c.failed)
        return false;
    if (c.stopped || c.done)
        return true;
    if (!c.bounds.add(chunk)) {
        c.failed = true;
        return false;
    }
    QXmlStreamReader &xml = c.xml;
    xml.addData(chunk);
    while (!xml.atEnd() && !c.failed && !c.stopped && !c.done) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            c.failed = true;
            break;
        case QXmlStreamReader::StartElement:
            c.start(dateFormat);
            break;
        case QXmlStreamReader::EndElement:
            c.end();
            break;
        case QXmlStreamReader::Characters:
            if (c.paragraphDepth >= 0 && c.skipDepth < 0)
                c.append(xml.text());
            break;
        default:
            break;
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        c.failed = true;
    return !c.failed;
}

bool OdsSheetReader::finish()
{
    if (!content || content->ended)
        return false;
    Content &c = *content;
    c.ended = true;
    const bool whole = c.rootSeen && c.depth == 0
                       && (!c.xml.hasError() || c.xml.error() == QXmlStreamReader::PrematureEndOfDocumentError);
    c.text.clear();
    return !c.failed && (c.stopped || c.done || whole);
}

bool OdsSheetReader::stoppedBySink() const { return content && content->stopped; }

bool OdsSheetReader::readPackage(const QByteArray &package, SheetCellSink *sink)
{
    content = std::make_unique<Content>();
    const MemoryUnzip file(package);
    if (!file.zip())
        return false;
    bool ok = true;
    const bool whole = readEntry(file.zip(), QStringLiteral("content.xml"), WorkbookPackage::maxUnpackedSize,
                                 EntryName::Exact, [this, sink, &ok](const QByteArray &chunk) {
                                     ok = addData(chunk, sink);
                                     return ok && !content->stopped && !content->done;
                                 });
    const bool early = content->stopped || content->done;
    return finish() && ok && (whole || early);
}
