// The ".xlsx" sheet reader on hand-written sheets and packages: every cell
// by its type and number format, the cells it names as unread, the sheets
// it refuses, and how the package's parts lead to the first sheet.
#include "data/transfer/sheetcells.h"
#include "data/transfer/xlsxsheetreader.h"
#include "data/transfer/xmlbounds.h"
#include "tests/support/data/recordingsheetsink.h"
#include "tests/support/xlsxpackage.h"

#include <QLocale>
#include <QtTest>

namespace {

// Feeds the sheet's XML in one piece and returns the events in the order the sink got them. In the
// expected lists the two numbers are row and column counted from 0, so C4 appears as "3 2". No
// package is involved, so there are neither shared strings nor cell formats to look up.
QStringList readSheet(const QByteArray &xml, bool *ok = nullptr)
{
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    RecordingSheetSink list;
    const bool added = reader.addSheetData(xml, &list);
    // Called even when addSheetData refused the XML, because its result goes into a variable of
    // its own. Success needs both answers: some refusals can show only once the input has ended.
    const bool finished = reader.finishSheet();
    if (ok)
        *ok = added && finished;
    return list.events;
}

// The cells of a package's first sheet, read into a sheet of the bounds.
QStringList readPackage(const XlsxPackage &package, bool *ok = nullptr)
{
    // The pattern given here decides how dates are written in the results, whatever the cell's own
    // format code says. The "custom date" row relies on this: its format has slashes, the expected
    // text has dots.
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    SheetCells sheet(3000000, 64 * 1024 * 1024);
    const bool read = reader.readPackage(package.bytes(), &sheet);
    if (ok)
        *ok = read;
    QStringList rows;
    // A refused package and a sheet without a region both give an empty list. A caller that has to
    // tell them apart must look at `ok` as well.
    if (!read || !sheet.findRegion())
        return rows;
    for (const QStringList &row : sheet.regionTexts())
        rows << row.join(QLatin1Char('|'));
    return rows;
}

// More attributes than `count`, each of its own name.
QByteArray distinctAttributes(int count)
{
    QByteArray out;
    // The loop runs to `count` inclusive, so a count of 2 gives a0, a1 and a2. The names differ
    // because XML forbids a repeated attribute, and the tag would then be refused for that instead
    // of for its number of attributes.
    for (int i = 0; i <= count; ++i)
        out += " a" + QByteArray::number(i) + "=\"\"";
    return out;
}

QByteArray styles(const QByteArray &numFmts, const QByteArray &xfs)
{
    // The date format in cellStyleXfs is there to be passed over. A cell's `s` counts from 0
    // within cellXfs alone; if the style entry were counted too, s="1" would land on the first
    // cellXfs entry and the date rows would come out as plain numbers.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>" + numFmts
           + "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" + xfs + "</cellXfs></styleSheet>";
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus
// "_data", running it once for each row added there. A test and its data slot must therefore be
// renamed together.
class tst_XlsxSheetReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. With the C locale as
    // default, expected numbers such as -0.0015 don't depend on the machine's regional settings.
    void init() { QLocale::setDefault(QLocale::c()); }
    void sheetCells_data();
    void sheetCells();
    void chunksReadAsTheWhole();
    void refusedSheets_data();
    void refusedSheets();
    void nestingRefusedAsItArrives();
    void numberFormatsMakeDatesAndTimes_data();
    void numberFormatsMakeDatesAndTimes();
    void sharedStringsRead();
    void partsLeadToTheSheet_data();
    void partsLeadToTheSheet();
    void sharedStringsFoundByTheirTarget_data();
    void sharedStringsFoundByTheirTarget();
    void stylesPastTheirBoundRefused();
    void cellNames_data();
    void cellNames();
};

// Each row holds the markup placed inside sheetData and the events it must give. Cells that can't
// be read are listed as unread, in their place among the others.
void tst_XlsxSheetReader::sheetCells_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("inline beside a number")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>10</v></c></row>")
        << QStringList{"cell 0 0 x1 Name", "cell 0 1 x1 10"};
    // Phonetic runs are a reading aid and no part of the text.
    QTest::newRow("rich runs")
        << QByteArray("<row r=\"2\">"
                      + XlsxPackage::inlineCell("C2", "<r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space=\"preserve\"> plain</t></r>"
                                         "<rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh><phoneticPr fontId=\"1\"/>")
                      + "</row>")
        << QStringList{"cell 1 2 x1 Bold plain"};
    // A cell without a reference takes the column after the one before it, and a row without a
    // number follows the previous row. After C4 the next cell is column 3 of row 3; the last row
    // then becomes row 4 and starts again at column 0.
    QTest::newRow("cells and rows without references")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>"
                      "<row r=\"4\"><c r=\"C4\"><v>2</v></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>"
                      "<row><c t=\"inlineStr\"><is><t>c</t></is></c></row>")
        << QStringList{"cell 0 0 x1 a", "cell 0 1 x1 1", "cell 3 2 x1 2", "cell 3 3 x1 b", "cell 4 0 x1 c"};
    // XML turns the literal CR LF into a single line feed, and the reference &#10; yields another.
    // Both arrive as "\n", and the escaped angle brackets stay text instead of opening a tag.
    QTest::newRow("escapes and line breaks")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>a &amp; b\r\nc&#10;&lt;d&gt;</t>") + "</row>")
        << QStringList{"cell 0 0 x1 a & b\nc\n<d>"};
    // An empty text, no value, blanks, a formula's empty text: empty cells.
    // A formula without the result the file should keep is named.
    QTest::newRow("cells without a value")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t></t>")
                      + "<c r=\"B1\" s=\"1\"/><c r=\"D1\"><f>1+1</f></c>"
                        "<c r=\"E1\" t=\"inlineStr\"/><c r=\"F1\" t=\"str\"><f>\"\"</f><v></v></c>"
                        "<c r=\"G1\"><v> </v></c><c r=\"H1\" t=\"n\"><v>\r\n\t</v></c></row>")
        << QStringList{"unread 0 3"};
    // A midnight time is dropped from an ISO date, while 09:05 is kept. A number must stand
    // exactly as XML schema style writes it: "1,5" and " 4 " are unread, though a value of blanks
    // alone counts as empty. The shared string index 0 is unread because this sheet comes without
    // a list, and so are the error value, the boolean 2 and the unknown type "x".
    QTest::newRow("kinds of cell")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
                      "<c r=\"C1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c><c r=\"D1\"><f>2*21</f><v>42</v></c>"
                      "<c r=\"E1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"F1\" t=\"d\"><v>2024-03-05T00:00:00</v></c>"
                      "<c r=\"G1\" t=\"d\"><v>2024-03-05T09:05:00</v></c><c r=\"H1\"><v>-1.5E-3</v></c>"
                      "<c r=\"I1\" t=\"b\"><v>2</v></c><c r=\"J1\"><v>1,5</v></c><c r=\"K1\"><v> 4 </v></c>"
                      "<c r=\"L1\" t=\"s\"><v>0</v></c><c r=\"M1\" t=\"x\"><v>1</v></c></row>")
        << QStringList{"cell 0 0 x1 TRUE", "cell 0 1 x1 FALSE", "cell 0 2 x1 ab", "cell 0 3 x1 42", "unread 0 4",
                       "cell 0 5 x1 05.03.2024", "cell 0 6 x1 05.03.2024 09:05", "cell 0 7 x1 -0.0015", "unread 0 8",
                       "unread 0 9", "unread 0 10", "unread 0 11", "unread 0 12"};
    // The formula's own text, with its escaped quotes and extra attribute, must not leak into the
    // cell: the text comes from the stored value.
    QTest::newRow("as the office writes formulas")
        << QByteArray("<row r=\"2\" customFormat=\"false\"><c r=\"B2\" s=\"0\" t=\"n\"><f aca=\"false\">1+1</f><v>2</v></c>"
                      "<c r=\"C2\" s=\"0\" t=\"str\"><f aca=\"false\">&quot;a&quot;&amp;&quot;b&quot;</f><v>ab</v></c></row>")
        << QStringList{"cell 1 1 x1 2", "cell 1 2 x1 ab"};
    // The limit is inclusive, so a text of exactly maxCellText characters is still read in full.
    QTest::newRow("text at the cell limit")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>" + QByteArray(XlsxSheetReader::maxCellText, 'x') + "</t>")
                      + "</row>")
        << QStringList{"cell 0 0 x1 " + QString(XlsxSheetReader::maxCellText, QLatin1Char('x'))};
    // The limit applies to the joined runs: the first run alone just fits, and the one character
    // of the second takes it over. The cell is then unread as a whole, not cut, and the sheet with
    // its earlier cell still reads.
    QTest::newRow("text over the cell limit in runs")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c>"
                      + XlsxPackage::inlineCell("B1", "<r><t>" + QByteArray(XlsxSheetReader::maxCellText, 'x') + "</t></r><r><t>y</t></r>")
                      + "</row>")
        << QStringList{"cell 0 0 x1 1", "unread 0 1"};
    // Only the sheet's own cells count.
    QTest::newRow("cells outside sheetData")
        << QByteArray("</sheetData><mergeCells><c r=\"A1\"><v>1</v></c></mergeCells><sheetData>") << QStringList();
}

// `ok` must be true for every row here, including those with unread cells: a cell that can't be
// read doesn't refuse its sheet.
void tst_XlsxSheetReader::sheetCells()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, cells);
    bool ok = false;
    QCOMPARE(readSheet(XlsxPackage::sheet(rows), &ok), cells);
    QVERIFY(ok);
}

void tst_XlsxSheetReader::chunksReadAsTheWhole()
{
    const QByteArray xml = XlsxPackage::sheet(
        "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<r><t>Smith &amp; </t></r><r><t>Sons</t></r>")
        + "<c r=\"B1\"><v>12.5</v></c></row><row r=\"2\">" + XlsxPackage::inlineCell("B2", "<t>Жук</t>") + "</row>");
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    RecordingSheetSink list;
    // One byte at a time splits tags, the &amp; reference and the two-byte UTF-8 letters of "Жук"
    // at every possible place. Each call must still return true, since an unfinished token is no
    // error until finishSheet.
    for (int i = 0; i < xml.size(); ++i)
        QVERIFY(reader.addSheetData(xml.mid(i, 1), &list));
    QVERIFY(reader.finishSheet());
    QCOMPARE(list.events, (QStringList{"cell 0 0 x1 Smith & Sons", "cell 0 1 x1 12.5", QStringLiteral("cell 1 1 x1 Жук")}));
}

void tst_XlsxSheetReader::refusedSheets_data()
{
    QTest::addColumn<QByteArray>("xml");
    const QByteArray cell = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>x</t>") + "</row>";
    const QByteArray whole = XlsxPackage::sheet(cell);
    // No entity is expanded: a document type declaration refuses the part.
    QTest::newRow("document type with entities")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row>"
                      "</sheetData></worksheet>");
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;</t></is></c></row>"
                      "</sheetData></worksheet>");
    // Without a declaration the reference is an XML error. It must refuse the sheet, not drop out
    // of the text.
    QTest::newRow("undeclared entity") << XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>&x;</t>") + "</row>");
    // What arrives before the cut can be well formed, so this refusal may come only from
    // finishSheet. The test accepts it from either call.
    QTest::newRow("cut short") << whole.left(whole.size() - 20);
    QTest::newRow("not XML") << QByteArray("Name;Qty\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("two roots") << whole + "<worksheet/>";
    QTest::newRow("reference backwards") << XlsxPackage::sheet("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>");
    // XFD is the last column: 24·676 + 6·26 + 4 = 16384. XFE is one past it, and a position
    // outside the grid refuses the whole sheet instead of leaving one cell unread.
    QTest::newRow("column beyond the sheet") << XlsxPackage::sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>");
    // The cell has no reference, so only the row's number can cause the refusal. The last row is
    // 1048576.
    QTest::newRow("row beyond the sheet") << XlsxPackage::sheet("<row r=\"1048577\"><c><v>1</v></c></row>");
    QTest::newRow("row number no number") << XlsxPackage::sheet("<row r=\"x\"><c><v>1</v></c></row>");
    // The nested elements come on top of the ones that already enclose them, which takes the depth
    // past the bound. The valid row before them doesn't save the sheet.
    QTest::newRow("nested past any real sheet")
        << XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + XlsxPackage::nested(XmlBounds::maxDepth));
    // The helper adds one attribute more than the bound, besides the row's own `r`.
    QTest::newRow("a tag past its bound")
        << XlsxPackage::sheet("<row r=\"1\"" + distinctAttributes(XmlBounds::maxAttributes) + "><c r=\"A1\"><v>1</v></c></row>");
    // XFD1 is valid in itself, with index 16383. The cell after it has no reference and would fall
    // on 16384, so the computed position needs the same check as a written one.
    QTest::newRow("no column after the last")
        << XlsxPackage::sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>");
}

// Checks the refusal with one reader, then repeats it with another that goes on to a good sheet.
// finishSheet both reports the failure and resets the reader, so it has to be called after a
// refusal before the next sheet begins.
void tst_XlsxSheetReader::refusedSheets()
{
    QFETCH(QByteArray, xml);
    bool ok = true;
    readSheet(xml, &ok);
    QVERIFY(!ok);
    // A refused sheet leaves nothing behind for the next one.
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    RecordingSheetSink list;
    // The result is ignored because the rows differ in which call refuses them; finishSheet must
    // report the failure in either case.
    reader.addSheetData(xml, &list);
    QVERIFY(!reader.finishSheet());
    // Cells ahead of the fault may already have reached the sink, as XFD1 can in the last row of
    // the data. They are cleared so that the comparison sees the second sheet only.
    list.events.clear();
    QVERIFY(reader.addSheetData(XlsxPackage::sheet("<row r=\"2\">" + XlsxPackage::inlineCell("A2", "<t>y</t>") + "</row>"), &list));
    QVERIFY(reader.finishSheet());
    QCOMPARE(list.events, QStringList{"cell 1 0 x1 y"});
}

// A sheet nested without end is refused at its first piece, before the
// reader's element stack grows with it.
void tst_XlsxSheetReader::nestingRefusedAsItArrives()
{
    const QByteArray xml = XlsxPackage::sheet(XlsxPackage::nested(1 << 20));
    constexpr int piece = 64 * 1024;
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    RecordingSheetSink list;
    int taken = 0;
    // The loop condition itself feeds the piece, so `taken` counts accepted pieces only and the
    // loop ends at the first refusal. Zero means that the first 65536 bytes were enough, and the
    // depth is checked while parsing, not in finishSheet.
    for (int at = 0; at < xml.size() && reader.addSheetData(xml.mid(at, piece), &list); at += piece)
        ++taken;
    QCOMPARE(taken, 0);
    QVERIFY(!reader.finishSheet());
}

// A number by its cell format's number format: the codes the workbook
// defines and the built-in ones, in both date systems.
void tst_XlsxSheetReader::numberFormatsMakeDatesAndTimes_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("text");
    // The whole part of a value counts days and the fraction is the time of day: 45356 is 5 March
    // 2024, and 0.378472… of 1440 minutes is 545, or 09:05.
    QTest::newRow("built-in date") << QByteArray("<xf numFmtId=\"14\"/>") << QByteArray("45356") << false << "05.03.2024";
    QTest::newRow("built-in time") << QByteArray("<xf numFmtId=\"20\"/>") << QByteArray("0.378472222222222") << false << "09:05";
    QTest::newRow("built-in date-time") << QByteArray("<xf numFmtId=\"22\"/>") << QByteArray("45356.5") << false
                                        << "05.03.2024 12:00";
    QTest::newRow("custom time") << QByteArray("<xf numFmtId=\"164\"/>") << QByteArray("0.5") << false << "12:00";
    // The value carries 18:00 in its .75, but the format shows no time, so the text holds the date
    // alone.
    QTest::newRow("custom date") << QByteArray("<xf numFmtId=\"165\"/>") << QByteArray("45356.75") << false << "05.03.2024";
    QTest::newRow("seconds") << QByteArray("<xf numFmtId=\"21\"/>") << QByteArray("0.37853009259259") << false << "09:05:05";
    // Day counts in the 1904 system are 1462 lower, so 43894 here is the same day as 45356 in the
    // rows above.
    QTest::newRow("1904 system") << QByteArray("<xf numFmtId=\"14\"/>") << QByteArray("43894") << true << "05.03.2024";
    QTest::newRow("percentage") << QByteArray("<xf numFmtId=\"10\"/>") << QByteArray("0.125") << false << "0.125";
    // The code contains a "d" in [Red] and more letters in its currency bracket. Bracketed parts
    // like these must not make the number a date.
    QTest::newRow("currency code") << QByteArray("<xf numFmtId=\"166\"/>") << QByteArray("3.5") << false << "3.5";
    // The same value as the first row: only the format makes it a date. Without a date format it
    // stays a number.
    QTest::newRow("general") << QByteArray("<xf numFmtId=\"0\"/>") << QByteArray("45356") << false << "45356";
    // An elapsed format doesn't wrap at midnight: 1.5 days are 36 hours, not 12:00.
    QTest::newRow("elapsed past a day") << QByteArray("<xf numFmtId=\"46\"/>") << QByteArray("1.5") << false << "36:00";
}

void tst_XlsxSheetReader::numberFormatsMakeDatesAndTimes()
{
    QFETCH(QByteArray, style);
    QFETCH(QByteArray, value);
    QFETCH(bool, date1904);
    QFETCH(QString, text);
    // s="1" picks the second cell format, the one from the data row. Format 0 is always the
    // general one, so a reader that ignored `s` would fail the date and time rows.
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>" + value + "</v></c></row>"));
    package.stylesXml = styles("<numFmt numFmtId=\"164\" formatCode=\"hh:mm\"/><numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy\"/>"
                               "<numFmt numFmtId=\"166\" formatCode=\"#,##0.00\\ [$€-407];[Red]\\-#,##0.00\\ [$€-407]\"/>",
                               "<xf numFmtId=\"0\"/>" + style);
    if (date1904)
        package.workbookPr = "<workbookPr date1904=\"1\"/>";
    bool ok = false;
    QCOMPARE(readPackage(package, &ok), QStringList{text});
    QVERIFY(ok);
}

// Shared strings as the cells name them, their runs joined, phonetic runs
// left out, an index past the list named.
void tst_XlsxSheetReader::sharedStringsRead()
{
    // Order and index differ on purpose: A1 names string 1 and B1 names string 0, so strings
    // handed out in file order would show up swapped. The list has three entries, which puts index
    // 9 past its end.
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                                           "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>9</v></c></row>"));
    package.sharedStringsXml = XlsxPackage::sharedStrings(
        XlsxPackage::sharedString("zero") + "<si><r><t>o</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">ne </t></r>"
        "<rPh><t>x</t></rPh></si><si><t>two\r\nlines</t></si>");
    XlsxSheetReader reader(QStringLiteral("dd.MM.yyyy"));
    SheetCells sheet(3000000, 64 * 1024 * 1024);
    QVERIFY(reader.readPackage(package.bytes(), &sheet));
    QVERIFY(sheet.findRegion());
    // The space at the end of "one " is kept, and the unread D1 doesn't widen the region to a
    // fourth column. The read as a whole still succeeds.
    QCOMPARE(sheet.regionTexts(), (QList<QStringList>{{"one ", "zero", "two\nlines"}}));
    QCOMPARE(sheet.unreadNames(), QStringList{"D1"});
}

void tst_XlsxSheetReader::partsLeadToTheSheet_data()
{
    // `target` and `mode` go into the workbook's link to its sheet, and `entry` is the name under
    // which the sheet is really stored. A relative target starts from the workbook's folder, xl.
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("found");
    QTest::newRow("beside the workbook") << QByteArray("worksheets/sheet1.xml") << QByteArray()
                                         << QByteArray("xl/worksheets/sheet1.xml") << true;
    QTest::newRow("from the root") << QByteArray("/xl/data/first.xml") << QByteArray() << QByteArray("xl/data/first.xml")
                                   << true;
    // From xl, "./" stays, "../" goes up to the root, and %73 decodes to "s", which gives
    // other/sheet.xml.
    QTest::newRow("up and down") << QByteArray("./../other/%73heet.xml") << QByteArray() << QByteArray("other/sheet.xml")
                                 << true;
    QTest::newRow("names in another case") << QByteArray("Worksheets/SHEET1.xml") << QByteArray()
                                           << QByteArray("xl/worksheets/sheet1.xml") << true;
    // The entry exists at its usual place, yet an external target must not fall back to it.
    QTest::newRow("outside the package") << QByteArray("file:///tmp/sheet1.xml") << QByteArray("External")
                                         << QByteArray("xl/worksheets/sheet1.xml") << false;
    // One ".." already reaches the root, so the second leaves the package. The entry at the root
    // makes sure that a path merely stopped at the root would be noticed.
    QTest::newRow("above the root") << QByteArray("../../sheet1.xml") << QByteArray() << QByteArray("sheet1.xml")
                                    << false;
    QTest::newRow("missing") << QByteArray("worksheets/none.xml") << QByteArray() << QByteArray("xl/worksheets/sheet1.xml")
                             << false;
}

void tst_XlsxSheetReader::partsLeadToTheSheet()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, entry);
    QFETCH(bool, found);
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("B1", "<t>here</t>") + "</row>"));
    package.sheetTarget = target;
    package.sheetTargetMode = mode;
    package.sheetEntry = entry;
    bool ok = false;
    // The region begins at its first filled cell, so B1 gives "here" with no empty column before
    // it.
    QCOMPARE(readPackage(package, &ok), found ? QStringList{"here"} : QStringList());
    QCOMPARE(ok, found);
}

// The shared strings where their target leads, decoded or as it stands; a
// target that leads nowhere refuses the package.
void tst_XlsxSheetReader::sharedStringsFoundByTheirTarget_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("found");
    QTest::newRow("beside the workbook") << QByteArray("sharedStrings.xml") << QByteArray("xl/sharedStrings.xml") << true;
    QTest::newRow("from the root") << QByteArray("/strings/s.xml") << QByteArray("strings/s.xml") << true;
    // The target is decoded to match an entry with a real space; the next row keeps the escape in
    // the entry's name, so the undecoded form has to be tried too.
    QTest::newRow("escaped") << QByteArray("a%20b.xml") << QByteArray("xl/a b.xml") << true;
    QTest::newRow("escaped, stored as written") << QByteArray("a%20b.xml") << QByteArray("xl/a%20b.xml") << true;
    // The list is present under its usual name, but the reader must not guess it when the target
    // leads elsewhere.
    QTest::newRow("above the root") << QByteArray("../../s.xml") << QByteArray("xl/sharedStrings.xml") << false;
}

void tst_XlsxSheetReader::sharedStringsFoundByTheirTarget()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, entry);
    QFETCH(bool, found);
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"));
    package.sharedStringsXml = XlsxPackage::sharedStrings(XlsxPackage::sharedString("x"));
    package.sharedStringsTarget = target;
    package.sharedStringsEntry = entry;
    bool ok = false;
    QCOMPARE(readPackage(package, &ok), found ? QStringList{"x"} : QStringList());
    QCOMPARE(ok, found);
}

// Each cell format costs a byte: a styles part of more formats than any
// office writes is refused, not held.
void tst_XlsxSheetReader::stylesPastTheirBoundRefused()
{
    // The cell names no format, so the refusal comes from the number of formats alone and not from
    // a failed lookup.
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    package.stylesXml = styles(QByteArray(), QByteArray("<xf/>").repeated(XlsxSheetReader::maxCellFormats + 1));
    // Starts as true so that the check below passes only if the read really reported a failure.
    bool ok = true;
    QCOMPARE(readPackage(package, &ok), QStringList());
    QVERIFY(!ok);
    package.stylesXml = styles(QByteArray(), QByteArray("<xf/>").repeated(1000));
    QCOMPARE(readPackage(package, &ok), QStringList{"1"});
    QVERIFY(ok);
}

// Rows and columns count from 0, and -1 marks a name that must be refused. Letters count in base
// 26 without a zero: AA is 26 + 1 = 27, so index 26, and AZ is 52, so index 51.
void tst_XlsxSheetReader::cellNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 0 << 0;
    QTest::newRow("Z9") << "Z9" << 8 << 25;
    QTest::newRow("AA10") << "AA10" << 9 << 26;
    QTest::newRow("AZ1") << "AZ1" << 0 << 51;
    QTest::newRow("last cell") << "XFD1048576" << 1048575 << 16383;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("no row") << "A" << -1 << -1;
    QTest::newRow("no column") << "1" << -1 << -1;
    QTest::newRow("row 0") << "A0" << -1 << -1;
    QTest::newRow("column beyond") << "XFE1" << -1 << -1;
    QTest::newRow("four letters") << "AAAA1" << -1 << -1;
    QTest::newRow("row beyond") << "A1048577" << -1 << -1;
    // Refused although its digits amount to row 1: a padded number is not taken as a cell name.
    QTest::newRow("long row") << "A00000000001" << -1 << -1;
    QTest::newRow("trailing letter") << "A1B" << -1 << -1;
    QTest::newRow("absolute") << "$A$1" << -1 << -1;
}

void tst_XlsxSheetReader::cellNames()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    int r = -1;
    int c = -1;
    // The expected row doubles as the expected answer: any row from 0 up means the name must
    // parse.
    QCOMPARE(XlsxSheetReader::parseCellName(name, &r, &c), row >= 0);
    if (row < 0)
        return;
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    // Writing the position back must give the same name, which checks both directions against each
    // other. This works because the accepted names in the data are upper case and have no leading
    // zeros.
    QCOMPARE(SheetCells::cellName(r, c), name);
}

// Supplies main() and runs the class. Since the Q_OBJECT class is declared in a .cpp, its moc code
// has to be included at the end, after the class is known.
QTEST_MAIN(tst_XlsxSheetReader)
#include "tst_xlsxsheetreader.moc"
