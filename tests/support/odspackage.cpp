/*
 * Makes small OpenDocument spreadsheets in memory from the inside out: cells go into rows, content
 * wraps the rows in a document, and withContent zips that and returns the archive's bytes. The
 * pieces are joined as they stand, without escaping, so callers must pass well-formed XML.
 */
#include "tests/support/odspackage.h"

#include "tests/support/zipbuilder.h"

#include <QFile>
#include <QTemporaryDir>

QByteArray OdsPackage::bytes(const QByteArray &cells)
{
    return withRows("<table:table-row>" + cells + "</table:table-row>");
}

QByteArray OdsPackage::withRows(const QByteArray &rows, const QByteArray &more)
{
    return withContent(content(rows, more));
}

// `before` lands ahead of the body, `more` behind the first table but still inside the
// spreadsheet, where further tables belong.
QByteArray OdsPackage::content(const QByteArray &rows, const QByteArray &more, const QByteArray &before)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
           + before + "<office:body><office:spreadsheet><table:table table:name=\"One\">" + rows + "</table:table>" + more
           + "</office:spreadsheet></office:body></office:document-content>";
}

QByteArray OdsPackage::withContent(const QByteArray &xml, const QByteArray &entry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.ods"));
    QFile file(path);
    // Checked left to right, so the file is opened only once it is written; any failure gives an
    // empty array. The mimetype goes in first, as the format wants it.
    if (!dir.isValid()
        || !ZipBuilder().add("mimetype", "application/vnd.oasis.opendocument.spreadsheet").add(entry, xml).write(path)
        || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray OdsPackage::textCell(const QByteArray &paragraph)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + paragraph + "</text:p></table:table-cell>";
}

QByteArray OdsPackage::numberCell(double value, int repeat)
{
    // Six significant digits are kept: 1234567 becomes 1.23457e+06, in the value and in the shown
    // text alike.
    const QByteArray number = QByteArray::number(value);
    // A repeat of 3 writes one element that stands for three equal cells; 1 or less writes a plain
    // cell.
    const QByteArray repeated =
        repeat > 1 ? " table:number-columns-repeated=\"" + QByteArray::number(repeat) + "\"" : QByteArray();
    return "<table:table-cell" + repeated + " office:value-type=\"float\" office:value=\"" + number + "\"><text:p>"
           + number + "</text:p></table:table-cell>";
}

QByteArray OdsPackage::row(const QByteArray &cells, int repeat)
{
    // The same rule for rows: the cells are written once, however often the row repeats.
    const QByteArray repeated =
        repeat > 1 ? " table:number-rows-repeated=\"" + QByteArray::number(repeat) + "\"" : QByteArray();
    return "<table:table-row" + repeated + ">" + cells + "</table:table-row>";
}
