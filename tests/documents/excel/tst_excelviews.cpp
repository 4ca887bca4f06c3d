#include "core/enums.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/clipboardkeeper.h"
#include "tests/support/office/fakeexcel.h"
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
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Excel documents of the real link, result and balance views, made by the
// program's engine into the fake Excel, locally or through a RemoteSimRoad.
// A template's sheets are apart by form feeds, rows by line feeds, cells by
// tabs; a region's begin marker never stands in row 1, which is not deleted.

namespace {

// The fake Excel under "Excel.Application" and its journal since `first`.
struct excelJournal
{
    excelJournal() : excel(automation) { excel.macros = QStringList{QStringLiteral("veko")}; }
    void mark() { first = automation.calls().size(); }
    QStringList calls(const QString &prefix = QString()) const
    {
        QStringList found;
        for (const QString &call : automation.calls().mid(first))
            if (call.startsWith(prefix))
                found << call;
        return found;
    }
    bool shown() const { return excel.properties.value(QStringLiteral("Visible")).toBool() && !excel.quit; }

    fakeAutomation automation;
    fakeExcel excel;
    int first = 0;
};

bool writeFile(const QString &folder, const QString &name, const QString &text)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The codes of the requests sent since `from`, the template list left out.
QList<int> codesFrom(const TestFormHost &host, int from)
{
    QList<int> codes;
    for (const auto &request : host.requests.mid(from))
        if (request.first != Enums::RC_TemplateList)
            codes << request.first;
    return codes;
}

// Answers the queued requests one by one until a request of `code` is the
// only one left unanswered; false when none came.
bool answerUntil(RemoteSimRoad &road, const TestFormHost &host, int code)
{
    while (road.pending() > 0) {
        if (road.pending() == 1 && host.requests.last().first == code)
            return true;
        road.deliverNext();
    }
    return false;
}

void answerAll(RemoteSimRoad *road)
{
    while (road && road->pending() > 0)
        road->deliverAll();
}

// The members of the journal's calls ("<object>.<member>"), each with its count.
QMap<QString, int> membersOf(const QStringList &calls)
{
    QMap<QString, int> members;
    for (const QString &call : calls)
        ++members[call.section(QLatin1Char(' '), 0, 0)];
    return members;
}

// The data rows of a test made locally and remotely.
void addRoads()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

const QString reportRegion = QStringLiteral("Head\n[Report...]\n[Name]\tn\n[Total]\tt\n-\t-\n[...Report]\n");

} // namespace

class tst_ExcelViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void balanceLinkedRecords_data();
    void balanceLinkedRecords();
    void resultLinkedRecords_data();
    void resultLinkedRecords();
    void resultConditionRows_data();
    void resultConditionRows();
    void linkChildRegion_data();
    void linkChildRegion();
    void linkTwoRegionsRemote();
    void linkFilteredList_data();
    void linkFilteredList();
    void callsPerRecord();

private:
    std::unique_ptr<usefulFunctions> functions; // the template language's, as the program has it
};

void tst_ExcelViews::initTestCase()
{
    documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0};
    functions = std::make_unique<usefulFunctions>();
}

void tst_ExcelViews::init()
{
    documentMakers::current().makeExport = &documentDriver::make;
    QGuiApplication::clipboard()->clear();
}

void tst_ExcelViews::balanceLinkedRecords_data()
{
    addRoads();
}

void tst_ExcelViews::balanceLinkedRecords()
{
    // The balance view's card rows as the blocks, then the final pass: the
    // Branch filter's record asked for once (18), and only after its answer
    // the closing steps, once: its name in, the row its deletion names gone.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    BalanceListFixture x([](BalanceListFixture &fixture) { fixture.addBranchFilters(QStringLiteral("North")); });
    QVERIFY(x.f.insertRows(5, {QStringLiteral("f0"), QStringLiteral("f1")},
                           {{5, QStringLiteral("North")}, {6, QStringLiteral("South")}}));
    QVERIFY(QSqlQuery(QSqlDatabase::database(x.f.host.connectionName))
                .exec(QStringLiteral("UPDATE t1 SET f7 = 5 WHERE f0 = 1"))); // Ann in North
    x.f.host.templateIds = {200};
    std::unique_ptr<FakeDocuments> dialog;
    listDialogs::current().makeResultDocuments = [&dialog](MainHost *, omObject *, omForm *, QObject *) {
        dialog = std::make_unique<FakeDocuments>();
        return dialog.get();
    };
    excelJournal on;
    {
        BalanceViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        QVERIFY(writeFile(QDir(x.f.project.folder()).filePath(x.form->fullName()), QStringLiteral("Ledger.xltx"),
                          QStringLiteral("Ledger\n[Ledger...]\n[Operation]\t[Balance]\n[...Ledger]\n"
                                         "At\t[Branch.Name]\n[Del(Branch.Name=North?1)]\tgone\nEnd")));
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        QToolButton *documents = road.view->card->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
        QVERIFY(documents);
        documents->click();
        answerAll(remoteRoad.get());
        QVERIFY(dialog);
        const int firstRequest = x.f.host.requests.size();
        on.mark();
        emit dialog->ExportToOffice(QStringLiteral("Ledger.xltx"), false);
        if (remoteRoad) {
            QVERIFY(answerUntil(*remoteRoad, x.f.host, Enums::RC_DocRecords));
            // The blocks are in; nothing is closed before the answer.
            QCOMPARE(on.excel.sheetText(1).mid(0, 4),
                     (QStringList{"Ledger", "Incomes\t100.00", "Expenses\t70.00", "At\t[Branch.Name]"}));
            QVERIFY(!on.shown());
            QVERIFY(on.calls(QStringLiteral("Range.Find [Del(")).isEmpty());
            answerAll(remoteRoad.get());
        }

        QCOMPARE(on.excel.sheetText(1),
                 (QStringList{"Ledger", "Incomes\t100.00", "Expenses\t70.00", "At\tNorth", "End"}));
        const QStringList records = x.f.host.sentPayloads(Enums::RC_DocRecords, firstRequest);
        QCOMPARE(records.size(), 1);
        QVERIFY2(records.first().startsWith(QLatin1String("5||;5||;")), qPrintable(records.first()));
        QVERIFY(!on.calls(QStringLiteral("Range.Find [Del(")).isEmpty());
        QCOMPARE(on.calls(QStringLiteral("Excel.Visible true")).size(), 1);
        QVERIFY(on.calls(QStringLiteral("Excel.Run")).isEmpty());
        QVERIFY(on.shown());
        QVERIFY(x.f.host.messages.isEmpty());
        QVERIFY(!road.view->documentEngine()->busy());
    }
    listDialogs::current().makeResultDocuments = nullptr;
    dialog.reset();
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::resultLinkedRecords_data()
{
    addRoads();
}

void tst_ExcelViews::resultLinkedRecords()
{
    // The result view filtered on the City Paris: one block per report row
    // of answer 29, the marker rows gone, the total of the rows shown; then
    // the final pass asks for Paris once (18) and closes after its answer.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    ResultListFixture x([](ResultListFixture &fixture) {
        auto *city = qobject_cast<omFormResObjField *>(fixture.entryOf(2));
        city->filter = 1;
        city->filterInitial = QStringLiteral("Paris");
    });
    excelJournal on;
    {
        ResultViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        QVERIFY(writeFile(QDir(x.f.project.folder()).filePath(x.form->fullName()), QStringLiteral("Report.xltx"),
                          reportRegion
                              + QStringLiteral("All\t[total.Total]\nIn\t[City.Name]\n[Del(City.Name=Paris?1)]\tgone\nEnd")));
        const int firstRequest = x.f.host.requests.size();
        on.mark();
        emit road.list.ExportToOffice(QStringLiteral("Report.xltx"), false);
        QStringList blocks{"Head"};
        blocks << "Ann\tn" << "150.50\tt" << "-\t-" << "Cid\tn" << "5.00\tt" << "-\t-";
        if (remoteRoad) {
            QVERIFY(answerUntil(*remoteRoad, x.f.host, Enums::RC_DocRecords));
            QCOMPARE(on.excel.sheetText(1),
                     blocks + QStringList({"All\t155.50", "In\t[City.Name]", "[Del(City.Name=Paris?1)]\tgone", "End"}));
            QVERIFY(!on.shown());
            answerAll(remoteRoad.get());
        }

        QCOMPARE(on.excel.sheetText(1), blocks + QStringList({"All\t155.50", "In\tParis", "End"}));
        QCOMPARE(codesFrom(x.f.host, firstRequest), (QList<int>{Enums::RC_ResultDoc, Enums::RC_DocRecords}));
        const QStringList records = x.f.host.sentPayloads(Enums::RC_DocRecords, firstRequest);
        QVERIFY2(records.first().startsWith(QLatin1String("3||;1||;")), qPrintable(records.first())); // Paris
        QCOMPARE(on.calls(QStringLiteral("Excel.Visible true")).size(), 1);
        QCOMPARE(on.excel.ranMacros, QStringList{"veko"});
        QVERIFY(on.shown());
        QVERIFY(x.f.host.messages.isEmpty());
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::resultConditionRows_data()
{
    addRoads();
}

void tst_ExcelViews::resultConditionRows()
{
    // A form whose condition compares a result with a field ("[Total]>
    // [Limit]"): the document's rows (33) carry that field as a column and
    // its key ninth, so the engine keeps the rows the list shows.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    ResultListFixture x([](ResultListFixture &fixture) { fixture.form->condition = QStringLiteral("[Total]>[Limit]"); });
    excelJournal on;
    {
        ResultViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        QCOMPARE(road.list.dynamicKeys(), QStringList{"Limit"});
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        QVERIFY(writeFile(QDir(x.f.project.folder()).filePath(x.form->fullName()), QStringLiteral("Report.xltx"),
                          reportRegion + QStringLiteral("End")));
        const int firstRequest = x.f.host.requests.size();
        emit road.list.ExportToOffice(QStringLiteral("Report.xltx"), false);
        answerAll(remoteRoad.get());

        QCOMPARE(on.excel.sheetText(1),
                 (QStringList{"Head", "Bob\tn", "70.00\tt", "-\t-", "Cid\tn", "5.00\tt", "-\t-", "End"}));
        QCOMPARE(codesFrom(x.f.host, firstRequest), QList<int>{Enums::RC_ResultTable});
        const QStringList sent =
            x.f.host.sentPayloads(Enums::RC_ResultTable, firstRequest).value(0).split(QStringLiteral("||;"));
        QCOMPARE(sent.size(), 9);
        QVERIFY2(sent.at(1).endsWith(QLatin1String("||:Limit||,1||+4")), qPrintable(sent.at(1)));
        QCOMPARE(sent.at(8), QStringLiteral("Limit"));
        QVERIFY(x.f.host.messages.isEmpty());
        QVERIFY(on.shown());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::linkChildRegion_data()
{
    addRoads();
}

void tst_ExcelViews::linkChildRegion()
{
    // The link view's card document with a region of its child entry
    // "Orders": Ann's orders from answer 17, one block each, then her
    // record (15); no list is asked for.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    DocumentFixture f;
    auto *customers = f.addCustomersForm();
    QVERIFY(f.build());
    QVERIFY(f.addCustomerRows());
    omFormLink *form = f.addCardDocument(QStringLiteral("Offer.xltx"),
                                         "Dear\t[F7]\n[Orders...]\n[F3]\t,\n[...Orders]\nEnd", customers, 7);
    excelJournal on;
    {
        LinkViewRoad road(f.list.host, form);
        QVERIFY(road.load());
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(f.list.host) : nullptr);
        const int firstRequest = f.list.host.requests.size();
        on.mark();
        QTest::mouseClick(button, Qt::LeftButton);
        answerAll(remoteRoad.get());

        QCOMPARE(on.excel.books.size(), 1);
        QCOMPARE(on.excel.sheetText(1), (QStringList{"Dear\tAnn", "pen\t,", "ink\t,", "End"}));
        QCOMPARE(codesFrom(f.list.host, firstRequest), (QList<int>{Enums::RC_DocSubList, Enums::RC_DocRecord}));
        QCOMPARE(on.excel.ranMacros, QStringList{"veko"});
        QCOMPARE(on.calls(QStringLiteral("Excel.Visible true")).size(), 1);
        QVERIFY(f.list.host.messages.isEmpty());
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::linkTwoRegionsRemote()
{
    // A remote list document of the link view with two regions: each region
    // one request 16 and its own answer, the second asked for only once the
    // first is filled; then the totals and the final pass once.
    ClipboardKeeper keeper;
    DocumentFixture f;
    auto *customers = f.addCustomersForm();
    // The list's total of the customers' Sum, behind both regions.
    for (omObject *object : qAsConst(f.list.project.structure.objects))
        if (object->id == 20)
            f.list.project.addField(object, Enums::FT_Number, 9, QStringLiteral("Sum"));
    omFormLinkField::Ptr sum(omFormLinkField::create(Enums::FT_Number, 9));
    sum->type = Enums::FT_Number;
    qobject_cast<omFormLinkNumberField *>(sum.data())->total = true;
    customers->fields << sum;
    QVERIFY(f.build());
    QVERIFY(f.addCustomerRows());
    QVERIFY(QSqlQuery(f.list.project.db()).exec(QStringLiteral("UPDATE t20 SET f9 = f0 * f0")));
    omFormLink *form = f.addCardDocument(
        QStringLiteral("Offer.xltx"),
        "Head\n[Customers...]\n[F7]\n[...Customers]\nmid\n[Customers...]\n[F7];\n[...Customers]\n[total.Sum]\nEnd",
        customers, 7);
    excelJournal on;
    {
        LinkViewRoad road(f.list.host, form);
        QVERIFY(road.load());
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        RemoteSimRoad remoteRoad(f.list.host);
        const int firstRequest = f.list.host.requests.size();
        on.mark();
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(answerUntil(remoteRoad, f.list.host, Enums::RC_DocList));
        QCOMPARE(codesFrom(f.list.host, firstRequest), QList<int>{Enums::RC_DocList});
        QCOMPARE(on.excel.sheetText(1),
                 (QStringList{"Head", "[F7]", "[F7]", "[F7]", "mid", "[Customers...]", "[F7];", "[...Customers]",
                              "[total.Sum]", "End"}));
        QVERIFY(remoteRoad.deliverNext());
        QCOMPARE(remoteRoad.pending(), 1);
        QCOMPARE(codesFrom(f.list.host, firstRequest), (QList<int>{Enums::RC_DocList, Enums::RC_DocList}));
        QCOMPARE(on.excel.sheetText(1),
                 (QStringList{"Head", "Ann", "Bob", "Cid", "mid", "[F7];", "[F7];", "[F7];", "[total.Sum]", "End"}));
        QVERIFY(!on.shown());
        QVERIFY(remoteRoad.deliverNext());
        answerAll(&remoteRoad);

        QCOMPARE(on.excel.sheetText(1),
                 (QStringList{"Head", "Ann", "Bob", "Cid", "mid", "Ann;", "Bob;", "Cid;", "14", "End"}));
        QCOMPARE(codesFrom(f.list.host, firstRequest), (QList<int>{Enums::RC_DocList, Enums::RC_DocList}));
        // The totals go over the one worksheet once; then the end once.
        QCOMPARE(on.calls(QStringLiteral("Worksheet.UsedRange")).size(), 1);
        QCOMPARE(on.calls(QStringLiteral("Excel.Visible true")).size(), 1);
        QCOMPARE(on.excel.ranMacros, QStringList{"veko"});
        QVERIFY(f.list.host.messages.isEmpty());
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::linkFilteredList_data()
{
    addRoads();
}

void tst_ExcelViews::linkFilteredList()
{
    // The link view's list filtered on the city Paris (Ann and Cid of three
    // customers): one block per entry the list shows, then the final pass
    // asks for Paris once (18) and the closing steps follow its answer.
    QFETCH(bool, remote);
    ClipboardKeeper keeper;
    DocumentFixture f;
    auto *customers = f.addCustomersForm();
    omFormLinkField::Ptr city(new omFormLinkObjField(8));
    city->type = Enums::FT_Object;
    city->filter = 1;
    city->inList = false;
    static_cast<omFormLinkObjField *>(city.data())->filterInitial = QStringLiteral("Paris");
    customers->fields << city;
    QVERIFY(f.build());
    QVERIFY(f.addCustomerRows());
    QVERIFY(f.list.insertRows(30, {QStringLiteral("f0"), QStringLiteral("f1")},
                              {{1, QStringLiteral("Paris")}, {2, QStringLiteral("Rome")}}));
    QVERIFY(QSqlQuery(f.list.project.db())
                .exec(QStringLiteral("UPDATE t20 SET f8 = CASE f0 WHEN 2 THEN 2 ELSE 1 END"))); // Bob in Rome
    omFormLink *form = f.addCardDocument(
        QStringLiteral("Offer.xltx"), "Head\n[Customers...]\n[F7]\t;\n[...Customers]\nIn\t[F8.F1]\nEnd", customers, 7);
    excelJournal on;
    {
        LinkViewRoad road(f.list.host, form);
        QVERIFY(road.load());
        QCOMPARE(road.list.recCount2, 2);
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        std::unique_ptr<RemoteSimRoad> remoteRoad(remote ? new RemoteSimRoad(f.list.host) : nullptr);
        const int firstRequest = f.list.host.requests.size();
        on.mark();
        QTest::mouseClick(button, Qt::LeftButton);
        if (remoteRoad) {
            QVERIFY(answerUntil(*remoteRoad, f.list.host, Enums::RC_DocRecords));
            QCOMPARE(on.excel.sheetText(1), (QStringList{"Head", "Ann\t;", "Cid\t;", "In\t[F8.F1]", "End"}));
            QVERIFY(!on.shown());
            answerAll(remoteRoad.get());
        }

        QCOMPARE(on.excel.sheetText(1), (QStringList{"Head", "Ann\t;", "Cid\t;", "In\tParis", "End"}));
        QCOMPARE(codesFrom(f.list.host, firstRequest), (QList<int>{Enums::RC_DocList, Enums::RC_DocRecords}));
        QCOMPARE(on.calls(QStringLiteral("Excel.Visible true")).size(), 1);
        QCOMPARE(on.excel.ranMacros, QStringList{"veko"});
        QVERIFY(f.list.host.messages.isEmpty());
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_ExcelViews::callsPerRecord()
{
    // Each record of a list document costs the same calls of every member,
    // however long the list: 1,000 records cost 99 times what the 10 more
    // of 20 over 10 do.
    QMap<int, QMap<QString, int>> members; // records -> the document's calls of each member
    for (const int records : {10, 20, 1000}) {
        ClipboardKeeper keeper;
        ResultListFixture x;
        QVERIFY(x.addCustomers(10, records - 4));
        excelJournal on;
        {
            ResultViewRoad road(x.f.host, x.form);
            QVERIFY(road.load());
            QVERIFY(writeFile(QDir(x.f.project.folder()).filePath(x.form->fullName()), QStringLiteral("Report.xltx"),
                              QStringLiteral("Head\n[Report...]\n[Name]\t[Total]\n[...Report]\nEnd")));
            on.mark();
            emit road.list.ExportToOffice(QStringLiteral("Report.xltx"), false);
            QCOMPARE(on.excel.sheetText(1).size(), records + 2);
            QVERIFY(!on.excel.sheetText(1).join(QLatin1Char('\n')).contains(QLatin1Char('[')));
            QVERIFY(on.shown());
        }
        members.insert(records, membersOf(on.calls()));
    }
    const QMap<QString, int> &ten = members.value(10);
    const QMap<QString, int> &twenty = members.value(20);
    const QMap<QString, int> &thousand = members.value(1000);
    QCOMPARE(thousand.keys(), ten.keys());
    int perRecord = 0;
    for (auto it = ten.cbegin(); it != ten.cend(); ++it) {
        const int grown = twenty.value(it.key()) - it.value();
        QVERIFY2(grown % 10 == 0, qPrintable(it.key()));
        QCOMPARE(thousand.value(it.key()) - it.value(), grown * 99);
        perRecord += grown / 10;
    }
    QVERIFY(perRecord > 0);
}

QTEST_MAIN(tst_ExcelViews)
#include "tst_excelviews.moc"
