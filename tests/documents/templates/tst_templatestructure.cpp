#include "documents/templates/templatestructure.h"

#include "core/enums.h"
#include "designer/structure/structurelookups.h"
#include "documents/officeobject.h"
#include "documents/templates/templatecreator.h"
#include "documents/uno/unocalc.h"
#include "documents/uno/unowriter.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresnumberfield.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/templateproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/markedtranslator.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeuno.h"
#include "tests/support/office/fakeword.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// The fixture project on a recording host whose field-link captions are
// the structure pane's.
struct Templates {
    Templates()
    {
        templateProject::build(project);
        templateProject::registerIn(project, host);
        host.fieldLinkTitle = [this](omObject *obj, omField *field, const QString &prefix) {
            return structureLookups(project.structure).fieldLinkCaption(obj, field, prefix);
        };
        QFile file(blank());
        file.open(QIODevice::WriteOnly);
    }
    omObject *invoice() { return host.objects.value(templateProject::Invoice); }
    omFormLink *invoices() { return static_cast<omFormLink *>(host.forms.value(templateProject::Invoices)); }
    omFormRes *report() { return static_cast<omFormRes *>(host.forms.value(templateProject::Report)); }
    omFormBal *ledger() { return static_cast<omFormBal *>(host.forms.value(templateProject::Ledger)); }
    templateStructure layout(omForm *form) { return templateStructure(&host, invoice(), form); }
    // The empty file new Word documents and Excel workbooks are made from.
    QString blank() const { return QDir(home.path()).filePath(QStringLiteral("blank")); }
    QString path(const QString &name) const { return QDir(home.path()).filePath(name); }

    TempHome home;
    FixtureProject project{QStringLiteral("Invoices")};
    FakeHost host;
};

// A new document of the fake Word.
struct WordDocument {
    explicit WordDocument(const QString &blank)
    {
        const officeObject application = officeObject::create(QStringLiteral("Word.Application"));
        document = application.querySubObject(QStringLiteral("Documents()"))
                       .querySubObject(QStringLiteral("Add(QVariant)"), {blank});
    }
    QString text() const { return word.layoutText(); }

    fakeAutomation automation;
    fakeWord word{automation};
    officeObject document;
};

// "N: a | b" per row from row 1, trailing empty cells and rows left out.
QStringList numberedRows(QVector<QStringList> rows)
{
    for (QStringList &cells : rows)
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    QStringList lines;
    for (int row = 0; row < rows.size(); ++row)
        lines << QStringLiteral("%1: %2").arg(row + 1).arg(rows.at(row).join(QStringLiteral(" | "))).trimmed();
    return lines;
}

QStringList sheetRows(const excelSheet &sheet)
{
    QVector<QStringList> texts;
    for (const QVector<QVariant> &cells : sheet.rows) {
        QStringList row;
        for (const QVariant &cell : cells)
            row << cell.toString();
        texts << row;
    }
    return numberedRows(texts);
}

// The active sheet of a new workbook of the fake Excel.
struct ExcelSheet {
    explicit ExcelSheet(const QString &blank)
    {
        const officeObject application = officeObject::create(QStringLiteral("Excel.Application"));
        application.querySubObject(QStringLiteral("Workbooks"))
            .querySubObject(QStringLiteral("Add(QVariant)"), {blank});
        sheet = application.querySubObject(QStringLiteral("ActiveSheet()"));
    }
    QStringList rows() const { return sheetRows(*excel.book()->sheets.first()); }
    // Column A from row 1, "" for an empty cell.
    QStringList columnA() const
    {
        QStringList cells;
        for (int row = 1; row <= excel.book()->sheets.first()->rowCount(); ++row)
            cells << excel.book()->sheets.first()->cell(row, 1).toString();
        return cells;
    }

    fakeAutomation automation;
    fakeExcel excel{automation};
    officeObject sheet;
};

// The fake office of Writer and Calc, whose templates are small text files.
struct Suite {
    fakeAutomation automation;
    fakeUnoOffice office{automation};
};

// Every program a template is created in.
struct Offices {
    fakeAutomation automation;
    fakeWord word{automation};
    fakeExcel excel{automation};
    fakeUnoOffice suite{automation};
};

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<no file>");
}

// A stored Calc template's first sheet as numbered rows.
QStringList storedCalcRows(const QString &path)
{
    QVector<QStringList> rows;
    for (const QString &line : fileText(path).section(QLatin1Char('\f'), 0, 0).split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char('\t'));
    return numberedRows(rows);
}

// A golden text as it stands; golden rows one a line.
QString golden(const QString &name)
{
    return fileText(QStringLiteral(":/golden/") + name);
}

QStringList goldenRows(const QString &name)
{
    return golden(name).trimmed().split(QLatin1Char('\n'));
}

omFormLinkField::Ptr linkEntry(int type, int fieldId, int filter)
{
    omFormLinkField::Ptr entry(omFormLinkField::create(type, fieldId));
    entry->filter = filter;
    return entry;
}

} // namespace

class tst_templateStructure : public QObject
{
    Q_OBJECT
private slots:
    void goldens_data();
    void goldens();
    void plainObjectInCalcEndsBelowTheSection();
    void writersServeTheirFormKindOnly();
    void childBlocks();
    void childWithoutColumns();
    void listWithoutFiltersOrTotals();
    void listLinkWithoutTarget();
    void resultRows_data();
    void resultRows();
    void resultLinkColumns();
    void resultWithoutColumns();
    void balanceColumns_data();
    void balanceColumns();
    void balanceLinkFilterWithoutTarget();
    void wordMemberTexts();
    void headingsInTheInterfaceLanguage();
};

// One golden per structure and suite, each template made by its creator:
// the fixture's link form with a record-card tab that holds the object's
// fields (the record section, then one block for the second child, the
// first child's object being gone) and without one (the list: columns,
// region, filters and totals, none in Writer, Calc framed by "~~~" and one
// row lower), the result form for a period and the balance form without
// its operation column.
void tst_templateStructure::goldens_data()
{
    QTest::addColumn<int>("structure");
    QTest::addColumn<int>("suite");
    QTest::addColumn<QString>("goldenName");
    const struct {
        int structure;
        const char *name;
        QList<int> suites;
    } structures[] = {
        {templateCreator::RecordStructure, "record", {Enums::TT_Word, Enums::TT_Excel, Enums::TT_Writer, Enums::TT_Calc}},
        {templateCreator::ListStructure, "list", {Enums::TT_Word, Enums::TT_Excel, Enums::TT_Writer, Enums::TT_Calc}},
        {templateCreator::ResultStructure, "result", {Enums::TT_Word, Enums::TT_Excel}},
        {templateCreator::BalanceStructure, "balance", {Enums::TT_Word, Enums::TT_Excel}}};
    const QStringList suiteNames{QString(), "word", "excel", "writer", "calc"};
    for (const auto &structure : structures)
        for (int suite : structure.suites) {
            const QString name = QStringLiteral("%1.%2").arg(QLatin1String(structure.name), suiteNames.at(suite));
            QTest::newRow(qPrintable(name)) << structure.structure << suite << name;
        }
}

void tst_templateStructure::goldens()
{
    QFETCH(int, structure);
    QFETCH(int, suite);
    QFETCH(QString, goldenName);
    Templates t;
    omForm *form = structure == templateCreator::ResultStructure    ? static_cast<omForm *>(t.report())
                   : structure == templateCreator::BalanceStructure ? static_cast<omForm *>(t.ledger())
                                                                    : static_cast<omForm *>(t.invoices());
    if (structure == templateCreator::RecordStructure)
        t.invoices()->tabs = {1};
    QCOMPARE(int(templateCreator::structureFor(form, t.invoice(), suite)), structure);
    Offices offices;
    const QStringList suffixes{QString(), "dotx", "xltx", "ott", "ots"};
    const QString path = t.path(QStringLiteral("New.") + suffixes.at(suite));
    QVERIFY(templateCreator(&t.host, t.invoice(), form).create(suite, path));
    if (suite == Enums::TT_Word)
        QCOMPARE(offices.word.layoutText(), golden(goldenName));
    else if (suite == Enums::TT_Excel)
        QCOMPARE(sheetRows(*offices.excel.book()->sheets.first()), goldenRows(goldenName));
    else if (suite == Enums::TT_Writer)
        QCOMPARE(fileText(path), golden(goldenName));
    else
        QCOMPARE(storedCalcRows(path), goldenRows(goldenName));
}

void tst_templateStructure::plainObjectInCalcEndsBelowTheSection()
{
    Templates t;
    Suite office;
    QVERIFY(templateCreator(&t.host, t.invoice(), nullptr).create(Enums::TT_Calc, t.path("Plain.ots")));
    const QStringList rows = storedCalcRows(t.path("Plain.ots"));
    // The section's last row 31, row 32 empty, the mark in 33.
    QCOMPARE(rows.mid(29), (QStringList{"30: MonthW | [MonthW(Day)]", "31: monthW2 | [monthW2(Day)]", "32:", "33: ~~~"}));
    // A result form's Calc template is its object's record template.
    QVERIFY(templateCreator(&t.host, t.invoice(), t.report()).create(Enums::TT_Calc, t.path("Report.ots")));
    QCOMPARE(storedCalcRows(t.path("Report.ots")), rows);
}

// Each writer checks the form kind it serves.
void tst_templateStructure::writersServeTheirFormKindOnly()
{
    Templates t;
    for (omForm *form : {static_cast<omForm *>(nullptr), static_cast<omForm *>(t.report())}) {
        templateStructure layout = t.layout(form);
        WordDocument word(t.blank());
        layout.writeWordChildLists(word.document);
        layout.writeWordListStructure(word.document);
        ExcelSheet excel(t.blank());
        QCOMPARE(layout.writeExcelChildLists(excel.sheet, 7), 7);
        layout.writeExcelListStructure(excel.sheet);
        layout.writeExcelBalanceStructure(excel.sheet);
        if (!form)
            layout.writeExcelResultStructure(excel.sheet);
        QCOMPARE(word.text(), QString());
        QCOMPARE(excel.rows(), QStringList());
        Suite office;
        UnoWriter writer;
        QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
        layout.writeWriterChildLists(&writer);
        layout.writeWriterListStructure(&writer);
        QCOMPARE(office.office.writer()->storedText(), QString());
        UnoCalc calc;
        QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
        QCOMPARE(layout.writeCalcChildLists(&calc, 4), 4);
        layout.writeCalcListStructure(&calc);
        QCOMPARE(office.office.calc()->storedText(), QString());
    }
    // A link form gets no result or balance layout.
    templateStructure layout = t.layout(t.invoices());
    WordDocument word(t.blank());
    layout.writeWordResultStructure(word.document);
    layout.writeWordBalanceStructure(word.document);
    QCOMPARE(word.text(), QString());
}

// A relation-2 block lists the link object's in_link fields; a field link
// shows the list caption in Word and Excel and its own full name in Calc;
// the window repaints before each child in Word.
void tst_templateStructure::childBlocks()
{
    Templates t;
    omObject *link = t.project.addObject(4, QStringLiteral("Pair"));
    t.project.addLink(link, 1, templateProject::Invoice, QStringLiteral("ToInvoice"))->inLink = true;
    t.project.addLink(link, 2, templateProject::Client, QStringLiteral("ToClient"))->inLink = true;
    omField *hidden = t.project.addField(link, Enums::FT_Number, 3, QStringLiteral("Hidden"));
    hidden->display = 3;
    t.host.objects.insert(4, link);
    t.host.linkObjects.insert(qMakePair(1, 2), link);
    omFormLink *form = t.invoices();
    form->children.clear();
    omFormChild::Ptr pairs(new omFormChild);
    pairs->name = QStringLiteral("Pairs");
    pairs->childObjId = templateProject::Client;
    pairs->relation = 2;
    omFormChild::Ptr other(new omFormChild);
    other->name = QStringLiteral("Other");
    other->childObjId = templateProject::Line;
    other->relation = 3; // no such relation: no block
    form->children << other << pairs;
    templateStructure layout = t.layout(form);

    ExcelSheet excel(t.blank());
    QCOMPARE(layout.writeExcelChildLists(excel.sheet, 3), 9);
    QCOMPARE(excel.rows(), (QStringList{"1:", "2:", "3:", "4: ToInvoice | ToClient", "5: [Pairs...]",
                                        "6: [ToInvoice.Total] | [ToClient.City]", "7: [...Pairs]"}));

    WordDocument word(t.blank());
    t.host.progressCalls.clear();
    layout.writeWordChildLists(word.document);
    QCOMPARE(word.text(), QStringLiteral("\n\n{table ToInvoice|ToClient}[Pairs...]{table | / [ToInvoice.Total]|[ToClient.City]}"
                                         "[...Pairs]"));
    QCOMPARE(t.host.progressCalls, (QStringList{"end", "end"}));

    Suite office;
    UnoWriter writer;
    QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
    layout.writeWriterChildLists(&writer);
    QCOMPARE(office.office.writer()->storedText(),
             QStringLiteral("\n{table tableHeader2|ToInvoice|ToClient}\n[Pairs...]"
                            "{table tableData2|[ToInvoice.Total]|[ToClient.City]}\n[...Pairs]"));
}

// A child whose only listed field is its link to the main record: no block
// in cells, the two line breaks in Word, tables of no columns asked of
// Writer.
void tst_templateStructure::childWithoutColumns()
{
    Templates t;
    omObject *line = t.host.objects.value(templateProject::Line);
    for (omField *field : qAsConst(line->fields))
        if (!omField::isInLink(field))
            field->display = 2;
    t.invoices()->tabs = {1};
    templateStructure layout = t.layout(t.invoices());

    WordDocument word(t.blank());
    layout.writeWordChildLists(word.document);
    QCOMPARE(word.text(), QStringLiteral("\n\n"));

    ExcelSheet excel(t.blank());
    QCOMPARE(layout.writeExcelChildLists(excel.sheet, 5), 6);
    QCOMPARE(excel.rows(), QStringList());

    Suite office;
    UnoCalc calc;
    QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
    QCOMPARE(layout.writeCalcChildLists(&calc, 5), 6);
    QCOMPARE(office.office.calc()->storedText(), QString());

    UnoWriter writer;
    QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
    layout.writeWriterChildLists(&writer);
    // The suite refuses tables without columns; the markers stay.
    QCOMPARE(office.office.writer()->storedText(), QStringLiteral("\n[Lines...][...Lines]"));
}

// The form's list without filter or total entries: Excel ends with the
// region in row 4, Calc with the second "~~~" in row 7.
void tst_templateStructure::listWithoutFiltersOrTotals()
{
    Templates t;
    omFormLink *form = t.invoices();
    form->fields = {linkEntry(Enums::FT_String, 404, 1), linkEntry(Enums::FT_Date, 4, 0),
                    linkEntry(Enums::FT_Number, 3, 0)};
    templateStructure layout = t.layout(form);
    ExcelSheet excel(t.blank());
    QCOMPARE(layout.writeExcelListStructure(excel.sheet), 5);
    QCOMPARE(excel.rows(), (QStringList{"1: Day | Sum2", "2: [Invoices...]", "3: [Day] | [Sum2]", "4: [...Invoices]"}));

    Suite office;
    QVERIFY(templateCreator(&t.host, t.invoice(), form).create(Enums::TT_Calc, t.path("List.ots")));
    QCOMPARE(storedCalcRows(t.path("List.ots")), (QStringList{"1: ~~~", "2: Day | Sum2", "3: [Invoices...]",
                                                             "4: [Day] | [Sum2]", "5: [...Invoices]", "6:", "7: ~~~"}));

    WordDocument word(t.blank());
    layout.writeWordListStructure(word.document);
    QCOMPARE(word.text(), QStringLiteral("{table Day|Sum2}[Invoices...]{table | / [Day]|[Sum2]}[...Invoices]"));

    // Without any column Word refuses the first table: nothing at all.
    form->fields.clear();
    WordDocument empty(t.blank());
    layout.writeWordListStructure(empty.document);
    QCOMPARE(empty.text(), QString());
}

// A link whose target was deleted: "[]" as a column, no filter text, the
// filters heading still written before it.
void tst_templateStructure::listLinkWithoutTarget()
{
    Templates t;
    static_cast<omObjLinkField *>(omObject::fieldById(t.invoice(), 5))->linkedObjectId = 77;
    omFormLink *form = t.invoices();
    form->fields = {linkEntry(Enums::FT_Object, 5, 1)};
    templateStructure layout = t.layout(form);
    WordDocument word(t.blank());
    layout.writeWordListStructure(word.document);
    QCOMPARE(word.text(), QStringLiteral("{table Client}[Invoices...]{table  / []}[...Invoices]\n\nFilters:"));
    ExcelSheet excel(t.blank());
    layout.writeExcelListStructure(excel.sheet);
    QCOMPARE(excel.rows(), (QStringList{"1: Client", "2: [Invoices...]", "3: []", "4: [...Invoices]", "5:",
                                        "6: Filters:", "7: Client:"}));
}

// Excel's rows below a result form's region by date mode, filters and
// totals: column A from row 5.
void tst_templateStructure::resultRows_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<bool>("filters");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no date, two filters, one total")
        << 1 << true << QStringList{"", "Filters:", "ASum:", "Day:", "", "Total fields:", "Sum:"};
    QTest::newRow("one date, no filters") << 2 << false << QStringList{"", "Filters:", "Date:", "", "Total fields:", "Sum:"};
    QTest::newRow("a period, no filters") << 3 << false << QStringList{"", "Filters:", "Start:", "", "Total fields:", "Sum:"};
}

void tst_templateStructure::resultRows()
{
    QFETCH(int, resultType);
    QFETCH(bool, filters);
    QFETCH(QStringList, rows);
    Templates t;
    omFormRes *form = t.report();
    form->resultType = resultType;
    // One total: the first number column's; "tot" alone adds no filter.
    static_cast<omFormResNumberField *>(form->fields.at(3).data())->numbers.total = 0;
    form->resultFields.first()->total = 0;
    for (const omFormResField::Ptr &entry : form->fields)
        if (!filters)
            entry->filter = 0;
    ExcelSheet excel(t.blank());
    t.layout(form).writeExcelResultStructure(excel.sheet);
    QCOMPARE(excel.columnA().mid(4), rows);
}

// A result column linking to a missing object gets no marker, one whose
// object has no value field "[]".
void tst_templateStructure::resultLinkColumns()
{
    Templates t;
    omObject bare(8, QStringLiteral("Bare"));
    t.host.objects.insert(8, &bare);
    t.project.addLink(t.invoice(), 8, 8, QStringLiteral("ToBare"));
    static_cast<omObjLinkField *>(omObject::fieldById(t.invoice(), 5))->linkedObjectId = 77;
    omFormRes *form = t.report();
    form->resultType = 1;
    form->fields = {omFormResField::Ptr(omFormResField::create(Enums::FT_Object, 5)),
                    omFormResField::Ptr(omFormResField::create(Enums::FT_Object, 8)),
                    omFormResField::Ptr(omFormResField::create(Enums::FT_Number, 404))};
    form->resultFields = {form->resultFields.last()};
    templateStructure layout = t.layout(form);
    WordDocument word(t.blank());
    layout.writeWordResultStructure(word.document);
    QCOMPARE(word.text(), QStringLiteral("{table Client|ToBare|Due}[Report...]{table || / |[]|[Due]}[...Report]"));
    ExcelSheet excel(t.blank());
    layout.writeExcelResultStructure(excel.sheet);
    QCOMPARE(excel.rows(), (QStringList{"1: Client | ToBare | Due", "2: [Report...]", "3:  | [] | [Due]", "4: [...Report]"}));
}

// Without columns Word refuses the table and nothing is written; Excel
// still writes the region and the lines.
void tst_templateStructure::resultWithoutColumns()
{
    Templates t;
    omFormRes *form = t.report();
    form->fields.clear();
    form->resultFields.clear();
    templateStructure layout = t.layout(form);
    WordDocument word(t.blank());
    layout.writeWordResultStructure(word.document);
    QCOMPARE(word.text(), QString());
    ExcelSheet excel(t.blank());
    layout.writeExcelResultStructure(excel.sheet);
    QCOMPARE(excel.rows(), (QStringList{"1:", "2: [Report...]", "3:", "4: [...Report]", "5:", "6: Filters:",
                                        "7: Start: | [Start] | End: | [End]"}));
}

// Word honours the visibility of the operation and balance columns, Excel
// always has all five; a changed header is also the marker.
void tst_templateStructure::balanceColumns_data()
{
    QTest::addColumn<bool>("operation");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QString>("wordHeaders");
    QTest::newRow("both shown") << true << true << "Operation|Date|Sum in|Expense|Balance";
    QTest::newRow("operation hidden") << false << true << "Date|Sum in|Expense|Balance";
    QTest::newRow("balance hidden") << true << false << "Operation|Date|Sum in|Expense";
    QTest::newRow("both hidden") << false << false << "Date|Sum in|Expense";
}

void tst_templateStructure::balanceColumns()
{
    QFETCH(bool, operation);
    QFETCH(bool, balance);
    QFETCH(QString, wordHeaders);
    Templates t;
    omFormBal *form = t.ledger();
    form->operationVisible = operation;
    form->balanceVisible = balance;
    form->incomeCaption = QStringLiteral("Sum in");
    form->extraFields.clear();
    form->filterFields.clear();
    templateStructure layout = t.layout(form);
    WordDocument word(t.blank());
    layout.writeWordBalanceStructure(word.document);
    QString markers = wordHeaders;
    markers.replace(QLatin1Char('|'), QStringLiteral("]|[")).prepend(QLatin1Char('[')).append(QLatin1Char(']'));
    const QString empty(wordHeaders.count(QLatin1Char('|')), QLatin1Char('|'));
    // Without filter fields the template ends with the region.
    QCOMPARE(word.text(), QStringLiteral("{table %1}[Ledger...]{table %2 / %3}[...Ledger]").arg(wordHeaders, empty, markers));
    ExcelSheet excel(t.blank());
    layout.writeExcelBalanceStructure(excel.sheet);
    QCOMPARE(excel.rows(), (QStringList{"1: Operation | Date | Sum in | Expense | Balance", "2: [Ledger...]",
                                        "3: [Operation] | [Date] | [Sum in] | [Expense] | [Balance]", "4: [...Ledger]"}));
}

// A link filter whose object is missing: Word writes the heading alone,
// Excel the label beside an empty cell; a filter on a field the object no
// longer has is left out.
void tst_templateStructure::balanceLinkFilterWithoutTarget()
{
    Templates t;
    static_cast<omObjLinkField *>(omObject::fieldById(t.invoice(), 5))->linkedObjectId = 77;
    omFormBal *form = t.ledger();
    form->filterFields.prepend(omFormBalField::Ptr(omFormBalField::create(Enums::FT_String, 404)));
    templateStructure layout = t.layout(form);
    WordDocument word(t.blank());
    layout.writeWordBalanceStructure(word.document);
    QVERIFY2(word.text().endsWith(QLatin1String("[...Ledger]\n\nFilters:")), qPrintable(word.text()));
    ExcelSheet excel(t.blank());
    layout.writeExcelBalanceStructure(excel.sheet);
    QCOMPARE(excel.rows().mid(4), (QStringList{"5:", "6: Filters:", "7: Client:"}));
    QCOMPARE(excel.excel.book()->sheets.first()->cell(7, 2), QVariant(QString()));
}

// The calls Word receives: each text after the whole range and a collapse
// to its end, tables of one row at that end, markers in row 2.
void tst_templateStructure::wordMemberTexts()
{
    Templates t;
    omFormLink *form = t.invoices();
    form->fields = {linkEntry(Enums::FT_Number, 3, 0)};
    static_cast<omFormLinkNumberField *>(form->fields.first().data())->total = true;
    WordDocument word(t.blank());
    const int before = word.automation.calls().size();
    t.layout(form).writeWordListStructure(word.document);
    QStringList calls = word.automation.calls().mid(before);
    calls.removeAll(QStringLiteral("Document.Range")); // the whole range, taken for each insertion
    QCOMPARE(calls, (QStringList{"Document.Tables", "Tables.Add <object>,1,1", "Table.Cell 1,1", "Cell.Range",
                                 "Range.InsertAfter Sum2", "Range.InsertAfter [Invoices...]", "Range.Collapse 0",
                                 "Tables.Add <object>,1,1", "Table.Cell 2,1", "Cell.Range",
                                 "Range.InsertAfter [Sum2]", "Range.InsertAfter [...Invoices]", "Range.Collapse 0",
                                 "Range.InsertAfter \n\nTotal fields:", "Range.Collapse 0",
                                 "Range.InsertAfter \nSum2: [total.Sum2]", "Range.Collapse 0"}));
}

// Headings and date words in the interface language when the template is
// made.
void tst_templateStructure::headingsInTheInterfaceLanguage()
{
    MarkedTranslator translator;
    translator.useMarked();
    Templates t;
    const QString start = MarkedTranslator::marked(QStringLiteral("Start"));
    const QString end = MarkedTranslator::marked(QStringLiteral("End"));
    templateStructure layout = t.layout(t.report());
    ExcelSheet excel(t.blank());
    layout.writeExcelResultStructure(excel.sheet);
    const QStringList rows = excel.rows();
    QCOMPARE(rows.at(5), QStringLiteral("6: «Filters»:"));
    QCOMPARE(rows.at(6), QStringLiteral("7: %1: | [%1] | %2: | [%2]").arg(start, end));
    QCOMPARE(rows.at(10), QStringLiteral("11: «Total fields»:"));
    WordDocument word(t.blank());
    layout.writeWordResultStructure(word.document);
    QVERIFY2(word.text().contains(QStringLiteral("[...Report]\n\n«Filters»:\n%1: [%1]\n%2: [%2]\n").arg(start, end)),
             qPrintable(word.text()));
    QVERIFY(word.text().contains(QStringLiteral("\n\n«Total fields»:\nASum: [total.ASum]")));
    translator.useEnglish();
}

QTEST_MAIN(tst_templateStructure)
#include "tst_templatestructure.moc"
