#include "network/filetransfers.h"
#include "network/yandex.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/tapwindow.h"
#include "tests/support/temphome.h"

#include <QTcpServer>
#include <QtTest>

namespace {

// The cloud-disk transfers of the remote project "Remote".
struct CloudRoad
{
    CloudRoad()
    {
        host.local = false;
        host.project = QStringLiteral("Remote");
        transfers.client = [this] { return &client; };
    }

    QString files() const { return home.filePath(QStringLiteral("Project/Remote/_files")); }
    void account(const QString &base) { transfers.cloud()->setAccount(base, QStringLiteral("Basic eDp5"), "disk"); }
    bool waitForCalls(TapWindow &window, int count, int timeoutMs = 5000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (window.calls.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return window.calls.size() >= count;
    }

    TempHome home;
    FakeHost host;
    QPointer<QObject> requester;
    int requesterKind = 0;
    FakeNetWorker client;
    fileTransfers transfers {&host, requester, requesterKind};
};

QStringList requestLines(const FakeHttpServer &server)
{
    QStringList lines;
    for (const FakeHttpRequest &request : server.requests)
        lines << QString::fromUtf8(request.verb + ' ' + request.path);
    return lines;
}

} // namespace

class tst_CloudTransfers : public QObject
{
    Q_OBJECT
private slots:
    void downloadWithAMissingFile_data();
    void downloadWithAMissingFile();
    void getRepliesDecideNothingOutside_data();
    void getRepliesDecideNothingOutside();
    void stalledRequest();
    void failedPut();
    void deleteAndMoveTheTwin();
};

void tst_CloudTransfers::downloadWithAMissingFile_data()
{
    QTest::addColumn<bool>("thumbs");
    QTest::addColumn<bool>("forTemplate");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("asked");
    const QStringList untilMissing = {"PROPFIND /disk/1/2/a.txt", "GET /disk/1/2/a.txt", "PROPFIND /disk/1/2/b.txt"};
    QTest::newRow("plain") << false << false << QStringList({"1/2/a.txt"}) << QStringList({"File not found"})
                           << untilMissing;
    QTest::newRow("for a template") << false << true << QStringList({"1/2/a.txt", "1/2/c.txt"}) << QStringList()
                                    << (untilMissing + QStringList({"PROPFIND /disk/1/2/c.txt", "GET /disk/1/2/c.txt"}));
    QTest::newRow("thumbnails") << true << false << QStringList({"1/2/~~a.txt"}) << QStringList() << untilMissing;
}

void tst_CloudTransfers::downloadWithAMissingFile()
{
    QFETCH(bool, thumbs);
    QFETCH(bool, forTemplate);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, asked);
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setAnswer("PROPFIND", "/disk/1/2/b.txt", 404);
    server.setAnswer("GET", "/disk/1/2/a.txt", 200, "bytes of a");
    server.setAnswer("GET", "/disk/1/2/c.txt", 200, "bytes of c");
    CloudRoad road;
    road.account(server.baseUrl());
    TapWindow pane(QStringLiteral("formSdi"), 1);
    road.transfers.YandexDF(&pane, {"1|||2|||a.txt", "1|||2|||b.txt", "1|||2|||c.txt"}, thumbs, forTemplate);
    QVERIFY(road.waitForCalls(pane, 1));
    QTest::qWait(100);
    QCOMPARE(requestLines(server), asked);
    FolderTree expected;
    for (const QString &path : saved)
        expected.insert(path, path.endsWith("c.txt") ? "bytes of c" : "bytes of a");
    QCOMPARE(readTree(road.files()), expected);
    QCOMPARE(road.host.messages, boxes);
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady %1 %2").arg(int(thumbs)).arg(int(forTemplate))));
    QCOMPARE(road.host.progressCalls.last(), QStringLiteral("hide"));
}

void tst_CloudTransfers::getRepliesDecideNothingOutside_data()
{
    QTest::addColumn<QString>("replyName");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("the file asked for") << "5/6/x.txt" << QStringList({"5/6/x.txt"});
    QTest::newRow("one slash") << "5/x.txt" << QStringList();
    QTest::newRow("climbing name") << "5/6/../../x.txt" << QStringList();
    QTest::newRow("object id 0") << "0/6/x.txt" << QStringList();
    QTest::newRow("another name") << "5/6/y.txt" << QStringList();
    QTest::newRow("not a number") << "a/6/x.txt" << QStringList();
}

void tst_CloudTransfers::getRepliesDecideNothingOutside()
{
    QFETCH(QString, replyName);
    QFETCH(QStringList, saved);
    CloudRoad road; // no account: the client sends nothing, the test replies
    QDir().mkpath(road.files());
    TapWindow pane(QStringLiteral("formSdi"), 5);
    road.transfers.YandexDF(&pane, {"5|||6|||x.txt"}, false, false);
    road.transfers.yandexReady(207, QStringLiteral("PROPFIND"), QStringLiteral("5/6/x.txt"), QByteArray());
    QCOMPARE(road.host.progressTexts.last(), QStringLiteral("Downloading file x.txt"));
    road.transfers.yandexReady(200, QStringLiteral("GET"), replyName, "evil");
    FolderTree expected;
    for (const QString &path : saved)
        expected.insert(path, "evil");
    QCOMPARE(readTree(road.home.path() + "/Project/Remote/_files"), expected);
    QCOMPARE(readTree(road.home.path()).size(), expected.size());
    // The run goes on, here to its end.
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 0 0")));
}

void tst_CloudTransfers::stalledRequest()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    CloudRoad road;
    road.account(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    road.transfers.setTimeouts(300, 300, 300);
    TapWindow pane(QStringLiteral("formSdi"), 1);
    road.transfers.YandexDF(&pane, {"1|||2|||a.txt", "1|||2|||b.txt"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(road.host.messages, QStringList(QStringLiteral("Request timeout")));
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 0 0")));
    // A late reply of the abandoned run changes nothing.
    road.transfers.yandexReady(200, QStringLiteral("PROPFIND"), QStringLiteral("1/2/a.txt"), QByteArray());
    road.transfers.yandexReady(200, QStringLiteral("GET"), QStringLiteral("1/2/a.txt"), "late");
    QTest::qWait(100);
    QVERIFY(readTree(road.home.path()).isEmpty());
    QCOMPARE(pane.calls.size(), 1);
    QCOMPARE(road.host.messages.size(), 1);
}

void tst_CloudTransfers::failedPut()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setAnswer("PUT", "/disk/3/4/note.txt", 507);
    CloudRoad road;
    road.account(server.baseUrl());
    QTemporaryDir local;
    QVERIFY(writeFile(local.filePath("note.txt"), "changed"));
    road.transfers.cloudPutFile(3, 4, local.filePath("note.txt"));
    QDeadlineTimer deadline(5000);
    while (road.host.messages.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The file goes into its record's folder, not the root.
    QCOMPARE(requestLines(server).last(), QStringLiteral("PUT /disk/3/4/note.txt"));
    QCOMPARE(server.requests.last().body, QByteArray("changed"));
    QCOMPARE(road.host.messages.value(0).left(22), QStringLiteral("Failed to update file "));
}

void tst_CloudTransfers::deleteAndMoveTheTwin()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    CloudRoad road;
    road.account(server.baseUrl());
    TapWindow pane(QStringLiteral("formSdi"), 1);
    road.requester = &pane;
    road.requesterKind = 1;
    // A file without a thumbnail: its deletion still held, and is told once.
    server.setAnswer("DELETE", "/disk/1/2/~~a.txt", 404);
    road.transfers.cloudDeleteFile(&pane, 1, 2, QStringLiteral("a.txt"));
    QVERIFY(server.waitForRequests(2));
    QVERIFY(road.waitForCalls(pane, 1));
    QTest::qWait(50);
    // The two requests travel side by side: they may arrive in either order.
    QStringList deletes = requestLines(server);
    deletes.sort();
    QCOMPARE(deletes, QStringList({"DELETE /disk/1/2/a.txt", "DELETE /disk/1/2/~~a.txt"}));
    QCOMPARE(pane.calls, QStringList({"RenameDeleteFileReady"}));

    // The move is reported to the window that asked, not to the last one;
    // refused on both names, it failed.
    server.setAnswer("MOVE", "/disk/1/2/a.txt", 409);
    server.setAnswer("MOVE", "/disk/1/2/~~a.txt", 409);
    TapWindow other(QStringLiteral("formSdi"), 2);
    road.transfers.cloudMoveFile(&other, 1, 2, QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    QVERIFY(server.waitForRequests(4));
    QVERIFY(road.waitForCalls(other, 1));
    QTest::qWait(50);
    QCOMPARE(other.calls, QStringList({"RenameDeleteFileReady failed"}));
    QCOMPARE(pane.calls.size(), 1);
    QStringList moves;
    for (const FakeHttpRequest &request : server.requests.mid(2))
        moves << QString::fromUtf8(request.verb + ' ' + request.path + " -> " + request.header("Destination"));
    moves.sort();
    QCOMPARE(moves, QStringList({"MOVE /disk/1/2/a.txt -> /disk/1/2/b.txt", "MOVE /disk/1/2/~~a.txt -> /disk/1/2/~~b.txt"}));
}

QTEST_MAIN(tst_CloudTransfers)
#include "tst_cloudtransfers.moc"
