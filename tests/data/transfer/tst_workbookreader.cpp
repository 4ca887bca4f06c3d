// The workbook reader on files of a real producer (libxlsxwriter): the
// current region of the first sheet, the cell texts, and the packages it
// refuses.
#include "data/transfer/workbookreader.h"
#include "data/transfer/sheetcells.h"
#include "data/transfer/xlsxsheetreader.h"
#include "data/transfer/xmlbounds.h"
#include "tests/support/data/workbookrows.h"
#include "tests/support/foldertree.h"
#include "tests/support/odspackage.h"
#include "tests/support/samplebytes.h"
#include "tests/support/xlsxbook.h"
#include "tests/support/xlsxpackage.h"
#include "tests/support/zipbuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// What a test writes into the first sheet.
using Cells = std::function<void(XlsxBook &)>;
Q_DECLARE_METATYPE(Cells)

namespace {

QString book(const QTemporaryDir &dir, const QString &name, const Cells &cells, bool inlineStrings = false)
{
    const QString path = QDir(dir.path()).filePath(name);
    XlsxBook book(path, inlineStrings);
    book.addSheet(QStringLiteral("First"));
    cells(book);
    if (!book.close())
        qFatal("fixture workbook");
    return path;
}

// A header and three data rows from A1.
void block(XlsxBook &b, int top = 0, int left = 0)
{
    b.text(top, left, QStringLiteral("Name"));
    b.text(top, left + 1, QStringLiteral("Qty"));
    for (int r = 1; r <= 3; ++r) {
        b.text(top + r, left, QStringLiteral("Order %1").arg(r));
        b.number(top + r, left + 1, r * 10);
    }
}


QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_WorkbookReader : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void regionIsTheBlockAroundTheFirstUsedCell_data();
    void regionIsTheBlockAroundTheFirstUsedCell();
    void onlyTheFirstSheetIsRead();
    void cellsAsTheImportWantsThem();
    void numbersFollowTheDefaultLocale();
    void inlineStringsRead();
    void handWrittenCellsReadOrNamed();
    void macroWorkbookReadsWithoutRunning();
    void refusedFiles_data();
    void refusedFiles();
    void nestedPartsRefusedBeforeTheyAreRead_data();
    void nestedPartsRefusedBeforeTheyAreRead();
    void entryNotReadWholeRefusesThePackage_data();
    void entryNotReadWholeRefusesThePackage();
    void sharedStringsPastTheirCapRefused_data();
    void sharedStringsPastTheirCapRefused();
    void heldPackageReadsWhateverTheFileBecomes();
    void entriesAlikeButForCaseRefused();
    void entriesSharingTheirBytesRefused_data();
    void entriesSharingTheirBytesRefused();
    void repeatedCellsCountedAsTheyArrive_data();
    void repeatedCellsCountedAsTheyArrive();
    void textsPastTheBoundRefused_data();
    void textsPastTheBoundRefused();
    void repeatedRowReadAsOftenAsItStands_data();
    void repeatedRowReadAsOftenAsItStands();
    void rowsPastTheSheetNamed();
    void odsCellsReadAsTheirKind();
    void builtInputsReadOrRefused_data();
    void builtInputsReadOrRefused();
    void blankValueIsAnEmptyCell();
    void cellsFarApartReadAtOnce_data();
    void cellsFarApartReadAtOnce();
};

void tst_WorkbookReader::regionIsTheBlockAroundTheFirstUsedCell_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("rows");
    const QStringList fourRows{"Name|Qty", "Order 1|10", "Order 2|20", "Order 3|30"};
    QTest::newRow("from A1") << Cells([](XlsxBook &b) { block(b); }) << fourRows;
    QTest::newRow("below empty rows and columns") << Cells([](XlsxBook &b) { block(b, 4, 2); }) << fourRows;
    QTest::newRow("second block beyond an empty row") << Cells([](XlsxBook &b) {
        block(b);
        b.text(5, 0, QStringLiteral("other"));
    }) << fourRows;
    QTest::newRow("second block beyond an empty column") << Cells([](XlsxBook &b) {
        block(b);
        b.text(0, 3, QStringLiteral("other"));
    }) << fourRows;
    // A cell touching the block only at a corner belongs to it.
    QTest::newRow("corner joins") << Cells([](XlsxBook &b) {
        block(b);
        b.text(4, 2, QStringLiteral("corner"));
    }) << QStringList{"Name|Qty|", "Order 1|10|", "Order 2|20|", "Order 3|30|", "||corner"};
    // The first used cell is the first of the first row holding one, not
    // the corner of the cells' bounds (an empty cell here).
    QTest::newRow("cells' bounds start in an empty cell") << Cells([](XlsxBook &b) {
        block(b, 0, 3);
        b.text(6, 0, QStringLiteral("low"));
    }) << fourRows;
}

void tst_WorkbookReader::regionIsTheBlockAroundTheFirstUsedCell()
{
    QFETCH(Cells, cells);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(book(dir, "a.xlsx", cells), dir.path()));
    QCOMPARE(workbookRows(reader), rows);
    QCOMPARE(reader.rowCount(), rows.size());
    QCOMPARE(reader.columnCount(), rows.first().count(QLatin1Char('|')) + 1);
}

void tst_WorkbookReader::onlyTheFirstSheetIsRead()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("two.xlsx"));
    {
        XlsxBook b(path);
        b.addSheet(QStringLiteral("First"));
        b.text(0, 0, QStringLiteral("first sheet"));
        b.addSheet(QStringLiteral("Second"));
        b.text(0, 0, QStringLiteral("second sheet"));
        b.text(1, 0, QStringLiteral("more"));
        QVERIFY(b.close());
    }
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(workbookRows(reader), QStringList{"first sheet"});
}

void tst_WorkbookReader::cellsAsTheImportWantsThem()
{
    QTemporaryDir dir;
    const QString path = book(dir, "cells.xlsx", [](XlsxBook &b) {
        b.text(0, 0, QStringLiteral("Text"));
        b.text(0, 1, QStringLiteral("Day"));
        b.text(0, 2, QStringLiteral("Sum"));
        b.text(0, 3, QStringLiteral("Label"));
        b.text(1, 0, QStringLiteral("Smith; \"Jr\"\nline two"));
        b.date(1, 1, QDate(2024, 3, 5));
        b.formula(1, 2, QStringLiteral("=2*21"), 42);
        b.formulaText(1, 3, QStringLiteral("=\"ab\"&\"c\""), QStringLiteral("abc"));
        b.number(2, 0, 1234567.25);
        b.number(2, 1, 0.1);
        b.number(2, 2, -3);
        b.formula(2, 3, QStringLiteral("=B3*0"), 0);
    });
    WorkbookReader reader(QStringLiteral("yyyy/MM/dd"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(reader.rows().value(1),
             (QStringList{"Smith; \"Jr\"\nline two", "2024/03/05", "42", "abc"}));
    QCOMPARE(reader.rows().value(2), (QStringList{"1234567.25", "0.1", "-3", "0"}));
}

void tst_WorkbookReader::numbersFollowTheDefaultLocale()
{
    QTemporaryDir dir;
    const QString path = book(dir, "n.xlsx", [](XlsxBook &b) {
        b.number(0, 0, 1234567.5);
        b.date(0, 1, QDate(1999, 12, 31));
    });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    // No group separator, the locale's decimal comma.
    QCOMPARE(workbookRows(reader), QStringList{"1234567,5|31.12.1999"});
}

void tst_WorkbookReader::inlineStringsRead()
{
    QTemporaryDir dir;
    const QString path = book(dir, "inline.xlsx", [](XlsxBook &b) { block(b); }, true);
    // The producer's streaming mode writes no shared string table.
    QVERIFY(!ZipBuilder::entryNames(path).contains(QStringLiteral("xl/sharedStrings.xml")));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(workbookRows(reader), (QStringList{"Name|Qty", "Order 1|10", "Order 2|20", "Order 3|30"}));
    QCOMPARE(reader.unreadCells(), QStringList());
}

// Cells a producer library cannot be made to write: inline rich text, a
// date written as text, and values no reader can take, which are named.
void tst_WorkbookReader::handWrittenCellsReadOrNamed()
{
    const QByteArray rows =
        "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + XlsxPackage::inlineCell("B1", "<r><t>Qt</t></r><r><t>y</t></r>")
        + XlsxPackage::inlineCell("C1", "<t>Day</t>") + XlsxPackage::inlineCell("D1", "<t>Sum</t>")
        + "</row><row r=\"2\">" + XlsxPackage::inlineCell("A2", "<t>a &amp; b</t>")
        + "<c r=\"B2\" t=\"b\"><v>1</v></c><c r=\"C2\" t=\"d\"><v>2024-03-05T00:00:00</v></c>"
          "<c r=\"D2\" t=\"str\"><f>\"x\"</f><v>x</v></c></row><row r=\"3\"><c r=\"A3\" t=\"e\"><v>#N/A</v></c>"
        + XlsxPackage::inlineCell("B3", "<t>" + QByteArray(XlsxSheetReader::maxCellText + 1, 'x') + "</t>")
        + "<c r=\"C3\"><v>7</v></c></row>";
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("hand.xlsx"));
    QVERIFY(XlsxPackage(XlsxPackage::sheet(rows)).write(path));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(workbookRows(reader), (QStringList{"Name|Qty|Day|Sum", "a & b|TRUE|05.03.2024|x", "||7|"}));
    // An error value and an over-long text.
    QCOMPARE(reader.unreadCells(), (QStringList{"A3", "B3"}));
    // A later read starts afresh.
    QVERIFY(reader.read(book(dir, "a.xlsx", [](XlsxBook &b) { block(b); }), dir.path()));
    QCOMPARE(reader.unreadCells(), QStringList());
}

void tst_WorkbookReader::macroWorkbookReadsWithoutRunning()
{
    QTemporaryDir dir;
    const QString vba = QDir(dir.path()).filePath(QStringLiteral("vbaProject.bin"));
    {
        // Any bytes: the reader must not look at the project, let alone run it.
        QFile file(vba);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(504, '\0'));
    }
    const QString path = QDir(dir.path()).filePath(QStringLiteral("macro.xlsm"));
    {
        XlsxBook b(path);
        b.addSheet(QStringLiteral("First"));
        block(b);
        b.addVbaProject(vba);
        QVERIFY(b.close());
    }
    QVERIFY(ZipBuilder::entryNames(path).contains(QStringLiteral("xl/vbaProject.bin")));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(reader.rowCount(), 4);
}

void tst_WorkbookReader::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text named .xlsx") << "text";
    QTest::newRow("damaged package") << "damaged";
    QTest::newRow("package declaring more than the limit") << "oversized";
    // A zip reader would set aside the packed size to read the entry.
    QTest::newRow("entry packed larger than the file") << "packed";
    QTest::newRow("zip without a workbook") << "foreign";
    QTest::newRow("sheet declaring entities") << "entities";
    QTest::newRow("missing") << "missing";
    QTest::newRow("package behind a gap larger than any package within the limit") << "huge";
}

void tst_WorkbookReader::refusedFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bad.xlsx"));
    const QString good = book(dir, "good.xlsx", [](XlsxBook &b) { block(b); });
    QByteArray bytes;
    if (kind == QLatin1String("text"))
        bytes = "Name;Qty\r\nAnn;1\r\n";
    else if (kind == QLatin1String("damaged"))
        bytes = fileBytes(good).left(fileBytes(good).size() / 2);
    else if (kind == QLatin1String("oversized"))
        bytes = ZipBuilder::withDeclaredSize(fileBytes(good), "xl/worksheets/sheet1.xml",
                                             WorkbookReader::maxUnpackedSize + 1);
    else if (kind == QLatin1String("packed"))
        bytes = ZipBuilder::withDeclaredPackedSize(fileBytes(good), "xl/sharedStrings.xml", 0xF0000000u);
    else if (kind == QLatin1String("foreign"))
        ZipBuilder().add("readme.txt", "no workbook here").write(path);
    else if (kind == QLatin1String("entities"))
        XlsxPackage("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaa\">]><worksheet><sheetData>"
                    "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>&a;&a;</t>") + "</row></sheetData></worksheet>")
            .write(path);
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The good package behind a hole (no disk space taken), which zip
    // readers pass over as they pass over a self-extractor's program: the
    // file is held in memory to be read, so it is refused by its size.
    if (kind == QLatin1String("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.seek(WorkbookPackage::maxFileSize));
        QVERIFY(file.write(fileBytes(good)) > 0);
    }
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(!reader.read(path, dir.path()));
    QCOMPARE(reader.rowCount(), 0);
    // The good original still reads: the refusal is the bytes', not the reader's.
    QVERIFY(reader.read(good, dir.path()));
}

namespace {
QByteArray odsPackage(const QByteArray &cellText)
{
    return OdsPackage::bytes(OdsPackage::textCell("Name") + OdsPackage::textCell(cellText));
}

// A text in `levels` nested spans.
QByteArray spans(int levels)
{
    return QByteArray("<text:span>").repeated(levels) + "x" + QByteArray("</text:span>").repeated(levels);
}

QByteArray stylesPart(const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<numFmts count=\"0\"/>" + inside + "</styleSheet>";
}
}

// Whichever part the reader reads, one nested past any real file is
// refused before the XML reader sees it; the same shapes nested as real
// files are still read.
void tst_WorkbookReader::nestedPartsRefusedBeforeTheyAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    const QByteArray row = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>2</v></c></row>";
    const int past = XmlBounds::maxDepth;
    QTest::newRow("sheet") << "s.xlsx" << XlsxPackage(XlsxPackage::sheet(row + XlsxPackage::nested(past))).bytes() << false;
    XlsxPackage styled(XlsxPackage::sheet(row));
    styled.stylesXml = stylesPart(XlsxPackage::nested(past));
    QTest::newRow("styles") << "t.xlsx" << styled.bytes() << false;
    QTest::newRow("ods content") << "c.ods" << odsPackage("x" + XlsxPackage::nested(past)) << false;
    QTest::newRow("sheet nested as real ones")
        << "s.xlsx" << XlsxPackage(XlsxPackage::sheet(row + XlsxPackage::nested(8))).bytes() << true;
    styled.stylesXml = stylesPart(XlsxPackage::nested(8));
    QTest::newRow("styles nested as real ones") << "t.xlsx" << styled.bytes() << true;
    QTest::newRow("ods content nested as real ones") << "c.ods" << odsPackage(spans(1)) << true;
}

void tst_WorkbookReader::nestedPartsRefusedBeforeTheyAreRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(reader.readPackage(path), read);
    QCOMPARE(workbookRows(reader), read ? QStringList{name.endsWith(QLatin1String(".ods")) ? "Name|x" : "Name|2"}
                                        : QStringList());
}

namespace {
QByteArray sheetOfOneString()
{
    return XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2</v></c></row>");
}
}

// An entry that cannot be read to its end with its checksum verified makes
// the whole package unreadable, whichever part it is. The intact package
// reads or is refused as the entry's content deserves.
void tst_WorkbookReader::entryNotReadWholeRefusesThePackage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("intact");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("intactReads");
    const QByteArray row = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>2</v></c></row>";
    const int past = XmlBounds::maxDepth;
    QTest::newRow("ods content, local checksum") << "c.ods" << odsPackage("x") << QByteArray("content.xml") << "crc" << true;
    QTest::newRow("ods content nested past the bound, local checksum")
        << "c.ods" << odsPackage("x" + XlsxPackage::nested(past)) << QByteArray("content.xml") << "crc" << false;
    XlsxPackage styled(XlsxPackage::sheet(row));
    styled.stylesXml = stylesPart(XlsxPackage::nested(past));
    QTest::newRow("xlsx styles nested past the bound, local checksum")
        << "t.xlsx" << styled.bytes() << QByteArray("xl/styles.xml") << "crc" << false;
    XlsxPackage strings(sheetOfOneString());
    strings.sharedStringsXml = XlsxPackage::sharedStrings(XlsxPackage::sharedString("Name") + XlsxPackage::nested(past));
    QTest::newRow("xlsx shared strings nested past the bound, local checksum")
        << "s.xlsx" << strings.bytes() << QByteArray("xl/sharedStrings.xml") << "crc" << false;
    strings.sharedStringsXml = XlsxPackage::sharedStrings(XlsxPackage::sharedString("Name"));
    QTest::newRow("xlsx shared strings, local checksum")
        << "s.xlsx" << strings.bytes() << QByteArray("xl/sharedStrings.xml") << "crc" << true;
    // Unpacking stops at the stream's end, before the checksum is compared.
    QTest::newRow("ods content shorter than it declares")
        << "c.ods" << odsPackage("x") << QByteArray("content.xml") << "short" << true;
    QTest::newRow("ods content's stream cut short") << "c.ods" << odsPackage("x") << QByteArray("content.xml") << "cut"
                                                    << true;
}

void tst_WorkbookReader::entryNotReadWholeRefusesThePackage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, intact);
    QFETCH(QByteArray, entry);
    QFETCH(QString, damage);
    QFETCH(bool, intactReads);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    QVERIFY(writeFile(path, intact));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(reader.readPackage(path), intactReads);
    if (intactReads)
        QCOMPARE(workbookRows(reader), QStringList{name.endsWith(QLatin1String(".ods")) ? "Name|x" : "Name|2"});
    QByteArray damaged;
    if (damage == QLatin1String("crc"))
        damaged = ZipBuilder::withWrongLocalCrc(intact, entry);
    else if (damage == QLatin1String("short"))
        damaged = ZipBuilder::withDeclaredSize(intact, entry, quint32(intact.size()) * 4);
    else
        damaged = ZipBuilder::withDeclaredPackedSize(intact, entry, 40);
    QVERIFY(damaged != intact);
    QVERIFY(writeFile(path, damaged));
    QVERIFY(!reader.readPackage(path));
    QCOMPARE(reader.rowCount(), 0);
    QCOMPARE(reader.refusal(), WorkbookReader::Refusal::Unreadable);
}

// Shared strings are counted as they are read, each with what holding it
// costs: a part past the bound is refused, and says so; a target that leads
// nowhere refuses the package, whatever the part holds.
void tst_WorkbookReader::sharedStringsPastTheirCapRefused_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("refusal");
    const int none = int(WorkbookReader::Refusal::None);
    const int text = int(WorkbookReader::Refusal::TooMuchText);
    const int unreadable = int(WorkbookReader::Refusal::Unreadable);
    const QByteArray item = XlsxPackage::sharedString("x");
    const QByteArray past = item.repeated(int(WorkbookReader::maxTextSize / item.size()) + 1);
    const QByteArray target = "sharedStrings.xml";
    // Strings packed tighter than a person's text are refused before any is
    // read; texts of letters reach the texts' bound.
    const int inflated = int(WorkbookReader::Refusal::Inflated);
    QTest::newRow("one letter past the cap") << XlsxPackage::sharedStrings(past) << target << inflated;
    QByteArray letters;
    for (quint32 i = 0; i <= quint32(WorkbookReader::maxTextSize / 80); ++i)
        letters += XlsxPackage::sharedString(noiseLetters(60, i));
    QTest::newRow("letters past the cap") << XlsxPackage::sharedStrings(letters) << target << text;
    letters.clear();
    QTest::newRow("a few") << XlsxPackage::sharedStrings(XlsxPackage::sharedString("Name") + item.repeated(1000)) << target
                           << none;
    QTest::newRow("one letter past the cap, prefixed")
        << "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               + QByteArray("<x:si><x:t>x</x:t></x:si>").repeated(int(WorkbookReader::maxTextSize / 16) + 1) + "</x:sst>"
        << target << inflated;
    QTest::newRow("past the cap, named above the root")
        << XlsxPackage::sharedStrings(past) << QByteArray("../../sharedStrings.xml") << unreadable;
    QTest::newRow("past the cap, named above the root, prefixed, behind a comment and a document type")
        << "<?xml version=\"1.0\"?><!-- a > b --><!DOCTYPE x:sst [<!ENTITY e \"]>\">]>"
           "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               + QByteArray("<x:si><x:t>x</x:t></x:si>").repeated(int(WorkbookReader::maxTextSize / 25) + 1)
               + "</x:sst>"
        << QByteArray("../../sharedStrings.xml") << unreadable;
}

void tst_WorkbookReader::sharedStringsPastTheirCapRefused()
{
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, target);
    QFETCH(int, refusal);
    const bool read = refusal == int(WorkbookReader::Refusal::None);
    XlsxPackage package(sheetOfOneString());
    package.sharedStringsXml = part;
    package.sharedStringsTarget = target;
    part.clear();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("s.xlsx"));
    QVERIFY(package.write(path));
    package.sharedStringsXml.clear();
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(reader.readPackage(path), read);
    QCOMPARE(int(reader.refusal()), refusal);
    QCOMPARE(workbookRows(reader), read ? QStringList{"Name|2"} : QStringList());
}

// What was checked is what is read: the package is held once read, and
// neither a replaced nor a removed file changes it.
void tst_WorkbookReader::heldPackageReadsWhateverTheFileBecomes()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("c.ods"));
    QVERIFY(writeFile(path, odsPackage("checked")));
    WorkbookPackage package;
    QVERIFY(package.read(path));
    QVERIFY(writeFile(path, odsPackage("replaced")));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.readPackage(path, package));
    QCOMPARE(workbookRows(reader), QStringList{"Name|checked"});
    QVERIFY(QFile::remove(path));
    QVERIFY(reader.readPackage(path, package));
    QCOMPARE(workbookRows(reader), QStringList{"Name|checked"});
    // A package that was refused holds nothing to read.
    QVERIFY(!package.read(path));
    QVERIFY(!reader.readPackage(path, package));
}

// Part names are alike without regard to case: one reader would take the
// first of two such entries, another the one spelled as named.
void tst_WorkbookReader::entriesAlikeButForCaseRefused()
{
    const QByteArray row = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>2</v></c></row>";
    XlsxPackage package(XlsxPackage::sheet(row));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("s.xlsx"));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    package.firstEntries = {{"xl/Worksheets/other.xml", "unrelated"}};
    QVERIFY(package.write(path));
    QVERIFY(reader.readPackage(path));
    QCOMPARE(workbookRows(reader), QStringList{"Name|2"});
    package.firstEntries = {{"xl/Worksheets/Sheet1.xml",
                             XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Decoy</t>") + "</row>")}};
    QVERIFY(package.write(path));
    QVERIFY(!reader.readPackage(path));
    QCOMPARE(reader.rowCount(), 0);
}

// Central records that point at one local entry would have its header and
// bytes copied once for each: the packed sizes together may not exceed the
// file, and no two records may lead to one local entry, even an empty one
// whose copies take no more than the file's own records.
void tst_WorkbookReader::entriesSharingTheirBytesRefused_data()
{
    QTest::addColumn<QByteArray>("shared");
    // Bytes that do not pack smaller, so that the copies outgrow the file.
    QByteArray filler(4096, Qt::Uninitialized);
    quint32 state = 1;
    for (char &byte : filler) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    QTest::newRow("bytes past the file") << filler;
    QTest::newRow("an empty entry") << QByteArray();
}

void tst_WorkbookReader::entriesSharingTheirBytesRefused()
{
    QFETCH(QByteArray, shared);
    const QByteArray row = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "</row>";
    XlsxPackage package(XlsxPackage::sheet(row));
    package.firstEntries = {{"xl/media/filler.bin", shared}};
    const QByteArray intact = package.bytes();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("s.xlsx"));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(writeFile(path, intact));
    QVERIFY(reader.readPackage(path));
    const QByteArray copies = ZipBuilder::withCentralCopies(intact, "xl/media/filler.bin", 40);
    QVERIFY(copies.size() > intact.size());
    QVERIFY(writeFile(path, copies));
    QVERIFY(!reader.readPackage(path));
    QCOMPARE(reader.rowCount(), 0);
}

namespace {
QByteArray odsText(const QByteArray &text, int repeat = 1)
{
    const QByteArray repeated =
        repeat > 1 ? " table:number-columns-repeated=\"" + QByteArray::number(repeat) + "\"" : QByteArray();
    return "<table:table-cell" + repeated + " office:value-type=\"string\"><text:p>" + text
           + "</text:p></table:table-cell>";
}

// The header "A|B" and the rows given.
QByteArray odsRows(const QByteArray &rows, const QByteArray &more = QByteArray())
{
    return OdsPackage::withRows(OdsPackage::row(odsText("A") + odsText("B")) + rows, more);
}

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    return writeFile(path, bytes) ? path : QString();
}
}

// An ".ods" cell stands as often as it repeats across columns, and the
// region's texts would be as many: the cells are counted with their repeats
// (down rows too) as they arrive. A run of equal cells within the bound is
// read cell by cell.
void tst_WorkbookReader::repeatedCellsCountedAsTheyArrive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    const int width = 16384;
    const QByteArray wideRow = OdsPackage::row(OdsPackage::numberCell(1, width));
    QTest::newRow("a cell across every column, rows past the bound")
        << OdsPackage::withRows(wideRow.repeated(int(WorkbookReader::maxCells / width) + 1)) << false;
    QTest::newRow("a row repeated past the bound")
        << OdsPackage::withRows(OdsPackage::row(OdsPackage::numberCell(1, 10), int(WorkbookReader::maxCells / 10) + 1))
        << false;
    QTest::newRow("a cell across every column, rows within the bound")
        << OdsPackage::withRows(wideRow.repeated(64)) << true;
}

void tst_WorkbookReader::repeatedCellsCountedAsTheyArrive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QVERIFY(bytes.size() < 64 * 1024);
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("wide.ods"), bytes);
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(reader.readPackage(path), read);
    QCOMPARE(reader.refusal(), read ? WorkbookReader::Refusal::None : WorkbookReader::Refusal::TooManyCells);
    QCOMPARE(reader.rowCount(), read ? 64 : 0);
    if (read) {
        QCOMPARE(reader.columnCount(), 16384);
        QCOMPARE(reader.rows().last().last(), QStringLiteral("1"));
        QCOMPARE(reader.rows().first().count(QStringLiteral("1")), 16384);
    }
}

// One bound for the texts of both kinds: what an ".ods" package's cells hold,
// and the region's texts, where one text stands in many cells.
void tst_WorkbookReader::textsPastTheBoundRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray longText(32000, 'x');
    const int past = int(WorkbookReader::maxTextSize / longText.size()) + 1;
    QByteArray rows;
    // Letters, as a person's text packs: a paragraph of one letter is
    // refused before it is read, for its packing.
    for (int r = 0; r < past; ++r)
        rows += OdsPackage::row(odsText(noiseLetters(longText.size(), quint32(r))));
    QTest::newRow("ods paragraphs") << "texts.ods" << odsRows(rows);
    rows.clear();
    QTest::newRow("ods text repeated across columns") << "run.ods" << odsRows(OdsPackage::row(odsText(longText, past)));
    QByteArray sheet = "<row r=\"1\">";
    for (int c = 0; c < past; ++c)
        sheet += "<c r=\"" + SheetCells::cellName(0, c).toLatin1() + "\" t=\"s\"><v>0</v></c>";
    XlsxPackage strings(XlsxPackage::sheet(sheet + "</row>"));
    strings.sharedStringsXml = XlsxPackage::sharedStrings(XlsxPackage::sharedString(longText));
    QTest::newRow("xlsx shared string in many cells") << "many.xlsx" << strings.bytes();
}

void tst_WorkbookReader::textsPastTheBoundRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(!reader.readPackage(written(dir, name, bytes)));
    QCOMPARE(reader.refusal(), WorkbookReader::Refusal::TooMuchText);
    QCOMPARE(reader.rowCount(), 0);
}

// A repeated row is read as often as it stands, its dates and the rows
// after it as well.
void tst_WorkbookReader::repeatedRowReadAsOftenAsItStands_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("region");
    const QByteArray oneTwo = OdsPackage::row(OdsPackage::numberCell(1) + OdsPackage::numberCell(2));
    const QByteArray nines = OdsPackage::row(OdsPackage::numberCell(9, 2));
    QTest::newRow("a row repeated between others")
        << oneTwo + OdsPackage::row(OdsPackage::numberCell(5, 2), 3) + nines
        << QStringList{"A|B", "1|2", "5|5", "5|5", "5|5", "9|9"};
    QTest::newRow("repeats in a row, a date among them")
        << OdsPackage::row(odsText("x") + "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05\">"
                                          "<text:p>05.03.2024</text:p></table:table-cell>", 2)
               + OdsPackage::row(odsText("y", 2), 2) + nines
        << QStringList{"A|B", "x|05.03.2024", "x|05.03.2024", "y|y", "y|y", "9|9"};
    QTest::newRow("the last rows, then an empty gap")
        << oneTwo + OdsPackage::row(OdsPackage::numberCell(5, 2), 2) + OdsPackage::row(QByteArray(), 4) + nines
        << QStringList{"A|B", "1|2", "5|5", "5|5"};
}

void tst_WorkbookReader::repeatedRowReadAsOftenAsItStands()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, region);
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.readPackage(written(dir, QStringLiteral("rows.ods"), odsRows(rows))));
    QCOMPARE(workbookRows(reader), region);
    QVERIFY(reader.unreadLines().isEmpty());
}

// A row repeated near the sheet's end stands partly past it: the rows the
// sheet holds are read, the lines past it named.
void tst_WorkbookReader::rowsPastTheSheetNamed()
{
    const int top = 1048560;
    const QByteArray rows = OdsPackage::row("<table:table-cell/>", top) + OdsPackage::row(odsText("A") + odsText("B"))
                            + OdsPackage::row(OdsPackage::numberCell(5, 2), 20) + OdsPackage::row(OdsPackage::numberCell(9, 2));
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.readPackage(written(dir, QStringLiteral("end.ods"), OdsPackage::withRows(rows))));
    QStringList region{"A|B"};
    for (int r = top + 1; r < 1048576; ++r)
        region << "5|5";
    QCOMPARE(workbookRows(reader), region);
    // Lines 17 to 22: 5 rows repeated past the sheet, and the row after them.
    QCOMPARE(reader.unreadLines().first, 17);
    QCOMPARE(reader.unreadLines().last, 22);
}

// Blanks alone in a value are an empty cell, not a value the reader lost;
// a value that is no number is named, never shown as one.
void tst_WorkbookReader::blankValueIsAnEmptyCell()
{
    const QByteArray rows = "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + XlsxPackage::inlineCell("B1", "<t>Qty</t>")
                            + "</row><row r=\"2\">" + XlsxPackage::inlineCell("A2", "<t>Ann</t>")
                            + "<c r=\"B2\"><v> </v></c></row><row r=\"3\">" + XlsxPackage::inlineCell("A3", "<t>Bob</t>")
                            + "<c r=\"B3\"><v> 4 </v></c></row>";
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("blank.xlsx"));
    QVERIFY(XlsxPackage(XlsxPackage::sheet(rows)).write(path));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(workbookRows(reader), (QStringList{"Name|Qty", "Ann|", "Bob|"}));
    QCOMPARE(reader.unreadCells(), QStringList{"B3"});
}

// A few cells far apart span a used range of billions of cells: the region
// is found from the cells' bounds, not by looking at every one of them; at
// the sheet's last row and column it stops at the sheet's edge.
void tst_WorkbookReader::cellsFarApartReadAtOnce_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("region");
    QTest::newRow("far apart") << QByteArray("<row r=\"1\"><c r=\"XFC1\"><v>1</v></c><c r=\"XFD1\"><v>2</v></c></row>"
                                             "<row r=\"2\"><c r=\"XFC2\"><v>3</v></c></row>"
                                             "<row r=\"1048576\"><c r=\"XFD1048576\"><v>4</v></c></row>")
                               << QStringList{"1|2", "3|"};
    QTest::newRow("in the last corner") << QByteArray("<row r=\"1048575\"><c r=\"XFC1048575\"><v>1</v></c>"
                                                      "<c r=\"XFD1048575\"><v>2</v></c></row>"
                                                      "<row r=\"1048576\"><c r=\"XFD1048576\"><v>3</v></c></row>")
                                        << QStringList{"1|2", "|3"};
}

void tst_WorkbookReader::cellsFarApartReadAtOnce()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, region);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("far.xlsx"));
    QVERIFY(XlsxPackage(XlsxPackage::sheet(rows)).write(path));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(path, dir.path()));
    QCOMPARE(workbookRows(reader), region);
}

// Percentages, booleans, currencies, a formula's text, and the cells after
// a covered (merged) one: each read as it stands, none named.
void tst_WorkbookReader::odsCellsReadAsTheirKind()
{
    const QByteArray rows =
        OdsPackage::row(odsText("A") + odsText("B") + odsText("C") + odsText("D"))
        + OdsPackage::row(odsText("x")
                          + "<table:table-cell office:value-type=\"percentage\" office:value=\"0.5\"><text:p>50%</text:p></table:table-cell>"
                            "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>TRUE</text:p></table:table-cell>"
                            "<table:table-cell office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"3\"><text:p>3 EUR</text:p></table:table-cell>")
        + OdsPackage::row("<table:table-cell table:number-columns-spanned=\"2\" office:value-type=\"string\"><text:p>M</text:p>"
                          "</table:table-cell><table:covered-table-cell/>" + odsText("Z") + OdsPackage::numberCell(4))
        + OdsPackage::row("<table:table-cell table:formula=\"of:=&quot;a&quot;\" office:value-type=\"string\" office:string-value=\"a\">"
                          "<text:p>a</text:p></table:table-cell><table:table-cell table:formula=\"of:=1+1\" office:value-type=\"float\" office:value=\"2\">"
                          "<text:p>2</text:p></table:table-cell>" + odsText("c") + odsText("d"));
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.readPackage(written(dir, QStringLiteral("kinds.ods"), OdsPackage::withRows(rows))));
    QCOMPARE(workbookRows(reader), (QStringList{"A|B|C|D", "x|0.5|TRUE|3", "M||Z|4", "a|2|c|d"}));
    QCOMPARE(reader.unreadCells(), QStringList());
}

namespace {
// `count` tables of one cell after the first.
QByteArray odsTables(int count)
{
    QByteArray tables;
    for (int i = 0; i < count; ++i)
        tables += "<table:table table:name=\"T" + QByteArray::number(i) + "\">" + OdsPackage::row(odsText("x")) + "</table:table>";
    return tables;
}

QByteArray xlsxRow(int row, const QByteArray &cell, int count)
{
    QByteArray cells;
    for (int c = 0; c < count; ++c)
        cells += "<c r=\"" + SheetCells::cellName(row, c).toLatin1() + "\"" + cell + "</c>";
    return "<row r=\"" + QByteArray::number(row + 1) + "\">" + cells + "</row>";
}

// A cell with a number, `r` its row.
QByteArray header()
{
    return "<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<t>Name</t>") + "<c r=\"B1\"><v>2</v></c></row>";
}
}

// Workbooks of a megabyte or less built to cost a reader the most: many
// sheets, formula cells, styles, repeated long texts, inline strings and
// rows of empty cells repeated across the sheet. Each is read with what the
// first sheet holds, or refused with the reason the import names.
void tst_WorkbookReader::builtInputsReadOrRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QStringList>("firstRows");
    const int none = int(WorkbookReader::Refusal::None);
    const int text = int(WorkbookReader::Refusal::TooMuchText);
    const int cells = int(WorkbookReader::Refusal::TooManyCells);
    const int unreadable = int(WorkbookReader::Refusal::Unreadable);
    const int inflated = int(WorkbookReader::Refusal::Inflated);
    const QStringList headerRow{"Name|2"};

    QTest::newRow("ods, a thousand tables") << "tables.ods" << OdsPackage::withRows(OdsPackage::row(odsText("A")), odsTables(1000))
                                            << none << QStringList{"A"};
    XlsxPackage sheets(XlsxPackage::sheet(header()));
    for (int i = 0; i < 1000; ++i)
        sheets.laterSheets << XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    QTest::newRow("xlsx, a thousand sheets") << "sheets.xlsx" << sheets.bytes() << none << headerRow;

    const QByteArray formulaCell = "<table:table-cell table:number-columns-repeated=\"16384\" table:formula=\"of:=1+1\" "
                                   "office:value-type=\"float\" office:value=\"2\"><text:p>2</text:p></table:table-cell>";
    QTest::newRow("ods, formula cells across the sheet, rows within the bound")
        << "formulas.ods" << OdsPackage::withRows(OdsPackage::row(formulaCell).repeated(180)) << none << QStringList();
    QTest::newRow("ods, formula cells across the sheet, rows past the bound")
        << "formulas.ods" << OdsPackage::withRows(OdsPackage::row(formulaCell).repeated(184)) << cells << QStringList();
    XlsxPackage second(XlsxPackage::sheet(header()));
    QByteArray formulaRows;
    // Cells without references, as some producers write them.
    const QByteArray formulaRow = "<row>" + QByteArray("<c><f>1+1</f><v>2</v></c>").repeated(16384) + "</row>";
    formulaRows = formulaRow.repeated(300);
    second.laterSheets << XlsxPackage::sheet(formulaRows);
    formulaRows.clear();
    QTest::newRow("xlsx, formula cells on a later sheet") << "later.xlsx" << second.bytes() << none << headerRow;
    // No value kept: named (a bounded list), never held.
    QByteArray uncached;
    for (int r = 2; r < 200; ++r)
        uncached += xlsxRow(r, "><f>1+1</f>", 50);
    QTest::newRow("xlsx, formula cells without their result")
        << "uncached.xlsx" << XlsxPackage(XlsxPackage::sheet(header() + uncached)).bytes() << none << headerRow;

    XlsxPackage styled(XlsxPackage::sheet(header()));
    styled.stylesXml = stylesPart("<cellXfs>" + QByteArray("<xf/>").repeated(20000000) + "</cellXfs>");
    QTest::newRow("xlsx, twenty million cell formats") << "styles.xlsx" << styled.bytes() << inflated << QStringList();
    const QByteArray automatic = "<office:automatic-styles>"
                                 + QByteArray("<style:style style:family=\"table-cell\"/>").repeated(2000000)
                                 + "</office:automatic-styles>";
    QTest::newRow("ods, two million cell styles")
        << "styles.ods"
        << OdsPackage::withContent(OdsPackage::content(OdsPackage::row(odsText("A")), QByteArray(), automatic)
                                       .replace("<office:document-content ",
                                                "<office:document-content xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "))
        << inflated << QStringList();

    const QByteArray longText(32000, 'x');
    QTest::newRow("ods, a long text repeated along a row")
        << "run.ods" << OdsPackage::withRows(OdsPackage::row(odsText(longText, 16384))) << text << QStringList();
    QByteArray inlineRows;
    for (int r = 10; r < 7010; ++r)
        inlineRows += "<row r=\"" + QByteArray::number(r + 1) + "\">"
                      + XlsxPackage::inlineCell("D" + QByteArray::number(r + 1), "<t>" + longText + "</t>") + "</row>";
    QTest::newRow("xlsx, inline strings away from the region")
        << "inline.xlsx" << XlsxPackage(XlsxPackage::sheet(header() + inlineRows)).bytes() << inflated << QStringList();
    inlineRows.clear();

    // Empty cells past the sheet's last column are as the office writes a
    // row's end; a value after them stands past any sheet.
    const QByteArray empties = QByteArray("<table:table-cell table:number-columns-repeated=\"16384\"/>").repeated(131070);
    QTest::newRow("ods, a row of empty cells across the sheet many times over")
        << "empty.ods" << OdsPackage::withRows(OdsPackage::row(odsText("Name") + empties).repeated(4)) << inflated
        << QStringList();
    QTest::newRow("ods, a row of empty cells across the sheet once")
        << "empty.ods" << OdsPackage::withRows(OdsPackage::row(odsText("Name") + empties)) << none << QStringList{"Name"};
    // Markup that gives nothing, packed tight: every element is read, so it
    // is refused for its packing before any is.
    QTest::newRow("ods, empty cells written one by one")
        << "cells.ods"
        << OdsPackage::withRows(OdsPackage::row(odsText("Name"))
                                + OdsPackage::row(QByteArray("<table:table-cell/>").repeated(16384)).repeated(40))
        << inflated << QStringList();
    QTest::newRow("ods, empty spans in a paragraph")
        << "spans.ods"
        << OdsPackage::withRows(OdsPackage::row("<table:table-cell office:value-type=\"string\"><text:p>"
                                                + QByteArray("<text:span/>").repeated(1000000) + "A</text:p></table:table-cell>"))
        << inflated << QStringList();
    QTest::newRow("xlsx, empty cells written one by one")
        << "cells.xlsx" << XlsxPackage(XlsxPackage::sheet(header() + QByteArray("<row><c/></row>").repeated(1000000))).bytes()
        << inflated << QStringList();
    QTest::newRow("ods, a value after them")
        << "past.ods" << OdsPackage::withRows(OdsPackage::row(odsText("Name") + empties + odsText("past"))) << unreadable
        << QStringList();
}

void tst_WorkbookReader::builtInputsReadOrRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusal);
    QFETCH(QStringList, firstRows);
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(bytes.size() <= 1024 * 1024, QByteArray::number(bytes.size()).constData());
    QTemporaryDir dir;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(reader.readPackage(written(dir, name, bytes)), refusal == int(WorkbookReader::Refusal::None));
    QCOMPARE(int(reader.refusal()), refusal);
    if (refusal != int(WorkbookReader::Refusal::None)) {
        QCOMPARE(reader.rowCount(), 0);
        return;
    }
    if (!firstRows.isEmpty())
        QCOMPARE(workbookRows(reader), firstRows);
    else
        QVERIFY(qint64(reader.rowCount()) * reader.columnCount() <= WorkbookReader::maxCells);
    QVERIFY(reader.unreadCells().size() <= SheetCells::maxUnreadNames);
    if (name == QLatin1String("uncached.xlsx"))
        QCOMPARE(reader.unreadCells().size(), SheetCells::maxUnreadNames);
}

QTEST_MAIN(tst_WorkbookReader)
#include "tst_workbookreader.moc"
