#include "core/enums.h"
#include "core/programfolder.h"
#include "core/uiprefs.h"
#include "data/transfer/childregion.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentbackend.h"
#include "documents/documentdriver.h"
#include "documents/documentfields.h"
#include "documents/documentfiles.h"
#include "documents/documentfiller.h"
#include "documents/documentfinalmarkers.h"
#include "documents/documentrequests.h"
#include "documents/documentstate.h"
#include "documents/documentvalues.h"
#include "formula/templateimages.h"
#include "formula/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "tests/support/data/documentsproject.h"
#include "tests/support/data/enginefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Object ids of the documents project. They come back as the leading number of column references,
// so "12||+3" is field 3 of the orders, and as the number in the table names t12 and t20.
enum { Orders = 12, Customers = 20 };

// The documents project on a recording host, its field map as a host's
// document state holds it, and the utilities with a fixed date format.
struct markersOn
{
    markersOn()
    {
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); // whatever the locale says
        functions = std::make_unique<usefulFunctions>();
        // The outcome is kept in a flag because a failed QVERIFY only leaves the function it
        // stands in. Each test that uses the fixture checks built itself before it goes on.
        built = buildDocumentsProject(f);
        orders = f.host.objects.value(Orders);
        // The map starts empty. Tests that skip prepare() count on this, such as the one that
        // checks that collecting final markers adds no columns.
        state.fieldMap = std::make_unique<ExportHelper>(&f.host);
    }
    // Without a result form the columns for result fields and post-calculations come out empty,
    // also when an earlier call had filled them.
    void prepare(const omFormRes *result = nullptr) { documentFields::prepareFieldMap(state, &f.host, orders, result); }
    // Copies the names into a QMap, so they compare by column number whatever order the map itself
    // keeps.
    QMap<int, QString> names() const
    {
        QMap<int, QString> sorted;
        for (auto it = state.fieldMap->colNames.cbegin(); it != state.fieldMap->colNames.cend(); ++it)
            sorted.insert(it.key(), it.value());
        return sorted;
    }
    // Lists the kept names in column order and also checks that the references and fields were cut
    // down to the same column numbers. If they differ, an extra entry no test expects is added and
    // the caller's comparison fails.
    QStringList keptNames() const
    {
        QStringList kept = names().values();
        QList<int> refs = state.fieldMap->colRefs.keys(), fields = state.fieldMap->colFields.keys();
        // The keys to compare against come from a QMap in ascending order, so these lists must be
        // sorted before they can be equal.
        std::sort(refs.begin(), refs.end());
        std::sort(fields.begin(), fields.end());
        if (refs != names().keys() || fields != names().keys())
            kept << QStringLiteral("<maps differ>");
        return kept;
    }

    // Declared before the state on purpose: members are destroyed in reverse order, so the field
    // map, which was given a pointer to this fixture's host, goes first.
    EngineFixture f;
    std::unique_ptr<usefulFunctions> functions;
    bool built = false;
    omObject *orders = nullptr;
    documentState state;
};

// A host of one kind showing the orders, as the views and the pane tell the engine.
class markersHost : public documentHost
{
public:
    // Takes plain pointers and owns neither the form nor the object. A null form stands for a host
    // that shows no result form.
    markersHost(int kind, omForm *form, omObject *object) : kind(kind), form(form), object(object) {}
    int documentHostKind() const override { return kind; }
    omForm *documentForm() const override { return form; }
    omObject *documentObject() const override { return object; }
    int documentRecordId() const override { return recId; }
    // Forwards to the callback when a test has set one and otherwise drops the request, so tests
    // that only look at the map need no callback.
    void sendDocumentRequest(int code, const QByteArray &data) override
    {
        if (send)
            send(code, data);
    }

    int recId = -1;
    std::function<void(int, const QByteArray &)> send;

private:
    int kind;
    omForm *form;
    omObject *object;
};

// Tells "no entry at all" from an entry with an empty text. The difference matters because an
// empty replacement removes the marker from the document, while a missing one leaves it standing.
const QString none = QStringLiteral("<none>");

} // namespace

// Qt Test calls the private slots as tests. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row, with a new fixture where it uses
// one.
class tst_DocumentMarkers : public QObject
{
    Q_OBJECT
private slots:
    void fieldMapOfTheObject();
    void resultColumnsFollowTheColumns();
    void driverBuildsItsHostsMap();
    void paneRecordThroughTheEngine();
    void templateKeepsUsedColumns_data();
    void templateKeepsUsedColumns();
    void regionMarkersNameColumns();
    void paneFiller_data();
    void paneFiller();
    void barcodePictures();
    void projectPictures();
    void fileMarkers();
    void valueConversion_data();
    void valueConversion();
    void recordListAndChildRequests();
    void linkedRecordsNumberOn();
    void resultRowsRequestAndAnswer();
    void answerItemsIgnored();
    void recordFilePlaces_data();
    void recordFilePlaces();
    void recordFileDownloads();
    void finalMarkers_data();
    void finalMarkers();
    void finalConditions();
    void resultDateAndPeriod();
};

// Pins down the column numbers, names and references that the other tests rely on, and shows that
// preparing twice gives the same result as preparing once.
void tst_DocumentMarkers::fieldMapOfTheObject()
{
    markersOn on;
    QVERIFY(on.built);
    // Values left from an earlier document, put in so that the checks further down can show that
    // preparing the map drops them.
    on.state.recordValues.insert(QStringLiteral("[Old]"), QStringLiteral("x"));
    on.state.listValues.insert(QStringLiteral("[Old]"), {QStringLiteral("x")});
    on.prepare();
    const ExportHelper &map = *on.state.fieldMap;

    // Labels, pictures, SMS, hints, conditions and groups give no column; the
    // field link and the object link come after the count of columns.
    const QMap<int, QString> expected{{0, "Note"},          {1, "Sum"},
                                      {2, "Day"},           {3, "Code"},
                                      {4, "Customer.Name"}, {5, "Customer.City.Name"},
                                      {6, "Customer.Scan"}, {8, "Buyer"},
                                      {9, "Customer"}};
    // Comparing the whole map also proves the gap: the plain columns end at 6, no column is
    // numbered 7, and the two links take 8 and 9.
    QCOMPARE(on.names(), expected);
    QCOMPARE(map.colRefs.value(0), QStringLiteral("12||+3"));
    // A reference is a path of steps. Here field 5 of object 12 leads to object 20, its field 8
    // leads to object 30, and field 1 there holds the value, which is what the name
    // Customer.City.Name says.
    QCOMPARE(map.colRefs.value(5), QStringLiteral("12||+5||.20||+8||.30||+1"));
    // The field link Buyer has a name and number of its own but reads the same value as
    // Customer.Name, so both reference and field are those of column 4.
    QCOMPARE(map.colRefs.value(8), map.colRefs.value(4));
    QCOMPARE(map.colFields.value(8), map.colFields.value(4));
    QCOMPARE(map.colIds.value(8), qMakePair(int(Customers), 7));
    QVERIFY(map.objColumns.values(Orders).contains(qMakePair(10, 8)));
    // The object link's reference stops at the link field without stepping into the customers, so
    // the value it brings is the linked record's id and not a caption.
    QCOMPARE(map.colRefs.value(9), QStringLiteral("12||+5"));
    QCOMPARE(map.colFields.value(9), map.colFields.value(4));
    QCOMPARE(on.state.objectLinkColumns, QList<int>{9});
    QCOMPARE(map.colFields.value(2)->type, int(Enums::FT_Date));

    // The chain back to the orders is reported once and not followed; the
    // customers' link back to their parent is passed over without a word.
    QCOMPARE(map.errors, QStringList{"Object \"Cities\" has circular reference to object \"Orders\""});
    QVERIFY(on.state.recordValues.isEmpty());
    QVERIFY(on.state.listValues.isEmpty());

    // Built again, it is the same map, not a second set of columns.
    on.prepare();
    QCOMPARE(on.names(), expected);
    QCOMPARE(on.state.objectLinkColumns, QList<int>{9});
    QCOMPARE(map.errors.size(), 1);

    // Customers shown by their city: the link's column is still the
    // customer's id, not the city's the caption column ends with.
    omObject *customers = on.f.host.objects.value(Customers);
    // With the second field moved to the front, the caption of a customer starts from the city.
    // This separates the caption, which changes, from the link column, which must not.
    customers->fields.move(1, 0);
    on.prepare();
    QCOMPARE(on.f.host.objectLinkCaption(omObject::fieldById(on.orders, 5), QString()),
             QStringLiteral("Customer.City.Name"));
    QCOMPARE(map.colNames.value(9), QStringLiteral("Customer"));
    QCOMPARE(map.colRefs.value(9), QStringLiteral("12||+5"));
    customers->fields.move(0, 1);
}

void tst_DocumentMarkers::resultColumnsFollowTheColumns()
{
    markersOn on;
    QVERIFY(on.built);
    // addForm returns a general form, and the cast relies on the kind asked for here being the
    // result kind.
    auto *form = static_cast<omFormRes *>(on.f.project.addForm(Enums::Form_Result, 40, QStringLiteral("Totals"), Orders));
    QVERIFY(form);
    for (const auto &entry : {qMakePair(QStringLiteral("Total"), 2), qMakePair(QStringLiteral("Count"), 0)}) {
        omFormResResField::Ptr result(new omFormResResField);
        result->name = entry.first;
        // The prefix is joined in front of the name, so "r." and "Total" give the column name
        // "r.Total" with its 2 decimals.
        result->prefix = QStringLiteral("r.");
        result->decimals = entry.second;
        form->resultFields << result;
    }
    omFormResPostCalc::Ptr share(new omFormResPostCalc);
    share->name = QStringLiteral("Share");
    share->decimals = 1;
    form->postCalcs << share;

    on.prepare(form);
    // Nine columns so far: the result fields go on from ten.
    const QMap<int, QPair<QString, int>> results{{10, {"r.Total", 2}}, {11, {"r.Count", 0}}};
    QCOMPARE(on.state.resultColumns, results);
    // Post-calculations are numbered after the result fields: 10 and 11 are taken, so the only one
    // gets 12. Its name stands without a prefix.
    QCOMPARE(on.state.postCalcColumns, (QMap<int, QPair<QString, int>>{{12, {"Share", 1}}}));

    // Preparing for a host without a result form must not leave the columns of the last form
    // behind.
    on.prepare();
    QVERIFY(on.state.resultColumns.isEmpty());
    QVERIFY(on.state.postCalcColumns.isEmpty());
}

// The driver picks its object and form from the host it is given. The pane gets the plain map, the
// result host the same map with result columns behind it.
void tst_DocumentMarkers::driverBuildsItsHostsMap()
{
    markersOn on;
    QVERIFY(on.built);
    auto *form = static_cast<omFormRes *>(on.f.project.addForm(Enums::Form_Result, 40, QStringLiteral("Totals"), Orders));
    // The field has neither name nor decimals set, since only the number it receives is checked.
    form->resultFields << omFormResResField::Ptr(new omFormResResField);

    markersHost pane(documentHost::paneHost, nullptr, on.orders);
    documentDriver paneEngine(&on.f.host, &pane);
    paneEngine.prepareFieldMap();
    QCOMPARE(paneEngine.state.fieldMap->colRefs.value(9), QStringLiteral("12||+5"));
    QCOMPARE(paneEngine.state.fieldMap->colNames.value(8), QStringLiteral("Buyer"));
    QVERIFY(paneEngine.state.resultColumns.isEmpty());

    markersHost result(documentHost::resultHost, form, on.orders);
    documentDriver resultEngine(&on.f.host, &result);
    resultEngine.prepareFieldMap();
    QCOMPARE(resultEngine.state.resultColumns.keys(), QList<int>{10});

    // The pane's filler through the engine, on the engine's own map.
    paneEngine.keepUsedMarkers(documentFields::usedColumns(*paneEngine.state.fieldMap, QStringLiteral("[Note]")));
    paneEngine.state.recordValues.insert(QStringLiteral("[Note]"), QStringLiteral("abc"));
    paneEngine.fillTemplate({QStringLiteral("[Upper(Note)]")}, false);
    QCOMPARE(paneEngine.state.replacements.value(QStringLiteral("[Upper(Note)]")), QStringLiteral("ABC"));
    // Note and the customer link are what remains. The link column survives although the template
    // does not name it.
    QCOMPARE(paneEngine.state.fieldMap->colNames.keys().size(), 2);
}

// Runs a pane's export from the click to the filled markers against real tables: the driver sends
// a request, the fixture's engine answers it, and the answer is handed back to the driver.
void tst_DocumentMarkers::paneRecordThroughTheEngine()
{
    markersOn on;
    QVERIFY(on.built);
    // Tables are named by object id and columns by field id. Order 7 points through f5 to customer
    // 4, who points through f8 to city 1, so the later values "Ann Lee", "Riga" and "4" are all
    // reached from one order.
    QVERIFY(on.f.exec("INSERT INTO t30 (f0, f1) VALUES (1, 'Riga')"));
    QVERIFY(on.f.exec("INSERT INTO t20 (f0, f7, f8, f9) VALUES (4, 'Ann Lee', 1, 'scan.pdf')"));
    QVERIFY(on.f.exec("INSERT INTO t12 (f0, f3, f4, f9, f5) VALUES (7, 'abc', 150, 'AB7', 4)"));
    // The click names only "offer.dotx". The file lies in the folder "Orders" below the project's
    // folder.
    const QString folder = QDir(on.f.project.folder()).filePath(QStringLiteral("Orders"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("offer.dotx")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("template") > 0);
    file.close();

    markersHost pane(documentHost::paneHost, nullptr, on.orders);
    pane.recId = 7;
    // Captures the fixture by reference, which holds because the pane is declared after it and is
    // destroyed before it.
    pane.send = [&on](int code, const QByteArray &data) {
        on.f.request(Enums::RCode(code), QString::fromUtf8(data));
    };
    documentDriver engine(&on.f.host, &pane);
    // Returns no back end, so no office program is needed and the test stays with the request, the
    // answer and the markers.
    engine.makeBackEnd = [](documentDriver &, int) -> documentBackEnd * { return nullptr; };
    engine.exportClicked(QStringLiteral("offer.dotx"), false, QString());
    // Exactly one answer is expected, the record itself. It waits in the host's list until the
    // test passes it on.
    QCOMPARE(on.f.host.answers.size(), 1);
    QCOMPARE(on.f.host.answers.first().code, int(Enums::RC_DocRecord));
    engine.handleAnswer(on.f.host.answers.first().code, on.f.host.answers.first().data);

    // The local engine answers every column the map asks for, the link's own
    // column with the linked record's id.
    const QMap<QString, QString> &values = engine.state.recordValues;
    QCOMPARE(values.value("[Note]"), QStringLiteral("abc"));
    QCOMPARE(values.value("[Customer.City.Name]"), QStringLiteral("Riga"));
    QCOMPARE(values.value("[Buyer]"), QStringLiteral("Ann Lee"));
    QCOMPARE(values.value("[Customer]"), QStringLiteral("4"));

    // Covers one marker of each outcome: a function, a file, a condition where 150 is above 100,
    // and Shop, which is no field but a constant of the project.
    engine.fillTemplate({"[Upper(Buyer)]", "[File(Customer.Scan)]", "[String(Sum>100?big:small)]", "[Shop]"}, false);
    // The file marker is missing from this comparison on purpose. Its value is a file name that
    // still has to be turned into a path, so it is kept apart in fileMarkers.
    QCOMPARE(engine.state.replacements,
             (QHash<QString, QString>{{"[Upper(Buyer)]", "ANN LEE"}, {"[String(Sum>100?big:small)]", "big"},
                                      {"[Shop]", "Corner shop"}}));
    QCOMPARE(engine.state.fileMarkers.value("[File(Customer.Scan)]"), QStringLiteral("scan.pdf"));
}

void tst_DocumentMarkers::templateKeepsUsedColumns_data()
{
    QTest::addColumn<QString>("text");
    // The names are listed in column order, not in the order of the text. Customer ends each row
    // because the object link's column is kept even when the template does not name it.
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("plain and function markers")
        << "Dear [Note], [Upper(Customer.Name)] and [Note] again" << QStringList{"Note", "Customer.Name", "Customer"};
    QTest::newRow("condition keeps its field") << "[String(Code=2?a:b)]" << QStringList{"Code", "Customer"};
    // Both sides of a condition count: Sum is compared, and Note is kept because an alternative
    // may name a field. The other alternative, "none", matches no column and adds nothing.
    QTest::newRow("condition alternatives are names")
        << "[String(Sum>0?Note:none)]" << QStringList{"Note", "Sum", "Customer"};
    QTest::newRow("fill up to its width") << "[Fill(Code,6)]" << QStringList{"Code", "Customer"};
    QTest::newRow("field link by its own name") << "[Buyer]" << QStringList{"Buyer", "Customer"};
    QTest::newRow("a file through the link") << "[File(Customer.Scan)]" << QStringList{"Customer.Scan", "Customer"};
    // An unknown field, a constant and a marker that never closes all name no column, and none of
    // them stops the reading. Only the link column is left.
    QTest::newRow("no column named") << "[Upper(Missing)] [Shop] [x(" << QStringList{"Customer"};
}

void tst_DocumentMarkers::templateKeepsUsedColumns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    // Done in two steps: the text is first read for column numbers, then the state's maps are cut
    // down to them. The whole map must still be there for the first step.
    documentFields::keepUsedMarkers(on.state, documentFields::usedColumns(*on.state.fieldMap, text));
    QCOMPARE(on.keptNames(), kept);
    // The link column keeps its reference: a file through the link finds its folder by it.
    QCOMPARE(on.state.fieldMap->colRefs.value(9), QStringLiteral("12||+5"));
}

void tst_DocumentMarkers::regionMarkersNameColumns()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    const QStringList markers{"[NumW(Sum)]", "[String(Code=2)]", "[x(", "[Missing]", "[Sum]", "[String(Sum>1?a:b)]"};
    // Sum is named three times but listed once as column 1, and Code counts as column 3 even
    // though its condition has no alternatives. The broken and the unknown marker give nothing.
    QCOMPARE(documentFields::regionColumns(*on.state.fieldMap, markers, false), (QList<int>{1, 3}));

    // A child region names the child columns, and only those are kept.
    ExportHelper &map = *on.state.fieldMap;
    omObject *customers = on.f.host.objects.value(Customers);
    // Called this way, columns() fills the maps of the child columns. The nine main columns stay
    // as they are, which the last check of this test confirms.
    for (omField *field : customers->fields)
        map.columns(customers->id, customers->fullName(), field, QString(), QString(), -1, true, true);
    const int name = childRegion::childColumn(map, QStringLiteral("Name"));
    const int scan = childRegion::childColumn(map, QStringLiteral("Scan"));
    // Child columns have a numbering of their own that starts at 0 again, so a number alone does
    // not say which of the two maps it belongs to.
    QCOMPARE(name, 0);
    QVERIFY(scan > name);
    // Note is a column of the orders and not of the child, so with child columns asked for it is
    // left out although the main map knows it.
    const QList<int> used = documentFields::regionColumns(map, {"[Upper(Name)]", "[Image(Scan)]", "[Note]"}, true);
    QCOMPARE(used, (QList<int>{name, scan}));
    documentFields::keepUsedChildMarkers(on.state, used);
    QCOMPARE(map.childNames.keys().size(), 2);
    // A child reference starts at the child object itself, 20, and does not lead there from the
    // orders.
    QCOMPARE(map.childRefs.value(scan), QStringLiteral("20||+9"));
    // Columns the region does not use are gone after the reduction, and looking one up gives -1.
    QCOMPARE(childRegion::childColumn(map, QStringLiteral("City.Name")), -1);
    QCOMPARE(map.colNames.size(), 9); // the main columns stay
}

void tst_DocumentMarkers::paneFiller_data()
{
    QTest::addColumn<QString>("marker");
    // Sum and code are the record's values for the row. Note and Day are the same in all rows and
    // are set in the test itself.
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("spreadsheet");
    QTest::addColumn<QString>("text");

    QTest::newRow("upper") << "[Upper(Note)]" << "150" << "AB7" << false << "ABC";
    QTest::newRow("no value stays") << "[Upper(Missing)]" << "150" << "AB7" << false << none;
    QTest::newRow("above") << "[String(Sum>100?big:small)]" << "150" << "AB7" << false << "big";
    QTest::newRow("not above") << "[String(Sum>100?big:small)]" << "50" << "AB7" << false << "small";
    // The comparison is strict: 0 is not greater than 0, so the second alternative is taken.
    QTest::newRow("zero is not above zero") << "[String(Sum>0?pos:zero)]" << "0" << "AB7" << false << "zero";
    // An unquoted alternative that names a field is replaced by that field's value, here "abc".
    // The next row puts it in quotes and gets the word itself, and there "0.00" also counts as
    // equal to 0.
    QTest::newRow("alternative names a field") << "[String(Sum=0?Note:none)]" << "0" << "AB7" << false << "abc";
    QTest::newRow("quoted alternative is text") << "[String(Sum=0?\"Note\":none)]" << "0.00" << "AB7" << false
                                                << "Note";
    QTest::newRow("no alternatives") << "[String(Sum=0?Note)]" << "0" << "AB7" << false << none;
    // A number as function name picks one character, counted from 1, and a negative number counts
    // from the end, so -1 of "AB7" is "7".
    QTest::newRow("last character") << "[-1(Code)]" << "150" << "AB7" << false << "7";
    // In a spreadsheet a digit gets a leading apostrophe, the usual sign there that a cell holds
    // text and not a number.
    QTest::newRow("last digit in a spreadsheet") << "[-1(Code)]" << "150" << "AB7" << true << "'7";
    QTest::newRow("second character") << "[2(Code)]" << "150" << "AB7" << false << "B";
    // Positions outside the text give an empty replacement, so the marker disappears from the
    // document. This differs from the rows that expect no entry and leave the marker standing.
    QTest::newRow("position zero") << "[0(Code)]" << "150" << "AB7" << false << "";
    QTest::newRow("beyond the end") << "[5(Code)]" << "150" << "AB7" << false << "";
    QTest::newRow("day of a date") << "[Day(Day)]" << "150" << "AB7" << false << "05";
    // The dots of a date are not counted: "05.03.2021" is read as 05032021, whose fourth digit is
    // 3. With the dots counted it would be 0.
    QTest::newRow("digit of a date") << "[4(Day)]" << "150" << "AB7" << false << "3";
    // The value is filled up with zeros on the left to the width given: "42" at width 6 becomes
    // "000042". A width that is no number, as in the next row, gives no entry.
    QTest::newRow("fill") << "[Fill(Code,6)]" << "150" << "42" << false << "000042";
    QTest::newRow("fill without width") << "[Fill(Code,x)]" << "150" << "42" << false << none;
    QTest::newRow("field before constant") << "[Sum]" << "150" << "AB7" << false << "150";
    QTest::newRow("constant") << "[Shop]" << "150" << "AB7" << false << "Corner shop";
    QTest::newRow("no closing bracket") << "[Upper(Note]" << "150" << "AB7" << false << none;
    QTest::newRow("unknown function") << "[Foo(Note)]" << "150" << "AB7" << false << none;
    QTest::newRow("barcode of a text") << "[Barcode(Code)]" << "150" << "abc" << false << none;
}

void tst_DocumentMarkers::paneFiller()
{
    QFETCH(QString, marker);
    QFETCH(QString, sum);
    QFETCH(QString, code);
    QFETCH(bool, spreadsheet);
    QFETCH(QString, text);
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    // Set after prepare(), which would otherwise clear them.
    on.state.recordValues = {{"[Note]", "abc"}, {"[Sum]", sum}, {"[Day]", "05.03.2021"}, {"[Code]", code}};
    // What a document left behind is not carried into the next.
    on.state.replacements.insert(QStringLiteral("[Old]"), QStringLiteral("old"));
    on.state.missingImages << QStringLiteral("old.png");

    documentFiller::fillTemplate(on.state, &on.f.host, {marker}, spreadsheet);
    // All three results must be empty, so a marker that wrongly turned into a picture or a file
    // does not pass as unfilled.
    if (text == none) {
        QVERIFY(on.state.replacements.isEmpty());
        QVERIFY(on.state.pictures.isEmpty());
        QVERIFY(on.state.fileMarkers.isEmpty());
    } else {
        QCOMPARE(on.state.replacements, (QHash<QString, QString>{{marker, text}}));
    }
    QVERIFY(on.state.missingImages.isEmpty());
}

// Barcode markers produce picture files. The path is stored under the marker's full text, so two
// functions on the same field give two entries.
void tst_DocumentMarkers::barcodePictures()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    on.state.recordValues = {{"[Code]", "4006381333931"}};
    documentFiller::fillTemplate(on.state, &on.f.host, {"[Barcode(Code)]", "[Code25(Code)]"}, false);
    QVERIFY(on.state.replacements.isEmpty());
    QCOMPARE(on.state.pictures.size(), 2);
    for (const QString &path : qAsConst(on.state.pictures)) {
        const QFileInfo picture(path);
        // The path must be absolute and the file must already exist when the filler returns, since
        // the pictures entry is all that is handed on.
        QVERIFY2(picture.isAbsolute() && picture.isFile(), qPrintable(path));
        QCOMPARE(picture.suffix(), QStringLiteral("png"));
        QCOMPARE(picture.absolutePath(), QFileInfo(TemplateImages::barcodeFolder()).absoluteFilePath());
        QVERIFY(TemplateImages::isBarcodePicture(path));
    }
    // The file's name is made from the value, which is why the value's characters matter in the
    // next step.
    QVERIFY(on.state.pictures.value("[Barcode(Code)]").endsWith("/barcode_4006381333931.png"));

    // A value that would leave the folder is no picture name.
    on.state.recordValues = {{"[Code]", "../../x"}};
    documentFiller::fillTemplate(on.state, &on.f.host, {"[Code128(Code)]"}, false);
    const QString path = on.state.pictures.value("[Code128(Code)]");
    QVERIFY(TemplateImages::isBarcodePicture(path));
    // The name alone is not enough to count as a barcode picture: a bare file name is refused, and
    // so is the same name in another folder.
    QVERIFY(!TemplateImages::isBarcodePicture(QStringLiteral("barcode_1.png")));
    QVERIFY(!TemplateImages::isBarcodePicture(QDir::tempPath() + QStringLiteral("/barcode_1.png")));
}

// Goes through the places a picture can come from, on one state. Each fill replaces the pictures,
// texts and missing files of the one before, so the steps do not disturb each other.
void tst_DocumentMarkers::projectPictures()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    const QStringList markers{"[Image(Code)]"};

    // Missing here: nothing in its place in a local project.
    on.state.recordValues = {{"[Code]", "logo"}};
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
    // The marker gets an empty text rather than no entry, so it does not remain visible in the
    // document.
    QCOMPARE(on.state.replacements, (QHash<QString, QString>{{"[Image(Code)]", ""}}));
    QVERIFY(on.state.pictures.isEmpty());

    // Remotely a copy known by name is fetched first.
    on.f.host.local = false;
    on.f.host.downloadedResources.insert(QStringLiteral("logo"), QStringLiteral("logo.png"));
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
    // The picture is entered under its file name and also listed as missing, which tells the
    // caller to fetch it before the document can show it.
    QCOMPARE(on.state.missingImages, QStringList{"logo.png"});
    QCOMPARE(on.state.pictures.value("[Image(Code)]"), QStringLiteral("logo.png"));
    QVERIFY(on.state.replacements.isEmpty());

    // The project's own picture is taken by name.
    on.f.host.resources.insert(QStringLiteral("logo"), QStringLiteral("logo.jpg"));
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
    QCOMPARE(on.state.pictures.value("[Image(Code)]"), QStringLiteral("logo.jpg"));
    QVERIFY(on.state.missingImages.isEmpty());

    // A name with a path in it is never looked up.
    on.f.host.resources.insert(QStringLiteral("../x"), QStringLiteral("../x.png"));
    on.state.recordValues = {{"[Code]", "../x"}};
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
    QVERIFY(on.state.pictures.isEmpty());
    QVERIFY(on.state.missingImages.isEmpty());

    // A condition chooses the picture by the value as text.
    on.state.recordValues = {{"[Code]", "0.00"}};
    // The value "0.00" against 0 selects the first alternative, and "logo" is then looked up like
    // any picture name, which gives "logo.jpg".
    documentFiller::fillTemplate(on.state, &on.f.host, {"[Image(Code=0?logo:other)]"}, false);
    QCOMPARE(on.state.pictures.value("[Image(Code=0?logo:other)]"), QStringLiteral("logo.jpg"));
}

// A file marker with a value is collected for a later step that finds the file. With an empty
// value there is nothing to find, so the marker gets an empty text instead.
void tst_DocumentMarkers::fileMarkers()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    on.state.recordValues = {{"[Customer.Scan]", "scan.pdf"}, {"[Customer]", "4"}};
    documentFiller::fillTemplate(on.state, &on.f.host, {"[File(Customer.Scan)]"}, false);
    QCOMPARE(on.state.fileMarkers, (QMap<QString, QString>{{"[File(Customer.Scan)]", "scan.pdf"}}));
    QVERIFY(on.state.replacements.isEmpty());

    on.state.recordValues = {{"[Customer.Scan]", ""}};
    documentFiller::fillTemplate(on.state, &on.f.host, {"[File(Customer.Scan)]"}, false);
    QVERIFY(on.state.fileMarkers.isEmpty());
    QCOMPARE(on.state.replacements, (QHash<QString, QString>{{"[File(Customer.Scan)]", ""}}));
}


// --- requests and answers

void tst_DocumentMarkers::valueConversion_data()
{
    // A value's conversion depends on four things that vary here: the locale, the field's type,
    // the request code together with the kind of host, and the template's file type.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("resultKind"); // calculated fields; 0 for others
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("hostKind");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const int L = documentHost::linkHost, R = documentHost::resultHost, S = documentHost::paneHost;
    const int number = Enums::FT_Number, date = Enums::FT_Date, calc = Enums::FT_Calc;
    // Numbers have two decimals; day 2459000 is 30 May 2020.
    QTest::newRow("number de") << "de_DE" << number << 0 << 16 << L << "a.dotx" << "1234.5" << "1234,50";
    QTest::newRow("number en") << "en_US" << number << 0 << 16 << L << "a.dotx" << "1234.5" << "1234.50";
    QTest::newRow("big number no groups") << "en_US" << number << 0 << 15 << S << "a.xltx" << "1234567" << "1234567.00";
    // An empty or unreadable number becomes zero with its decimals, not an empty text. Dates
    // differ: an empty day stays empty.
    QTest::newRow("empty number") << "de_DE" << number << 0 << 15 << L << "a.dotx" << "" << "0,00";
    QTest::newRow("unreadable number") << "en_US" << number << 0 << 17 << L << "a.dotx" << "x" << "0.00";
    QTest::newRow("day number") << "de_DE" << date << 0 << 16 << L << "a.dotx" << "2459000" << "30.05.2020";
    // Day 0 means "no date" for a link host. The result host with code 18 instead writes day 0 out
    // as a date, so the rule depends on code and host and not on the value alone.
    QTest::newRow("zero day link list") << "de_DE" << date << 0 << 16 << L << "a.dotx" << "0" << "";
    QTest::newRow("zero day link 18") << "de_DE" << date << 0 << 18 << L << "a.dotx" << "0" << "";
    QTest::newRow("zero day result 18") << "de_DE" << date << 0 << 18 << R << "a.dotx" << "0"
                                        << QDate::fromJulianDay(0).toString("dd.MM.yyyy");
    QTest::newRow("empty day") << "de_DE" << date << 0 << 29 << R << "a.dotx" << "" << "";
    QTest::newRow("time") << "en_US" << int(Enums::FT_Time) << 0 << 15 << S << "a.dotx" << "0930" << "09:30";
    // Records written by earlier cards hold "HH:mm": they fill the document as well.
    QTest::newRow("time as earlier cards stored it")
        << "de_DE" << int(Enums::FT_Time) << 0 << 16 << L << "a.dotx" << "09:30" << "09:30";
    // The hour needs two digits. "0930" and "09:30" are both read, but "9:30" fits neither form
    // and gives an empty text.
    QTest::newRow("time not HHmm") << "de_DE" << int(Enums::FT_Time) << 0 << 15 << S << "a.dotx" << "9:30" << "";
    // Each choice is stored between two # signs, so "#a##b#" holds the choices a and b.
    QTest::newRow("choices") << "en_US" << int(Enums::FT_Combi) << 0 << 16 << L << "a.xltx" << "#a##b#" << "a, b";
    // A calculated field follows its result kind: 1 is treated as a number and 2 as a day number.
    // A day that is no whole number, as "2.5" two rows on, is passed through unchanged.
    QTest::newRow("calc number") << "de_DE" << calc << 1 << 29 << R << "a.xltx" << "2.345" << "2,35";
    QTest::newRow("calc date") << "de_DE" << calc << 2 << 15 << L << "a.dotx" << "2459000" << "30.05.2020";
    QTest::newRow("calc date no integer") << "de_DE" << calc << 2 << 15 << L << "a.dotx" << "2.5" << "2.5";
    QTest::newRow("calc left in link 18") << "de_DE" << calc << 1 << 18 << L << "a.dotx" << "2.345" << "2.345";
    const QString text = QStringLiteral("x\ny");
    const int string = Enums::FT_String;
    // "^p" is Word's code for a paragraph mark in replacement text. A line break turns into it
    // only for Word templates and only for some codes. Code 18 does so for the result host and not
    // for the link host, and 29 and 33 leave the break alone.
    QTest::newRow("break 15") << "en_US" << string << 0 << 15 << S << "a.dotx" << text << "x^py";
    QTest::newRow("break 16") << "en_US" << string << 0 << 16 << L << "a.dotx" << text << "x^py";
    QTest::newRow("break 17") << "en_US" << string << 0 << 17 << L << "a.dotm" << text << "x^py";
    QTest::newRow("break result 18") << "en_US" << string << 0 << 18 << R << "a.dotx" << text << "x^py";
    QTest::newRow("break link 18") << "en_US" << string << 0 << 18 << L << "a.dotx" << text << text;
    QTest::newRow("break 29") << "en_US" << string << 0 << 29 << R << "a.dotx" << text << text;
    QTest::newRow("break 33") << "en_US" << string << 0 << 33 << R << "a.dotx" << text << text;
    QTest::newRow("break xltx") << "en_US" << string << 0 << 15 << S << "a.xltx" << text << text;
    QTest::newRow("break ott") << "en_US" << string << 0 << 15 << S << "a.ott" << text << text;
    // A code already present in the value is passed on as it is and not escaped.
    QTest::newRow("word code kept") << "en_US" << string << 0 << 15 << S << "a.dotx" << "a^tb" << "a^tb";
}

void tst_DocumentMarkers::valueConversion()
{
    QFETCH(QString, locale);
    QFETCH(int, type);
    QFETCH(int, resultKind);
    QFETCH(int, code);
    QFETCH(int, hostKind);
    QFETCH(QString, templ);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // A default-constructed QLocale is the current default, kept here so that it can be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // Set here because this test builds no fixture that would do it.
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    std::unique_ptr<omField> field(omField::create(type, 1, QStringLiteral("F")));
    QVERIFY(field);
    // Only number and calculated fields have decimals, so the settings are made by the field's
    // actual class and skipped for the other types.
    if (auto *numberField = dynamic_cast<omNumberField *>(field.get()))
        numberField->decimals = 2;
    if (auto *calcField = dynamic_cast<omCalcField *>(field.get())) {
        calcField->decimals = 2;
        calcField->resultKind = resultKind;
    }
    const QString converted =
        documentValues::convert(value, field.get(), documentValueRules::of(code, hostKind), QStringLiteral("/t/") + templ);
    // Put back before the comparison: a failing QCOMPARE leaves the function at once, and the rows
    // after it would run with the wrong locale.
    QLocale::setDefault(before);
    QCOMPARE(converted, expected);
}

// Checks the request texts for one record, for a list and for the records of a child form. All of
// them use the same column items.
void tst_DocumentMarkers::recordListAndChildRequests()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    documentFields::keepUsedMarkers(on.state, {0, 1});
    // Columns 0 and 1 were asked for, and 9 comes along as the object link. Items are parted by
    // "||:", and in each the column number is parted from its reference by "||,".
    const QString items = QStringLiteral("0||,12||+3||:1||,12||+4||:9||,12||+5");
    QCOMPARE(documentRequests::columnItems(on.state.fieldMap->colRefs), items);
    QCOMPARE(QString::fromUtf8(documentRequests::record(12, 4, QStringLiteral("/t/a.dotx"), on.state.fieldMap->colRefs)),
             QStringLiteral("12||;4||;/t/a.dotx||;") + items);
    // A list puts column -1 in front, the record's own id read from field 0, so each row of the
    // answer can be told apart. The single record's request does without it, as it already names
    // its record.
    QCOMPARE(QString::fromUtf8(documentRequests::mainList(12, on.state.fieldMap->colRefs, QStringLiteral("L"),
                                                          QStringLiteral("S"))),
             QStringLiteral("12||;-1||,12||+0||:") + items + QStringLiteral("||;L||;S"));

    // Ann (customer 2) and her orders on a customers form: the orders' link
    // field 5 to the customers is the condition.
    omFormChild orders;
    orders.childObjId = Orders;
    orders.relation = 1;
    const QString condition = documentRequests::childCondition(&on.f.host, Customers, orders, 2);
    // The condition ends in the link field and the main record's id: field 5 must hold customer 2.
    QCOMPARE(condition, QStringLiteral("10||,5||.2"));
    const QByteArray sub =
        documentRequests::childList(Orders, QStringLiteral("t12"), Orders, {{0, QStringLiteral("12||+3")}}, condition,
                                    QStringLiteral("S"));
    QCOMPARE(QString::fromUtf8(sub), QStringLiteral("12||;t12||;-1||,12||+0||:0||,12||+3||;10||,5||.2||;S"));

    // An equal link: the side of the main object, 1 when its id is the smaller.
    omFormChild cities;
    cities.childObjId = 30;
    cities.relation = 2;
    // The orders have id 12 and the child 30, so the main object has the smaller id and the side
    // is 1. With child id 5 below, the main object has the larger id and the side becomes 2.
    QCOMPARE(documentRequests::childCondition(&on.f.host, Orders, cities, 4), QStringLiteral("10||,1||.4"));
    cities.childObjId = 5;
    QCOMPARE(documentRequests::childCondition(&on.f.host, Orders, cities, 4), QStringLiteral("10||,2||.4"));
    // A child with no link to the main object gives no condition.
    omFormChild unlinked;
    unlinked.childObjId = 30;
    unlinked.relation = 1;
    // An empty text is how the caller learns that there is no condition.
    QCOMPARE(documentRequests::childCondition(&on.f.host, Customers, unlinked, 2), QString());
}

void tst_DocumentMarkers::linkedRecordsNumberOn()
{
    // Two link filters: the second section's columns are numbered after the
    // first's, and the one map reads both sections under their own markers.
    markersOn on;
    QVERIFY(on.built);
    omObject *customers = on.f.host.objects.value(Customers);
    // The first link leads from the orders to the customers, the second from the customers to the
    // cities. The prepared map is not needed: building the request fills the map it is given.
    QList<omField *> links{omObject::fieldById(on.orders, 5), omObject::fieldById(customers, 8)};
    const QByteArray sent = documentRequests::linkedRecords(*on.state.fieldMap, &on.f.host, links,
                                                            {{5, QStringLiteral("2")}, {8, QStringLiteral("x")}});
    const QStringList sections = QString::fromUtf8(sent).split(QStringLiteral("|||"));
    QCOMPARE(sections.size(), 2);
    // A section holds the object, the record and the column items. The filter text "2" became
    // record 2 of object 20.
    QVERIFY(sections.at(0).startsWith(QStringLiteral("20||;2||;0||,20||+7||:")));
    // Its filter text does not read: record 0.
    QVERIFY(sections.at(1).startsWith(QStringLiteral("30||;0||;")));
    const ExportHelper &map = *on.state.fieldMap;
    // The city's number depends on how many columns the first link brought, so it is taken from
    // the map instead of being written down here.
    const int cityName = map.colNames.key(QStringLiteral("City.Name"), -1);
    QVERIFY(cityName > map.colNames.key(QStringLiteral("Customer.Name"), -1));
    QVERIFY(sections.at(1).contains(QString::number(cityName) + QStringLiteral("||,30||+1")));

    on.state.templatePath = QStringLiteral("/t/a.dotx");
    // With the city's number put in, the answer has one section for each link, in the order of the
    // request. Both sections are read through the same map, so their column numbers must not
    // overlap.
    const QByteArray answer = QStringLiteral("0||,Ann||:|||%1||,Paris|||").arg(cityName).toUtf8();
    documentRequests::readLinkedRecords(on.state, answer, documentValueRules::of(18, documentHost::linkHost));
    QCOMPARE(on.state.recordValues.value(QStringLiteral("[Customer.Name]")), QStringLiteral("Ann"));
    QCOMPARE(on.state.recordValues.value(QStringLiteral("[City.Name]")), QStringLiteral("Paris"));
    QCOMPARE(on.state.recordValues.size(), 2);
}

void tst_DocumentMarkers::resultRowsRequestAndAnswer()
{
    markersOn on;
    QVERIFY(on.built);
    auto *sum = dynamic_cast<omNumberField *>(omObject::fieldById(on.orders, 4));
    QVERIFY(sum);
    sum->decimals = 2;
    on.prepare();
    // Leaves Sum as column 1 and the link as column 9, so the request below contains just these
    // two field columns.
    documentFields::keepUsedMarkers(on.state, {1});
    // The result columns are entered by hand with the numbers 20 and 21. They are listed in the
    // request by number alone, since they have no reference of their own.
    on.state.resultColumns.insert(20, qMakePair(QStringLiteral("Total"), 2));
    on.state.postCalcColumns.insert(21, qMakePair(QStringLiteral("Share"), 1));
    documentRequests::resultParts parts;
    parts.formId = 6;
    parts.objId = 12;
    // Keys and references are parallel lists: the key at an index belongs to the reference at the
    // same index.
    parts.dynamicKeys = QStringList{QStringLiteral("k1")};
    // Given as "object, field" steps, this is rewritten for the request as the path
    // "12||+5||.20||+7", the same form the map's references have.
    parts.dynamicRefs = QStringList{QStringLiteral("12||.5||,20||.7")};
    parts.listPart = QStringLiteral("L");
    parts.sort = QStringLiteral("S");
    parts.dateText = QStringLiteral("D");
    parts.periodText = QStringLiteral("P");
    const QStringList sent = QString::fromUtf8(documentRequests::resultRows(on.state, parts)).split("||;");
    // The second part starts with the id column and ends with the dynamic column under its key.
    // The fourth part names the columns in the same order, with f0 for the id, and the short texts
    // after it show that each part keeps its place.
    QCOMPARE(sent, (QStringList{"6", "-1||,12||+0||:1||,12||+4||:9||,12||+5||:k1||,12||+5||.20||+7", "20,21",
                                "f0||:Sum||:Customer||:k1||:Total||:Share", "L", "S", "D", "P"}));
    // With a column field the request gets a ninth part that lists the dynamic keys. Without one
    // it ends after eight.
    parts.columnField = true;
    parts.dynamicKeys << QStringLiteral("k2");
    parts.dynamicRefs << QStringLiteral("12||,9");
    const QStringList table = QString::fromUtf8(documentRequests::resultRows(on.state, parts)).split("||;");
    QCOMPARE(table.size(), 9);
    QCOMPARE(table.at(8), QStringLiteral("k1||:k2"));

    // The answer: field columns by their type, result columns as numbers
    // with their decimals, read in the dot notation or the locale's own.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    on.state.templatePath = QStringLiteral("/t/a.dotx");
    on.state.listValues.insert(QStringLiteral("[Old]"), {QStringLiteral("x")});
    // Values of one column are parted by "||.". Column 1 gives "1.5" and "2", column 20 is read
    // although "1234,5" has a German comma, and 0.26 with one decimal becomes "0,3". Number 99 and
    // the key k1 belong to no known column and are passed over.
    documentRequests::readResultRows(on.state, "1||,1.5||.2||:20||,1234,5||.7||:21||,0.26||:99||,x||:k1||,y",
                                     documentValueRules::of(29, documentHost::resultHost));
    QLocale::setDefault(before);
    QCOMPARE(on.state.listValues.value(QStringLiteral("[Sum]")), (QStringList{"1,50", "2,00"}));
    QCOMPARE(on.state.listValues.value(QStringLiteral("[Total]")), (QStringList{"1234,50", "7,00"}));
    QCOMPARE(on.state.listValues.value(QStringLiteral("[Share]")), QStringList{"0,3"});
    // Three lists remain, so the old entry was dropped when the new rows were read.
    QCOMPARE(on.state.listValues.size(), 3);
    // An empty answer leaves the lists.
    documentRequests::readResultRows(on.state, "", documentValueRules::of(29, documentHost::resultHost));
    QCOMPARE(on.state.listValues.size(), 3);
}

void tst_DocumentMarkers::answerItemsIgnored()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    on.state.templatePath = QStringLiteral("/t/a.xltx");
    QMap<QString, QStringList> lists;
    // Column 0 keeps "a" and "b": the second item for it has one "||," too many and is passed
    // over. So are "x", which is no number, and 55, which is no column. The item after them is
    // still read, so one bad item does not end the answer.
    documentRequests::fillLists(lists, *on.state.fieldMap, false,
                                "0||,a||.b||:0||,x||,y||:x||,1||:55||,z||:3||,c",
                                documentValueRules::of(16, documentHost::linkHost), on.state.templatePath);
    const QMap<QString, QStringList> expected{{"[Note]", {"a", "b"}}, {"[Code]", {"c"}}};
    QCOMPARE(lists, expected);
}

void tst_DocumentMarkers::recordFilePlaces_data()
{
    // Order 4 of customer 2; the expected path: "record <obj> <rec>/<name>",
    // "program/<path>" or empty for a value that names no file.
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("expected");
    const QString own = QStringLiteral("[File(Note)]"), linked = QStringLiteral("[File(Customer.Scan)]");
    // A field of the order itself points to the order's own folder, object 12 and record 4.
    // Through the customer link the same file name belongs to object 20 and the record whose id is
    // the link's value.
    QTest::newRow("own record") << own << "scan.pdf" << "2" << "record 12 4/scan.pdf";
    QTest::newRow("linked record") << linked << "scan.pdf" << "2" << "record 20 2/scan.pdf";
    QTest::newRow("two-step link: the first link's record")
        << "[File(Customer.City.Scan)]" << "scan.pdf" << "2" << "record 20 2/scan.pdf";
    // A value starting with ".." is taken from the program folder instead of a record's folder.
    QTest::newRow("program file") << own << "../pic/a.PNG" << "2" << "program/pic/a.PNG";
    // Backslashes count as separators and all leading steps upwards are dropped, so the path stays
    // below the program folder however many there are.
    QTest::newRow("program file climbing") << own << "..\\..\\..\\etc\\passwd" << "2" << "program/etc/passwd";
    // In a record's folder only a plain file name is accepted. A sub-folder or an absolute path
    // names no file.
    QTest::newRow("sub-folder") << own << "a/b.png" << "2" << "";
    QTest::newRow("absolute") << own << "/etc/passwd" << "2" << "";
    // The link's value becomes part of a folder path, so it must be a plain positive number. Zero,
    // a sign, an empty text or extra characters all give no file.
    QTest::newRow("climbing link id") << linked << "scan.pdf" << "2/../x" << "";
    QTest::newRow("zero link id") << linked << "scan.pdf" << "0" << "";
    QTest::newRow("signed link id") << linked << "scan.pdf" << "+2" << "";
    QTest::newRow("no link id") << linked << "scan.pdf" << "" << "";
    QTest::newRow("unknown link") << "[File(Nobody.Scan)]" << "scan.pdf" << "2" << "";
    QTest::newRow("no reference") << "[File]" << "scan.pdf" << "2" << "";
}

void tst_DocumentMarkers::recordFilePlaces()
{
    QFETCH(QString, marker);
    QFETCH(QString, value);
    QFETCH(QString, customer);
    QFETCH(QString, expected);
    markersOn on;
    QVERIFY(on.built);
    const QMap<QString, QString> values{{"[Customer]", customer}};
    const documentFiles::place file = documentFiles::locate(&on.f.host, on.orders, 4, values, marker, value);
    QString shown;
    // Turns the place into a short text that does not depend on where the folders lie on this
    // machine. An object id below zero marks a file of the program folder.
    if (file.path.isEmpty())
        shown = QString();
    else if (file.objId < 0)
        shown = QStringLiteral("program/") + QDir(programFolder()).relativeFilePath(file.path);
    else
        shown = QStringLiteral("record %1 %2/").arg(file.objId).arg(file.recId)
                + QDir(recordFileRules::folderOf(&on.f.host, file.objId, file.recId)).relativeFilePath(file.path);
    QCOMPARE(shown, expected);
    // The file must lie directly in the record's folder, not in a folder below it.
    if (file.objId >= 0 && !file.path.isEmpty())
        QCOMPARE(QFileInfo(file.path).path(), recordFileRules::folderOf(&on.f.host, file.objId, file.recId));
}

// Follows file markers to the two results a caller needs: the list of files still to be fetched,
// and the paths of those that are there.
void tst_DocumentMarkers::recordFileDownloads()
{
    markersOn on;
    QVERIFY(on.built);
    const QString folder = recordFileRules::folderOf(&on.f.host, Orders, 4);
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder));
    QFile have(QDir(folder).filePath(QStringLiteral("have.pdf")));
    QVERIFY(have.open(QIODevice::WriteOnly));
    have.close();
    // A link in the record folder that leads out of it names no file.
    QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), QDir(folder).filePath(QStringLiteral("out.txt"))));

    const QMap<QString, QString> values{{"[Customer]", "2"}};
    // One marker for each case: present, missing in the order's folder, missing in the customer's
    // folder, a link that leads outside, and a file of the program folder.
    const QMap<QString, QString> markers{{"[File(Note)]", "have.pdf"},
                                         {"[File(Code)]", "scan.pdf"},
                                         {"[File(Customer.Scan)]", "card.png"},
                                         {"[File(Sum)]", "out.txt"},
                                         {"[File(Day)]", "../pic/a.png"}};
    // An entry holds object, record and file name. The present file, the outside link and the
    // program file are not asked for, which leaves two of the five.
    QCOMPARE(documentFiles::missingDownloads(&on.f.host, on.orders, 4, values, markers),
             (QStringList{"12|||4|||scan.pdf", "20|||2|||card.png"}));
    // The linked record's folder is made for its download.
    QVERIFY(QFileInfo(recordFileRules::folderOf(&on.f.host, Customers, 2)).isDir());
    const QMap<QString, QString> paths = documentFiles::resolve(&on.f.host, on.orders, 4, values, markers);
    QCOMPARE(paths.value("[File(Note)]"), have.fileName());
    // The outside link is left out of the paths although its name is a plain one and the link
    // exists in the right folder.
    QVERIFY(!paths.contains("[File(Sum)]"));
    QCOMPARE(paths.value("[File(Day)]"), QDir(programFolder()).filePath(QStringLiteral("pic/a.png")));
}

// --- final markers

using markerTexts = QHash<QString, QString>;

void tst_DocumentMarkers::finalMarkers_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<markerTexts>("expected");
    // A number filter is "from;to" and fills two markers, .1 and .2. With only "10" given, the
    // second marker is filled with an empty text, so it does not stay in the document.
    QTest::newRow("number from") << 4 << "10" << markerTexts{{"[Sum.1]", "10"}, {"[Sum.2]", ""}};
    QTest::newRow("number to") << 4 << ";20" << markerTexts{{"[Sum.1]", ""}, {"[Sum.2]", "20"}};
    // A text with the wrong number of parts gives no markers at all instead of a partly filled
    // set.
    QTest::newRow("number three parts") << 4 << "1;2;3" << markerTexts{};
    // A date filter needs four parts, which go in order to the markers .1, .2, .D and .M. Three
    // parts, as in the row below, give nothing.
    QTest::newRow("date four parts") << 6 << "01.01.2024;31.01.2024;;1"
                                     << markerTexts{{"[Day.1]", "01.01.2024"},
                                                    {"[Day.2]", "31.01.2024"},
                                                    {"[Day.D]", ""},
                                                    {"[Day.M]", "1"}};
    QTest::newRow("date three parts") << 6 << "a;b;c" << markerTexts{};
    QTest::newRow("text") << 3 << "Ann" << markerTexts{{"[Note]", "Ann"}};
    QTest::newRow("no such field") << 99 << "x" << markerTexts{};
    QTest::newRow("picked link") << 5 << "2" << markerTexts{};
}

void tst_DocumentMarkers::finalMarkers()
{
    QFETCH(int, fieldId);
    QFETCH(QString, text);
    // QFETCH is a macro, and the comma in QHash<QString, QString> would split its arguments. The
    // alias avoids that.
    QFETCH(markerTexts, expected);
    markersOn on;
    QVERIFY(on.built);
    on.state.replacements.insert(QStringLiteral("[Old]"), QStringLiteral("x"));
    const QList<int> links = documentFinalMarkers::collect(on.state, &on.f.host, on.orders, {{fieldId, text}});
    QCOMPARE(on.state.replacements, expected);
    // A link filter is not turned into text here. Its field id is returned, so that the caller can
    // ask for the linked record.
    QCOMPARE(links, fieldId == 5 ? QList<int>{5} : QList<int>{});
    QVERIFY(on.state.fieldMap->colNames.isEmpty());
}

void tst_DocumentMarkers::finalConditions()
{
    markersOn on;
    QVERIFY(on.built);
    // An empty link filter clears every marker of the customer's fields.
    QList<int> links = documentFinalMarkers::collect(on.state, &on.f.host, on.orders, {{5, QString()}});
    QCOMPARE(links, QList<int>{5});
    QCOMPARE(on.state.replacements.value("[Customer.Name]", none), QString());
    QCOMPARE(on.state.replacements.value("[Customer.City.Name]", none), QString());
    QCOMPARE(on.state.replacements.value("[Customer.Scan]", none), QString());
    QCOMPARE(on.state.replacements.value("[Note]", none), none);

    on.state.templateMarkers = QStringList{
        "[String(Note=Ann?\u00abyes\u00bb:no)]", "[String(Note=Bob?yes:\"no\")]", "[String(Sum.1>5?big:small)]",
        "[String(Sum.1<5?big:small)]", "[String(Code=1?a:b)]", "[String(Note=Ann?\"lone:b)]",
        "[String(Sum.2=0?zero:other)]", "[String(Note=Ann)]", "[Image(Note=Ann?a:b)]", "[String(Note=Ann?a)]"};
    // The conditions are read from templateMarkers and compared with the filter's values, not with
    // a record. "10;" makes Sum.1 the text "10" and leaves Sum.2 empty, which the checks below
    // use.
    links = documentFinalMarkers::collectWithConditions(on.state, &on.f.host, on.orders,
                                                        {{3, "Ann"}, {4, "10;"}, {5, "2"}});
    QCOMPARE(links, QList<int>{5});
    const markerTexts &got = on.state.replacements;
    // Angle quotes are taken off an alternative just as straight ones are, but only as a pair.
    QCOMPARE(got.value("[String(Note=Ann?\u00abyes\u00bb:no)]", none), QStringLiteral("yes"));
    QCOMPARE(got.value("[String(Note=Bob?yes:\"no\")]", none), QStringLiteral("no"));
    QCOMPARE(got.value("[String(Sum.1>5?big:small)]", none), QStringLiteral("big"));
    QCOMPARE(got.value("[String(Sum.1<5?big:small)]", none), QStringLiteral("small"));
    // A lone leading quote stays.
    QCOMPARE(got.value("[String(Note=Ann?\"lone:b)]", none), QStringLiteral("\"lone"));
    // A value that does not read as a number against a number: nothing.
    QCOMPARE(got.value("[String(Sum.2=0?zero:other)]", none), QString());
    // No filter value, no alternatives, another function: the marker stays.
    for (const char *kept : {"[String(Code=1?a:b)]", "[String(Note=Ann)]", "[Image(Note=Ann?a:b)]",
                             "[String(Note=Ann?a)]"})
        QCOMPARE(got.value(QString::fromUtf8(kept), none), none);
    // The picked customer's markers wait for its record.
    QCOMPARE(got.value("[Customer.Name]", none), none);
}

void tst_DocumentMarkers::resultDateAndPeriod()
{
    markersOn on;
    QVERIFY(on.built);
    // The number selects what is added: 2 gives the date, 3 gives start and end from the two
    // period parts, and 1 gives nothing even when both a date and a period are passed.
    documentFinalMarkers::addResultPeriod(on.state, 2, QStringLiteral("31.01.2024"), {});
    QCOMPARE(on.state.replacements, (markerTexts{{"[Date]", "31.01.2024"}}));
    // Cleared between the calls so that each comparison sees only what its own call added.
    on.state.replacements.clear();
    documentFinalMarkers::addResultPeriod(on.state, 3, QString(), {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(on.state.replacements, (markerTexts{{"[Start]", "a"}, {"[End]", "b"}}));
    on.state.replacements.clear();
    documentFinalMarkers::addResultPeriod(on.state, 1, QStringLiteral("x"), {QStringLiteral("a")});
    QVERIFY(on.state.replacements.isEmpty());
}


// Provides main() and runs the slots. The moc output is included below because the Q_OBJECT class
// is defined in this source and not in a header.
QTEST_MAIN(tst_DocumentMarkers)
#include "tst_documentmarkers.moc"
