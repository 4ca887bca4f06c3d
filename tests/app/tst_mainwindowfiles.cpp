/*
 * Checks where the main window sends and fetches a project's files, depending on the connection
 * and on the storage named in the login answer. A server project is brought online against fake
 * servers, with a login answer that a small helper prepares. Tap windows stand in for the forms
 * that ask for files, and since transfers finish through the event loop, a test waits until the
 * tap has recorded the final call. After that it reads the requests the fakes received and the
 * files that arrived in the project folder.
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "network/filetransfers.h"
#include "network/yandex.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/fakestoreserver.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/tapwindow.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns a function that is run later on the fake client, so the arguments are captured by value.
// The storage description goes into the login answer as a JSON text inside a string, not as a
// nested object.
std::function<void(FakeNetWorker *)> loginWith(const QString &lanAddress, quint16 port, const QString &storage)
{
    return [lanAddress, port, storage](FakeNetWorker *client) {
        client->setManagerAddress(lanAddress, port);
        QJsonObject answer = serverLogin();
        answer.insert(QStringLiteral("Storage"), storage);
        client->scriptLogin(answer);
    };
}

bool waitForCalls(const TapWindow &window, int count, int timeoutMs = 5000)
{
    // Processes events in slices of up to 20 ms until enough calls are recorded or the time is up.
    // The result comes from the count and not from the clock, so a call that arrives in the last
    // slice still counts.
    QDeadlineTimer deadline(timeoutMs);
    while (window.calls.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return window.calls.size() >= count;
}

const char *serverStore = R"({"t":1,"n":"Server"})";
// The account and password as the storage carries them: Base64 of
// "disk.owner" and "Pw-only-the-disk-sees".
const char *cloudDisk = R"({"t":2,"n":"Disk","yu":"ZGlzay5vd25lcg==","ya":"UHctb25seS10aGUtZGlzay1zZWVz","yd":"records"})";

} // namespace

class tst_MainWindowFiles : public QObject
{
    Q_OBJECT
private slots:
    void connectionAndStorage_data();
    void connectionAndStorage();
    void uploadThroughCode46();
    void downloadIntoTheProjectFolder();
    void cloudAccountFromTheLogin();
};

// An empty LAN address makes a server project an Internet connection. Of the six rows, just the
// server store over the Internet has no files available; the cloud disk is reached from anywhere.
void tst_MainWindowFiles::connectionAndStorage_data()
{
    QTest::addColumn<int>("projectKind");
    QTest::addColumn<QString>("lanAddress");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("available");
    QTest::newRow("local, server store") << 1 << QString() << serverStore << false << true;
    QTest::newRow("local, cloud disk") << 1 << QString() << cloudDisk << false << true;
    QTest::newRow("LAN, server store") << 3 << "127.0.0.1" << serverStore << false << true;
    QTest::newRow("LAN, cloud disk") << 3 << "127.0.0.1" << cloudDisk << false << true;
    QTest::newRow("Internet, server store") << 3 << QString() << serverStore << true << false;
    QTest::newRow("Internet, cloud disk") << 3 << QString() << cloudDisk << true << true;
}

void tst_MainWindowFiles::connectionAndStorage()
{
    QFETCH(int, projectKind);
    QFETCH(QString, lanAddress);
    QFETCH(QString, storage);
    QFETCH(bool, internet);
    QFETCH(bool, available);
    ServerRoad road(loginWith(lanAddress, 1, storage));
    QVERIFY(road.online());
    // A single-user project of the same storage, its client still there.
    if (projectKind == 1)
        road.window->projectKind = 1;
    QCOMPARE(road.window->isInternetConnection(), internet);
    QCOMPARE(road.window->filesAvailable(), available);
}

void tst_MainWindowFiles::uploadThroughCode46()
{
    ServerRoad road(loginWith(QString(), 1, serverStore));
    QVERIFY(road.online());
    // One answer for each file. The second reports an error, and the ready call is nevertheless
    // expected to name both files.
    road.client()->scriptAnswer(Enums::RC_FileOperation, R"({"code":"3"})");
    road.client()->scriptAnswer(Enums::RC_FileOperation, R"({"code":"3","error":"-3"})");
    QTemporaryDir local;
    QVERIFY(writeFile(local.filePath("a.txt"), "one"));
    QVERIFY(writeFile(local.filePath("b.txt"), "two"));
    TapWindow card(QStringLiteral("formModal"), 1);
    road.window->host->UploadFiles(&card, 1, 5, {local.filePath("a.txt"), local.filePath("b.txt")});
    QVERIFY(waitForCalls(card, 1));
    QCOMPARE(card.calls, QStringList(QStringLiteral("UploadFileReady %1|%2")
                                         .arg(local.filePath("a.txt"), local.filePath("b.txt"))));
    const QList<netCall> requests = road.client()->record()->callsOf(QStringLiteral("request"));
    QCOMPARE(requests.size(), 2);
    for (const netCall &call : requests) {
        QCOMPARE(call.args.at(0).toInt(), int(Enums::RC_FileOperation));
        QCOMPARE(call.args.at(2).toBool(), true);
    }
    // The second argument of a request is JSON, and its "fn" holds the bare file name, not the
    // local path.
    QCOMPARE(QJsonDocument::fromJson(requests.at(1).args.at(1).toByteArray()).object().value("fn").toString(),
             QStringLiteral("b.txt"));
    QVERIFY(!road.window->waiting);
}

void tst_MainWindowFiles::downloadIntoTheProjectFolder()
{
    auto files = std::make_shared<QHash<QString, QByteArray>>();
    // Object, record and file name form the path. The form asks for the same file as
    // 2|||7|||scan.png.
    files->insert(QStringLiteral("2/7/scan.png"), "picture");
    FakeStoreServer store(FakeStoreServer::keeping(files));
    QVERIFY(store.isListening());
    // The store has to be listening before this line, since its port goes into the login answer.
    ServerRoad road(loginWith(QStringLiteral("127.0.0.1"), store.port(), serverStore));
    QVERIFY(road.online());
    TapWindow pane(QStringLiteral("formSdi"), 2);
    road.window->host->downloadFile(&pane, {"2|||7|||scan.png"}, false, false);
    QVERIFY(waitForCalls(pane, 1));
    QCOMPARE(store.requests().value(0).value("db").toString(), QStringLiteral("Remote"));
    FolderTree expected;
    expected.insert(QStringLiteral("2/7/scan.png"), "picture");
    // The whole folder is compared, so a stray extra file fails as well as a missing one.
    QCOMPARE(readTree(road.fixture.home.filePath(QStringLiteral("Project/Remote/_files"))), expected);
    QCOMPARE(road.window->requester.data(), &pane);
    QCOMPARE(road.window->requesterKind, 1);
}

// The login answer's cloud-disk account reaches the disk, and only the disk:
// with the debug log on, neither the log nor a box holds the login or the
// password.
void tst_MainWindowFiles::cloudAccountFromTheLogin()
{
    FakeHttpServer disk;
    QVERIFY(disk.start());
    disk.setAnswer("GET", "/records/2/7/scan.png", 200, "picture");
    ServerRoad road(loginWith(QStringLiteral("127.0.0.1"), 1, cloudDisk), 3,
                    {{QStringLiteral("WebDavUrl"), disk.baseUrl()}, {QStringLiteral("log"), 1}});
    QVERIFY(road.online());
    // The folder "records" from the login is given a slash on both sides.
    QCOMPARE(road.window->transfers->cloud()->rootFolder(), QStringLiteral("/records/"));
    TapWindow pane(QStringLiteral("formSdi"), 2);
    road.window->host->cloudDownloadFile(&pane, {"2|||7|||scan.png"}, false, false);
    QVERIFY(waitForCalls(pane, 1));
    FolderTree expected;
    expected.insert(QStringLiteral("2/7/scan.png"), "picture");
    QCOMPARE(readTree(road.fixture.home.filePath(QStringLiteral("Project/Remote/_files"))), expected);
    const QByteArray account = QByteArrayLiteral("disk.owner:Pw-only-the-disk-sees");
    // Without this check the loop below would pass on an empty list of requests.
    QVERIFY(!disk.requests.isEmpty());
    for (const FakeHttpRequest &request : qAsConst(disk.requests))
        QCOMPARE(request.header("Authorization"), "Basic " + account.toBase64());

    QFile log(road.fixture.home.filePath(QStringLiteral("vlog.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // The log was written, with the disk's request in it.
    QVERIFY(lines.contains("Yandex::sendRequest"));
    // Account and password are looked for in plain form, encoded one by one, and encoded as the
    // joined pair. The pair needs its own entry, because its Base64 text is not made up of the
    // other two.
    for (const QByteArray &secret : {QByteArrayLiteral("disk.owner"), QByteArrayLiteral("Pw-only-the-disk-sees"),
                                     QByteArrayLiteral("ZGlzay5vd25lcg=="), QByteArrayLiteral("UHctb25seS10aGUtZGlzay1zZWVz"), account.toBase64()})
        QVERIFY2(!lines.contains(secret), secret.constData());
    for (const ScriptedInteraction::Box &box : road.fixture.interaction.boxes())
        QVERIFY2(!box.text.contains(QStringLiteral("Pw-only")) && !box.text.contains(QStringLiteral("disk.owner")),
                 qPrintable(box.text));
}

QTEST_MAIN(tst_MainWindowFiles)
#include "tst_mainwindowfiles.moc"
