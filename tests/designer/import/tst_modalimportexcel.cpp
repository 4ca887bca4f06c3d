// The workbook import dialog: the first sheet's region previewed by the CSV
// dialog's rules, re-encoded in the chosen encoding, and handed over as a CSV
// file in a private folder that goes with the dialog.
#include "core/enums.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "data/transfer/workbookreader.h"
#include "data/transfer/xmlbounds.h"
#include "designer/import/modalimportexcel.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/importchecks.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/dialogfixture.h"
#include "tests/support/odspackage.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/xlsxbook.h"
#include "tests/support/xlsxpackage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QToolButton>
#include <QtTest>

namespace {

// Holds a shown import dialog and records what its ImportExcel signal hands over. The translator
// is declared before the dialog, so it exists while the dialog is built, and it is destroyed only
// after the destructor's body has deleted the dialog. The signal handler writes into this struct,
// so the struct has to outlive the dialog.
struct Dialog {
    Dialog(DialogFixture &fixture, omObject *object, const QString &language = QStringLiteral("en"))
        : translator(language), dialog(new modalImportExcel(&fixture.host, object))
    {
        // What the importer would read, while the signal runs.
        QObject::connect(dialog.data(), &modalImportExcel::ImportExcel,
                         [this](Enums::ImportMode mode, const QString &codec, int count, const QString &path) {
                             // One entry per signal, as mode, codec and row count: "1|UTF-8|3" is
                             // mode 1 with three data rows. The list's size therefore also tells
                             // how often the signal came.
                             handed << QStringLiteral("%1|%2|%3").arg(int(mode)).arg(codec).arg(count);
                             csvPath = path;
                             // The file has to be read here, while the signal runs: it is removed
                             // together with the dialog, and a test that looked afterwards would
                             // find nothing.
                             QFile file(path);
                             if (file.open(QIODevice::ReadOnly))
                                 csv = file.readAll();
                             // These are the rights of the folder that holds the CSV file, not
                             // those of the file itself.
                             permissions = QFileInfo(QFileInfo(path).absolutePath()).permissions();
                         });
        dialog->show();
    }
    // The QPointer is null if the dialog has already deleted itself after an import, and deleting
    // null does nothing, so both ways of ending work.
    ~Dialog() { delete dialog.data(); }

    QTableWidget *table() const { return dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview")); }
    QToolButton *ok() const { return dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")); }
    QString cell(int row, int column) const
    {
        QTableWidgetItem *item = table()->item(row, column);
        // A position without an item gives an empty string, the same as an item with empty text.
        // Comparing with QString() therefore also holds for a preview with no rows.
        return item ? item->text() : QString();
    }
    void choose(const QString &encoding)
    {
        // On a combo box that is not editable, setCurrentText changes the choice only if an entry
        // has exactly this text, so the name must be spelled as the box lists it.
        dialog->findChild<QComboBox *>(QStringLiteral("boxEncoding"))->setCurrentText(encoding);
    }

    Translator translator;
    QPointer<modalImportExcel> dialog;
    QStringList handed;
    QString csvPath;
    QByteArray csv;
    QFile::Permissions permissions;
};

// A project with one object whose two fields carry the names that orderBook writes as its column
// headers. Change a name here and the header there has to follow.
struct Orders {
    Orders()
    {
        orders = project.addObject(12, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(orders, Enums::FT_Date, 3, QStringLiteral("Day"));
    }
    FixtureProject project;
    omObject *orders = nullptr;
};

// Kinds: Name (string), Day (date) and the fields read by kind.
struct Kinds {
    Kinds()
    {
        kinds = project.addObject(14, QStringLiteral("Kinds"));
        project.addField(kinds, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(kinds, Enums::FT_Date, 2, QStringLiteral("Day"));
        // Gives the object its other fields, for the columns that kindsBook heads Qty, At, Kind
        // and Tags.
        addImportKinds(project, kinds);
    }
    FixtureProject project;
    omObject *kinds = nullptr;
};

// A workbook of the Kinds columns, one row a line of cells joined by "|": a
// Qty that reads as a number is a number cell, a Day in ISO form a date cell,
// every other cell a text, an empty one left out.
QString kindsBook(const QTemporaryDir &dir, const QStringList &rows)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kinds.xlsx"));
    XlsxBook book(path);
    book.addSheet(QStringLiteral("Kinds"));
    // The order matters: the checks below know Qty as column 1 and Day as column 2 by index alone,
    // and the rows of the tests list their cells in the same order.
    const QStringList header{"Name", "Qty", "Day", "At", "Kind", "Tags"};
    for (int column = 0; column < header.size(); ++column)
        book.text(0, column, header.at(column));
    for (int r = 0; r < rows.size(); ++r) {
        // Empty parts are kept by split, so later cells stay in their columns: "Ann|1||noon" puts
        // "noon" in column 3 with no Day. A row with fewer parts than the header, such as "Ann|x",
        // leaves the remaining cells unwritten.
        const QStringList cells = rows.at(r).split(QLatin1Char('|'));
        for (int column = 0; column < cells.size(); ++column) {
            const QString &cell = cells.at(column);
            // Both readings are tried for each cell, but used only in their own column. So "0930"
            // under At stays a text although it is a number, and "05.03.2024" under Day stays a
            // text because it is not in ISO form.
            bool number = false;
            const double value = cell.toDouble(&number);
            const QDate day = QDate::fromString(cell, Qt::ISODate);
            if (cell.isEmpty())
                continue;
            if (column == 1 && number)
                book.number(r + 1, column, value);
            else if (column == 2 && day.isValid())
                book.date(r + 1, column, day);
            else
                book.text(r + 1, column, cell);
        }
    }
    // A helper that returns a value cannot use QVERIFY, which expands to a plain return, so a book
    // that could not be written ends the run with qFatal instead.
    if (!book.close())
        qFatal("fixture workbook");
    return path;
}

// Writes a sheet of Name and Day with one row per name, the days counting up from 5 March 2024:
// the third name gets 7 March. More than 27 names would run past 31 March and give invalid dates.
QString orderBook(const QTemporaryDir &dir, const QStringList &names)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("orders.xlsx"));
    XlsxBook book(path);
    book.addSheet(QStringLiteral("Orders"));
    book.text(0, 0, QStringLiteral("Name"));
    book.text(0, 1, QStringLiteral("Day"));
    for (int r = 0; r < names.size(); ++r) {
        book.text(r + 1, 0, names.at(r));
        book.date(r + 1, 1, QDate(2024, 3, 5 + r));
    }
    if (!book.close())
        qFatal("fixture workbook");
    return path;
}

} // namespace

class tst_modalImportExcel : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each of its data rows. The date format is shared state,
    // and expected texts such as "05.03.2024" hold only while it is set this way.
    void init() { uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); }
    void regionPreviewsAndGoesAsCsv();
    void separatorAndQuotesInACellStayOneCell_data();
    void separatorAndQuotesInACellStayOneCell();
    void chosenEncodingReencodesTheRows();
    void inlineStringsPreview();
    void unreadCellsAreNamedAndKeepImportDisabled();
    void cellsAreCheckedAsCsvCells_data();
    void cellsAreCheckedAsCsvCells();
    void unreadableFilesKeepImportDisabled_data();
    void unreadableFilesKeepImportDisabled();
    void linesPastTheSheetNamedAndKeepImportDisabled();
};

void tst_modalImportExcel::regionPreviewsAndGoesAsCsv()
{
    // Set before the dialog exists, so that the dialog's folder is made under this path, and
    // declared first so that it is destroyed after the dialog.
    TempEnvFolder runtime("XDG_RUNTIME_DIR");
    DialogFixture fixture;
    // Differs from the separator the other tests get without setting one, which is ";" in the
    // re-encoding test, so the commas in the expected CSV show that the host's setting is
    // followed.
    fixture.host.separator = QStringLiteral(",");
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.dialog->setFile(orderBook(dir, {"Ann", "Bob", "Cy"}));
    // The dialog's own count includes the header line, 3 names + 1 = 4, while the preview table
    // below holds the data rows only.
    QCOMPARE(d.dialog->rowCount, 4);
    QCOMPARE(d.dialog->columnCount, 2);
    QCOMPARE(d.table()->rowCount(), 3);
    QCOMPARE(d.cell(2, 0), QStringLiteral("Cy"));
    QCOMPARE(d.cell(2, 1), QStringLiteral("07.03.2024"));
    QVERIFY(d.ok()->isEnabled());
    // Replace is what gives mode 1 in the handed entry; a test that clicks no radio button gets
    // mode 0.
    QTest::mouseClick(d.dialog->findChild<QWidget *>(QStringLiteral("radio_Replace")), Qt::LeftButton);
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    // The workbook's rows less the header, as the CSV dialog would count them.
    QCOMPARE(d.handed, QStringList{"1|UTF-8|3"});
    QCOMPARE(d.csv, QByteArray("Name,Day\r\nAnn,05.03.2024\r\nBob,06.03.2024\r\nCy,07.03.2024\r\n"));
    // In the folder of this run, which the next start clears.
    QVERIFY2(d.csvPath.startsWith(runtime.path() + QStringLiteral("/veko-run-")), qPrintable(d.csvPath));
    // Masks out the owner's rights, then asks that neither the group nor others can read or write
    // the folder.
    QCOMPARE(d.permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The dialog must be gone before the next check, because the CSV file is removed along with
    // it.
    QVERIFY(DialogFixture::deleted(d.dialog.data()));
    QVERIFY(!QFileInfo::exists(d.csvPath));
}

void tst_modalImportExcel::separatorAndQuotesInACellStayOneCell_data()
{
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");   // as the import stores it
    QTest::addColumn<QByteArray>("line"); // of the CSV handed over
    // The cell holds the separator, so it is quoted as a whole, and each quote inside it is
    // doubled: "Jr" with its quotes becomes ""Jr"" within the outer pair.
    QTest::newRow("separator and quotes") << ";" << "Smith; \"Jr\"" << "Smith; \"Jr\""
                                          << QByteArray("\"Smith; \"\"Jr\"\"\";05.03.2024");
    // Unquoted, the line would read Smith|||05.03.2024, and a reader that splits at the first "||"
    // would get "Smith" and "|05.03.2024". The cell contains only half of the separator and still
    // needs its quotes.
    QTest::newRow("half of a two-sign separator") << "||" << "Smith|" << "Smith|" << QByteArray("\"Smith|\"||05.03.2024");
}

void tst_modalImportExcel::separatorAndQuotesInACellStayOneCell()
{
    QFETCH(QString, sep);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QByteArray, line);
    DialogFixture fixture;
    fixture.host.separator = sep;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // The second name is ordinary on purpose: if the quoting of the first row were misread, its
    // text could run on into this row, and the row count or cell (1, 0) would be wrong.
    d.dialog->setFile(orderBook(dir, {name, "Plain"}));
    QVERIFY2(fixture.host.messages.isEmpty(), qPrintable(fixture.host.messages.join('\n')));
    QCOMPARE(d.table()->rowCount(), 2);
    QCOMPARE(d.cell(0, 0), shown);
    QCOMPARE(d.cell(0, 1), QStringLiteral("05.03.2024"));
    QCOMPARE(d.cell(1, 0), QStringLiteral("Plain"));
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    // The line breaks on both sides make this match a whole line between the header and the second
    // row, not a part of a longer one.
    QVERIFY2(d.csv.contains("\r\n" + line + "\r\n"), d.csv.constData());
}

void tst_modalImportExcel::chosenEncodingReencodesTheRows()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // One name that ISO-8859-1 can hold and one that it cannot, so the same choice shows a kept
    // text next to a lost one.
    d.dialog->setFile(orderBook(dir, {QStringLiteral("Café"), QStringLiteral("Жук")}));
    QCOMPARE(d.cell(1, 0), QStringLiteral("Жук"));
    d.choose(QStringLiteral("ISO-8859-1"));
    QCOMPARE(d.cell(0, 0), QStringLiteral("Café"));
    // Each letter the encoding lacks becomes one question mark, so the three Cyrillic letters give
    // three.
    QCOMPARE(d.cell(1, 0), QStringLiteral("???"));
    // This choice leaves the preview empty and import disabled. The next one has to bring both
    // back, which works only if the rows are built again from the workbook and not from the last
    // preview.
    d.choose(QStringLiteral("ASCII 8"));
    QCOMPARE(d.cell(0, 0), QString());
    QVERIFY(!d.ok()->isEnabled());
    d.choose(QStringLiteral("CP1252"));
    QVERIFY(d.ok()->isEnabled());
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.handed, QStringList{"0|CP1252|2"});
    // In CP1252 "é" is the single byte E9, where UTF-8 would take two, so this checks the bytes of
    // the file and not only the preview. The question marks go into the file just as they were
    // shown.
    QVERIFY(d.csv.contains(QByteArray("\r\nCaf\xe9;05.03.2024\r\n???;06.03.2024\r\n")));
}

void tst_modalImportExcel::inlineStringsPreview()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("inline.xlsx"));
    {
        // The book lives only in this block, so it is closed and destroyed before the dialog opens
        // the same path.
        XlsxBook book(path, true);
        book.addSheet(QStringLiteral("Orders"));
        book.text(0, 0, QStringLiteral("Name"));
        book.text(0, 1, QStringLiteral("Day"));
        book.text(1, 0, QStringLiteral("Ann"));
        book.date(1, 1, QDate(2024, 3, 5));
        QVERIFY(book.close());
    }
    Dialog d(fixture, o.orders);
    d.dialog->setFile(path);
    QCOMPARE(d.dialog->rowCount, 2);
    QCOMPARE(d.cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(d.cell(0, 1), QStringLiteral("05.03.2024"));
    QVERIFY(fixture.host.messages.isEmpty());
    QVERIFY(d.ok()->isEnabled());
}

void tst_modalImportExcel::unreadCellsAreNamedAndKeepImportDisabled()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("errors.xlsx"));
    // An error value the spreadsheet library drops, in a column of a field.
    QVERIFY(XlsxPackage(XlsxPackage::sheet(
                            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c>"
                            "<c r=\"B1\" t=\"inlineStr\"><is><t>Day</t></is></c></row>"
                            "<row r=\"2\"><c r=\"A2\" t=\"e\"><v>#N/A</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>05.03.2024</t></is></c></row>"
                            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Bob</t></is></c><c r=\"B3\" t=\"e\"><v>#REF!</v></c></row>"))
                .write(path));
    Dialog d(fixture, o.orders);
    d.dialog->setFile(path);
    // Unread cells are named by their sheet address, column letter and row number with the header
    // as row 1: the #N/A in the first data row is A2, the #REF! in the second is B3.
    QCOMPARE(fixture.host.messages, QStringList{"Cells that cannot be read: A2, B3 - data will not be imported"});
    // The good cell beside each error still previews, in its own column and row; one unread cell
    // does not drop its row.
    QCOMPARE(d.cell(0, 1), QStringLiteral("05.03.2024"));
    QCOMPARE(d.cell(1, 0), QStringLiteral("Bob"));
    QVERIFY(!d.ok()->isEnabled());
    // Another encoding builds the preview again, still without Import.
    d.choose(QStringLiteral("KOI8-R"));
    QCOMPARE(d.cell(1, 0), QStringLiteral("Bob"));
    QVERIFY(!d.ok()->isEnabled());
    // Still one message after the change of encoding: the preview is rebuilt without reporting the
    // same cells again.
    QCOMPARE(fixture.host.messages.size(), 1);
}

// A workbook's cells are checked against their fields as a CSV file's are:
// every row of the region, each cell that its field cannot read or does not
// offer named, and Import disabled while one is.
void tst_modalImportExcel::cellsAreCheckedAsCsvCells_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("named"); // the cells the message names, none for no message
    // A row that every field accepts. The cases below use it as filler around the bad cells, so
    // anything a message names comes from the row under test.
    const QString clean = QStringLiteral("Ann|2.5|2024-03-05|9:05|high|blue, red");
    // Covers the accepted spellings: a negative number, a time without its colon, a date as text
    // in the set format, tags between # signs, and rows whose cells are empty. An empty cell is
    // not an error for its field.
    QTest::newRow("every kind of value read")
        << QStringList{clean, "Bob|-3|2024-03-06|0930|low|green", "Cy||||", "Di|7|05.03.2024|12:00||#red#"} << "";
    QTest::newRow("every kind of value that is none")
        << QStringList{clean, "Ann|abc|31.02.2025|25:00|ultra|red, purple"}
        << "Qty in line 3: \"abc\", Day in line 3: \"31.02.2025\", At in line 3: \"25:00\", "
           "Kind in line 3: \"ultra\", Tags in line 3: \"red, purple\"";
    QTest::newRow("a switch value in another case, escaped")
        << QStringList{"Ann|1|2024-03-05|9:05|High|<b>"} << "Kind in line 2: \"High\", Tags in line 2: &quot;&lt;b&gt;&quot;";
    QStringList kept;
    for (int n = 1; n <= 101; ++n)
        kept << (n == 101 ? QStringLiteral("Ann|x") : clean);
    QTest::newRow("the kept row after the shown ones") << kept << "Qty in line 102: \"x\"";
    QStringList later;
    for (int n = 1; n <= 150; ++n)
        later << (n == 130 ? QStringLiteral("Ann|1|tomorrow") : n == 140 ? QStringLiteral("Ann|1||noon|low|pink") : clean);
    QTest::newRow("rows after the kept ones")
        << later << "Day in line 131: \"tomorrow\", At in line 141: \"noon\", Tags in line 141: \"pink\"";
    QStringList many;
    // Rows 101 to 160 are all bad, 60 cells in total, far more than the message names.
    for (int n = 1; n <= 160; ++n)
        many << (n > 100 ? QStringLiteral("Ann|%1 pcs").arg(n) : clean);
    QStringList first;
    for (int n = 101; n <= 110; ++n)
        first << QStringLiteral("Qty in line %1: \"%2 pcs\"").arg(n + 1).arg(n);
    QTest::newRow("the first ten named") << many << first.join(", ") + QStringLiteral(", \u2026");
}

void tst_modalImportExcel::cellsAreCheckedAsCsvCells()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, named);
    DialogFixture fixture;
    Kinds k;
    QTemporaryDir dir;
    Dialog d(fixture, k.kinds);
    d.dialog->setFile(kindsBook(dir, rows));
    // The count covers the whole region and its header, so 160 data rows give 161 however many of
    // them the preview shows.
    QCOMPARE(d.dialog->rowCount, rows.size() + 1);
    QCOMPARE(fixture.host.messages, unreadCellsBoxes(named));
    QCOMPARE(d.ok()->isEnabled(), named.isEmpty());
    // A disabled button ignores the click, so this one step serves both outcomes: one signal when
    // no cell is named, none otherwise.
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.handed.size(), named.isEmpty() ? 1 : 0);
}

void tst_modalImportExcel::unreadableFilesKeepImportDisabled_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    // After the file's name; none: it is only named.
    QTest::addColumn<QString>("why");
    // Empty bytes mean that the test writes no file at all.
    QTest::newRow("missing") << QByteArray() << "gone.xlsx" << QString();
    QTest::newRow("text named .xlsx") << QByteArray("Name;Day\r\nAnn;1\r\n") << "text.xlsx" << QString();
    // Begins with the signature of a zip entry but holds no archive behind it. The angle brackets
    // in the name check that the message escapes it: it must show &lt;b&gt;.ods.
    QTest::newRow("damaged package") << QByteArray("PK\x03\x04 broken", 11) << "<b>.ods" << QString();
    QTest::newRow("sheet nested past any real one")
        << XlsxPackage(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + XlsxPackage::nested(XmlBounds::maxDepth)))
               .bytes()
        << "deep.xlsx" << QString();
    XlsxPackage strings(XlsxPackage::sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"));
    const QByteArray item = XlsxPackage::sharedString("x");
    // The division rounds down, so one more copy takes the total past the text cap. The copies are
    // identical and compress extremely well, which is why the expected reason speaks of the
    // packing ratio and not of the text size.
    strings.sharedStringsXml =
        XlsxPackage::sharedStrings(item.repeated(int(WorkbookReader::maxTextSize / item.size()) + 1));
    QTest::newRow("shared strings packed tighter than any text") << strings.bytes() << "texts.xlsx"
                                                   << " - a part of it unpacks to more than 100 times its packed size";
    // One long text across a row, a file of a few kilobytes.
    const QByteArray longText(32000, 'x');
    // The same rounding as above: the quotient alone could stay within the cap, one more text
    // passes it. The wide sheet below is sized alike: 3000000 / 16384 gives 183, and 184 full rows
    // hold 3014656 cells.
    const int past = int(WorkbookReader::maxTextSize / longText.size()) + 1;
    QTest::newRow("texts past their cap")
        << OdsPackage::withRows(OdsPackage::row("<table:table-cell table:number-columns-repeated=\"" + QByteArray::number(past)
                                                + "\" office:value-type=\"string\"><text:p>" + longText
                                                + "</text:p></table:table-cell>"))
        << "texts.ods" << " - its texts take more than 64 MB";
    // One cell across every column of a few hundred rows: a file of a few kilobytes.
    QTest::newRow("cells past their cap")
        << OdsPackage::withRows(OdsPackage::row(OdsPackage::numberCell(1, 16384))
                                    .repeated(int(WorkbookReader::maxCells / 16384) + 1))
        << "wide.ods" << " - it holds more than 3000000 cells to read";
}

void tst_modalImportExcel::unreadableFilesKeepImportDisabled()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, why);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    if (!bytes.isEmpty()) {
        // The file object ends with this block, which flushes and closes it before the dialog
        // reads the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Dialog d(fixture, o.orders);
    d.dialog->setFile(path);
    // The whole path is escaped, but the reason follows as it is, and it is empty when the file is
    // only named.
    QCOMPARE(fixture.host.messages, QStringList{"Unable to open file " + path.toHtmlEscaped() + why});
    QCOMPARE(d.dialog->rowCount, 0);
    QCOMPARE(d.table()->rowCount(), 0);
    QVERIFY(!d.ok()->isEnabled());
}

// A row repeated past the sheet's last row: the rows within it preview, the
// lines past it are named and nothing is imported.
void tst_modalImportExcel::linesPastTheSheetNamedAndKeepImportDisabled()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("end.ods"));
    // That many empty rows put the header on row 1048571 and the eight repeats of Ann on rows
    // 1048572 to 1048579. The sheet ends at row 1048576, so five of them fit and three do not.
    const int top = 1048570;
    QVERIFY(writeFile(path, OdsPackage::withRows(OdsPackage::row("<table:table-cell/>", top)
                                                 + OdsPackage::row(OdsPackage::textCell("Name") + OdsPackage::textCell("Day"))
                                                 + OdsPackage::row(OdsPackage::textCell("Ann") + OdsPackage::textCell("05.03.2024"), 8))));
    Dialog d(fixture, o.orders);
    d.dialog->setFile(path);
    // Rows 1048572 to 1048576 of the sheet, then lines 7 to 9 past it.
    QCOMPARE(d.dialog->rowCount, 6);
    QCOMPARE(d.table()->rowCount(), 5);
    QCOMPARE(d.cell(4, 0), QStringLiteral("Ann"));
    QCOMPARE(fixture.host.messages, QStringList{"Lines that cannot be read: 7-9 - data will not be imported"});
    QVERIFY(!d.ok()->isEnabled());
}

QTEST_MAIN(tst_modalImportExcel)
#include "tst_modalimportexcel.moc"
