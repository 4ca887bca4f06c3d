/*
 * Fills lists of document markers such as [Name] or [Day(Birth date)] and checks which of three
 * hashes, keyed by the whole marker, receives the answer: texts, images or files. A Document holds
 * the field definitions, values, host and outputs of a test and passes them to fillTemplate() or
 * fillChildTemplate(). Values come from a record with one string per field, or from rows, lists
 * whose first entry is the current one and is removed once a call has used it. A marker that is
 * not understood gets no entry, which differs from an entry with empty text. One FormulaEnv serves
 * the whole run.
 */
#include "formulaenv.h"

#include "formula/templateimages.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "resources/vekoresources.h"
#include "tests/support/barcodereader.h"
#include "tests/support/fakehost.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

// The columns of a document: name, type code, and the result kind of a calculated field.
struct Column {
    const char *name;
    int type;
    // Used only where create() returns an omCalcField; in the table below, kind 2 behaves as a
    // date and kind 1 as a number.
    int resultKind;
};

const Column columns[] = {
    {"Name", 1, 0},       {"Sum", 2, 0},     {"Total", 2, 0},    {"Blank", 2, 0},
    {"Local", 2, 0},      {"Number", 2, 0},  {"Kind", 1, 0},     {"Code", 1, 0},
    {"Birth date", 3, 0}, {"Bad date", 3, 0}, {"Due", 24, 2},    {"Amount", 24, 1},
    {"Time", 5, 0},       {"Photo", 23, 0},  {"Doc", 22, 0},     {"NoDoc", 22, 0},
    {"Ean", 1, 0},        {"Article", 1, 0}, {"Then", 1, 0},     {"Else", 1, 0},
};

// Everything a form view hands the filler, built from the columns above.
struct Document {
    Document()
    {
        // The running index is the key that ties a name to its field, so both hashes must use the
        // same one.
        int index = 0;
        for (const Column &column : columns) {
            omField *field = omField::create(column.type, 100 + index, column.name);
            if (auto *calc = dynamic_cast<omCalcField *>(field))
                calc->resultKind = column.resultKind;
            names.insert(index, column.name);
            fields.insert(index, field);
            ++index;
        }
        host.constants.insert("Company", "Veko Ltd");
        // Shares its name with a field, which shows what takes precedence: a record value wins,
        // but in row mode without rows for the field the constant is used.
        host.constants.insert("Name", "constant name");
        host.constants.insert("Empty constant", "");
    }
    // The document owns its fields. A test that deletes them earlier must also clear the hash, and
    // a copy of a Document would delete them twice.
    ~Document() { qDeleteAll(fields); }

    QHash<int, QString> names;
    QHash<int, omField *> fields;
    FakeHost host;
    // Keys carry the square brackets, here and in rows, unlike the names and constants above.
    QMap<QString, QString> record;
    QMap<QString, QStringList> rows;
    QHash<QString, QString> texts, images, files;
    // Picture files still to be fetched; the list stays empty for a local host.
    QStringList fetch;

    void fill(const QStringList &markers, bool rowMode = false, bool apostrophe = false)
    {
        usefulFunctions::instance()->fillTemplate(markers, rowMode, apostrophe, &host, names,
                                                  fields, record, rows, texts, images, files,
                                                  fetch);
    }
    // No record is passed: a child table draws its field values from rows alone, and there is no
    // fetch list.
    void fillChild(const QStringList &markers)
    {
        usefulFunctions::instance()->fillChildTemplate(markers, &host, names, fields, rows,
                                                       texts, images, files);
    }
};

// Several values carry edge cases: 0.00 equals 0 only as a number, 3,5 needs the locale's comma,
// 32.13.2020 is no date, and A/B cannot be a file name as it stands.
const QMap<QString, QString> recordValues{
    {"[Name]", "ivanov"},         {"[Sum]", "150"},          {"[Total]", "0.00"},
    {"[Blank]", ""},              {"[Local]", "3,5"},        {"[Number]", "42"},
    {"[Kind]", "Retail"},         {"[Code]", "AB7"},         {"[Birth date]", "05.03.2020"},
    {"[Bad date]", "32.13.2020"}, {"[Due]", "31.12.2021"},   {"[Amount]", "12.5"},
    {"[Time]", "14:30"},          {"[Photo]", "logo"},       {"[Doc]", "contract.pdf"},
    {"[NoDoc]", ""},              {"[Ean]", "4006381333931"}, {"[Article]", "A/B"},
};

} // namespace

class tst_TemplateFiller : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordMarkers_data();
    void recordMarkers();
    void outputsAreEmptiedEachCall();
    void digitApostrophe();
    void rowsAdvanceOncePerCall();
    void rowModeFallbacks();
    void childDifferences_data();
    void childDifferences();
    void childBranchFieldsAdvance();
    void projectImages();
    void barcodesAreFilesThatDecode();
    void eventsBetweenMarkersTouchNothing();

private:
    // Built in initTestCase() rather than as a plain member, so that the resources are registered
    // before it exists.
    std::unique_ptr<FormulaEnv> env;
};

void tst_TemplateFiller::initTestCase()
{
    vekoInitResources();
    env = std::make_unique<FormulaEnv>(); // Russian locale: dd.MM.yyyy, decimal comma
    QCOMPARE(env->uf()->dateFormat(), QString("dd.MM.yyyy"));
}

void tst_TemplateFiller::cleanupTestCase()
{
    env.reset();
}

// hasText separates two outcomes that look alike through value(): an entry with empty text and no
// entry at all.
void tst_TemplateFiller::recordMarkers_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");

    QTest::newRow("field") << "[Name]" << true << "ivanov";
    QTest::newRow("string constant") << "[Company]" << true << "Veko Ltd";
    QTest::newRow("empty string constant") << "[Empty constant]" << true << "";
    QTest::newRow("neither") << "[Missing]" << false << "";

    QTest::newRow("greater, then") << "[String(Sum>100?«big»:«small»)]" << true << "big";
    QTest::newRow("greater, else") << "[String(Number>100?«big»:«small»)]" << true << "small";
    QTest::newRow("less") << "[String(Number<100?\"low\":\"high\")]" << true << "low";
    // An empty value is neither above 100 nor below it: no branch is taken, yet the marker gets an
    // empty text.
    QTest::newRow("empty value against number") << "[String(Blank>100?«big»:«small»)]"
                                                << true << "";
    QTest::newRow("numeric equality") << "[String(Total=0?«none»:Sum)]" << true << "none";
    // 42 is not 0, so the else branch counts; unquoted, it is looked up as a field and gives 150.
    // Nowhere is no field, so the next row keeps the word itself.
    QTest::newRow("branch names a field") << "[String(Number=0?«none»:Sum)]" << true << "150";
    QTest::newRow("branch names nothing") << "[String(Number=0?«none»:Nowhere)]" << true
                                          << "Nowhere";
    QTest::newRow("number in the locale") << "[String(Local<4?«small»:«big»)]" << true
                                          << "small";
    QTest::newRow("text equality") << "[String(Kind=Retail?«R»:«W»)]" << true << "R";
    QTest::newRow("text equality, case counts") << "[String(Kind=retail?“R”:“W”)]" << true
                                                << "W";
    // Values that are not numbers are only tested for equality, so ">" acts like "=" here.
    QTest::newRow("text ignores the operator") << "[String(Kind>Retail?\"R\":\"W\")]" << true
                                               << "R";
    // The then branch is one quote character, first and last at once; a literal needs two, so it
    // stays as it is.
    QTest::newRow("lone quote is no literal") << "[String(Kind=Retail?\":x)]" << true << "\"";
    QTest::newRow("no else branch") << "[String(Sum=150?yes)]" << false << "";
    QTest::newRow("two question marks") << "[String(Sum=1?a?b:c)]" << false << "";
    QTest::newRow("no operator") << "[String(Sum?a:b)]" << false << "";
    QTest::newRow("condition field without value") << "[String(Ghost=1?a:b)]" << false << "";
    QTest::newRow("condition in another function") << "[Upper(Sum>1?a:b)]" << false << "";

    QTest::newRow("fill") << "[Fill(Number,6)]" << true << "000042";
    QTest::newRow("fill, width no integer") << "[Fill(Number,x)]" << false << "";
    QTest::newRow("fill, no value") << "[Fill(Ghost,3)]" << false << "";
    // 9998 zeros and 42 make 10000 characters, the largest width accepted; the next row, one
    // wider, gets no entry.
    QTest::newRow("fill, widest") << "[Fill(Number,10000)]" << true
                                  << QString(9998, '0') + "42";
    QTest::newRow("fill, wider than a document") << "[Fill(Number,10001)]" << false << "";
    QTest::newRow("fill, two billion") << "[Fill(Number,2000000000)]" << false << "";
    QTest::newRow("code 128, two billion high") << "[Code128(Article,2000000000)]" << false
                                                << "";
    QTest::newRow("code 128, past the tallest") << "[Code128(Article,32768)]" << false << "";

    QTest::newRow("number in words") << "[NumW(Number)]" << true << "Forty two";
    QTest::newRow("upper") << "[Upper(Name)]" << true << "IVANOV";
    QTest::newRow("lower") << "[Lower(Kind)]" << true << "retail";
    QTest::newRow("capital") << "[Capital(Name)]" << true << "Ivanov";
    QTest::newRow("capital of empty") << "[Capital(Blank)]" << true << "";
    QTest::newRow("date in words") << "[DateW(Birth date)]" << true
                                   << "5th day of March, 2020";
    QTest::newRow("time in words") << "[TimeW(Time)]" << true << "14 hours 30 min.";
    QTest::newRow("date with month name") << "[Date(Birth date)]" << true << "March 5, 2020";
    // MonthW and monthW differ only in the first letter, which sets the case of the month's name.
    QTest::newRow("month name") << "[MonthW(Birth date)]" << true << "March";
    QTest::newRow("month name, lower") << "[monthW(Birth date)]" << true << "march";

    QTest::newRow("file") << "[File(NoDoc)]" << true << "";

    // Positions count the digits only, from 1: 05032020 has 3 in fourth place, where 05.03.2020
    // would have 0.
    QTest::newRow("digit of a date") << "[4(Birth date)]" << true << "3";
    // Past the eight digits there is no entry, whereas a position past the end of a text gives an
    // empty one.
    QTest::newRow("digit past the date") << "[9(Birth date)]" << false << "";
    QTest::newRow("day") << "[Day(Birth date)]" << true << "05";
    QTest::newRow("month") << "[Month(Birth date)]" << true << "03";
    QTest::newRow("year") << "[Year(Birth date)]" << true << "2020";
    // A calculated field counts as a date through its resultKind of 2; Amount, with 1, does not.
    QTest::newRow("calculated date") << "[Day(Due)]" << true << "31";
    QTest::newRow("calculated number is no date") << "[Day(Amount)]" << false << "";
    QTest::newRow("unreadable date") << "[Day(Bad date)]" << true << "";
    QTest::newRow("day of a text") << "[Day(Code)]" << false << "";
    QTest::newRow("barcode on a date") << "[Barcode(Birth date)]" << false << "";

    QTest::newRow("character") << "[2(Code)]" << true << "B";
    // Negative positions count from the end: in AB7, -1 is 7 and -3 is A, so -4 lies before the
    // start.
    QTest::newRow("last character") << "[-1(Code)]" << true << "7";
    QTest::newRow("past the end") << "[5(Code)]" << true << "";
    QTest::newRow("before the start") << "[-4(Code)]" << true << "";
    QTest::newRow("position zero") << "[0(Code)]" << true << "";
    QTest::newRow("value but no column") << "[2(Unlisted)]" << false << "";

    QTest::newRow("unknown function") << "[Foo(Name)]" << false << "";
    QTest::newRow("no closing bracket") << "[Upper(Name]" << false << "";
}

void tst_TemplateFiller::recordMarkers()
{
    QFETCH(QString, marker);
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    Document doc;
    doc.record = recordValues;
    doc.record.insert("[Unlisted]", "xyz");
    doc.fill({marker});
    QCOMPARE(doc.texts.contains(marker), hasText);
    QCOMPARE(doc.texts.value(marker), text);
    QVERIFY(doc.images.isEmpty());
    QVERIFY(doc.files.isEmpty());
}

void tst_TemplateFiller::outputsAreEmptiedEachCall()
{
    Document doc;
    doc.record = recordValues;
    doc.host.resources.insert("logo", "logo.png");
    doc.fill({"[Name]", "[File(Doc)]", "[Image(Photo)]"});
    QCOMPARE(doc.texts.value("[Name]"), QString("ivanov"));
    QCOMPARE(doc.files.value("[File(Doc)]"), QString("contract.pdf"));
    QVERIFY(!doc.texts.contains("[File(Doc)]"));
    QCOMPARE(doc.images.value("[Image(Photo)]"), QString("logo.png"));
    QVERIFY(!doc.texts.contains("[Image(Photo)]"));

    // The second call must drop what the first left in all three hashes, though it yields only a
    // text.
    doc.fill({"[Sum]"});
    QCOMPARE(doc.texts.keys(), QStringList{"[Sum]"});
    QVERIFY(doc.images.isEmpty());
    QVERIFY(doc.files.isEmpty());
}

void tst_TemplateFiller::digitApostrophe()
{
    Document doc;
    doc.record = recordValues;
    // With the last flag set, a single character that is a digit gets a leading apostrophe. The
    // letter B and the whole value 150 stay as they are.
    doc.fill({"[-1(Code)]", "[2(Code)]", "[4(Birth date)]", "[Sum]"}, false, true);
    QCOMPARE(doc.texts.value("[-1(Code)]"), QString("'7"));
    QCOMPARE(doc.texts.value("[2(Code)]"), QString("B"));
    QCOMPARE(doc.texts.value("[4(Birth date)]"), QString("'3"));
    QCOMPARE(doc.texts.value("[Sum]"), QString("150"));
}

void tst_TemplateFiller::rowsAdvanceOncePerCall()
{
    Document doc;
    doc.rows.insert("[Sum]", {"10", "20"});
    doc.rows.insert("[Name]", {"a", "b"});
    doc.rows.insert("[Unused]", {"x", "y"});
    // Sum is named four times, yet a call uses one entry: the first reads 10 for the field and its
    // words, and then leaves 20.
    const QStringList markers{"[Sum]", "[NumW(Sum)]", "[Sum]", "[String(Name=a?Name:Sum)]"};

    doc.fill(markers, true);
    QCOMPARE(doc.texts.value("[Sum]"), QString("10"));
    QCOMPARE(doc.texts.value("[NumW(Sum)]"), QString("Ten"));
    // A branch naming the compared field gives its value; another name stays as written.
    QCOMPARE(doc.texts.value("[String(Name=a?Name:Sum)]"), QString("a"));
    QCOMPARE(doc.rows.value("[Sum]"), QStringList{"20"});
    QCOMPARE(doc.rows.value("[Name]"), QStringList{"b"});
    QCOMPARE(doc.rows.value("[Unused]"), (QStringList{"x", "y"}));

    doc.fill(markers, true);
    QCOMPARE(doc.texts.value("[Sum]"), QString("20"));
    // Name is now b, so the else branch is taken, and Sum is not the compared field: the word
    // itself comes out, not 20.
    QCOMPARE(doc.texts.value("[String(Name=a?Name:Sum)]"), QString("Sum"));
    QVERIFY(doc.rows.value("[Sum]").isEmpty());

    // The list is used up: no value, and the constant is not tried either.
    doc.fill({"[Sum]", "[Name]"}, true);
    QVERIFY(doc.texts.isEmpty());
}

void tst_TemplateFiller::rowModeFallbacks()
{
    Document doc;
    doc.record = recordValues; // not read in row mode
    doc.rows.insert("[Kind]", {"Retail"});
    // Name has no list at all here, so its constant is used; a used-up list would block it. Sum
    // has neither list nor constant and gets no entry, though the record holds 150.
    doc.fill({"[Company]", "[Sum]", "[Name]", "[Upper(Sum)]"}, true);
    QCOMPARE(doc.texts.value("[Company]"), QString("Veko Ltd"));
    QCOMPARE(doc.texts.value("[Name]"), QString("constant name"));
    QVERIFY(!doc.texts.contains("[Sum]"));
    QVERIFY(!doc.texts.contains("[Upper(Sum)]"));
}

void tst_TemplateFiller::childDifferences_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");

    QTest::newRow("field") << "[Name]" << true << "ivanov";
    QTest::newRow("only equality") << "[String(Sum>100?«big»:«small»)]" << false << "";
    QTest::newRow("equality") << "[String(Kind=Retail?«R»:«W»)]" << true << "R";
    // Compared as text: 150 is not 150.0. A plain 0 is the exception and matches 0.00 in the next
    // row.
    QTest::newRow("no numeric compare") << "[String(Sum=150.0?«yes»:«no»)]" << true << "no";
    QTest::newRow("zero matches a zero number") << "[String(Total=0?«none»:«some»)]" << true
                                                << "none";
    QTest::newRow("compared field named") << "[String(Kind=x?«R»:Kind)]" << true << "Retail";
    // Another field with rows may be named in a branch, whereas fillTemplate() in row mode keeps
    // such a name as text.
    QTest::newRow("other field named") << "[String(Kind=x?«R»:Name)]" << true << "ivanov";
    QTest::newRow("name without rows") << "[String(Kind=x?«R»:Nowhere)]" << true << "Nowhere";
    QTest::newRow("empty field name") << "[String(=Retail?«R»:«W»)]" << false << "";
    QTest::newRow("two equal signs") << "[String(Kind=a=b?«R»:«W»)]" << false << "";
    QTest::newRow("empty compare text") << "[String(Kind=?«R»:«W»)]" << true << "W";
    QTest::newRow("no colon") << "[String(Kind=Retail?«R»)]" << false << "";
    QTest::newRow("upper") << "[Upper(Name)]" << true << "IVANOV";
    QTest::newRow("capital unknown") << "[Capital(Name)]" << false << "";
    QTest::newRow("fill unknown") << "[Fill(Number,6)]" << false << "";
    QTest::newRow("file unknown") << "[File(Doc)]" << false << "";
    QTest::newRow("date field") << "[Year(Birth date)]" << true << "2020";
    // Due holds a readable date, but its calculated kind is not followed here, as it is in
    // fillTemplate().
    QTest::newRow("calculated date is no date") << "[Day(Due)]" << false << "";
    QTest::newRow("character") << "[-1(Code)]" << true << "7";
}

void tst_TemplateFiller::childDifferences()
{
    QFETCH(QString, marker);
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    Document doc;
    for (auto it = recordValues.constBegin(); it != recordValues.constEnd(); ++it)
        doc.rows.insert(it.key(), {it.value(), "next"});
    doc.fillChild({marker});
    QCOMPARE(doc.texts.contains(marker), hasText);
    QCOMPARE(doc.texts.value(marker), text);
    QVERIFY(doc.files.isEmpty());
}

void tst_TemplateFiller::childBranchFieldsAdvance()
{
    Document doc;
    doc.rows.insert("[Kind]", {"Retail", "Wholesale"});
    doc.rows.insert("[Then]", {"t1", "t2"});
    doc.rows.insert("[Else]", {"e1", "e2"});
    // First call: Retail, so Then gives t1. Second call: Wholesale, so Else gives e2; e1 would
    // mean that Else had not moved in the first call.
    const QStringList markers{"[String(Kind=Retail?Then:Else)]"};
    doc.fillChild(markers);
    QCOMPARE(doc.texts.value(markers.first()), QString("t1"));
    // Both branch fields move on, not only the chosen one.
    QCOMPARE(doc.rows.value("[Else]"), QStringList{"e2"});
    doc.fillChild(markers);
    QCOMPARE(doc.texts.value(markers.first()), QString("e2"));

    // A quoted choice leaves the branch fields where they are.
    Document quoted;
    quoted.rows.insert("[Kind]", {"Retail", "Wholesale"});
    quoted.rows.insert("[Else]", {"e1", "e2"});
    // The quoted then branch wins, so only the compared field is used up and Else still starts at
    // e1.
    quoted.fillChild({"[String(Kind=Retail?«R»:Else)]"});
    QCOMPARE(quoted.texts.value("[String(Kind=Retail?«R»:Else)]"), QString("R"));
    QCOMPARE(quoted.rows.value("[Else]"), (QStringList{"e1", "e2"}));
    QCOMPARE(quoted.rows.value("[Kind]"), QStringList{"Wholesale"});
}

// A picture name has three outcomes: the project's own file gives an image; a downloaded one gives
// an image plus, for a local project, an empty text; an unknown one gives no image.
void tst_TemplateFiller::projectImages()
{
    Document doc;
    doc.record = recordValues;
    doc.record.insert("[Stamp]", "stamp");
    doc.record.insert("[Gone]", "nothing");
    doc.record.insert("[Escape]", "../secret");
    doc.host.resources.insert("logo", "logo.png");
    // A lookup by this name would succeed, so the missing image proves that none was made.
    doc.host.resources.insert("../secret", "secret.png");
    doc.host.downloadedResources.insert("stamp", "stamp.png");
    const QStringList markers{"[Image(Photo)]", "[Image(Stamp)]", "[Image(Gone)]",
                              "[Image(Escape)]", "[Image(Total=0?logo:stamp)]",
                              "[Image(Sum<0?logo:stamp)]"};

    doc.fill(markers);
    QCOMPARE(doc.images.value("[Image(Photo)]"), QString("logo.png"));
    QVERIFY(!doc.texts.contains("[Image(Photo)]"));
    // Local project: a picture that is not the project's own leaves an empty text.
    QCOMPARE(doc.images.value("[Image(Stamp)]"), QString("stamp.png"));
    QVERIFY(doc.texts.contains("[Image(Stamp)]"));
    QVERIFY(!doc.images.contains("[Image(Gone)]"));
    QVERIFY(doc.texts.contains("[Image(Gone)]"));
    // A value that is no plain name is never looked up.
    QVERIFY(!doc.images.contains("[Image(Escape)]"));
    QVERIFY(doc.texts.contains("[Image(Escape)]"));
    // Conditions test equality whatever the operator; "0" matches 0.00.
    QCOMPARE(doc.images.value("[Image(Total=0?logo:stamp)]"), QString("logo.png"));
    QCOMPARE(doc.images.value("[Image(Sum<0?logo:stamp)]"), QString("stamp.png"));
    QVERIFY(doc.fetch.isEmpty());

    // For a project that is not local the empty texts are gone, and downloaded files are listed
    // for fetching. Two markers resolve to stamp, and the list keeps both entries.
    doc.host.local = false;
    doc.fill(markers);
    QVERIFY(!doc.texts.contains("[Image(Stamp)]"));
    QVERIFY(!doc.texts.contains("[Image(Gone)]"));
    QCOMPARE(doc.fetch, (QStringList{"stamp.png", "stamp.png"}));

    Document child;
    child.host.local = false;
    child.host.downloadedResources.insert("stamp", "stamp.png");
    child.rows.insert("[Photo]", {"stamp"});
    child.fillChild({"[Image(Photo)]"});
    QCOMPARE(child.images.value("[Image(Photo)]"), QString("stamp.png"));
    QVERIFY(child.texts.isEmpty());
}

void tst_TemplateFiller::barcodesAreFilesThatDecode()
{
    Document doc;
    doc.record = recordValues;
    // Interleaved 2 of 5 encodes digits in pairs, so Code needs an even number of digits instead
    // of AB7. The dash in 46-00 makes it unusable for both kinds tried below.
    doc.record.insert("[Code]", "1234");
    doc.record.insert("[Kind]", "46-00");
    const QStringList markers{"[Barcode(Ean)]", "[Code25(Code)]", "[Code128(Article,120)]",
                              "[Code128(Article)]", "[Barcode(Kind)]", "[Code25(Kind)]"};
    doc.fill(markers);

    const QString folder = TemplateImages::barcodeFolder();
    const QString ean = doc.images.value("[Barcode(Ean)]");
    QCOMPARE(ean, folder + "/barcode_4006381333931.png");
    QCOMPARE(QImage(ean).size(), TemplateImages::ean13Picture("4006381333931").size());

    const QString code25 = doc.images.value("[Code25(Code)]");
    QCOMPARE(QFileInfo(code25).fileName(), QString("barcode_code25_1234.png"));
    QCOMPARE(BarcodeReader::readInterleaved2of5(QImage(code25)), QString("1234"));

    // Equal values share one file, the last drawing wins.
    const QString tall = doc.images.value("[Code128(Article,120)]");
    // The slash would name a folder, so the file name has an underscore instead; the bars still
    // hold A/B, as decoded below.
    QCOMPARE(QFileInfo(tall).fileName(), QString("barcode_code128_A_B.png"));
    QCOMPARE(doc.images.value("[Code128(Article)]"), tall);
    const QImage code128(tall);
    // Two markers wrote this file: first 120 high, then without a height, which gives 80. Both
    // entries now lead to the 80 high picture.
    QCOMPARE(code128.size(), QSize(250, 80));
    QCOMPARE(BarcodeReader::readCode128(code128), QString("A/B"));

    QVERIFY(!doc.images.contains("[Barcode(Kind)]"));
    QVERIFY(!doc.images.contains("[Code25(Kind)]"));
    QVERIFY(doc.texts.isEmpty());

    doc.fill({"[Code128(Article,120)]"});
    QCOMPARE(QImage(doc.images.value("[Code128(Article,120)]")).height(), 120);
    // fillTemplate() leaves its pictures on disk, so the test removes them; both Code 128 markers
    // share one path.
    for (const QString &path : {ean, code25, tall})
        QFile::remove(path);
}

// The hook changes the very containers that fillTemplate() was given, so the call must have taken
// what it needs before the first event. Reading the fields again after one round would meet
// deleted objects.
void tst_TemplateFiller::eventsBetweenMarkersTouchNothing()
{
    auto doc = std::make_unique<Document>();
    doc->record = recordValues;
    doc->rows.insert("[Sum]", {"10", "20"});
    int rounds = 0;
    // What a timer or a click might do while events run: drop the caller's
    // values and the field definitions.
    doc->host.onEndProgress = [&] {
        if (++rounds == 1) {
            doc->record.clear();
            doc->rows.insert("[Sum]", {"99"});
            qDeleteAll(doc->fields);
            // Cleared as well, so that the Document's destructor does not delete the fields again.
            doc->fields.clear();
            doc->names.clear();
        }
    };
    auto *uf = usefulFunctions::instance();
    // Copied before the hook clears the original, because the second part needs the values again.
    const QMap<QString, QString> record = doc->record;
    const QStringList markers{"[Name]", "[Day(Birth date)]", "[2(Code)]", "[Upper(Name)]"};
    uf->fillTemplate(markers, false, false, &doc->host, doc->names, doc->fields, doc->record,
                     doc->rows, doc->texts, doc->images, doc->files, doc->fetch);
    QCOMPARE(rounds, markers.size());
    QCOMPARE(doc->texts.value("[Name]"), QString("ivanov"));
    QCOMPARE(doc->texts.value("[Day(Birth date)]"), QString("05"));
    QCOMPARE(doc->texts.value("[2(Code)]"), QString("B"));
    QCOMPARE(doc->texts.value("[Upper(Name)]"), QString("IVANOV"));

    // The hook acts at the count of 1, so the count must start afresh.
    rounds = 0;
    doc->rows.insert("[Sum]", {"10", "20"});
    doc->host.onEndProgress = [&] {
        if (++rounds == 1)
            doc->rows.insert("[Sum]", {"99", "98"});
    };
    // After the first marker the list reads 99, 98. The second marker still gives 10, and at the
    // end 99 is removed from the changed list.
    uf->fillTemplate({"[Sum]", "[Sum]"}, true, false, &doc->host, doc->names, doc->fields,
                     record, doc->rows, doc->texts, doc->images, doc->files, doc->fetch);
    // The value is the one of the call's start; the list as it stands loses its first.
    QCOMPARE(doc->texts.value("[Sum]"), QString("10"));
    QCOMPARE(doc->rows.value("[Sum]"), QStringList{"98"});
}

QTEST_MAIN(tst_TemplateFiller)
#include "tst_templatefiller.moc"
