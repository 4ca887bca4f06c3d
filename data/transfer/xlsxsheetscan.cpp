/*
 * Follows a package's relationships from its root to the workbook and on to the first sheet, then
 * streams that sheet's XML through a small state machine that notes where values stand and keeps
 * the inline strings. The parts on the way are read whole and walked by one shared element
 * visitor; the sheet goes chunk by chunk past a size limit and a bounds check before the XML
 * reader gets it. Parse state is created with the first chunk and dropped when the sheet is
 * finished, while the results gather in the object's lists. Finishing is what decides whether they
 * stand, so it has to follow the last chunk.
 */
#include "data/transfer/xlsxsheetscan.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/xmlbounds.h"

#include <unzip.h>

#include <QUrl>
#include <QXmlStreamReader>

#include <functional>

namespace
{
constexpr int maxRows = 1048576;
// As a one-based number, 16384 is the column XFD.
constexpr int maxColumns = 16384;

// The buffer is emptied first because readPackage uses one for several parts, so its old content
// is gone even when this read fails.
bool readWholeEntry(unzFile zip, const QString &name, QByteArray *bytes)
{
    bytes->clear();
    return readEntry(zip, name, XlsxSheetScan::maxPartSize, EntryName::AnyCase, [bytes](const QByteArray &chunk) {
        bytes->append(chunk);
        return true;
    });
}

// A part name from a relationship's target, as the package's entry name:
// relative to `folder` unless it starts with "/", never above the root.
QString partName(const QString &folder, const QString &target)
{
    // Decoding comes before the split, so an encoded ".." is resolved like a plain one. With
    // folder "xl", "worksheets/s.xml" gives "xl/worksheets/s.xml" and "../s.xml" gives "s.xml",
    // while "../../s.xml" would leave the package and gives an empty name, which callers take as
    // no target.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = decoded.startsWith(QLatin1Char('/')) ? decoded : folder + QLatin1Char('/') + decoded;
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

// "xl/workbook.xml" gives "xl"; a part at the package's root gives an empty folder.
QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Visits the start elements of a whole part with their depth (the root is
// 0); false when the part is no well-formed XML or declares a document type.
bool eachElement(const QByteArray &bytes, const std::function<bool(QXmlStreamReader &, int)> &visit)
{
    // The bounds are checked over all bytes before the reader sees the first one.
    if (!XmlBounds::within(bytes))
        return false;
    QXmlStreamReader xml(bytes);
    // Starts at -1 so that the increment before the first visit makes the root 0.
    int depth = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            // A visitor answers false to end the walk once it has what it wants. The rest of the
            // part is then not parsed, so a fault behind that point does not count.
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

// The target of the relationship that `accept` picks, as a part name.
QString relationshipTarget(const QByteArray &rels, const QString &folder,
                           const std::function<bool(const QXmlStreamAttributes &)> &accept)
{
    QString target;
    const bool ok = eachElement(rels, [&](QXmlStreamReader &xml, int depth) {
        if (depth != 1 || xml.name() != QLatin1String("Relationship"))
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!accept(attributes))
            return true;
        // An external target ends the search too but leaves the name empty, which callers cannot
        // tell from a missing relationship.
        if (attributes.value(QLatin1String("TargetMode")) != QLatin1String("External"))
            target = partName(folder, attributes.value(QLatin1String("Target")).toString());
        return false;
    });
    return ok ? target : QString();
}

// The parts that every relationship of `type` names, each as its target
// reads decoded and as it stands: a reader that takes the other reading
// still finds its part here.
QStringList relationshipTargets(const QByteArray &rels, const QString &folder, QLatin1String type)
{
    QStringList targets;
    const bool ok = eachElement(rels, [&](QXmlStreamReader &xml, int depth) {
        if (depth != 1 || xml.name() != QLatin1String("Relationship"))
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.value(QLatin1String("Type")).endsWith(type)
            || attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            return true;
        const QString target = attributes.value(QLatin1String("Target")).toString();
        // A target "a%20b.xml" is listed as "a b.xml" and, with its percent sign escaped before
        // decoding, as "a%20b.xml". Without a percent sign both readings are equal and the second
        // is dropped as a duplicate.
        for (const QString &name : {partName(folder, target), partName(folder, QString(target).replace(QLatin1Char('%'), QLatin1String("%25")))})
            if (!name.isEmpty() && !targets.contains(name))
                targets << name;
        return true;
    });
    return ok ? targets : QStringList();
}

// The relationship id of the workbook's first sheet.
QString firstSheetId(const QByteArray &workbook)
{
    QString id;
    int sheetsDepth = -1;
    const bool ok = eachElement(workbook, [&](QXmlStreamReader &xml, int depth) {
        if (depth == 1 && xml.name() == QLatin1String("sheets")) {
            sheetsDepth = depth;
            return true;
        }
        if (sheetsDepth < 0 || depth != sheetsDepth + 1 || xml.name() != QLatin1String("sheet"))
            return true;
        // The id is the attribute with a namespace, whichever prefix the file binds to it; a plain
        // "id" does not count. Only the first sheet element is looked at, so one without such an
        // id leaves the result empty.
        for (const QXmlStreamAttribute &attribute : xml.attributes())
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        return false;
    });
    return ok ? id : QString();
}
}

// Where the scan stands in the sheet's XML: the kinds of the open elements.
struct XlsxSheetScan::Sheet {
    enum Where : quint8 { Worksheet, SheetData, Row, CellElement, Value, Inline, Run, InlineText, Other };

    // Sees every byte before the reader does: the reader's element stack
    // and a tag's attributes never outgrow a few times the bytes given.
    XmlBounds bounds;
    QXmlStreamReader xml;
    // One entry for each open element, innermost last; what an element means depends only on its
    // parent's entry.
    QVector<Where> open;
    qint64 size = 0;
    bool failed = false;
    // The last row and column seen, from 0; -1 stands before the first, so an element without a
    // reference can simply take the next one.
    int row = -1;
    int column = -1;
    // The cell being read.
    Cell cell;
    bool inlineType = false;
    bool hasValue = false;
    bool hasInline = false;
    bool tooLong = false;
    QString text;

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
            // An "is" element counts only in a cell typed as an inline string; elsewhere it and
            // its text are passed over.
            return inlineType && name == QLatin1String("is") ? Inline : Other;
        case Inline:
            if (name == QLatin1String("t"))
                return InlineText;
            // Phonetic runs are a reading aid, not part of the text.
            return name == QLatin1String("r") ? Run : Other;
        case Run:
            return name == QLatin1String("t") ? InlineText : Other;
        // Children of Other are Other as well, so a whole unknown subtree is skipped even if names
        // inside it match.
        default:
            return Other;
        }
    }

    // A row without a number follows the one before: after r="5" (index 4) it gets index 5. The
    // final check is for this path, since a written number has been checked already.
    bool startRow()
    {
        const QStringRef r = xml.attributes().value(QLatin1String("r"));
        if (r.isEmpty()) {
            ++row;
        } else {
            bool ok = false;
            const int number = r.toInt(&ok);
            if (!ok || number < 1 || number > maxRows)
                return false;
            row = number - 1;
        }
        column = -1;
        return row < maxRows;
    }

    // A cell without a reference takes the column after the last one, so after C2 it gets index 3,
    // column D. A written reference gives the cell's row as well, whatever the enclosing row
    // element says.
    bool startCell()
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringRef r = attributes.value(QLatin1String("r"));
        if (r.isEmpty()) {
            cell.row = qMax(row, 0);
            cell.column = column + 1;
        } else if (!parseCellName(r, &cell)) {
            return false;
        }
        column = cell.column;
        inlineType = attributes.value(QLatin1String("t")) == QLatin1String("inlineStr");
        // These belong to one cell and must be reset here, or a value would carry over into the
        // next cell.
        hasValue = hasInline = tooLong = false;
        text.clear();
        return cell.column < maxColumns;
    }

    // One text can arrive as several tokens, and a rich string has several runs, so the flag
    // accumulates and the pieces are joined: runs "ab" and "c" make "abc".
    void characters(Where where)
    {
        if (where == Value) {
            // Blanks alone are no value: the cell is empty.
            hasValue = hasValue || !xml.text().trimmed().isEmpty();
        } else if (where == InlineText && !tooLong) {
            if (text.size() + xml.text().size() > maxCellText)
                tooLong = true;
            else
                text += xml.text();
        }
    }

    // A text over the limit is listed both as valued and as unread, and its partial text is not
    // handed out. An empty inline string counts as no value.
    void endCell(XlsxSheetScan &scan)
    {
        if (inlineType && hasInline) {
            if (tooLong) {
                scan.valued << cell;
                scan.unread << cell;
            } else if (!text.isEmpty()) {
                scan.valued << cell;
                scan.inlines << Text{cell, text};
            }
        } else if (hasValue) {
            scan.valued << cell;
        }
    }

    // Reads the tokens the data given so far holds; false on a fault.
    bool step(XlsxSheetScan &scan)
    {
        // Running out of data ends this loop with a premature-end error; the reader goes on from
        // the same place once more data is added, with the open elements kept here.
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                return false;
            case QXmlStreamReader::StartElement: {
                Where where;
                if (open.isEmpty())
                    where = xml.name() == QLatin1String("worksheet") ? Worksheet : Other;
                else
                    where = childOf(open.last(), xml.name());
                if ((where == Row && !startRow()) || (where == CellElement && !startCell()))
                    return false;
                hasInline = hasInline || where == Inline;
                open << where;
                break;
            }
            case QXmlStreamReader::EndElement:
                // The cell is closed while its entry is still on the stack; the reader reports an
                // end only for an element it has started, so the stack is not empty.
                if (open.last() == CellElement)
                    endCell(scan);
                open.removeLast();
                break;
            case QXmlStreamReader::Characters:
                if (!open.isEmpty())
                    characters(open.last());
                break;
            default:
                break;
            }
        }
        // More data may follow the end of what was given.
        return !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    }
};

XlsxSheetScan::XlsxSheetScan() = default;
XlsxSheetScan::~XlsxSheetScan() = default;

void XlsxSheetScan::clear()
{
    sheet.reset();
    inlines.clear();
    valued.clear();
    unread.clear();
    strings.clear();
}

// The first chunk after a finished sheet starts a new one and drops all earlier results. A failure
// sticks: later chunks are refused until the sheet is finished or cleared.
bool XlsxSheetScan::addSheetData(const QByteArray &chunk)
{
    if (!sheet) {
        clear();
        sheet = std::make_unique<Sheet>();
    }
    if (sheet->failed)
        return false;
    sheet->size += chunk.size();
    if (sheet->size > maxSheetSize) {
        sheet->failed = true;
        return false;
    }
    // The bounds must pass before the reader is given the chunk, as they are what keeps its memory
    // in proportion.
    if (!sheet->bounds.add(chunk)) {
        sheet->failed = true;
        return false;
    }
    sheet->xml.addData(chunk);
    sheet->failed = !sheet->step(*this);
    return !sheet->failed;
}

bool XlsxSheetScan::finishSheet()
{
    if (!sheet)
        return false;
    // A premature end, which is fine between chunks, is an error here, so a sheet cut off in the
    // middle is refused.
    const bool ok = !sheet->failed && !sheet->xml.hasError() && sheet->xml.atEnd() && sheet->open.isEmpty()
                    && sheet->size > 0;
    sheet.reset();
    if (!ok)
        clear();
    return ok;
}

bool XlsxSheetScan::readPackage(const QByteArray &package)
{
    clear();
    const MemoryUnzip file(package);
    unzFile zip = file.zip();
    if (!zip)
        return false;
    QByteArray part;
    if (!readWholeEntry(zip, QStringLiteral("_rels/.rels"), &part))
        return false;
    // Only the end of the type is compared, so the strict and the transitional form of the format,
    // whose types begin differently, both match.
    const QString workbook = relationshipTarget(part, QString(), [](const QXmlStreamAttributes &attributes) {
        return attributes.value(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument"));
    });
    if (workbook.isEmpty() || !readWholeEntry(zip, workbook, &part))
        return false;
    const QString id = firstSheetId(part);
    const QString folder = folderOf(workbook);
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels", and a workbook at
    // the root in "_rels/workbook.xml.rels".
    const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QLatin1String("_rels/")
                         + workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QLatin1String(".rels");
    if (id.isEmpty() || !readWholeEntry(zip, rels, &part))
        return false;
    const QStringList sharedStrings = relationshipTargets(part, folder, QLatin1String("/sharedStrings"));
    const QString sheetPart = relationshipTarget(part, folder, [&id](const QXmlStreamAttributes &attributes) {
        return attributes.value(QLatin1String("Id")) == id;
    });
    // Everything needed is taken out by now, so the buffer is released before the large sheet is
    // unpacked.
    part.clear();
    if (sheetPart.isEmpty())
        return false;
    const bool read = readEntry(zip, sheetPart, maxSheetSize, EntryName::AnyCase,
                                [this](const QByteArray &chunk) { return addSheetData(chunk); });
    if (!read) {
        clear();
        return false;
    }
    if (!finishSheet())
        return false;
    // Set only now, because the first chunk of the sheet clears all results, this list included.
    strings = sharedStrings;
    return true;
}

QString XlsxSheetScan::cellName(const Cell &cell)
{
    QString letters;
    // Letters count in base 26 without a zero, hence the minus one at each step: index 27 is
    // number 28, which gives "B", then 1, which gives "A", so "AB".
    for (int column = cell.column + 1; column > 0; column = (column - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (column - 1) % 26)));
    return letters + QString::number(cell.row + 1);
}

bool XlsxSheetScan::parseCellName(QStringView name, Cell *cell)
{
    int i = 0;
    int column = 0;
    // Letters of either case are taken. Stopping at four is enough, since even "AAAA" is past the
    // last column, and it keeps the number small.
    for (; i < name.size() && i < 4; ++i) {
        const QChar c = name.at(i).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    // There must be letters, then one to seven digits; seven are enough for the last row and
    // cannot overflow an int. "AB12" gives row 11 and column 27, while "$A$1", "A" and "12" are
    // refused. The cell is written only on success.
    if (i == 0 || column > maxColumns || i == name.size() || name.size() - i > 7)
        return false;
    int row = 0;
    for (int j = i; j < name.size(); ++j) {
        const QChar c = name.at(j);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        row = row * 10 + (c.unicode() - '0');
    }
    if (row < 1 || row > maxRows)
        return false;
    cell->row = row - 1;
    cell->column = column - 1;
    return true;
}
