/*
 * Runs the Yandex WebDAV client against a local fake HTTP server and compares both ends: the
 * requests the server recorded and the Finished signals the client emitted. Tests call a file
 * operation, wait for the signal through a QSignalSpy and read it with answerAt() as status, verb,
 * name and output. The reported name is the path below the root folder in its plain form, while
 * the request carries the root and percent-encoding. Status 0 stands for an operation that got no
 * usable answer, such as a refused name, an unreadable file or a broken transfer. The test
 * object's temporary directory holds the upload sources and the log.
 */
#include "core/logger.h"
#include "network/yandex.h"
#include "tests/support/fakehttpserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The complete header value, as the constructor expects it. basicAuthorization() below checks that
// the client's own helper builds this same value.
const QString kAuth = QStringLiteral("Basic dXNlcjpwdw==");

// The arguments of one Finished signal by name instead of by position.
struct Answer
{
    // The HTTP status, or 0 when there was no usable answer.
    int status;
    QString verb;
    // Folder numbers and file name without the root folder, as in "12/34/a b.pdf"; empty for a
    // PROPFIND answered with 404.
    QString name;
    QByteArray output;
};

// The index must be below spy.count(), so callers wait for the signal first. The order of the
// conversions is the order of the signal's arguments.
Answer answerAt(const QSignalSpy &spy, int i)
{
    const QList<QVariant> args = spy.at(i);
    return {args.at(0).toInt(), args.at(1).toString(), args.at(2).toString(), args.at(3).toByteArray()};
}

} // namespace

// Lets the type be used as a test data column in answerCutShortKeepsPath_data(). The macro has to
// stand outside any namespace and before that use.
Q_DECLARE_METATYPE(FakeHttpAnswer)

class tst_Yandex : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so the files of one test are still there in the next.
    // Tests therefore use file names of their own.
    QTemporaryDir dir;

    // Returns the full path for putFile(). The QFile is closed when the function returns, so the
    // content is on disk before the client opens it.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

private slots:
    void rootFolderNormalised_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("bare") << "files" << "/files/";
        QTest::newRow("both slashes") << "/files/" << "/files/";
        QTest::newRow("leading only") << "/files" << "/files/";
        QTest::newRow("trailing only") << "yd/" << "/yd/";
        // An empty root gives one slash, not two, so the path of the request below becomes
        // "/1/2/f".
        QTest::newRow("empty") << "" << "/";
    }
    void rootFolderNormalised()
    {
        QFETCH(QString, root);
        QFETCH(QString, normalised);
        FakeHttpServer server;
        QVERIFY(server.start());
        Yandex disk(server.baseUrl(), kAuth, root, false);
        QCOMPARE(disk.rootFolder(), normalised);
        // Shows that the normalised root is what requests are built on: "files" leads to
        // "/files/1/2/f". The answer isn't waited for, as only the request counts.
        disk.getFile(1, 2, QStringLiteral("f"));
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.requests[0].path, normalised.toUtf8() + "1/2/f");
    }

    void basicAuthorization()
    {
        QCOMPARE(Yandex::basicAuthorization(QStringLiteral("user"), QStringLiteral("pw")), kAuth);
        // The password holds a colon, which is allowed because the first colon ends the user name.
        // The "é" must go in as the two UTF-8 bytes C3 A9, not as one Latin-1 byte.
        QCOMPARE(Yandex::basicAuthorization(QStringLiteral("ann"), QStringLiteral("p:é")),
                 QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("ann:p:\xc3\xa9").toBase64()));
    }

    void getFileEncodesPathAndReportsName()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setAnswer("/files/12/34/a%20b.pdf", 200, "content");
        // The line break in the authorization value has to be taken out before it becomes a
        // header; further down it is expected as "Basic xy".
        Yandex disk(server.baseUrl(), QStringLiteral("Basic x\r\ny"), QStringLiteral("files"), true);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(12, 34, QStringLiteral("a b.pdf"));
        QVERIFY(spy.wait());
        QCOMPARE(server.requests.size(), 1);
        const FakeHttpRequest &request = server.requests[0];
        QCOMPARE(request.verb, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/files/12/34/a%20b.pdf"));
        QCOMPARE(request.header("Accept"), QByteArray("*/*"));
        QCOMPARE(request.header("Authorization"), QByteArray("Basic xy"));
        const Answer answer = answerAt(spy, 0);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.verb, QStringLiteral("GET"));
        // The name comes back with its blank, although the request carried %20, so the caller can
        // match it with what it asked for.
        QCOMPARE(answer.name, QStringLiteral("12/34/a b.pdf"));
        QCOMPARE(answer.output, QByteArray("content"));
    }

    // A name that looks percent-encoded is sent encoded once more and comes
    // back as it was asked for.
    void percentNameComesBackUnchanged()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("yd"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        // The "%" is encoded itself, so %41 goes out as %2541. A name sent as it stands, or
        // decoded once too often on the way back, would turn %41 into "A".
        disk.getFile(1, 2, QStringLiteral("%41 Ж.txt"));
        QVERIFY(spy.wait());
        QCOMPARE(server.requests[0].path, QByteArray("/yd/1/2/%2541%20%D0%96.txt"));
        QCOMPARE(answerAt(spy, 0).name, QStringLiteral("1/2/%41 Ж.txt"));
    }

    // The path is sent twice in different forms: in the URL with the root folder, and in the body
    // without it.
    void deleteSendsPathAsBody()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.deleteFile(5, 6, QStringLiteral("x.doc"));
        QVERIFY(spy.wait());
        const FakeHttpRequest &request = server.requests[0];
        QCOMPARE(request.verb, QByteArray("DELETE"));
        QCOMPARE(request.path, QByteArray("/files/5/6/x.doc"));
        QCOMPARE(request.body, QByteArray("5/6/x.doc"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/binary"));
        QCOMPARE(answerAt(spy, 0).name, QStringLiteral("5/6/x.doc"));
    }

    // The new name goes into the Destination header as a path from the root folder,
    // percent-encoded like the URL: "new name" becomes "/files/12/34/new%20name".
    void moveFileSendsDestination()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.moveFile(12, 34, QStringLiteral("old"), QStringLiteral("new name"));
        QVERIFY(spy.wait());
        const FakeHttpRequest &request = server.requests[0];
        QCOMPARE(request.verb, QByteArray("MOVE"));
        QCOMPARE(request.path, QByteArray("/files/12/34/old"));
        QCOMPARE(request.header("Destination"), QByteArray("/files/12/34/new%20name"));
        QCOMPARE(request.header("Authorization"), kAuth.toUtf8());
        QCOMPARE(request.header("Accept"), QByteArray("*/*"));
        QVERIFY(request.body.isEmpty());
        QVERIFY(!request.hasHeader("custom_filename"));
        // No answer was set for this path; the fake then answers 200.
        QCOMPARE(answerAt(spy, 0).status, 200);
        QCOMPARE(answerAt(spy, 0).verb, QStringLiteral("MOVE"));
    }

    void uploadMakesFoldersThenPuts()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        // 405 is the usual WebDAV answer when the folder is already there. The upload must go on
        // after it, and the status must not turn up in the result.
        server.setAnswer("MKCOL", "/files/12", 405); // exists already
        server.setAnswer("PUT", "/files/12/34/doc.txt", 201, "stored");
        const QByteArray content("the file content\n");
        const QString path = writeFile(QStringLiteral("doc.txt"), content);
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.putFile(12, 34, path, true);
        QVERIFY(spy.wait());
        // Gives time for a second signal. The folder requests are steps of the upload and must not
        // emit Finished themselves, so the count stays at one for three requests.
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(server.requests.size(), 3);
        QCOMPARE(server.requests[0].verb, QByteArray("MKCOL"));
        // One folder level per request, the outer one first, because MKCOL can't create a folder
        // whose parent is missing. The second path is expected with a slash at its end.
        QCOMPARE(server.requests[0].path, QByteArray("/files/12"));
        QCOMPARE(server.requests[1].verb, QByteArray("MKCOL"));
        QCOMPARE(server.requests[1].path, QByteArray("/files/12/34/"));
        const FakeHttpRequest &put = server.requests[2];
        QCOMPARE(put.verb, QByteArray("PUT"));
        QCOMPARE(put.path, QByteArray("/files/12/34/doc.txt"));
        QCOMPARE(put.body, content);
        QCOMPARE(put.header("Content-Type"), QByteArray("application/binary"));
        // Asks the server to agree before the content is sent.
        QCOMPARE(put.header("Expect"), QByteArray("100-continue"));
        QCOMPARE(put.header("Content-Length"), QByteArray::number(content.size()));
        // Both sums are hex text over the file's content, MD5 as ETag and SHA-256 as Sha256, and
        // must belong to the same bytes as the body.
        QCOMPARE(put.header("ETag"), QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        QCOMPARE(put.header("Sha256"), QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
        const Answer answer = answerAt(spy, 0);
        // The status and the output are those of the PUT, not of the folder requests before it.
        QCOMPARE(answer.status, 201);
        QCOMPARE(answer.verb, QStringLiteral("PUT"));
        QCOMPARE(answer.name, QStringLiteral("12/34/doc.txt"));
        QCOMPARE(answer.output, QByteArray("stored"));
    }

    // Uploads asked for in a row run one after the other; one without folders
    // goes into the folder of the one before it.
    void uploadsQueued()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        const QString a = writeFile(QStringLiteral("a.txt"), "A");
        const QString b = writeFile(QStringLiteral("b.txt"), "B");
        const QString c = writeFile(QStringLiteral("c.txt"), "C");
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.putFile(1, 2, a, true);
        // Folder 7/8 is asked for without making folders, so the file ends up in 1/2, the folder
        // of the upload before it, and that is also the path reported.
        disk.putFile(7, 8, b, false);
        disk.putFile(3, 4, c, true);
        QTRY_COMPARE(spy.count(), 3);
        // Leaves time for surplus signals before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(spy.count(), 3);
        // Verb, path and body in one string per request, so that one list comparison covers the
        // order as well as the content.
        QStringList asked;
        for (const FakeHttpRequest &request : server.requests)
            asked << QString::fromUtf8(request.verb + ' ' + request.path + ' ' + request.body);
        // The order shows the queue: both folders and the PUT of an upload come before the next
        // upload starts, and b.txt adds no MKCOL. Uploads running side by side would mix these
        // lines.
        QCOMPARE(asked, QStringList({"MKCOL /files/1 1", "MKCOL /files/1/2/ 1/2/", "PUT /files/1/2/a.txt A",
                                     "PUT /files/1/2/b.txt B", "MKCOL /files/3 3", "MKCOL /files/3/4/ 3/4/",
                                     "PUT /files/3/4/c.txt C"}));
        QCOMPARE(answerAt(spy, 0).name, QStringLiteral("1/2/a.txt"));
        QCOMPARE(answerAt(spy, 1).name, QStringLiteral("1/2/b.txt"));
        QCOMPARE(answerAt(spy, 2).name, QStringLiteral("3/4/c.txt"));
    }

    void unreadableFileReportedAndQueueGoesOn()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        const QString good = writeFile(QStringLiteral("good.txt"), "G");
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        // This file was not written, so opening it fails. The failure must be reported and the
        // next upload must still start.
        disk.putFile(1, 2, dir.filePath(QStringLiteral("missing.txt")), true);
        disk.putFile(1, 2, good, false);
        QTRY_COMPARE(spy.count(), 2);
        const Answer missing = answerAt(spy, 0);
        // Status 0 with the verb and the full name tells the caller which upload failed.
        QCOMPARE(missing.status, 0);
        QCOMPARE(missing.verb, QStringLiteral("PUT"));
        QCOMPARE(missing.name, QStringLiteral("1/2/missing.txt"));
        QCOMPARE(answerAt(spy, 1).status, 200);
        QCOMPARE(answerAt(spy, 1).name, QStringLiteral("1/2/good.txt"));
        // Looks at file paths only, so folder requests made for the failed upload would be
        // accepted.
        for (const FakeHttpRequest &request : server.requests)
            QVERIFY(!request.path.endsWith("missing.txt"));
    }

    void propfindPerName()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setAnswer("PROPFIND", "/files/12/34/a", 207, "<multistatus/>");
        server.setAnswer("PROPFIND", "/files/12/34/b", 404, "not here");
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        // One PROPFIND and one signal per name, not one for the whole list.
        disk.checkFiles(12, 34, {QStringLiteral("a"), QStringLiteral("b")});
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(server.requests.size(), 2);
        for (const FakeHttpRequest &request : server.requests) {
            QCOMPARE(request.verb, QByteArray("PROPFIND"));
            QCOMPARE(request.header("Depth"), QByteArray("1"));
            QCOMPARE(request.body, QByteArray("<propfind xmlns='DAV:'><prop><getlastmodified/></prop></propfind>"));
        }
        // The two requests are independent and may be answered in either order, so the answers are
        // looked up by status, not by position.
        QMap<int, Answer> byStatus;
        for (int i = 0; i < spy.count(); ++i)
            byStatus.insert(answerAt(spy, i).status, answerAt(spy, i));
        QCOMPARE(byStatus.value(207).name, QStringLiteral("12/34/a"));
        QCOMPARE(byStatus.value(207).output, QByteArray("<multistatus/>"));
        // Needed before the checks below: value() gives a blank Answer for a missing key, and a
        // blank name and output are what they expect.
        QVERIFY(byStatus.contains(404));
        QCOMPARE(byStatus.value(404).verb, QStringLiteral("PROPFIND"));
        QVERIFY(byStatus.value(404).name.isEmpty());
        // The server did send "not here" with the 404, but the body of a missing file is not
        // passed on.
        QVERIFY(byStatus.value(404).output.isEmpty());
    }

    void timedOutDropsLateAnswer()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(1, 2, QStringLiteral("late"));
        // Gives up the request just started. The server still receives it, as the next line
        // checks, so what is tested is that its answer is dropped.
        disk.setTimedOut();
        QVERIFY(server.waitForRequests(1));
        QTest::qWait(200);
        QCOMPARE(spy.count(), 0);
        // The client stays usable: giving up applies to what was running, not to later requests.
        // Index 0 being "next" shows that the late answer did not slip in first.
        disk.getFile(1, 2, QStringLiteral("next"));
        QVERIFY(spy.wait());
        QCOMPARE(answerAt(spy, 0).name, QStringLiteral("1/2/next"));
    }

    // A given-up upload does not hold up the next one.
    void timedOutUploadGivesWay()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        const QString a = writeFile(QStringLiteral("first.txt"), "1");
        const QString b = writeFile(QStringLiteral("second.txt"), "2");
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.putFile(1, 2, a, true);
        // Comes while the first upload is still at its folders, so its PUT must not follow. If the
        // queue still counted it as running, the second upload would wait without end.
        disk.setTimedOut();
        QVERIFY(server.waitForRequests(1));
        disk.putFile(3, 4, b, true);
        QVERIFY(spy.wait());
        QTest::qWait(100);
        // The given-up upload reports nothing, not even a failure.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(answerAt(spy, 0).name, QStringLiteral("3/4/second.txt"));
        for (const FakeHttpRequest &request : server.requests)
            QVERIFY(!request.path.endsWith("first.txt"));
    }

    void unsafeNamesRefused_data()
    {
        // Names that could lead out of the folder or change the path: a dot name, a separator of
        // either kind, nothing at all, or a character of code zero. The last is built from pieces
        // because a plain literal would end at the zero.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("dots") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }
    void unsafeNamesRefused()
    {
        QFETCH(QString, name);
        FakeHttpServer server;
        QVERIFY(server.start());
        const QString path = QStringLiteral("1/2/") + name;
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(1, 2, name);
        disk.deleteFile(1, 2, name);
        disk.checkFiles(1, 2, {name});
        // The old name is a good one, so the refusal must come from the check of the new name.
        disk.moveFile(1, 2, QStringLiteral("ok"), name);
        QCOMPARE(spy.count(), 0); // from the event loop, not inside the call
        QTRY_COMPARE(spy.count(), 4);
        QTest::qWait(100);
        // Refused before anything is sent, for all four operations.
        QCOMPARE(server.requests.size(), 0);
        // The signals arrive in the order of the calls above, so position i belongs to verb i.
        const QStringList verbs {"GET", "DELETE", "PROPFIND", "MOVE"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(answerAt(spy, i).status, 0);
            QCOMPARE(answerAt(spy, i).verb, verbs[i]);
        }
        // The refused name is reported unchanged after its folders; for the empty name that is
        // "1/2/".
        QCOMPARE(answerAt(spy, 0).name, path);
    }

    void emptyAddressSendsNothing()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        // A real file, so that the silence of putFile() can't be put down to a missing one, which
        // is reported with status 0 elsewhere.
        const QString file = writeFile(QStringLiteral("e.txt"), "E");
        // Built without address, authorization or root folder. Operations on such a client do
        // nothing and emit nothing, so a caller must not wait for Finished.
        Yandex disk(false);
        QCOMPARE(disk.rootFolder(), QStringLiteral("/"));
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(1, 2, QStringLiteral("a"));
        disk.putFile(1, 2, file, true);
        disk.checkFiles(1, 2, {QStringLiteral("a")});
        disk.moveFile(1, 2, QStringLiteral("a"), QStringLiteral("b"));
        // Even a refused name stays silent here, while with an address it is reported with status
        // 0.
        disk.getFile(1, 2, QStringLiteral("../x"));
        QTest::qWait(150);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(server.requests.size(), 0);
    }

    // The debug log names the answer's size, never the file content.
    void debugLogLeavesBodyOut()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        // This body is 11 bytes long, which is the number looked for in the log below.
        server.setAnswer("/files/1/2/s.txt", 200, "SECRET-BODY");
        logger log;
        // Set before the request, so that its lines go to this file.
        log.logPath = dir.filePath(QStringLiteral("vlog.txt"));
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), true);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(1, 2, QStringLiteral("s.txt"));
        QVERIFY(spy.wait());
        QFile file(log.logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("Yandex::output 11"));
        QVERIFY(!text.contains("SECRET-BODY"));
    }

    void noAnswerKeepsPath()
    {
        Yandex disk(QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer::closedPort()), kAuth,
                    QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        // Nothing listens on the port, so there is neither a status nor a body. The path is still
        // reported, unlike for a PROPFIND answered with 404.
        disk.getFile(1, 2, QStringLiteral("gone.txt"));
        QVERIFY(spy.wait());
        const Answer answer = answerAt(spy, 0);
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.verb, QStringLiteral("GET"));
        QCOMPARE(answer.name, QStringLiteral("1/2/gone.txt"));
        QVERIFY(answer.output.isEmpty());
    }

    // A file cut short is no file: it fails as one that never came, its path kept.
    void answerCutShortKeepsPath_data()
    {
        QTest::addColumn<FakeHttpAnswer>("answer");
        // The client asks for an uncompressed answer, so a compressed one is refused instead of
        // being handed on as the file's content.
        QTest::newRow("compressed") << FakeHttpAnswer::gzip("content", 1 << 20);
        FakeHttpAnswer announced;
        announced.body = "content";
        announced.withoutLength = true;
        // One byte more than the client accepts. The announced length is enough to refuse the
        // answer, although the body itself is short.
        announced.headers = {{"Content-Length", QByteArray::number(Yandex::maxAnswer + 1)}};
        QTest::newRow("announced past the bound") << announced;
        // A copy keeps the body and the withoutLength setting and changes just the header: 100
        // bytes are announced and 7 come, so the transfer ends 93 short.
        FakeHttpAnswer broken = announced;
        broken.headers = {{"Content-Length", "100"}};
        QTest::newRow("connection broken") << broken;
    }
    void answerCutShortKeepsPath()
    {
        QFETCH(FakeHttpAnswer, answer);
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setAnswer("GET", "/files/1/2/a.txt", answer);
        Yandex disk(server.baseUrl(), kAuth, QStringLiteral("files"), false);
        QSignalSpy spy(&disk, &Yandex::Finished);
        disk.getFile(1, 2, QStringLiteral("a.txt"));
        QVERIFY(spy.wait());
        // value(0) gives a blank request instead of failing on an empty list, and the comparison
        // then fails in its place.
        QCOMPARE(server.requests.value(0).header("Accept-Encoding"), QByteArray("identity"));
        const Answer got = answerAt(spy, 0);
        QCOMPARE(got.status, 0);
        QCOMPARE(got.name, QStringLiteral("1/2/a.txt"));
        // The bytes that did arrive are held back, so a caller can't store part of a file as the
        // whole.
        QVERIFY(got.output.isEmpty());
    }
};

// Provides the application and event loop for the client, the fake server and the waiting spies.
// The moc output is included below because the Q_OBJECT class has no header.
QTEST_MAIN(tst_Yandex)
#include "tst_yandex.moc"
