#pragma once

#include "network/chunkassembly.h"
#include "network/datagramlink.h"
#include "network/netclient.h"
#include "network/nettimings.h"
#include "network/packetudp.h"
#include "network/transportrules.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>

class DtlsAssociation;
class QHostAddress;
class QSslCipher;
class QTcpSocket;
class QTimer;
class TcpSocket;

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
    // A DTLS association of this client (its child, on its thread) to a peer,
    // under the project's name and the key of the settings; its handshake is
    // the caller's to start.
    DtlsAssociation *makeAssociation(const QString &host, quint16 port);
    // The same, offering only `suites`.
    DtlsAssociation *makeAssociation(const QString &host, quint16 port, const QList<QSslCipher> &suites);
    // Starts the heartbeat as answered, with the period in ms.
    void startHeartbeat(int period);

    // The version this client sends, and the only base version it accepts.
    static QString clientVersion() { return QStringLiteral("6.0.7"); }
    static QString baseVersion() { return QStringLiteral("6.0"); }
    // The filler a TCP heartbeat carries.
    static QByteArray tcpBeatFiller();

    // Read on the client's thread (tests reach it there).
    bool isAuthEmpty() const { return authEmpty; }
    QStringList relays() const { return relayHosts; }
    quint8 lastRequestNumber() const { return lastNumber; }
    quint16 currentPacing() const { return pacing; }
    quint8 currentWaitUnit() const { return waitUnit; }
    int currentSearchStep() const { return searchStep; }
    QStringList lanAddresses4() const { return lanIpv4; }
    QStringList lanAddresses6() const { return lanIpv6; }
    quint16 managerPortTcp() const { return lanPortTcp; }
    quint16 managerPortUdp() const { return lanPortUdp; }
    quint16 forwardingPort() const { return midPort; }
    int currentRelayIndex() const { return relayIndex; }
    bool inDatagramMode() const { return datagramMode; }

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
    // The awaited request was neither confirmed nor answered in time.
    void waitTimeout();
    // One heartbeat: a beat unanswered is counted, the sixth in a row ends
    // the connection.
    void heartbitTimeout();
    // Asks for the chunks still missing once their deadline has passed.
    void timeoutRepeatRequest();
    // The search step is over without an answer.
    void midTimeout();
    // The manager's association ended without the manager's word: a new one
    // to the same peer logs in again, unseen by the main window, and a
    // request asked meanwhile goes once the login is answered. A request
    // that was waiting on the lost one ends the connection instead, and so
    // does a loss past the few renewals allowed within renewalSpan.
    void renewManagerLink();
    void sendRenewedLogin();
    // The renewed association did not come up: the connection ends at once.
    void renewalFailed();

    // The search for the manager, step by step.
    void sendRelayHello();
    void connectToManagerUdp();
    void sendManagerHello();
    void sendMidLogin();

    // The TCP road on the manager's LAN addresses.
    void connectToManagerTcp();
    void tcpLANConnected();
    void lanTimeout();
    void tcpReadyRead();
    void sendTcpSocket(QTcpSocket *socket, signed char rcode, signed char rcode2, QByteArray content);

protected:
    // Every failure ends here: the client stops and tells the main window.
    void fail(const QString &msg);
    // A new association of the search to a peer given by address; tests
    // hand out links of their own.
    virtual datagramLink *newLink(const QString &address, quint16 port);
    // This machine's addresses; tests name addresses of their own.
    virtual QList<QHostAddress> ownAddresses() const;
    // One TCP attempt of the LAN road; tests keep it on loopback.
    virtual void connectTcp(TcpSocket *socket, const QString &address, quint16 port,
                            QAbstractSocket::NetworkLayerProtocol protocol);
    // Milliseconds on the client's steady clock; tests move it on, to reach
    // the end of a long wait without waiting it.
    virtual qint64 now() const { return clock.elapsed(); }

private slots:
    // An association's error or warning, written to the log.
    void addMessage(const QString &message);

private:
    // The datagrams of a packet through a link; false when none could go.
    bool sendUdp(datagramLink *link, const packetUdp &packet, quint16 pace, const QList<quint16> &indices);
    bool sendMessage(datagramLink *link, qint8 code, quint8 number, const QByteArray &payload, quint16 pace,
                     const QList<quint16> &indices);
    // Where resends, heartbeats and resend requests go: straight to the
    // manager when its LAN address is known, else through the relay.
    datagramLink *managerLink() const;
    // The next request number (after 255 comes 1).
    quint8 nextNumber();
    // One chunk of a message of several.
    void readChunk(const packetUdp &p, const udpChunk &chunk, const QString &sender);
    // A late copy of a chunk of the message completed last, which would
    // start an assembly that never ends.
    bool isLateCopy(const packetUdp &p, const udpChunk &chunk);
    // A whole message as received: its block unpacked and checked; false
    // when it was not handed on.
    bool receiveMessage(packetUdp p, const QByteArray &block, const QString &sender);
    void resendChunks(const packetUdp &p);
    void confirmation(const packetUdp &p);
    // `said`: written to the log.
    void loginAnswer(qint8 effectiveCode, bool said);
    // The renewed association's login was answered: the request asked
    // meanwhile goes now.
    void resumeAfterRenewal();
    // The lines of a renewal are written for the first one and then for
    // every power of ten, so that a stream of losses is a few lines.
    bool renewalLogged() const;
    void updateWaitUnit(qint64 sentAtMs, qint64 arrivedMs);
    // No answer came to the login: on with the search's next step.
    void giveUpLogin();
    void log(const QString &line) const;

    // The search: the relay's answer, the login text, the associations made
    // and let go, the relays' addresses.
    void relayInformation(const packetUdp &p, const QString &sender);
    QByteArray loginMessage() const;
    // The login through `link`, wrapped for the relay's forwarding port or
    // straight to the manager, its answer awaited for `waitMs`.
    void sendLogin(datagramLink *link, bool throughRelay, int waitMs);
    datagramLink *openLink(const QString &address, quint16 port, void (netWorker::*onReady)());
    void closeRelayAssociations(const QString &spared);
    void closeLanAssociations(const QString &spared);
    // Lets the manager's LAN association go: the client talks through the
    // relay from here on.
    void dropLanManager();
    QString resolvedRelay(const QString &host);
    void pause() const;
    // The manager's LAN addresses to try: the relay's, with loopback only
    // when one of them is this machine's.
    QStringList lanCandidates(const QStringList &relayNamed) const;
    // The search is over without a login: what failed is kept for the main
    // window, then the client fails.
    void failSearch();
    QString searchFailureCause();
    // Remembers why a link of the step did not come up, when its peer told.
    void noteLinkTroubles();
    void noteTried(const QString &address, quint16 port);

    // The TCP road: one frame written (false when the socket did not take
    // it, as a closed one does not), the frames read from the buffer.
    bool writeFrame(QTcpSocket *socket, const packetTcp &packet);
    bool readTcpFrame();
    void handleTcpPacket(const packetTcp &frame);
    void cleanLanSockets();
    void startWait(int ms);

    const netTimings timings;
    QStringList relayHosts;
    QString relayAddress;
    QPointer<datagramLink> midAssociation;
    QPointer<datagramLink> lanAssociation;
    QPointer<QTimer> midTimer;
    QPointer<QTimer> lanTimer;
    QPointer<QTimer> heartbeatTimer;
    QPointer<QTimer> waitTimer;
    QPointer<QTimer> repeatTimer;
    bool searchStarted = false;
    // The most telling trouble a link of the search had.
    datagramLink::trouble troubleSeen = datagramLink::trouble::none;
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
    qint8 missedBeats = 0;
    bool beatAnswered = false;
    // Times in ms of `clock`, -1 while unknown.
    qint64 lastBeat = -1;
    chunkAssembly chunks;
    packetUdp lastSent;
    quint8 cleanCount = 0;
    quint16 pacing = 16;
    quint8 waitUnit = 100;
    qint64 sentAt = -1;
    bool loginRefused = false;
    // A login of a renewed association is awaited, and the request asked
    // while it came up, if any.
    bool renewing = false;
    bool resendAfterRenewal = false;
    packetUdp waitingRequest;
    // Renewals so far, and the times of those within the last renewalSpan.
    quint64 renewals = 0;
    QList<qint64> renewedAt;
    // A login answer (also a refusal) came since the search began.
    bool loginAnswered = false;
    transportRules::chunkRound chunkPass;
    // When the last message of several chunks was complete: late copies of
    // its chunks are known for as long as an answer is waited for.
    qint64 takenAt = -1;
    qint64 chunkDeadline = -1;
    quint8 repeatRounds = 0;
    // The last numbered message handed on, by its effective code: a repeat
    // of it (its confirmation was lost) is confirmed again but not handed on
    // twice. Forgotten when the next request takes a number.
    qint16 dispatchedCode = -1;
    quint8 dispatchedNumber = 0;
    QByteArray dtlsKey;
    QElapsedTimer clock;

    // The search for the manager.
    QMap<QString, QPointer<datagramLink>> relayAssociations;
    QMap<QString, QPointer<datagramLink>> lanAssociations;
    // The relays' addresses as resolved for the last step 1, by entry of
    // relayHosts (empty where one did not resolve).
    QStringList relayResolved;
    int relayIndex = -1;
    quint16 midPort = 0;
    // The manager's "address:port"s the search's datagram steps tried, in
    // turn, named when none answered.
    QStringList triedServers;
    QStringList lanIpv4;
    QStringList lanIpv6;
    quint16 lanPortTcp = 0;
    quint16 lanPortUdp = 0;

    // The TCP road.
    bool tcpLogin = false;
    QMap<QString, QPointer<TcpSocket>> lanSockets;
    QPointer<TcpSocket> tcpSocket;
    QByteArray tcpBuffer;
    quint32 tcpFrameLength = 0;
    QHash<qint8, quint8> lastTcpNumber;
};
