/*
 * Checks what templateRecordSection produces for an object's fields, the host's constants and the
 * sample functions, as caption and marker pairs, as running text and as spreadsheet rows. A
 * two-object fixture on a fake host supplies the input, and one list of expected placeholders
 * feeds the checks of all three forms. The Excel and Calc tests compare against the same expected
 * rows, so both writers are held to one layout. Two smaller objects, built inside their own tests,
 * cover a link cycle, a missing link target and an object with nothing to list.
 */
#include "documents/templates/templaterecordsection.h"

#include "core/enums.h"
#include "documents/officeobject.h"
#include "documents/uno/unocalc.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeuno.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Appends in call order, which is also the order the expected placeholders follow. The object's
// list holds a raw pointer, so whoever builds the object must delete its fields at the end.
omField *add(omObject &object, int type, int id, const QString &name, const QString &prefix = QString())
{
    omField *field = omField::create(type, id, name);
    field->prefix = prefix;
    object.fields.append(field);
    return field;
}

// The cast is unchecked: pass only a field created as FT_Object. The target is an object id,
// matched against the keys of the host's objects.
void link(omField *field, int target)
{
    static_cast<omObjLinkField *>(field)->linkedObjectId = target;
}

// Invoice: a calculated field before the numbers, "ASum", a label, a link
// to Client, "Sum2", a date and a field link. Client: "City", a link back
// to Invoice, "Zip" after it and a field link of its own. Two constants.
struct Project {
    Project()
    {
        // Order matters here: the calculated field stands before "ASum", yet the function samples
        // must use ASum, and placeholders() reaches the Client link by its index 3.
        add(invoice, Enums::FT_Calc, 1, QStringLiteral("Tot"));
        add(invoice, Enums::FT_Number, 2, QStringLiteral("Sum"), QStringLiteral("A"));
        add(invoice, Enums::FT_Label, 3, QStringLiteral("Note"));
        link(add(invoice, Enums::FT_Object, 4, QStringLiteral("Client")), 2);
        add(invoice, Enums::FT_Number, 5, QStringLiteral("Sum2"));
        add(invoice, Enums::FT_Date, 6, QStringLiteral("When"));
        add(invoice, Enums::FT_FieldLink, 7, QStringLiteral("FL"));
        add(client, Enums::FT_String, 1, QStringLiteral("City"));
        link(add(client, Enums::FT_Object, 2, QStringLiteral("Back")), 1);
        add(client, Enums::FT_String, 3, QStringLiteral("Zip"));
        add(client, Enums::FT_FieldLink, 4, QStringLiteral("CityLink"));
        host.objects.insert(1, &invoice);
        host.objects.insert(2, &client);
        // Firm goes in before Bank, while the expected output has Bank first, so insertion order
        // does not decide the listing.
        host.constants.insert(QStringLiteral("Firm"), QStringLiteral("Veko Ltd"));
        host.constants.insert(QStringLiteral("Bank"), QStringLiteral("First"));
    }
    ~Project()
    {
        qDeleteAll(invoice.fields);
        qDeleteAll(client.fields);
    }

    FakeHost host;
    omObject invoice{1, QStringLiteral("Invoice")};
    omObject client{2, QStringLiteral("Client")};
};

// Each entry is "caption|[marker]". The label has no row, and the link is replaced in place by its
// target's fields, between Sum and Sum2. The link back to Invoice adds nothing, and Zip after it
// is still listed. A field link counts on the main object (FL) but not through a link (CityLink).
const QStringList placeholderRows{"Tot|[Tot]",           "Sum|[ASum]",  "Client.City|[Client.City]",
                                  "Client.Zip|[Client.Zip]", "Sum2|[Sum2]", "When|[When]", "FL|[FL]"};

// The rows the cell form writes for the fixture, from row 1: "caption|value"
// per row, an empty text for an empty row.
QStringList cellRows()
{
    QStringList rows = placeholderRows;
    rows << "" << "Constants|" << "Bank|[Bank]" << "Firm|[Firm]" << "" << "Functions for number|";
    for (const QString &entry : templateRecordSection::numberFunctions()) {
        // The last character of each entry is not part of the name. The name NumW, for example,
        // gives the row "NumW|[NumW(ASum)]".
        const QString name = entry.chopped(1);
        rows << name + "|[" + name + "(ASum)]";
    }
    rows << "" << "Functions for date|";
    for (const QString &entry : templateRecordSection::cellDateFunctions()) {
        const QString name = entry.chopped(1);
        rows << name + "|[" + name + "(When)]";
    }
    return rows;
}

} // namespace

// Each test builds its own host and objects, so a prefix or link changed in one cannot reach
// another.
class tst_templateRecordSection : public QObject
{
    Q_OBJECT
private slots:
    void placeholders();
    void linkToItselfListsTheRest();
    void runningText();
    void emptyObjectWritesNothing();
    void excelCells();
    void calcCells();
};

void tst_templateRecordSection::placeholders()
{
    Project p;
    templateRecordSection section(&p.host, &p.invoice);
    QStringList pairs;
    for (const auto &pair : section.objectFieldPlaceholders(&p.invoice, -1))
        pairs << pair.caption + "|[" + pair.marker + "]";
    QCOMPARE(pairs, placeholderRows);

    // Captions take plain names, markers full names, also through links.
    p.client.fields.first()->prefix = QStringLiteral("c");
    // Index 3 is the Client link; in the result, index 2 is City, after Tot and Sum. Both prefixes
    // must show in the marker, "lClient.cCity", and neither in the caption.
    p.invoice.fields.at(3)->prefix = QStringLiteral("l");
    const auto again = section.objectFieldPlaceholders(&p.invoice, -1);
    QCOMPARE(again.at(2).caption, QStringLiteral("Client.City"));
    QCOMPARE(again.at(2).marker, QStringLiteral("lClient.cCity"));
}

// Parent points back at the node itself and Gone at id 77, which the host does not have. Neither
// may add a pair or stop the walk, which Rank, placed after both, proves.
void tst_templateRecordSection::linkToItselfListsTheRest()
{
    FakeHost host;
    omObject node{9, QStringLiteral("Node")};
    add(node, Enums::FT_String, 1, QStringLiteral("Title"));
    link(add(node, Enums::FT_Object, 2, QStringLiteral("Parent")), 9);
    link(add(node, Enums::FT_Object, 3, QStringLiteral("Gone")), 77);
    add(node, Enums::FT_Number, 4, QStringLiteral("Rank"));
    host.objects.insert(9, &node);
    templateRecordSection section(&host, &node);
    const auto pairs = section.objectFieldPlaceholders(&node, -1);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs.at(0).marker, QStringLiteral("Title"));
    QCOMPARE(pairs.at(1).marker, QStringLiteral("Rank"));
    qDeleteAll(node.fields);
}

void tst_templateRecordSection::runningText()
{
    Project p;
    templateRecordSection section(&p.host, &p.invoice);
    QString expected;
    // "Sum|[ASum]" becomes a line break followed by "Sum - [ASum]", so the text starts with a line
    // break.
    for (const QString &row : placeholderRows)
        expected += "\n" + row.section('|', 0, 0) + " - " + row.section('|', 1);
    expected += "\n\nConstants:\nBank: [Bank]\nFirm: [Firm]";
    QCOMPARE(section.constantsAndFunctionsText(false), expected);

    // Appended to the text checked above: passing true must only add the function sections after
    // it.
    expected += "\n\nFunctions for number:\nNumW - [NumW(ASum)]\nnumW - [numW(ASum)]\nNumW2 - [NumW2(ASum)]"
                "\nnumW2 - [numW2(ASum)]\nGroup - [Group(ASum)]\nMoney - [Money(ASum)]\nMoneyW - [MoneyW(ASum)]"
                "\nmoneyW - [moneyW(ASum)]\nMoneyW2 - [MoneyW2(ASum)]\nmoneyW2 - [moneyW2(ASum)]"
                "\n\nFunctions for date:\nDate - [Date(When)]\nDateW2 - [DateW2(When)]\nDay - [Day(When)]"
                "\nMonth - [Month(When)]\nYear - [Year(When)]\nMonthW - [MonthW(When)]\nmonthW2 - [monthW2(When)]";
    // Forgets calls recorded so far, so that the two expected below belong to the next call alone.
    p.host.progressCalls.clear();
    QCOMPARE(section.constantsAndFunctionsText(true), expected);
    // The window repaints before each function section.
    QCOMPARE(p.host.progressCalls, (QStringList{"end", "end"}));
}

// With only a label and no constants there is nothing to list, and even asking for functions gives
// no headings. The Calc writer hands back the row it was given, 4, and leaves the sheet without
// rows.
void tst_templateRecordSection::emptyObjectWritesNothing()
{
    FakeHost host;
    omObject empty{3, QStringLiteral("Empty")};
    add(empty, Enums::FT_Label, 1, QStringLiteral("Note"));
    templateRecordSection section(&host, &empty);
    QCOMPARE(section.constantsAndFunctionsText(true), QString());
    fakeAutomation automation;
    fakeUnoOffice office(automation);
    UnoCalc calc;
    QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
    QCOMPARE(section.writeCalcRecordSection(&calc, 4), 4);
    QCOMPARE(office.calc()->sheets.first()->endRow(), 0);
    qDeleteAll(empty.fields);
}

void tst_templateRecordSection::excelCells()
{
    Project p;
    TempHome home;
    // The workbook is created from this empty file, which has to exist on disk before its path is
    // passed to Add.
    const QString blank = QDir(home.path()).filePath(QStringLiteral("blank.xltx"));
    QFile file(blank);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    fakeAutomation automation;
    fakeExcel excel(automation);
    const officeObject application = officeObject::create(QStringLiteral("Excel.Application"));
    const officeObject books = application.querySubObject(QStringLiteral("Workbooks"));
    QVERIFY(!books.querySubObject(QStringLiteral("Add(QVariant)"), {blank}).isNull());
    const officeObject sheet = application.querySubObject(QStringLiteral("ActiveSheet()"));
    QVERIFY(!sheet.isNull());

    templateRecordSection section(&p.host, &p.invoice);
    const QStringList expected = cellRows();
    // The result is the row after the last one written: first row plus row count.
    QCOMPARE(section.writeExcelRecordSection(sheet, 1), expected.size() + 1);
    QStringList rows;
    for (int row = 1; row <= expected.size(); ++row) {
        const QString a = excel.book()->sheets.first()->cell(row, 1).toString();
        const QString b = excel.book()->sheets.first()->cell(row, 2).toString();
        // Only a row with both cells empty becomes an empty text; a heading keeps its separator,
        // as in "Constants|".
        rows << (a.isEmpty() && b.isEmpty() ? QString() : a + "|" + b);
    }
    QCOMPARE(rows, expected);
}

void tst_templateRecordSection::calcCells()
{
    Project p;
    fakeAutomation automation;
    fakeUnoOffice office(automation);
    UnoCalc calc;
    QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
    templateRecordSection section(&p.host, &p.invoice);
    const QStringList expected = cellRows();
    // One row further down from a later first row.
    QCOMPARE(section.writeCalcRecordSection(&calc, 2), expected.size() + 2);
    QStringList rows;
    const auto sheet = office.calc()->sheets.first();
    QCOMPARE(sheet->cell(0, 0), QString());
    for (int row = 1; row <= expected.size(); ++row) {
        const QString a = sheet->cell(row, 0);
        const QString b = sheet->cell(row, 1);
        rows << (a.isEmpty() && b.isEmpty() ? QString() : a + "|" + b);
    }
    QCOMPARE(rows, expected);
}

QTEST_MAIN(tst_templateRecordSection)
#include "tst_templaterecordsection.moc"
