#include "core/enums.h"
#include "documents/calc/calcbackend.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/uno/unohandover.h"
#include "formula/templateimages.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/documenthost.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/programdisplayenv.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeuno.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/testformhost.h"
#include "tests/support/tempenvfolder.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

namespace {
const QChar picture(0xFFFC); // where the fake office put a picture
const char *clipboardStop = "Creation of the document interrupted: clipboard operation was performed.";

// The fake office under "com.sun.star.ServiceManager" and a document host of
// a kind on the fixture, local or through a RemoteSimRoad, with the
// program's own back ends. The order of the members is the order of their lives.
struct unoHost
{
    unoHost(DocumentFixture &f, int kind, bool remote = false, omObject *object = nullptr)
        : fixture(f), office(automation), road(remote ? std::make_unique<RemoteSimRoad>(f.list.host) : nullptr),
          host(f.list.host, kind, kind == documentHost::linkHost ? f.link : nullptr, object ? object : f.orders)
    {
        host.rowText = QStringLiteral("Ann");
        host.recId = f.orderId;
    }
    omForm *form() const { return host.documentHostKind() == documentHost::linkHost ? fixture.link : nullptr; }
    // The template written into the host's folder and chosen as the user
    // chooses it; a remote road is answered until it is quiet.
    void choose(const QString &text, const QString &name = QStringLiteral("Offer.ott"), bool print = false)
    {
        fixture.writeTemplate(form(), name, text.toUtf8());
        host.exportToOfficeClicked(name, print, QString());
        while (road && road->pending() > 0)
            road->deliverAll();
    }
    QString text() const
    {
        const QSharedPointer<unoWriterData> writer = office.writer();
        return writer ? writer->body() : QString();
    }
    // The first sheet's rows, their cells joined by "|" without empty ones at the end.
    QStringList rows() const
    {
        const QSharedPointer<unoCalcData> calc = office.calc();
        QStringList rows;
        if (!calc || calc->sheets.isEmpty())
            return rows;
        for (QStringList row : calc->sheets.first()->rows) {
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            rows << row.join(QLatin1Char('|'));
        }
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }
    QStringList commands() const
    {
        QStringList names;
        if (!office.documents.isEmpty())
            for (const unoCommand &command : office.documents.last()->commands)
                names << command.command;
        return names;
    }
    QList<int> requestCodes() const
    {
        QList<int> codes;
        for (const auto &request : fixture.list.host.requests)
            codes << request.first;
        return codes;
    }
    // Nothing of the office is held and the document is through.
    bool handedOver() const { return !host.engine()->busy() && officeFake::living() == 0; }

    DocumentFixture &fixture;
    fakeAutomation automation;
    fakeUnoOffice office;
    fakeFileLauncher launcher;
    std::unique_ptr<RemoteSimRoad> road;
    DocumentTestHost host;
};

} // namespace

class tst_UnoBackEnds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writerRecord_data();
    void writerRecord();
    void writerPictureWait_data();
    void writerPictureWait();
    void writerDeletions_data();
    void writerDeletions();
    void writerList_data();
    void writerList();
    void childRegions_data();
    void childRegions();
    void noColumnCloses_data();
    void noColumnCloses();
    void writerLinkedRecord();
    void printOrShow_data();
    void printOrShow();
    void paneWriter();
    void calcList_data();
    void calcList();
    void calcRecordAndEllipsis();
    void calcClipboardUsed_data();
    void calcClipboardUsed();
    void rowBarcodesRemoved_data();
    void rowBarcodesRemoved();
    void paneCalc();
    void headlessShow_data();
    void headlessShow();
    void cellMarkers();

private:
    std::unique_ptr<usefulFunctions> functions;
    // The documents open in the fake office's windows, as with a display;
    // a test without one says so.
    ProgramDisplayEnv display{":0"};
    QList<int> waits;
};

void tst_UnoBackEnds::initTestCase()
{
    // The documents' private folder is made in a runtime folder of the test;
    // made before it, it goes after it.
    static TempEnvFolder runtime("XDG_RUNTIME_DIR");
    QVERIFY(runtime.isValid());
    documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0, 0, nullptr};
    functions = std::make_unique<usefulFunctions>();
}

void tst_UnoBackEnds::init()
{
    QGuiApplication::clipboard()->clear();
    waits.clear();
    documentTimings::current().waiter = [this](int ms) { waits << ms; };
}

void tst_UnoBackEnds::cleanup()
{
    documentTimings::current().waiter = nullptr;
}

// --- Writer

void tst_UnoBackEnds::writerRecord_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

void tst_UnoBackEnds::writerRecord()
{
    // The record's values, the project picture at its size × 15, the record
    // file through the selection, the user's name and a deletion rule; then
    // the user's clipboard kept, the document unmodified and shown.
    QFETCH(bool, remote);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red, 20));
    f.list.host.resources.insert(QStringLiteral("logo.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("scan.PNG")));
    f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
    unoHost on(f, documentHost::linkHost, remote);
    on.host.recId = 2;
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    on.choose(QStringLiteral("Dear [F3]! [Image(Pic)] [File(Scan)] [~User.Name] [~user.Name] X[Del(3)]abcY"));

    QCOMPARE(on.text(), QStringLiteral("Dear A & <b>! %1 %1 Ivan Ivan XY").arg(picture));
    const QList<unoGraphic> graphics = on.office.writer()->graphics;
    QCOMPARE(graphics.size(), 2);
    QVERIFY(!graphics.at(0).inserted);
    QVERIFY(graphics.at(0).url.endsWith(QLatin1String("_resource/logo.png")));
    QCOMPARE(graphics.at(0).width, 20 * 15);
    QCOMPARE(graphics.at(0).height, 20 * 15);
    QVERIFY(graphics.at(1).inserted);
    QVERIFY(graphics.at(1).url.endsWith(QLatin1String("/scan.PNG")));
    // A record document puts nothing on the clipboard: the user's copy stays.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("old"));
    QVERIFY(!on.office.writer()->modified);
    QVERIFY(on.office.writer()->visible);
    QVERIFY(!on.office.writer()->closed);
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::writerPictureWait_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("3") << 3 << QList<int>{300};
    QTest::newRow("below 0") << -1 << QList<int>();
    QTest::newRow("above 50") << 60 << QList<int>{5000};
}

void tst_UnoBackEnds::writerPictureWait()
{
    QFETCH(int, setting);
    QFETCH(QList<int>, expected);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("scan.PNG")));
    f.list.host.pictureTenths = setting;
    unoHost on(f, documentHost::linkHost);
    on.host.recId = 2;
    on.choose(QStringLiteral("[File(Scan)]"));

    QCOMPARE(on.text(), QString(picture));
    QCOMPARE(waits, expected);
}

void tst_UnoBackEnds::writerDeletions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3 after") << "A[Del(3)]bcdE" << "closed" << "AE";
    QTest::newRow("2 before") << "Abc[Del(-2)]D" << "closed" << "AD";
    QTest::newRow("0 stays") << "A[Del(0)]B" << "closed" << "A[Del(0)]B";
    QTest::newRow("no number stays") << "A[Del(x)]B" << "closed" << "A[Del(x)]B";
    QTest::newRow("condition holds") << "A[Del(Status=closed?5)]12345B" << "closed" << "AB";
    QTest::newRow("condition fails: the marker alone") << "A[Del(Status=closed?5)]12345B" << "open" << "A12345B";
    QTest::newRow("no such field stays") << "A[Del(Owner=x?5)]12345B" << "closed" << "A[Del(Owner=x?5)]12345B";
    QTest::newRow("holds with 0 stays") << "A[Del(Status=closed?0)]B" << "closed" << "A[Del(Status=closed?0)]B";
    QTest::newRow("fails with 0 goes") << "A[Del(Status=closed?0)]B" << "open" << "AB";
    QTest::newRow("lower case is no rule") << "A[del(3)]bcdE" << "closed" << "A[del(3)]bcdE";
    QTest::newRow("each rule once") << "A[Del(1)]bC[Del(1)]dE" << "closed" << "AC[Del(1)]dE";
}

void tst_UnoBackEnds::writerDeletions()
{
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, expected);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders(status));
    unoHost on(f, documentHost::linkHost);
    on.host.recId = 2;
    on.choose(text);
    QCOMPARE(on.text(), expected);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::writerList_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("longer"); // what another program writes before row 2, beyond the region's length
    QTest::newRow("local") << false << 0;
    QTest::newRow("remote") << true << 0;
    QTest::newRow("2 longer goes on") << false << 2;
    QTest::newRow("3 longer stops") << false << 3;
    QTest::newRow("remote, 3 longer stops") << true << 3;
}

void tst_UnoBackEnds::writerList()
{
    // One copy of the region per row in list order, the totals and the
    // filter's final text; a clipboard another program changed by more
    // than 2 characters closes the document with the message.
    QFETCH(bool, remote);
    QFETCH(int, longer);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    unoHost on(f, documentHost::linkHost, remote);
    on.host.totals.insert(QStringLiteral("[total.Sum]"), QStringLiteral("42"));
    on.host.panelsEmpty = false;
    on.host.mainFilter.insert(DocumentFixture::Status, QStringLiteral("closed"));
    // After the first row's paste, before the second row's.
    on.office.hooks.onPaste = [&] {
        if (on.office.hooks.pastes == 1 && longer > 0)
            QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text() + QString(longer, 'x'));
    };
    documentTimings::current().beforePaste = 100;
    on.choose(QStringLiteral("Head [Sales...]<[F3]>[...Sales] [total.Sum] [Status] End"));
    documentTimings::current().beforePaste = 0;
    // A row waits only for a clipboard that no longer holds the region; then
    // it waits the row's time, once, before the document stops.
    QCOMPARE(waits, longer > 2 ? QList<int>{100} : QList<int>());

    const int sent = on.requestCodes().count(Enums::RC_DocList);
    QCOMPARE(sent, 1);
    if (longer > 2) {
        QCOMPARE(f.list.host.messages, QStringList{clipboardStop});
        QVERIFY(on.office.writer()->closed);
        QVERIFY(on.text().startsWith(QLatin1String("Head <Ann>")));
        QVERIFY(!on.text().contains(QLatin1String("Bob")));
        QCOMPARE(on.requestCodes().last(), int(Enums::RC_DocList));
    } else {
        QVERIFY(f.list.host.messages.isEmpty());
        QCOMPARE(on.text(), QStringLiteral("Head <Ann><A & <b>><Bob><Cy> 42 closed End"));
        QVERIFY(on.office.writer()->visible);
    }
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::childRegions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // Writer's text, or Calc's rows
    QTest::newRow("Writer: one naming no child field dropped")
        << "Offer.ott" << "Order [F3]: [A...]q[Qty];[...A] [B...]plain[...B]end"
        << QStringList{"Order A & <b>: q5;q7; end"};
    QTest::newRow("Calc: adjacent markers dropped with their rows")
        << "Card.ots" << "Order [F3]\n[A...]\nq\t[Qty]\n[...A]\n[B...]\n[...B]\nEnd"
        << QStringList{"Order A & <b>", "q|5", "q|7", "End"};
}

void tst_UnoBackEnds::childRegions()
{
    // A child region filled from its rows (answer 17), the other dropped
    // without a request; then the record.
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    DocumentFixture f;
    f.addQuantities();
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.addQuantityRows());
    unoHost on(f, documentHost::linkHost);
    on.host.recId = 2;
    on.host.sublists = {20};
    on.choose(text, name);

    QCOMPARE(name.endsWith(QLatin1String(".ots")) ? on.rows() : QStringList{on.text()}, expected);
    QCOMPARE(on.requestCodes().count(Enums::RC_DocSubList), 1);
    QCOMPARE(on.requestCodes().last(), int(Enums::RC_DocRecord));
    QVERIFY(on.office.documents.value(0)->visible);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::noColumnCloses_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Writer") << "Offer.ott";
    QTest::newRow("Calc") << "Offer.ots";
}

void tst_UnoBackEnds::noColumnCloses()
{
    // An object without a field gives no column: closed at once, unshown.
    QFETCH(QString, name);
    DocumentFixture f;
    omObject *empty = f.list.project.addObject(45, QStringLiteral("Empty"));
    QVERIFY(f.build());
    unoHost on(f, documentHost::linkHost, false, empty);
    on.choose(QStringLiteral("Dear [F3]"), name);

    QCOMPARE(on.office.documents.size(), 1);
    QVERIFY(on.office.documents.first()->closed);
    QVERIFY(!on.office.documents.first()->visible);
    QVERIFY(on.requestCodes().isEmpty());
    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(!f.list.host.progressShown);
    QCOMPARE(officeFake::living(), 0);
}

void tst_UnoBackEnds::writerLinkedRecord()
{
    // A customer picked in the list's link filter: its record asked for
    // (18) after the final pass, its values in, then the end.
    DocumentFixture f;
    f.addQuantities();
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.addQuantityRows());
    unoHost on(f, documentHost::linkHost);
    on.host.panelsEmpty = false;
    on.host.mainFilter.insert(5, QStringLiteral("2"));
    on.choose(QStringLiteral("[Sales...]<[F3]>[...Sales] Client [F5.F7]"));

    QVERIFY(on.requestCodes().contains(Enums::RC_DocRecords));
    QCOMPARE(on.text(), QStringLiteral("<Ann><A & <b>><Bob><Cy> Client Max"));
    QVERIFY(on.office.writer()->visible);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::printOrShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("print");
    QTest::newRow("Writer shown") << "Offer.ott" << "Dear [F3]" << false;
    QTest::newRow("Writer printed") << "Offer.ott" << "Dear [F3]" << true;
    QTest::newRow("Calc shown") << "Offer.ots" << "Dear [F3]" << false;
    QTest::newRow("Calc printed") << "Offer.ots" << "Dear [F3]" << true;
}

void tst_UnoBackEnds::printOrShow()
{
    // Printed: the job handed over, then the document closed and never
    // shown; shown otherwise and left open.
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, print);
    DocumentFixture f;
    QVERIFY(f.build());
    unoHost on(f, documentHost::linkHost);
    on.choose(text, name, print);

    const QSharedPointer<unoDocumentData> document = on.office.documents.value(0);
    QVERIFY(document);
    QCOMPARE(document->prints, print ? 1 : 0);
    QCOMPARE(document->visible, !print);
    QCOMPARE(document->closed, print);
    QCOMPARE(f.list.host.progressTexts.contains(QStringLiteral("Sending to print")), print);
    if (print) {
        QCOMPARE(document->commands.last().command, QStringLiteral(".uno:Print"));
        QCOMPARE(document->commands.last().property(QStringLiteral("Synchron")), QStringLiteral("true"));
    }
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::paneWriter()
{
    // The pane's document: a marker twice handled once and both filled, a
    // PNG file a picture, a txt file's marker kept; always shown.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 12, QStringLiteral("Note"));
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f9"), QStringLiteral("f12")},
                              {{5, QStringLiteral("scan.PNG"), QStringLiteral("note.txt")}}));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 5, QStringLiteral("scan.PNG")));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 5, QStringLiteral("note.txt")));
    unoHost on(f, documentHost::paneHost);
    on.host.recId = 5;
    on.choose(QStringLiteral("[Scan] and [Scan] [File(Scan)] [File(Note)]"), QStringLiteral("Card.ott"), true);

    QCOMPARE(on.text(), QStringLiteral("scan.PNG and scan.PNG %1 [File(Note)]").arg(picture));
    QCOMPARE(on.commands().count(QStringLiteral(".uno:ExecuteSearch")), 1);
    QVERIFY(on.office.writer()->visible);
    QCOMPARE(on.office.writer()->prints, 0);
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.handedOver());
}

// --- Calc

void tst_UnoBackEnds::calcList_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("listRequests");
    const QString region = QStringLiteral("Title\nHead\n[Sales...]\n[F3]\tn\n[...Sales]\nFooter [Status]");
    const QStringList four{"Title", "Head", "Ann|n", "A & <b>|n", "Bob|n", "Cy|n", "Footer closed"};
    QTest::newRow("4 records") << false << region << 4 << four << 1;
    QTest::newRow("4 records, remote") << true << region << 4 << four << 1;
    QTest::newRow("0 records: the block goes")
        << false << region << 0 << QStringList{"Title", "Head", "Footer closed"} << 0;
    // The begin marker is no cell's whole text.
    QTest::newRow("no begin marker: no copy, no request")
        << false << QStringLiteral("Title\nx [Sales...]\n[F3]\n[...Sales]\nFooter [Status]") << 4
        << QStringList{"Title", "x [Sales...]", "[F3]", "Footer closed"} << 0;
    QTest::newRow("two blocks of rows")
        << false << QStringLiteral("[Sales...]\n[F3]\n-\n[...Sales]\nEnd") << 2
        << QStringList{"Ann", "-", "A & <b>", "-", "End"} << 1;
}

void tst_UnoBackEnds::calcList()
{
    // The block between the marker rows copied once per record, block k at
    // its first row + k × its height, each filled from its row, the marker
    // rows gone, then the final pass.
    QFETCH(bool, remote);
    QFETCH(QString, sheet);
    QFETCH(int, records);
    QFETCH(QStringList, expected);
    QFETCH(int, listRequests);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    unoHost on(f, documentHost::linkHost, remote);
    on.host.totalRecords = records;
    on.host.panelsEmpty = false;
    on.host.mainFilter.insert(DocumentFixture::Status, QStringLiteral("closed"));
    on.choose(sheet, QStringLiteral("List.ots"));

    QVERIFY2(on.rows() == expected, qPrintable(on.rows().join(QLatin1Char('/'))));
    QCOMPARE(on.requestCodes().count(Enums::RC_DocList), listRequests);
    QCOMPARE(on.commands().count(QStringLiteral(".uno:Copy")), listRequests ? records : 0);
    QVERIFY(on.office.calc()->visible);
    QVERIFY(!on.office.calc()->closed);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::calcRecordAndEllipsis()
{
    // "…" and its misread form are "..." before the markers are read: the
    // region markers written with them are found.
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    {
        unoHost on(f, documentHost::linkHost);
        on.host.totalRecords = 1;
        on.choose(QStringLiteral("[Sales%1]\n[F3]\n[%2Sales]\n[Status]").arg(QChar(0x2026), QString::fromUtf8("вЂ¦")),
                  QStringLiteral("Card.ots"));
        QCOMPARE(on.rows(), (QStringList{"Ann", "[Status]"}));
        QVERIFY(on.handedOver());
    }
    unoHost record(f, documentHost::linkHost);
    record.host.recId = 2;
    record.choose(QStringLiteral("[F3] [Status]%1\tx").arg(QChar(0x2026)), QStringLiteral("Record.ots"));
    QCOMPARE(record.rows(), (QStringList{"A & <b> closed...|x"}));
    QVERIFY(record.handedOver());
}

void tst_UnoBackEnds::calcClipboardUsed_data()
{
    QTest::addColumn<bool>("child");
    QTest::newRow("list region") << false;
    QTest::newRow("child region") << true;
}

void tst_UnoBackEnds::calcClipboardUsed()
{
    // Another program takes the clipboard between two block copies: the
    // document is closed with the message, nothing more is sent.
    QFETCH(bool, child);
    DocumentFixture f;
    f.addQuantities();
    QVERIFY(f.buildWithOrders());
    QVERIFY(f.addQuantityRows());
    unoHost on(f, documentHost::linkHost);
    on.host.totalRecords = 3;
    on.host.recId = 2;
    on.host.sublists = {20};
    on.office.intrudeAfterCopy = 2;
    on.office.intruder = [](const QString &) { return QStringLiteral("another program's much longer text"); };
    if (child)
        on.choose(QStringLiteral("Order [F3]\n[A...]\nq\t[Qty]\n[...A]\nEnd"), QStringLiteral("Card.ots"));
    else
        on.choose(QStringLiteral("[Sales...]\n[F3]\n[...Sales]"), QStringLiteral("List.ots"));

    QCOMPARE(f.list.host.messages, QStringList{clipboardStop});
    QVERIFY(on.office.calc()->closed);
    QVERIFY(!on.office.calc()->visible);
    QCOMPARE(on.requestCodes().count(Enums::RC_DocList), 0);
    QCOMPARE(on.requestCodes().count(Enums::RC_DocRecord), 0);
    QCOMPARE(on.requestCodes().count(Enums::RC_DocSubList), child ? 1 : 0);
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::rowBarcodesRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Writer") << "Offer.ott" << "[Sales...]<[Code128(F3)]>[...Sales] [Sales...][F3];[...Sales]";
    QTest::newRow("Calc") << "List.ots" << "[Sales...]\n[Code128(F3)]\n[...Sales]\n[Sales...]\n[F3]\n[...Sales]";
}

void tst_UnoBackEnds::rowBarcodesRemoved()
{
    // The barcode pictures that the rows' fills make go with the document,
    // those of every row.
    QFETCH(QString, name);
    QFETCH(QString, text);
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    unoHost on(f, documentHost::linkHost);
    on.host.totalRecords = 4;
    const QString folder = TemplateImages::barcodeFolder();
    QVERIFY(!folder.isEmpty());
    const auto made = [&folder] {
        return QDir(folder).entryList({QStringLiteral("barcode_code128_*")}, QDir::Files);
    };
    // While the second region is made, the first region's four rows have theirs.
    int seen = 0;
    on.office.hooks.onPaste = [&] { seen = qMax(seen, int(made().size())); };
    on.choose(text, name);

    QCOMPARE(seen, 4);
    QCOMPARE(made(), QStringList());
    QCOMPARE(on.requestCodes().count(Enums::RC_DocList), 2);
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::paneCalc()
{
    DocumentFixture f;
    QVERIFY(f.buildWithOrders());
    unoHost on(f, documentHost::paneHost);
    on.host.recId = 2;
    on.choose(QStringLiteral("[F3]\tx\n[Status] [Status]"), QStringLiteral("Card.ots"));

    QCOMPARE(on.rows(), (QStringList{"A & <b>|x", "closed closed"}));
    QVERIFY(on.office.calc()->visible);
    QVERIFY(on.handedOver());
}

// --- an office without windows

void tst_UnoBackEnds::headlessShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("launcherFails");
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("officeWindows");
    const int L = documentHost::linkHost;
    const int P = documentHost::paneHost;
    QTest::newRow("no display, link view, Writer") << L << "Offer.ott" << false << false << true;
    QTest::newRow("no display, link view, Calc") << L << "Offer.ots" << false << false << true;
    QTest::newRow("no display, pane, Writer, no program opens it") << P << "Offer.ott" << true << false << true;
    QTest::newRow("no display, pane, Calc") << P << "Offer.ots" << false << false << true;
    QTest::newRow("no display, office without windows") << L << "Offer.ott" << false << false << false;
    // Another program's office without windows can show nothing either.
    QTest::newRow("display, office without windows, Writer") << L << "Offer.ott" << false << true << false;
    QTest::newRow("display, office without windows, Calc") << P << "Offer.ots" << false << true << false;
}

void tst_UnoBackEnds::headlessShow()
{
    // Stored as ODF in the private folder under the template's name, closed
    // in the office and handed to the desktop's program; when none opens it
    // the user is told where it is.
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, launcherFails);
    QFETCH(bool, display);
    QFETCH(bool, officeWindows);
    const ProgramDisplayEnv situation(display ? ":0" : "");
    DocumentFixture f;
    QVERIFY(f.build());
    unoHost on(f, kind);
    on.office.headless = !officeWindows;
    on.launcher.defaultFails = launcherFails;
    // The office lets go of the file before another program opens it.
    bool closedFirst = false;
    on.launcher.onDefault = [&on, &closedFirst](const QString &) {
        closedFirst = on.office.documents.value(0)->closed;
    };
    on.choose(QStringLiteral("Dear [F3]"), name);
    QVERIFY(closedFirst);

    QCOMPARE(on.launcher.calls.size(), 1);
    const QString path = on.launcher.calls.first().mid(QStringLiteral("default ").size());
    const QFileInfo file(path);
    QCOMPARE(file.absolutePath(), QFileInfo(unoHandOver::folder()).absoluteFilePath());
    QVERIFY(file.fileName().startsWith(QLatin1String("Offer_")));
    QCOMPARE(file.suffix(), name.endsWith(QLatin1String("ott")) ? QStringLiteral("odt") : QStringLiteral("ods"));
    QFile stored(path);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains("Dear Ann"));
    stored.close();
    QVERIFY(QFile::remove(path));
    QCOMPARE(QFile::permissions(unoHandOver::folder()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    const QSharedPointer<unoDocumentData> document = on.office.documents.value(0);
    QVERIFY(document->closed);
    QVERIFY(!document->visible);
    QCOMPARE(f.list.host.messages,
             launcherFails ? QStringList{QStringLiteral("The document was saved as %1.").arg(path)} : QStringList());
    QVERIFY(on.handedOver());
}

void tst_UnoBackEnds::cellMarkers()
{
    // Every "[" starts a marker of its own, up to the first "]" after it.
    QCOMPARE(calcBackEnd::cellMarkers({"a [x] [y", "[x] [a[b] c", "no"}),
             (QStringList{"[x]", "[a[b]", "[b]"}));
}

QTEST_MAIN(tst_UnoBackEnds)
#include "tst_unobackends.moc"
