// The CSV import dialog: the file read as the importer reads it, the
// encodings, the preview matched to the object's fields, the errors that
// keep Import disabled, and what Import hands over.
#include "core/enums.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "data/transfer/smartfile.h"
#include "designer/import/importpreviewrules.h"
#include "designer/import/modalimportcsv.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/importchecks.h"
#include "tests/support/gui/dialogfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QToolButton>
#include <QtTest>

namespace {

// Orders: Name (string), Qty (number, 2 decimals), Day (date), Note (text),
// At (time), Kind (switch: low, high), Tags (combination: red, green, blue),
// and the not importable Sum (composite) and Scan (file).
struct Orders {
    // The ids 1 to 9 follow the order of the addField calls. The files written by the tests name
    // the fields in their header line, so a name changed here has to be changed in those headers
    // and in the expected messages too.
    Orders()
    {
        orders = project.addObject(12, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        // The two decimals are what the preview tests see: a cell "7" in the file is expected as
        // "7.00" in the table.
        static_cast<omNumberField *>(project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Qty")))->decimals = 2;
        project.addField(orders, Enums::FT_Date, 3, QStringLiteral("Day"));
        // The prefix belongs to the name a column has to carry. A header "o_Note" finds this field
        // and is shown as "o_Note".
        project.addField(orders, Enums::FT_Text, 4, QStringLiteral("Note"))->prefix = QStringLiteral("o_");
        // Sum and Scan exist to be refused. A column with either name is hidden and listed among
        // those left out, although the object has a field of that name.
        project.addField(orders, Enums::FT_Composite, 5, QStringLiteral("Sum"));
        project.addField(orders, Enums::FT_File, 6, QStringLiteral("Scan"));
        project.addField(orders, Enums::FT_Time, 7, QStringLiteral("At"));
        // The values a Kind cell may hold, matched with case: "low" is read, while "Low" is
        // reported as a cell that cannot be read.
        static_cast<omRadioField *>(project.addField(orders, Enums::FT_Radio, 8, QStringLiteral("Kind")))->variants =
            QStringList{QStringLiteral("low"), QStringLiteral("high")};
        // A Tags cell may hold several of these in any order, as "green, red" or "#blue##red#".
        // One value outside the list makes the whole cell unreadable, as "red, purple" does.
        static_cast<omCombiField *>(project.addField(orders, Enums::FT_Combi, 9, QStringLiteral("Tags")))->variants =
            QStringList{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
    }
    // Declared before the pointer below and built before the constructor body runs, which needs it
    // to create the object and its fields.
    FixtureProject project;
    omObject *orders = nullptr;
};

// The dialog over the fixture's window, given one file.
struct Dialog {
    // Members are initialised in the order they are declared: the translator is in place before
    // the dialog is built, and the dialog exists before the spy connects to it. The dialog gets a
    // pointer to the fixture's host, so the fixture has to be declared first in a test and thereby
    // outlive this object.
    Dialog(DialogFixture &fixture, omObject *object, const QString &language = QStringLiteral("en"))
        : translator(language), dialog(new modalImportCsv(&fixture.host, object)),
          spy(dialog.data(), &modalImportCsv::ImportFile)
    {
        dialog->show();
    }
    // A dialog that was imported from or cancelled is gone by itself. The QPointer is null by then
    // and the delete does nothing; in the other tests the dialog is still there and is deleted
    // here.
    ~Dialog() { delete dialog.data(); }

    void open(const QString &path) { dialog->setFile(path); }
    QTableWidget *table() const { return dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview")); }
    QComboBox *encodings() const { return dialog->findChild<QComboBox *>(QStringLiteral("boxEncoding")); }
    QToolButton *ok() const { return dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")); }
    // A place without an item reads as an empty string, just like an item without text. That lets
    // a test ask for row 100 of a table with 100 rows, but an empty result does not prove that the
    // row exists.
    QString cell(int row, int column) const
    {
        QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    QString header(int column) const
    {
        QTableWidgetItem *item = table()->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    // The names in table order, without hidden columns and without those whose header is empty.
    QStringList shownHeaders() const
    {
        QStringList names;
        for (int column = 0; column < table()->columnCount(); ++column)
            if (!table()->isColumnHidden(column) && !header(column).isEmpty())
                names << header(column);
        return names;
    }
    // The text should be an entry of the list for the dialog's language. A test that needs
    // "Windows-1251" therefore builds its dialog with "ru", as the English list does not hold it.
    void choose(const QString &encoding) { encodings()->setCurrentText(encoding); }

    Translator translator;
    // Guarded because the dialog can be deleted during a test; data() then gives null instead of a
    // stale pointer.
    QPointer<modalImportCsv> dialog;
    // The arguments of a recorded signal are, by index: 0 the import mode, 1 the encoding name, 2
    // the number of data lines, 3 the path of the file.
    QSignalSpy spy;
};

// The file is closed when the function returns, so its bytes are on disk before the dialog opens
// it. A second call with the same name replaces the content, which laterLineOfAWrongCellCountStops
// relies on.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    // A fixture that cannot be written in full ends the whole test program, so that no test goes
    // on to judge the dialog by a half written file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("fixture file");
    return path;
}

// "Name;Qty" and rows "Order <n>;<n>", lines ending CR LF.
QByteArray numberedLines(int dataLines)
{
    QByteArray bytes = "Name;Qty\r\n";
    for (int n = 1; n <= dataLines; ++n)
        bytes += "Order " + QByteArray::number(n) + ';' + QByteArray::number(n) + "\r\n";
    return bytes;
}

} // namespace

// Most tests build the same chain: fixture, Orders, a temporary directory and then the Dialog,
// which is destroyed first because it is declared last. They open a written file and compare the
// table, the host's messages, the state of the Ok button and what the spy recorded. Tests with a
// _data twin run once for each of its rows, with fresh objects every time.
class tst_modalImportCsv : public QObject
{
    Q_OBJECT
private slots:
    // The spy stores signal arguments as QVariant, which needs the enum known to the meta type
    // system before the first spy is built.
    void initTestCase() { qRegisterMetaType<Enums::ImportMode>(); }
    // The date format is shared, global state. It is set again before each test and each data row,
    // and the dates in the files, such as 05.03.2024, are readable only under this format.
    void init() { uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); }
    void encodingsFollowTheLanguage_data();
    void encodingsFollowTheLanguage();
    void cellTextRules_data();
    void cellTextRules();
    void previewMatchesColumnsByFullName();
    void previewKeepsAHundredRowsAndMarksMore_data();
    void previewKeepsAHundredRowsAndMarksMore();
    void lfOnlyFileReadsAsItsCrLfTwin();
    void quotedLineBreakShowsThreeBlanks();
    void chosenEncodingDecodesTheKeptBytes();
    void encodingWithoutCodecClearsAndDisables();
    void leftOutColumnsAreNamed_data();
    void leftOutColumnsAreNamed();
    void wrongCellCountStopsWithEscapedError_data();
    void wrongCellCountStopsWithEscapedError();
    void filesThatGiveNoPreviewKeepImportDisabled_data();
    void filesThatGiveNoPreviewKeepImportDisabled();
    void noMatchedColumnNamesTheSeparator_data();
    void noMatchedColumnNamesTheSeparator();
    void unreadableCellsAreNamed_data();
    void unreadableCellsAreNamed();
    void laterLineOfAWrongCellCountStops_data();
    void laterLineOfAWrongCellCountStops();
    void importHandsOverThePolicy_data();
    void importHandsOverThePolicy();
    void cancelEmitsNothing();
};

void tst_modalImportCsv::encodingsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    // Shared by two rows: "de" is expected to offer the same names as "ru".
    const QStringList cyrillic{"UTF-8", "CP866", "ISO-8859-5", "KOI8-R", "KOI8-U", "Windows-1251"};
    QTest::newRow("en") << "en"
                        << QStringList{"UTF-8", "ASCII 8", "CP437", "CP850", "CP860", "CP1252", "ISO-8859-1",
                                       "ISO-8859-15"};
    QTest::newRow("lt") << "lt" << QStringList{"UTF-8", "CP1257", "ISO-8859-4", "ISO-8859-13"};
    QTest::newRow("ru") << "ru" << cyrillic;
    QTest::newRow("de") << "de" << cyrillic;
}

void tst_modalImportCsv::encodingsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders, language);
    QCOMPARE(d.encodings()->count(), 0); // filled by setFile
    d.open(writeFile(dir, "a.csv", "Name\r\nAnn\r\n"));
    // The comparison covers the order of the entries as well as their names.
    QStringList shown;
    for (int i = 0; i < d.encodings()->count(); ++i)
        shown << d.encodings()->itemText(i);
    QCOMPARE(shown, names);
    QCOMPARE(d.encodings()->currentText(), QStringLiteral("UTF-8"));
}

void tst_modalImportCsv::cellTextRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    // As the import stores them: a lone quote stays, a doubled one is one.
    QTest::newRow("lone quote") << int(Enums::FT_String) << "5\"" << "5\"";
    // Without the C++ escapes the cell is "Malmö ""South""". Dropping the outer pair leaves Malmö
    // ""South"", and halving the doubled quotes gives Malmö "South".
    QTest::newRow("enclosing pair dropped, doubled quotes made one")
        << int(Enums::FT_String) << "\"Malm\u00f6 \"\"South\"\"\"" << "Malm\u00f6 \"South\"";
    // Doubled quotes are made one even where no outer pair encloses the cell.
    QTest::newRow("doubled quotes without an enclosing pair") << int(Enums::FT_String) << "a\"\"b" << "a\"b";
    QTest::newRow("line feed") << int(Enums::FT_Text) << "a\nb" << "a   b";
    // CR LF counts as one line break: it gives three blanks, the same as a single line feed, and
    // not three for each character.
    QTest::newRow("CR LF") << int(Enums::FT_Text) << "a\r\nb" << "a   b";
    QTest::newRow("valid date") << int(Enums::FT_Date) << "05.03.2024" << "05.03.2024";
    // A date in another format than the one passed in gives an empty cell rather than the raw
    // text.
    QTest::newRow("invalid date") << int(Enums::FT_Date) << "2024-03-05" << "";
    // Letters show as an ordinary zero, so the table alone does not reveal the bad cell. The
    // message checked in unreadableCellsAreNamed does that.
    QTest::newRow("letters as number") << int(Enums::FT_Number) << "abc" << "0.00";
    QTest::newRow("number") << int(Enums::FT_Number) << "12.5" << "12.50";
}

void tst_modalImportCsv::cellTextRules()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // The field stands alone, without object or project, so the unique_ptr has to free it.
    std::unique_ptr<omField> field(omField::create(type, 1, QStringLiteral("F")));
    // Set by hand, as the field does not come from Orders; the expected "12.50" and "0.00" depend
    // on it.
    if (type == Enums::FT_Number)
        static_cast<omNumberField *>(field.get())->decimals = 2;
    QCOMPARE(importPreview::cellText(value, field.get(), QStringLiteral("dd.MM.yyyy")), shown);
}

void tst_modalImportCsv::previewMatchesColumnsByFullName()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // An empty name keeps its place: the importer maps the columns by position.
    d.open(writeFile(dir, "a.csv",
                     "Name;;Qty;o_Note;Sum;Scan;Day;name; Day;Qty\r\n"
                     "\"Ann; Bob\";x;7;n;s;f;05.03.2024;y;1;9\r\n"
                     "Cy;x;2;m;s;f;;y;1;9\r\n"));
    // Of the ten columns, those at index 0, 2, 3 and 6 are left.
    QCOMPARE(d.shownHeaders(), (QStringList{"Name", "Qty", "o_Note", "Day"}));
    QCOMPARE(d.table()->rowCount(), 2);
    // The separator inside the quotes does not cut the cell. If it did, the later cells of this
    // line would move one column to the right.
    QCOMPARE(d.cell(0, 0), QStringLiteral("Ann; Bob"));
    // The 7 of the first Qty column. The second one, which holds 9, is hidden.
    QCOMPARE(d.cell(0, 2), QStringLiteral("7.00"));
    QCOMPARE(d.cell(0, 3), QStringLiteral("n"));
    QCOMPARE(d.cell(0, 6), QStringLiteral("05.03.2024"));
    QCOMPARE(d.cell(1, 2), QStringLiteral("2.00"));
    // The second line leaves Day empty, which is read as no date and brings no complaint about the
    // cell.
    QCOMPARE(d.cell(1, 6), QString());
    // Composite, file, a case or a blank off, a field's second column: hidden.
    for (int column : {1, 4, 5, 7, 8, 9})
        QVERIFY(d.table()->isColumnHidden(column));
    QVERIFY(d.ok()->isEnabled());
    // Six columns are left out but only five are named: the sixth, the second Qty, is covered by
    // the ellipsis. The column without a name stands at index 1 and is called by its place counted
    // from one, "Column 2".
    QCOMPARE(fixture.host.messages,
             QStringList{"Columns that will not be imported: Column 2, &quot;Sum&quot;, &quot;Scan&quot;, &quot;name&quot;, "
                         "&quot; Day&quot;, \u2026"});
}

void tst_modalImportCsv::previewKeepsAHundredRowsAndMarksMore_data()
{
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("more");
    // With exactly 100 lines nothing is cut off. From 101 on, the table has 100 rows of data and
    // one more that shows only "...", so 101 and 999 lines both give 101 rows.
    QTest::newRow("100 data lines") << 100 << 100 << false;
    QTest::newRow("101 data lines") << 101 << 101 << true;
    QTest::newRow("999 data lines") << 999 << 101 << true;
}

void tst_modalImportCsv::previewKeepsAHundredRowsAndMarksMore()
{
    QFETCH(int, dataLines);
    QFETCH(int, rows);
    QFETCH(bool, more);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", numberedLines(dataLines)));
    QCOMPARE(d.table()->rowCount(), rows);
    // Rows count from 0, so the hundredth data line stands in row 99.
    QCOMPARE(d.cell(99, 0), QStringLiteral("Order 100"));
    QCOMPARE(d.cell(100, 0), more ? QStringLiteral("...") : QString());
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.spy.size(), 1);
    // The signal carries the number of data lines in the whole file, not of the rows shown: 999
    // for a table of 101 rows.
    QCOMPARE(d.spy.first().at(2).toInt(), dataLines);
}

void tst_modalImportCsv::lfOnlyFileReadsAsItsCrLfTwin()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    QStringList seen[2];
    const QByteArray crlf = "Name;Qty\r\nAnn;1\r\nBob;2\r\n";
    // The first round writes the file with CR LF, the second the same content with LF only, each
    // read by a dialog of its own.
    for (int i = 0; i < 2; ++i) {
        Dialog d(fixture, o.orders);
        // replace() changes the array it is called on, hence the copy of the constant one.
        d.open(writeFile(dir, QStringLiteral("f%1.csv").arg(i), i ? QByteArray(crlf).replace("\r\n", "\n") : crlf));
        for (int row = 0; row < d.table()->rowCount(); ++row)
            seen[i] << d.cell(row, 0) + '|' + d.cell(row, 1);
        QTest::mouseClick(d.ok(), Qt::LeftButton);
        // value() gives an empty result if no signal came, so a failed import shows up in the
        // comparison below instead of reading past the end of the list. The number of data lines
        // joins the cells as the last entry.
        seen[i] << d.spy.value(0).value(2).toString();
    }
    QCOMPARE(seen[0], (QStringList{"Ann|1.00", "Bob|2.00", "2"}));
    QCOMPARE(seen[1], seen[0]);
}

void tst_modalImportCsv::quotedLineBreakShowsThreeBlanks()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // The file has five physical lines but only two data records, as a line break inside quotes
    // does not end a record. One cell is broken by CR LF, the other by a bare LF.
    d.open(writeFile(dir, "a.csv", "Name;o_Note\r\nAnn;\"first\r\nsecond\"\r\nBob;\"x\ny\"\r\n"));
    QCOMPARE(d.table()->rowCount(), 2);
    QCOMPARE(d.cell(0, 1), QStringLiteral("first   second"));
    QCOMPARE(d.cell(1, 1), QStringLiteral("x   y"));
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    // Records are counted, not physical lines.
    QCOMPARE(d.spy.value(0).value(2).toInt(), 2);
}

void tst_modalImportCsv::chosenEncodingDecodesTheKeptBytes()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders, QStringLiteral("ru"));
    // Cyrillic letters, so that the bytes written below differ between Windows-1251 and UTF-8 and
    // a wrong decoding is noticed.
    const QString name = QStringLiteral("Заказ");
    const QString path = writeFile(dir, "a.csv", "Name\r\n" + QTextCodec::codecForName("Windows-1251")->fromUnicode(name) + "\r\n");
    d.open(path);
    // The dialog starts with UTF-8, under which these bytes do not give the name.
    QVERIFY(d.cell(0, 0) != name);
    // The file is not read again: it may be gone.
    QFile::remove(path);
    d.choose(QStringLiteral("Windows-1251"));
    QCOMPARE(d.cell(0, 0), name);
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    // The chosen encoding is handed over with the import, not the UTF-8 the dialog began with.
    QCOMPARE(d.spy.value(0).value(1).toString(), QStringLiteral("Windows-1251"));
}

void tst_modalImportCsv::encodingWithoutCodecClearsAndDisables()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", "Name;Qty\r\nAnn;1\r\n"));
    // The precondition of the test: the list offers this name, but Qt has no codec for it. With a
    // codec installed under that name the steps below would test nothing, so the test stops here.
    QVERIFY(!QTextCodec::codecForName("ASCII 8"));
    d.choose(QStringLiteral("ASCII 8"));
    QCOMPARE(d.cell(0, 0), QString());
    QCOMPARE(d.table()->rowCount(), 1); // cleared, not removed
    QVERIFY(!d.ok()->isEnabled());
    // Going back to an encoding that has a codec fills the same row again and enables Import,
    // without the file being given a second time.
    d.choose(QStringLiteral("UTF-8"));
    QCOMPARE(d.cell(0, 0), QStringLiteral("Ann"));
    QVERIFY(d.ok()->isEnabled());
}

// Named columns that import nothing are named, and the import goes on
// without them unless something else stops it.
void tst_modalImportCsv::leftOutColumnsAreNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // none when empty
    QTest::addColumn<bool>("importable");
    const QString leftOut = QStringLiteral("Columns that will not be imported: %1");
    // "name" does not match the field Name, and the third column still does. The import can go on
    // with that one column.
    QTest::newRow("a name off by case and a name of no field")
        << QByteArray("name;Foo;Name\r\nJon;x;Rome\r\n") << leftOut.arg("&quot;name&quot;, &quot;Foo&quot;") << true;
    // Six columns match no field. The first five are named and "f" is behind the ellipsis.
    QTest::newRow("the first five, then more")
        << QByteArray("Name;a;b;c;d;e;f\r\nAnn;1;2;3;4;5;6\r\n")
        << leftOut.arg("&quot;a&quot;, &quot;b&quot;, &quot;c&quot;, &quot;d&quot;, &quot;e&quot;, \u2026") << true;
    // Names from the file end up in a message with markup, so the expected text has them escaped:
    // <b> has to appear as text and not as a tag.
    QTest::newRow("a name escaped") << QByteArray("Name;<b>\r\nAnn;x\r\n") << leftOut.arg("&quot;&lt;b&gt;&quot;")
                                    << true;
    // Its cells are not read as any field's: nothing but its name is said.
    QTest::newRow("a column of no field is not read")
        << QByteArray("Name;Day;Other\r\nAnn;05.03.2024;1980-03-04\r\n") << leftOut.arg("&quot;Other&quot;") << true;
    QTest::newRow("a column without a name is named by its place")
        << QByteArray("Name;;Qty\r\nAnn;x;1\r\n") << leftOut.arg("Column 2") << true;
    // Both findings share one message: first the unreadable cell, then, after a line break, the
    // column left out. The cell is what blocks the import; a left out column alone does not.
    QTest::newRow("beside a cell that cannot be read")
        << QByteArray("Name;Day;Foo\r\nAnn;soon;x\r\n")
        << "Cells that cannot be read: Day in line 2: &quot;soon&quot; - data will not be imported<br/>"
               + leftOut.arg("&quot;Foo&quot;")
        << false;
}

void tst_modalImportCsv::leftOutColumnsAreNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(bool, importable);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", file));
    QCOMPARE(fixture.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A box that leaves Import possible is a warning; one that stops it, an error.
    if (!message.isEmpty())
        QCOMPARE(fixture.host.messageKinds, QList<int>{importable ? 1 : 0});
    QCOMPARE(d.shownHeaders().first(), QStringLiteral("Name"));
    QCOMPARE(d.ok()->isEnabled(), importable);
    // Clicked in both cases: a disabled button ignores the click, so the count below also proves
    // that no import slips through.
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.spy.size(), importable ? 1 : 0);
}

void tst_modalImportCsv::wrongCellCountStopsWithEscapedError_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("emptyRows"); // the failing rows, shown empty
    const QString notImported = QStringLiteral(" - data will not be imported<br/>");
    // The separator at the end of the header adds no column, so the header has 2. At the end of a
    // data line it does add an empty cell, and "<i>;2;" has 3. The second line has two cells and
    // is shown as usual.
    QTest::newRow("a cell too many")
        << QByteArray("Name;Qty;\r\n<i>;2;\r\nlater;3\r\n")
        << "Too many cells in line 2: 3 where the header has 2" + notImported + "&lt;i&gt;;2;" << QList<int>{0};
    QTest::newRow("two cells under four names")
        << QByteArray("Name;Qty;Day;At\r\nHans;5\r\nlater;3;05.03.2024;0930\r\n")
        << "Too few cells in line 2: 2 where the header has 4" + notImported + "Hans;5" << QList<int>{0};
    // Two kinds of findings in one message, the wrong cell counts first. The last line has the
    // right number of cells, so its row is filled although its date cannot be read; only rows 1
    // and 2 stay empty.
    QTest::newRow("two short lines and a date that cannot be read")
        << QByteArray("Name;Qty;Day\r\nAnn;1;05.03.2024\r\nBob;2\r\nCy\r\nDi;4;soon\r\n")
        << "Too few cells in line 3: 2 where the header has 3" + notImported + "Bob;2<br/>"
               + "Too few cells in line 4: 1 where the header has 3" + notImported + "Cy<br/>"
               + "Cells that cannot be read: Day in line 5: &quot;soon&quot; - data will not be imported"
        << QList<int>{1, 2};
    // Seven short lines, of which the message quotes the first five and then the ellipsis. The
    // limit applies to the message only: the rows of all seven are expected empty.
    QByteArray shortLines = "Name;Qty\r\n";
    QStringList named;
    for (int n = 1; n <= 7; ++n) {
        shortLines += "Ann" + QByteArray::number(n) + "\r\n";
        if (n <= 5)
            named << QStringLiteral("Too few cells in line %1: 1 where the header has 2").arg(n + 1) + notImported
                         + QStringLiteral("Ann%1").arg(n);
    }
    QTest::newRow("the first five lines, then more")
        << shortLines << named.join("<br/>") + QStringLiteral("<br/>\u2026") << QList<int>{0, 1, 2, 3, 4, 5, 6};
}

void tst_modalImportCsv::wrongCellCountStopsWithEscapedError()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QList<int>, emptyRows);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", file));
    // Each of these files ends with CR LF and has one header line, so the number of line ends less
    // one is the number of data lines. A failing line keeps its row, and the rows below it do not
    // move up.
    QCOMPARE(d.table()->rowCount(), file.count("\r\n") - 1);
    // Checked both ways: a failing row has an empty first cell, and the other rows have text in
    // it.
    for (int row = 0; row < d.table()->rowCount(); ++row)
        QCOMPARE(d.cell(row, 0).isEmpty(), emptyRows.contains(row));
    QVERIFY(!d.ok()->isEnabled());
    QCOMPARE(fixture.host.messages, QStringList{message});
}

void tst_modalImportCsv::filesThatGiveNoPreviewKeepImportDisabled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // The path is known only at run time, so the test puts it in place of %1.
    QTest::newRow("unopenable") << "missing" << "Unable to open file %1";
    // An empty file brings no message; that Import stays disabled is the only sign.
    QTest::newRow("empty") << "empty" << "";
    // The number in the message tells the failing record, counted without the header: directly
    // after the header it is 1, after 102 good data lines it is 103.
    QTest::newRow("over-long record") << "long" << "File error 1";
    QTest::newRow("over-long record after the kept lines") << "late long" << "File error 103";
}

void tst_modalImportCsv::filesThatGiveNoPreviewKeepImportDisabled()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // Used as it is for the kind "missing", where no file of that name is written. The angle
    // brackets are there to check that the path is escaped in the message.
    QString path = QDir(dir.path()).filePath(QStringLiteral("<gone>.csv"));
    if (kind == QLatin1String("empty"))
        path = writeFile(dir, "a.csv", QByteArray());
    else if (kind == QLatin1String("long"))
        path = writeFile(dir, "a.csv", "Name\r\n" + QByteArray(SmartFile::maxRecordSize + 1, 'x') + "\r\nAnn\r\n");
    else if (kind == QLatin1String("late long"))
        path = writeFile(dir, "a.csv", numberedLines(102) + QByteArray(SmartFile::maxRecordSize + 1, 'x') + "\r\n");
    d.open(path);
    // Only the message with a placeholder is filled; calling arg() on the others would bring a
    // warning from Qt.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(path.toHtmlEscaped());
    QCOMPARE(fixture.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // Holds for the late failure too: the lines that were read before it are not shown.
    QCOMPARE(d.table()->rowCount(), 0);
    QVERIFY(!d.ok()->isEnabled());
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.spy.size(), 0);
}

void tst_modalImportCsv::noMatchedColumnNamesTheSeparator_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("columns");
    QTest::newRow("names off by case or not importable") << ";" << QByteArray("name;Sum\r\nAnn;1\r\n") << 2;
    // Without the right separator the header is not cut at all. It is one column called
    // "Name,Qty", which is the name of no field.
    QTest::newRow("a comma file under the setting ;") << ";" << QByteArray("Name,Qty\r\nAnn,1\r\n") << 1;
    QTest::newRow("a semicolon file under the setting ,") << "," << QByteArray("Name;Qty\r\nAnn;1\r\n") << 1;
}

void tst_modalImportCsv::noMatchedColumnNamesTheSeparator()
{
    QFETCH(QString, separator);
    QFETCH(QByteArray, file);
    QFETCH(int, columns);
    DialogFixture fixture;
    // Set before the dialog is built and the file opened, so that the header is already cut by it.
    fixture.host.separator = separator;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", file));
    QCOMPARE(d.table()->rowCount(), 0);
    QCOMPARE(d.table()->columnCount(), columns);
    // Where some columns match, the others are hidden. Here none does, and the first column stays
    // visible with its header.
    QVERIFY(!d.table()->isColumnHidden(0));
    QVERIFY(!d.ok()->isEnabled());
    // This is the only message: the columns are not listed as left out as well.
    QCOMPARE(fixture.host.messages, QStringList{QStringLiteral("No column name of the file names a field to import; the "
                                                               "columns are cut at the CSV separator ( <b>%1</b> ) of "
                                                               "the settings").arg(separator)});
}

void tst_modalImportCsv::unreadableCellsAreNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named"); // the cells the message names, none for no message
    const QString iso = QStringLiteral("Day in line 2: \"1980-03-04\"");
    QTest::newRow("an ISO date") << QByteArray("Name;Day\r\nAnn;1980-03-04\r\nBob;05.03.2024\r\n") << iso;
    // The blank before 05.03.2024 makes the cell unreadable, unlike blanks around a time, and it
    // is kept in the message. The 31.02.2024 has the right form but is no day of the calendar.
    QTest::newRow("a word, a date with a blank, a day that is none")
        << QByteArray("Name;Day\r\nAnn;soon\r\nBob; 05.03.2024\r\nCy;31.02.2024\r\n")
        << "Day in line 2: \"soon\", Day in line 3: \" 05.03.2024\", Day in line 4: \"31.02.2024\"";
    QTest::newRow("letters in a number, escaped")
        << QByteArray("Name;Qty\r\nAnn;12a\r\nBob;<b>\r\nCy;-3.5\r\n")
        << "Qty in line 2: &quot;12a&quot;, Qty in line 3: &quot;&lt;b&gt;&quot;";
    // 0930, 09:30 and 9:05 are read as times. Only the word and the hour 25 are reported.
    QTest::newRow("a time that is no time")
        << QByteArray("Name;At\r\nAnn;noon\r\nBob;25:00\r\nCy;0930\r\nDi;09:30\r\nEd;9:05\r\n")
        << "At in line 2: \"noon\", At in line 3: \"25:00\"";
    QTest::newRow("a time as the card shows it") << QByteArray("Name;At\r\nAnn;9:05\r\n") << "";
    QTest::newRow("a time with blanks around it") << QByteArray("Name;At\r\nAnn; 9:05 \r\nBob;\t0930\r\n") << "";
    // Empty cells for Kind and Tags are accepted, as the line "Di;;" shows. Where one tag is
    // unknown, the message gives the whole cell, "red, purple".
    QTest::newRow("a value the field does not offer")
        << QByteArray("Name;Kind;Tags\r\nAnn;ultra;red\r\nBob;low;red, purple\r\nCy;high;green, red\r\n"
                      "Di;;\r\nEd;low;#blue##red#\r\n")
        << "Kind in line 2: \"ultra\", Tags in line 3: \"red, purple\"";
    // The message gives the text after the quotes are resolved: the outer pair is gone and each
    // doubled quote is one, which leaves 3 "May".
    QTest::newRow("the text named as the import takes it")
        << QByteArray("Name;Day\r\nAnn;\"3 \"\"May\"\"\"\r\n") << "Day in line 2: &quot;3 &quot;May&quot;&quot;";
    // A cell of blanks only counts as empty, also for the date and the number, and quotes around a
    // good value do not matter.
    QTest::newRow("empty, blank and quoted cells read")
        << QByteArray("Name;Qty;Day;At\r\nAnn;;;\r\nBob; ;  ; \r\n\"Cy\";\"2\";\"05.03.2024\";\"0930\"\r\n") << "";
    // Twelve ISO dates, of which ten are named before the ellipsis. Data line n is named as line n
    // + 1.
    QByteArray many = "Name;Day\r\n";
    for (int n = 1; n <= 12; ++n)
        many += "Ann;2024-03-" + QByteArray::number(n) + "\r\n";
    QStringList first;
    for (int n = 1; n <= 10; ++n)
        first << QStringLiteral("Day in line %1: \"2024-03-%2\"").arg(n + 1).arg(n);
    QTest::newRow("the first ten named") << many << first.join(", ") + QStringLiteral(", \u2026");
    QByteArray later = "Name;Day\r\n";
    for (int n = 1; n <= 150; ++n)
        later += n == 140 ? QByteArray("Ann;1980-03-04\r\n") : n == 120 ? QByteArray("Ann;05.03.2024\r\n\r\n")
                                                          : QByteArray("Ann;05.03.2024\r\n");
    QTest::newRow("a line after the shown ones, an empty line not counted")
        << later << "Day in line 141: \"1980-03-04\"";
    later.replace("Ann;05.03.2024\r\nAnn;1980-03-04", "\"Ann; Bob\";\"tomorrow\"\r\nAnn;05.03.2024");
    QTest::newRow("a quoted line after the shown ones") << later << "Day in line 140: \"tomorrow\"";
    QByteArray kinds = "Name;Day;Qty;At\r\n";
    for (int n = 1; n <= 150; ++n)
        kinds += n == 130   ? QByteArray("\"Ann\";\"2024-13-01\";\"1.5\";0960\r\n")
                 : n == 140 ? QByteArray("Ann;05.03.2024;1.5x;09:30\r\n")
                            : QByteArray("Ann;05.03.2024;-1.5;0930\r\n");
    QTest::newRow("every kind after the shown ones")
        << kinds << "Day in line 131: \"2024-13-01\", At in line 131: \"0960\", Qty in line 141: \"1.5x\"";
    QByteArray kept = "Name;Day\r\n";
    for (int n = 1; n <= 101; ++n)
        kept += n == 101 ? QByteArray("Ann;x\r\n") : QByteArray("Ann;05.03.2024\r\n");
    QTest::newRow("the kept line after the shown ones") << kept << "Day in line 102: \"x\"";
    QByteArray choices = "Name;Kind;Tags\r\n";
    for (int n = 1; n <= 150; ++n)
        choices += n == 130 ? QByteArray("Ann;Low;red\r\n") : n == 140 ? QByteArray("Ann;low;\"red, pink\"\r\n")
                                                           : QByteArray("Ann;high;blue, green\r\n");
    QTest::newRow("values not offered after the shown ones")
        << choices << "Kind in line 131: \"Low\", Tags in line 141: \"red, pink\"";
}

void tst_modalImportCsv::unreadableCellsAreNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    d.open(writeFile(dir, "a.csv", file));
    QCOMPARE(fixture.host.messages, unreadCellsBoxes(named));
    // One unreadable cell is enough to keep Import disabled, even if it lies in a line that the
    // table does not show.
    QCOMPARE(d.ok()->isEnabled(), named.isEmpty());
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.spy.size(), named.isEmpty() ? 1 : 0);
}

// The import reads every line, so a line past the kept ones whose cells do
// not add up stops the preview as a shown one does; once the file is right
// again, a change of encoding finds it so.
void tst_modalImportCsv::laterLineOfAWrongCellCountStops_data()
{
    QTest::addColumn<QByteArray>("line"); // in place of "Order 150;150"
    QTest::addColumn<QString>("message");
    QTest::newRow("a cell too many") << QByteArray("Order 150;150;x")
                                     << "Too many cells in line 151: 3 where the header has 2 - data will not be "
                                        "imported<br/>Order 150;150;x";
    QTest::newRow("a cell missing")
        << QByteArray("Order 150")
        << "Too few cells in line 151: 1 where the header has 2 - data will not be imported<br/>Order 150";
}

void tst_modalImportCsv::laterLineOfAWrongCellCountStops()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, message);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    QByteArray bytes = numberedLines(200);
    // The text occurs once among the 200 lines, so exactly one line is changed, and it lies behind
    // those shown.
    bytes.replace("Order 150;150", line);
    const QString path = writeFile(dir, "a.csv", bytes);
    d.open(path);
    QCOMPARE(fixture.host.messages, QStringList{message});
    // The table keeps its 100 rows and the "..." row, in contrast to a read error, which leaves no
    // rows.
    QCOMPARE(d.table()->rowCount(), 101);
    QVERIFY(!d.ok()->isEnabled());
    // Same name, so the file the dialog was given now has the right content. The dialog is not
    // told: the choice of an encoding below is what makes it check the lines again. The content is
    // plain ASCII and reads the same in CP850.
    writeFile(dir, "a.csv", numberedLines(200));
    d.choose(QStringLiteral("CP850"));
    // Still the one message from the first check, as the second has nothing to report.
    QCOMPARE(fixture.host.messages.size(), 1);
    QVERIFY(d.ok()->isEnabled());
}

void tst_modalImportCsv::importHandsOverThePolicy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    // The first column is the object name by which the test finds the button in the dialog, so it
    // has to match the name used there.
    QTest::newRow("skip") << "radio_Skip" << int(Enums::IM_Skip);
    QTest::newRow("replace") << "radio_Replace" << int(Enums::IM_Replace);
    QTest::newRow("don't check") << "radio_DontCheck" << int(Enums::IM_NoCheck);
}

void tst_modalImportCsv::importHandsOverThePolicy()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    const QString path = writeFile(dir, "a.csv", numberedLines(3));
    d.open(path);
    // The policy is chosen before the click on Ok, since that click emits the signal with the mode
    // in it.
    QTest::mouseClick(d.dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    QTest::mouseClick(d.ok(), Qt::LeftButton);
    QCOMPARE(d.spy.size(), 1);
    QCOMPARE(d.spy.first().at(0).value<Enums::ImportMode>(), Enums::ImportMode(mode));
    QCOMPARE(d.spy.first().at(1).toString(), QStringLiteral("UTF-8"));
    QCOMPARE(d.spy.first().at(2).toInt(), 3);
    QCOMPARE(d.spy.first().at(3).toString(), path);
    // The dialog does not stay open after an import: it is expected to be deleted without help
    // from the test.
    QVERIFY(DialogFixture::deleted(d.dialog.data()));
}

void tst_modalImportCsv::cancelEmitsNothing()
{
    DialogFixture fixture;
    Orders o;
    QTemporaryDir dir;
    Dialog d(fixture, o.orders);
    // The file is a good one that could be imported, so the missing signal below is due to Cancel
    // and not to a disabled Import.
    d.open(writeFile(dir, "a.csv", numberedLines(3)));
    QTest::mouseClick(d.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QCOMPARE(d.spy.size(), 0);
    QVERIFY(DialogFixture::deleted(d.dialog.data()));
}

// Supplies main() with the application object that widgets need. The test class is declared in a
// .cpp file, so the code moc generates for its Q_OBJECT has to be included below.
QTEST_MAIN(tst_modalImportCsv)
#include "tst_modalimportcsv.moc"
