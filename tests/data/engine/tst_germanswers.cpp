/*
 * Sends each row of requestTable to the engine over a newly built shop and counts what comes back.
 * One test sends the request alone; the other sends it from inside a running import, through the
 * host's progress callback, and expects a refusal. Both take their rows from requests() and let
 * fill() put real file paths into the payload before sending. A last test compares the codes in
 * the table with those Germ::codeOf knows, so a newly handled code fails it until a row is added.
 */
#include "data/engine/germ.h"
#include "data/engine/germcode.h"
#include "data/engine/localrequest.h"
#include "formula/usefulfunctions.h"
#include "tests/support/data/enginefixture.h"
#include "tests/support/data/resultproject.h"

#include <QTemporaryDir>
#include <QtTest>

// Every request the local engine answers gets exactly one answer: a
// well-formed request of every code, and every code refused while a data
// import runs.
class tst_GermAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneAnswerPerRequest_data();
    void oneAnswerPerRequest();
    void oneAnswerWhileImporting_data();
    void oneAnswerWhileImporting();
    void tableCoversEveryHandledCode();

private:
    void requests();
    QString csvFile(const QByteArray &bytes);
    void fill(QString *payload);

    usefulFunctions formulas;
    QTemporaryDir files;
};

namespace
{
// The payload may hold the marks %1 to %3, which fill() replaces. The answer code belongs to a
// request that is carried out; the test during an import works out the refusal's code itself.
struct Request {
    const char *name;
    Enums::RCode code;
    const char *payload;
    int answerCode;
};

// One request per code over the result project's shop (see resultproject.h);
// %1 is a CSV file of order amounts, %2 one whose header names no field, %3
// the export file.
const char *page = "1||;L||;t1||;1||.0||:1||.1||;||;2||,0||;0:1:ASC";
// Each row runs on its own project, so rows neither build on one another nor depend on their
// order, even where one deletes or edits records. A code may appear more than once, as the import
// does, if the row names differ.
const Request requestTable[] = {
    {"list page", Enums::RC_FormData, page, 4},
    {"picker page", Enums::RC_SelectData, page, 5},
    {"sub-list page", Enums::RC_SubListData, "2||;SL.2||;t2||;2||.0||:2||.2||;||;10||,0||;1:2:DESC", 41},
    {"record values", Enums::RC_ReadModal, "1||;t1||;1||;1||;1", 6},
    {"read values", Enums::RC_ReadValues, "1||;t1||;1||;1||;1", 25},
    {"add record", Enums::RC_AddRecord, "1||;t1||;1||,Eve||;||;", 9},
    {"edit record", Enums::RC_EditRecord, "1||;t1||;1||,Ann B.||;||;||;1", 10},
    {"delete records", Enums::RC_DeleteRecords, "1||;t1||;4||;||;||;", 11},
    {"import", Enums::RC_ImportData, "2||;t2||;-1||;UTF-8||;2||;;||;%1", 13},
    {"import, no column named", Enums::RC_ImportData, "2||;t2||;-1||;UTF-8||;2||;;||;%2", 13},
    {"delete sub-record", Enums::RC_DeleteSubRecord, "2||;t2||;5||;", 24},
    {"result rows", Enums::RC_ResultData, "1||;100||;1||.0||:1||.1||;f0||:Name||:Total||:Paid||:Due||;||;||;10||,0||;||;||;||;", 27},
    {"result rows with conditions", Enums::RC_ResultDataPost, "1||;100||;1||.0||:1||.1||;f0||:Name||:Total||:Paid||:Due||;||;||;||;||;||;||;||;", 28},
    {"save values", Enums::RC_SaveValues, "1||;t1||;2||;1||,Bob B.", 40},
    {"hint", Enums::RC_Hint, "1||;1||;1", 42},
    {"filter start", Enums::RC_FilterInit, "10;1;1;Ann", 8},
    {"tags", Enums::RC_TagList, "key;1;1", 30},
    {"SMS gateways", Enums::RC_SmsGateways, "t1||;f1", 39},
    {"sum", Enums::RC_CalcSum, "1||;t1||;1||;2||;1||;2||;1||;2", 26},
    {"previous record", Enums::RC_PrevRecData, R"({"type":6,"tname":"t1","recId":2,"sourceFid":1})", 43},
    {"CSV export", Enums::RC_ExportCsv, "%3||;t2||;;||;Amount||;2||.2||;||;0:2:ASC", 14},
    {"document record", Enums::RC_DocRecord, "1||;1||;x||;1||.1", 15},
    {"document records", Enums::RC_DocRecords, "1||;1||;1||.1", 18},
    {"document list", Enums::RC_DocList, "1||;1||.1||;||;", 16},
    {"document sub-list", Enums::RC_DocSubList, "2||;t2||;2||.2||;||;", 17},
    {"result document", Enums::RC_ResultDoc, "100||;-1||,1||+0||:Name||,1||+1||;T,P,D||;f0||:Name||:Total||:Paid||:Due||;||;||;||;", 29},
    {"result table", Enums::RC_ResultTable, "100||;-1||,1||+0||:Name||,1||+1||;T,P,D||;f0||:Name||:Total||:Paid||:Due||;||;||;||;||;", 33},
    {"composite calculation", Enums::RC_CompositeCalc, "2||;1||;1||;4||;1||;[a], ||;-1||,2||+0||:a||,2||+2||;[Del(2)].", 34},
};
}

void tst_GermAnswers::requests()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("answerCode");
    for (const Request &r : requestTable)
        QTest::newRow(r.name) << int(r.code) << QString::fromUtf8(r.payload) << r.answerCode;
}

void tst_GermAnswers::initTestCase() { QVERIFY(files.isValid()); }

// The files a request names: orders to import, a file whose header names no
// field, the export target.
void tst_GermAnswers::fill(QString *payload)
{
    // Replacing by exact mark matters because QString::arg fills the lowest number present: a
    // payload with only %2 would be given the first file. Both CSV files are written for every
    // row, whether or not its payload names them.
    payload->replace(QLatin1String("%1"), csvFile("Amount\n7\n8\n"));
    payload->replace(QLatin1String("%2"), csvFile("Nothing;Known\nx;y\n"));
    payload->replace(QLatin1String("%3"), files.filePath(QStringLiteral("out.csv")));
}

QString tst_GermAnswers::csvFile(const QByteArray &bytes)
{
    // The counter lives across calls and gives in0.csv, in1.csv and so on, so a file made for the
    // running import never overwrites one named by the request under test.
    static int n = 0;
    const QString path = files.filePath(QStringLiteral("in%1.csv").arg(n++));
    // The file closes when this object goes out of scope, so the bytes are written out before the
    // engine opens the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void tst_GermAnswers::oneAnswerPerRequest_data() { requests(); }

void tst_GermAnswers::oneAnswerPerRequest()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(int, answerCode);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    fill(&payload);
    f.request(Enums::RCode(code), payload);
    // Checking the size first also protects the next line, because a failed QCOMPARE leaves the
    // test before first() could be called on an empty list.
    QCOMPARE(f.host.answers.size(), 1);
    QCOMPARE(f.host.answers.first().code, answerCode);
}

void tst_GermAnswers::oneAnswerWhileImporting_data() { requests(); }

// Refused requests get their refusal as their one answer; the import its own.
void tst_GermAnswers::oneAnswerWhileImporting()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    // The entry supplies the refusal code used further down, so a code without an entry has to end
    // the test here.
    const GermCode *entry = Germ::codeOf(Enums::RCode(code));
    QVERIFY(entry);
    fill(&payload);
    int refused = 0;
    QList<FakeHost::Answer> refusals;
    // The callback must be set before the import starts, since the import calls it while request()
    // is still running.
    f.host.onEndProgress = [&]() {
        // The counter is raised before the request goes out, so only the first call sends it.
        // Later progress steps, and any step caused by the request itself, return at once instead
        // of sending it again.
        if (refused++ > 0)
            return;
        // Only answers added by the inner request count as refusals; anything the host had before
        // is cut off by mid().
        const int before = f.host.answers.size();
        f.request(Enums::RCode(code), payload);
        refusals = f.host.answers.mid(before);
    };
    f.request(Enums::RC_ImportData,
              QStringLiteral("2||;t2||;-1||;UTF-8||;3||;;||;%1").arg(csvFile("Amount\n1\n2\n3\n")));
    QVERIFY(refused > 0);
    QCOMPARE(refusals.size(), 1);
    // A code with an error code of its own is refused under that number; one whose entry holds 0
    // is refused under the request's own code.
    const int expected = entry->errorCode != 0 ? int(entry->errorCode) : code;
    QCOMPARE(refusals.first().code, expected);
    // Two answers in total, the import's being last, show that the refusal neither ended the
    // import nor added to its answer.
    QCOMPARE(f.host.answers.size(), 2);
    QCOMPARE(f.host.answers.last().code, int(Enums::RC_ImportData));
}

// The table above asks every code the engine handles.
void tst_GermAnswers::tableCoversEveryHandledCode()
{
    QSet<int> asked;
    for (const Request &r : requestTable)
        asked << int(r.code);
    QSet<int> handled;
    // The loop tries the 256 values of a signed byte. Comparing sets catches a handled code
    // without a row as well as a row whose code is not handled, and the repeated import counts
    // once.
    for (int code = -128; code < 128; ++code) {
        if (Germ::codeOf(Enums::RCode(code)))
            handled << code;
    }
    QCOMPARE(asked, handled);
}

QTEST_MAIN(tst_GermAnswers)
#include "tst_germanswers.moc"
