#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A minimal ".xlsx" package written by hand around one sheet's XML, for the
// shapes a producer library cannot be made to write (inline rich text,
// cells without references, hostile relationships).
struct XlsxPackage {
    QByteArray sheetXml;
    // The workbook's relationship to its first sheet, and where the sheet's
    // bytes are stored in the archive.
    QByteArray sheetTarget = "worksheets/sheet1.xml";
    QByteArray sheetTargetMode; // "External": the sheet lies outside the package
    QByteArray sheetEntry = "xl/worksheets/sheet1.xml";
    // The workbook's styles part, "xl/styles.xml"; none when empty.
    QByteArray stylesXml;
    // The workbook's shared strings, "xl/sharedStrings.xml", and the
    // workbook's relationship to them; none when empty.
    QByteArray sharedStringsXml;
    QByteArray sharedStringsTarget = "sharedStrings.xml";
    QByteArray sharedStringsEntry = "xl/sharedStrings.xml";
    // What the workbook's <workbookPr/> says ("<workbookPr date1904=\"1\"/>").
    QByteArray workbookPr;
    // Sheets after the first, each its worksheet's XML.
    QList<QByteArray> laterSheets;
    // Entries written before all others, as name and bytes.
    QList<QPair<QByteArray, QByteArray>> firstEntries;

    explicit XlsxPackage(const QByteArray &sheetXml) : sheetXml(sheetXml) {}
    // The archive's bytes, or an empty array when it could not be written.
    QByteArray bytes() const;
    bool write(const QString &path) const;

    // A worksheet holding the given rows of <sheetData>.
    static QByteArray sheet(const QByteArray &rows);
    // A cell of an inline string: `content` is what its <is> element holds.
    static QByteArray inlineCell(const QByteArray &ref, const QByteArray &content);
    // `levels` elements of a kind no file knows, each inside the one before:
    // what a hostile file nests without end.
    static QByteArray nested(int levels);
    // A shared-strings part of the given <si> items, and an item of a text.
    static QByteArray sharedStrings(const QByteArray &items);
    static QByteArray sharedString(const QByteArray &text);
};
