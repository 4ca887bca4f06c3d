/*
 * Checks how network clients are made and what they share with other threads. makeNetClient goes
 * through a replaceable maker, so the tests cover both the default one, which gives a netWorker,
 * and a fake installed for the length of a block. The rest uses a FakeNetWorker directly, for the
 * user name taken from the environment and for a client running on its own thread.
 */
#include "core/settings.h"
#include "network/netclient.h"
#include "network/networker.h"
#include "tests/support/gui/fakenetworker.h"

#include <QHostInfo>
#include <QtTest>

class tst_NetClient : public QObject
{
    Q_OBJECT
private slots:
    void defaultMakerMakesTheClient()
    {
        // An empty maker selects the default, so the result does not depend on what was installed
        // before.
        setNetClientMaker({});
        std::unique_ptr<netClient> client(makeNetClient(QStringLiteral("Shop"), Settings()));
        QVERIFY(qobject_cast<netWorker *>(client.get()));
        QCOMPARE(client->baseName(), QStringLiteral("Shop"));
        QVERIFY(!client->isStopped());
        QCOMPARE(client->parent(), nullptr); // free to move to its thread
    }

    void installedMakerGivesTheFake()
    {
        {
            FakeNetMaker maker([](FakeNetWorker *fake) { fake->scriptAnswer(Enums::RC_FormData, "ready"); });
            std::unique_ptr<netClient> client(makeNetClient(QStringLiteral("Shop"), Settings()));
            QVERIFY(client);
            QCOMPARE(maker.count(), 1);
            QCOMPARE(maker.last(), client.get());
            QCOMPARE(client->baseName(), QStringLiteral("Shop"));
            QVERIFY(!client->isStopped());
            QCOMPARE(client->parent(), nullptr); // free to move to its thread
            client.reset();
            // The maker's pointer to the client is cleared when the client is deleted, so it never
            // dangles here.
            QCOMPARE(maker.last(), nullptr);
        }
        // The default maker is back.
        std::unique_ptr<netClient> real(makeNetClient(QStringLiteral("Shop"), Settings()));
        QVERIFY(qobject_cast<netWorker *>(real.get()));
    }

    void userName_data()
    {
        QTest::addColumn<QByteArray>("username");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USERNAME first") << QByteArray("ann") << QByteArray("bob") << "ann";
        QTest::newRow("USER when USERNAME is empty") << QByteArray("") << QByteArray("bob") << "bob";
        // A null array stands for an unset variable, while the empty one in the row above is a
        // variable set to nothing.
        QTest::newRow("neither") << QByteArray() << QByteArray() << "";
    }

    void userName()
    {
        QFETCH(QByteArray, username);
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);
        const QByteArray savedUsername = qgetenv("USERNAME");
        const QByteArray savedUser = qgetenv("USER");
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("USERNAME", username);
        set("USER", user);
        // The client is built while the test values are in place, and they are put back before the
        // checks. A failing QCOMPARE returns from the function at once and would otherwise leave
        // the changed environment to later tests.
        FakeNetWorker client;
        set("USERNAME", savedUsername.isEmpty() ? QByteArray() : savedUsername);
        set("USER", savedUser.isEmpty() ? QByteArray() : savedUser);
        QCOMPARE(client.userName(), expected);
        // With neither variable set this is the host name followed by a bare backslash.
        QCOMPARE(client.computer(), QHostInfo::localHostName() + "\\" + expected);
    }

    // The GUI thread writes the stopped flag and the client id while the
    // client's thread reads them.
    void sharedMembersAcrossThreads()
    {
        auto *fake = new FakeNetWorker(QStringLiteral("Shop"));
        // Follows the client's lifetime, since the raw pointer must not be used once stopNetThread
        // has deleted the object.
        QPointer<netClient> client(fake);
        QPointer<QThread> thread = startNetThread(fake);
        fake->setClientId(201);
        fake->scriptAnswer(Enums::RC_Hint, "h");
        QObject gui;
        QList<packetUdp> received;
        // The receiver lives on the test thread, so the signal is queued to it and the list is
        // touched by this thread only.
        connect(fake, &netClient::AddToQueue, &gui, [&received](const packetUdp &p) { received << p; });
        QVERIFY(QMetaObject::invokeMethod(fake, "request", Qt::QueuedConnection, Q_ARG(Enums::RCode, Enums::RC_Hint),
                                          Q_ARG(QByteArray, "1"), Q_ARG(bool, false)));
        QTRY_COMPARE(received.size(), 1);
        // 201 was set from the test thread and has to turn up in a packet made on the client's
        // thread. It is above 127, so a signed byte would not hold it.
        QCOMPARE(received.first().clientId, quint8(201));
        fake->setStopped(true);
        QVERIFY(client->isStopped());
        QVERIFY(stopNetThread(client, thread));
        QVERIFY(client.isNull());
    }
};

QTEST_GUILESS_MAIN(tst_NetClient)
#include "tst_netclient.moc"
