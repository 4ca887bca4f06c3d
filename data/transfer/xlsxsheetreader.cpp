/*
 * Reads the first sheet of an .xlsx package held in memory and hands its cells as text to a sink.
 * readPackage follows the relationships from the package to the workbook and on to its parts,
 * fills a Book with cell formats and shared strings, and then streams the sheet, whose cells refer
 * to both by index. addSheetData takes the sheet in chunks, Sheet keeps the parser and the current
 * cell between them, and finishSheet judges whether the XML ended whole. A stop by the sink counts
 * as a successful read, so the caller must ask SheetCells whether it refused.
 */
#include "data/transfer/xlsxsheetreader.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/numberformatkind.h"
#include "data/transfer/sheetcells.h"
#include "data/transfer/sheetvaluetext.h"
#include "data/transfer/xmlbounds.h"

#include <unzip.h>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QUrl>
#include <QVector>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int sheetRows = SheetCells::sheetRows;
constexpr int sheetColumns = SheetCells::sheetColumns;
// What a shared string costs beyond its characters, counted as characters:
// its slot in the list, and the header of a text that holds any.
constexpr int stringSlot = 4;
constexpr int stringHeader = 16;

// The 2 makes unzLocateFile compare names without regard to case. An empty name, which partName
// and targetOfType give for failure, is never looked up.
bool hasEntry(unzFile zip, const QString &name)
{
    return !name.isEmpty() && unzLocateFile(zip, name.toUtf8().constData(), 2) == UNZ_OK;
}

bool readWholeEntry(unzFile zip, const QString &name, QByteArray *bytes)
{
    bytes->clear();
    return readEntry(zip, name, XlsxSheetReader::maxPartSize, EntryName::AnyCase, [bytes](const QByteArray &chunk) {
        bytes->append(chunk);
        return true;
    });
}

// An XML part read as it is unpacked: `token` sees each token and answers
// false to stop the reading. False when the part is unreadable, no
// well-formed XML or declares a document type; `*stopped` tells a stop.
bool streamEntry(unzFile zip, const QString &name, const std::function<bool(QXmlStreamReader &)> &token,
                 bool *stopped)
{
    XmlBounds bounds;
    QXmlStreamReader xml;
    bool failed = false;
    *stopped = false;
    int depth = 0;
    bool rooted = false;
    const bool read = readEntry(zip, name, XlsxSheetReader::maxStreamedSize, EntryName::AnyCase, [&](const QByteArray &chunk) {
        // The bounds see the chunk before the parser does, so XML that breaks them is dropped
        // without being parsed.
        if (!bounds.add(chunk)) {
            failed = true;
            return false;
        }
        xml.addData(chunk);
        // At the end of a chunk the parser reports a premature end and atEnd turns true; the next
        // addData lets it go on from there. That is why this one error is no fault below, and why
        // the Invalid token that comes with it is not shown to `token`.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType type = xml.readNext();
            if (type == QXmlStreamReader::DTD || type == QXmlStreamReader::EntityReference) {
                failed = true;
                return false;
            }
            if (type == QXmlStreamReader::StartElement) {
                ++depth;
                rooted = true;
            } else if (type == QXmlStreamReader::EndElement) {
                --depth;
            }
            if (type != QXmlStreamReader::Invalid && !token(xml)) {
                *stopped = true;
                return false;
            }
        }
        failed = xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError;
        return !failed;
    });
    // A stop leaves the part unfinished on purpose, so neither the result of readEntry nor the
    // depth says anything then.
    if (*stopped)
        return !failed;
    // A part that breaks off raises only the tolerated premature end, so the open depth is what
    // gives it away; `rooted` does the same for a part without any element.
    return read && !failed && rooted && depth == 0;
}

// A part name from a relationship's target: relative to `folder` unless it
// starts with "/", never above the root.
QString partName(const QString &folder, const QString &target)
{
    // With the folder "xl", "../docProps/a.xml" gives "docProps/a.xml" and "/xl/a.xml" gives
    // "xl/a.xml". "../../a.xml" climbs past the root and gives an empty name.
    const QString joined = target.startsWith(QLatin1Char('/')) ? target : folder + QLatin1Char('/') + target;
    QStringList parts;
    for (const QString &part : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

// The entry a target names: as its percent-encoding decodes, else as it stands.
QString entryOf(unzFile zip, const QString &folder, const QString &target)
{
    // A target "my%20sheet.xml" is first looked up as "my sheet.xml"; an entry stored with the
    // percent sign in its name is found by the second try.
    const QString decoded = partName(folder, QUrl::fromPercentEncoding(target.toUtf8()));
    if (hasEntry(zip, decoded))
        return decoded;
    const QString raw = partName(folder, target);
    return hasEntry(zip, raw) ? raw : QString();
}

// "xl/workbook.xml" gives "xl"; a part at the root gives an empty folder.
QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Visits the start elements of a whole part with their depth (the root is
// 0); false when the part is no well-formed XML or declares a document type.
bool eachElement(const QByteArray &bytes, const std::function<bool(QXmlStreamReader &, int)> &visit)
{
    if (!XmlBounds::within(bytes))
        return false;
    QXmlStreamReader xml(bytes);
    // Starts below zero because the depth is raised before the visit, which makes the root 0 and
    // its children 1.
    int depth = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            // A visitor that answers false has what it came for: the rest of the part is not
            // parsed, and the result is still true.
            if (!visit(xml, ++depth))
                return !xml.hasError();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !xml.hasError();
}

struct Relationship {
    QString type;
    QString target;
};

// The package's internal relationships of a part, by id, in their order.
bool relationships(const QByteArray &rels, QList<QPair<QString, Relationship>> *out)
{
    return eachElement(rels, [out](QXmlStreamReader &xml, int depth) {
        if (depth != 1 || xml.name() != QLatin1String("Relationship"))
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        // An external target is an address outside the package, so it must not be taken for a part
        // name.
        if (attributes.value(QLatin1String("TargetMode")) != QLatin1String("External"))
            out->append({attributes.value(QLatin1String("Id")).toString(),
                         Relationship{attributes.value(QLatin1String("Type")).toString(),
                                      attributes.value(QLatin1String("Target")).toString()}});
        return true;
    });
}

// Only the end of the type is compared, because the URI before it differs between the transitional
// and the strict form of the format. The first match wins; the result is empty when there is none.
QString targetOfType(const QList<QPair<QString, Relationship>> &rels, QLatin1String type)
{
    for (const auto &rel : rels)
        if (rel.second.type.endsWith(type))
            return rel.second.target;
    return QString();
}

bool isTrue(const QStringRef &value)
{
    return value == QLatin1String("1") || value == QLatin1String("true");
}

// The relationship id of the workbook's first sheet, and its date system.
bool readWorkbook(const QByteArray &workbook, QString *sheetId, bool *date1904)
{
    int sheetsDepth = -1;
    return eachElement(workbook, [&](QXmlStreamReader &xml, int depth) {
        if (depth == 1 && xml.name() == QLatin1String("workbookPr"))
            *date1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
        // Remembering the depth of the sheets element lets only its direct children count as
        // sheets.
        if (depth == 1 && xml.name() == QLatin1String("sheets")) {
            sheetsDepth = depth;
            return true;
        }
        if (sheetsDepth < 0 || depth != sheetsDepth + 1 || xml.name() != QLatin1String("sheet"))
            return true;
        // The sheet element also has plain attributes of its own; the relationship id is the one
        // in a namespace, whatever prefix the file gives it.
        for (const QXmlStreamAttribute &attribute : xml.attributes())
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                *sheetId = attribute.value().toString();
        // Ends the visit at the first sheet, so a later one cannot replace the id.
        return false;
    }) && !sheetId->isEmpty();
}

// A whole number of at most nine digits; false for anything else.
bool smallNumber(const QStringRef &text, int *number)
{
    // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    *number = n;
    return true;
}

// The XML parser already turns literal line breaks into LF; a CR gets this far when it was written
// as a character reference.
QString withLineFeeds(QString text)
{
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}
}

// What the sheet needs from the rest of the workbook.
struct XlsxSheetReader::Book {
    QVector<QString> strings;
    QVector<NumberFormatKind> formats; // of each cell format, by index
    // Day 0 of the serial dates. Excel counts a 29 February 1900 that never was, so this origin
    // gives its dates from serial 61 on, which is 1 March 1900.
    QDate origin = QDate(1899, 12, 30);

    // An index without a format, as in a workbook with no styles part, reads as a plain number.
    NumberFormatKind format(int xf) const { return xf >= 0 && xf < formats.size() ? formats.at(xf) : NumberFormatKind::Number; }
};

// Where the reader stands in the sheet's XML and the cell being read.
struct XlsxSheetReader::Sheet {
    // Where names the place of an open element. Whatever the reader does not know is Other, and so
    // is everything below it, so text in there never reaches a cell.
    enum Where : quint8 { Worksheet, SheetData, Row, CellElement, Formula, Value, Inline, Run, InlineText, Other };
    enum Type : quint8 { Number, Shared, InlineString, String, Boolean, Error, IsoDate };

    explicit Sheet(const Book &book, const QString &dateFormat) : book(book), dateFormat(dateFormat)
    {
        // A group separator makes the conversion fail, so "1,234" is reported as unread instead of
        // being taken for 1234.
        numbers.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    }

    // Held by reference, so the Book must outlive the parsing of this sheet.
    const Book &book;
    QString dateFormat;
    QLocale numbers = QLocale::c();
    // Sees every byte before the reader does: the reader's element stack
    // and a tag's attributes never outgrow a few times the bytes given.
    XmlBounds bounds;
    QXmlStreamReader xml;
    // One entry for each element now open, the innermost last; step pushes and pops it along with
    // the parser's tokens.
    QVector<Where> open;
    // Unpacked bytes given so far, held against maxStreamedSize by addSheetData.
    qint64 size = 0;
    bool failed = false;
    bool stopped = false;
    // Zero-based position of the last row and cell begun; -1 means none yet, so the first row or
    // cell without a reference lands on 0.
    int row = -1;
    int column = -1;
    // The cell being read.
    int cellRow = 0;
    int cellColumn = 0;
    Type type = Number;
    int xf = 0;
    bool hasFormula = false;
    bool hasValue = false; // a <v> element, even an empty one
    bool hasInline = false;
    // Set once a text would pass maxCellText; the cell is then reported as unread, not cut short.
    bool tooLong = false;
    QString value;
    QString inlineText;
    // The texts of the last few short values by their slot: a value met
    // again shares its text, so a sheet of repeated values holds each once.
    struct Recent {
        QString raw;
        Type type = Number;
        int xf = -1;
        QString text;
    };
    // The slots are picked by hash and simply overwritten, so the memory they hold has a fixed
    // bound: 1024 texts made from values of at most 64 characters.
    static constexpr int recentSlots = 1024;
    static constexpr int recentLength = 64;
    std::vector<Recent> recent = std::vector<Recent>(recentSlots);

    // Matches local names only, so a prefix on the elements makes no difference.
    Where childOf(Where parent, const QStringRef &name) const
    {
        switch (parent) {
        case Worksheet:
            return name == QLatin1String("sheetData") ? SheetData : Other;
        case SheetData:
            return name == QLatin1String("row") ? Row : Other;
        case Row:
            return name == QLatin1String("c") ? CellElement : Other;
        case CellElement:
            if (name == QLatin1String("v"))
                return Value;
            if (name == QLatin1String("f"))
                return Formula;
            return name == QLatin1String("is") ? Inline : Other;
        case Inline:
            if (name == QLatin1String("t"))
                return InlineText;
            // Phonetic runs are a reading aid, not part of the text.
            return name == QLatin1String("r") ? Run : Other;
        case Run:
            return name == QLatin1String("t") ? InlineText : Other;
        default:
            return Other;
        }
    }

    bool startRow()
    {
        const QStringRef r = xml.attributes().value(QLatin1String("r"));
        int number = 0;
        // A row without a number follows the one before. `row` is zero-based and `number` is not,
        // hence the 2: after row 5, `row` is 4 and the next number is 6.
        if (r.isEmpty())
            number = row + 2;
        else if (!smallNumber(r, &number))
            return false;
        if (number < 1 || number > sheetRows)
            return false;
        row = number - 1;
        // Cells without a reference count from the first column again in each row.
        column = -1;
        return true;
    }

    bool startCell()
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringRef r = attributes.value(QLatin1String("r"));
        if (r.isEmpty()) {
            cellRow = qMax(row, 0);
            // A cell without a reference stands right of the one before: after C5 the column is 2,
            // so this one gets 3, which is D.
            cellColumn = column + 1;
        } else if (!parseCellName(r, &cellRow, &cellColumn)) {
            return false;
        }
        column = cellColumn;
        const QStringRef t = attributes.value(QLatin1String("t"));
        // A missing type means a number. Anything not listed, "e" included, becomes Error, which
        // text reports as unread.
        type = t.isEmpty() || t == QLatin1String("n") ? Number
               : t == QLatin1String("s")               ? Shared
               : t == QLatin1String("inlineStr")       ? InlineString
               : t == QLatin1String("str")             ? String
               : t == QLatin1String("b")               ? Boolean
               : t == QLatin1String("d")               ? IsoDate
                                                       : Error;
        // Without a usable style index the cell takes the first cell format.
        if (!smallNumber(attributes.value(QLatin1String("s")), &xf))
            xf = 0;
        // The cell's children set these again as they open, so nothing of the previous cell may be
        // left here.
        hasFormula = hasValue = hasInline = tooLong = false;
        value.clear();
        inlineText.clear();
        // parseCellName has checked a named cell already; this catches one without a reference
        // that follows the last column.
        return cellColumn < sheetColumns;
    }

    // The parser may deliver one text in several pieces. Once a piece does not fit, later and
    // shorter ones are ignored too, so that no text with a gap in it is built.
    void append(QString *text)
    {
        if (tooLong)
            return;
        if (text->size() + xml.text().size() > maxCellText)
            tooLong = true;
        else
            text->append(xml.text());
    }

    QString numberText(double number, NumberFormatKind kind) const
    {
        // Far past any calendar: the number as it is.
        if (kind == NumberFormatKind::Number || !(std::fabs(number) < 1e7))
            return sheetValueText::number(number);
        // Rounding to whole seconds comes before the split into day and time, so that a carry
        // reaches the day: 1.999999 is 172799.9 seconds, rounds to 172800 and becomes day 2 at
        // 00:00:00, not day 1 at 24:00:00.
        const qint64 seconds = qint64(std::llround(number * 86400.0));
        // Division that rounds down for negative numbers too. For -1 second it gives day -1, which
        // leaves 86399 seconds, or 23:59:59; plain division would give day 0 and a negative time.
        const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
        const QTime time = QTime(0, 0).addSecs(int(seconds - days * 86400));
        switch (kind) {
        case NumberFormatKind::Date:
            // A date takes the day the number lies in, without the rounding above: 1.999999 is
            // still day 1.
            return sheetValueText::date(book.origin.addDays(qint64(std::floor(number))), dateFormat);
        case NumberFormatKind::DateTime:
            // In UTC, so that no daylight-saving gap moves the time written.
            return sheetValueText::dateTime(QDateTime(book.origin.addDays(days), time, Qt::UTC), dateFormat);
        case NumberFormatKind::Elapsed:
            // A negative span is written as the bare number. Others keep their full length, so 1.5
            // is 36 hours here but 12:00 as a time of day.
            return number < 0 ? sheetValueText::number(number) : sheetValueText::duration(seconds * 1000);
        default:
            return number < 0 ? sheetValueText::number(number) : sheetValueText::time(time);
        }
    }

    QString isoDateText(const QString &text, bool *ok) const
    {
        // A text that is no date with a time is tried as a date alone and gets midnight.
        QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        if (!moment.isValid())
            moment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        *ok = moment.isValid();
        if (!*ok)
            return QString();
        if (book.format(xf) == NumberFormatKind::Time)
            return sheetValueText::time(moment.time());
        return sheetValueText::dateTime(moment, dateFormat);
    }

    // The cell's text; empty for an empty cell; `*unread` when the cell
    // holds a value that cannot be read.
    QString text(bool *unread) const
    {
        *unread = false;
        if (hasFormula && !hasValue && !hasInline) {
            *unread = true; // no result kept: nothing recalculates it here
            return QString();
        }
        if (tooLong) {
            *unread = true;
            return QString();
        }
        // Strings return before the trimming below, so their blanks are kept, and a string of
        // blanks is still a text.
        if (type == InlineString)
            return withLineFeeds(hasInline ? inlineText : value);
        if (type == String)
            return withLineFeeds(value);
        const QString trimmed = value.trimmed();
        // Blanks alone are no value: the cell is empty.
        if (trimmed.isEmpty())
            return QString();
        // Blanks around a shared index, a boolean or a number make it unreadable. Dates are
        // exempt: isoDateText is given the trimmed text and sets `ok` anew.
        bool ok = trimmed == value;
        QString out;
        switch (type) {
        case Shared: {
            int index = -1;
            // smallNumber takes no sign, so the index cannot be negative and only its upper end
            // needs a check.
            ok = ok && smallNumber(QStringRef(&value), &index) && index < book.strings.size();
            if (ok)
                out = book.strings.at(index);
            break;
        }
        case Boolean:
            ok = ok && (value == QLatin1String("0") || value == QLatin1String("1"));
            out = sheetValueText::boolean(value == QLatin1String("1"));
            break;
        case IsoDate:
            out = isoDateText(trimmed, &ok);
            break;
        case Number: {
            bool parsed = false;
            const double number = numbers.toDouble(value, &parsed);
            // The conversion also accepts words for infinity and not-a-number, which are no cell
            // values.
            ok = ok && parsed && std::isfinite(number);
            if (ok)
                out = numberText(number, book.format(xf));
            break;
        }
        // Error cells end here: a result such as "#DIV/0!" is reported by position, not imported
        // as text.
        default:
            ok = false;
            break;
        }
        *unread = !ok;
        return ok ? out : QString();
    }

    // Wraps text with the cache of recent values. Long values are not worth a slot, and shared
    // strings share their data through the Book already. A text that was too long or a formula
    // without a result must go to text, since what was gathered of it could match a slot and pass
    // for read.
    QString sharedText(bool *unread)
    {
        const QString &raw = type == InlineString && hasInline ? inlineText : value;
        if (raw.size() > recentLength || type == Shared || tooLong || (hasFormula && !hasValue))
            return text(unread);
        Recent &slot = recent[(qHash(raw) ^ uint(type) ^ uint(xf) * 31u) % recentSlots];
        // All three parts of the key are compared, as the hash only picks the slot. The format
        // belongs to it because 45000 is one text as a number and another as a date. An unused
        // slot has format -1, which no cell has.
        if (slot.type == type && slot.xf == xf && slot.raw == raw) {
            *unread = false;
            return slot.text;
        }
        const QString made = text(unread);
        // Only readable values are kept, so a hit can clear `unread` without asking text.
        if (!*unread)
            slot = Recent{raw, type, xf, made};
        return made;
    }

    // False when the sink stops the reading.
    bool endCell(SheetCellSink *sink)
    {
        bool unread = false;
        const QString cellText = sharedText(&unread);
        // An unreadable cell is reported by its position and the reading goes on; an empty cell is
        // not passed to the sink at all.
        if (unread)
            sink->unreadCell(cellRow, cellColumn);
        else if (!cellText.isEmpty() && !sink->cell(cellRow, cellColumn, 1, cellText))
            return false;
        return true;
    }

    // Reads the tokens the data given so far holds; false on a fault or a stop.
    bool step(SheetCellSink *sink)
    {
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                // Returns without setting `stopped`, which is how addSheetData tells a fault from
                // a stop by the sink.
                return false;
            case QXmlStreamReader::StartElement: {
                Where where;
                if (open.isEmpty())
                    where = xml.name() == QLatin1String("worksheet") ? Worksheet : Other;
                else
                    where = childOf(open.last(), xml.name());
                // startCell clears the cell's flags, so it has to run before the lines below
                // record what this element is.
                if ((where == Row && !startRow()) || (where == CellElement && !startCell()))
                    return false;
                hasInline = hasInline || where == Inline;
                hasValue = hasValue || where == Value;
                hasFormula = hasFormula || where == Formula;
                open << where;
                break;
            }
            case QXmlStreamReader::EndElement:
                // The cell is complete only at its end tag, when its value, formula and inline
                // text have all been seen. The parser reports an end only for an element it has
                // begun, so `open` holds at least one here.
                if (open.last() == CellElement && !endCell(sink)) {
                    stopped = true;
                    return false;
                }
                open.removeLast();
                break;
            case QXmlStreamReader::Characters:
                // Text counts only directly inside a value or an inline text; the white space
                // between elements is passed over.
                if (!open.isEmpty() && open.last() == Value)
                    append(&value);
                else if (!open.isEmpty() && open.last() == InlineText)
                    append(&inlineText);
                break;
            default:
                break;
            }
        }
        // More data may follow the end of what was given.
        return !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    }
};

XlsxSheetReader::XlsxSheetReader(const QString &dateFormat) : dateFormat(dateFormat) {}
XlsxSheetReader::~XlsxSheetReader() = default;

bool XlsxSheetReader::addSheetData(const QByteArray &chunk, SheetCellSink *sink)
{
    // Sheet data given without a package gets an empty Book: numbers read plainly, and every
    // shared string index is out of range and unread.
    if (!book)
        book = std::make_unique<Book>();
    if (!sheet) {
        sheet = std::make_unique<Sheet>(*book, dateFormat);
        stopped = false;
    }
    // A fault or a stop is final: further chunks are refused until finishSheet or readPackage
    // drops this sheet.
    if (sheet->failed || sheet->stopped)
        return false;
    sheet->size += chunk.size();
    // Both limits are checked before the chunk reaches the parser.
    if (sheet->size > maxStreamedSize || !sheet->bounds.add(chunk)) {
        sheet->failed = true;
        return false;
    }
    sheet->xml.addData(chunk);
    const bool ok = sheet->step(sink);
    // Copied out of the sheet because readPackage still needs it once the sheet is gone.
    stopped = sheet->stopped;
    sheet->failed = !ok && !stopped;
    return ok;
}

bool XlsxSheetReader::finishSheet()
{
    if (!sheet)
        return false;
    // step lets a premature end pass, since more data may follow. No more comes now, so the same
    // error means a truncated sheet and fails here.
    const bool ok = sheet->stopped
                    || (!sheet->failed && !sheet->xml.hasError() && sheet->xml.atEnd() && sheet->open.isEmpty()
                        && sheet->size > 0);
    // The next addSheetData then begins a new sheet.
    sheet.reset();
    return ok;
}

namespace
{
// The shared strings into `strings`, each held text counted by `sheet`.
bool readSharedStrings(unzFile zip, const QString &entry, SheetCells *sheet, QVector<QString> *strings, bool *stopped)
{
    // Open elements below <si>: 1 a run, 2 a text in it or in the item,
    // 3 anything else (phonetic runs).
    QVector<quint8> open;
    int depth = 0;
    bool item = false;
    QString text;
    return streamEntry(zip, entry, [&](QXmlStreamReader &xml) {
        switch (xml.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // Depth 2 is a child of the root, where the string items stand; `open` tracks only
            // what lies below it.
            if (depth == 2) {
                item = xml.name() == QLatin1String("si");
                open.clear();
                text.clear();
            } else if (depth > 2) {
                const quint8 parent = open.isEmpty() ? 0 : open.last();
                const bool t = xml.name() == QLatin1String("t");
                // In an item, a run with a text in it pushes 1 and then 2, and the text counts. A
                // phonetic run pushes 3, and so does the text inside it, which is therefore left
                // out.
                open << quint8(parent == 0 ? (t ? 2 : xml.name() == QLatin1String("r") ? 1 : 3)
                                           : parent == 1 && t ? 2 : 3);
            }
            return true;
        case QXmlStreamReader::EndElement:
            if (depth == 2 && item) {
                // Characters were counted as they arrived, so only the overhead is added here:
                // "abc" costs 3 + 4 + 16 = 23 in all, and an empty string 4.
                const int cost = stringSlot + (text.isEmpty() ? 0 : stringHeader);
                if (!sheet->holdText(cost))
                    return false;
                // Empty items are added too, because cells name a string by its place in this
                // list.
                strings->append(withLineFeeds(text));
                text = QString();
            } else if (depth > 2) {
                open.removeLast();
            }
            --depth;
            return true;
        case QXmlStreamReader::Characters:
            if (item && !open.isEmpty() && open.last() == 2) {
                // Counted before it is appended, so a text past the limit is refused without being
                // built.
                if (!sheet->holdText(xml.text().size()))
                    return false;
                text += xml.text();
            }
            return true;
        default:
            return true;
        }
    }, stopped);
}

// The number format kind of each cell format, in order.
bool readStyles(unzFile zip, const QString &entry, QVector<NumberFormatKind> *formats)
{
    QHash<int, NumberFormatKind> codes;
    int depth = 0;
    bool inFormats = false;
    bool inCellFormats = false;
    bool past = false;
    bool stopped = false;
    const bool ok = streamEntry(zip, entry, [&](QXmlStreamReader &xml) {
        if (xml.tokenType() == QXmlStreamReader::EndElement) {
            // Back at depth 1 means that the section at depth 2 has closed, whichever it was.
            if (--depth == 1)
                inFormats = inCellFormats = false;
            return true;
        }
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            return true;
        ++depth;
        if (depth == 2) {
            inFormats = xml.name() == QLatin1String("numFmts");
            inCellFormats = xml.name() == QLatin1String("cellXfs");
            return true;
        }
        if (depth != 3)
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        int id = 0;
        const bool known = smallNumber(attributes.value(QLatin1String("numFmtId")), &id);
        if (inFormats && xml.name() == QLatin1String("numFmt") && known) {
            // The schema puts numFmts before cellXfs, so the codes are known by the time the cell
            // formats look them up.
            codes.insert(id, numberFormatKind::ofCode(attributes.value(QLatin1String("formatCode"))));
            past = codes.size() > XlsxSheetReader::maxNumberFormats;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            // A code the file gives for an id goes before the built-in meaning of that id. An xf
            // without a usable id still gets an entry, or the indexes of those after it would
            // shift.
            formats->append(!known ? NumberFormatKind::Number : codes.value(id, numberFormatKind::builtIn(id)));
            past = formats->size() > XlsxSheetReader::maxCellFormats;
        }
        return !past;
    }, &stopped);
    // Passing a limit ends the stream as a stop, which streamEntry reports as success, so `past`
    // has to be asked as well.
    return ok && !past;
}
}

bool XlsxSheetReader::readPackage(const QByteArray &package, SheetCells *cells)
{
    // Formats, strings and the date origin of an earlier package must not reach this one.
    book = std::make_unique<Book>();
    sheet.reset();
    stopped = false;
    const MemoryUnzip file(package);
    unzFile zip = file.zip();
    if (!zip)
        return false;
    QByteArray part;
    QList<QPair<QString, Relationship>> rels;
    if (!readWholeEntry(zip, QStringLiteral("_rels/.rels"), &part) || !relationships(part, &rels))
        return false;
    const QString workbook = entryOf(zip, QString(), targetOfType(rels, QLatin1String("/officeDocument")));
    QString sheetId;
    bool date1904 = false;
    if (workbook.isEmpty() || !readWholeEntry(zip, workbook, &part) || !readWorkbook(part, &sheetId, &date1904))
        return false;
    // In the 1904 date system serial 0 is the first day of that year.
    if (date1904)
        book->origin = QDate(1904, 1, 1);
    const QString folder = folderOf(workbook);
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels", and a workbook at
    // the root in "_rels/workbook.xml.rels".
    const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QLatin1String("_rels/")
                             + workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QLatin1String(".rels");
    rels.clear();
    if (!readWholeEntry(zip, relsName, &part) || !relationships(part, &rels))
        return false;
    part.clear();
    QString sheetPart;
    for (const auto &rel : qAsConst(rels))
        if (rel.first == sheetId)
            sheetPart = entryOf(zip, folder, rel.second.target);
    if (sheetPart.isEmpty())
        return false;
    // A part the relationships name must be there.
    const QString stylesTarget = targetOfType(rels, QLatin1String("/styles"));
    const QString stringsTarget = targetOfType(rels, QLatin1String("/sharedStrings"));
    const QString styles = entryOf(zip, folder, stylesTarget);
    const QString strings = entryOf(zip, folder, stringsTarget);
    if ((!stylesTarget.isEmpty() && styles.isEmpty()) || (!stringsTarget.isEmpty() && strings.isEmpty()))
        return false;
    // Styles and strings are read before the sheet because each cell is turned into text as soon
    // as it ends. A workbook may lack either part.
    if (!styles.isEmpty() && !readStyles(zip, styles, &book->formats))
        return false;
    if (!strings.isEmpty()) {
        const bool read = readSharedStrings(zip, strings, cells, &book->strings, &stopped);
        // When the strings alone pass the text limit, the sheet is not read. The answer is true
        // all the same: the refusal stands in `cells`, where the caller looks for it.
        if (stopped || !read)
            return stopped;
    }
    const bool read = readEntry(zip, sheetPart, maxStreamedSize, EntryName::AnyCase,
                                [this, cells](const QByteArray &chunk) { return addSheetData(chunk, cells); });
    if (stopped) {
        sheet.reset();
        return true;
    }
    // finishSheet stands first so that it runs, and drops the sheet, even when the entry did not
    // read whole.
    return finishSheet() && read;
}

// "AB12" gives 1 * 26 + 2 = 28 and 12, stored zero-based as column 27 and row 11. The outputs are
// written only on success.
bool XlsxSheetReader::parseCellName(QStringView name, int *row, int *column)
{
    int i = 0;
    int c = 0;
    // At most four letters are taken here and at most seven digits below, which keeps both numbers
    // well within an int. A fifth letter fails as a digit.
    for (; i < name.size() && i < 4; ++i) {
        const QChar letter = QChar(name.at(i)).toUpper();
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
            break;
        c = c * 26 + (letter.unicode() - 'A' + 1);
    }
    if (i == 0 || c > sheetColumns || i == name.size() || name.size() - i > 7)
        return false;
    int r = 0;
    for (int j = i; j < name.size(); ++j) {
        const QChar digit = name.at(j);
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return false;
        r = r * 10 + (digit.unicode() - '0');
    }
    if (r < 1 || r > sheetRows)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}
