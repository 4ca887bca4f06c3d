// The ".ods" reader: every cell of the first table as its type says, repeats
// and covered cells in their places, the rest of the document not read, and
// the shapes a file may not take refused.
#include "data/transfer/odssheetreader.h"
#include "data/transfer/workbookconversion.h"
#include "tests/support/data/recordingsheetsink.h"
#include "tests/support/odspackage.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Date cells are expected in this form, with the time of day added behind it when there is one.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// Attributes and content are pasted in unescaped, so callers write &quot; and &amp; themselves and
// can also build cells that are wrong on purpose.
QByteArray cell(const QByteArray &attributes, const QByteArray &inside = QByteArray())
{
    return "<table:table-cell " + attributes + ">" + inside + "</table:table-cell>";
}

QByteArray text(const QByteArray &paragraph) { return OdsPackage::textCell(paragraph); }

// A cell without type or content, which is expected to move the column on and give no event.
QByteArray empty(int repeat)
{
    return "<table:table-cell table:number-columns-repeated=\"" + QByteArray::number(repeat) + "\"/>";
}

QByteArray row(const QByteArray &cells, int repeat = 1) { return OdsPackage::row(cells, repeat); }

// What the reader gives for `bytes`, saved in `dir` as `name` and written
// anew by the office as ".ods"; a line saying what failed when it could not.
QStringList officeCopyEvents(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString source = dir.filePath(name);
    QFile file(source);
    // A short write counts as a failure too, as the office would otherwise convert half a
    // document.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {QStringLiteral("not written")};
    // Closed before the conversion, so that buffered bytes are on disk when the other program
    // opens the file.
    file.close();
    const QString converted =
        workbookConversion::convert(source, dir.filePath(name + QStringLiteral(".out")), QStringLiteral("ods"), 600000);
    QFile ods(converted);
    // An empty path means that the conversion failed. The failure is returned as the single event,
    // so the caller's comparison prints which step went wrong.
    if (converted.isEmpty() || !ods.open(QIODevice::ReadOnly))
        return {QStringLiteral("the office did not convert ") + name};
    RecordingSheetSink sink;
    OdsSheetReader reader(dateFormat);
    if (!reader.readPackage(ods.readAll(), &sink))
        return {QStringLiteral("not read")};
    return sink.events;
}

}

class tst_OdsSheetReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the others.
    void initTestCase();
    void cellsAsTheirTypeSays_data();
    void cellsAsTheirTypeSays();
    void refusedShapes_data();
    void refusedShapes();
    void onlyTheFirstTableIsRead();
    void theSinkStopsTheReading();
    void contentInPiecesReadsAsWhole();
    void largeInputsReadOrStopped_data();
    void largeInputsReadOrStopped();
    void officeWrittenCellsReadAsTheOfficeHoldsThem();
};

// From here on a default-made QLocale is the C one, so the expected texts don't hang on the
// computer's own settings.
void tst_OdsSheetReader::initTestCase() { QLocale::setDefault(QLocale::c()); }

// Expected events are lines of text with rows and columns counted from 0. "cell 0 1 x3 7" is the
// value 7 in row 0, from column 1 on, three columns wide. "repeat 0 4" says that row 0 stands four
// times in all, "unread" names a cell whose value could not be read, and "past" counts rows beyond
// the sheet.
void tst_OdsSheetReader::cellsAsTheirTypeSays_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("events");

    const auto one = [](const QByteArray &c) { return row(c); };
    // The value comes from the attribute, not from the shown text, which is rounded and written in
    // the language of its author.
    QTest::newRow("float") << one(cell("office:value-type=\"float\" office:value=\"12.5\"", "<text:p>12,50</text:p>"))
                           << QStringList{"cell 0 0 x1 12.5"};
    // A percentage stays the fraction it is stored as and is not multiplied by 100.
    QTest::newRow("percentage") << one(cell("office:value-type=\"percentage\" office:value=\"0.125\"", "<text:p>12.5%</text:p>"))
                                << QStringList{"cell 0 0 x1 0.125"};
    QTest::newRow("currency")
        << one(cell("office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"-1234.5\"", "<text:p>-1.234,50 €</text:p>"))
        << QStringList{"cell 0 0 x1 -1234.5"};
    QTest::newRow("booleans") << one(cell("office:value-type=\"boolean\" office:boolean-value=\"true\"")
                                     + cell("office:value-type=\"boolean\" office:boolean-value=\"false\""))
                              << QStringList{"cell 0 0 x1 TRUE", "cell 0 1 x1 FALSE"};
    // A time of midnight is left out, as if the cell held just a day. Seconds appear when they are
    // not zero, and fractions of a second are dropped. On 31.03.2024 central European clocks skip
    // the hour from 02:00, so 02:30:07 survives there only if no conversion through local time
    // takes place.
    QTest::newRow("dates") << one(cell("office:value-type=\"date\" office:date-value=\"2024-03-05\"")
                                  + cell("office:value-type=\"date\" office:date-value=\"2024-03-05T09:05:00\"")
                                  + cell("office:value-type=\"date\" office:date-value=\"2024-03-05T00:00:00\"")
                                  + cell("office:value-type=\"date\" office:date-value=\"2024-03-31T02:30:07.25\""))
                           << QStringList{"cell 0 0 x1 05.03.2024", "cell 0 1 x1 05.03.2024 09:05",
                                          "cell 0 2 x1 05.03.2024", "cell 0 3 x1 31.03.2024 02:30:07"};
    // Unlike in dates, a fraction here is rounded: 09:04:59.9999 becomes 09:05. Hours run on past
    // 24 and days are added to them, so one day and two hours give 26.
    QTest::newRow("times") << one(cell("office:value-type=\"time\" office:time-value=\"PT09H05M00S\"")
                                  + cell("office:value-type=\"time\" office:time-value=\"PT12H00M30S\"")
                                  + cell("office:value-type=\"time\" office:time-value=\"PT09H04M59.9999S\"")
                                  + cell("office:value-type=\"time\" office:time-value=\"PT25H30M00S\"")
                                  + cell("office:value-type=\"time\" office:time-value=\"P1DT02H00M05S\""))
                           << QStringList{"cell 0 0 x1 09:05", "cell 0 1 x1 12:00:30", "cell 0 2 x1 09:05",
                                          "cell 0 3 x1 25:30", "cell 0 4 x1 26:00:05"};
    // A heading counts as a paragraph. Paragraphs are joined by line feeds, so the empty last one
    // leaves a line feed at the end.
    QTest::newRow("paragraphs") << one(cell("office:value-type=\"string\"", "<text:p>line1</text:p><text:h>line2</text:h><text:p/>"))
                                << QStringList{"cell 0 0 x1 line1\nline2\n"};
    // The element stands for one space unless text:c gives a count, and a count that is no number
    // is taken as one. In the first cell a plain space and the element together make two.
    QTest::newRow("spaces, tabs, breaks")
        << one(text("two <text:s/>spaces") + text("<text:s text:c=\"3\"/>lead") + text("a<text:tab/>b<text:line-break/>c")
               + text("<text:s text:c=\"x\"/>one"))
        << QStringList{"cell 0 0 x1 two  spaces", "cell 0 1 x1    lead", "cell 0 2 x1 a\tb\nc", "cell 0 3 x1  one"};
    QTest::newRow("spans and links")
        << one(text("<text:span text:style-name=\"T1\">bold</text:span> and <text:a>link<text:span>ed</text:span></text:a>"))
        << QStringList{"cell 0 0 x1 bold and linked"};
    QTest::newRow("raw white space kept") << one(text("  a  \n  b")) << QStringList{"cell 0 0 x1   a  \n  b"};
    // Just the paragraphs that are direct children of the cell make up its text. The inline
    // annotation shows that its content must also be left out in the middle of such a paragraph,
    // without ending it.
    QTest::newRow("annotation, shape and list are not the text")
        << one(cell("office:value-type=\"string\"",
                    "<office:annotation><text:p>note</text:p></office:annotation><text:p>shown<office:annotation>"
                    "<text:p>inline note</text:p></office:annotation></text:p>"
                    "<draw:frame xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><draw:text-box>"
                    "<text:p>shape</text:p></draw:text-box></draw:frame>"
                    "<text:list><text:list-item><text:p>item</text:p></text:list-item></text:list>"))
        << QStringList{"cell 0 0 x1 shown"};
    QTest::newRow("string value wins") << one(cell("office:value-type=\"string\" office:string-value=\"kept\"", "<text:p>shown</text:p>"))
                                       << QStringList{"cell 0 0 x1 kept"};
    QTest::newRow("no type: the paragraphs") << one(cell("", "<text:p>plain</text:p>")) << QStringList{"cell 0 0 x1 plain"};
    // Three cells give no event but still take their columns, so x stands in column 3.
    QTest::newRow("empty texts and void are no cells")
        << one(cell("office:value-type=\"string\"", "<text:p/>") + cell("office:value-type=\"void\"") + cell("") + text("x"))
        << QStringList{"cell 0 3 x1 x"};
    // The formula itself is ignored; its stored result is read by type like any other value.
    QTest::newRow("formula results")
        << one(cell("table:formula=\"of:=1+1\" office:value-type=\"float\" office:value=\"2\"", "<text:p>2</text:p>")
               + cell("table:formula=\"of:=&quot;a&quot;&amp;&quot;b&quot;\" office:value-type=\"string\"", "<text:p>a<text:s/>b</text:p>")
               + cell("table:formula=\"of:=T(1)\" office:value-type=\"string\" office:string-value=\"sv\"")
               + cell("table:formula=\"of:=TRUE()\" office:value-type=\"boolean\" office:boolean-value=\"true\""))
        << QStringList{"cell 0 0 x1 2", "cell 0 1 x1 a b", "cell 0 2 x1 sv", "cell 0 3 x1 TRUE"};
    // A repeated row is sent once and then followed by its count. The count includes the first
    // time, so the next row is number 4.
    QTest::newRow("repeats across and down")
        << row(text("a") + OdsPackage::numberCell(7, 3), 4) + row(text("next"))
        << QStringList{"cell 0 0 x1 a", "cell 0 1 x3 7", "repeat 0 4", "cell 4 0 x1 next"};
    // Row 0 and a thousand empty rows put y in row 1001. Only the row number may grow; a thousand
    // times 16,384 cells must not be walked through.
    QTest::newRow("empty cells and rows only advance")
        << row(empty(5) + text("x")) + row(empty(16384), 1000) + row(text("y"))
        << QStringList{"cell 0 5 x1 x", "cell 1001 0 x1 y"};
    // The span doesn't move the column by itself; the covered cell that follows does. B stands in
    // column 1, the covered cell takes column 2 and D starts in column 3.
    QTest::newRow("merged cell, then a repeated one")
        << one(text("A") + cell("table:number-columns-spanned=\"2\" office:value-type=\"string\"", "<text:p>B</text:p>")
               + "<table:covered-table-cell/>"
               + cell("table:number-columns-repeated=\"2\" office:value-type=\"string\"", "<text:p>D</text:p>"))
        << QStringList{"cell 0 0 x1 A", "cell 0 1 x1 B", "cell 0 3 x2 D"};
    // A covered cell with a value is reported in its own column, here 2, after two covered ones
    // without.
    QTest::newRow("covered cells keep their columns; a covered value is a cell")
        << one("<table:covered-table-cell table:number-columns-repeated=\"2\"/>"
               "<table:covered-table-cell office:value-type=\"float\" office:value=\"3\"/>" + text("x"))
        << QStringList{"cell 0 2 x1 3", "cell 0 3 x1 x"};
    // Wrappers at any depth leave the row numbers running on, and collapsed or filtered rows are
    // read like visible ones.
    QTest::newRow("row wrappers and hidden rows")
        << "<table:table-header-rows>" + row(text("head")) + "</table:table-header-rows>"
               "<table:table-row-group>" + row(text("group")) + "<table:table-row-group>" + row(text("nested"))
               + "</table:table-row-group></table:table-row-group>"
               "<table:table-rows>" + row(text("rows")) + "</table:table-rows>"
               "<table:table-row table:visibility=\"collapse\">" + text("hidden") + "</table:table-row>"
               "<table:table-row table:visibility=\"filter\">" + text("filtered") + "</table:table-row>"
        << QStringList{"cell 0 0 x1 head", "cell 1 0 x1 group", "cell 2 0 x1 nested", "cell 3 0 x1 rows",
                       "cell 4 0 x1 hidden", "cell 5 0 x1 filtered"};
    // A bad value doesn't refuse the file; its place is reported and reading goes on. The
    // unreadable boolean spans columns 4 to 6 but is named once, at column 4, so the next cell is
    // column 7.
    QTest::newRow("values not read are named")
        << row(cell("office:value-type=\"float\" office:value=\"abc\"") + cell("office:value-type=\"float\"")
               + cell("office:value-type=\"date\" office:date-value=\"2025-02-31\"")
               + cell("office:value-type=\"time\" office:time-value=\"-PT01H\"")
               + cell("table:number-columns-repeated=\"3\" office:value-type=\"boolean\" office:boolean-value=\"yes\"")
               + cell("office:value-type=\"complex\"") + text("ok"), 2)
        << QStringList{"unread 0 0", "unread 0 1", "unread 0 2", "unread 0 3", "unread 0 4", "unread 0 7",
                       "cell 0 8 x1 ok", "repeat 0 2"};
    // The sheet has 1,048,576 rows. After 1,048,574 empty ones two are left, so of the three
    // "last" rows two are repeated and one is past. The five empty rows behind "far" hold nothing
    // to lose and are not counted.
    QTest::newRow("rows past the sheet are counted")
        << row(empty(3), 1048574) + row(text("last"), 3) + row(text("far")) + row(empty(2), 5) + row(text("farther"))
        << QStringList{"cell 1048574 0 x1 last", "repeat 1048574 2", "past 1", "past 1", "past 1"};
    // Empty runs may go far beyond the last column without refusing the file, and the next row
    // starts again at column 0.
    QTest::newRow("empty cells past the last column are nothing")
        << one(text("Name") + QByteArray(empty(16384)).repeated(8)) + row(text("next"))
        << QStringList{"cell 0 0 x1 Name", "cell 1 0 x1 next"};
    // Column 16383 is the last one, counted from 0.
    QTest::newRow("a value in the last column") << one(empty(16383) + text("z")) << QStringList{"cell 0 16383 x1 z"};
}

void tst_OdsSheetReader::cellsAsTheirTypeSays()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, events);
    RecordingSheetSink sink;
    OdsSheetReader reader(dateFormat);
    QVERIFY(reader.readPackage(OdsPackage::withRows(rows), &sink));
    QVERIFY(!reader.stoppedBySink());
    QCOMPARE(sink.events, events);
}

// Shapes that must fail the whole reading, unlike a single bad value, which is reported as unread.
void tst_OdsSheetReader::refusedShapes_data()
{
    QTest::addColumn<QByteArray>("package");
    // The entity in the cell is declared by the document type that the first row inserts.
    const QByteArray body = OdsPackage::content(row(text("&e;")));
    // replace() changes the array in place, so it works on a copy and the body stays usable for
    // the next row.
    QTest::newRow("document type")
        << OdsPackage::withContent(QByteArray(body).replace("?>", "?><!DOCTYPE x [<!ENTITY e \"boom\">]>"));
    QTest::newRow("no content") << OdsPackage::withContent(body, "other.xml");
    QTest::newRow("no archive") << QByteArray("not a zip");
    QTest::newRow("not well formed") << OdsPackage::withRows(row(text("a")) + "<table:table-row>");
    // The cut at 400 bytes relies on the length of the head that OdsPackage::content() writes. If
    // that head changes, check that the cut still falls inside the table.
    QTest::newRow("cut short in the table") << OdsPackage::withContent(OdsPackage::content(row(text("a")) + row(text("b"))).left(400));
    // Counts must be plain whole numbers from 1 to 16384. The last one has twenty digits and
    // doesn't fit in 64 bits, so it must fail as a number and not wrap to a small one.
    for (const QByteArray &count : {QByteArray("0"), QByteArray("-1"), QByteArray("1e3"), QByteArray("16385"), QByteArray(""),
                                    QByteArray("99999999999999999999")})
        QTest::newRow("columns repeated " + count)
            << OdsPackage::withRows(row(cell("table:number-columns-repeated=\"" + count + "\"")));
    // One more than the 1,048,576 rows of a sheet, refused although the row is empty.
    QTest::newRow("rows repeated past the sheet")
        << OdsPackage::withRows("<table:table-row table:number-rows-repeated=\"1048577\"/>");
    // The text would stand in column 16384, one past the last. Dropping it silently would lose
    // data, so the file is refused, while empty cells there are harmless.
    QTest::newRow("a value past the last column") << OdsPackage::withRows(row(empty(16384) + text("lost")));
    // The start lies inside the sheet, but columns 16380 to 16384 are one too many, so the end of
    // a run has to be checked as well.
    QTest::newRow("a repeated value running past the last column")
        << OdsPackage::withRows(row(empty(16380) + cell("table:number-columns-repeated=\"5\" office:value-type=\"float\" office:value=\"1\"")));
    // 131,072 runs of 16,384 columns make 2^31, more than a signed 32-bit column can count. The
    // value behind them must not come out in a column inside the sheet.
    QTest::newRow("a value after 131,072 runs of empty cells")
        << OdsPackage::withRows(row(text("Name") + QByteArray(empty(16384)).repeated(131072) + text("wrapped")));
    // A few bytes ask for 70,000,000 spaces, so the size of the input says nothing about the size
    // of the text.
    QTest::newRow("a cell text past the bound")
        << OdsPackage::withRows(row(text("<text:s text:c=\"70000000\"/>")));
    // Three times 30,000,000 spaces: the bound has to hold for the sum of a cell's text, not just
    // for a single element.
    QTest::newRow("cell text past the bound in pieces")
        << OdsPackage::withRows(row(text(QByteArray("<text:s text:c=\"30000000\"/>").repeated(3))));
}

void tst_OdsSheetReader::refusedShapes()
{
    QFETCH(QByteArray, package);
    RecordingSheetSink sink;
    OdsSheetReader reader(dateFormat);
    // The events are not compared, because cells in front of the fault may already have been sent.
    // Whoever gets false has to discard what the sink took.
    QVERIFY(!reader.readPackage(package, &sink));
    // Tells a refused file from one that the sink had enough of.
    QVERIFY(!reader.stoppedBySink());
}

void tst_OdsSheetReader::onlyTheFirstTableIsRead()
{
    // A second table that is not even well-formed: it is never read.
    const QByteArray more = "<table:table table:name=\"Two\">" + row(text("second")) + "</table:table><table:table>"
                            + row(text("third")) + "<table:table-row>";
    RecordingSheetSink sink;
    OdsSheetReader reader(dateFormat);
    // The reading has to succeed although the document breaks off later, so it must end with the
    // first table and not wait for the end of the XML.
    QVERIFY(reader.readPackage(OdsPackage::withRows(row(text("first")), more), &sink));
    QCOMPARE(sink.events, QStringList{"cell 0 0 x1 first"});
}

void tst_OdsSheetReader::theSinkStopsTheReading()
{
    // Five cells at most: the first row stands three times (six cells), so
    // the reading stops at its repeat and the broken rest is never read.
    RecordingSheetSink sink(5);
    OdsSheetReader reader(dateFormat);
    // A stop asked for by the sink still returns true; stoppedBySink() is what tells it from a
    // complete reading.
    QVERIFY(reader.readPackage(OdsPackage::withRows(row(text("a") + text("b"), 3) + row(text("c")) + "<table:table-row>"), &sink));
    QVERIFY(reader.stoppedBySink());
    // The repeat that goes over the bound is still recorded as the last event. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(sink.events, (QStringList{"cell 0 0 x1 a", "cell 0 1 x1 b", "repeat 0 3"}));
}

void tst_OdsSheetReader::contentInPiecesReadsAsWhole()
{
    // Split anywhere, even inside a tag, an attribute or a character.
    const QByteArray content = OdsPackage::content(row(text("ä<text:s text:c=\"2\"/>b") + OdsPackage::numberCell(1.5, 2), 2));
    // With pieces of one byte, every tag, attribute and multi-byte character arrives in parts.
    for (int size : {1, 3, 7}) {
        RecordingSheetSink sink;
        // The reader keeps its state between calls of addData(), so each size starts with a new
        // one.
        OdsSheetReader reader(dateFormat);
        bool ok = true;
        // The last piece may be shorter, as mid() returns what is left.
        for (int at = 0; at < content.size() && ok; at += size)
            ok = reader.addData(content.mid(at, size), &sink);
        QVERIFY(ok);
        // Needed after the last piece: addData() can't know whether more will follow.
        QVERIFY(reader.finish());
        QCOMPARE(sink.events, (QStringList{"cell 0 0 x1 ä  b", "cell 0 1 x2 1.5", "repeat 0 2"}));
    }
    // Incomplete content does not finish.
    RecordingSheetSink sink;
    OdsSheetReader reader(dateFormat);
    // Half a document is no error yet, since the rest could still come; finish() is what has to
    // refuse it.
    QVERIFY(reader.addData(content.left(content.size() / 2), &sink));
    QVERIFY(!reader.finish());
}

// Inputs that are large themselves or stand for far more than they hold, each with the number of
// cells the sink should have counted when the reading ends.
void tst_OdsSheetReader::largeInputsReadOrStopped_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<qint64>("cells");

    QByteArray tables;
    // These tables follow the first one, so none of their cells may be counted.
    for (int i = 0; i < 1000; ++i)
        tables += "<table:table>" + row(text("t" + QByteArray::number(i))) + "</table:table>";
    QTest::newRow("1,000 tables") << OdsPackage::withRows(row(text("first")), tables) << false << qint64(1);

    const QByteArray formula = "<table:table-cell table:number-columns-repeated=\"16384\" table:formula=\"of:=1+1\" "
                               "office:value-type=\"float\" office:value=\"2\"><text:p>2</text:p></table:table-cell>";
    // 180 rows of 16,384 cells are 2,949,120, just under the sink's bound of 3,000,000. A further
    // four rows would go over it and turn the expected result into a stop.
    QTest::newRow("a formula across 16,384 columns in 180 rows")
        << OdsPackage::withRows(QByteArray(row(formula)).repeated(180)) << false << qint64(180) * 16384;

    QByteArray styles = "<office:automatic-styles xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\">";
    // The styles stand in front of the table, so the reader has to get through all of them to
    // reach its single cell.
    for (int i = 0; i < 2000000; ++i)
        styles += "<style:style style:name=\"c" + QByteArray::number(i) + "\" style:family=\"table-cell\"/>";
    styles += "</office:automatic-styles>";
    QTest::newRow("2,000,000 automatic styles")
        << OdsPackage::withContent(OdsPackage::content(row(text("styled")), QByteArray(), styles)) << false << qint64(1);

    // The text counts once for each column of the run: 32 KB times 16,384 is 512 MB, far over the
    // bound of 64 MB. The sink stops at this first run, so 16,384 cells are counted and the
    // hundred repeats of the row are never reached.
    QTest::newRow("a long text repeated along a row")
        << OdsPackage::withRows(row(cell("table:number-columns-repeated=\"16384\" office:value-type=\"string\"",
                                         "<text:p>" + QByteArray(32 * 1024, 'x') + "</text:p>"), 100))
        << true << qint64(16384);

    // One row of them stays below the packing bound of a part (the reader
    // refuses more of them, see the workbook reader's tests).
    QTest::newRow("131,070 runs of 16,384 empty cells")
        << OdsPackage::withRows(row(text("Name") + QByteArray(empty(16384)).repeated(131070)) + row(text("after")))
        << false << qint64(2);
}

void tst_OdsSheetReader::largeInputsReadOrStopped()
{
    QFETCH(QByteArray, package);
    QFETCH(bool, stopped);
    QFETCH(qint64, cells);
    // The import's bounds: 3,000,000 cells and 64 MB of text.
    RecordingSheetSink sink(3000000, 64LL * 1024 * 1024);
    // The number of cells is compared here and not the events, which for these sizes would be of
    // no use.
    sink.countOnly = true;
    OdsSheetReader reader(dateFormat);
    // True for the stopped row as well, as ending early at the sink's wish is no failure.
    QVERIFY(reader.readPackage(package, &sink));
    QCOMPARE(reader.stoppedBySink(), stopped);
    QCOMPARE(sink.cells, cells);
}

void tst_OdsSheetReader::officeWrittenCellsReadAsTheOfficeHoldsThem()
{
    // Without the office the test is skipped, unless VEKO_REQUIRE_OFFICE is 1. Then it fails, so a
    // computer meant to run it can't pass by skipping. An unset or non-numeric variable reads as
    // 0.
    if (workbookConversion::officeProgram().isEmpty()) {
        if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
            QFAIL("no office program (soffice) on this computer");
        QSKIP("no office program (soffice) on this computer");
    }
    // Removes the source and whatever was converted into it when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A flat document, one XML file without a package. The office loads it and writes its own
    // ".ods", so the events below show what the office makes of the cells and not this text as it
    // stands.
    const QByteArray kinds =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        // The office keeps a cell's kind only with a format of that kind.
        "<office:automatic-styles>"
        "<number:percentage-style style:name=\"Npct\"><number:number number:decimal-places=\"1\" "
        "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>"
        "<number:currency-style style:name=\"Ncur\"><number:number number:decimal-places=\"2\" "
        "number:min-integer-digits=\"1\"/><number:text> </number:text><number:currency-symbol number:language=\"de\" "
        "number:country=\"DE\">€</number:currency-symbol></number:currency-style>"
        "<number:boolean-style style:name=\"Nbool\"><number:boolean/></number:boolean-style>"
        "<number:time-style style:name=\"Ntime\"><number:hours number:style=\"long\"/><number:text>:</number:text>"
        "<number:minutes number:style=\"long\"/></number:time-style>"
        "<number:date-style style:name=\"Ndate\"><number:year number:style=\"long\"/><number:text>-</number:text>"
        "<number:month number:style=\"long\"/><number:text>-</number:text><number:day number:style=\"long\"/>"
        "</number:date-style>"
        "<number:date-style style:name=\"Nmoment\"><number:year number:style=\"long\"/><number:text>-</number:text>"
        "<number:month number:style=\"long\"/><number:text>-</number:text><number:day number:style=\"long\"/>"
        "<number:text> </number:text><number:hours number:style=\"long\"/><number:text>:</number:text>"
        "<number:minutes number:style=\"long\"/></number:date-style>"
        "<style:style style:name=\"cePct\" style:family=\"table-cell\" style:data-style-name=\"Npct\"/>"
        "<style:style style:name=\"ceCur\" style:family=\"table-cell\" style:data-style-name=\"Ncur\"/>"
        "<style:style style:name=\"ceBool\" style:family=\"table-cell\" style:data-style-name=\"Nbool\"/>"
        "<style:style style:name=\"ceTime\" style:family=\"table-cell\" style:data-style-name=\"Ntime\"/>"
        "<style:style style:name=\"ceDate\" style:family=\"table-cell\" style:data-style-name=\"Ndate\"/>"
        "<style:style style:name=\"ceMoment\" style:family=\"table-cell\" style:data-style-name=\"Nmoment\"/>"
        "</office:automatic-styles><office:body><office:spreadsheet>"
        "<table:table table:name=\"Kinds\">"
        + row(cell("office:value-type=\"string\"", "<text:p>line1</text:p><text:p>line2</text:p>")
              + text("two <text:s/>spaces") + text("<text:s text:c=\"3\"/>lead"))
        + row(cell("table:style-name=\"cePct\" office:value-type=\"percentage\" office:value=\"0.125\"", "<text:p>12.5%</text:p>")
              + cell("table:style-name=\"ceCur\" office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"12.5\"", "<text:p>12.50 €</text:p>")
              + cell("table:style-name=\"ceBool\" office:value-type=\"boolean\" office:boolean-value=\"true\"", "<text:p>TRUE</text:p>")
              + cell("table:style-name=\"ceTime\" office:value-type=\"time\" office:time-value=\"PT09H05M00S\"", "<text:p>09:05</text:p>")
              + cell("table:style-name=\"ceDate\" office:value-type=\"date\" office:date-value=\"2024-03-05\"", "<text:p>2024-03-05</text:p>")
              + cell("table:style-name=\"ceMoment\" office:value-type=\"date\" office:date-value=\"2024-03-05T10:20:00\"", "<text:p>2024-03-05 10:20</text:p>"))
        + row(cell("table:formula=\"of:=CONCATENATE(&quot;a&quot;;&quot; &quot;;&quot;b&quot;)\" office:value-type=\"string\"",
                   "<text:p>a b</text:p>")
              + cell("table:formula=\"of:=2*3\" office:value-type=\"float\" office:value=\"6\"", "<text:p>6</text:p>")
              + cell("table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\" office:value-type=\"string\"",
                     "<text:p>merged</text:p>")
              + "<table:covered-table-cell/>"
              + cell("table:number-columns-repeated=\"2\" office:value-type=\"string\"", "<text:p>again</text:p>"))
        // The office writes rows holding values one by one, repeated or not.
        + row(text("same"), 2)
        + "<table:table-row table:visibility=\"collapse\">" + text("hidden") + "</table:table-row>"
        + row(QByteArray()) + row(text("after gap"))
        + "</table:table><table:table table:name=\"Other\">" + row(text("not read"))
        + "</table:table></office:spreadsheet></office:body></office:document>";
    // Both "same" rows come as cells of their own, without a repeat event. The hidden row is read
    // as row 5, the empty one takes row 6 without an event, and the text after the gap lands in
    // row 7. In row 2 the covered cell takes column 3, so "again" starts in column 4. Nothing of
    // the second table may appear.
    QCOMPARE(officeCopyEvents(dir, QStringLiteral("kinds.fods"), kinds),
             (QStringList{"cell 0 0 x1 line1\nline2", "cell 0 1 x1 two  spaces", "cell 0 2 x1    lead",
                          "cell 1 0 x1 0.125", "cell 1 1 x1 12.5", "cell 1 2 x1 TRUE", "cell 1 3 x1 09:05",
                          "cell 1 4 x1 05.03.2024", "cell 1 5 x1 05.03.2024 10:20", "cell 2 0 x1 a b", "cell 2 1 x1 6",
                          "cell 2 2 x1 merged", "cell 2 4 x2 again", "cell 3 0 x1 same", "cell 4 0 x1 same",
                          "cell 5 0 x1 hidden", "cell 7 0 x1 after gap"}));

    // The office drops a tab or line break written into a cell's paragraph
    // as it loads one, but writes a tab it holds (here from a CSV file) as
    // such, and a line feed as two paragraphs.
    QCOMPARE(officeCopyEvents(dir, QStringLiteral("texts.csv"), "\"a\tb\",\"x\ny\",\"   lead\"\n"),
             (QStringList{"cell 0 0 x1 a\tb", "cell 0 1 x1 x\ny", "cell 0 2 x1    lead"}));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_OdsSheetReader)
#include "tst_odssheetreader.moc"
