#include "core/enums.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentbackend.h"
#include "documents/documentdriver.h"
#include "documents/documentfields.h"
#include "documents/documentfiller.h"
#include "documents/documentstate.h"
#include "formula/templateimages.h"
#include "formula/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "tests/support/data/documentsproject.h"
#include "tests/support/data/enginefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum { Orders = 12, Customers = 20 };

// The documents project on a recording host, its field map as a host's
// document state holds it, and the utilities with a fixed date format.
struct markersOn
{
    markersOn()
    {
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); // whatever the locale says
        functions = std::make_unique<usefulFunctions>();
        built = buildDocumentsProject(f);
        orders = f.host.objects.value(Orders);
        state.fieldMap = std::make_unique<ExportHelper>(&f.host);
    }
    void prepare(const omFormRes *result = nullptr) { documentFields::prepareFieldMap(state, &f.host, orders, result); }
    QMap<int, QString> names() const
    {
        QMap<int, QString> sorted;
        for (auto it = state.fieldMap->colNames.cbegin(); it != state.fieldMap->colNames.cend(); ++it)
            sorted.insert(it.key(), it.value());
        return sorted;
    }
    QStringList keptNames() const
    {
        QStringList kept = names().values();
        QList<int> refs = state.fieldMap->colRefs.keys(), fields = state.fieldMap->colFields.keys();
        std::sort(refs.begin(), refs.end());
        std::sort(fields.begin(), fields.end());
        if (refs != names().keys() || fields != names().keys())
            kept << QStringLiteral("<maps differ>");
        return kept;
    }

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
    markersHost(int kind, omForm *form, omObject *object) : kind(kind), form(form), object(object) {}
    int documentHostKind() const override { return kind; }
    omForm *documentForm() const override { return form; }
    omObject *documentObject() const override { return object; }
    int documentRecordId() const override { return recId; }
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

const QString none = QStringLiteral("<none>");

} // namespace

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
};

void tst_DocumentMarkers::fieldMapOfTheObject()
{
    markersOn on;
    QVERIFY(on.built);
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
    QCOMPARE(on.names(), expected);
    QCOMPARE(map.colRefs.value(0), QStringLiteral("12||+3"));
    QCOMPARE(map.colRefs.value(5), QStringLiteral("12||+5||.20||+8||.30||+1"));
    QCOMPARE(map.colRefs.value(8), map.colRefs.value(4));
    QCOMPARE(map.colFields.value(8), map.colFields.value(4));
    QCOMPARE(map.colIds.value(8), qMakePair(int(Customers), 7));
    QVERIFY(map.objColumns.values(Orders).contains(qMakePair(10, 8)));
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
    auto *form = static_cast<omFormRes *>(on.f.project.addForm(Enums::Form_Result, 40, QStringLiteral("Totals"), Orders));
    QVERIFY(form);
    for (const auto &entry : {qMakePair(QStringLiteral("Total"), 2), qMakePair(QStringLiteral("Count"), 0)}) {
        omFormResResField::Ptr result(new omFormResResField);
        result->name = entry.first;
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
    QCOMPARE(on.state.postCalcColumns, (QMap<int, QPair<QString, int>>{{12, {"Share", 1}}}));

    on.prepare();
    QVERIFY(on.state.resultColumns.isEmpty());
    QVERIFY(on.state.postCalcColumns.isEmpty());
}

void tst_DocumentMarkers::driverBuildsItsHostsMap()
{
    markersOn on;
    QVERIFY(on.built);
    auto *form = static_cast<omFormRes *>(on.f.project.addForm(Enums::Form_Result, 40, QStringLiteral("Totals"), Orders));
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
    QCOMPARE(paneEngine.state.fieldMap->colNames.keys().size(), 2);
}

void tst_DocumentMarkers::paneRecordThroughTheEngine()
{
    markersOn on;
    QVERIFY(on.built);
    QVERIFY(on.f.exec("INSERT INTO t30 (f0, f1) VALUES (1, 'Riga')"));
    QVERIFY(on.f.exec("INSERT INTO t20 (f0, f7, f8, f9) VALUES (4, 'Ann Lee', 1, 'scan.pdf')"));
    QVERIFY(on.f.exec("INSERT INTO t12 (f0, f3, f4, f9, f5) VALUES (7, 'abc', 150, 'AB7', 4)"));
    const QString folder = QDir(on.f.project.folder()).filePath(QStringLiteral("Orders"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("offer.dotx")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("template") > 0);
    file.close();

    markersHost pane(documentHost::paneHost, nullptr, on.orders);
    pane.recId = 7;
    pane.send = [&on](int code, const QByteArray &data) {
        on.f.request(Enums::RCode(code), QString::fromUtf8(data));
    };
    documentDriver engine(&on.f.host, &pane);
    engine.makeBackEnd = [](documentDriver &, int) -> documentBackEnd * { return nullptr; };
    engine.exportClicked(QStringLiteral("offer.dotx"), false, QString());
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

    engine.fillTemplate({"[Upper(Buyer)]", "[File(Customer.Scan)]", "[String(Sum>100?big:small)]", "[Shop]"}, false);
    QCOMPARE(engine.state.replacements,
             (QHash<QString, QString>{{"[Upper(Buyer)]", "ANN LEE"}, {"[String(Sum>100?big:small)]", "big"},
                                      {"[Shop]", "Corner shop"}}));
    QCOMPARE(engine.state.fileMarkers.value("[File(Customer.Scan)]"), QStringLiteral("scan.pdf"));
}

void tst_DocumentMarkers::templateKeepsUsedColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("plain and function markers")
        << "Dear [Note], [Upper(Customer.Name)] and [Note] again" << QStringList{"Note", "Customer.Name", "Customer"};
    QTest::newRow("condition keeps its field") << "[String(Code=2?a:b)]" << QStringList{"Code", "Customer"};
    QTest::newRow("condition alternatives are names")
        << "[String(Sum>0?Note:none)]" << QStringList{"Note", "Sum", "Customer"};
    QTest::newRow("fill up to its width") << "[Fill(Code,6)]" << QStringList{"Code", "Customer"};
    QTest::newRow("field link by its own name") << "[Buyer]" << QStringList{"Buyer", "Customer"};
    QTest::newRow("a file through the link") << "[File(Customer.Scan)]" << QStringList{"Customer.Scan", "Customer"};
    QTest::newRow("no column named") << "[Upper(Missing)] [Shop] [x(" << QStringList{"Customer"};
}

void tst_DocumentMarkers::templateKeepsUsedColumns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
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
    QCOMPARE(documentFields::regionColumns(*on.state.fieldMap, markers, false), (QList<int>{1, 3}));

    // A child region names the child columns, and only those are kept.
    ExportHelper &map = *on.state.fieldMap;
    omObject *customers = on.f.host.objects.value(Customers);
    for (omField *field : customers->fields)
        map.columns(customers->id, customers->fullName(), field, QString(), QString(), -1, true, true);
    QCOMPARE(map.childNames.value(2), QStringLiteral("Scan"));
    const QList<int> used = documentFields::regionColumns(map, {"[Upper(Name)]", "[Image(Scan)]", "[Note]"}, true);
    QCOMPARE(used, (QList<int>{0, 2}));
    documentFields::keepUsedChildMarkers(on.state, used);
    QCOMPARE(map.childNames.keys().size(), 2);
    QCOMPARE(map.childRefs.value(2), QStringLiteral("20||+9"));
    QVERIFY(!map.childNames.contains(1));
    QCOMPARE(map.colNames.size(), 9); // the main columns stay
}

void tst_DocumentMarkers::paneFiller_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("spreadsheet");
    QTest::addColumn<QString>("text");

    QTest::newRow("upper") << "[Upper(Note)]" << "150" << "AB7" << false << "ABC";
    QTest::newRow("no value stays") << "[Upper(Missing)]" << "150" << "AB7" << false << none;
    QTest::newRow("above") << "[String(Sum>100?big:small)]" << "150" << "AB7" << false << "big";
    QTest::newRow("not above") << "[String(Sum>100?big:small)]" << "50" << "AB7" << false << "small";
    QTest::newRow("zero is not above zero") << "[String(Sum>0?pos:zero)]" << "0" << "AB7" << false << "zero";
    QTest::newRow("alternative names a field") << "[String(Sum=0?Note:none)]" << "0" << "AB7" << false << "abc";
    QTest::newRow("quoted alternative is text") << "[String(Sum=0?\"Note\":none)]" << "0.00" << "AB7" << false
                                                << "Note";
    QTest::newRow("no alternatives") << "[String(Sum=0?Note)]" << "0" << "AB7" << false << none;
    QTest::newRow("last character") << "[-1(Code)]" << "150" << "AB7" << false << "7";
    QTest::newRow("last digit in a spreadsheet") << "[-1(Code)]" << "150" << "AB7" << true << "'7";
    QTest::newRow("second character") << "[2(Code)]" << "150" << "AB7" << false << "B";
    QTest::newRow("position zero") << "[0(Code)]" << "150" << "AB7" << false << "";
    QTest::newRow("beyond the end") << "[5(Code)]" << "150" << "AB7" << false << "";
    QTest::newRow("day of a date") << "[Day(Day)]" << "150" << "AB7" << false << "05";
    QTest::newRow("digit of a date") << "[4(Day)]" << "150" << "AB7" << false << "3";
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
    on.state.recordValues = {{"[Note]", "abc"}, {"[Sum]", sum}, {"[Day]", "05.03.2021"}, {"[Code]", code}};
    // What a document left behind is not carried into the next.
    on.state.replacements.insert(QStringLiteral("[Old]"), QStringLiteral("old"));
    on.state.missingImages << QStringLiteral("old.png");

    documentFiller::fillTemplate(on.state, &on.f.host, {marker}, spreadsheet);
    if (text == none) {
        QVERIFY(on.state.replacements.isEmpty());
        QVERIFY(on.state.pictures.isEmpty());
        QVERIFY(on.state.fileMarkers.isEmpty());
    } else {
        QCOMPARE(on.state.replacements, (QHash<QString, QString>{{marker, text}}));
    }
    QVERIFY(on.state.missingImages.isEmpty());
}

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
        QVERIFY2(picture.isAbsolute() && picture.isFile(), qPrintable(path));
        QCOMPARE(picture.suffix(), QStringLiteral("png"));
        QCOMPARE(picture.absolutePath(), QFileInfo(TemplateImages::barcodeFolder()).absoluteFilePath());
        QVERIFY(TemplateImages::isBarcodePicture(path));
    }
    QVERIFY(on.state.pictures.value("[Barcode(Code)]").endsWith("/barcode_4006381333931.png"));

    // A value that would leave the folder is no picture name.
    on.state.recordValues = {{"[Code]", "../../x"}};
    documentFiller::fillTemplate(on.state, &on.f.host, {"[Code128(Code)]"}, false);
    const QString path = on.state.pictures.value("[Code128(Code)]");
    QVERIFY(TemplateImages::isBarcodePicture(path));
    QVERIFY(!TemplateImages::isBarcodePicture(QStringLiteral("barcode_1.png")));
    QVERIFY(!TemplateImages::isBarcodePicture(QDir::tempPath() + QStringLiteral("/barcode_1.png")));
}

void tst_DocumentMarkers::projectPictures()
{
    markersOn on;
    QVERIFY(on.built);
    on.prepare();
    const QStringList markers{"[Image(Code)]"};

    // Missing here: nothing in its place in a local project.
    on.state.recordValues = {{"[Code]", "logo"}};
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
    QCOMPARE(on.state.replacements, (QHash<QString, QString>{{"[Image(Code)]", ""}}));
    QVERIFY(on.state.pictures.isEmpty());

    // Remotely a copy known by name is fetched first.
    on.f.host.local = false;
    on.f.host.downloadedResources.insert(QStringLiteral("logo"), QStringLiteral("logo.png"));
    documentFiller::fillTemplate(on.state, &on.f.host, markers, false);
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
    documentFiller::fillTemplate(on.state, &on.f.host, {"[Image(Code=0?logo:other)]"}, false);
    QCOMPARE(on.state.pictures.value("[Image(Code=0?logo:other)]"), QStringLiteral("logo.jpg"));
}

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

QTEST_MAIN(tst_DocumentMarkers)
#include "tst_documentmarkers.moc"
