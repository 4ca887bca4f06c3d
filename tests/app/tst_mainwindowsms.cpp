#include "app/mainwindow.h"
#include "core/mainhost.h"
#include "core/smssender.h"
#include "core/str.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QString gatewayKey(int number)
{
    switch (number) {
    case 1: return Str::smsGateway1();
    case 2: return Str::smsGateway2();
    case 3: return Str::smsGateway3();
    case 4: return Str::smsGateway4();
    case 5: return Str::smsGateway5();
    case 6: return Str::smsGateway6();
    case 7: return Str::smsGateway7();
    case 8: return Str::smsGateway8();
    case 9: return Str::smsGateway9();
    case 10: return Str::smsGateway10();
    default: return QStringLiteral("gw99");
    }
}

const QMap<QString, QString> &nameMap(const MainWindow &window, const QString &member)
{
    static const QMap<QString, QString> none;
    if (member == QLatin1String("recipient"))
        return window.smsRecipientParam;
    if (member == QLatin1String("text"))
        return window.smsTextParam;
    if (member == QLatin1String("login"))
        return window.smsLoginParam;
    if (member == QLatin1String("password"))
        return window.smsPasswordParam;
    if (member == QLatin1String("signature"))
        return window.smsSignatureParam;
    if (member == QLatin1String("apiKey"))
        return window.smsApiKeyParam;
    if (member == QLatin1String("template"))
        return window.smsParamTemplates;
    return none;
}

// gw03's value is the address of a fake gateway.
QStringList builtins(const FakeHttpServer &server)
{
    QStringList values;
    for (int i = 1; i <= 10; ++i)
        values << QStringLiteral("value %1").arg(i);
    values[2] = server.baseUrl() + QStringLiteral("/gw03?");
    return values;
}
} // namespace

class tst_MainWindowSms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keysInOrder();
    void parameterNames_data();
    void parameterNames();
    void parametersNewestFirst_data();
    void parametersNewestFirst();
    void replacements_data();
    void replacements();
    void unknownKeyAnswersNothing();
    void hostHandsOutOneGateway();
    void senderReachesTheGateway();
    void builtinValuesFromTheSettings();

private:
    FakeHttpServer server;
    QStringList values;
    std::unique_ptr<MainWindowFixture> fixture;
    MainWindow *window = nullptr;
};

void tst_MainWindowSms::initTestCase()
{
    QVERIFY(server.start());
    values = builtins(server);
    fixture = std::make_unique<MainWindowFixture>();
    fixture->setIni(QStringLiteral("SmsBuiltIn"), values);
    window = fixture->start();
    QVERIFY(window);
}

void tst_MainWindowSms::cleanupTestCase()
{
    fixture.reset();
}

void tst_MainWindowSms::keysInOrder()
{
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << gatewayKey(i);
    QCOMPARE(window->smsGatewayKeys, expected);
}

void tst_MainWindowSms::parameterNames_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("gateway");
    QTest::addColumn<QString>("name");
    QTest::newRow("text 1") << "text" << 1 << "text";
    QTest::newRow("text 3") << "text" << 3 << "send";
    QTest::newRow("text 5") << "text" << 5 << "mes";
    QTest::newRow("text 10") << "text" << 10 << "message";
    QTest::newRow("recipient 4") << "recipient" << 4 << "phone";
    QTest::newRow("recipient 6") << "recipient" << 6 << "recipients";
    QTest::newRow("recipient 9") << "recipient" << 9 << "dadr";
    QTest::newRow("login 1") << "login" << 1 << "login";
    QTest::newRow("login 7") << "login" << 7 << "user";
    QTest::newRow("no login 2") << "login" << 2 << "";
    QTest::newRow("password 5") << "password" << 5 << "psw";
    QTest::newRow("password 9") << "password" << 9 << "pwd";
    QTest::newRow("password 7") << "password" << 7 << "password";
    QTest::newRow("no password 3") << "password" << 3 << "";
    QTest::newRow("signature 4") << "signature" << 4 << "sum";
    QTest::newRow("signature 6") << "signature" << 6 << "sign";
    QTest::newRow("no signature 1") << "signature" << 1 << "";
    QTest::newRow("api key 2") << "apiKey" << 2 << "key";
    QTest::newRow("api key 10") << "apiKey" << 10 << "apiKey";
    QTest::newRow("no api key 8") << "apiKey" << 8 << "";
    QTest::newRow("template 2") << "template" << 2 << "id=<id>, key=<key>, from=<signature>";
    QTest::newRow("template 6") << "template" << 6 << "project=<project>, sender=<sender>, privatekey=<privatekey>";
}

void tst_MainWindowSms::parameterNames()
{
    QFETCH(QString, member);
    QFETCH(int, gateway);
    QFETCH(QString, name);
    const QMap<QString, QString> &map = nameMap(*window, member);
    QCOMPARE(map.value(gatewayKey(gateway)), name);
    // A gateway without that parameter has no entry at all.
    QCOMPARE(map.contains(gatewayKey(gateway)), !name.isEmpty());
}

void tst_MainWindowSms::parametersNewestFirst_data()
{
    QTest::addColumn<int>("gateway");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("1") << 1 << QStringList{"test", "translit", "from", "login", "api_id"};
    QTest::newRow("4") << 4 << QStringList{"privatekey", "sms_lifetime", "datetime", "test", "sender", "key"};
    QTest::newRow("9") << 9 << QStringList{"user", "sadr"};
}

void tst_MainWindowSms::parametersNewestFirst()
{
    QFETCH(int, gateway);
    QFETCH(QStringList, params);
    QCOMPARE(window->smsParams.values(gatewayKey(gateway)), params);
}

void tst_MainWindowSms::replacements_data()
{
    QTest::addColumn<int>("gateway");
    QTest::addColumn<QStringList>("pairs"); // find=put, sorted by find
    QTest::newRow("1") << 1 << QStringList{" =+", "/=%2F", ":=%3A"};
    QTest::newRow("2") << 2 << QStringList{};
    QTest::newRow("3") << 3 << QStringList{};
    QTest::newRow("4") << 4 << QStringList{" =%20"};
    QTest::newRow("5") << 5 << QStringList{" =%20"};
    QTest::newRow("6") << 6 << QStringList{};
    QTest::newRow("7") << 7 << QStringList{" =%20", "+=%2B"};
    QTest::newRow("8") << 8 << QStringList{};
    QTest::newRow("9") << 9 << QStringList{};
    QTest::newRow("10") << 10 << QStringList{};
}

void tst_MainWindowSms::replacements()
{
    QFETCH(int, gateway);
    QFETCH(QStringList, pairs);
    const QMap<QString, QString> map = window->smsReplacements.value(gatewayKey(gateway));
    QStringList found;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        found << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(found, pairs);
    QCOMPARE(window->smsReplacements.contains(gatewayKey(gateway)), !pairs.isEmpty());
}

void tst_MainWindowSms::unknownKeyAnswersNothing()
{
    const QString key = gatewayKey(11);
    for (const char *member : {"recipient", "text", "login", "password", "signature", "apiKey", "template"})
        QVERIFY2(nameMap(*window, QString::fromLatin1(member)).value(key).isEmpty(), member);
    QVERIFY(window->smsParams.values(key).isEmpty());
    QVERIFY(window->smsReplacements.value(key).isEmpty());
    QVERIFY(window->smsBuiltinValues.value(key).isEmpty());
    QVERIFY(!window->smsGatewayKeys.contains(key));
}

// The one gateway the sender reads, assembled from the window's members.
void tst_MainWindowSms::hostHandsOutOneGateway()
{
    MainHost *host = MainHost::instance();
    QVERIFY(host);
    const SmsGatewayInfo gw01 = host->smsGateway(gatewayKey(1));
    QCOMPARE(gw01.key, gatewayKey(1));
    QCOMPARE(gw01.parameterTemplate, QStringLiteral("api_id=<api_id>"));
    QCOMPARE(gw01.address, QStringLiteral("value 1"));
    QStringList allowed = gw01.allowedParameters;
    allowed.sort();
    QCOMPARE(allowed, (QStringList{"api_id", "from", "login", "test", "translit"}));
    QCOMPARE(gw01.phoneParameter, QStringLiteral("to"));
    QCOMPARE(gw01.textParameter, QStringLiteral("text"));
    QCOMPARE(gw01.passwordParameter, QStringLiteral("password"));
    QCOMPARE(gw01.loginParameter, QStringLiteral("login"));
    QVERIFY(gw01.signatureParameter.isEmpty());
    QCOMPARE(gw01.textReplacements, window->smsReplacements.value(gatewayKey(1)));

    const SmsGatewayInfo gw06 = host->smsGateway(gatewayKey(6));
    QCOMPARE(gw06.phoneParameter, QStringLiteral("recipients"));
    QCOMPARE(gw06.signatureParameter, QStringLiteral("sign"));
    QVERIFY(gw06.passwordParameter.isEmpty());
    QVERIFY(gw06.textReplacements.isEmpty());
    QCOMPARE(host->smsGateway(gatewayKey(10)).apiKeyParameter, QStringLiteral("apiKey"));

    QVERIFY(!host->smsGateway(gatewayKey(11)).isValid());
    QVERIFY(host->smsGateway(gatewayKey(11)).allowedParameters.isEmpty());
}

// The sender the window's host makes sends through the window's table.
void tst_MainWindowSms::senderReachesTheGateway()
{
    server.setAnswer("/gw03", 200, R"({"send":[{"status":"queued"}]})");
    QObject owner;
    SmsSender *sender = MainHost::instance()->makeSmsSender(&owner);
    QVERIFY(sender);
    QCOMPARE(sender->parent(), &owner);
    QSignalSpy spy(sender, &SmsSender::SendResult);
    sender->TrySend(gatewayKey(3), QStringLiteral("+7 900"), QStringLiteral(" Hello & bye "),
                    QStringLiteral("apikey=K"), QString());
    QVERIFY(spy.wait());
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("gw03: queued (The message is accepted for delivery.)"));
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().path, QByteArray("/gw03"));
    QCOMPARE(server.requests.first().query, QByteArray("apikey=K&to=%2B7%20900&send=Hello%20%26%20bye"));
}

void tst_MainWindowSms::builtinValuesFromTheSettings()
{
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(window->smsBuiltinValues.value(gatewayKey(i)), values.at(i - 1));

    // Without the setting every gateway has an empty value (one fixture at a
    // time: it makes the program's singletons).
    fixture.reset();
    window = nullptr;
    MainWindowFixture plain;
    MainWindow *other = plain.start();
    QCOMPARE(other->smsBuiltinValues.size(), 10);
    for (const QString &value : other->smsBuiltinValues)
        QVERIFY(value.isEmpty());
    // A gateway without its value sends nothing.
    QObject owner;
    SmsSender *sender = MainHost::instance()->makeSmsSender(&owner);
    QVERIFY(sender);
    QSignalSpy spy(sender, &SmsSender::SendResult);
    sender->TrySend(gatewayKey(3), QStringLiteral("1"), QStringLiteral("Hello"), QStringLiteral("apikey=K"), QString());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SMS gateway is not in service"));
    const int before = server.requests.size();
    QTest::qWait(50);
    QCOMPARE(server.requests.size(), before);
}

QTEST_MAIN(tst_MainWindowSms)
#include "tst_mainwindowsms.moc"
