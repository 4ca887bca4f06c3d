#pragma once

#include "network/datagramlink.h"
#include "network/netclient.h"
#include "network/nettimings.h"
#include "network/packetudp.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QStringList>

class QTimer;

// The client of the manager protocol for one remote project. It is made on
// the GUI thread and moved to a thread of its own before any slot runs; all
// its slots, timers and links then live on that thread. It logs every step to
// the general log, never a payload or a password.
class netWorker : public netClient
{
    Q_OBJECT
public:
    netWorker(const QString &baseName, const Settings &settings, const netTimings &timings = netTimings());
    ~netWorker() override;

    // The association to the manager is ready: from now on requests go out
    // as datagrams through it, straight to the manager when lanAddress is
    // given, else through the relay's forwarding port. The client owns the
    // link from here on. Runs on the client's thread.
    void useManagerLink(datagramLink *link, const QString &lanAddress);

    // Read on the client's thread (tests reach it there).
    bool isAuthEmpty() const { return authEmpty; }
    QStringList relays() const { return relayHosts; }
    quint8 lastRequestNumber() const { return lastNumber; }
    quint16 currentPacing() const { return pacing; }

public slots:
    void init() override;
    void setConnectionParams(const QString &name, const QString &login, const QString &pass) override;
    void lookForHost() override;
    void request(Enums::RCode code, const QByteArray &data, bool wait) override;
    void setCredentials(const QString &user, const QString &pass) override;
    void connectAfterRelogin() override;
    void clearConnectionParams() override;
    void setStopped(bool stop) override;
    void disconnectFromServer() override;
    void preparingToDie() override;

    // A datagram from a link: read, checked, and handed on when it holds a
    // whole message.
    void readDatagram(const QByteArray &datagram, const QString &sender);
    // Dispatches a complete message with its payload uncompressed.
    void handlePacket(const packetUdp &p, const QString &sender);
    void waitTimeout();

protected:
    // Every failure ends here: the client stops and tells the main window.
    void fail(const QString &msg);

private:
    // The datagrams of a packet through a link; false when none could go.
    bool sendUdp(datagramLink *link, const packetUdp &packet, quint16 pace, const QList<quint16> &indices);
    // A whole message as received: its block unpacked and checked.
    void receiveMessage(packetUdp p, const QByteArray &block, const QString &sender);
    void log(const QString &line) const;

    const netTimings timings;
    QStringList relayHosts;
    QPointer<datagramLink> midAssociation;
    QPointer<datagramLink> lanAssociation;
    QPointer<QTimer> midTimer;
    QPointer<QTimer> lanTimer;
    QPointer<QTimer> heartbeatTimer;
    QPointer<QTimer> waitTimer;
    QPointer<QTimer> repeatTimer;
    bool searchStarted = false;
    int searchStep = 0;
    bool datagramMode = false;
    quint16 relayPort = 91;
    bool authEmpty = false;
    int osCode = 1;
    bool skipLan = false;
    bool forceTcp = false;
    int readBufferSize = 0;
    quint8 lastNumber = 0;
    qint8 awaitedCode = -1;
    quint8 awaitedNumber = 0;
    bool confirmed = false;
    quint8 resendCount = 0;
    quint8 extraWaits = 0;
    packetUdp lastSent;
    quint16 pacing = 16;
    quint8 waitUnit = 100;
};
