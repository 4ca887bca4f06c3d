/*
 * Checks SMSHelper from the outside: a fake HTTP server plays the gateways, a fake host supplies
 * their table, and what TrySend sends and reports is compared with fixed bytes and texts. A
 * typical test starts a FakeGateways, sets the server's answer for a gateway's path, calls send()
 * and compares the one SendResult and the recorded requests. Parameter errors are expected inside
 * the TrySend call as bare text, while the outcome of a request comes later through the event loop
 * with the gateway key in front. The decoding rules are also tested alone through decodeResult(),
 * with no server.
 */
#include "core/logger.h"
#include "core/smsgatewayinfo.h"
#include "core/str.h"
#include "network/serviceanswer.h"
#include "network/smshelper.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakehttpserver.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Mixes characters that have a meaning in a query (+ & % # / :) with blanks and Cyrillic letters,
// which take two bytes each in UTF-8. Changing it means changing kTextEncoded and recomputing the
// gw04 and gw06 sums in requestPerGateway_data(), since the text is part of what they sum.
const QString kText = QStringLiteral("Hi you + me & 5% #1 a/b:c Привет");
// The plus and the blanks matter: the plus is expected as %2B in the query of some gateways and is
// dropped for gw04 and gw06, both in the query and in the signed values.
const QString kPhone = QStringLiteral("+7 900 123");
// kText percent-encoded with the blank kept apart: each gateway writes its own.
const QByteArray kTextEncoded = "Hi%20you%20%2B%20me%20%26%205%25%20%231%20a%2Fb%3Ac%20"
                                "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82";

// The expected text for a gateway that writes blanks its own way: with "+" the start
// "Hi%20you%20%2B" becomes "Hi+you+%2B". A typed plus is already %2B, so the two stay distinct.
QByteArray withBlanks(const QByteArray &blank)
{
    // replace() works in place, so it is given a copy and the shared constant stays as it is.
    return QByteArray(kTextEncoded).replace("%20", blank);
}

// Builds one row of the table without its address, which gatewayTable() fills in. A password or
// signature parameter left out stays an empty string, and the replacements concern the message
// text: gw01 turns blanks into "+" there, yet its phone is still expected with %20.
SmsGatewayInfo gateway(const QString &key, const QStringList &allowed, const QString &phone, const QString &text,
                       const QString &password = QString(), const QString &signature = QString(),
                       const QMap<QString, QString> &replacements = {})
{
    SmsGatewayInfo info;
    info.key = key;
    info.allowedParameters = allowed;
    info.phoneParameter = phone;
    info.textParameter = text;
    info.passwordParameter = password;
    info.signatureParameter = signature;
    info.textReplacements = replacements;
    return info;
}

// The ten gateways as the program's table describes them, each one's address
// a path of the fake: "<base>/gwNN?" (gw02, the POST, without the "?").
QHash<QString, SmsGatewayInfo> gatewayTable(const QString &base)
{
    const QString blank = QStringLiteral(" ");
    // The names listed first are those a user may type in the Parameters text; the phone, text,
    // password and signature names are added by the helper itself. gw04 and gw06 accept a
    // privatekey, but it goes into the signature and is absent from the expected query.
    const QList<SmsGatewayInfo> rows{
        gateway(Str::smsGateway1(), {"api_id", "login", "from", "translit", "test"}, "to", "text", "password", {},
                {{blank, "+"}, {"/", "%2F"}, {":", "%3A"}}),
        gateway(Str::smsGateway2(), {"id", "key", "from"}, "to", "text"),
        gateway(Str::smsGateway3(), {"apikey", "from", "test"}, "to", "send"),
        gateway(Str::smsGateway4(), {"key", "sender", "test", "datetime", "sms_lifetime", "privatekey"}, "phone",
                "text", {}, "sum", {{blank, "%20"}}),
        gateway(Str::smsGateway5(), {"login", "sender", "translit"}, "phones", "mes", "psw", {}, {{blank, "%20"}}),
        gateway(Str::smsGateway6(), {"sender", "test", "project", "privatekey"}, "recipients", "message", {}, "sign"),
        gateway(Str::smsGateway7(), {"user", "sender"}, "recipient", "message", "password", {},
                {{blank, "%20"}, {"+", "%2B"}}),
        gateway(Str::smsGateway8(), {"api_key", "sender"}, "phone", "text"),
        gateway(Str::smsGateway9(), {"sadr", "user"}, "dadr", "text", "pwd"),
        gateway(Str::smsGateway10(), {"apiKey", "sender", "test"}, "numbers", "message"),
    };
    QHash<QString, SmsGatewayInfo> table;
    // Taken by value because the rows are const and the address is completed on the copy.
    for (SmsGatewayInfo info : rows) {
        info.address = base + QLatin1Char('/') + info.key;
        // The query is appended straight to the address, so the "?" belongs to the table: gw01
        // gets "<base>/gw01?", while gw02 sends its data as a body and gets "<base>/gw02".
        if (info.key != Str::smsGateway2())
            info.address += QLatin1Char('?');
        table.insert(info.key, info);
    }
    return table;
}

// The fake's paths as the ten gateways of a recording host's table.
struct FakeGateways
{
    FakeHttpServer server;
    FakeHost host;

    // Returns false when the server can't start, leaving the host's table untouched, so callers
    // wrap it in QVERIFY. With a certificate the server speaks TLS and the same table then holds
    // https addresses.
    bool start(const TestCertificate *tls = nullptr)
    {
        if (!(tls ? server.startTls(*tls) : server.start()))
            return false;
        // Has to follow the start, because every address in the table is built from the base URL
        // of the running server.
        host.smsGatewayTable = gatewayTable(server.baseUrl());
        return true;
    }
};

// The wording shared by the gateways that have no accepted text of their own. gw01, gw06, gw07 and
// gw10 are expected with other sentences, so this can't be used for them.
QString accepted()
{
    return QStringLiteral("The message is accepted for delivery.");
}

} // namespace

// Each test that needs a server makes a fresh one, so its request list starts empty and index 0 is
// the test's own first request. The two certificates are the state the tests share.
class tst_SmsHelper : public QObject
{
    Q_OBJECT
private:
    // Registered with the client side in initTestCase(), so a server using it is accepted.
    TestCertificate trusted;
    // Made in the same way but not registered, so that the handshake in untrustedCertificate()
    // fails over trust and nothing else.
    TestCertificate untrusted;

    // One TrySend against the server; the single result it ended in.
    QString send(FakeHost &host, const QString &key, const QString &parameters, const QString &password,
                 const QString &text = kText)
    {
        // A new helper for each call, destroyed on return. Tests that need two sends on one
        // helper, or must see what happens inside the call, create their own instead.
        SMSHelper helper(&host);
        // Must be connected before TrySend, because a parameter error is emitted during the call
        // and would otherwise be missed.
        QSignalSpy spy(&helper, &SmsSender::SendResult);
        helper.TrySend(key, kPhone, text, parameters, password);
        // wait() waits for a further signal, so it is skipped when the result is already there;
        // otherwise a result given inside the call would cost the full ten seconds and end as "<no
        // result>".
        if (spy.isEmpty() && !spy.wait(10000))
            return QStringLiteral("<no result>");
        QTest::qWait(20); // a second result would arrive by now
        // Two results come back as "<2 results>", which matches no expected text, so a double
        // emission fails the comparing test with a readable message.
        return spy.size() == 1 ? spy.at(0).at(0).toString() : QStringLiteral("<%1 results>").arg(spy.size());
    }

private slots:
    void initTestCase()
    {
        // make() leaves its reason in error, which becomes the failure message. A failure here
        // makes Qt Test skip the tests that follow.
        QVERIFY2(trusted.make(), qPrintable(trusted.error));
        QVERIFY2(untrusted.make(), qPrintable(untrusted.error));
        // Needed before the first TLS request; without it tls() would end in the same handshake
        // error as untrustedCertificate().
        FakeHttpServer::trust(trusted.certificate);
    }

    // Each gateway's request line (and for the POST its headers and body)
    // for the parameters of its template.
    void requestPerGateway_data()
    {
        // The values of a row are streamed in the order of these columns, and their types must
        // match the QFETCH types in requestPerGateway().
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // A flat list of name and value pairs. Only headers listed here are compared, so a row
        // with none leaves its other headers unchecked, apart from Accept-Encoding, which is
        // checked for every row.
        QTest::addColumn<QList<QByteArray>>("headers"); // name, value, name, value...

        const QByteArray get("GET");
        const QList<QByteArray> none;
        // Shows the order of the query: the typed parameters, then the password, the phone and the
        // text. The password "pw&1" goes out as pw%261, because a bare "&" would end the value and
        // start a new parameter.
        QTest::newRow("gw01") << Str::smsGateway1() << "api_id=A1B2" << "pw&1" << get
                              << "api_id=A1B2&password=pw%261&to=%2B7%20900%20123&text=" + withBlanks("+")
                              << QByteArray() << none;
        // The one POST. The key moves into the X-Service-Key header and from becomes sender in the
        // JSON, while id is in neither the query nor the body. JSON needs no percent-encoding, so
        // the phone and the text keep their plus, blanks and Cyrillic letters.
        QTest::newRow("gw02") << Str::smsGateway2() << "id=7, key=sk-1, from=Shop" << "" << QByteArray("POST")
                              << QByteArray()
                              << "{\"receiver\":\"+7 900 123\",\"sender\":\"Shop\",\"text\":\"" + kText.toUtf8() + "\"}"
                              << QList<QByteArray>{"Content-Type", "application/json;charset=UTF-8",
                                                   "Accept",       "application/json",
                                                   "X-Service-Key", "sk-1"};
        // The text parameter of this gateway is called send. Its row has no replacements, yet the
        // expected encoding of the blanks is the same %20 as for those that ask for it.
        QTest::newRow("gw03") << Str::smsGateway3() << "apikey=K3, from=Shop" << "" << get
                              << "apikey=K3&from=Shop&to=%2B7%20900%20123&send=" + kTextEncoded << QByteArray()
                              << none;
        // Summed over the raw values sorted by name with version and action,
        // then the private key:
        //   printf '%s' 'sendSMSK47 900 123Shop&CoHi you + me & 5% #1 a/b:c Привет3.0PK4' | md5sum
        QTest::newRow("gw04") << Str::smsGateway4() << "key=K4, sender=Shop&Co, privatekey=PK4" << "" << get
                              << "key=K4&sender=Shop%26Co&phone=7%20900%20123&text=" + kTextEncoded
                                     + "&sum=fcfed6b4927af1099a59cecc84e5ab4f"
                              << QByteArray() << none;
        // The password stands between the typed parameters and the phone under the gateway's own
        // name for it, psw.
        QTest::newRow("gw05") << Str::smsGateway5() << "login=L5" << "P5" << get
                              << "login=L5&psw=P5&phones=%2B7%20900%20123&mes=" + kTextEncoded << QByteArray()
                              << none;
        // The raw values sorted, the private key last, joined by ";":
        //   printf '%s' '7 900 123;Hi you + me & 5% #1 a/b:c Привет;Pr6;Shop;PK6' | sha1sum | cut -c1-40 \
        //     | tr -d '\n' | md5sum
        QTest::newRow("gw06") << Str::smsGateway6() << "project=Pr6, sender=Shop, privatekey=PK6" << "" << get
                              << "project=Pr6&sender=Shop&recipients=7%20900%20123&message=" + kTextEncoded
                                     + "&sign=9c0efa8cc7f1d6b25771b18749d6fb4e"
                              << QByteArray() << none;
        // The replacements of this gateway name "+" as %2B. The text must still be encoded once: a
        // second pass over the result would turn %2B into %252B.
        QTest::newRow("gw07") << Str::smsGateway7() << "user=U7, sender=Shop" << "P7" << get
                              << "user=U7&sender=Shop&password=P7&recipient=%2B7%20900%20123&message="
                                     + kTextEncoded
                              << QByteArray() << none;
        QTest::newRow("gw08") << Str::smsGateway8() << "api_key=K8, sender=Shop" << "" << get
                              << "api_key=K8&sender=Shop&phone=%2B7%20900%20123&text=" + kTextEncoded << QByteArray()
                              << none;
        // The query follows the order the user typed, user before sadr, although the table lists
        // sadr first. The "#" in the password must become %23, or the rest of the URL would be
        // read as a fragment.
        QTest::newRow("gw09") << Str::smsGateway9() << "user=U9, sadr=Shop" << "P#9" << get
                              << "user=U9&sadr=Shop&pwd=P%239&dadr=%2B7%20900%20123&text=" + kTextEncoded
                              << QByteArray() << none;
        // The optional test=1 is passed on like the other typed parameters, in its typed place
        // before the phone.
        QTest::newRow("gw10") << Str::smsGateway10() << "apiKey=K10, sender=Shop, test=1" << "" << get
                              << "apiKey=K10&sender=Shop&test=1&numbers=%2B7%20900%20123&message=" + kTextEncoded
                              << QByteArray() << none;
    }
    void requestPerGateway()
    {
        QFETCH(QString, key);
        QFETCH(QString, parameters);
        QFETCH(QString, password);
        QFETCH(QByteArray, verb);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, headers);
        FakeGateways fake;
        QVERIFY(fake.start());
        // The returned text is ignored, as no answer is set up here; what counts is the request
        // the server recorded.
        send(fake.host, key, parameters, password);
        QCOMPARE(fake.server.requests.size(), 1);
        const FakeHttpRequest &request = fake.server.requests.first();
        QCOMPARE(request.verb, verb);
        // The path ends before the "?" and is the key itself, which shows that the request used
        // the address of the right row.
        QCOMPARE(request.path, "/" + key.toUtf8());
        QCOMPARE(request.query, query);
        QCOMPARE(request.body, body);
        // Steps over the pairs; an empty list skips the loop, and the bound i + 1 keeps a name
        // without a value from being read past the end.
        for (int i = 0; i + 1 < headers.size(); i += 2)
            QCOMPARE(request.header(headers.at(i)), headers.at(i + 1));
        // Asks for an uncompressed answer. Without a value set by the caller, Qt's network classes
        // ask for compression by themselves.
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("identity"));
        // gw02 has no query to read back; its text was compared as part of the JSON body above.
        if (query.isEmpty())
            return;

        // The gateway reads the text back as it was typed: "+" form-decoded
        // as a blank for gw01, then percent-decoded.
        const QByteArray textName = "&" + fake.host.smsGatewayTable.value(key).textParameter.toUtf8() + "=";
        // The leading "&" makes the whole name match, and as the text comes after other parameters
        // the index must be above zero. A result of -1 also fails here, before mid() could work on
        // a wrong offset.
        const int textAt = request.query.indexOf(textName);
        QVERIFY(textAt > 0);
        QByteArray sent = request.query.mid(textAt + textName.size());
        // For gw04 and gw06 the signature follows the text, so the value ends at the next "&"; for
        // the others indexOf gives -1 and the rest of the query is taken. An "&" typed in the text
        // is %26 by now and can't cut it short.
        sent = sent.left(sent.indexOf('&') < 0 ? sent.size() : sent.indexOf('&'));
        // Has to come before the percent-decoding: at this point "+" stands for a blank and the
        // typed plus is still %2B. The other way round, "you + me" would lose its plus.
        if (key == Str::smsGateway1())
            sent.replace('+', ' ');
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(sent)), kText);
    }

    // A line break in the key cannot start a header of its own.
    void serviceKeyStaysOneHeader()
    {
        FakeGateways fake;
        QVERIFY(fake.start());
        // A proper success answer, so the comparison of the result also shows that the altered key
        // did not stop the send.
        fake.server.setAnswer("/gw02", 200, "{\"result\":\"ok\"}");
        // The Parameters text is split at its commas, so the line break and the words after it
        // belong to the value of key.
        const QString result = send(fake.host, Str::smsGateway2(), "id=7, key=sk-1\r\nX-Evil: 1, from=Shop", "");
        QCOMPARE(result, Str::smsGateway2() + ": " + accepted());
        QCOMPARE(fake.server.requests.size(), 1);
        const FakeHttpRequest &request = fake.server.requests.first();
        // The carriage return and the line feed are removed and the rest is kept, joined into one
        // value.
        QCOMPARE(request.header("X-Service-Key"), QByteArray("sk-1X-Evil: 1"));
        QVERIFY(!request.hasHeader("X-Evil"));
    }

    // Which pieces of the Parameters text become parameters.
    void pieces_data()
    {
        // Each expected start runs on to the name of the phone parameter. That shows that nothing
        // was added between the last accepted piece and the phone, so a dropped piece is really
        // gone.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QByteArray>("queryStart");
        // With two comma pieces the "&" is plain text inside a value and is sent as %26.
        QTest::newRow("comma keeps & in its value") << Str::smsGateway8() << "api_key=a&b, sender=c"
                                                    << QByteArray("api_key=a%26b&sender=c&phone=");
        // Without a comma the "&" separates, so the text of a ready-made query can be typed as it
        // is.
        QTest::newRow("no comma splits at &") << Str::smsGateway3() << "apikey=1&test=1"
                                              << QByteArray("apikey=1&test=1&to=");
        // The comma leaves a single piece, so the split falls back to "&" over the whole text. The
        // comma then stays in the last value, "1,", and is sent as %2C.
        QTest::newRow("one comma piece splits at &") << Str::smsGateway3() << "apikey=1&test=1,"
                                                     << QByteArray("apikey=1&test=1%2C&to=");
        QTest::newRow("blanks around a piece") << Str::smsGateway3() << " apikey=1 ,  from=x "
                                               << QByteArray("apikey=1&from=x&to=");
        // A piece counts when it holds exactly one "=": "a" has none and "a=b=c" has two, so both
        // are passed over without an error and apikey=5 remains.
        QTest::newRow("pieces without one =") << Str::smsGateway3() << "a, apikey=5, a=b=c"
                                              << QByteArray("apikey=5&to=");
        // "from=a=" has two "=" and is dropped by the same rule, while the "#" and "%" in the
        // value of apikey become %23 and %25.
        QTest::newRow("# and % in a value") << Str::smsGateway3() << "apikey=5#%, from=a="
                                            << QByteArray("apikey=5%23%25&to=");
    }
    void pieces()
    {
        QFETCH(QString, key);
        QFETCH(QString, parameters);
        QFETCH(QByteArray, queryStart);
        FakeGateways fake;
        QVERIFY(fake.start());
        send(fake.host, key, parameters, "");
        // A piece the helper refused would end in a parameter error and no request, so this guards
        // the first() below.
        QCOMPARE(fake.server.requests.size(), 1);
        const QByteArray query = fake.server.requests.first().query;
        QVERIFY2(query.startsWith(queryStart), query.constData());
    }

    void validation_data()
    {
        // The rows cover the checks made before anything is sent, with the exact text the user
        // sees for each.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        const QString gw01 = Str::smsGateway1();
        const QString gw03 = Str::smsGateway3();
        QTest::newRow("blank text") << gw03 << "apikey=1" << "" << " \t " << "Message text not set";
        // A value still in its "<name>" template form counts as unset, just like the empty value
        // in the next row.
        QTest::newRow("template left") << gw01 << "api_id=<api_id>" << "pw" << kText << "Parameter api_id not set";
        QTest::newRow("empty value") << gw01 << "api_id=" << "pw" << kText << "Parameter api_id not set";
        QTest::newRow("not handled") << gw03 << "x=1" << "" << kText << "Parameter x not handled";
        QTest::newRow("names are exact") << gw03 << "apikey=1, From=a" << "" << kText << "Parameter From not handled";
        // Both pieces fail the one "=" rule, so nothing is left and the answer is the same as for
        // an empty text.
        QTest::newRow("nothing named") << gw03 << "a, a=b=c" << "" << kText << "Fill in the SMS gateway parameters";
        QTest::newRow("empty") << gw03 << "" << "" << kText << "Fill in the SMS gateway parameters";
        // The private key feeds the signature and is not sent as a parameter, so alone it does not
        // count as filled in.
        QTest::newRow("only the private key") << Str::smsGateway4() << "privatekey=PK" << "" << kText
                                              << "Fill in the SMS gateway parameters";
        // The password is asked for because the row of gw01 names a password parameter; the gw03
        // rows pass an empty one and get past this point.
        QTest::newRow("no password") << gw01 << "api_id=1" << "" << kText
                                     << "Set password in object SMS gateways, field Password";
        // A key missing from the table allows no parameters, so the first one typed is reported as
        // not handled rather than the gateway as unknown.
        QTest::newRow("unknown key") << "gw99" << "api_id=1" << "pw" << kText << "Parameter api_id not handled";
        QTest::newRow("unknown key, nothing named") << "gw99" << "a" << "pw" << kText
                                                    << "Fill in the SMS gateway parameters";
        QTest::newRow("not in service") << "off" << "apikey=1" << "" << kText << "SMS gateway is not in service";
    }
    void validation()
    {
        QFETCH(QString, key);
        QFETCH(QString, parameters);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QString, result);
        FakeGateways fake;
        QVERIFY(fake.start());
        // A copy of the gw03 row under another key with its address cleared. Since apikey=1 is
        // valid for gw03, the "off" row passes the parameter checks and is stopped by the empty
        // address.
        SmsGatewayInfo off = fake.host.smsGatewayTable.value(Str::smsGateway3());
        off.key = QStringLiteral("off");
        off.address.clear();
        fake.host.smsGatewayTable.insert(off.key, off);

        // Done by hand instead of through send(), which would accept a result that comes later;
        // here it has to be present as soon as TrySend returns.
        SMSHelper helper(&fake.host);
        QSignalSpy spy(&helper, &SmsSender::SendResult);
        helper.TrySend(key, kPhone, text, parameters, password);
        // Inside the call, without the key in front.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), result);
        // Leaves time for a second result or a request that was sent in spite of the error.
        QTest::qWait(50);
        QCOMPARE(spy.size(), 1);
        QVERIFY(fake.server.requests.isEmpty());
    }

    // Feeds answer bodies straight to the decoder. An empty expected result means that the body
    // gave no verdict by that gateway's rules.
    void decodeResult_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("gw01 100") << "gw01" << "100\nsms-id-1\nbalance=3" << "100 (Сообщение принято к отправке.)";
        // The blank line before the number and the blanks around it are skipped, so the code is
        // still read as 202.
        QTest::newRow("gw01 blank first line") << "gw01" << "\r\n 202 \r\n" << "202 (Неправильно указан получатель)";
        QTest::newRow("gw01 outside the table") << "gw01" << "999\n" << "";
        QTest::newRow("gw01 not a number") << "gw01" << "<html>" << "";
        QTest::newRow("gw02 error") << "gw02" << R"({"result":"error","id":"17","message":"bad phone"})"
                                    << "17 (bad phone)";
        // The id may come as a JSON string, as in the row above, or as a number; both must print
        // the same way.
        QTest::newRow("gw02 numeric id") << "gw02" << R"({"result":"error","id":18,"message":"x"})" << "18 (x)";
        QTest::newRow("gw02 accepted") << "gw02" << R"({"result":"ok"})" << accepted();
        QTest::newRow("gw03 error") << "gw03" << R"({"error":{"code":"32","description_ru":"Нет денег"}})"
                                    << "32 (Нет денег)";
        QTest::newRow("gw03 empty send") << "gw03" << R"({"send":[]})" << "";
        // The first entry of the list decides; the second status, "x", is not reported.
        QTest::newRow("gw03 status") << "gw03" << R"({"send":[{"status":"queued"},{"status":"x"}]})"
                                     << "queued (" + accepted() + ")";
        QTest::newRow("gw04 accepted") << "gw04" << R"({"result":{"id":1}})" << "OK (" + accepted() + ")";
        QTest::newRow("gw04 error") << "gw04" << R"({"error":"wrong sum","code":"7"})" << "7 (wrong sum)";
        QTest::newRow("gw05 accepted") << "gw05" << R"({"id":5,"cnt":1})" << accepted();
        // The number is taken from err, and the text "x" of error is not shown.
        QTest::newRow("gw05 err") << "gw05" << R"({"error":"x","err":3})" << "3 (Unknown error)";
        QTest::newRow("gw06 success") << "gw06" << R"({"status":"success","error":0})"
                                      << "success (Сообщение отправлено.)";
        QTest::newRow("gw06 no error") << "gw06" << R"({"status":"queued"})" << "queued (Сообщение отправлено.)";
        // For code 2 the gateway's known text wins over the message "m" of the answer, while for
        // 42 below the answer's own message is shown.
        QTest::newRow("gw06 error 2") << "gw06" << R"({"status":"error","error":2,"message":"m"})"
                                      << "2 (Неверная подпись запроса(параметр sign))";
        QTest::newRow("gw06 error 42") << "gw06" << R"({"status":"error","error":42,"message":"Слишком часто"})"
                                       << "42 (Слишком часто)";
        // A positive number means sent and some negative ones have a text. For -8 and 0 the result
        // is empty, while an answer that isn't a number gives "Unknown error".
        QTest::newRow("gw07 sent") << "gw07" << "5" << "OK (Сообщение отправлено.)";
        QTest::newRow("gw07 -2") << "gw07" << "-2" << "-2 (неправильный логин или пароль)";
        QTest::newRow("gw07 -15") << "gw07" << "-15" << "-15 (некорректное значение даты отправки рассылки)";
        QTest::newRow("gw07 -8") << "gw07" << "-8" << "";
        QTest::newRow("gw07 0") << "gw07" << "0" << "";
        QTest::newRow("gw07 not a number") << "gw07" << "abc" << "Unknown error";
        QTest::newRow("gw08 accepted") << "gw08" << R"({"id":"8"})" << "OK (" + accepted() + ")";
        QTest::newRow("gw08 error") << "gw08" << R"({"error":"no key","code":401})" << "401 (no key)";
        QTest::newRow("gw09 number") << "gw09" << "123" << "OK (" + accepted() + ")";
        // An answer that isn't a number is passed on word for word, whereas a number means
        // accepted.
        QTest::newRow("gw09 as it is") << "gw09" << "ERR: 5 & more" << "ERR: 5 & more";
        QTest::newRow("gw10 success") << "gw10" << R"({"status":"success"})" << "Message accepted for sending.";
        QTest::newRow("gw10 no errors") << "gw10" << R"({"status":"error","errors":[]})"
                                        << "Undefined send result. Please contact the developers.";
        // Of several errors the first is reported, so code 5 does not appear.
        QTest::newRow("gw10 first error") << "gw10"
                                          << R"({"status":"error","errors":[{"code":4,"message":"m4"},{"code":5}]})"
                                          << "4 (m4)";
        QTest::newRow("unknown key") << "gw99" << "100" << "";
    }
    void decodeResult()
    {
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        // The gateway table is not filled in here: the rules are chosen by the key passed in.
        FakeHost host;
        SMSHelper helper(&host);
        QCOMPARE(helper.decodeResult(key, answer), result);
    }

    // The answer reaches SendResult after the key; what no gateway would
    // send as success never reads as accepted.
    void answers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("gw01 accepted") << "gw01" << 200 << QByteArray("100\n")
                                       << "gw01: 100 (Сообщение принято к отправке.)";
        // A body that can't be read by the gateway's rules is replaced by the HTTP status, here
        // 502, with a general text.
        QTest::newRow("gw04 HTML 502") << "gw04" << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                       << "gw04: 502 (Unknown error)";
        QTest::newRow("gw02 empty body") << "gw02" << 200 << QByteArray() << "gw02: 200 (Unknown error)";
        QTest::newRow("gw05 HTML 500") << "gw05" << 500 << QByteArray("<html/>") << "gw05: 500 (Unknown error)";
        QTest::newRow("gw06 array") << "gw06" << 200 << QByteArray("[]") << "gw06: 200 (Unknown error)";
        QTest::newRow("gw08 text") << "gw08" << 200 << QByteArray("OK") << "gw08: 200 (Unknown error)";
        // The error status does not hide a readable body: the code 5 and its text come from the
        // JSON, not from the 400.
        QTest::newRow("gw03 error status, JSON body") << "gw03" << 400
                                                      << QByteArray(R"({"error":{"code":5,"description_ru":"d"}})")
                                                      << "gw03: 5 (d)";
        // gw10 differs from the other unreadable answers: its own text for an undefined result is
        // expected instead of the status 404.
        QTest::newRow("gw10 empty 404") << "gw10" << 404 << QByteArray()
                                        << "gw10: Undefined send result. Please contact the developers.";
        // Kept whole to be read, an answer past the bound is none, whatever it starts with.
        QTest::newRow("gw01 answer past the bound") << "gw01" << 200 << "100\n" + QByteArray(maxServiceAnswer, ' ')
                                                    << "gw01: 200 (Unknown error)";
    }
    void answers()
    {
        QFETCH(QString, key);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        FakeGateways fake;
        QVERIFY(fake.start());
        fake.server.setAnswer("/" + key.toUtf8(), status, body);
        // The least each gateway needs to get past the parameter checks. A key missing here would
        // send an empty text and end in "Fill in the SMS gateway parameters", so a new row for
        // gw07 or gw09 needs an entry too. The password is needed by gw01 and gw05.
        const QMap<QString, QString> parameters{{"gw01", "api_id=1"}, {"gw02", "id=1, key=k, from=f"},
                                                {"gw03", "apikey=1"},  {"gw04", "key=k, privatekey=p"},
                                                {"gw05", "login=l"},   {"gw06", "project=p, privatekey=p"},
                                                {"gw08", "api_key=k"}, {"gw10", "apiKey=k"}};
        QCOMPARE(send(fake.host, key, parameters.value(key), "pw"), result);
        QCOMPARE(fake.server.requests.size(), 1);
    }

    // An answer that comes after the next send is read by its own
    // gateway's rules and named by its own key.
    void lateAnswer()
    {
        FakeGateways fake;
        QVERIFY(fake.start());
        FakeHttpAnswer queued;
        queued.body = R"({"send":[{"status":"queued"}]})";
        // The server keeps this answer back until releaseHeld(), which fixes the order of the two
        // answers without relying on timing.
        queued.hold = true;
        fake.server.setAnswer("GET", "/gw03", queued);
        fake.server.setAnswer("/gw09", 200, "123");
        SMSHelper helper(&fake.host);
        QSignalSpy spy(&helper, &SmsSender::SendResult);
        helper.TrySend(Str::smsGateway3(), kPhone, kText, "apikey=1", "");
        QVERIFY(fake.server.waitForRequests(1));
        // Waits until the answer is really held; only then is the second send certain to overtake
        // it.
        QTRY_COMPARE(fake.server.heldCount(), 1);
        helper.TrySend(Str::smsGateway9(), kPhone, kText, "user=U9, sadr=Shop", "P#9");
        QVERIFY(spy.wait(10000));
        // The gateway asked second answers first, and its plain number is read by the rules of
        // gw09.
        QCOMPARE(spy.at(0).at(0).toString(), "gw09: OK (" + accepted() + ")");
        fake.server.releaseHeld();
        QTRY_COMPARE(spy.size(), 2);
        // Had the helper kept just the key of the latest send, this JSON would be read as gw09
        // text, handed on word for word and labelled gw09.
        QCOMPARE(spy.at(1).at(0).toString(), "gw03: queued (" + accepted() + ")");
    }

    // No HTTP answer at all: the failure is the result, never the decoded
    // empty body (which reads as accepted for gw02).
    void serverStopped()
    {
        FakeHost host;
        // The port has no listener, so the connection is refused. The number in the expected
        // result is Qt's network error code, as there is no HTTP status to show.
        host.smsGatewayTable = gatewayTable(QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer::closedPort()));
        const QString result = send(host, Str::smsGateway2(), "id=1, key=k, from=f", "");
        QCOMPARE(result,
                 QStringLiteral("gw02: %1 (Connection refused)").arg(int(QNetworkReply::ConnectionRefusedError)));
    }

    void tls()
    {
        FakeGateways fake;
        QVERIFY(fake.start(&trusted));
        fake.server.setAnswer("/gw03", 200, R"({"send":[{"status":"queued"}]})");
        // Makes sure the test runs over TLS; with a plain address the rest would pass without
        // testing it.
        QVERIFY(fake.host.smsGatewayTable.value("gw03").address.startsWith("https://127.0.0.1:"));
        QCOMPARE(send(fake.host, Str::smsGateway3(), "apikey=1", ""), "gw03: queued (" + accepted() + ")");
        QCOMPARE(fake.server.requests.size(), 1);
        QVERIFY(fake.server.requests.first().query.startsWith("apikey=1&to="));
    }

    void untrustedCertificate()
    {
        FakeGateways fake;
        QVERIFY(fake.start(&untrusted));
        // Set to an answer that means accepted, so a helper that ignored the certificate error
        // would be found out by its result.
        fake.server.setAnswer("/gw02", 200, R"({"result":"ok"})");
        const QString result = send(fake.host, Str::smsGateway2(), "id=1, key=k, from=f", "");
        // The text in the brackets depends on the TLS library, so the comparison stops at the
        // error code and the opening bracket.
        QVERIFY2(result.startsWith(QStringLiteral("gw02: %1 (").arg(int(QNetworkReply::SslHandshakeFailedError))),
                 qPrintable(result));
        // The connection ended in the handshake, so the request with its key did not reach the
        // server.
        QVERIFY(fake.server.requests.isEmpty());
    }

    // The query carries the account's keys and password: the debug log keeps
    // to the address before it.
    void debugLogLeavesSecretsOut()
    {
        FakeGateways fake;
        QVERIFY(fake.start());
        fake.server.setAnswer("/gw01", 200, "100\n");
        QTemporaryDir logDir;
        logger log;
        // Sends the log to a directory of this test, which is deleted at its end.
        log.logPath = logDir.filePath(QStringLiteral("vlog.txt"));
        fake.host.logOn = true;
        // A successful send, so the log covers the whole path from the request to the decoded
        // answer.
        QCOMPARE(send(fake.host, Str::smsGateway1(), "api_id=api-secret", "pw-secret"),
                 "gw01: 100 (Сообщение принято к отправке.)");
        QFile file(log.logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The line end right after the path is part of the check: it shows that the address was
        // cut before the "?".
        QVERIFY2(text.contains("TrySend " + fake.server.baseUrl().toUtf8() + "/gw01\r\n"), text.constData());
        QVERIFY(!text.contains("api-secret"));
        QVERIFY(!text.contains("pw-secret"));
    }
};

// Supplies the application object whose event loop the network classes need. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_SmsHelper)
#include "tst_smshelper.moc"
