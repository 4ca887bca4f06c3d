/*
 * Runs the main window against a scripted fake network client and checks how it picks, requests
 * and stores the image files of a server project. A name list, either from the login answer or
 * handed over directly, becomes a queue; the window asks for one image at a time and sends the
 * next request after the previous answer. In the resource folder, "name" is the project's own file
 * and "~name" is the copy fetched from the server. Most checks read the window's queue, the
 * recorded network calls and the files on disk together, so a test fails if these three disagree.
 */
#include "app/mainwindow.h"
#include "core/enums.h"
#include "network/packetudp.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/tapwindow.h"
#include "widgets/panelprogress.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {
// resourceList() puts this stamp on each name and serverTime() parses the same text, so a file
// time and a listed time can be compared for equality.
const QString serverStamp = QStringLiteral("20260105120000");

// The text has no zone, so it is read as local time, the same way QFileInfo::lastModified()
// reports file times.
QDateTime serverTime()
{
    return QDateTime::fromString(serverStamp, QStringLiteral("yyyyMMddHHmmss"));
}

QString projectFolder(ServerRoad &road)
{
    return road.fixture.home.filePath(QStringLiteral("Project/Remote"));
}

// Creates the folder as a side effect, so a test can lay files there whether or not the window has
// made it already.
QString resourceFolder(ServerRoad &road)
{
    const QString path = projectFolder(road) + QStringLiteral("/_resource");
    QDir().mkpath(path);
    return path;
}

// With the default invalid time the file keeps the moment of writing. A failed QVERIFY leaves only
// this helper, but the running test is still marked as failed.
void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The time is set through a second opening, after the bytes are closed. Setting it before the
    // written data is flushed would let that flush renew the modification time.
    if (time.isValid()) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
}

// A missing file and an empty one both give an empty array, so tests that care about the
// difference check QFileInfo::exists() as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real encoded image of 4 by 4 pixels, for the run whose result ends up as a menu icon. Tests
// that only compare stored bytes use plain text instead.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The list of the login answer: "name||,time" items joined by "||:".
QString resourceList(const QStringList &names)
{
    QStringList items;
    for (const QString &name : names)
        items << name + QStringLiteral("||,") + serverStamp;
    // Two names give "a.png||,stamp||:b.png||,stamp"; there is no separator at the end, and no
    // names give an empty string.
    return items.join(QStringLiteral("||:"));
}

// The list travels as Base64 of its UTF-8 text inside the JSON login answer. It has to be scripted
// before the client logs in, which is why callers do this in the ServerRoad callback.
void scriptLoginWithImages(FakeNetWorker *client, const QStringList &names)
{
    QJsonObject answer = serverLogin();
    answer.insert(QStringLiteral("Resources"), QString::fromLatin1(resourceList(names).toUtf8().toBase64()));
    client->scriptLogin(answer);
}

// No image name goes into the packet, so the window can tell what the bytes belong to only from
// the request it has open.
packetUdp imageAnswer(Enums::RCode code, const QByteArray &bytes)
{
    return packetUdp(Enums::RC_ManagerToClient, code, 7, 0, bytes);
}

// Keeps just the two image codes, so other requests made around the login don't disturb the
// counts. In each call, argument 0 is the code and argument 1 the image name.
QList<netCall> imageRequests(const FakeNetRecord &record)
{
    QList<netCall> found;
    for (const netCall &call : record.callsOf(QStringLiteral("request"))) {
        const int code = call.args.value(0).toInt();
        if (code == Enums::RC_LoadResource || code == Enums::RC_LoadResourceNow)
            found << call;
    }
    return found;
}

// A missing label gives a text that no test expects, so the comparison fails with a readable
// value.
QString overlayText(MainWindow *window)
{
    auto *label = window->findChild<panelProgress *>()->findChild<QLabel *>(QStringLiteral("labelTitle"));
    return label ? label->text() : QStringLiteral("<no label>");
}
} // namespace

// Each test builds its own ServerRoad, so queues, files and recorded calls don't carry over. The
// slots ending in _data supply the rows for the test of the same name.
class tst_MainWindowResources : public QObject
{
    Q_OBJECT
private slots:
    void listDecidesWhatToFetch();
    void hostileNamesTouchNothing_data();
    void hostileNamesTouchNothing();
    void loginRunFetchesOneAtATime();
    void disconnectEndsTheRun();
    void immediateRunCallsTheWindowBack_data();
    void immediateRunCallsTheWindowBack();
    void answerWithoutAwaitedImageIsDropped();
    void fileForAnImage_data();
    void fileForAnImage();
};

void tst_MainWindowResources::listDecidesWhatToFetch()
{
    ServerRoad road;
    QVERIFY(road.online());
    const QString dir = resourceFolder(road);
    // A copy 3600 seconds older than the listed time still counts as current. The next one is 7200
    // seconds off and is fetched, although it is newer than the server's.
    writeFile(dir + QStringLiteral("/~hour.png"), "old", serverTime().addSecs(-3600));
    writeFile(dir + QStringLiteral("/~twohours.png"), "old", serverTime().addSecs(7200));
    writeFile(dir + QStringLiteral("/~same.png"), "old", serverTime());
    writeFile(dir + QStringLiteral("/own.png"), "mine");
    // The time matches here, but the file has no content. Emptiness wins over the time: the file
    // is deleted and the name queued.
    writeFile(dir + QStringLiteral("/~emptycopy.png"), QByteArray(), serverTime());
    writeFile(dir + QStringLiteral("/emptyown.png"), QByteArray());

    // The tail adds three items that must be skipped: an empty one, a name without a time, and one
    // with three parts instead of two.
    const QString list = resourceList({QStringLiteral("hour.png"), QStringLiteral("twohours.png"),
                                       QStringLiteral("same.png"), QStringLiteral("own.png"),
                                       QStringLiteral("emptycopy.png"), QStringLiteral("emptyown.png"),
                                       QStringLiteral("Zeta.png"), QStringLiteral("alpha.png")})
                         + QStringLiteral("||:||:broken.png||:three.png||,") + serverStamp
                         + QStringLiteral("||,x");
    road.window->setResourceList(list);

    // The queue is sorted without regard to case. A plain character order would put "Zeta.png"
    // first, because capitals sort before small letters.
    QCOMPARE(road.window->resourceQueue,
             QStringList({QStringLiteral("alpha.png"), QStringLiteral("emptycopy.png"), QStringLiteral("emptyown.png"),
                          QStringLiteral("twohours.png"), QStringLiteral("Zeta.png")}));
    // Times are kept for all eight well-formed items, including the three that need no fetch:
    // hour, same and own.
    QCOMPARE(road.window->resourceTimes.size(), 8);
    QCOMPARE(road.window->resourceTimes.value(QStringLiteral("hour.png")), serverTime());
    QVERIFY(!road.window->resourceTimes.contains(QStringLiteral("broken.png")));
    QVERIFY(!road.window->resourceTimes.contains(QStringLiteral("three.png")));
    // The own file became the copy, untouched.
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/own.png")));
    QCOMPARE(readFile(dir + QStringLiteral("/~own.png")), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/~emptycopy.png")));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/emptyown.png")));
    QCOMPARE(readFile(dir + QStringLiteral("/~hour.png")), QByteArray("old"));

    // An empty list leaves what was there.
    road.window->setResourceList(QString());
    QCOMPARE(road.window->resourceQueue.size(), 5);
}

// The names are tried from the resource folder, so "../x.png" would land in the project folder
// itself, one level up.
void tst_MainWindowResources::hostileNamesTouchNothing_data()
{
    QTest::addColumn<QString>("name");
    // The empty file the name would reach, relative to the project folder.
    QTest::addColumn<QString>("bait");
    QTest::newRow("parent") << "../x.png" << "x.png";
    QTest::newRow("sub folder") << "a/b.png" << "_resource/a/b.png";
    QTest::newRow("backslash") << "a\\b.png" << "_resource/a\\b.png";
    QTest::newRow("not an image") << "x.exe" << "_resource/x.exe";
    QTest::newRow("dot dot") << ".." << "_resource/..";
    // This path lies outside the project folder, so no bait is laid and only the queue, times and
    // requests are checked.
    QTest::newRow("absolute") << "/tmp/veko-bait.png" << "";
}

void tst_MainWindowResources::hostileNamesTouchNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, bait);
    ServerRoad road;
    QVERIFY(road.online());
    resourceFolder(road);
    const QString baitPath = bait.isEmpty() ? QString() : projectFolder(road) + QLatin1Char('/') + bait;
    // The ".." row names a folder, which can't be laid as a file, so it goes without bait just
    // like the absolute path.
    const bool baitIsFile = !baitPath.isEmpty() && !baitPath.endsWith(QLatin1String(".."));
    // The bait is empty on purpose: reading a list deletes empty files of the listed names, so a
    // name that slipped through would remove it.
    if (baitIsFile)
        writeFile(baitPath, QByteArray());

    road.window->setResourceList(resourceList({name, QStringLiteral("fine.png")}));
    // The good name next to the refused one shows that the list was really read and that one bad
    // item doesn't discard the rest.
    QCOMPARE(road.window->resourceQueue, QStringList({QStringLiteral("fine.png")}));
    QVERIFY(!road.window->resourceTimes.contains(name));
    if (baitIsFile)
        QVERIFY(QFileInfo::exists(baitPath));

    // An immediate run refuses it too and writes nothing.
    road.window->requestResources({name});
    // "fine.png" was still queued from the list, so an empty queue also shows that the immediate
    // run doesn't go on with the earlier names.
    QVERIFY(road.window->resourceQueue.isEmpty());
    QVERIFY(imageRequests(*road.record).isEmpty());
    QVERIFY(!road.window->waiting);
}

void tst_MainWindowResources::loginRunFetchesOneAtATime()
{
    ServerRoad road([](FakeNetWorker *client) {
        scriptLoginWithImages(client, {QStringLiteral("Clients.png"), QStringLiteral("empty.png")});
    });
    MainWindow *window = road.window;
    QVERIFY(road.record->waitFor(QStringLiteral("request")));
    // Two images are listed but only one request is out; the second has to wait for the first
    // answer.
    QTRY_COMPARE(imageRequests(*road.record).size(), 1);
    auto *overlay = window->findChild<panelProgress *>();
    QVERIFY(overlay->shown());
    QVERIFY(!overlay->cancelVisible());
    QCOMPARE(overlayText(window), QStringLiteral("Downloading resources... Clients.png"));
    QCOMPARE(window->netState, 0);
    QVERIFY(window->waiting);
    // QCOMPARE needs both sides to have the same type, hence the cast to qint8.
    QCOMPARE(window->awaitedCode, qint8(Enums::RC_LoadResource));
    netCall first = imageRequests(*road.record).first();
    QCOMPARE(first.args.value(0).toInt(), int(Enums::RC_LoadResource));
    QCOMPARE(first.args.value(1).toByteArray(), QByteArray("Clients.png"));
    QCOMPARE(first.args.value(2).toBool(), true);

    const QByteArray png = pngBytes();
    road.client()->push(imageAnswer(Enums::RC_LoadResource, png));
    // The second request is the sign that the first answer is finished, so the stored copy can be
    // read right after it.
    QTRY_COMPARE(imageRequests(*road.record).size(), 2);
    const QString copy = resourceFolder(road) + QStringLiteral("/~Clients.png");
    QCOMPARE(readFile(copy), png);
    // The copy carries the server's time, not the time of the download. The next list compares
    // against it, as with "~same.png" in the first test.
    QCOMPARE(QFileInfo(copy).lastModified(), serverTime());
    QCOMPARE(imageRequests(*road.record).at(1).args.value(1).toByteArray(), QByteArray("empty.png"));
    QCOMPARE(overlayText(window), QStringLiteral("Downloading resources... empty.png"));
    QVERIFY(window->waiting);
    QCOMPARE(window->netState, 0);

    // A server message during the run waits for its end.
    road.client()->push(Enums::RC_ServerMessage, 0, serverMessage(2, QStringLiteral("Backup at noon")));
    // The button is announced before the last answer is pushed, because the held message opens its
    // box as soon as the run ends.
    road.fixture.interaction.expect(QMessageBox::Ok);
    // An answer without bytes completes the image but stores nothing. It isn't asked for again
    // either, so the request count stays at 2.
    road.client()->push(imageAnswer(Enums::RC_LoadResource, QByteArray()));
    // Called only here, after the last answer, because the images are fetched before the login is
    // complete.
    QVERIFY(road.online());
    QVERIFY(!window->waiting);
    QVERIFY(!overlay->shown());
    QVERIFY(!QFileInfo::exists(resourceFolder(road) + QStringLiteral("/~empty.png")));
    QCOMPARE(imageRequests(*road.record).size(), 2);
    QVERIFY(window->answerQueue.isEmpty());
    QCOMPARE(road.fixture.interaction.boxes().size(), 1);
    QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Backup at noon"));
    QToolButton *clients = road.menuButton(1);
    QVERIFY(clients);
    // "Clients.png" gives the button its icon through the "~" copy. Button 2 has no image of its
    // own and keeps one from the built-in Qt resources, whose paths start with a colon.
    QCOMPARE(clients->property("iconSource").toString(), QFileInfo(copy).absoluteFilePath());
    QVERIFY(road.menuButton(2)->property("iconSource").toString().startsWith(QLatin1Char(':')));

    // Answers after the run reach the windows again.
    TapWindow *pane = road.open(1);
    QVERIFY(pane);
    road.client()->scriptAnswer(Enums::RC_FormData, QByteArrayLiteral("L||;1"));
    pane->request(Enums::RC_FormData, QByteArrayLiteral("1||;L"));
    QTRY_COMPARE(pane->answers.size(), 1);
}

void tst_MainWindowResources::disconnectEndsTheRun()
{
    ServerRoad road([](FakeNetWorker *client) {
        scriptLoginWithImages(client, {QStringLiteral("a.png"), QStringLiteral("b.png")});
    });
    QTRY_COMPARE(imageRequests(*road.record).size(), 1);
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.client()->push(Enums::RC_ServerMessage, 0, serverMessage(16, QString()));
    // The box shows that the message was handled, so the state is checked only after it. By then
    // "a.png" was requested and "b.png" still queued, and neither may remain.
    QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
    QVERIFY(road.window->resourceQueue.isEmpty());
    QVERIFY(road.window->currentResource.isEmpty());
    QVERIFY(!road.window->waiting);
}

// The requester kind decides which slot is called at the end of the run: 1 leads to
// resourcesLoaded, 4 to startFileDownloads.
void tst_MainWindowResources::immediateRunCallsTheWindowBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("requesterKind");
    QTest::addColumn<QString>("callBack");
    QTest::newRow("list pane") << "formSdi" << 1 << "resourcesLoaded";
    QTest::newRow("link view") << "viewForm" << 4 << "startFileDownloads";
}

void tst_MainWindowResources::immediateRunCallsTheWindowBack()
{
    QFETCH(QString, kind);
    QFETCH(int, requesterKind);
    QFETCH(QString, callBack);
    ServerRoad road;
    QVERIFY(road.online());
    MainWindow *window = road.window;
    // Declared after the road, so it is destroyed first and the window never outlives its
    // connection to a dead requester.
    TapWindow tap(kind, 1, window);
    connect(&tap, QOverload<Enums::RCode, QByteArray, bool>::of(&TapWindow::RequestData), window,
            QOverload<Enums::RCode, const QByteArray &, bool>::of(&MainWindow::sendRequest));
    // Reads the requester from the window at the time of the call, so it reports the current
    // routing and not a value from setup.
    tap.routing = [window] { return qMakePair<QObject *, int>(window->requester.data(), window->requesterKind); };
    road.client()->scriptAnswer(Enums::RC_DocRecord, QByteArrayLiteral("doc"));
    // An ordinary request makes the tap the window's requester. requestResources() is given names
    // only, so the window to call back comes from this earlier request.
    tap.requestWithFlag(Enums::RC_DocRecord, QByteArrayLiteral("1"), true);
    QTRY_COMPARE(tap.answers.size(), 1);
    QCOMPARE(window->requesterKind, requesterKind);

    window->requestResources({QStringLiteral("logo.png"), QStringLiteral("stamp.png")});
    QTRY_COMPARE(imageRequests(*road.record).size(), 1);
    QCOMPARE(imageRequests(*road.record).first().args.value(0).toInt(), int(Enums::RC_LoadResourceNow));
    QCOMPARE(window->requester.data(), &tap);
    QCOMPARE(window->requesterKind, requesterKind);
    road.client()->push(imageAnswer(Enums::RC_LoadResourceNow, "logo bytes"));
    QTRY_COMPARE(imageRequests(*road.record).size(), 2);
    // The image requests in between must not replace the requester, or the call at the end would
    // have no target.
    QCOMPARE(window->requester.data(), &tap);
    QVERIFY(!tap.calls.contains(callBack));
    road.client()->push(imageAnswer(Enums::RC_LoadResourceNow, "stamp bytes"));
    QTRY_VERIFY(tap.calls.contains(callBack));
    // Called once for the whole run, not once per image.
    QCOMPARE(tap.calls.count(callBack), 1);
    QVERIFY(!window->waiting);

    const QString dir = resourceFolder(road);
    // An immediate run stores under the plain name, without "~", and writes the bytes as they
    // came, even though these are no real image.
    QCOMPARE(readFile(dir + QStringLiteral("/logo.png")), QByteArray("logo bytes"));
    QCOMPARE(readFile(dir + QStringLiteral("/stamp.png")), QByteArray("stamp bytes"));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/~logo.png")));

    // The window still gets its answers.
    road.client()->scriptAnswer(Enums::RC_DocRecord, QByteArrayLiteral("doc 2"));
    tap.requestWithFlag(Enums::RC_DocRecord, QByteArrayLiteral("1"), true);
    QTRY_COMPARE(tap.answers.size(), 2);
    QCOMPARE(tap.answers.last().data, QByteArray("doc 2"));
}

void tst_MainWindowResources::answerWithoutAwaitedImageIsDropped()
{
    ServerRoad road;
    QVERIFY(road.online());
    const QString dir = resourceFolder(road);
    // A late image answer neither writes nor ends another task's overlay.
    road.window->showProgress(true, false, false);
    road.client()->push(imageAnswer(Enums::RC_LoadResource, "stray"));
    QTRY_VERIFY(road.window->answerQueue.isEmpty());
    // The answer queue can be empty before the packet arrives too, so the short wait gives the
    // event loop time to deliver it.
    QTest::qWait(20);
    QVERIFY(road.window->findChild<panelProgress *>()->shown());
    // Nothing was laid in the folder, so a single file here would be a wrongly stored answer.
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
    QVERIFY(imageRequests(*road.record).isEmpty());
}

// The main cases are in the window-sizes test; these are the names read
// without regard to case.
void tst_MainWindowResources::fileForAnImage_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("own");
    // The own file wins over the copy.
    QTest::newRow("own and copy") << QStringList{"logo.png", "~logo.png"} << "logo" << "logo.png" << true;
    QTest::newRow("longer name") << QStringList{"logo2.png", "~logo2.png"} << "logo" << "" << false;
    QTest::newRow("letter case") << QStringList{"Logo.PNG"} << "logo" << "Logo.PNG" << true;
    // For a copy the name comes back without its "~", and the flag is false. The spelling on disk
    // is kept, not that of the name asked for.
    QTest::newRow("copy letter case") << QStringList{"~LOGO.jpg"} << "logo" << "LOGO.jpg" << false;
    QTest::newRow("empty name") << QStringList{".png"} << "" << "" << false;
}

void tst_MainWindowResources::fileForAnImage()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(bool, own);
    ServerRoad road;
    QVERIFY(road.online());
    const QString dir = resourceFolder(road);
    for (const QString &file : files)
        writeFile(dir + QLatin1Char('/') + file, "x");
    // Starts as the opposite of the expected value, so the test fails if resourceFile() leaves the
    // flag unset, also when no file is found.
    bool isOwn = !own;
    QCOMPARE(road.window->resourceFile(name, isOwn), fileName);
    QCOMPARE(isOwn, own);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below.
QTEST_MAIN(tst_MainWindowResources)
#include "tst_mainwindowresources.moc"
