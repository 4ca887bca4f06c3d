#include "network/dadatahelper.h"
#include "network/serviceanswer.h"
#include "tests/support/fakehttpserver.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kPath("/suggestions/api/4_1/rs/findById/party");
const QRegularExpression kErrorForm(QStringLiteral("^[1-9]\\d* \\(.+\\)$"));
} // namespace

class tst_DadataHelper : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir certDir;
    QSslCertificate certificate;
    QSslKey key;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(FakeHttpServer::makeCertificate(certDir.path(), &certificate, &key, &error), qPrintable(error));
        FakeHttpServer::trust(certificate);
    }

    void requestIsExact()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(certificate, key));
        server.setAnswer("POST", kPath, 200, "{\"suggestions\":[]}");
        DadataHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("  1234567890 "), QStringLiteral("se\r\ncret"), QStringLiteral("x"), 3);
        QVERIFY(spy.wait());
        QCOMPARE(server.requests.size(), 1);
        const FakeHttpRequest &request = server.requests[0];
        QCOMPARE(request.verb, QByteArray("POST"));
        QCOMPARE(request.target, kPath);
        QCOMPARE(request.body, QByteArray("{\"query\":\"1234567890\"}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), QByteArray("Token secret"));
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("identity"));
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("{\"suggestions\":[]}"));
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Запрос успешно обработан"));
    }

    void quoteInInnStaysInsideTheString()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(certificate, key));
        DadataHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("12\",\"x\":\"1"), QStringLiteral("k"));
        QVERIFY(spy.wait());
        QCOMPARE(server.requests[0].body, QByteArray("{\"query\":\"12\\\",\\\"x\\\":\\\"1\"}"));
    }

    void blankInnSendsNothing()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(certificate, key));
        DadataHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("   "), QStringLiteral("k"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("INN not set"));
        QVERIFY(spy.at(0).at(1).toString().isEmpty());
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), 0);
    }

    void emptyHostSendsNothing()
    {
        DadataHelper helper(QString(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("123"), QStringLiteral("k"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Service address not set"));
        QVERIFY(spy.at(0).at(1).toString().isEmpty());
    }

    void status_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("200") << 200 << "Запрос успешно обработан";
        QTest::newRow("400") << 400 << "Некорректный запрос (невалидный JSON или XML)";
        QTest::newRow("401") << 401 << "В запросе отсутствует API-ключ";
        QTest::newRow("403") << 403
                             << "В запросе указан несуществующий API-ключ \nИли не подтверждена почта \n"
                                "Или исчерпан дневной лимит по количеству запросов";
        QTest::newRow("405") << 405 << "Запрос сделан с методом, отличным от POST";
        QTest::newRow("413") << 413 << "Слишком большая длина запроса или слишком много условий";
        QTest::newRow("429") << 429 << "Слишком много запросов в секунду";
        QTest::newRow("500") << 500 << "Произошла внутренняя ошибка сервиса";
        QTest::newRow("503") << 503 << "Произошла внутренняя ошибка сервиса";
        QTest::newRow("404") << 404 << "";
    }
    void status()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        FakeHttpServer server;
        QVERIFY(server.startTls(certificate, key));
        server.setAnswer("POST", kPath, status, "{\"body\":1}");
        DadataHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("7707083893"), QStringLiteral("k"));
        QVERIFY(spy.wait());
        QCOMPARE(spy.at(0).at(1).toString(), text);
        const QString result = spy.at(0).at(0).toString();
        if (status == 200)
            QCOMPARE(result, QStringLiteral("{\"body\":1}"));
        else
            QVERIFY2(kErrorForm.match(result).hasMatch(), qPrintable(result));
    }

    // Kept whole to be read, an answer past the bound is none, with no
    // status to tell.
    void answerPastTheBoundIsCut()
    {
        FakeHttpServer server;
        QVERIFY(server.startTls(certificate, key));
        server.setAnswer("POST", kPath, 200, "{\"suggestions\":[]}" + QByteArray(maxServiceAnswer, ' '));
        DadataHelper helper(server.hostPort(), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("7707083893"), QStringLiteral("k"));
        QVERIFY(spy.wait());
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Unknown error"));
        QCOMPARE(spy.at(0).at(1).toString(), QString());
    }

    void unreachableHost()
    {
        DadataHelper helper(QStringLiteral("127.0.0.1:%1").arg(FakeHttpServer::closedPort()), false);
        QSignalSpy spy(&helper, &DadataHelper::Result);
        helper.findByInn(QStringLiteral("7707083893"), QStringLiteral("k"));
        QVERIFY(spy.wait());
        const QString result = spy.at(0).at(0).toString();
        QVERIFY2(kErrorForm.match(result).hasMatch(), qPrintable(result));
        QVERIFY(spy.at(0).at(1).toString().isEmpty());
    }
};

QTEST_MAIN(tst_DadataHelper)
#include "tst_dadatahelper.moc"
