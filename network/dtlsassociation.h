#pragma once

#include "network/datagramlink.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCipher>
#include <QString>

class QDtls;
class QSslPreSharedKeyAuthenticator;
class QUdpSocket;

// One DTLS client connection over one connected UDP socket to one peer: a
// relay, a LAN address of the manager, or the relay's forwarding port. It
// proves itself with the pre-shared key under the project's name, sends the
// datagrams of a packet encrypted and paced, and hands every decrypted
// datagram on with the peer's address. A handshake that fails on a datagram
// is tried again on a new socket a few times: an alert in the clear can come
// from anyone on the road. Failures are told through the three message
// signals, `failed` once the tries are used up, and `lost` with endReason
// when the session ends; the client's own timers decide what follows.
class DtlsAssociation : public datagramLink
{
    Q_OBJECT
public:
    // Connects the socket to the peer at once; the handshake waits for
    // startHandshake. Only `suites` are offered; with none the handshake is
    // refused, since an empty list would let the TLS library offer its
    // certificate suites.
    DtlsAssociation(const QString &host, quint16 port, const QString &identity, const QByteArray &key,
                    QObject *parent = nullptr, const QList<QSslCipher> &suites = keyCiphers());
    ~DtlsAssociation() override;

    void startHandshake();
    void open() override { startHandshake(); }
    // Silences the association and, when it is encrypted, tells the peer.
    void stop() override;
    // Another port of the same host; the current one keeps the connection.
    void reconnect(quint16 newPort) override;

    QString peerHost() const { return host; }
    quint16 peerPort() const { return port; }
    bool isEncrypted() const;
    // The pre-shared-key suites of the TLS library, the only ones offered.
    static QList<QSslCipher> keyCiphers();
    // The reason given when the handshake failed in a way a key that differs
    // from the peer's explains, in the interface language.
    static QString keyDoubtText();
    // The reason given for a peer that speaks none of the key's suites.
    static QString noSharedSuiteText();
    // The reason given when this side has no key suite to offer.
    static QString noKeySuiteText();
    trouble linkTrouble() const override;
    bool isUp() const override { return isEncrypted(); }
    // Why the TLS library ended the session, once it did (lost).
    QString endReason() const { return ended; }

signals:
    void errorMessage(const QString &message);
    void warningMessage(const QString &message);
    void infoMessage(const QString &message);
    void EncryptedConnectionReady();
    void DatagramReceived(const QByteArray &decryptedData, const QString &senderIp);

private slots:
    void udpSocketConnected();
    void readyRead();
    void stateChanged(QAbstractSocket::SocketState socketState);
    void handshakeTimeout();
    void pskRequired(QSslPreSharedKeyAuthenticator *auth);

protected:
    void writeDatagram(const QByteArray &datagram) override;

private:
    // A new socket and connection object for the peer, the socket
    // connecting; the old ones, if any, are let go silently.
    void openSocket();
    // The handshake failed on a datagram: tried again, or given up.
    void handshakeFailed(const QByteArray &datagram);
    // Whether the library, reading the datagram in a handshake, may meet a
    // record of the session's epoch too short for the handshake: it keeps
    // such a record until the peer's change of cipher and then, under an
    // AEAD suite, reads nothing more of the session, which stays up.
    bool hidesShortSessionRecord(const QByteArray &datagram) const;
    // The records of a datagram that can belong to the running session;
    // the others are dropped here, before the TLS library sees them, each
    // kind said in a warning. Empty when none is left.
    QByteArray sessionRecords(const QByteArray &datagram);
    // The records of a datagram that decrypted: the top of the session's
    // replay window and the records read within it.
    void noteAuthentic(const QByteArray &datagram);
    // A lone record of the datagram that was read already.
    bool isCopy(const QByteArray &datagram) const;
    // A datagram's junk of one kind: said the first time and at every power
    // of ten of its count, so that a flood from the road is a few lines.
    void sayDropped(const char *kind);
    // Peer verification off (the key is the proof), the peer at `port`.
    void configure();
    QString withIdentity(const char *text) const;
    QString withError(const char *text) const;
    // A session set up without the key is ended before anything is sent.
    void refuseSession();
    // Says once why the handshake failed.
    void tellTrouble(trouble found);

    QString host;
    QString identity;
    QUdpSocket *socket = nullptr;
    QDtls *crypto = nullptr;
    quint16 port = 0;
    QByteArray key;
    QList<QSslCipher> suites;
    // The peer answered the handshake at least once.
    bool peerAnswered = false;
    // Handshakes that failed on a datagram, and whether each of them was
    // refused with the alert of a peer that has none of the suites.
    int failedTries = 0;
    bool refusedEveryTry = true;
    // The last try failed: no datagram starts a handshake until one is asked for.
    bool gaveUp = false;
    QString ended;
    // The handshake was done with the key and a key suite.
    bool cameUp = false;
    trouble told = trouble::none;
    // The highest sequence number of a record of the session that
    // decrypted, once one did.
    quint64 highestSequence = 0;
    bool sequenceKnown = false;
    // The records read below the highest one, by distance (bit 0: the
    // highest one itself).
    quint64 readWindow = 0;
    // The least length of a record of the session's suite.
    int leastRecord = 0;
    // The least length of a record of the session's epoch in a handshake.
    int leastInHandshake = 0;
    // The junk dropped so far, by kind.
    QHash<QByteArray, quint64> dropped;
};
