#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/excel/excelbackend.h"
#include "documents/excel/exceltotals.h"
#include "formula/textfunc.h"
#include "formula/templateimages.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/resultentries/omformrespostcalc.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/omobject.h"
#include "runtime/documenthost.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/results/avlistresult.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/gui/clipboardkeeper.h"
#include "tests/support/runtime/balanceformroad.h"
#include "tests/support/runtime/fakedocuments.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/resultlistfixture.h"
#include "tests/support/runtime/testformhost.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
const int L = documentHost::linkHost;
const int R = documentHost::resultHost;
const int B = documentHost::balanceHost;
const int S = documentHost::paneHost;

const QList<QPair<int, const char *>> allHosts{
    {L, "link view"}, {R, "result view"}, {B, "balance view"}, {S, "object pane"}};

// Excel under "Excel.Application" and a document host of a kind on the
// fixture, local or through a RemoteSimRoad, with the program's own back
// ends. A template's sheets are apart by form feeds, rows by line feeds,
// cells by tabs. The order of the members is the order of their lives.
struct excelHost
{
    excelHost(DocumentFixture &f, int kind, bool remote = false, omObject *object = nullptr, omForm *form = nullptr)
        : fixture(f), excel(automation), road(remote ? std::make_unique<RemoteSimRoad>(f.list.host) : nullptr),
          host(f.list.host, kind, form ? form : formOf(f, kind), object ? object : f.orders), form(form)
    {
        host.rowText = QStringLiteral("Ann");
        host.recId = f.orderId;
        excel.properties.insert(QStringLiteral("Caption"), QStringLiteral("Microsoft Excel"));
        excel.macros = QStringList{QStringLiteral("veko")};
        const auto make = host.engine()->makeBackEnd;
        host.engine()->makeBackEnd = [this, make](documentDriver &engine, int kind) {
            documentBackEnd *made = make(engine, kind);
            backEnd = dynamic_cast<excelBackEnd *>(made);
            return made;
        };
    }
    static omForm *formOf(DocumentFixture &f, int kind)
    {
        switch (kind) {
        case R: return f.result;
        case L: return f.link;
        case B: return f.balance;
        default: return nullptr;
        }
    }
    documentDriver &engine() { return *host.engine(); }
    documentState &state() { return host.engine()->state; }

    // The template written into the host's folder and chosen as the user
    // chooses it; its path.
    QString choose(const QString &text, bool print = false, const QString &name = QStringLiteral("Offer.xltx"))
    {
        const QString path =
            fixture.writeTemplate(form ? form : formOf(fixture, host.documentHostKind()), name, text.toUtf8());
        firstCall = automation.calls().size();
        firstRequest = fixture.list.host.requests.size();
        host.exportToOfficeClicked(name, print, QString());
        return path;
    }
    void answerAll()
    {
        while (road && road->pending() > 0)
            road->deliverAll();
    }
    QStringList calls() const { return automation.calls().mid(firstCall); }
    QStringList calls(const QString &prefix) const
    {
        QStringList found;
        for (const QString &call : calls())
            if (call.startsWith(prefix))
                found << call;
        return found;
    }
    // The requests of a code since the choice.
    QStringList requests(int code) const
    {
        QStringList found;
        const auto &sent = fixture.list.host.requests;
        for (int i = firstRequest; i < sent.size(); ++i)
            if (sent.at(i).first == code)
                found << QString::fromUtf8(sent.at(i).second);
        return found;
    }
    QStringList sheet(int n = 1) const { return excel.sheetText(n); }
    // The workbook was handed to the user or given up: nothing of Excel is held.
    bool handedOver()
    {
        return !engine().busy() && state().excelApp.isNull() && state().excelBook.isNull()
               && state().excelBooks.isNull() && officeFake::living() == 0;
    }
    bool shown() const { return excel.properties.value(QStringLiteral("Visible")).toBool() && !excel.quit; }

    DocumentFixture &fixture;
    fakeAutomation automation;
    fakeExcel excel;
    std::unique_ptr<RemoteSimRoad> road;
    DocumentTestHost host;
    omForm *form = nullptr;
    excelBackEnd *backEnd = nullptr;
    int firstCall = 0;
    int firstRequest = 0;
};

// The fixture's order 2 with its note (F3) and extra text (F9, which the
// test adds to Orders first).
bool addOrder(DocumentFixture &f, const QString &note, const QString &extra = QString())
{
    return f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9")},
                             {{2, note, extra}});
}

// The lines of the general log written while it lives.
struct logTap
{
    logTap()
    {
        file.open();
        log.logPath = file.fileName();
    }
    QStringList lines(const QString &part) const
    {
        QFile written(file.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n")).filter(part);
    }
    QTemporaryFile file;
    logger log;
};

// One workbook of the fake Excel over the export state of a host kind,
// with the Excel layer on it, opened as the back end opens it.
struct excelLayer
{
    explicit excelLayer(int kind) : excel(automation), traits(documentTraits::of(kind)), search(state, &host, traits) {}
    bool open(const QString &text)
    {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("t.xltx")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text.toUtf8());
        file.close();
        state.excelApp = officeObject::create(QStringLiteral("Excel.Application"));
        state.excelBook = state.excelApp.querySubObject(QStringLiteral("Workbooks"))
                              .querySubObject(QStringLiteral("Add(const QString&)"), {file.fileName()});
        firstCall = automation.calls().size();
        return !state.excelBook.isNull();
    }
    QStringList calls(const QString &prefix) const
    {
        QStringList found;
        for (const QString &call : automation.calls().mid(firstCall))
            if (call.startsWith(prefix))
                found << call;
        return found;
    }
    // Selects "A1" of the first worksheet and replaces `replacements` there.
    void replaceOnFirstSheet()
    {
        excelSearch::selectFirstCell(search.activeSheet(1));
        firstCall = automation.calls().size();
        search.excel_findReplace();
    }

    QTemporaryDir dir;
    fakeAutomation automation;
    fakeExcel excel;
    FakeHost host;
    documentState state;
    documentTraits traits;
    excelSearch search;
    int firstCall = 0;
};

// Another program writing the clipboard while the engine waits: at the
// first wait after the engine's `copy`-th "Copy()" (from 1). No wait sleeps.
struct otherProgram
{
    otherProgram(const fakeAutomation &automation, int copy, const QString &text)
    {
        documentTimings::current().waiter = [this, &automation, copy, text](int) {
            if (!written && copies(automation) == copy) {
                written = true;
                QGuiApplication::clipboard()->setText(text);
            }
        };
    }
    ~otherProgram() { documentTimings::current().waiter = nullptr; }
    static int copies(const fakeAutomation &automation)
    {
        int n = 0;
        for (const QString &call : automation.calls())
            n += call.endsWith(QLatin1String(".Copy")) ? 1 : 0;
        return n;
    }
    bool written = false;
};

// The link form "Customers" (20) with child entries of `names` on Orders:
// customer 1 Ann with the orders pen and ink, customer 2 Bob with cap.
omForm *customersWithOrders(DocumentFixture &f, const QStringList &names)
{
    omForm *form = f.list.project.addForm(Enums::Form_Link, 9, QStringLiteral("Customers"), 20);
    for (const QString &name : names) {
        auto child = QSharedPointer<omFormChild>::create();
        child->name = name;
        child->childObjId = DocumentFixture::Orders;
        child->relation = 1;
        static_cast<omFormLink *>(form)->children << child;
    }
    const QStringList orderColumns{QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f5")};
    const bool made =
        f.build()
        && f.list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")},
                             {{1, QStringLiteral("Ann")}, {2, QStringLiteral("Bob")}})
        && f.list.insertRows(DocumentFixture::Orders, orderColumns,
                             {{2, QStringLiteral("pen"), 1}, {3, QStringLiteral("ink"), 1}, {4, QStringLiteral("cap"), 2}});
    return made ? form : nullptr;
}

omFormChild::Ptr childEntry(omForm *form, const QString &name)
{
    auto child = omFormChild::Ptr::create();
    child->name = name;
    child->childObjId = DocumentFixture::Orders;
    static_cast<omFormLink *>(form)->children << child;
    return child;
}
} // namespace

class tst_ExcelBackEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startTable_data();
    void startTable();
    void startStops_data();
    void startStops();
    void retryOnce_data();
    void retryOnce();
    void emptyFieldMapStops_data();
    void emptyFieldMapStops();
    void resultQuestion_data();
    void resultQuestion();
    void linkReading_data();
    void linkReading();
    void paneScan_data();
    void paneScan();
    void ellipses_data();
    void ellipses();
    void findReplacePieces_data();
    void findReplacePieces();
    void findReplaceSearchText();
    void findReplaceKeepsText_data();
    void findReplaceKeepsText();
    void findAll();
    void replaceText();
    void currentUser_data();
    void currentUser();
    void templateMacro_data();
    void templateMacro();
    void show_data();
    void show();
    void print_data();
    void print();
    void deletions_data();
    void deletions();
    void deletionCycles();
    void deletionSheets();
    void recordFill_data();
    void recordFill();
    void recordFillKeepsFormulasText();
    void recordProgress();
    void recordFiles();
    void programPicture();
    void recordDigit_data();
    void recordDigit();
    void paneMaps();
    void paneWithoutPictures();
    void paneBarcode();
    void finalPass_data();
    void finalPass();
    void finalPassBothPanels();
    void finalPassReportDate_data();
    void finalPassReportDate();
    void finalPassLinkedRecords_data();
    void finalPassLinkedRecords();
    void paneOrder();
    void regionBlocks_data();
    void regionBlocks();
    void regionHiddenColumns();
    void regionClipboard_data();
    void regionClipboard();
    void regionDebugLines_data();
    void regionDebugLines();
    void linkFillEvents();
    void resultRegionRows_data();
    void resultRegionRows();
    void resultPostCalcFields();
    void totals_data();
    void totals();
    void childRegions_data();
    void childRegions();
    void childClipboard_data();
    void childClipboard();
    void linkRegion_data();
    void linkRegion();
    void resultViewDocument();
    void resultViewRegion_data();
    void resultViewRegion();
    void balanceViewDocument_data();
    void balanceViewDocument();
    void linkViewCardDocument_data();
    void linkViewCardDocument();

private:
    std::unique_ptr<usefulFunctions> functions;
};

void tst_ExcelBackEnd::initTestCase()
{
    documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0};
    functions = std::make_unique<usefulFunctions>();
}

void tst_ExcelBackEnd::init()
{
    QGuiApplication::clipboard()->clear();
}

// --- the start

void tst_ExcelBackEnd::startTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("preparation");
    for (const auto &host : allHosts)
        QTest::newRow(host.second) << host.first
                                   << (host.first == S ? "Creating document" : "Preparation of the document");
}

void tst_ExcelBackEnd::startTable()
{
    // Excel opens out of sight with its alerts, screen, events and status
    // bar off before the workbook is made; the caption is given back.
    QFETCH(int, kind);
    QFETCH(QString, preparation);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, kind);
    const QString path = on.choose(QStringLiteral("Dear [F3]"));

    QStringList expected{"create Excel.Application", "Excel.Caption", "Excel.Caption -VekoExcel-",
                         "Excel.Caption Microsoft Excel"};
    if (kind != L)
        expected << "Excel.Visible false";
    expected << QStringList{"Excel.DisplayAlerts false", "Excel.ScreenUpdating false", "Excel.EnableEvents false",
                            "Excel.DisplayStatusBar false", "Excel.Workbooks",
                            "Workbooks.Add " + QDir::toNativeSeparators(path), "Excel.Visible false"};
    QCOMPARE(on.calls().mid(0, expected.size()), expected);
    QCOMPARE(f.list.host.progressTexts.mid(0, 2), (QStringList{"Opening Excel", preparation}));
    QVERIFY(QDir(QDir(f.list.project.folder()).filePath("_resource")).exists() || kind == L);
    QCOMPARE(on.excel.books.size(), 1);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

void tst_ExcelBackEnd::startStops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("nullMember");
    QTest::addColumn<int>("addFailures");
    QTest::addColumn<QString>("message");
    for (const auto &host : allHosts) {
        QTest::addRow("%s, no Excel", host.second)
            << host.first << false << QString() << 0 << "Excel is not available on this computer.";
        QTest::addRow("%s, no workbooks", host.second) << host.first << true << "Workbooks" << 0 << QString();
        QTest::addRow("%s, no workbook twice", host.second) << host.first << true << QString() << 2 << QString();
    }
    QTest::newRow("object pane, no cells") << S << true << "Cells" << 0 << QString();
}

void tst_ExcelBackEnd::startStops()
{
    // A start that stops gives the document up: Excel told to quit, no
    // object left, the overlay gone, no box but the one of a missing Excel.
    QFETCH(int, kind);
    QFETCH(bool, available);
    QFETCH(QString, nullMember);
    QFETCH(int, addFailures);
    QFETCH(QString, message);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, kind);
    on.excel.available = available;
    on.excel.hooks.addFailures = addFailures;
    if (!nullMember.isEmpty())
        on.excel.hooks.nullMembers.insert(nullMember);
    on.choose(QStringLiteral("Dear [F3]"));

    QCOMPARE(f.list.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
    QCOMPARE(on.excel.quit, available);
    if (available)
        QCOMPARE(on.calls().last(), QStringLiteral("Excel.Quit"));
    QVERIFY(on.calls("Excel.Visible true").size() <= (addFailures > 0 ? 1 : 0));
}

void tst_ExcelBackEnd::retryOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::newRow("link view") << L << "vfl::makeExcel, Excel workaround";
    QTest::newRow("result view") << R << "vfr::makeExcel, Excel workaround";
    QTest::newRow("balance view") << B << QString();
    QTest::newRow("object pane") << S << "fsdi::makeExcel, Excel workaround";
}

void tst_ExcelBackEnd::retryOnce()
{
    // The first workbook that fails is made again with Excel visible, on
    // record without debug logging; the document goes on.
    QFETCH(int, kind);
    QFETCH(QString, line);
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.logOn = false;
    logTap log;
    excelHost on(f, kind);
    on.excel.hooks.addFailures = 1;
    on.choose(QStringLiteral("Dear [F3]"));

    const QStringList adds = on.calls("Workbooks.Add");
    QCOMPARE(adds.size(), 2);
    const QStringList calls = on.calls();
    QCOMPARE(calls.at(calls.indexOf(adds.first()) + 1), QStringLiteral("Excel.Visible true"));
    QCOMPARE(calls.at(calls.lastIndexOf(adds.last()) + 1), QStringLiteral("Excel.Visible false"));
    QCOMPARE(log.lines("makeExcel").size(), line.isEmpty() ? 0 : 1);
    if (!line.isEmpty())
        QVERIFY(log.lines("makeExcel").first().endsWith(line));
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::emptyFieldMapStops_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link view") << L;
    QTest::newRow("result view") << R;
    QTest::newRow("balance view") << B;
}

void tst_ExcelBackEnd::emptyFieldMapStops()
{
    QFETCH(int, kind);
    DocumentFixture f;
    omObject *empty = f.list.project.addObject(40, QStringLiteral("Empty"));
    QVERIFY(f.build());
    f.result->objId = 40;
    f.balance->objId = 40;
    excelHost on(f, kind, false, empty);
    on.choose(QStringLiteral("Dear [F3]"));

    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(on.excel.quit);
    QVERIFY(on.handedOver());
    QVERIFY(on.calls("Worksheets.").isEmpty());
}

void tst_ExcelBackEnd::resultQuestion_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::newRow("100 records") << 100 << false << false;
    QTest::newRow("101 records, yes") << 101 << true << true;
    QTest::newRow("101 records, no") << 101 << false << true;
}

void tst_ExcelBackEnd::resultQuestion()
{
    QFETCH(int, records);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, R);
    on.host.totalRecords = records;
    f.list.host.questionAnswer = yes;
    on.choose(QStringLiteral("[Totals...]\t[F3]"));

    QCOMPARE(f.list.host.questionsAsked, asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.list.host.messages.last(),
                 QStringLiteral("Will generate a document with number of entries: 101.\nContinue?"));
        QCOMPARE(f.list.host.questionDefaults, QList<bool>{true});
    }
    QCOMPARE(on.excel.quit, asked && !yes);
    QCOMPARE(on.shown(), !asked || yes);
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::linkReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("children"); // the child entries found
    QTest::addColumn<bool>("record");           // the record asked for (15)
    QTest::newRow("no region") << "Dear [F3]" << QStringList() << true;
    QTest::newRow("a child region's cell") << "[Items...]\tDear [F3]" << QStringList{"Items"} << true;
    QTest::newRow("a child region among other text") << "[Items...] x\tDear [F3]" << QStringList() << true;
    QTest::newRow("the form's region in another case") << "[sales...]\t[F3]" << QStringList() << true;
    QTest::newRow("the form's region") << "x [Sales...]\t[F3]" << QStringList() << false;
}

void tst_ExcelBackEnd::linkReading()
{
    // Without a region of the form the record is asked for with the
    // columns the workbook names; a cell that is a child entry's region
    // text, and nothing else, is a child region.
    QFETCH(QString, text);
    QFETCH(QStringList, children);
    QFETCH(bool, record);
    DocumentFixture f;
    QVERIFY(f.build());
    childEntry(f.link, QStringLiteral("Items"));
    childEntry(f.link, QStringLiteral("Parts"));
    excelHost on(f, L);
    on.choose(text);

    QVERIFY(on.backEnd);
    QStringList found;
    for (const omFormChild::Ptr &child : on.backEnd->childRegions())
        found << child->name;
    QCOMPARE(found, children);
    const QStringList asked = on.requests(Enums::RC_DocRecord);
    QCOMPARE(asked.size(), record ? 1 : 0);
    if (record) {
        QVERIFY(asked.first().contains(QLatin1String("||,12||+3")));
        QVERIFY(!asked.first().contains(QLatin1String("||,12||+9")));
    }
    QCOMPARE(on.state().templateText, QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::paneScan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("markers");
    QTest::newRow("a sheet without a bracket") << "plain\tx\f[F3]" << QStringList{"[F3]"};
    QTest::newRow("two in a cell") << "[a][b]" << QStringList{"[a]", "[b]"};
    QTest::newRow("nested") << "[x[y]z]" << QStringList{"[x[y]", "[y]"};
    QTest::newRow("an unclosed bracket ends its cell") << "[open\t[b]\n[c" << QStringList{"[b]"};
    // Each sheet's search begins behind "A1" and wraps.
    QTest::newRow("one marker on two sheets") << "[a]\t[b]\f[c]\t[a]" << QStringList{"[a]", "[c]", "[b]"};
}

void tst_ExcelBackEnd::paneScan()
{
    // The object pane finds its markers with Excel's own search, last
    // sheet first, each once.
    QFETCH(QString, text);
    QFETCH(QStringList, markers);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, S);
    on.choose(text);

    QCOMPARE(on.state().templateMarkers, markers);
    QVERIFY(on.calls("Range.FindNext").size() >= markers.size() - 1);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::ellipses_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link view") << L;
    QTest::newRow("result view") << R;
    QTest::newRow("balance view") << B;
}

void tst_ExcelBackEnd::ellipses()
{
    QFETCH(int, kind);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, kind);
    on.choose(QString::fromUtf16(u"a\u2026b\tc\f\u0432\u0402\u00A6 end"));

    QCOMPARE(on.sheet(1), QStringList{"a...b\tc"});
    QCOMPARE(on.sheet(2), QStringList{"... end"});
    QVERIFY(on.handedOver());
}

// --- search and replace

void tst_ExcelBackEnd::findReplacePieces_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("pieces"); // the five-argument calls' replacement lengths
    QTest::addColumn<int>("order");          // SearchOrder of the first call
    for (const int kind : {L, R}) {
        const char *name = kind == L ? "link view" : "result view";
        QTest::addRow("%s, 255", name) << kind << 255 << QList<int>{255} << (kind == R ? 2 : 1);
        QTest::addRow("%s, 256", name) << kind << 256 << QList<int>{243 + 12, 13 + 12} << 1;
        QTest::addRow("%s, 500", name) << kind << 500 << QList<int>{243 + 12, 243 + 12, 14 + 12} << 1;
        QTest::addRow("%s, empty", name) << kind << 0 << QList<int>{0} << (kind == R ? 2 : 1);
    }
    QTest::newRow("balance view, short") << B << 3 << QList<int>{3} << 2;
}

void tst_ExcelBackEnd::findReplacePieces()
{
    // At most 255 characters a call: longer values grow in place through
    // the token, which the last call removes.
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(QList<int>, pieces);
    QFETCH(int, order);
    excelLayer x(kind);
    QVERIFY(x.open(QStringLiteral("a [N] b\t[N]\f[N]")));
    QString value;
    for (int i = 0; i < length; ++i)
        value += QChar(QLatin1Char('a' + i % 26));
    x.state.replacements.insert(QStringLiteral("[N]"), value);
    x.replaceOnFirstSheet();

    const QStringList calls = x.calls("Range.Replace");
    QCOMPARE(calls.size(), pieces.size() + (pieces.size() > 1 ? 1 : 0));
    QString token;
    for (int i = 0; i < pieces.size(); ++i) {
        const QStringList arguments = calls.at(i).mid(QStringLiteral("Range.Replace ").size()).split(QLatin1Char(','));
        QCOMPARE(arguments.size(), 5);
        QCOMPARE(arguments.at(1).size(), pieces.at(i));
        QCOMPARE(arguments.at(2), QStringLiteral("2"));
        QCOMPARE(arguments.at(3), QString::number(i == 0 ? order : 1));
        QCOMPARE(arguments.at(4), QStringLiteral("true"));
        if (pieces.size() > 1) {
            QCOMPARE(arguments.at(0), i == 0 ? QStringLiteral("[N]") : token);
            token = arguments.at(1).right(12);
        }
    }
    if (pieces.size() > 1)
        QCOMPARE(calls.last(), QStringLiteral("Range.Replace %1,").arg(token));
    QCOMPARE(x.excel.sheetText(1), QStringList{"a " + value + " b\t" + value});
    QCOMPARE(x.excel.sheetText(2), QStringList{"[N]"});
}

void tst_ExcelBackEnd::findReplaceSearchText()
{
    // The marker's "~", "*" and "?" are themselves: a condition's "?"
    // matches no other character.
    excelLayer x(L);
    QVERIFY(x.open(QStringLiteral("[String(A>1Qx:y)]\t[String(A>1?x:y)]\t[a*]\t[ab]\t[~t]")));
    x.state.replacements.insert(QStringLiteral("[String(A>1?x:y)]"), QStringLiteral("v"));
    x.state.replacements.insert(QStringLiteral("[a*]"), QStringLiteral("w"));
    x.state.replacements.insert(QStringLiteral("[~t]"), QStringLiteral("u"));
    x.replaceOnFirstSheet();

    QCOMPARE(x.excel.sheetText(1), QStringList{"[String(A>1Qx:y)]\tv\tw\t[ab]\tu"});
    QVERIFY(x.calls("Range.Replace").contains(QStringLiteral("Range.Replace [String(A>1~?x:y)],v,2,1,true")));
}

void tst_ExcelBackEnd::findReplaceKeepsText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("whole"); // a cell the value fills alone
    QTest::newRow("a formula") << "=HYPERLINK(\"x\")" << "'=HYPERLINK(\"x\")";
    QTest::newRow("a DDE call") << "=cmd|' /c calc'!A0" << "'=cmd|' /c calc'!A0";
    QTest::newRow("plus") << "+1+2" << "'+1+2";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("minus text") << "-x" << "'-x";
    QTest::newRow("a negative number") << "-5" << "-5";
    QTest::newRow("a decimal") << "-5.25" << "-5.25";
    QTest::newRow("plain text") << "Ann" << "Ann";
}

void tst_ExcelBackEnd::findReplaceKeepsText()
{
    // Where a value is its cell's whole text (beside markers that come out
    // empty) it is kept as text: no record value becomes a formula. Inside
    // other text of the same workbook it goes in as it is, no apostrophe shown.
    QFETCH(QString, value);
    QFETCH(QString, whole);
    for (const int kind : {L, R}) {
        excelLayer x(kind);
        QVERIFY(x.open(QStringLiteral("[M]\tx [M]\n[a][M]\t[b]=[M]\n[b][M]\t[M][a]")));
        x.search.excel_findAll();
        x.state.replacements.insert(QStringLiteral("[M]"), value);
        x.state.replacements.insert(QStringLiteral("[a]"), QString());
        x.state.replacements.insert(QStringLiteral("[b]"), QStringLiteral("b"));
        x.replaceOnFirstSheet();
        QCOMPARE(x.excel.sheetText(1), (QStringList{whole + "\tx " + value, whole + "\tb=" + value,
                                                    "b" + value + "\t" + whole}));
    }
}

void tst_ExcelBackEnd::findAll()
{
    // Last sheet first, row by row; empty cells give nothing; a sheet whose
    // used area is "A1" gives its one text.
    excelLayer x(R);
    QVERIFY(x.open(QStringLiteral("a\t\tb\n\tc\fonly\fd\n\te")));
    QCOMPARE(x.search.excel_findAll(), (QStringList{"d", "e", "only", "a", "b", "c"}));
    QCOMPARE(x.excel.selectedSheet, x.excel.book()->sheets.first());
    QCOMPARE(QList<int>(std::begin(x.excel.selection), std::end(x.excel.selection)), (QList<int>{1, 1, 2, 3}));

    excelLayer none(R);
    QVERIFY(none.open(QStringLiteral("a")));
    none.excel.hooks.nullMembers.insert(QStringLiteral("Worksheets"));
    QVERIFY(none.search.excel_findAll().isEmpty());
}

void tst_ExcelBackEnd::replaceText()
{
    excelLayer x(L);
    QVERIFY(x.open(QStringLiteral("''''\t'''\t'\ta''b\f''")));
    x.search.excel_replaceText();
    QCOMPARE(x.excel.sheetText(1), QStringList{"\"\"\t\"'\t'\ta\"b"});
    QCOMPARE(x.excel.sheetText(2), QStringList{"\""});
    QCOMPARE(x.excel.selectedSheet, x.excel.book()->sheets.first());
}

// --- the finish

void tst_ExcelBackEnd::currentUser_data()
{
    QTest::addColumn<int>("kind");
    for (const auto &host : allHosts)
        QTest::newRow(host.second) << host.first;
}

void tst_ExcelBackEnd::currentUser()
{
    // Any letter case of "~user" names the current user's field, on every
    // sheet; a field the user lacks stays as written.
    QFETCH(int, kind);
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Bob"));
    excelHost on(f, kind);
    // The result and balance views fill only a list's workbook.
    const QString region = kind == R ? "\f[Totals...]" : kind == B ? "\f[Stock...]" : "";
    on.choose(QStringLiteral("[~user.Name]\t[~USER.Name] x\t[~User.Age]\f[~User.Name]") + region);

    QCOMPARE(on.sheet(1), QStringList{"Bob\tBob x\t[~User.Age]"});
    QCOMPARE(on.sheet(2), QStringList{"Bob"});
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::templateMacro_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("runs");
    for (const auto &host : allHosts) {
        QTest::addRow("%s, setting on", host.second) << host.first << true << (host.first != B);
        QTest::addRow("%s, setting off", host.second) << host.first << false << false;
    }
}

void tst_ExcelBackEnd::templateMacro()
{
    // The macro "veko", then the refresh; never in the balance view, not
    // with the setting off; each run on record with the template's path.
    QFETCH(int, kind);
    QFETCH(bool, setting);
    QFETCH(bool, runs);
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.templateMacroOn = setting;
    logTap log;
    excelHost on(f, kind);
    // The result and balance views run it only at the end of a filled list.
    const QString region = kind == R ? "[Totals...]\t" : kind == B ? "[Stock...]\t" : "";
    const QString path = on.choose(region + "Dear [F3]");

    const QStringList ends = on.calls().filter(QRegularExpression(QStringLiteral("^(Excel\\.Run|Workbook\\.RefreshAll)")));
    QCOMPARE(ends, (runs ? QStringList{"Excel.Run veko", "Workbook.RefreshAll"} : QStringList()));
    QCOMPARE(on.excel.ranMacros, runs ? QStringList{"veko"} : QStringList());
    QCOMPARE(log.lines("macro veko").size(), kind == B ? 0 : 1);
    if (kind != B)
        QVERIFY(log.lines("macro veko").first().endsWith(QDir::toNativeSeparators(path)));
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::show_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("print"); // asked for, where the host has no print
    QTest::newRow("link view") << L << false;
    QTest::newRow("result view") << R << false;
    QTest::newRow("result view, print asked") << R << true;
    QTest::newRow("balance view, print asked") << B << true;
    QTest::newRow("object pane") << S << false;
}

void tst_ExcelBackEnd::show()
{
    // Shown: the recorded columns hidden again, the user's clipboard kept
    // (no region used it), Excel's settings back in order, alerts included,
    // and the workbook active.
    QFETCH(int, kind);
    QFETCH(bool, print);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, kind);
    on.state().hiddenColumns.insert(2, {3, 4});
    QGuiApplication::clipboard()->setText(QStringLiteral("rows"));
    on.choose(QStringLiteral("[F3]\ta\tb\tc\f[F3]\ta\tb\tc"), print);

    const QStringList ends = on.calls().filter(QRegularExpression(
        "^(Excel\\.(ScreenUpdating|EnableEvents|DisplayStatusBar|Visible|DisplayAlerts) true|Workbook\\.Activate)$"));
    QCOMPARE(ends, (QStringList{"Excel.ScreenUpdating true", "Excel.EnableEvents true", "Excel.DisplayStatusBar true",
                                "Excel.Visible true", "Excel.DisplayAlerts true", "Workbook.Activate"}));
    const QList<QSharedPointer<excelSheet>> sheets = on.excel.book()->sheets;
    // The object pane records no columns; the balance view its active sheet's.
    const QSet<int> hidden{3, 4};
    QCOMPARE(sheets.at(0)->hiddenColumns, kind == B ? hidden : QSet<int>());
    QCOMPARE(sheets.at(1)->hiddenColumns, kind == L || kind == R ? hidden : QSet<int>());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rows"));
    QVERIFY(on.calls("Workbook.PrintOut").isEmpty());
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

void tst_ExcelBackEnd::print_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("printer"); // chosen in the print dialog; empty for none
    QTest::addColumn<int>("fromPage");    // 0: all pages
    QTest::addColumn<int>("toPage");
    QTest::addColumn<QStringList>("printing");
    for (const int kind : {L, S}) {
        const char *name = kind == L ? "link view" : "object pane";
        QTest::addRow("%s, no dialog", name) << kind << QString() << 0 << 0 << QStringList{"Workbook.PrintOut"};
        QTest::addRow("%s, all pages on a printer", name)
            << kind << "Office" << 0 << 0 << QStringList{"Excel.ActivePrinter Office", "Workbook.PrintOut"};
        QTest::addRow("%s, pages 2 to 3", name)
            << kind << "Office" << 2 << 3 << QStringList{"Workbook.PrintOut 2,3,1,false,Office"};
        QTest::addRow("%s, pages 2 to 3, no printer", name)
            << kind << QString() << 2 << 3 << QStringList{"Workbook.PrintOut 2,3,1,false"};
    }
}

void tst_ExcelBackEnd::print()
{
    // Printed with the pages and printer only when chosen, then Excel quit:
    // nothing is shown and nothing stays running.
    QFETCH(int, kind);
    QFETCH(QString, printer);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(QStringList, printing);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, kind, true);
    on.choose(QStringLiteral("Dear [F3]"), true);
    // The dialog's choice, as it would have been made before the record came.
    on.state().printerName = printer;
    on.state().printAllPages = fromPage == 0;
    on.state().printFromPage = fromPage ? fromPage : 1;
    on.state().printToPage = toPage ? toPage : 1;
    on.answerAll();

    const QStringList printed = on.calls().filter(QRegularExpression("^(Workbook\\.PrintOut|Excel\\.ActivePrinter)"));
    QCOMPARE(printed, printing);
    QCOMPARE(on.excel.book()->prints, 1);
    QVERIFY(f.list.host.progressTexts.contains(QStringLiteral("Sending to print")));
    QVERIFY(on.excel.quit);
    QCOMPARE(on.calls().last(), QStringLiteral("Excel.Quit"));
    QVERIFY(on.calls("Workbook.Activate").isEmpty());
    QCOMPARE(on.excel.properties.value("Visible"), QVariant(false));
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}


// --- conditional rows

void tst_ExcelBackEnd::deletions_data()
{
    QTest::addColumn<QString>("marker"); // in row 2 of four; the order's note is "Ann", its extra empty
    QTest::addColumn<QStringList>("rows");
    const QString r2 = QStringLiteral("r2 ");
    QTest::newRow("count 2") << "[Del(2)]" << QStringList{"r1\tAnn\t", "r4"};
    QTest::newRow("count -2") << "[Del(-2)]" << QStringList{"r1\tAnn\t", "r4"};
    QTest::newRow("count 0") << "[Del(0)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("no number") << "[Del(abc)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("empty count") << "[Del()]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("blanks around") << "[Del( 3 )]" << QStringList{"r1\tAnn\t"};
    QTest::newRow("holds") << "[Del(F3=Ann?1)]" << QStringList{"r1\tAnn\t", "r3", "r4"};
    QTest::newRow("a missing key") << "[Del(Nope=Ann?1)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("empty expected, empty value") << "[Del(F9=?1)]" << QStringList{"r1\tAnn\t", "r3", "r4"};
    QTest::newRow("another case") << "[Del(F3=ann?1)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("a trailing blank") << "[Del(F3=Ann ?1)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("three pieces") << "[Del(F3=Ann=x?2)]" << QStringList{"r1\tAnn\t", r2, "r3", "r4"};
    QTest::newRow("two = as one") << "[Del(F3==Ann?2)]" << QStringList{"r1\tAnn\t", "r4"};
    QTest::newRow("lower case del") << "[del(2)]" << QStringList{"r1\tAnn\t", "r2 [del(2)]", "r3", "r4"};
}

void tst_ExcelBackEnd::deletions()
{
    // The marker's text always goes; its rows only when its condition holds.
    QFETCH(QString, marker);
    QFETCH(QStringList, rows);
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    excelHost on(f, L);
    on.choose("r1\t[F3]\t[F9]\nr2 " + marker + "\nr3\nr4");

    QCOMPARE(on.sheet(1), rows);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::deletionCycles()
{
    // A marker a formula shows again is searched 19 times on its sheet at
    // most, whether its cycles deleted rows or not.
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, L);
    on.excel.hooks.lockedTexts = QStringList{QStringLiteral("[Del(0)]")};
    on.choose(QStringLiteral("[F3]\nr2 [Del(0)]\nr3\f[Del(0)] x"));

    QCOMPARE(on.calls("Range.Find [Del(0)]").size(), 2 * 19);
    QCOMPARE(on.sheet(1), (QStringList{"Ann", "r2 [Del(0)]", "r3"}));
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::deletionSheets()
{
    // Last sheet first, each with every marker; of several cells with the
    // marker the first behind "A1" decides, and the text goes from all.
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, R);
    on.choose(QStringLiteral("[Totals...]\nr2 [Del(1)]\nr3 [Del(1)]\nr4\fs1\ns2 [Del(1)]"));

    QCOMPARE(on.sheet(1), (QStringList{"[Totals...]", "r3 ", "r4"}));
    QCOMPARE(on.sheet(2), QStringList{"s1"});
    // The sheet of each search for the marker, by the sheet last taken:
    // the second sheet's searches all come before the first's.
    QString sheets;
    QString taken;
    for (const QString &call : on.calls()) {
        if (call.startsWith(QLatin1String("Worksheets.Item ")))
            taken = call.section(QLatin1Char(' '), 1);
        else if (call.startsWith(QLatin1String("Range.Find [Del(1)]")) && !sheets.endsWith(taken))
            sheets += taken;
    }
    QCOMPARE(sheets, QStringLiteral("21"));
    QVERIFY(on.handedOver());
}

// --- one record's values

void tst_ExcelBackEnd::recordFill_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field"); // the order's extra, or the picked customer's name
    QTest::newRow("link view") << L << "F9";
    QTest::newRow("result view") << R << "F5.F7";
    QTest::newRow("balance view") << B << "F5.F7";
}

void tst_ExcelBackEnd::recordFill()
{
    // Every marker of every cell, nested ones too, its value everywhere; a
    // sheet without "[" untouched.
    QFETCH(int, kind);
    QFETCH(QString, field);
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("Ann"), QStringLiteral("Bob")));
    QVERIFY(f.list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")}, {{1, QStringLiteral("Bob")}}));
    excelHost on(f, kind);
    on.host.recId = 2;
    // The result and balance views fill a record only for the customer
    // their filter picked (request 18), after a list's region.
    on.host.mainFilter = {{5, QStringLiteral("1")}};
    const QString region = kind == R ? "\f[Totals...]" : kind == B ? "\f[Stock...]" : "";
    on.choose(QStringLiteral("[%1] and [%1]\t[a[%1]\t[open [%1]\nx [%1]\fplain text").arg(field) + region);

    QCOMPARE(on.sheet(1), (QStringList{"Bob and Bob\t[aBob\t[open Bob", "x Bob"}));
    QCOMPARE(on.sheet(2), QStringList{"plain text"});
    QVERIFY(on.calls("Range.Replace [plain").isEmpty());
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::recordFillKeepsFormulasText()
{
    // A record's value with a formula's sign: text where it fills its cell
    // alone (an empty marker beside it counts for nothing), as it is inside
    // other text.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    const QString formula = QStringLiteral("=cmd|' /c calc'!A0");
    QVERIFY(addOrder(f, QString(), formula));
    excelHost on(f, L);
    on.host.recId = 2;
    on.choose(QStringLiteral("[F9]\tx [F9]\n[F3][F9]\ty[F3] [F9]"));
    QCOMPARE(on.sheet(1), (QStringList{"'" + formula + "\tx " + formula, "'" + formula + "\ty " + formula}));
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::recordProgress()
{
    // Two sheets of three texts and a picture each: fields 1 to 8 of 8; a
    // long value in pieces; a picture only in the first cell of its marker.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    f.list.project.addField(f.orders, Enums::FT_String, 10);
    QVERIFY(f.build());
    const QString longValue(256, QLatin1Char('x'));
    QVERIFY(f.list.insertRows(DocumentFixture::Orders,
                              {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9"), QStringLiteral("f10")},
                              {{2, QStringLiteral("logo.png"), longValue, QStringLiteral("z")}}));
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red));
    f.list.host.resources.insert(QStringLiteral("logo.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
    excelHost on(f, L);
    on.host.recId = 2;
    on.choose(QStringLiteral("[F3]\t[F9]\t[F10]!\n[Image(F3)]\t[Image(F3)]\f[F3]\t[F9]\t[F10]?\n[Image(F3)]"));

    QCOMPARE(on.sheet(1), (QStringList{"logo.png\t" + longValue + "\tz!", "\t[Image(F3)]"}));
    QCOMPARE(on.excel.book()->sheets.at(0)->pictures.size(), 1);
    QCOMPARE(on.excel.book()->sheets.at(1)->pictures.size(), 1);
    on.engine().documentProgressTimeout();
    QCOMPARE(f.list.host.progressTexts.last(), QStringLiteral("Creating document (field 8 of 8)"));
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::recordFiles()
{
    // Record files through the one resolver: a text's text (up to a zero
    // byte), a document's marker kept; a project picture whose file is
    // missing keeps its cell and marker.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    f.list.project.addField(f.orders, Enums::FT_String, 10);
    QVERIFY(f.build());
    QVERIFY(f.list.insertRows(DocumentFixture::Orders,
                              {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9"), QStringLiteral("f10")},
                              {{2, QStringLiteral("a.txt"), QStringLiteral("a.doc"), QStringLiteral("gone.png")}}));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("a.txt"), QByteArray("Text\0rest", 9)));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("a.doc"), "Doc"));
    f.list.host.resources.insert(QStringLiteral("gone.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("gone.png")));
    excelHost on(f, L);
    on.host.recId = 2;
    on.choose(QStringLiteral("[File(F3)] x\t[File(F9)]\t[Image(F10)] y"));

    QCOMPARE(on.sheet(1), QStringList{"Text x\t[File(F9)]\t[Image(F10)] y"});
    QVERIFY(on.excel.book()->sheets.first()->pictures.isEmpty());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::programPicture()
{
    // A file marker's "../pic/a.PNG" is a picture below the program folder.
    DocumentFixture f;
    QVERIFY(f.build());
    const QString folder = QDir(programFolder()).filePath(QStringLiteral("pic"));
    QVERIFY(QDir().mkpath(folder));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("a.PNG")), "PNG"));
    QVERIFY(f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f3")},
                              {{2, QStringLiteral("../pic/a.PNG")}}));
    excelHost on(f, L);
    on.host.recId = 2;
    on.choose(QStringLiteral("x\t[File(F3)]"));

    QCOMPARE(on.sheet(1), QStringList{"x\t"});
    const QStringList pictures = on.excel.book()->sheets.first()->pictures;
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(QFileInfo(pictures.first()).canonicalFilePath(),
             QFileInfo(QDir(folder).filePath(QStringLiteral("a.PNG"))).canonicalFilePath());
    QFile::remove(QDir(folder).filePath(QStringLiteral("a.PNG")));
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::recordDigit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("link view") << L << "7";
    QTest::newRow("result view") << R << "'7";
    QTest::newRow("balance view") << B << "'7";
}

void tst_ExcelBackEnd::recordDigit()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    DocumentFixture f;
    QVERIFY(f.build());
    QVERIFY(f.list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")}, {{1, QStringLiteral("AB7x")}}));
    QVERIFY(f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f5")},
                              {{2, QStringLiteral("AB7x"), 1}}));
    excelHost on(f, kind);
    on.host.recId = 2;
    on.host.mainFilter = {{5, QStringLiteral("1")}};
    const QString field = kind == L ? "F3" : "F5.F7";
    const QString region = kind == R ? "\f[Totals...]" : kind == B ? "\f[Stock...]" : "";
    on.choose(QStringLiteral("[3(%1)]").arg(field) + region);

    QCOMPARE(on.sheet(1), QStringList{expected});
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::paneMaps()
{
    // The object pane writes its maps on every sheet: texts, a project
    // picture, a record file's text.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("logo.png"), QStringLiteral("a.txt")));
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red));
    f.list.host.resources.insert(QStringLiteral("logo.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("a.txt"), "Text"));
    excelHost on(f, S);
    on.host.recId = 2;
    on.choose(QStringLiteral("[F3]\t[File(F9)]\n[Image(F3)]\f[F3] two\t[File(F9)]\t[Image(F3)]"));

    QCOMPARE(on.sheet(1), (QStringList{"logo.png\tText", ""}));
    QCOMPARE(on.sheet(2), QStringList{"logo.png two\tText\t"});
    QCOMPARE(on.excel.book()->sheets.at(0)->pictures.size(), 1);
    QCOMPARE(on.excel.book()->sheets.at(1)->pictures.size(), 1);
    QCOMPARE(on.calls("Worksheet.Pictures").size(), 4);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::paneWithoutPictures()
{
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, S);
    on.excel.hooks.nullMembers.insert(QStringLiteral("Pictures"));
    on.choose(QStringLiteral("[F3]"));

    QVERIFY(on.excel.quit);
    QVERIFY(!on.shown());
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

void tst_ExcelBackEnd::paneBarcode()
{
    // A barcode's picture by its full path, unchanged; the file is gone at the end.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("4006381333931")));
    excelHost on(f, S);
    on.host.recId = 2;
    on.choose(QStringLiteral("Code\t[Barcode(F3)]"));

    QCOMPARE(on.sheet(1), QStringList{"Code\t"});
    const QStringList pictures = on.excel.book()->sheets.first()->pictures;
    QCOMPARE(pictures.size(), 1);
    QVERIFY(QFileInfo(pictures.first()).isAbsolute());
    QVERIFY(pictures.first().startsWith(QDir::toNativeSeparators(TemplateImages::barcodeFolder())));
    QVERIFY(!QFile::exists(pictures.first()));
    QVERIFY(on.handedOver());
}

// --- the final pass

void tst_ExcelBackEnd::finalPass_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");   // 10 number, 11 date, 3 text; 0: no filter
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected"); // the cell "[F<field>.1]|[F<field>.2]|[F<field>]"
    QTest::addColumn<int>("selections");   // "Excel.Selection" takes of the pass
    for (const int kind : {L, R, B}) {
        const char *name = kind == L ? "link view" : kind == R ? "result view" : "balance view";
        QTest::addRow("%s, one number", name) << kind << 10 << "10" << "10||[F10]" << 2;
        QTest::addRow("%s, a number and ;", name) << kind << 10 << "10;" << "10||[F10]" << 2;
        // The balance view passes the sheets by when no marker was made.
        const int none = kind == B ? 0 : 2;
        QTest::addRow("%s, three parts", name) << kind << 10 << "1;2;3" << "[F10.1]|[F10.2]|[F10]" << none;
        QTest::addRow("%s, a date of four parts", name) << kind << 11 << "a;b;5;1" << "a|b|[F11]" << 2;
        QTest::addRow("%s, a date of two parts", name) << kind << 11 << "a;b" << "[F11.1]|[F11.2]|[F11]" << none;
        QTest::addRow("%s, a text", name) << kind << 3 << "x" << "[F3.1]|[F3.2]|x" << 2;
        QTest::addRow("%s, no filter", name) << kind << 0 << "" << "[F3.1]|[F3.2]|[F3]" << none;
    }
}

void tst_ExcelBackEnd::finalPass()
{
    // The filter values as markers on every sheet, the end at once without
    // a link filter.
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QFETCH(int, selections);
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_Number, 10);
    f.list.project.addField(f.orders, Enums::FT_Date, 11);
    QVERIFY(f.build());
    excelHost on(f, kind);
    if (field)
        on.host.listFilter = {{field, filter}};
    const int shown = field ? field : 3;
    const QString cell = QStringLiteral("[F%1.1]|[F%1.2]|[F%1]").arg(shown);
    const QString region = kind == L ? "[Sales...]" : kind == R ? "[Totals...]" : "[Stock...]";
    on.choose(cell + "\f" + region + " " + cell);

    QCOMPARE(on.sheet(1), QStringList{expected});
    QCOMPARE(on.sheet(2), QStringList{region + " " + expected});
    QVERIFY(on.requests(Enums::RC_DocRecords).isEmpty());
    // The pass's own selections: those no active cell is asked of.
    const QStringList calls = on.calls();
    int passSelections = 0;
    for (int i = 0; i < calls.size(); ++i)
        if (calls.at(i) == QLatin1String("Excel.Selection") && calls.value(i + 1) != QLatin1String("Excel.ActiveCell"))
            ++passSelections;
    QCOMPARE(passSelections, selections);
    QCOMPARE(on.calls("Worksheet.UsedRange").size(), kind == R ? 2 : 0);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::finalPassBothPanels()
{
    // A field both panels hold a value for takes the first panel's.
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, L);
    on.host.mainFilter = {{3, QStringLiteral("first")}};
    on.host.listFilter = {{3, QStringLiteral("second")}};
    on.choose(QStringLiteral("[Sales...]\t[F3]"));

    QCOMPARE(on.sheet(1), QStringList{"[Sales...]\tfirst"});
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::finalPassReportDate_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("by date") << 2 << "1.2.2024|[Start]|[End]";
    QTest::newRow("by period") << 3 << "[Date]|1.1.2024|31.1.2024";
}

void tst_ExcelBackEnd::finalPassReportDate()
{
    // In English the result view's report date is [Date], its period
    // [Start] and [End].
    QFETCH(int, resultType);
    QFETCH(QString, expected);
    DocumentFixture f;
    QVERIFY(f.build());
    auto *form = dynamic_cast<omFormRes *>(f.result);
    QVERIFY(form);
    form->resultType = resultType;
    excelHost on(f, R);
    on.host.reportDate = QStringLiteral("1.2.2024");
    on.host.reportPeriod = QStringList{QStringLiteral("1.1.2024"), QStringLiteral("31.1.2024")};
    on.choose(QStringLiteral("[Totals...]\t[Date]|[Start]|[End]"));

    QCOMPARE(on.sheet(1), QStringList{"[Totals...]\t" + expected});
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::finalPassLinkedRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("remote");
    for (const bool remote : {false, true}) {
        const char *road = remote ? "remote" : "local";
        QTest::addRow("link view, %s", road) << L << remote;
        QTest::addRow("result view, %s", road) << R << remote;
        QTest::addRow("balance view, %s", road) << B << remote;
    }
}

void tst_ExcelBackEnd::finalPassLinkedRecords()
{
    // A link filter asks for its record (18), whose values fill the
    // workbook before the closing steps, which run once; an empty link
    // filter empties its markers and still asks for record 0.
    QFETCH(int, kind);
    QFETCH(bool, remote);
    DocumentFixture f;
    QVERIFY(f.build());
    QVERIFY(f.list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")}, {{1, QStringLiteral("Bob")}}));
    excelHost on(f, kind, remote);
    on.host.mainFilter = {{5, QStringLiteral("1")}};
    const QString region = kind == L ? "[Sales...]" : kind == R ? "[Totals...]" : "[Stock...]";
    on.choose(region + "\t[F5.F7]\t''q''");
    on.answerAll();

    const QStringList asked = on.requests(Enums::RC_DocRecords);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().startsWith(QLatin1String("20||;1||;")));
    QCOMPARE(on.sheet(1), QStringList{region + "\tBob\t" + (kind == L ? "\"q\"" : "''q''")});
    QCOMPARE(on.calls("Excel.Visible true").size(), 1);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());

    DocumentFixture g;
    QVERIFY(g.build());
    excelHost empty(g, kind, remote);
    empty.host.mainFilter = {{5, QString()}};
    empty.choose(region + "\t[F5.F7]");
    empty.answerAll();
    const QStringList zero = empty.requests(Enums::RC_DocRecords);
    QCOMPARE(zero.size(), 1);
    QVERIFY(zero.first().startsWith(QLatin1String("20||;0||;")));
    QCOMPARE(empty.sheet(1), QStringList{region + "\t"});
    QVERIFY(empty.handedOver());
}

// --- list regions

namespace {
// The balance card's header and two rows, the rows of the Stock region.
const QList<QStringList> twoCardRows{{"A", "B"}, {"a0", "b0"}, {"a1", "b1"}};
} // namespace

void tst_ExcelBackEnd::regionBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("card"); // the card's header, then its rows
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QString>("before"); // the clipboard's text before the document
    const QString block = QStringLiteral("h1\nh2\nh3\nh4\n[Stock...]\n[A]\tx\nm\tn\n[B]\ty\n[...Stock]\nEnd");
    // Rows 5 to 7 for the first record, 8 to 10 for the second.
    QTest::newRow("two records") << block << twoCardRows
                                 << QStringList{"h1", "h2", "h3", "h4", "a0\tx", "m\tn", "b0\ty", "a1\tx", "m\tn", "b1\ty", "End"}
                                 << QString();
    QTest::newRow("no record: the block goes")
        << block << QList<QStringList>{{"A", "B"}} << QStringList{"h1", "h2", "h3", "h4", "End"} << QString();
    // The view leaves the clipboard as it was; its text is no block to check.
    QTest::newRow("no record, another program's text on the clipboard")
        << block << QList<QStringList>{{"A", "B"}} << QStringList{"h1", "h2", "h3", "h4", "End"}
        << QStringLiteral("copied in another program");
    QTest::newRow("no table text: the block stays")
        << block << QList<QStringList>() << QStringList{"h1", "h2", "h3", "h4", "[A]\tx", "m\tn", "[B]\ty", "End"}
        << QString();
    QTest::newRow("the end marker right below: dropped")
        << "h\n[Stock...]\n[...Stock]\n[A]" << twoCardRows << QStringList{"h", "[A]"} << QString();
    QTest::newRow("the end marker above: dropped")
        << "h\n[...Stock]\n[Stock...]\n[A]" << twoCardRows << QStringList{"h", "[A]"} << QString();
    // Searched second, the begin marker's row goes all the same.
    QTest::newRow("no end marker") << "h\n[Stock...]\n[A]\nEnd" << twoCardRows << QStringList{"h", "[A]", "End"}
                                   << QString();
}

void tst_ExcelBackEnd::regionBlocks()
{
    // The balance view's region: one block per card row below the header,
    // filled with that row's cells, the marker rows gone; no request.
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, card);
    QFETCH(QStringList, result);
    QFETCH(QString, before);
    ClipboardKeeper keeper;
    QGuiApplication::clipboard()->setText(before);
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, B);
    on.host.cardTexts = card;
    on.choose(text);

    QCOMPARE(on.sheet(1), result);
    for (const int code : {Enums::RC_DocList, Enums::RC_DocRecord, Enums::RC_DocRecords})
        QVERIFY(on.requests(code).isEmpty());
    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::regionHiddenColumns()
{
    // Columns 1 to 99 the template hides are visible while the blocks go
    // in, column 100 is left alone; at the end all are hidden again, those
    // of the first of two regions too.
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, B);
    on.host.cardTexts = twoCardRows;
    on.excel.templateHiddenColumns = {2, 99, 100};
    QList<QSet<int>> seen; // at each insertion
    on.excel.hooks.onPaste = [&on, &seen] { seen << on.excel.book()->sheets.first()->hiddenColumns; };
    on.choose(QStringLiteral("top\n[Stock...]\n[A]\n[...Stock]\n[Stock...]\n[B]\n[...Stock]"));

    QCOMPARE(seen.size(), 4);
    for (const QSet<int> &hidden : qAsConst(seen))
        QCOMPARE(hidden, QSet<int>{100});
    QCOMPARE(on.sheet(1), (QStringList{"top", "a0", "a1", "b0", "b1"}));
    QCOMPARE(on.excel.book()->sheets.first()->hiddenColumns, (QSet<int>{2, 99, 100}));
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::regionClipboard_data()
{
    QTest::addColumn<int>("drift"); // characters the other program's text differs by
    QTest::addColumn<bool>("kept");
    QTest::newRow("one more") << 1 << true;
    QTest::newRow("two fewer") << -2 << true;
    QTest::newRow("three more") << 3 << false;
}

void tst_ExcelBackEnd::regionClipboard()
{
    // Another program writes the clipboard after the last insertion: the
    // fill pass's look at it passes within 2 characters; beyond, Excel is
    // quit unsaved and the user told, nothing more done.
    QFETCH(int, drift);
    QFETCH(bool, kept);
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, B);
    on.host.cardTexts = twoCardRows;
    const QString block = QStringLiteral("[A]\t[B]"); // the copied row's text, without its line end
    on.excel.hooks.intrudeAfterPaste = 2;
    on.excel.hooks.intruderText = QString(block.size() + drift, QLatin1Char('x'));
    on.choose(QStringLiteral("h\n[Stock...]\n") + block + QStringLiteral("\n[...Stock]"));

    if (kept) {
        QCOMPARE(on.sheet(1), (QStringList{"h", "a0\tb0", "a1\tb1"}));
        QVERIFY(f.list.host.messages.isEmpty());
        QVERIFY(on.shown());
    } else {
        QCOMPARE(f.list.host.messages,
                 QStringList{"Creation of the document interrupted: clipboard operation was performed."});
        QVERIFY(on.excel.quit);
        QVERIFY(!f.list.host.progressShown);
    }
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::regionDebugLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("records"); // blocks, and rows of the list or card
    QTest::addColumn<int>("copy");    // the other program writes after the engine's copy of this number
    QTest::addColumn<bool>("logging");
    QTest::addColumn<QStringList>("lines"); // the debug lines of the failed check
    // The block "[F3]\tx" is 6 characters, the other program's text 9.
    QTest::newRow("link view, region pass")
        << L << 2 << 2 << true << QStringList{"vfl::pMOList CLIPBOARD CORRUPTED 9/6/9"};
    QTest::newRow("link view, region pass, no debug logging") << L << 2 << 2 << false << QStringList();
    QTest::newRow("result view, region pass") << R << 2 << 2 << true << QStringList();
    QTest::newRow("balance view, region pass") << B << 2 << 2 << true << QStringList();
    // The fill pass's copy follows the one copy of one record.
    QTest::newRow("link view, fill pass") << L << 1 << 2 << true << QStringList{"vfl::pMList CLIPBOARD CORRUPTED 9/6"};
    QTest::newRow("result view, fill pass") << R << 1 << 2 << true << QStringList();
    QTest::newRow("balance view, fill pass") << B << 1 << 2 << true << QStringList();
}

void tst_ExcelBackEnd::regionDebugLines()
{
    // Another program writes the clipboard after a block is copied: the
    // document is given up in every host, and the link view writes its
    // debug line while debug logging is on.
    QFETCH(int, kind);
    QFETCH(int, records);
    QFETCH(int, copy);
    QFETCH(bool, logging);
    QFETCH(QStringList, lines);
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.forms.insert(f.result->id, f.result);
    f.list.host.logOn = logging;
    logTap log;
    excelHost on(f, kind);
    on.host.totalRecords = records;
    on.host.cardTexts = {{"F3"}};
    for (int i = 0; i < records; ++i)
        on.host.cardTexts << QStringList{QStringLiteral("Ann")};
    otherProgram other(on.automation, copy, QStringLiteral("xxxxxxxxx"));
    const QString name = excelHost::formOf(f, kind)->name;
    on.choose(QStringLiteral("h\n[%1...]\n[F3]\tx\n[...%1]\nEnd").arg(name));

    QVERIFY(other.written);
    QCOMPARE(f.list.host.messages,
             QStringList{"Creation of the document interrupted: clipboard operation was performed."});
    QVERIFY(on.excel.quit);
    QVERIFY(!on.shown());
    QStringList written;
    for (const QString &line : log.lines(QStringLiteral("CLIPBOARD CORRUPTED")))
        written << line.mid(line.indexOf(QLatin1String("vfl::")));
    QCOMPARE(written, lines);
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::linkFillEvents()
{
    // The link view's fill pass lets events run before records 0, 100 and
    // 200 of 250, and not in between.
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    QList<QVariantList> orders;
    for (int id = 2; id <= 250; ++id)
        orders << QVariantList{id, QStringLiteral("o%1").arg(id)};
    QVERIFY(f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f3")}, orders));
    excelHost on(f, L);
    on.host.totalRecords = 250;
    documentTimings::current().waiter = [](int) {};
    // An event that comes back each time events run: the records filled by then.
    QList<int> filledAtEvents;
    QTimer events;
    events.setInterval(0);
    QObject::connect(&events, &QTimer::timeout, [&on, &filledAtEvents] {
        const QStringList left = on.state().listValues.value(QStringLiteral("[F3]"));
        if (!left.isEmpty())
            filledAtEvents << 250 - left.size();
    });
    events.start();
    on.choose(QStringLiteral("h\n[Sales...]\n[F3]\n[...Sales]\nEnd"));
    events.stop();
    documentTimings::current().waiter = nullptr;

    QCOMPARE(filledAtEvents, (QList<int>{0, 100, 200}));
    const QStringList sheet = on.sheet(1);
    QCOMPARE(sheet.size(), 252);
    QCOMPARE(sheet.at(1), QStringLiteral("Ann"));
    QCOMPARE(sheet.at(250), QStringLiteral("o250"));
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::resultRegionRows_data()
{
    QTest::addColumn<int>("records");  // blocks (the list's entries)
    QTest::addColumn<int>("rowTotal"); // the list's counter; below 0 as records
    QTest::addColumn<bool>("emptied"); // another program empties the clipboard after the last insertion
    QTest::addColumn<bool>("back");    // and the block's text is back for the second read
    QTest::addColumn<bool>("asked");   // the rows asked for (29)
    QTest::addColumn<int>("waits");    // waits of 50 ms
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sheet");
    const QStringList filled{"h", "Ann\tx", "End"};
    const QStringList unfilled{"h", "[F3]\tx", "End"};
    // 50 ms after each copy, before the block's text is read, and before the fill pass's check.
    QTest::newRow("rows asked") << 1 << -1 << false << false << true << 3 << QStringList() << filled;
    QTest::newRow("the counter at 0: nothing asked") << 1 << 0 << false << false << false << 2 << QStringList()
                                                     << unfilled;
    QTest::newRow("empty, the text back 50 ms later")
        << 1 << -1 << true << true << true << 4 << QStringList() << filled;
    QTest::newRow("empty twice") << 1 << -1 << true << false << false << 3
                                 << QStringList{"!!! bufferPlain.isEmpty()"} << unfilled;
    QTest::newRow("more entries than rows")
        << 2 << -1 << false << false << true << 4 << QStringList{"vfr::excel_pasteMainList 2/1"}
        << QStringList{"h", "Ann\tx", "[F3]\tx", "End"};
}

void tst_ExcelBackEnd::resultRegionRows()
{
    // The result view's region pass asks for the rows only when its list's
    // counter is not 0; an empty clipboard is read once more after 50 ms.
    QFETCH(int, records);
    QFETCH(int, rowTotal);
    QFETCH(bool, emptied);
    QFETCH(bool, back);
    QFETCH(bool, asked);
    QFETCH(int, waits);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sheet);
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.forms.insert(f.result->id, f.result); // the rows are the report's
    f.list.host.logOn = true;
    logTap log;
    excelHost on(f, R);
    on.host.totalRecords = records;
    on.host.rowTotal = rowTotal;
    if (emptied) {
        on.excel.hooks.intrudeAfterPaste = records;
        on.excel.hooks.intruderText = QString();
    }
    documentTimings::current().afterCopy = 50;
    int fifties = 0;
    // The third wait of 50 ms comes before the second read.
    documentTimings::current().waiter = [&fifties, &on, back](int ms) {
        if (ms == 50 && ++fifties == 3 && back)
            QGuiApplication::clipboard()->setText(on.excel.copiedText);
    };
    on.choose(QStringLiteral("h\n[Totals...]\n[F3]\tx\n[...Totals]\nEnd"));
    documentTimings::current().waiter = nullptr;

    QCOMPARE(on.requests(Enums::RC_ResultDoc).size(), asked ? 1 : 0);
    QCOMPARE(fifties, waits);
    QStringList written;
    for (const QString &line : log.lines(QString()))
        if (line.contains(QLatin1String("vfr::excel_pasteMainList")) || line.contains(QLatin1String("!!! ")))
            written << line.mid(line.indexOf(QRegularExpression(QStringLiteral("vfr::|!!! "))));
    QCOMPARE(written, lines);
    QCOMPARE(on.sheet(1), sheet);
    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::resultPostCalcFields()
{
    // A block naming a post-calculation, which the field map lacks: the
    // rows request carries the fields of the map that the form's
    // post-calculations refer to, each once, and nothing for a reference
    // that is no field.
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    auto *form = static_cast<omFormRes *>(f.result);
    const QList<QPair<QString, QString>> calcs{{"Calc", "[F5.F7]+1"}, {"Calc2", "[F5.F7]*[Calc]"}};
    for (const auto &calc : calcs) {
        omFormResPostCalc::Ptr post(new omFormResPostCalc);
        post->id = form->postCalcs.size() + 1;
        post->name = calc.first;
        post->formula = calc.second;
        form->postCalcs << post;
    }
    f.list.host.forms.insert(form->id, form);
    excelHost on(f, R);
    on.host.totalRecords = 1;
    on.choose(QStringLiteral("h\n[Totals...]\n[F3]\t[Calc2]\n[...Totals]\nEnd"));

    const QStringList asked = on.requests(Enums::RC_ResultDoc);
    QCOMPARE(asked.size(), 1);
    const QStringList names = asked.first().split(Str::sepParts()).value(3).split(Str::sepList());
    QCOMPARE(names.count(QStringLiteral("F5.F7")), 1);
    QCOMPARE(names.count(QStringLiteral("F3")), 1);
    QCOMPARE(names.count(QStringLiteral("Calc")), 1);
    QCOMPARE(names.count(QStringLiteral("Calc2")), 1);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::totals_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("total"); // the list's total of [total.Sum], # for the group separator
    QTest::addColumn<bool>("zero");     // an empty total is "0" (the result view)
    QTest::addColumn<QString>("value"); // # for the function's text of the total without separators
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the total, grouped") << "[total.Sum]" << "1#234,50" << false << "1234,50" << true;
    QTest::newRow("an empty total, link view") << "[total.Sum]" << "" << false << "" << true;
    QTest::newRow("an empty total, result view") << "[total.Sum]" << "" << true << "0" << true;
    QTest::newRow("in words") << "[NumW(total.Sum)]" << "1#234" << false << "#" << true;
    QTest::newRow("in words, empty") << "[NumW(total.Sum)]" << "" << true << "#" << true;
    QTest::newRow("a field in words") << "[NumW(Sum)]" << "5" << false << "" << false;
    QTest::newRow("a condition") << "[NumW(total.Sum?1)]" << "5" << false << "" << false;
}

void tst_ExcelBackEnd::totals()
{
    QFETCH(QString, marker);
    QFETCH(QString, total);
    QFETCH(bool, zero);
    QFETCH(QString, value);
    QFETCH(bool, replaced);
    TextFunc words;
    const QString separator = QStringLiteral(" ");
    const QString shown = QString(total).replace(QLatin1Char('#'), separator);
    const QString plain = QString(total).remove(QLatin1Char('#'));
    const QHash<QString, QString> out =
        excelTotals::replacements({{QStringLiteral("[total.Sum]"), shown}}, {marker}, words, separator, zero);

    QCOMPARE(out.contains(marker), replaced);
    if (!replaced)
        return;
    QString expected = value;
    if (value == QLatin1String("#")) {
        const NumberFunction function = words.functionTable().value(QStringLiteral("NumW("));
        expected = words.formatNumber(function.code, function.language, plain, function.capital);
        QVERIFY(plain.isEmpty() || !expected.isEmpty());
    }
    QCOMPARE(out.value(marker), expected);
}

void tst_ExcelBackEnd::childRegions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<int>("lists"); // child lists asked for (17)
    // In the form's order, whatever the workbook's.
    // (A marker in row 1 is never deleted: each template begins with "h".)
    QTest::newRow("two entries") << "h\n[Items...]\n[F3]!\n[...Items]\nmid\n[Orders...]\n[F3]\n[...Orders]\nEnd"
                                 << QStringList{"h", "pen!", "ink!", "mid", "pen", "ink", "End"} << 2;
    QTest::newRow("a second region of one entry")
        << "h\n[Orders...]\n[F3]\n[...Orders]\nmid\n[Orders...]\n[F3]:\n[...Orders]"
        << QStringList{"h", "pen", "ink", "mid", "pen:", "ink:"} << 2;
    QTest::newRow("a block naming no child field: kept")
        << "h\n[Orders...]\nplain\n[...Orders]\nEnd" << QStringList{"h", "plain", "End"} << 0;
    QTest::newRow("adjacent markers: dropped")
        << "h\n[Orders...]\n[...Orders]\nEnd" << QStringList{"h", "End"} << 0;
}

void tst_ExcelBackEnd::childRegions()
{
    // The link view's child regions, one after another, each block filled
    // once per child row from answer 17; then the record is asked for.
    QFETCH(QString, text);
    QFETCH(QStringList, result);
    QFETCH(int, lists);
    ClipboardKeeper keeper;
    DocumentFixture f;
    omForm *form = customersWithOrders(f, {QStringLiteral("Orders"), QStringLiteral("Items")});
    QVERIFY(form);
    excelHost on(f, L, false, f.list.host.objects.value(20), form);
    on.host.recId = 1;
    on.host.sublists = {DocumentFixture::Orders};
    on.choose(text);

    QCOMPARE(on.sheet(1), result);
    QCOMPARE(on.requests(Enums::RC_DocSubList).size(), lists);
    QCOMPARE(on.requests(Enums::RC_DocRecord).size(), 1);
    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::childClipboard_data()
{
    QTest::addColumn<int>("drift"); // characters the other program's text differs by from the block's
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two more") << 2 << QStringList();
    // The block "[F3]\tx" is 6 characters.
    QTest::newRow("three more") << 3 << QStringList{"vfl::pCList CLIPBOARD CORRUPTED 9/6/9"};
}

void tst_ExcelBackEnd::childClipboard()
{
    // The child pass looks at the clipboard once, after its copies: within
    // 2 characters of the block it fills; beyond, the debug line and the
    // document given up, the record never asked for.
    QFETCH(int, drift);
    QFETCH(QStringList, lines);
    ClipboardKeeper keeper;
    DocumentFixture f;
    omForm *form = customersWithOrders(f, {QStringLiteral("Orders")});
    QVERIFY(form);
    f.list.host.logOn = true;
    logTap log;
    excelHost on(f, L, false, f.list.host.objects.value(20), form);
    on.host.recId = 1;
    on.host.sublists = {DocumentFixture::Orders};
    // Ann's two orders: the block copied once to find its fields, twice
    // inserted, then once more for the look, which finds the block's text
    // and more.
    otherProgram other(on.automation, 4, QStringLiteral("[F3]\tx") + QString(drift, QLatin1Char('y')));
    on.choose(QStringLiteral("h\n[Orders...]\n[F3]\tx\n[...Orders]\nEnd"));

    QVERIFY(other.written);
    QStringList written;
    for (const QString &line : log.lines(QStringLiteral("CLIPBOARD CORRUPTED")))
        written << line.mid(line.indexOf(QLatin1String("vfl::")));
    QCOMPARE(written, lines);
    if (lines.isEmpty()) {
        QCOMPARE(on.sheet(1), (QStringList{"h", "pen\tx", "ink\tx", "End"}));
        QCOMPARE(on.requests(Enums::RC_DocRecord).size(), 1);
        QVERIFY(f.list.host.messages.isEmpty());
        QVERIFY(on.shown());
    } else {
        QCOMPARE(f.list.host.messages,
                 QStringList{"Creation of the document interrupted: clipboard operation was performed."});
        QVERIFY(on.requests(Enums::RC_DocRecord).isEmpty());
        QVERIFY(on.excel.quit);
    }
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::linkRegion_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

void tst_ExcelBackEnd::linkRegion()
{
    // The link view's region: its rows asked for with the block's columns
    // only (16), one filled block per order, then the final pass once.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    DocumentFixture f;
    QVERIFY(f.build());
    excelHost on(f, L, remote);
    on.host.totalRecords = 1;
    on.choose(QStringLiteral("h\n[Sales...]\n[F3]\tx\n[...Sales]\nEnd"));
    on.answerAll();

    const QStringList lists = on.requests(Enums::RC_DocList);
    QCOMPARE(lists.size(), 1);
    QVERIFY(lists.first().contains(QLatin1String("12||+3")));
    QVERIFY(!lists.first().contains(QLatin1String("20||+7")));
    QCOMPARE(on.sheet(1), (QStringList{"h", "Ann\tx", "End"}));
    QCOMPARE(on.calls("Excel.Visible true").size(), 1);
    QVERIFY(on.shown());
    QVERIFY(on.handedOver());
}

void tst_ExcelBackEnd::paneOrder()
{
    // The object pane's end in its order: the record's maps, the quotes,
    // the wrap formats, the user's markers, the deletions, the macro, then
    // shown.
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
    excelHost on(f, S);
    on.choose(QStringLiteral("[F3] ''q''\t[~User.Name]\nx [Del(1)]\nkeep"));

    QCOMPARE(on.sheet(1), (QStringList{"Ann \"q\"\tIvan", "keep"}));
    const QStringList calls = on.calls();
    const auto first = [&calls](const QString &pattern) {
        return calls.indexOf(QRegularExpression(QRegularExpression::escape(pattern) + QStringLiteral(".*")));
    };
    const QList<int> order{first("Range.Replace [F3]"), first("Range.Replace '',\""), first("FindFormat.WrapText"),
                           first("Range.Replace [~~User.Name]"), first("Range.Find [Del(1)]"), first("Excel.Run veko"),
                           first("Excel.Visible true")};
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY2(order.at(i) >= 0, qPrintable(QString::number(i)));
        if (i > 0)
            QVERIFY2(order.at(i - 1) < order.at(i), qPrintable(QString::number(i)));
    }
    QVERIFY(on.handedOver());
}

// --- the real views

void tst_ExcelBackEnd::resultViewDocument()
{
    // The real result view on the real engine and the fake Excel: a
    // workbook without the form's region is shown at once, only its
    // ellipses changed, without the macro.
    documentMakers::current().makeExport = &documentDriver::make;
    ResultListFixture x;
    QVERIFY(x.addCustomers(10, 97));
    fakeAutomation automation;
    fakeExcel excel(automation);
    excel.macros = QStringList{QStringLiteral("veko")};
    {
        ResultViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        const QString folder = QDir(x.f.project.folder()).filePath(x.form->fullName());
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("Report.xltx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString::fromUtf16(u"Report\u2026\t[Name]").toUtf8());
        file.close();

        emit road.list.ExportToOffice(QStringLiteral("Report.xltx"), false);

        QCOMPARE(excel.books.size(), 1);
        QCOMPARE(excel.sheetText(1), QStringList{"Report...\t[Name]"});
        QCOMPARE(x.f.host.questionsAsked, 0);
        QVERIFY(excel.ranMacros.isEmpty());
        QCOMPARE(excel.properties.value("Visible"), QVariant(true));
        QVERIFY(!excel.quit);
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelBackEnd::resultViewRegion_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

void tst_ExcelBackEnd::resultViewRegion()
{
    // The real result view: a three-row block, one per report row from
    // answer 29 in row order, the marker rows gone, the total behind them.
    QFETCH(bool, remote);
    documentMakers::current().makeExport = &documentDriver::make;
    ClipboardKeeper keeper;
    ResultListFixture x;
    fakeAutomation automation;
    fakeExcel excel(automation);
    {
        ResultViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        const QString folder = QDir(x.f.project.folder()).filePath(x.form->fullName());
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("Report.xltx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Head\n[Report...]\n[Name]\tn\n[Total]\tt\n-\t-\n[...Report]\nAll\t[total.Total]");
        file.close();
        const int firstRequest = x.f.host.requests.size();

        emit road.list.ExportToOffice(QStringLiteral("Report.xltx"), false);
        while (remoteRoad && remoteRoad->pending() > 0)
            remoteRoad->deliverAll();

        QStringList expected{"Head"};
        const QStringList names{"Ann", "Bob", "Cid", "Dan"};
        const QStringList totals{"150.50", "70.00", "5.00", "0.00"};
        for (int i = 0; i < names.size(); ++i)
            expected << names.at(i) + "\tn" << totals.at(i) + "\tt" << "-\t-";
        expected << "All\t225.50";
        QCOMPARE(excel.sheetText(1), expected);
        int rows = 0;
        for (int i = firstRequest; i < x.f.host.requests.size(); ++i)
            rows += x.f.host.requests.at(i).first == Enums::RC_ResultDoc ? 1 : 0;
        QCOMPARE(rows, 1);
        QCOMPARE(excel.properties.value("Visible"), QVariant(true));
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelBackEnd::balanceViewDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("result");
    // Shown at once, only its ellipses changed.
    QTest::newRow("no region") << QString::fromUtf16(u"Ledger\u2026\t[Operation]")
                               << QStringList{"Ledger...\t[Operation]"};
    // Ann's card rows as the blocks, in card order.
    QTest::newRow("the card's region")
        << QString::fromUtf16(u"Ledger\u2026\n[Ledger...]\n[Operation]\t[Balance]\n[...Ledger]\nEnd")
        << QStringList{"Ledger...", "Incomes\t100.00", "Expenses\t70.00", "End"};
}

void tst_ExcelBackEnd::balanceViewDocument()
{
    // The real balance view, its card's Documents: the workbook shown (print
    // asked or not), never with the macro, nothing asked of the server.
    QFETCH(QString, text);
    QFETCH(QStringList, result);
    documentMakers::current().makeExport = &documentDriver::make;
    ClipboardKeeper keeper;
    BalanceListFixture x;
    x.f.host.templateIds = {200};
    std::unique_ptr<FakeDocuments> dialog;
    listDialogs::current().makeResultDocuments = [&dialog](MainHost *, omObject *, omForm *, QObject *) {
        dialog = std::make_unique<FakeDocuments>();
        return dialog.get();
    };
    fakeAutomation automation;
    fakeExcel excel(automation);
    excel.macros = QStringList{QStringLiteral("veko")};
    {
        BalanceViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        const QString folder = QDir(x.f.project.folder()).filePath(x.form->fullName());
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("Ledger.xltx")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QToolButton *documents = road.view->card->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
        QVERIFY(documents);
        documents->click();
        QVERIFY(dialog);
        const int firstCall = automation.calls().size();
        const int firstRequest = x.f.host.requests.size();
        emit dialog->ExportToOffice(QStringLiteral("Ledger.xltx"), true);

        QCOMPARE(excel.books.size(), 1);
        QCOMPARE(excel.sheetText(1), result);
        QVERIFY(excel.ranMacros.isEmpty());
        QVERIFY(automation.calls().mid(firstCall).filter(QRegularExpression("^Excel\\.Run")).isEmpty());
        QCOMPARE(excel.properties.value("Visible"), QVariant(true));
        QVERIFY(!excel.quit);
        // Nothing asked of the server for it.
        QCOMPARE(x.f.host.requests.size(), firstRequest);
        QVERIFY(!road.view->documentEngine()->busy());
        QVERIFY(!x.f.host.progressShown);
    }
    listDialogs::current().makeResultDocuments = nullptr;
    dialog.reset();
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelBackEnd::linkViewCardDocument_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

void tst_ExcelBackEnd::linkViewCardDocument()
{
    QFETCH(bool, remote);
    // The real link view: its card's document operation starts Excel and
    // asks for the record with only the columns the workbook names.
    DocumentFixture f;
    QVERIFY(f.build());
    omFormLink *form = f.addCardDocument(QStringLiteral("Offer.xltx"), "Dear\t[F3]\t[Image(F3)]\n[Del(F3=Ann?1)] row\nkeep\t[F3]!");
    fakeAutomation automation;
    fakeExcel excel(automation);
    excel.macros = QStringList{QStringLiteral("veko")};
    {
        LinkViewRoad road(f.list.host, form);
        QVERIFY(road.load());
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        const int sent = f.list.host.requests.size();
        std::unique_ptr<RemoteSimRoad> road2(remote ? new RemoteSimRoad(f.list.host) : nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        while (road2 && road2->pending() > 0)
            road2->deliverAll();

        QCOMPARE(excel.books.size(), 1);
        QStringList records;
        for (int i = sent; i < f.list.host.requests.size(); ++i)
            if (f.list.host.requests.at(i).first == Enums::RC_DocRecord)
                records << QString::fromUtf8(f.list.host.requests.at(i).second);
        QCOMPARE(records.size(), 1);
        QVERIFY(records.first().contains(QLatin1String("||,12||+3")));
        QVERIFY(!records.first().contains(QLatin1String("20||+7")));
        // The record's values in, the condition's row gone, no marker left.
        // A remote project fetches the picture "Ann", which is not there:
        // its marker stays.
        const QString picture = remote ? QStringLiteral("[Image(F3)]") : QString();
        QCOMPARE(excel.sheetText(1), (QStringList{"Dear\tAnn\t" + picture, "keep\tAnn!"}));
        QCOMPARE(excel.ranMacros, QStringList{"veko"});
        QCOMPARE(excel.properties.value("Visible"), QVariant(true));
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

QTEST_MAIN(tst_ExcelBackEnd)
#include "tst_excelbackend.moc"
