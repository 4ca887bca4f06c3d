#include "core/enums.h"
#include "core/settings.h"
#include "network/relayinfo.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/linkednetworker.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString l4(const QList<QByteArray> &addresses)
{
    QByteArray bytes;
    for (const QByteArray &address : addresses)
        bytes += address;
    return QString::fromLatin1(bytes.toBase64());
}

QString l6(const QList<QHostAddress> &addresses)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(15);
    for (const QHostAddress &address : addresses)
        out << address;
    return QString::fromLatin1(bytes.toBase64());
}

// A relay's answer for a base of the right version.
QJsonObject relayAnswer(const QJsonObject &more)
{
    QJsonObject answer {{"V", "6.0"}};
    for (auto it = more.begin(); it != more.end(); ++it)
        answer.insert(it.key(), it.value());
    return answer;
}

// A relay's answer for a manager on this machine (one of its LAN addresses
// is the machine's), so that loopback is tried.
QJsonObject localAnswer(const QJsonObject &more)
{
    QJsonObject answer = relayAnswer(more);
    answer.insert(QStringLiteral("L4"), localManagerL4());
    return answer;
}

Settings relaySettings(const QStringList &relays = {QStringLiteral("127.0.0.1")})
{
    Settings settings;
    settings.relays = relays;
    settings.udpPort = 9191;
    return settings;
}

QVariantMap loginOf(const linkDatagram &datagram)
{
    return QJsonDocument::fromJson(payloadOf(datagram)).object().toVariantMap();
}

QList<linkDatagram> ofCode(const QList<linkDatagram> &datagrams, qint8 code)
{
    QList<linkDatagram> found;
    for (const linkDatagram &datagram : datagrams) {
        if (datagram.packet.code == code)
            found << datagram;
    }
    return found;
}

// Walks the search to the relay's answer: the relay's link comes up, its
// hello is checked, and the answer arrives.
bool relayAnswers(SearchRun &run, const QJsonObject &answer, quint8 number = 0)
{
    const openedLink relay = run.waitForLink(1);
    if (!relay.link)
        return false;
    relay.link->becomeReady();
    if (!QTest::qWaitFor([&] { return !ofCode(run.sentBy(1), Enums::RC_ClientHello).isEmpty(); }, 5000))
        return false;
    run.answer(1, Enums::RC_RelayInfo, 0, number, json(answer));
    return true;
}

} // namespace

class tst_NetWorkerSearch : public QObject
{
    Q_OBJECT
private slots:
    // The relay's answer as read: ports each by its own key, the IPv4
    // addresses sorted as text, IPv6 addresses
    // from data-stream host addresses.
    void relayInformation()
    {
        const QHostAddress v6(QStringLiteral("fe80::1"));
        relayInfo info = relayInfo::read(json(relayAnswer({
            {"LPU", "7001"},
            {"FP", "7003"},
            {"L4", l4({QByteArray("\xC0\xA8\x01\x02", 4), QByteArray("\x0A\x00\x00\x05", 4)})},
            {"L6", l6({v6, QHostAddress()})},
            {"SMS", QJsonArray()},
        })));
        QVERIFY(info.hasVersion && !info.limitExceeded);
        QCOMPARE(info.version, QStringLiteral("6.0"));
        QCOMPARE(info.ipv4, QStringList({"10.0.0.5", "192.168.1.2"}));
        QCOMPARE(info.ipv6, QStringList(v6.toString()));
        QCOMPARE(info.lanPortTcp.value_or(0), quint16(7001));
        QVERIFY(!info.lanPortUdp.has_value());
        QCOMPARE(info.filePort.value_or(0), quint16(7003));
        QVERIFY(!info.midPort.has_value());

        // Bytes past the last whole group, and a payload that is no object.
        info = relayInfo::read(json({{"L4", l4({QByteArray("\xFF\x01\x02\x03\x04", 5)})}, {"LEX", 1}}));
        QCOMPARE(info.ipv4, QStringList("255.1.2.3"));
        QVERIFY(info.limitExceeded && !info.hasVersion);
        info = relayInfo::read("not json");
        QVERIFY(!info.hasVersion);
        QVERIFY(info.ipv4.isEmpty());
    }

    // The search step by step, its timers scaled down: what the relay says
    // decides the links made after its own and how the search ends.
    void search_data()
    {
        QTest::addColumn<QStringList>("relays");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QByteArray>("answer"); // empty: the relay never answers
        QTest::addColumn<QStringList>("peers");
        QTest::addColumn<QStringList>("timeouts");
        QTest::addColumn<int>("midLogins");

        const QStringList relay {QStringLiteral("127.0.0.1")};
        const QStringList lost {QString()};
        QTest::newRow("no relay answers") << relay << "" << QByteArray() << QStringList("127.0.0.1:9191") << lost << 0;
        QTest::newRow("limit") << relay << "" << json({{"LEX", ""}, {"V", "6.0"}, {"LPT", "7002"}})
                               << QStringList("127.0.0.1:9191") << QStringList("Connection limit exceeded") << 0;
        QTest::newRow("no version") << relay << "" << json({{"LPT", "7002"}}) << QStringList("127.0.0.1:9191")
                                    << lost << 0;
        QTest::newRow("other version") << relay << "" << json({{"V", "5.1"}, {"LPT", "7002"}})
                                       << QStringList("127.0.0.1:9191")
                                       << QStringList("Base \"Shop\" works under the control of Veko v5.1.") << 0;
        QTest::newRow("no datagram port: forwarding")
            << relay << "" << json(relayAnswer({{"LPU", "7001"}, {"MP", "7004"}}))
            << QStringList({"127.0.0.1:9191", "127.0.0.1:7004"}) << QStringList() << 1;
        QTest::newRow("inet: no LAN step")
            << relay << "inet" << json(relayAnswer({{"LPT", "7002"}, {"MP", "7004"}}))
            << QStringList({"127.0.0.1:9191", "127.0.0.1:7004"}) << QStringList() << 1;
        QTest::newRow("tcp") << relay << "tcp" << json(relayAnswer({})) << QStringList() << lost << 0;
        QTest::newRow("silent LAN: forwarding")
            << relay << "" << json(localAnswer({{"LPT", "7002"}, {"MP", "7004"}}))
            << QStringList({"127.0.0.1:9191", "127.0.0.1:7002", "192.0.2.1:7002", "127.0.0.1:7004"}) << QStringList()
            << 1;
        QTest::newRow("no LAN address: forwarding at once")
            << relay << "" << json(relayAnswer({{"LPT", "7002"}, {"MP", "7004"}}))
            << QStringList({"127.0.0.1:9191", "127.0.0.1:7004"}) << QStringList() << 1;
        QTest::newRow("no forwarding port") << relay << "" << json(localAnswer({{"LPT", "7002"}}))
                                            << QStringList({"127.0.0.1:9191", "127.0.0.1:7002", "192.0.2.1:7002"})
                                            << lost << 0;
        QTest::newRow("unresolvable relay skipped")
            << QStringList({"relay..invalid", "127.0.0.1"}) << "" << json(relayAnswer({{"MP", "7004"}}))
            << QStringList({"127.0.0.1:9191", "127.0.0.1:7004"}) << QStringList() << 1;
    }

    void search()
    {
        QFETCH(QStringList, relays);
        QFETCH(QString, flag);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, peers);
        QFETCH(QStringList, timeouts);
        QFETCH(int, midLogins);
        Settings settings = relaySettings(relays);
        settings.skipLan = flag == QLatin1String("inet");
        settings.tcpOnly = flag == QLatin1String("tcp");
        SearchRun run(settings);
        run.start();
        if (!settings.tcpOnly && !answer.isEmpty()) {
            QVERIFY(relayAnswers(run, QJsonDocument::fromJson(answer).object()));
            // The forwarding port comes up and carries the login.
            if (midLogins) {
                const openedLink mid = run.waitForLink(peers.size(), 10000);
                QVERIFY(mid.link);
                mid.link->becomeReady();
                QTRY_COMPARE(ofCode(run.sentBy(peers.size()), Enums::RC_ClientToManager).size(), 1);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.timeouts, timeouts, 10000);
        QTest::qWait(100);
        QCOMPARE(run.client->peers(), peers);
        QCOMPARE(run.timeouts, timeouts);
        if (!midLogins)
            return;
        const linkDatagram login = ofCode(run.sentBy(peers.size()), Enums::RC_ClientToManager).first();
        QCOMPARE(int(login.packet.subcode), int(Enums::RC_Login));
        QCOMPARE(loginOf(login).value("Login").toString(), QStringLiteral("anna"));
        // The relays were let go once the search went on.
        QVERIFY(run.client->links().first().record->stops() >= 1);
    }

    // The relay hello: (104, 0, 0, id, {"N","V"}) at pace 1 through the relay
    // that came up; an answer numbered other than 0 is not the awaited one.
    void relayHello()
    {
        SearchRun run(relaySettings());
        run.start();
        QVERIFY(relayAnswers(run, relayAnswer({{"MP", "7004"}}), 3));
        const linkDatagram hello = ofCode(run.sentBy(1), Enums::RC_ClientHello).first();
        QCOMPARE(int(hello.packet.number), 0);
        QCOMPARE(int(hello.chunk.delay), 1);
        QCOMPARE(QJsonDocument::fromJson(payloadOf(hello)).object(),
                 QJsonObject({{"N", "Shop"}, {"V", "6.0.7"}}));
        // The numbered answer was dropped: no link to the forwarding port,
        // and the step runs out.
        QTRY_COMPARE(run.timeouts, QStringList(QString()));
        QCOMPARE(run.client->peers(), QStringList("127.0.0.1:9191"));
    }

    // A copy of the relay's answer that arrives once the search went on
    // starts no second LAN step.
    void lateRelayCopy()
    {
        SearchRun run(relaySettings(), netTimings().scaledDown(2));
        run.start();
        const QJsonObject answer = localAnswer({{"LPT", "7002"}});
        QVERIFY(relayAnswers(run, answer));
        const QStringList peers {"127.0.0.1:9191", "127.0.0.1:7002", "192.0.2.1:7002"};
        QTRY_COMPARE(run.client->peers(), peers);
        run.answer(1, Enums::RC_RelayInfo, 0, 0, json(answer));
        onThread(run.client, [] {});
        QTest::qWait(50);
        QCOMPARE(run.client->peers(), peers);
        QVERIFY(run.timeouts.isEmpty());
    }

    // The LAN step: one link per IPv4 address in text order; the first that
    // comes up carries the login (2, 0, n, 0, every value a string), the
    // others are released; "FP" is kept; a confirmation gives the client id,
    // updates the wait unit and starts the heartbeat.
    void lanLogin()
    {
        SearchRun run(relaySettings(), netTimings().scaledDown(2));
        run.start();
        QVERIFY(relayAnswers(run, relayAnswer({
            {"LPT", "7002"},
            {"FP", "7003"},
            {"L4", l4({QByteArray("\xC0\xA8\x01\x02", 4), QByteArray("\x0A\x00\x00\x05", 4),
                       QByteArray("\xC0\x00\x02\x01", 4)})},
        })));
        QTRY_COMPARE(run.client->peers(), QStringList({"127.0.0.1:9191", "10.0.0.5:7002", "127.0.0.1:7002",
                                                       "192.0.2.1:7002", "192.168.1.2:7002"}));
        const QList<openedLink> links = run.client->links();
        links.at(2).link->becomeReady();
        links.at(3).link->becomeReady();
        QTRY_COMPARE(ofCode(links.at(2).record->datagrams(), Enums::RC_Login).size(), 1);
        QTRY_VERIFY(links.at(1).link.isNull() && links.at(3).link.isNull() && links.at(4).link.isNull());
        QVERIFY(links.at(1).record->datagrams().isEmpty());
        QVERIFY(links.at(3).record->datagrams().isEmpty());
        QVERIFY(links.at(4).record->datagrams().isEmpty());
        QCOMPARE(run.client->lanAddress(), QStringLiteral("127.0.0.1"));
        QCOMPARE(run.client->filePort(), quint16(7003));

        const linkDatagram login = ofCode(links.at(2).record->datagrams(), Enums::RC_Login).first();
        QCOMPARE(int(login.packet.subcode), 0);
        QCOMPARE(int(login.packet.clientId), 0);
        QVERIFY(login.packet.number != 0);
        QCOMPARE(int(login.chunk.delay), 1);
        const QVariantMap values = loginOf(login);
        QCOMPARE(values, QVariantMap({{"Login", "anna"},
                                      {"Password", "pw"},
                                      {"Comp", run.client->computer()},
                                      {"V", "6.0.7"},
                                      {"OS", "1"},
                                      {"AuthEmpty", "0"}}));
        QVERIFY(run.client->computer().contains(QLatin1Char('\\')));

        run.answer(3, Enums::RC_Confirm, 0, login.packet.number, "110", 9);
        QTRY_COMPARE(int(run.client->clientId()), 9);
        QTimer *heartbeat = run.client->findChild<QTimer *>(QStringLiteral("heartbeatTimer"));
        bool beating = false;
        onThread(run.client, [&] { beating = heartbeat->isActive(); });
        QVERIFY(beating);
        // The login's answer goes to the main window.
        run.answer(3, Enums::RC_Login, 0, login.packet.number, "{}", 9);
        QTRY_COMPARE(run.packets.size(), 1);
        QCOMPARE(int(run.packets.first().code), int(Enums::RC_Login));
        QVERIFY(run.timeouts.isEmpty());
    }

    // Loopback is tried only for a manager on this machine (one of the
    // relay's LAN addresses is the machine's); a loopback address the relay
    // names is the relay's machine's, never tried on its own.
    void lanAddresses_data()
    {
        QTest::addColumn<QList<QByteArray>>("named");
        QTest::addColumn<QStringList>("lan");
        const QByteArray own("\xC0\x00\x02\x01", 4);
        const QByteArray other("\x0A\x00\x00\x05", 4);
        const QByteArray loopback("\x7F\x00\x00\x01", 4);
        QTest::newRow("another machine") << QList<QByteArray>({other}) << QStringList("10.0.0.5:7002");
        QTest::newRow("this machine") << QList<QByteArray>({other, own})
                                      << QStringList({"10.0.0.5:7002", "127.0.0.1:7002", "192.0.2.1:7002"});
        QTest::newRow("loopback named") << QList<QByteArray>({loopback, other}) << QStringList("10.0.0.5:7002");
        QTest::newRow("only loopback named") << QList<QByteArray>({loopback}) << QStringList();
        QTest::newRow("none named") << QList<QByteArray>() << QStringList();
    }

    void lanAddresses()
    {
        QFETCH(QList<QByteArray>, named);
        QFETCH(QStringList, lan);
        SearchRun run(relaySettings());
        run.start();
        QJsonObject answer = relayAnswer({{"LPT", "7002"}});
        if (!named.isEmpty())
            answer.insert(QStringLiteral("L4"), l4(named));
        QVERIFY(relayAnswers(run, answer));
        // Without a forwarding port the search ends after the LAN step.
        QTRY_COMPARE_WITH_TIMEOUT(run.timeouts, QStringList(QString()), 10000);
        QCOMPARE(run.client->peers(), QStringList("127.0.0.1:9191") + lan);
    }

    // The cause a failed search leaves says what it found: names that do not
    // resolve, relays that did not answer, a relay that named nothing to try,
    // servers tried in vain.
    void failureCause_data()
    {
        QTest::addColumn<QStringList>("relays");
        QTest::addColumn<bool>("skipLan");
        QTest::addColumn<QByteArray>("answer"); // empty: no relay answers
        QTest::addColumn<QString>("cause");

        const QStringList relay {QStringLiteral("127.0.0.1")};
        const QString checkRelays = QStringLiteral(" Check the setting \"Relays\".");
        const QString checkBoth = QStringLiteral(" Check the settings \"Relays\" and \"udp\".");
        const QString nothingNamed = QStringLiteral("The relay named no server address to try; no server was asked.");
        QTest::newRow("relay names no address") << relay << false << json(relayAnswer({{"LPT", "7002"}}))
                                                << nothingNamed + checkRelays;
        QTest::newRow("relay names no port") << relay << false << json(relayAnswer({})) << nothingNamed + checkRelays;
        QTest::newRow("inet, no address named") << relay << true << json(relayAnswer({{"LPT", "7002"}}))
                                                << nothingNamed + checkRelays;
        QTest::newRow("inet skips the named addresses")
            << relay << true << json(localAnswer({{"LPT", "7002"}}))
            << QStringLiteral("The relay named only local network addresses, which the setting \"inet\" skips; no "
                              "server was asked.");
        QTest::newRow("named servers silent")
            << relay << false << json(localAnswer({{"LPT", "7002"}}))
            << QStringLiteral("The server named by the relay did not answer on 127.0.0.1:7002, 192.0.2.1:7002.")
                   + checkRelays;
        QTest::newRow("name does not resolve") << QStringList("relay..invalid") << false << QByteArray()
                                               << QStringLiteral("The relay name relay..invalid does not resolve.")
                                                      + checkRelays;
        QTest::newRow("no name resolves")
            << QStringList({"relay..invalid", "other..invalid"}) << false << QByteArray()
            << QStringLiteral("The relay names relay..invalid, other..invalid do not resolve.") + checkRelays;
        QTest::newRow("one of two resolves")
            << QStringList({"relay..invalid", "127.0.0.1"}) << false << QByteArray()
            << QStringLiteral("No relay answered on 127.0.0.1:9191. The relay name relay..invalid does not resolve.")
                   + checkBoth;
        QTest::newRow("relay silent") << relay << false << QByteArray()
                                      << QStringLiteral("No relay answered on 127.0.0.1:9191.") + checkBoth;
    }

    void failureCause()
    {
        QFETCH(QStringList, relays);
        QFETCH(bool, skipLan);
        QFETCH(QByteArray, answer);
        QFETCH(QString, cause);
        Settings settings = relaySettings(relays);
        settings.skipLan = skipLan;
        SearchRun run(settings);
        run.start();
        if (!answer.isEmpty())
            QVERIFY(relayAnswers(run, QJsonDocument::fromJson(answer).object()));
        QTRY_COMPARE_WITH_TIMEOUT(run.timeouts, QStringList(QString()), 10000);
        QCOMPARE(run.client->failureCause(), cause);
    }

    // A refused login keeps the client id when its confirmation comes late.
    void refusedThenConfirmed()
    {
        SearchRun run(relaySettings(), netTimings().scaledDown(2));
        run.start();
        QVERIFY(relayAnswers(run, localAnswer({{"LPT", "7002"}})));
        const openedLink lan = run.waitForLink(2);
        QVERIFY(lan.link);
        lan.link->becomeReady();
        QTRY_COMPARE(ofCode(lan.record->datagrams(), Enums::RC_Login).size(), 1);
        const quint8 number = ofCode(lan.record->datagrams(), Enums::RC_Login).first().packet.number;
        run.answer(2, qint8(-100), 0, number, "refused", 9);
        QTRY_COMPARE(run.packets.size(), 1);
        run.answer(2, Enums::RC_Confirm, 0, number, "110", 9);
        onThread(run.client, [] {});
        QTest::qWait(50);
        QCOMPARE(int(run.client->clientId()), 0);
        QCOMPARE(int(run.packets.first().code), -100);
    }

    // After new credentials: straight to the LAN step when the manager was
    // reached directly, from the relays again when through the forwarding
    // port; the login then says "AuthEmpty" "1".
    void relogin_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("direct") << true;
        QTest::newRow("through the relay") << false;
    }

    void relogin()
    {
        QFETCH(bool, direct);
        SearchRun run(relaySettings(), netTimings().scaledDown(2));
        run.start();
        QVERIFY(relayAnswers(run, direct ? localAnswer({{"LPT", "7002"}}) : relayAnswer({{"MP", "7004"}})));
        const openedLink first = run.waitForLink(2);
        QVERIFY(first.link);
        first.link->becomeReady();
        const qint8 loginCode = direct ? Enums::RC_Login : Enums::RC_ClientToManager;
        QTRY_COMPARE(ofCode(first.record->datagrams(), loginCode).size(), 1);

        LinkedNetWorker *client = run.client;
        QMetaObject::invokeMethod(client, [client] {
            client->setCredentials(QStringLiteral("bob"), QStringLiteral("new"));
            client->connectAfterRelogin();
        }, Qt::QueuedConnection);
        // Direct, the first round's second LAN link (192.0.2.1) comes before.
        const openedLink again = run.waitForLink(direct ? 4 : 3);
        QVERIFY(again.link);
        QCOMPARE(again.peer(), direct ? QStringLiteral("127.0.0.1:7002") : QStringLiteral("127.0.0.1:9191"));
        QTRY_VERIFY(first.record->stops() >= 1);
        if (direct) {
            QTRY_VERIFY(first.link.isNull());
            again.link->becomeReady();
            QTRY_COMPARE(ofCode(again.record->datagrams(), Enums::RC_Login).size(), 1);
            const QVariantMap values = loginOf(ofCode(again.record->datagrams(), Enums::RC_Login).first());
            QCOMPARE(values.value("Login").toString(), QStringLiteral("bob"));
            QCOMPARE(values.value("AuthEmpty").toString(), QStringLiteral("1"));
        } else {
            again.link->becomeReady();
            QTRY_COMPARE(ofCode(again.record->datagrams(), Enums::RC_ClientHello).size(), 1);
        }
        QVERIFY(run.timeouts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_NetWorkerSearch)
#include "tst_networkersearch.moc"
