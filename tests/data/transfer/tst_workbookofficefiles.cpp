// Workbooks the real office wrote: a table of every kind of cell, written
// here as a flat spreadsheet and a CSV file, saved by the office as ".ods"
// and ".xlsx" and read cell for cell as the office holds them.
#include "data/transfer/workbookconversion.h"
#include "data/transfer/workbookreader.h"
#include "tests/support/data/workbookrows.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Number formats by the office's own data styles, so that each cell shows
// its kind as a user's would.
const char *const kindsSheet = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:percentage-style style:name="Npct"><number:number number:decimal-places="1" number:min-integer-digits="1"/><number:text>%</number:text></number:percentage-style>
<number:currency-style style:name="Ncur"><number:number number:decimal-places="2" number:min-integer-digits="1"/><number:text> </number:text><number:currency-symbol>€</number:currency-symbol></number:currency-style>
<number:boolean-style style:name="Nbool"><number:boolean/></number:boolean-style>
<number:time-style style:name="Ntime"><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:time-style>
<number:date-style style:name="Ndate"><number:day number:style="long"/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/></number:date-style>
<number:date-style style:name="Ndt"><number:day number:style="long"/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
<style:style style:name="cpct" style:family="table-cell" style:data-style-name="Npct"/>
<style:style style:name="ccur" style:family="table-cell" style:data-style-name="Ncur"/>
<style:style style:name="cbool" style:family="table-cell" style:data-style-name="Nbool"/>
<style:style style:name="ctime" style:family="table-cell" style:data-style-name="Ntime"/>
<style:style style:name="cdate" style:family="table-cell" style:data-style-name="Ndate"/>
<style:style style:name="cdt" style:family="table-cell" style:data-style-name="Ndt"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
<table:table table:name="Kinds">
<table:table-row>
<table:table-cell office:value-type="string"><text:p>Text</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="1234.5"><text:p>1234.5</text:p></table:table-cell>
<table:table-cell table:style-name="cpct" office:value-type="percentage" office:value="0.125"><text:p>12.5%</text:p></table:table-cell>
<table:table-cell table:style-name="ccur" office:value-type="currency" office:currency="EUR" office:value="3.5"><text:p>3.50 €</text:p></table:table-cell>
<table:table-cell table:style-name="cbool" office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
<table:table-cell table:style-name="ctime" office:value-type="time" office:time-value="PT09H05M00S"><text:p>09:05</text:p></table:table-cell>
<table:table-cell table:style-name="cdate" office:value-type="date" office:date-value="2024-03-05"><text:p>05.03.2024</text:p></table:table-cell>
<table:table-cell table:style-name="cdt" office:value-type="date" office:date-value="2024-03-05T12:00:00"><text:p>05.03.2024 12:00</text:p></table:table-cell>
</table:table-row>
<table:table-row>
<table:table-cell office:value-type="string"><text:p>line1</text:p><text:p>line2</text:p></table:table-cell>
<table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2"><text:p>2</text:p></table:table-cell>
<table:table-cell table:formula="of:=&quot;a&quot;&amp;&quot;b&quot;" office:value-type="string" office:string-value="ab"><text:p>ab</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>two<text:s/> spaces</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p><text:s text:c="3"/>lead</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>span <text:span>in</text:span> <text:a xlink:href="http://127.0.0.1/">link</text:a></text:p></table:table-cell>
<table:table-cell table:style-name="cbool" table:formula="of:=TRUE()" office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
<table:table-cell table:style-name="ctime" office:value-type="time" office:time-value="PT12H00M00S"><text:p>12:00</text:p></table:table-cell>
</table:table-row>
<table:table-row>
<table:table-cell office:value-type="string"><text:p>m</text:p></table:table-cell>
<table:table-cell table:number-columns-spanned="2" table:number-rows-spanned="1" office:value-type="string"><text:p>M</text:p></table:table-cell>
<table:covered-table-cell/>
<table:table-cell office:value-type="string"><text:p>D</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
<table:table-cell table:formula="of:=2*3" office:value-type="float" office:value="6"><text:p>6</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>end</text:p></table:table-cell>
</table:table-row>
<table:table-row table:visibility="collapse">
<table:table-cell office:value-type="string"><text:p>hidden</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="-3"><text:p>-3</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="6"/>
</table:table-row>
<table:table-row table:number-rows-repeated="3">
<table:table-cell office:value-type="string"><text:p>again</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="0.1"><text:p>0.1</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="6"/>
</table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="8"/></table:table-row>
<table:table-row>
<table:table-cell office:value-type="string"><text:p>after the empty row</text:p></table:table-cell>
</table:table-row>
</table:table>
<table:table table:name="Second"><table:table-row>
<table:table-cell office:value-type="string"><text:p>other sheet</text:p></table:table-cell>
</table:table-row></table:table>
</office:spreadsheet></office:body></office:document>
)xml";

// The office's calculator keeps no tab of a flat spreadsheet's paragraph;
// a CSV file gives it one, and a line feed.
const char *const textsCsv = "Text,Other\r\n\"a\tb\",\"x\ny\"\r\n\"   lead\",\"two  spaces\"\r\n";

// The region of the table, a row's cells joined by "|".
const QStringList kindsRows{
    "Text|1234.5|0.125|3.5|TRUE|09:05|05.03.2024|05.03.2024 12:00",
    "line1\nline2|2|ab|two  spaces|   lead|span in link|TRUE|12:00",
    "m|M||D|7|7|6|end",
    "hidden|-3||||||",
    "again|0.1||||||",
    "again|0.1||||||",
    "again|0.1||||||",
};
// Three rows, not four: the line feed inside the quoted "x\ny" belongs to the cell, and only the
// CRLF outside quotes ends a record. The leading and the double spaces are expected unchanged, and
// no cell holds a "|", so a joined row splits back into its cells without doubt.
const QStringList textsRows{"Text|Other", "a\tb|x\ny", "   lead|two  spaces"};

// Gives false if the file can't be opened or if fewer bytes than asked were taken; write() returns
// -1 on an error, which never equals a size. An existing file is overwritten. The literals passed
// here become byte arrays that end at their terminating zero, so the text must not contain one.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Opened without QIODevice::Text, so that the CRLF record ends and the bare line feed in the
    // CSV reach the disk as written on every platform. The file is flushed and closed when `file`
    // goes out of scope, before the caller hands the path to the office.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}

// The office runs only in initTestCase(), which leaves the paths of the saved files in `saved`;
// each data row then picks one path by format and index and reads it with a new reader. The rows
// share the saved files but no reader state, so a single row can be run alone.
class tst_WorkbookOfficeFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before every data row, so reading and comparing happen under the C locale
    // whatever the computer is set to. It comes after initTestCase(), which therefore still runs
    // the office under the computer's own locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cellsAsTheOfficeHoldsThem_data();
    void cellsAsTheOfficeHoldsThem();

private:
    // Holds the sources and the folder given to the office, and is deleted with the test object,
    // so paths into it are of use only while that object lives.
    QTemporaryDir dir;
    // By format: the table's file and the texts' file.
    QHash<QString, QStringList> saved;
};

void tst_WorkbookOfficeFiles::initTestCase()
{
    // Checked before anything is written. The variable must be the number 1 to turn absence into a
    // failure: unset or not a number, it counts as 0 and leads to the skip.
    if (workbookConversion::officeProgram().isEmpty()) {
        // The test script installs the office: there its absence is a failure.
        if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
            QFAIL("no office program (soffice) on this computer");
        // A skip in initTestCase() skips all the test functions, so none of them has to check for
        // the office again.
        QSKIP("no office program (soffice) on this computer");
    }
    // Must come before the paths are built, since filePath() has no folder to build on if the
    // directory could not be made.
    QVERIFY(dir.isValid());
    // The order matters: index 0 is the table and 1 the texts, and the "file" column of the test
    // data uses the same numbers.
    const QStringList sources{dir.filePath(QStringLiteral("kinds.fods")), dir.filePath(QStringLiteral("texts.csv"))};
    QVERIFY(writeFile(sources.at(0), kindsSheet));
    QVERIFY(writeFile(sources.at(1), textsCsv));
    // One run of the office a format, on one profile.
    for (const QString &format : {QStringLiteral("ods"), QStringLiteral("xlsx")}) {
        // The test looks paths up by position, so it relies on the list coming back in the order
        // of `sources`.
        saved[format] = workbookConversion::convert(sources, dir.filePath(QStringLiteral("office")), format);
        // A short list stops here, before any data row could take a missing path for a reading
        // error. The macro returns from the function, so a failure for "ods" leaves "xlsx"
        // untried.
        QCOMPARE(saved.value(format).size(), 2);
    }
}

void tst_WorkbookOfficeFiles::cellsAsTheOfficeHoldsThem_data()
{
    // The values streamed into each row below must follow the order and types of these columns,
    // and QFETCH must name the same types.
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("file");
    QTest::addColumn<QStringList>("rows");
    for (const char *format : {"ods", "xlsx"}) {
        // Both formats are held to the same rows. The source's three single rows, the collapsed
        // one and the one repeated three times make seven; the empty row ends the region, so
        // "after the empty row" is not expected, nor is the second sheet. The cell covered by the
        // merged "M" is expected empty, hence "M||D".
        QTest::addRow("%s, kinds", format) << QString::fromLatin1(format) << 0 << kindsRows;
        QTest::addRow("%s, texts", format) << QString::fromLatin1(format) << 1 << textsRows;
    }
}

void tst_WorkbookOfficeFiles::cellsAsTheOfficeHoldsThem()
{
    QFETCH(QString, format);
    QFETCH(int, file);
    QFETCH(QStringList, rows);
    // The pattern decides how date cells come out as text: 2024-03-05 is expected as "05.03.2024".
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.readPackage(saved.value(format).value(file)));
    const QStringList read = workbookRows(reader);
    // Joined into one string so that a failure prints which cells went unread, and compared before
    // the rows, where such a cell would show only as a wrong value.
    QCOMPARE(reader.unreadCells().join(QLatin1Char(',')), QString());
    // Rows are compared before their number, so that a failure shows the first row that differs
    // and not just two counts. qMin keeps at() within both lists when one is shorter; with nothing
    // read the loop does nothing and the size check below fails.
    for (int r = 0; r < qMin(read.size(), rows.size()); ++r)
        QCOMPARE(read.at(r), rows.at(r));
    // Catches what the loop passes over: rows missing at the end, or extra ones from beyond the
    // empty row.
    QCOMPARE(read.size(), rows.size());
    // A row has one separator fewer than cells: 7 and so 8 columns for the table, 1 and so 2 for
    // the texts.
    QCOMPARE(reader.columnCount(), rows.first().count(QLatin1Char('|')) + 1);
}

QTEST_MAIN(tst_WorkbookOfficeFiles)
#include "tst_workbookofficefiles.moc"
