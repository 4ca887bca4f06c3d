// The scan of a package's first sheet beside the spreadsheet library: inline
// strings with their texts, where the cells with a value stand, the parts
// that lead to the sheet, and the XML and packages it refuses.
#include "data/transfer/xlsxsheetscan.h"
#include "data/transfer/xmlbounds.h"
#include "tests/support/xlsxpackage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The scan's own order is kept, so comparing the result checks order and duplicates along with the
// names.
QStringList names(const QVector<XlsxSheetScan::Cell> &cells)
{
    QStringList out;
    for (const XlsxSheetScan::Cell &cell : cells)
        out << XlsxSheetScan::cellName(cell);
    return out;
}

// Joins cell and text as in "A1=Name", so a right text at a wrong cell fails the comparison too.
QStringList texts(const XlsxSheetScan &scan)
{
    QStringList out;
    for (const XlsxSheetScan::Text &text : scan.inlineTexts())
        out << XlsxSheetScan::cellName(text.cell) + QLatin1Char('=') + text.text;
    return out;
}

// More attributes than `count`, each of its own name.
QByteArray distinctAttributes(int count)
{
    QByteArray out;
    // Both ends are included: a count of 2 gives a0, a1 and a2. The names differ because XML
    // forbids a repeated attribute, and such a tag would be refused for that rather than for its
    // number of attributes.
    for (int i = 0; i <= count; ++i)
        out += " a" + QByteArray::number(i) + "=\"\"";
    return out;
}

} // namespace

// Qt Test runs these private slots in their declared order. Before a test it calls the slot of the
// same name ending in _data, whose table rows the test then fetches one at a time.
class tst_XlsxSheetScan : public QObject
{
    Q_OBJECT
private slots:
    void sheetCells_data();
    void sheetCells();
    void chunksReadAsTheWhole();
    void refusedSheets_data();
    void refusedSheets();
    void nestingRefusedAsItArrives();
    void partsLeadToTheSheet_data();
    void partsLeadToTheSheet();
    void sharedStringsPartsNamed_data();
    void sharedStringsPartsNamed();
    void cellNames_data();
    void cellNames();
};

// Three lists are expected for a sheet: inline texts with their cells, cells that hold a value of
// whatever type, and cells whose text was too long to take.
void tst_XlsxSheetScan::sheetCells_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("inlines");
    QTest::addColumn<QStringList>("valued");
    QTest::addColumn<QStringList>("unread");
    QTest::newRow("inline beside a number")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>10</v></c></row>")
        << QStringList{"A1=Name"} << QStringList{"A1", "B1"} << QStringList();
    // Phonetic runs are a reading aid and no part of the text.
    QTest::newRow("rich runs")
        << QByteArray("<row r=\"2\">"
                      + XlsxPackage::inlineCell("C2", "<r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space=\"preserve\"> plain</t></r>"
                                         "<rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh><phoneticPr fontId=\"1\"/>")
                      + "</row>")
        << QStringList{"C2=Bold plain"} << QStringList{"C2"} << QStringList();
    // A missing reference means the next place. The first row becomes 1 and its cells A1 and B1;
    // after C4 comes D4; the row after row 4 is 5 and starts at column A again.
    QTest::newRow("cells and rows without references")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>"
                      "<row r=\"4\"><c r=\"C4\"><v>2</v></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>"
                      "<row><c t=\"inlineStr\"><is><t>c</t></is></c></row>")
        << QStringList{"A1=a", "D4=b", "A5=c"} << QStringList{"A1", "B1", "C4", "D4", "A5"} << QStringList();
    // An XML reader turns the raw CR LF into a single line feed, while &#10; yields one by
    // reference. The escaped angle brackets must come out as text and open no tag.
    QTest::newRow("escapes and line breaks")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>a &amp; b\r\nc&#10;&lt;d&gt;</t>") + "</row>")
        << QStringList{"A1=a & b\nc\n<d>"} << QStringList{"A1"} << QStringList();
    // Only C1 counts: its value is an index into the shared strings, so it is valued without an
    // inline text. An empty text, a style alone, a formula without a result and a blank value
    // leave a cell out of the lists.
    QTest::newRow("cells without a value")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t></t>")
                      + "<c r=\"B1\" s=\"1\"/><c r=\"C1\" t=\"s\"><v>0</v></c><c r=\"D1\"><f>1+1</f></c>"
                        "<c r=\"E1\" t=\"inlineStr\"/><c r=\"F1\" t=\"str\"><v></v></c>"
                        "<c r=\"G1\"><v> </v></c><c r=\"H1\" t=\"n\"><v>\r\n\t</v></c></row>")
        << QStringList() << QStringList{"C1"} << QStringList();
    QTest::newRow("text at the cell limit")
        << QByteArray("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>" + QByteArray(XlsxSheetScan::maxCellText, 'x') + "</t>")
                      + "</row>")
        << QStringList{"A1=" + QString(XlsxSheetScan::maxCellText, QLatin1Char('x'))} << QStringList{"A1"}
        << QStringList();
    // The limit holds for the runs of a cell together: the first fills it and the single "y" goes
    // over. The sheet is still accepted and B1 still counts as valued, but its text is dropped
    // whole, not cut, and the cell is listed as unread.
    QTest::newRow("text over the cell limit in runs")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c>"
                      + XlsxPackage::inlineCell("B1", "<r><t>" + QByteArray(XlsxSheetScan::maxCellText, 'x') + "</t></r><r><t>y</t></r>")
                      + "</row>")
        << QStringList() << QStringList{"A1", "B1"} << QStringList{"B1"};
    // Only the sheet's own cells count.
    QTest::newRow("cells outside sheetData")
        << QByteArray("</sheetData><mergeCells><c r=\"A1\"><v>1</v></c></mergeCells><sheetData>")
        << QStringList() << QStringList() << QStringList();
}

void tst_XlsxSheetScan::sheetCells()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, inlines);
    QFETCH(QStringList, valued);
    QFETCH(QStringList, unread);
    XlsxSheetScan scan;
    QVERIFY(scan.addSheetData(XlsxPackage::sheet(rows)));
    QVERIFY(scan.finishSheet());
    QCOMPARE(texts(scan), inlines);
    QCOMPARE(names(scan.valuedCells()), valued);
    QCOMPARE(names(scan.unreadCells()), unread);
}

void tst_XlsxSheetScan::chunksReadAsTheWhole()
{
    const QByteArray xml = XlsxPackage::sheet(
        "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<r><t>Smith &amp; </t></r><r><t>Sons</t></r>")
        + "<c r=\"B1\"><v>12.5</v></c></row><row r=\"2\">" + XlsxPackage::inlineCell("B2", "<t>Жук</t>") + "</row>");
    XlsxSheetScan scan;
    // One byte at a time splits tags, the "&amp;" escape and the two-byte letters of the Cyrillic
    // word, so the scan has to carry unfinished pieces over from call to call.
    for (int i = 0; i < xml.size(); ++i)
        QVERIFY(scan.addSheetData(xml.mid(i, 1)));
    QVERIFY(scan.finishSheet());
    QCOMPARE(texts(scan), (QStringList{"A1=Smith & Sons", QStringLiteral("B2=Жук")}));
    // B1 holds a number, so it shows up here though not among the texts.
    QCOMPARE(names(scan.valuedCells()), (QStringList{"A1", "B1", "B2"}));
}

// These documents are refused for their form, for positions outside the sheet, or for passing a
// bound of XmlBounds. Several have a good cell ahead of the fault, and that cell must not survive
// the refusal.
void tst_XlsxSheetScan::refusedSheets_data()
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
    QTest::newRow("undeclared entity") << XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>&x;</t>") + "</row>");
    // What is left is well formed as far as it goes, so only the end of the input can show that
    // the root was never closed.
    QTest::newRow("cut short") << whole.left(whole.size() - 20);
    QTest::newRow("not XML") << QByteArray("Name;Qty\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("two roots") << whole + "<worksheet/>";
    QTest::newRow("reference backwards") << XlsxPackage::sheet("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>");
    // XFD is the last column: 24*676 + 6*26 + 4 = 16384. XFE would be number 16385.
    QTest::newRow("column beyond the sheet") << XlsxPackage::sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>");
    // The cell has no reference of its own, so the row's number alone must cause the refusal, one
    // past the last row 1048576.
    QTest::newRow("row beyond the sheet") << XlsxPackage::sheet("<row r=\"1048577\"><c><v>1</v></c></row>");
    QTest::newRow("row number no number") << XlsxPackage::sheet("<row r=\"x\"><c><v>1</v></c></row>");
    // The nested elements alone use up the allowed depth, and the sheet's own elements around them
    // take it over.
    QTest::newRow("nested past any real sheet")
        << XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + XlsxPackage::nested(XmlBounds::maxDepth));
    QTest::newRow("a tag past its bound")
        << XlsxPackage::sheet("<row r=\"1\"" + distinctAttributes(XmlBounds::maxAttributes) + "><c r=\"A1\"><v>1</v></c></row>");
    // The second cell takes the place after XFD1, which does not exist. Positions that are counted
    // on must meet the same limit as written ones.
    QTest::newRow("no column after the last")
        << XlsxPackage::sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>");
}

void tst_XlsxSheetScan::refusedSheets()
{
    QFETCH(QByteArray, xml);
    XlsxSheetScan scan;
    // The result is left unchecked because some faults show only at the end: an empty or cut input
    // may be taken here and must then fail in finishSheet.
    scan.addSheetData(xml);
    QVERIFY(!scan.finishSheet());
    QVERIFY(scan.inlineTexts().isEmpty());
    QVERIFY(scan.valuedCells().isEmpty());
    // A refused sheet leaves nothing behind for the next one.
    QVERIFY(scan.addSheetData(XlsxPackage::sheet("<row r=\"2\">" + XlsxPackage::inlineCell("A2", "<t>y</t>") + "</row>")));
    QVERIFY(scan.finishSheet());
    QCOMPARE(texts(scan), QStringList{"A2=y"});
}

// A sheet nested without end is refused at its first piece, before the
// reader's element stack grows with it.
void tst_XlsxSheetScan::nestingRefusedAsItArrives()
{
    const QByteArray xml = XlsxPackage::sheet(XlsxPackage::nested(1 << 20));
    constexpr int piece = 64 * 1024;
    XlsxSheetScan scan;
    int taken = 0;
    // The loop stops at the first piece refused, so taken counts the accepted ones. Zero proves
    // that the depth is checked while bytes arrive; a check made only in finishSheet would let the
    // pieces through.
    for (int at = 0; at < xml.size() && scan.addSheetData(xml.mid(at, piece)); at += piece)
        ++taken;
    QCOMPARE(taken, 0);
    QVERIFY(!scan.finishSheet());
    QVERIFY(scan.valuedCells().isEmpty());
}

// The target and mode go into the package's relationship, while entry is where the sheet really
// lies. In the refused rows a sheet does lie at a likely place, so falling back to it or guessing
// a path would show up as a wrong find.
void tst_XlsxSheetScan::partsLeadToTheSheet_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("found");
    // A relative target starts from the workbook's folder, xl, which gives
    // xl/worksheets/sheet1.xml. One with a leading slash starts from the package root.
    QTest::newRow("beside the workbook") << QByteArray("worksheets/sheet1.xml") << QByteArray()
                                         << QByteArray("xl/worksheets/sheet1.xml") << true;
    QTest::newRow("from the root") << QByteArray("/xl/data/first.xml") << QByteArray() << QByteArray("xl/data/first.xml")
                                   << true;
    // From xl the "./" stays, "../" climbs to the root, and %73 decodes to "s", which leads to
    // other/sheet.xml.
    QTest::newRow("up and down") << QByteArray("./../other/%73heet.xml") << QByteArray() << QByteArray("other/sheet.xml")
                                 << true;
    QTest::newRow("names in another case") << QByteArray("Worksheets/SHEET1.xml") << QByteArray()
                                           << QByteArray("xl/worksheets/sheet1.xml") << true;
    QTest::newRow("outside the package") << QByteArray("file:///tmp/sheet1.xml") << QByteArray("External")
                                         << QByteArray("xl/worksheets/sheet1.xml") << false;
    // The first ".." reaches the root and the second leaves it. Stopping at the root instead would
    // wrongly find sheet1.xml there.
    QTest::newRow("above the root") << QByteArray("../../sheet1.xml") << QByteArray() << QByteArray("sheet1.xml")
                                    << false;
    QTest::newRow("missing") << QByteArray("worksheets/none.xml") << QByteArray() << QByteArray("xl/worksheets/sheet1.xml")
                             << false;
}

void tst_XlsxSheetScan::partsLeadToTheSheet()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, entry);
    QFETCH(bool, found);
    QTemporaryDir dir;
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("B1", "<t>here</t>") + "</row>"));
    package.sheetTarget = target;
    package.sheetTargetMode = mode;
    package.sheetEntry = entry;
    const QByteArray bytes = package.bytes();
    // An empty result would mean the package was not built, and the rows that expect a refusal
    // would then pass for the wrong reason.
    QVERIFY(!bytes.isEmpty());
    XlsxSheetScan scan;
    QCOMPARE(scan.readPackage(bytes), found);
    QCOMPARE(texts(scan), found ? QStringList{"B1=here"} : QStringList());
}

// The shared strings by every name a reader could take their target for.
void tst_XlsxSheetScan::sharedStringsPartsNamed_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("beside the workbook") << QByteArray("sharedStrings.xml") << QStringList{"xl/sharedStrings.xml"};
    QTest::newRow("from the root") << QByteArray("/strings/s.xml") << QStringList{"strings/s.xml"};
    // Both the decoded name and the literal one are expected, in this order, since the lists are
    // compared item by item.
    QTest::newRow("escaped") << QByteArray("a%20b.xml") << QStringList{"xl/a b.xml", "xl/a%20b.xml"};
    QTest::newRow("above the root") << QByteArray("../../s.xml") << QStringList();
}

void tst_XlsxSheetScan::sharedStringsPartsNamed()
{
    QFETCH(QByteArray, target);
    QFETCH(QStringList, parts);
    XlsxPackage package(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"));
    package.sharedStringsXml = XlsxPackage::sharedStrings(XlsxPackage::sharedString("x"));
    package.sharedStringsTarget = target;
    XlsxSheetScan scan;
    // The package must read well even when the target climbs above the root: the list of parts is
    // then empty, but the sheet is still accepted.
    QVERIFY(scan.readPackage(package.bytes()));
    QCOMPARE(scan.sharedStringsParts(), parts);
}

// Rows and columns count from zero, and -1 marks a name that must be refused.
void tst_XlsxSheetScan::cellNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 0 << 0;
    QTest::newRow("Z9") << "Z9" << 8 << 25;
    // Letters count in base 26 without a zero: AA is 1*26 + 1 = 27, so index 26, and AZ is 26 + 26
    // = 52, so index 51.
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
    // The number would be 1 after its leading zeros, yet the name is refused.
    QTest::newRow("long row") << "A00000000001" << -1 << -1;
    QTest::newRow("trailing letter") << "A1B" << -1 << -1;
    QTest::newRow("absolute") << "$A$1" << -1 << -1;
}

void tst_XlsxSheetScan::cellNames()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    XlsxSheetScan::Cell cell;
    QCOMPARE(XlsxSheetScan::parseCellName(name, &cell), row >= 0);
    if (row < 0)
        return;
    QCOMPARE(cell.row, row);
    QCOMPARE(cell.column, column);
    // Going back must give the same spelling, which ties parseCellName and cellName to each other.
    QCOMPARE(XlsxSheetScan::cellName(cell), name);
}

QTEST_MAIN(tst_XlsxSheetScan)
#include "tst_xlsxsheetscan.moc"
