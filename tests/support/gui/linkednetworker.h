#pragma once

#include "network/networker.h"
#include "tests/support/gui/fakedatagramlink.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSslCipher>

#include <memory>
#include <optional>

// The address tests give this machine besides loopback (a documentation
// address no test ever sends to), and the relay's "L4" text naming it: a
// relay that names it has its manager on this machine.
QString localManagerAddress();
QString localManagerL4();

// One association the search made: its peer, and the fake in its place.
struct openedLink
{
    QString address;
    quint16 port = 0;
    QPointer<FakeDatagramLink> link;
    std::shared_ptr<FakeLinkRecord> record;

    QString peer() const { return address + QLatin1Char(':') + QString::number(port); }
};

// The network client with fake links in place of its DTLS associations, so
// that the search runs through any address without a network: each link is
// recorded as it is made, and the test makes it ready or feeds it datagrams.
// The client's failure and password are in reach.
class LinkedNetWorker : public netWorker
{
    Q_OBJECT
public:
    using netWorker::netWorker;
    using netWorker::fail;
    using netClient::password;

    // Safe to call from the test thread.
    QList<openedLink> links() const;
    QStringList peers() const;

protected:
    datagramLink *newLink(const QString &address, quint16 port) override;
    // localManagerAddress and loopback.
    QList<QHostAddress> ownAddresses() const override;
    // Real on loopback; elsewhere the socket is left unconnected, a peer
    // that never answers.
    void connectTcp(TcpSocket *socket, const QString &address, quint16 port,
                    QAbstractSocket::NetworkLayerProtocol protocol) override;

private:
    mutable QMutex mutex;
    QList<openedLink> opened;
};

// The program's own client on a machine whose address is
// localManagerAddress: its associations to loopback are real DTLS ones, those
// to any other address silent fakes, so that nothing leaves 127.0.0.1.
class LocalNetWorker : public netWorker
{
    Q_OBJECT
public:
    using netWorker::netWorker;

    // The suites its associations offer in place of the key's; before the
    // client's thread starts.
    void offerSuites(const QList<QSslCipher> &suites) { offered = suites; }

protected:
    datagramLink *newLink(const QString &address, quint16 port) override;
    QList<QHostAddress> ownAddresses() const override;

private:
    std::optional<QList<QSslCipher>> offered;
};

// A LinkedNetWorker for the base "Shop" on a running thread, its signals
// heard on the test thread; stopped as the main window stops it.
class SearchRun
{
public:
    explicit SearchRun(const Settings &settings, const netTimings &timings = netTimings().scaledDown(10));
    ~SearchRun();

    // setConnectionParams("Shop", "anna", "pw") and lookForHost, queued in
    // that order as the main window does.
    void start();
    // Waits until the search made its n-th link (counted from 1).
    openedLink waitForLink(int n, int timeoutMs = 5000) const;
    // The n-th link's datagrams, and the messages they carried.
    QList<linkDatagram> sentBy(int n) const;
    // A whole message from the peer through the n-th link, a single datagram.
    void answer(int n, qint8 code, qint8 subcode, quint8 number, const QByteArray &payload, quint8 clientId = 4);

    QObject receiver;
    QList<packetUdp> packets;
    QStringList timeouts;
    QPointer<LinkedNetWorker> client;
    QPointer<QThread> thread;
};
