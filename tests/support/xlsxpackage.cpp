/*
 * Assembles the parts of a small spreadsheet archive as raw bytes and hands them to ZipBuilder.
 * The static helpers make fragments that a caller nests by hand, such as an inlineCell inside the
 * rows passed to sheet. write turns the struct's fields into relationships and archive entries,
 * and bytes runs write on a temporary file and reads the result back. Text is pasted in as given,
 * without escaping or cross-checks, so a caller can produce malformed markup or relationships that
 * lead nowhere.
 */
#include "tests/support/xlsxpackage.h"

#include "tests/support/zipbuilder.h"

#include <QFile>
#include <QTemporaryDir>

QByteArray XlsxPackage::sheet(const QByteArray &rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheetData>"
           + rows + "</sheetData></worksheet>";
}

QByteArray XlsxPackage::inlineCell(const QByteArray &ref, const QByteArray &content)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is>" + content + "</is></c>";
}

// With levels 2 this gives two opening tags followed by two closing ones, so the text stays well
// formed at any depth. Zero gives an empty array.
QByteArray XlsxPackage::nested(int levels)
{
    return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
}

QByteArray XlsxPackage::sharedStrings(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>";
}

// The text goes in unescaped, so an ampersand or a less-than sign has to arrive as an entity.
// Cells name a shared string by its zero-based position, so the order in which items are joined
// decides their numbers.
QByteArray XlsxPackage::sharedString(const QByteArray &text)
{
    return "<si><t>" + text + "</t></si>";
}

bool XlsxPackage::write(const QString &path) const
{
    // The leading space belongs to the value, because it is pasted directly after the closing
    // quote of Target. With an empty field the whole attribute is left out.
    const QByteArray mode = sheetTargetMode.isEmpty() ? QByteArray() : " TargetMode=\"" + sheetTargetMode + "\"";
    // This relationship and the archive entry further down hang on the same test, so both are
    // present or both absent.
    const QByteArray styles = stylesXml.isEmpty()
                                  ? QByteArray()
                                  : "<Relationship Id=\"rId8\" "
                                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                                    "Target=\"styles.xml\"/>";
    // The target is relative to the workbook's folder, so the default resolves to the default
    // entry under xl. Being separate fields, target and entry can also be made to disagree.
    const QByteArray strings = sharedStringsXml.isEmpty()
                                   ? QByteArray()
                                   : "<Relationship Id=\"rId9\" "
                                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                                     "Target=\"" + sharedStringsTarget + "\"/>";
    ZipBuilder zip;
    // Entries land in the archive in the order they are added. A name repeated by a later part is
    // not replaced: the archive then holds both.
    for (const auto &entry : firstEntries)
        zip.add(entry.first, entry.second);
    if (!stylesXml.isEmpty())
        zip.add("xl/styles.xml", stylesXml);
    if (!sharedStringsXml.isEmpty())
        zip.add(sharedStringsEntry, sharedStringsXml);
    QByteArray sheets = "<sheet name=\"First\" sheetId=\"1\" r:id=\"rId7\"/>";
    QByteArray sheetRels;
    for (int i = 0; i < laterSheets.size(); ++i) {
        // Numbering starts at 2 because the first sheet has sheetId 1. For i = 0 this gives sheet
        // S2, relationship rIdS2 and part later2.xml; the name in the sheet list, the relationship
        // and the entry must keep using the same n.
        const QByteArray n = QByteArray::number(i + 2);
        sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rIdS" + n + "\"/>";
        sheetRels += "<Relationship Id=\"rIdS" + n
                     + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                       "Target=\"worksheets/later" + n + ".xml\"/>";
        zip.add("xl/worksheets/later" + n + ".xml", laterSheets.at(i));
    }
    // sheetEntry serves twice: with a leading slash as the part name in the content types, and
    // without it as the archive entry name.
    return zip
        .add("[Content_Types].xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/" + sheetEntry + "\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "</Types>")
        .add("_rels/.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>")
        .add("xl/workbook.xml",
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">")
                 + workbookPr + "<sheets>" + sheets + "</sheets></workbook>")
        .add("xl/_rels/workbook.xml.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId7\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
             "Target=\"" + sheetTarget + "\"" + mode + "/>" + styles + strings + sheetRels + "</Relationships>")
        .add(sheetEntry, sheetXml)
        .write(path);
}

QByteArray XlsxPackage::bytes() const
{
    // The directory is removed with its contents when this goes out of scope, which happens after
    // the return value has been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.xlsx"));
    QFile file(path);
    // The order of the tests matters: the file is opened only once write has finished and closed
    // the archive at that path.
    if (!dir.isValid() || !write(path) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
