/*
 * Runs a MorpherHelper against a local TLS server and checks both ends: the requests that the
 * server recorded and the arguments of the Result signal. A successful run makes two requests,
 * first the declension and then the remaining quota, and reports them in one signal as the answer
 * text and a number. Where there is no usable answer, the text is an error message and the number
 * is -1. Each test builds its own helper, and its own server where it needs one, so only the two
 * certificates are shared. They are made once before the tests, and just one of them is registered
 * as trusted.
 */
#include "core/logger.h"
#include "network/morpherhelper.h"
#include "network/serviceanswer.h"
#include "tests/support/fakehttpserver.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_MorpherHelper : public QObject
{
    Q_OBJECT
private:
    TestCertificate trusted;
    TestCertificate untrusted;

    const FakeHttpRequest *declension(const FakeHttpServer &server)
    {
        return server.requests.isEmpty() ? nullptr : &server.requests.first();
    }

private slots:
    // Qt Test runs this before the other slots and skips them all if it fails, so no test starts
    // with a half-made certificate.
    void initTestCase()
    {
        QVERIFY2(trusted.make(), qPrintable(trusted.error));
        QVERIFY2(untrusted.make(), qPrintable(untrusted.error));
        // Only the first certificate is registered. The second has to stay unknown, because
        // failedDeclension relies on its handshake being refused.
        FakeHttpServer::trust(trusted.certificate);
    }

    void textSentEncodedThenQuota()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        server.setAnswer("/russian/declension", 200, "{\"Р\":\"Ивана\"}");
        server.setAnswer("/get_queries_left_for_today", 200, "<int>42</int>");
        MorpherHelper helper(server.hostPort(), true);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        // The outer spaces must be gone from the query while the inner space and the quotes
        // survive in encoded form. Language 0 selects the Russian path.
        helper.TrySend(QStringLiteral("  Иван \"Петров\" "), 0, QString(), 7);
        QVERIFY(spy.wait());
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(server.requests[0].verb, QByteArray("GET"));
        QCOMPARE(server.requests[0].path, QByteArray("/russian/declension"));
        // Each Cyrillic letter is percent-encoded as its two UTF-8 bytes, so the first one becomes
        // %D0%98. The inner space is %20, not a plus sign, and a quote is %22.
        QCOMPARE(server.requests[0].query,
                 QByteArray("s=%D0%98%D0%B2%D0%B0%D0%BD%20%22%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2%22&format=json"));
        QCOMPARE(server.requests[1].path, QByteArray("/get_queries_left_for_today"));
        QVERIFY(server.requests[1].query.isEmpty());
        // Both requests must ask for an uncompressed body.
        for (const FakeHttpRequest &request : server.requests)
            QCOMPARE(request.header("Accept-Encoding"), QByteArray("identity"));
        // The answer body is handed on as it came, with the JSON not unpacked. The number beside
        // it is the one between the int tags of the second answer.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("{\"Р\":\"Ивана\"}"));
        QCOMPARE(spy.at(0).at(1).toInt(), 42);
    }

    // Kept whole to be read, an answer past the bound is none, and no quota
    // is asked for.
    void answerPastTheBoundIsCut()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        // The JSON takes 19 bytes in UTF-8, so the body is maxServiceAnswer + 19 bytes long.
        // Trailing spaces are legal in JSON, which leaves the length as the only reason to refuse
        // it.
        server.setAnswer("/russian/declension", 200, "{\"Р\":\"Ивана\"}" + QByteArray(maxServiceAnswer, ' '));
        server.setAnswer("/get_queries_left_for_today", 200, "<int>42</int>");
        MorpherHelper helper(server.hostPort(), true);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("Иван"), 0, QString(), 7);
        QVERIFY(spy.wait());
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Unknown error"));
        QCOMPARE(spy.at(0).at(1).toInt(), -1);
        QCOMPARE(server.requests.size(), 1);
    }

    void languagePath_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("path");
        // Codes 63 and 129 have paths of their own. The other rows, including English and no
        // language at all, fall back to the Russian path.
        QTest::newRow("Kazakh") << 63 << QByteArray("/qazaq/declension");
        QTest::newRow("Ukrainian") << 129 << QByteArray("/ukrainian/declension");
        QTest::newRow("Russian") << 96 << QByteArray("/russian/declension");
        QTest::newRow("English") << 31 << QByteArray("/russian/declension");
        QTest::newRow("none") << 0 << QByteArray("/russian/declension");
    }
    void languagePath()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, path);
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        MorpherHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("word"), language, QString(), 0);
        QVERIFY(spy.wait());
        // Only the first request is looked at, since a quota request may follow it.
        QCOMPARE(server.requests[0].path, path);
        QCOMPARE(server.requests[0].query, QByteArray("s=word&format=json"));
    }

    void token_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("plain") << "abc-1" << QByteArray("s=x&format=json&token=abc-1");
        // Left bare, the ampersand would end the token at "a" and start a new parameter "b", so it
        // has to arrive as %26.
        QTest::newRow("ampersand") << "a&b" << QByteArray("s=x&format=json&token=a%26b");
        // An empty token drops the whole parameter instead of sending "token=" without a value.
        QTest::newRow("empty") << "" << QByteArray("s=x&format=json");
    }
    void token()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, query);
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        MorpherHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("x"), 96, token, 0);
        QVERIFY(spy.wait());
        QCOMPARE(server.requests[0].query, query);
    }

    // The query carries the token: the debug log keeps to the address.
    void debugLogLeavesTokenOut()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        // Declared before the logger, so the directory is removed only after the logger has been
        // destroyed.
        QTemporaryDir logDir;
        logger log;
        log.logPath = logDir.filePath(QStringLiteral("vlog.txt"));
        MorpherHelper helper(server.hostPort(), true);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("x"), 0, QStringLiteral("tok-secret"), 0);
        QVERIFY(spy.wait());
        QFile file(log.logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // This line must be found first: in an empty log the token would be missing too, and the
        // next check would prove nothing.
        QVERIFY(text.contains("MTrySend https://" + server.hostPort().toUtf8() + "/russian/declension"));
        QVERIFY(!text.contains("tok-secret"));
    }

    void remains_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("remains");
        QTest::newRow("number") << QByteArray("<?xml?><int>42</int>") << 42;
        // With both tags present but no number between them the result is 0. Without a complete
        // pair of tags it is -1, so -1 means that no quota was stated.
        QTest::newRow("not a number") << QByteArray("<int>x</int>") << 0;
        QTest::newRow("no int") << QByteArray("<error>limit</error>") << -1;
        QTest::newRow("no closing tag") << QByteArray("<int>5") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void remains()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, remains);
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        server.setAnswer("/russian/declension", 200, "answer");
        server.setAnswer("/get_queries_left_for_today", 200, body);
        MorpherHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("x"), 0, QString(), 0);
        QVERIFY(spy.wait());
        // The declension answer is delivered in every row, even when the quota cannot be read.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("answer"));
        QCOMPARE(spy.at(0).at(1).toInt(), remains);
    }

    void blankTextSendsNothing()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(trusted));
        MorpherHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral(" \t "), 0, QStringLiteral("t"), 0);
        // There is no wait before this check: the signal has to be emitted inside TrySend itself,
        // so a caller must be connected before calling it.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Message text not set"));
        QCOMPARE(spy.at(0).at(1).toInt(), -1);
        // Runs the event loop for a moment, so that a request sent by mistake would reach the
        // server before the count is taken.
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), 0);
    }

    void emptyHostSendsNothing()
    {
        MorpherHelper helper(QString(), false);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("word"), 0, QString(), 0);
        // As with blank text, the refusal comes before TrySend returns.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Service address not set"));
        QCOMPARE(spy.at(0).at(1).toInt(), -1);
    }

    // Without an answer there is no quota request: the error comes back at once.
    void failedDeclension_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("error");
        QTest::newRow("untrusted certificate") << true << int(QNetworkReply::SslHandshakeFailedError);
        QTest::newRow("nothing listening") << false << int(QNetworkReply::ConnectionRefusedError);
    }
    void failedDeclension()
    {
        QFETCH(bool, reachable);
        QFETCH(int, error);
        FakeHttpServer server;
        // The server runs in both rows. In the second one the helper is pointed at a closed port
        // instead, so the server must stay without requests there as well.
        QVERIFY(server.startTls(untrusted));
        const QString host = reachable ? server.hostPort()
                                       : QStringLiteral("127.0.0.1:%1").arg(FakeHttpServer::closedPort());
        MorpherHelper helper(host, true);
        QSignalSpy spy(&helper, &MorpherHelper::Result);
        helper.TrySend(QStringLiteral("word"), 0, QString(), 0);
        QVERIFY(spy.wait());
        // Leaves time for a second Result, which the count below would catch.
        QTest::qWait(200);
        QCOMPARE(spy.count(), 1);
        const QString result = spy.at(0).at(0).toString();
        // The text must be a non-zero error code, a space and a description in parentheses.
        QVERIFY2(QRegularExpression(QStringLiteral("^[1-9]\\d* \\(.+\\)$")).match(result).hasMatch(),
                 qPrintable(result));
        // The " (" after the code keeps a short code from matching a longer one:
        // ConnectionRefusedError is 1, and "1" alone would also accept "10 (...)".
        QVERIFY2(result.startsWith(QString::number(error) + QLatin1String(" (")), qPrintable(result));
        QCOMPARE(spy.at(0).at(1).toInt(), -1);
        // A failed handshake ends the connection before any HTTP is sent, so even the reachable
        // server records nothing.
        QCOMPARE(server.requests.size(), 0);
    }
};

QTEST_MAIN(tst_MorpherHelper)
#include "tst_morpherhelper.moc"
