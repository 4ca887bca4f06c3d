// Web answers bounded by what comes over the wire: asked for uncompressed,
// so that no answer is inflated before its bound sees it.
#include "core/wireanswer.h"
#include "tests/support/fakehttpserver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QtTest>

// Lets an answer travel as a column value, since QtTest keeps its data rows through the meta-type
// system.
Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace {
// 65536 bytes, the largest body still accepted: with one byte more the reply is refused.
const qint64 wireBound = 64 * 1024;

FakeHttpAnswer plain(const QByteArray &body, bool withoutLength)
{
    FakeHttpAnswer answer;
    answer.body = body;
    answer.withoutLength = withoutLength;
    return answer;
}
} // namespace

class tst_WireAnswer : public QObject
{
    Q_OBJECT
private slots:
    void bound_data();
    void bound();
};

void tst_WireAnswer::bound_data()
{
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<bool>("refused");
    const QByteArray within(wireBound, 'x');
    QTest::newRow("within") << plain(within, false) << false;
    // Without a length there is nothing to judge in advance, so the bound has to hold on the bytes
    // as they come.
    QTest::newRow("within, no length") << plain(within, true) << false;
    QTest::newRow("past") << plain(within + 'x', false) << true;
    QTest::newRow("past, no length") << plain(within + 'x', true) << true;
    // A few kB that would inflate to 64 MB.
    QTest::newRow("gzip") << FakeHttpAnswer::gzip("x", 64 << 20) << true;
    QTest::newRow("gzip, no length") << FakeHttpAnswer::gzip("x", 64 << 20, true) << true;
    FakeHttpAnswer identity = plain("text", false);
    identity.headers = {{"Content-Encoding", "identity"}};
    // A Content-Encoding header alone is no reason to refuse; identity means the body is sent
    // unchanged.
    QTest::newRow("named identity") << identity << false;
}

void tst_WireAnswer::bound()
{
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(bool, refused);
    // Keeps the gzip rows meaningful: the body sent is under 1 MiB while its content is 64 MiB, so
    // inflating it would show in the peak measured below.
    QVERIFY(answer.body.size() < 1024 * 1024);
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setAnswer("GET", "/a", answer);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(server.baseUrl() + "/a"));
    wireAnswer::askUncompressed(request);
    QNetworkReply *reply = wireAnswer::limit(manager.get(request), wireBound);
    // The most the reply ever held: never more than came over the wire.
    qint64 most = 0;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [&most, reply](qint64 received, qint64) { most = qMax(most, qMax(received, reply->bytesAvailable())); });
    // Attaching after get() is early enough, as the reply signals from the event loop, which runs
    // in wait().
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait());
    QVERIFY2(most <= answer.body.size(), qPrintable(QString::number(most)));
    // value(0) gives an empty request when none arrived, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(server.requests.value(0).header("Accept-Encoding"), QByteArray("identity"));
    QCOMPARE(wireAnswer::refused(reply, wireBound), refused);
    if (!refused)
        QCOMPARE(reply->readAll(), answer.body);
    delete reply;
}

QTEST_MAIN(tst_WireAnswer)
#include "tst_wireanswer.moc"
