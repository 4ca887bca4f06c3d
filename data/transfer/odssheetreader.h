#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class SheetCellSink;

// The first table of an ".ods" package, read streaming from its
// "content.xml" by the program's own XML reader: every cell as its value type
// says (see sheetValueText), texts with their paragraphs joined by a line
// feed and their spaces, tabs and line breaks as written, formulas by the
// result the file keeps, covered (merged) cells keeping their columns, and
// repeated cells and rows as often as they stand. Nothing but the first
// table is kept; a document type declaration is refused, so no entity is
// expanded.
class OdsSheetReader
{
public:
    // Dates are written in this format (the program's date format).
    explicit OdsSheetReader(const QString &dateFormat);
    ~OdsSheetReader();
    OdsSheetReader(const OdsSheetReader &) = delete;
    OdsSheetReader &operator=(const OdsSheetReader &) = delete;

    // Reads the package's (its bytes) first table into `sink`; false when
    // the package has no content, it is no well-formed XML or a repeat count
    // is no whole number within the sheet. True when the sink stopped the
    // reading (see stoppedBySink).
    bool readPackage(const QByteArray &package, SheetCellSink *sink);

    // The content's XML in pieces, as they are unpacked; false once it failed.
    bool addData(const QByteArray &chunk, SheetCellSink *sink);
    // Ends the content; false when it failed or is incomplete.
    bool finish();

    // Whether the sink answered false, so that the rest was not read.
    bool stoppedBySink() const;

private:
    struct Content;
    std::unique_ptr<Content> content;
    QString dateFormat;
};
