/*
 * Runs the uploads, downloads, existence checks and deletions of fileTransfers against a fake
 * store and checks what crosses the wire, what lands on disk and what the asking window is told. A
 * test sets up a store whose script answers the requests, a Road that points the transfers at a
 * port, and a TapWindow that records the calls it gets. It then starts a run, turns the event loop
 * until the window is called, and compares requests, files and calls. Answers by way of the
 * manager are handed to midFilesOperationResult by the test itself.
 */
#include "network/filestoremessage.h"
#include "network/filetransfers.h"
#include "tests/support/fakestoreserver.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/tapwindow.h"
#include "tests/support/samplebytes.h"
#include "tests/support/temphome.h"
#include "tests/support/temptrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace {

using Files = std::shared_ptr<QHash<QString, QByteArray>>;

// All values are strings, as in the store's messages. A key given twice keeps the last value, and
// the order given does not matter: QJsonObject sorts its keys.
QJsonObject object(std::initializer_list<QPair<QString, QString>> pairs)
{
    QJsonObject json;
    for (const auto &pair : pairs)
        json.insert(pair.first, pair.second);
    return json;
}

// The transfers of the remote project "Remote" against a store on 127.0.0.1.
struct Road
{
    // The project name returns in two places: as db in the requests and as the folder under home
    // where downloads are saved. An empty lanAddress leaves no store to connect to, so files go
    // through sendOverManager and pile up in overManager.
    explicit Road(quint16 port, const QString &lanAddress = QStringLiteral("127.0.0.1"))
    {
        host.local = false;
        host.project = QStringLiteral("Remote");
        client.setManagerAddress(lanAddress, port);
        transfers.client = [this] { return &client; };
        transfers.sendOverManager = [this](const QByteArray &json) { overManager << json; };
    }

    QString files() const { return home.filePath(QStringLiteral("Project/Remote/_files")); }
    QString file(const QString &relative) const { return files() + QLatin1Char('/') + relative; }
    QByteArray read(const QString &relative) const
    {
        QFile f(file(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Turns the event loop, on which the sockets and timers of a run depend, until the window has
    // count calls or the time is up. More calls than count also pass, so tests compare the whole
    // list afterwards to catch a run that ends twice.
    bool waitForCalls(TapWindow &window, int count, int timeoutMs = 10000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (window.calls.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return window.calls.size() >= count;
    }

    TempHome home;
    TempTrash trash;
    FakeHost host;
    QPointer<QObject> requester;
    int requesterKind = 0;
    FakeNetWorker client;
    // Declared after host, requester and requesterKind because it is built from them, and members
    // are built in the order they stand. It writes the kind of the asking window back into
    // requesterKind: 3 after a formModal upload, 4 after a viewForm download.
    fileTransfers transfers {&host, requester, requesterKind};
    QList<QByteArray> overManager;
};

// Gives back the full path for use in a request, or an empty string when the write failed.
QString writeLocal(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    return writeFile(path, bytes) ? path : QString();
}

} // namespace

class tst_FileTransfers : public QObject
{
    Q_OBJECT
private slots:
    void uploadSkipsMissingPaths_data();
    void uploadSkipsMissingPaths();
    void uploadOverTheInternet();
    void largeFileUpAndDown();
    void fileTooLargeIsRefused();
    void answerWhileWriting();
    void uploadCompletionByWindowKind_data();
    void uploadCompletionByWindowKind();
    void answerInPieces_data();
    void answerInPieces();
    void frameLayoutBothWays();
    void brokenFrameEndsTheRun_data();
    void brokenFrameEndsTheRun();
    void download_data();
    void download();
    void downloadSkipsRefusedAndMalformed();
    void downloadAskedAgainDuringATransfer();
    void hostileAnswersWriteNothing_data();
    void hostileAnswersWriteNothing();
    void existenceCheck();
    void deleteThroughTheSocket();
    void deleteThroughCode46_data();
    void deleteThroughCode46();
    void everyRunEnds_data();
    void everyRunEnds();
    void localPath_data();
    void localPath();
};

void tst_FileTransfers::uploadSkipsMissingPaths_data()
{
    QTest::addColumn<QString>("secondError");
    QTest::addColumn<QStringList>("uploaded");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("all stored") << QString() << QStringList({"a.txt", "c.bin"}) << QStringList();
    // The second answer is for c.bin, since b.txt is never sent; -3 therefore moves c.bin from the
    // uploaded list to the refused one.
    QTest::newRow("access denied") << QStringLiteral("-3") << QStringList({"a.txt"}) << QStringList({"c.bin"});
}

void tst_FileTransfers::uploadSkipsMissingPaths()
{
    QFETCH(QString, secondError);
    QFETCH(QStringList, uploaded);
    QFETCH(QStringList, refused);
    int answered = 0;
    FakeStoreServer store([&answered, secondError](const QJsonObject &) {
        ++answered;
        if (answered == 2 && !secondError.isEmpty())
            return FakeStoreReply::json(object({{"error", secondError}}));
        return FakeStoreReply::json(QJsonObject());
    });
    QVERIFY(store.isListening());
    Road road(store.port());
    QTemporaryDir local;
    const QString a = writeLocal(local.path(), QStringLiteral("a.txt"), "first");
    // b.txt gets a path but no file. It must cost no request and show up in neither list of the
    // completion call.
    const QString b = local.filePath(QStringLiteral("b.txt"));
    const QString c = writeLocal(local.path(), QStringLiteral("c.bin"), QByteArray("\x00\xff\x10", 3));
    TapWindow card(QStringLiteral("formModal"), 7);

    road.transfers.UploadFiles(&card, 7, 42, {a, b, c});
    QVERIFY(road.waitForCalls(card, 1));

    const QList<QJsonObject> requests = store.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(QString::fromUtf8(QJsonDocument(requests.at(0)).toJson(QJsonDocument::Compact)),
             QStringLiteral(R"({"code":"3","cont64":"Zmlyc3Q=","db":"Remote","fn":"a.txt","objId":"7","rid":"42"})"));
    QCOMPARE(requests.at(1).value("fn").toString(), QStringLiteral("c.bin"));
    QCOMPARE(QByteArray::fromBase64(requests.at(1).value("cont64").toString().toLatin1()),
             QByteArray("\x00\xff\x10", 3));
    QStringList uploadedPaths, refusedPaths;
    for (const QString &name : uploaded)
        uploadedPaths << local.filePath(name);
    for (const QString &name : refused)
        refusedPaths << local.filePath(name);
    // Uploaded paths stand before the bar, refused ones after it, both joined by commas. In the
    // access denied row that is a.txt|c.bin, with full paths.
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady %1|%2")
                                         .arg(uploadedPaths.join(','), refusedPaths.join(','))));
    QCOMPARE(road.requesterKind, 3);
    QCOMPARE(road.host.progressCalls.first(), QStringLiteral("show"));
    QCOMPARE(road.host.progressCalls.last(), QStringLiteral("hide"));
}

// Larger than a write piece and no multiple of three: the store keeps the
// same bytes and they come back whole.
void tst_FileTransfers::largeFileUpAndDown()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    FakeStoreServer store(FakeStoreServer::keeping(files));
    Road road(store.port());
    QTemporaryDir local;
    // 3145729 bytes are one over a multiple of three, so the base64 text is 4194308 characters
    // long and ends in ==. A slip at the edge of a piece would change what follows and break the
    // comparison.
    const QByteArray bytes = sampleBytes(3 * 1024 * 1024 + 1);
    const QString path = writeLocal(local.path(), QStringLiteral("big.bin"), bytes);
    TapWindow card(QStringLiteral("formModal"), 7);
    road.transfers.UploadFiles(&card, 7, 42, {path});
    QVERIFY(road.waitForCalls(card, 1));
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady %1|").arg(path)));
    QCOMPARE(files->value(QStringLiteral("7/42/big.bin")), bytes);

    TapWindow pane(QStringLiteral("formSdi"), 7);
    // A download is asked for as object id, record id and name joined by |||. The two flags come
    // back as numbers in DownloadFilesReady.
    road.transfers.downloadFile(&pane, {"7|||42|||big.bin"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(road.read(QStringLiteral("7/42/big.bin")), bytes);
}

// A file whose message would not fit in one byte array is refused before it
// is read; the next one still goes.
void tst_FileTransfers::fileTooLargeIsRefused()
{
    FakeStoreServer store([](const QJsonObject &) { return FakeStoreReply::json(QJsonObject()); });
    Road road(store.port());
    QTemporaryDir local;
    const QString huge = local.filePath(QStringLiteral("huge.bin"));
    QFile sparse(huge);
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    // One byte over the limit. Resizing sets the length without writing content, which file
    // systems with sparse files keep at almost no disk space.
    QVERIFY(sparse.resize(fileStoreMessage::maxContent + 1));
    sparse.close();
    const QString small = writeLocal(local.path(), QStringLiteral("small.txt"), "small");
    TapWindow card(QStringLiteral("formModal"), 7);
    road.transfers.UploadFiles(&card, 7, 42, {huge, small});
    QVERIFY(road.waitForCalls(card, 1));
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady %1|%2").arg(small, huge)));
    QCOMPARE(store.requests().size(), 1);
    QCOMPARE(store.requests().at(0).value("fn").toString(), QStringLiteral("small.txt"));
}

// An answer that comes while an upload is still being written is read after
// the write: the run ends once, also after its time-out has passed.
void tst_FileTransfers::answerWhileWriting()
{
    // The script never answers, so the greeting with error -3 is the one answer the upload can
    // get.
    FakeStoreServer store([](const QJsonObject &) {
        FakeStoreReply reply;
        reply.silent = true;
        return reply;
    });
    store.greetWith(FakeStoreServer::frame(object({{"error", "-3"}})));
    Road road(store.port());
    road.transfers.setTimeouts(300, 300, 300);
    QTemporaryDir local;
    const QString path = writeLocal(local.path(), QStringLiteral("big.bin"), sampleBytes(3 * 1024 * 1024));
    TapWindow card(QStringLiteral("formModal"), 7);
    road.transfers.UploadFiles(&card, 7, 42, {path});
    QVERIFY(road.waitForCalls(card, 1));
    // Twice the 300 ms time-out: a timer left running after the answer would add a second call
    // here.
    QTest::qWait(600);
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady |%1").arg(path)));
}

void tst_FileTransfers::uploadOverTheInternet()
{
    Road road(FakeHttpServer::closedPort(), QString());
    QTemporaryDir local;
    const QString a = writeLocal(local.path(), QStringLiteral("a.txt"), "one");
    const QString b = writeLocal(local.path(), QStringLiteral("b.txt"), "two");
    TapWindow card(QStringLiteral("formModal"), 3);

    road.transfers.UploadFiles(&card, 3, 9, {a, b});
    // No socket is tried: the first file goes with code 46 at once.
    QCOMPARE(road.overManager.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(road.overManager.at(0)).object().value("fn").toString(), QStringLiteral("a.txt"));
    // The answer names no file, so it counts for the one sent last; that works because the next
    // file goes only when this answer is in. No waiting is needed: the second message is there
    // when the call returns.
    road.transfers.midFilesOperationResult(R"({"code":"3"})");
    QCOMPARE(road.overManager.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(road.overManager.at(1)).object().value("cont64").toString(),
             QString::fromLatin1(QByteArray("two").toBase64()));
    QVERIFY(card.calls.isEmpty());
    // The error belongs to b.txt, the file then under way. It is also the last, so the run ends
    // inside this call, with a.txt uploaded and b.txt refused.
    road.transfers.midFilesOperationResult(R"({"code":"3","error":"-3"})");
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady %1|%2").arg(a, b)));
    // A late answer after the run changes nothing.
    road.transfers.midFilesOperationResult(R"({"code":"3"})");
    QCOMPARE(card.calls.size(), 1);
}

void tst_FileTransfers::uploadCompletionByWindowKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("call");
    // Of the three kinds only formModal is told which files went through; the other two get the
    // same call as after a deletion, with no paths.
    QTest::newRow("card") << QStringLiteral("formModal") << QStringLiteral("UploadFileReady %1|");
    QTest::newRow("pane") << QStringLiteral("formSdi") << QStringLiteral("RenameDeleteFileReady");
    QTest::newRow("view") << QStringLiteral("viewForm") << QStringLiteral("RenameDeleteFileReady");
}

void tst_FileTransfers::uploadCompletionByWindowKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, call);
    FakeStoreServer store([](const QJsonObject &) { return FakeStoreReply::json(QJsonObject()); });
    Road road(store.port());
    QTemporaryDir local;
    const QString a = writeLocal(local.path(), QStringLiteral("a.txt"), "x");
    TapWindow window(kind, 5);
    road.transfers.UploadFiles(&window, 5, 1, {a});
    QVERIFY(road.waitForCalls(window, 1));
    QCOMPARE(window.calls, QStringList(call.contains("%1") ? call.arg(a) : call));
}

void tst_FileTransfers::answerInPieces_data()
{
    QTest::addColumn<QList<int>>("pieces");
    // Each number is the size of one write, and what is left goes in a last one. The header is 12
    // bytes, an 8-byte and a 4-byte length. So 5, 4, 10 cuts inside the first length, then inside
    // the second (9 bytes in), then in the text (19 bytes in).
    QTest::newRow("three writes") << QList<int>({20, 30});
    QTest::newRow("fewer than 8 bytes first") << QList<int>({5, 4, 10});
    QTest::newRow("header then payload") << QList<int>({12});
}

void tst_FileTransfers::answerInPieces()
{
    QFETCH(QList<int>, pieces);
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("4/8/long.txt"), QByteArray(300, 'q'));
    files->insert(QStringLiteral("4/8/next.txt"), "next");
    const FakeStoreServer::Script keeping = FakeStoreServer::keeping(files);
    FakeStoreServer store([keeping, pieces](const QJsonObject &request) {
        FakeStoreReply reply = keeping(request);
        reply.pieces = pieces;
        // The pause keeps the writes apart, so that they do not arrive joined together as one.
        reply.pauseMs = 30;
        return reply;
    });
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 4);
    road.transfers.downloadFile(&pane, {"4|||8|||long.txt", "4|||8|||next.txt"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    // Each answer was handled once and whole: the second request followed the first answer.
    QCOMPARE(store.requests().size(), 2);
    QCOMPARE(road.read("4/8/long.txt"), QByteArray(300, 'q'));
    QCOMPARE(road.read("4/8/next.txt"), QByteArray("next"));
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 0 0")));
}

// 48 is hex 30. Both lengths are big-endian and count the text alone, without the 12 bytes before
// it. QByteArrayLiteral keeps the zero bytes, where a conversion from a plain char pointer would
// stop at the first.
void tst_FileTransfers::frameLayoutBothWays()
{
    // {"cont64":"aGk=","fn":"a","objId":"1","rid":"2"} is 48 bytes.
    const QByteArray answer = QByteArrayLiteral("\x00\x00\x00\x00\x00\x00\x00\x30"
                                                "\x00\x00\x00\x30")
                              + QByteArrayLiteral(R"({"cont64":"aGk=","fn":"a","objId":"1","rid":"2"})");
    QCOMPARE(answer.size(), 12 + 48);
    FakeStoreServer store([answer](const QJsonObject &) {
        FakeStoreReply reply;
        reply.raw = answer;
        reply.pieces = QList<int>();
        // One entry fewer than there are bytes: 59 writes of one byte and the last byte as the
        // rest, so the reader can meet the frame cut at any point.
        for (int i = 0; i < answer.size() - 1; ++i)
            reply.pieces << 1;
        reply.pauseMs = 2;
        return reply;
    });
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 1);
    road.transfers.downloadFile(&pane, {"1|||2|||a"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1, 20000));
    QCOMPARE(road.read("1/2/a"), QByteArray("hi"));
    const QByteArray request = R"({"code":"1","db":"Remote","fn":"a","objId":"1","rid":"2","th":"0"})";
    // The request goes out in the same layout. It is 66 bytes long, so a single low byte holds
    // each length and the higher bytes are zero; a request of more than 255 bytes could not be
    // written this way.
    QCOMPARE(store.frames().value(0), QByteArray("\x00\x00\x00\x00\x00\x00\x00", 7) + char(request.size())
                                          + QByteArray("\x00\x00\x00", 3) + char(request.size()) + request);
}

void tst_FileTransfers::brokenFrameEndsTheRun_data()
{
    QTest::addColumn<QByteArray>("header");
    // The first length must equal the second and be neither negative nor above 1 GiB. These
    // headers break that with 9 against 2, with -2, and with hex 40000001, one byte over 1 GiB
    // though both lengths agree.
    QTest::newRow("lengths differ") << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00\x00\x02", 12);
    QTest::newRow("negative length") << QByteArray("\xff\xff\xff\xff\xff\xff\xff\xfe\x00\x00\x00\x02", 12);
    QTest::newRow("above 1 GiB") << QByteArray("\x00\x00\x00\x00\x40\x00\x00\x01\x40\x00\x00\x01", 12);
    // QDataStream writes a null QByteArray as the length ffffffff, which stands for no array at
    // all; read as unsigned, the two lengths would even agree at 4294967295.
    QTest::newRow("null array") << QByteArray("\x00\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff", 12);
}

void tst_FileTransfers::brokenFrameEndsTheRun()
{
    QFETCH(QByteArray, header);
    FakeStoreServer store([header](const QJsonObject &) {
        FakeStoreReply reply;
        reply.raw = header + "{}";
        return reply;
    });
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 1);
    // Two files are asked for, but after a broken header nothing tells where the next frame
    // begins. The run ends there: b is never requested, nothing is saved, and the pane still gets
    // its completion call.
    road.transfers.downloadFile(&pane, {"1|||2|||a", "1|||2|||b"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 0 0")));
    QCOMPARE(store.requests().size(), 1);
    QVERIFY(readTree(road.files()).isEmpty());
}

void tst_FileTransfers::download_data()
{
    QTest::addColumn<bool>("thumbs");
    QTest::addColumn<QString>("saved");
    QTest::newRow("files") << false << QStringLiteral("doc.pdf");
    QTest::newRow("thumbnails") << true << QStringLiteral("~~doc.pdf");
}

void tst_FileTransfers::download()
{
    QFETCH(bool, thumbs);
    QFETCH(QString, saved);
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("12/34/doc.pdf"), "document");
    files->insert(QStringLiteral("12/34/~~doc.pdf"), "small");
    files->insert(QStringLiteral("12/35/photo.jpg"), "photo");
    files->insert(QStringLiteral("12/35/~~photo.jpg"), "tiny");
    FakeStoreServer store(FakeStoreServer::keeping(files));
    Road road(store.port());
    TapWindow view(QStringLiteral("viewForm"), 12);
    road.transfers.downloadFile(&view, {"12|||34|||doc.pdf", "12|||35|||photo.jpg"}, thumbs, true);
    QVERIFY(road.waitForCalls(view, 1));
    QCOMPARE(view.calls, QStringList(QStringLiteral("DownloadFilesReady %1 1").arg(int(thumbs))));
    QCOMPARE(road.requesterKind, 4);
    // The request asks for thumbnails with th, while the names in the list stay plain; the ~~
    // prefix is on the saved file.
    QCOMPARE(store.requests().value(0).value("th").toString(), thumbs ? QStringLiteral("1") : QStringLiteral("0"));
    FolderTree expected;
    expected.insert(QStringLiteral("12/34/") + saved, files->value(QStringLiteral("12/34/") + saved));
    const QString second = thumbs ? QStringLiteral("~~photo.jpg") : QStringLiteral("photo.jpg");
    expected.insert(QStringLiteral("12/35/") + second, files->value(QStringLiteral("12/35/") + second));
    // The whole tree is compared, so a stray or half-written file left beside the two would fail
    // the test too.
    QCOMPARE(readTree(road.files()), expected);
    // The owner can read and rewrite what was saved.
    const QFileInfo info(road.file(QStringLiteral("12/34/") + saved));
    QVERIFY(info.permissions() & QFileDevice::ReadOwner);
    QVERIFY(info.permissions() & QFileDevice::WriteOwner);
}

void tst_FileTransfers::downloadSkipsRefusedAndMalformed()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("2/3/last.txt"), "last");
    const FakeStoreServer::Script keeping = FakeStoreServer::keeping(files);
    FakeStoreServer store([keeping](const QJsonObject &request) {
        if (request.value("fn").toString() == QLatin1String("bad.png"))
            return FakeStoreReply::json(object({{"error", "-2"}}));
        return keeping(request);
    });
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 2);
    // Three entries, two requests: the middle one lacks its name and is passed over, and bad.png
    // is answered with an error. Neither may keep last.txt from being saved.
    road.transfers.downloadFile(&pane, {"2|||3|||bad.png", "2|||3", "2|||3|||last.txt"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(store.requests().size(), 2);
    FolderTree expected;
    expected.insert(QStringLiteral("2/3/last.txt"), "last");
    QCOMPARE(readTree(road.files()), expected);
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 0 0")));
}

void tst_FileTransfers::downloadAskedAgainDuringATransfer()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("1/1/first"), "1");
    files->insert(QStringLiteral("1/1/old"), "old");
    files->insert(QStringLiteral("1/2/new"), "new");
    const FakeStoreServer::Script keeping = FakeStoreServer::keeping(files);
    FakeStoreServer store([keeping](const QJsonObject &request) {
        FakeStoreReply reply = keeping(request);
        // Only the first answer is held back, which leaves time for the second downloadFile call
        // while that request is still open.
        if (request.value("fn").toString() == QLatin1String("first"))
            reply.pauseMs = 300;
        return reply;
    });
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 1);
    road.transfers.downloadFile(&pane, {"1|||1|||first", "1|||1|||old"}, false, false);
    QVERIFY(store.waitForRequests(1));
    // The new list replaces what was still waiting: first, already asked for, is saved, old is
    // never requested, and new follows with the flags of the second call. The two calls end in one
    // completion, with those later flags.
    road.transfers.downloadFile(&pane, {"1|||2|||new"}, true, true);
    QVERIFY(road.waitForCalls(pane, 1));
    QStringList asked;
    for (const QJsonObject &request : store.requests())
        asked << request.value("fn").toString() + request.value("th").toString();
    QCOMPARE(asked, QStringList({"first0", "new1"}));
    QCOMPARE(road.read("1/1/first"), QByteArray("1"));
    QCOMPARE(pane.calls, QStringList(QStringLiteral("DownloadFilesReady 1 1")));
}

void tst_FileTransfers::hostileAnswersWriteNothing_data()
{
    QTest::addColumn<QString>("objId");
    QTest::addColumn<QString>("recId");
    QTest::addColumn<QString>("name");
    // The request is for x in 5/6. Some answers try to climb out of that folder; others, such as y
    // or record 7, name a place that is valid but was not asked for.
    QTest::newRow("climbing name") << "5" << "6" << "../../x";
    QTest::newRow("object id 0") << "0" << "6" << "x";
    QTest::newRow("record id climbs") << "5" << ".." << "x";
    QTest::newRow("absolute name") << "5" << "6" << "/tmp/x";
    QTest::newRow("backslash") << "5" << "6" << "..\\x";
    QTest::newRow("another file") << "5" << "6" << "y";
    QTest::newRow("another record") << "5" << "7" << "x";
    // +5 turns into 5 when read as a number, so comparing numbers would let this answer pass for
    // the one asked for.
    QTest::newRow("signed id") << "+5" << "6" << "x";
}

void tst_FileTransfers::hostileAnswersWriteNothing()
{
    QFETCH(QString, objId);
    QFETCH(QString, recId);
    QFETCH(QString, name);
    FakeStoreServer store([=](const QJsonObject &) {
        return FakeStoreReply::json(object({{"objId", objId}, {"rid", recId}, {"fn", name}, {"cont64", "ZXZpbA=="}}));
    });
    Road road(store.port());
    // Made before the first look, so that the folder itself cannot count as a change. The look
    // takes in the whole home, which also shows a file that lands beside _files.
    QDir().mkpath(road.files());
    const FolderTree before = readTree(road.home.path());
    TapWindow pane(QStringLiteral("formSdi"), 5);
    road.transfers.downloadFile(&pane, {"5|||6|||x"}, false, false);
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(readTree(road.home.path()), before);
}

void tst_FileTransfers::existenceCheck()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("3/4/a.doc"), "a");
    files->insert(QStringLiteral("3/4/c.doc"), "c");
    FakeStoreServer store(FakeStoreServer::keeping(files));
    Road road(store.port());
    TapWindow card(QStringLiteral("formModal"), 3);
    // All names go in one request, joined by colons, and the answer gives back those the store
    // has; b.doc is not among them.
    road.transfers.CheckFiles(&card, 3, 4, {"a.doc", "b.doc", "c.doc"});
    QVERIFY(road.waitForCalls(card, 1));
    QCOMPARE(store.requests().value(0).value("fn").toString(), QStringLiteral("a.doc:b.doc:c.doc"));
    QCOMPARE(card.calls, QStringList(QStringLiteral("CheckFilesExistReady a.doc,c.doc")));
    QCOMPARE(road.host.progressTexts, QStringList(QStringLiteral("Check file existence a.doc:b.doc:c.doc")));
    // Through code 46 the card gets the answer whole.
    road.transfers.midFilesOperationResult(R"({"code":"2","exist":"a.doc"})");
    QCOMPARE(card.calls.value(1), QStringLiteral("HandleAnswer 46"));
}

void tst_FileTransfers::deleteThroughTheSocket()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    files->insert(QStringLiteral("8/9/gone.txt"), "x");
    FakeStoreServer store(FakeStoreServer::keeping(files));
    Road road(store.port());
    TapWindow pane(QStringLiteral("formSdi"), 8);
    road.transfers.DelFile(&pane, 8, 9, QStringLiteral("gone.txt"));
    QVERIFY(road.waitForCalls(pane, 1));
    QCOMPARE(QJsonDocument(store.requests().value(0)).toJson(QJsonDocument::Compact),
             QByteArray(R"({"code":"4","db":"Remote","fn":"gone.txt","objId":"8","rid":"9"})"));
    QVERIFY(files->isEmpty());
    QCOMPARE(pane.calls, QStringList(QStringLiteral("RenameDeleteFileReady")));
    QCOMPARE(road.host.progressCalls.last(), QStringLiteral("hide"));
}

void tst_FileTransfers::deleteThroughCode46_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("box");
    QTest::newRow("deleted") << QString() << true << QString();
    // -1 says that the store has no such file, which is what a deletion wants, so the local copies
    // go to the trash as if it had been deleted there.
    QTest::newRow("file not found") << QStringLiteral("-1") << true << QString();
    QTest::newRow("refused") << QStringLiteral("No rights") << false << QStringLiteral("No rights");
}

void tst_FileTransfers::deleteThroughCode46()
{
    QFETCH(QString, error);
    QFETCH(bool, moved);
    QFETCH(QString, box);
    // The store takes the request and stays silent, so the deletion is still waiting when the
    // answer comes in through code 46.
    FakeStoreServer store([](const QJsonObject &) {
        FakeStoreReply reply;
        reply.silent = true;
        return reply;
    });
    Road road(store.port());
    // gone.txt has a thumbnail and a neighbour. A deletion takes the first two together and leaves
    // other.txt alone.
    QVERIFY(writeTree(road.files(), {{"8/9/gone.txt", "file"}, {"8/9/~~gone.txt", "thumb"}, {"8/9/other.txt", "kept"}}));
    TapWindow pane(QStringLiteral("formSdi"), 8);
    road.transfers.DelFile(&pane, 8, 9, QStringLiteral("gone.txt"));
    QVERIFY(store.waitForRequests(1));
    QJsonObject answer = object({{"code", "4"}, {"objId", "8"}, {"rid", "9"}, {"fn", "gone.txt"}});
    if (!error.isEmpty())
        answer.insert("error", error);
    road.transfers.midFilesOperationResult(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    FolderTree left;
    left.insert(QStringLiteral("8/9/other.txt"), "kept");
    if (!moved) {
        left.insert(QStringLiteral("8/9/gone.txt"), "file");
        left.insert(QStringLiteral("8/9/~~gone.txt"), "thumb");
    }
    // Checked with no waiting: the files are moved and the pane is called before
    // midFilesOperationResult returns.
    QCOMPARE(readTree(road.files()), left);
    QCOMPARE(road.trash.trashedNames(), moved ? QStringList({"gone.txt", "~~gone.txt"}) : QStringList());
    QCOMPARE(road.host.messages, box.isEmpty() ? QStringList() : QStringList(box));
    // A refused deletion is told as failed, so the pane keeps the file's name.
    QCOMPARE(pane.calls, QStringList(moved ? QStringLiteral("RenameDeleteFileReady")
                                           : QStringLiteral("RenameDeleteFileReady failed")));
    QCOMPARE(road.host.progressCalls.last(), QStringLiteral("hide"));
}

void tst_FileTransfers::everyRunEnds_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<QString>("run");
    // A stalled store takes the request and says nothing, so the time-out must end the run; with
    // no store the connection itself fails. The four runs are tried both ways, which makes eight
    // rows.
    for (const bool stalled : {true, false}) {
        const char *how = stalled ? "stalled store, " : "no store, ";
        for (const char *run : {"upload", "check", "download", "delete"})
            QTest::newRow(qPrintable(QString::fromLatin1(how) + QLatin1String(run))) << stalled << QString::fromLatin1(run);
    }
}

void tst_FileTransfers::everyRunEnds()
{
    QFETCH(bool, stalled);
    QFETCH(QString, run);
    FakeStoreServer store([](const QJsonObject &) {
        FakeStoreReply reply;
        reply.silent = true;
        return reply;
    });
    Road road(stalled ? store.port() : FakeHttpServer::closedPort());
    road.transfers.setTimeouts(300, 300, 300);
    QTemporaryDir local;
    const QString a = writeLocal(local.path(), QStringLiteral("a.txt"), "a");
    const QString b = writeLocal(local.path(), QStringLiteral("b.txt"), "b");
    TapWindow card(QStringLiteral("formModal"), 1);
    TapWindow pane(QStringLiteral("formSdi"), 1);
    QString expected;
    TapWindow *window = &pane;
    if (run == QLatin1String("upload")) {
        window = &card;
        road.transfers.UploadFiles(&card, 1, 2, {a, b});
        // Both files are refused although at most the first was sent: once a request gets no
        // answer, the rest of the run is given up.
        expected = QStringLiteral("UploadFileReady |%1,%2").arg(a, b);
    } else if (run == QLatin1String("check")) {
        window = &card;
        road.transfers.CheckFiles(&card, 1, 2, {"a.txt", "b.txt"});
        // Without an answer all the names come back as existing, the opposite of what an answer
        // that lists none would say.
        expected = QStringLiteral("CheckFilesExistReady a.txt,b.txt");
    } else if (run == QLatin1String("download")) {
        road.transfers.downloadFile(&pane, {"1|||2|||a.txt", "1|||2|||b.txt"}, false, false);
        expected = QStringLiteral("DownloadFilesReady 0 0");
    } else {
        road.transfers.DelFile(&pane, 1, 2, QStringLiteral("a.txt"));
        expected = QStringLiteral("RenameDeleteFileReady failed");
    }
    QDeadlineTimer deadline(5000);
    while (window->calls.isEmpty() && road.host.messages.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCOMPARE(window->calls, QStringList(expected));
    // A failed deletion also shows a message, with the same text for a stalled store and for no
    // store.
    if (run == QLatin1String("delete"))
        QCOMPARE(road.host.messages, QStringList(QStringLiteral("Request timeout")));
    QCOMPARE(store.requests().size(), stalled ? 1 : 0);
    if (run != QLatin1String("check"))
        QCOMPARE(road.host.progressCalls.last(), QStringLiteral("hide"));
    // Nothing more follows.
    QTest::qWait(400);
    // The 400 ms are longer than the 300 ms time-outs, so a timer still running would have fired
    // by now.
    QCOMPARE(window->calls.size(), 1);
    QCOMPARE(store.requests().size(), stalled ? 1 : 0);
}

// An empty path is the refusal. Ids must be plain decimal numbers from 1 up, in their shortest
// form; a name must be a single path part.
void tst_FileTransfers::localPath_data()
{
    QTest::addColumn<QString>("objId");
    QTest::addColumn<QString>("recId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "12" << "345" << "a b.txt" << "/p/_files/12/345/a b.txt";
    QTest::newRow("thumbnail") << "1" << "2" << "~~a.png" << "/p/_files/1/2/~~a.png";
    // A name that is exactly . or .. is refused in the next rows; dots within a longer name are
    // fine.
    QTest::newRow("dots inside") << "1" << "2" << "..a..b" << "/p/_files/1/2/..a..b";
    QTest::newRow("dot") << "1" << "2" << "." << "";
    QTest::newRow("dot dot") << "1" << "2" << ".." << "";
    QTest::newRow("empty name") << "1" << "2" << "" << "";
    QTest::newRow("slash") << "1" << "2" << "a/b" << "";
    QTest::newRow("nul") << "1" << "2" << QStringLiteral("a") + QChar(0) + "b" << "";
    QTest::newRow("zero id") << "0" << "2" << "a" << "";
    // 01 would read as 1 and give a second way to write the same folder.
    QTest::newRow("leading zero") << "01" << "2" << "a" << "";
    QTest::newRow("negative") << "1" << "-2" << "a" << "";
    // 99999999999 is more than 32 bits can hold, so it is refused and not cut down to some other
    // id.
    QTest::newRow("too large") << "1" << "99999999999" << "a" << "";
    QTest::newRow("spaces") << " 1" << "2" << "a" << "";
}

void tst_FileTransfers::localPath()
{
    QFETCH(QString, objId);
    QFETCH(QString, recId);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(fileTransfers::localPath(QStringLiteral("/p"), objId, recId, name), path);
}

QTEST_MAIN(tst_FileTransfers)
#include "tst_filetransfers.moc"
