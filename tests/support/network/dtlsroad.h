#pragma once

#include "network/dtlsassociation.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSslCipher>
#include <QStringList>

#include <memory>

class QDtls;
class QDtlsClientVerifier;
class QUdpSocket;

// An association and its peer on 127.0.0.1, every datagram of both carried by
// hand on the calling thread. No event loop runs, so no timer of either side
// fires and a run goes the same on a quiet machine and a loaded one; each
// carrying ends at a mark sent after what it carries, so nothing is left on
// the way. The peer verifies cookies and lets in "Shop" with the built-in key;
// it can leave the link's datagrams unread, as a slow server, and a
// stranger's alert can meet the link's hellos.
class DtlsRoad
{
public:
    // `suites` are the link's; the peer speaks all the library's.
    explicit DtlsRoad(const QList<QSslCipher> &suites = DtlsAssociation::keyCiphers());
    ~DtlsRoad();

    quint16 peerPort() const;
    DtlsAssociation *link() const { return association.get(); }
    // A new association in place of the last one, its handshake begun and
    // carried. What the last one said is forgotten; what it was given is not.
    void openLink();
    // The peer reads this many more datagrams of the link and leaves the
    // others unread until told again; -1, all of them.
    void setPeerReads(int count);
    // The hellos from the next `count` new ports get a fatal alert in the
    // clear from the peer's address just before the peer's answer.
    void forgeAlerts(int count) { alertsLeft = count; }
    // Carries what both sides sent until neither sends more (a bounded
    // number of rounds).
    void carry();
    // Bytes as they stand from the peer's address and port to the link's
    // socket, then carried.
    void sendPlain(const QByteArray &bytes);
    // A datagram of the peer's session with the link, encrypted, then
    // carried; false when no session is up.
    bool sendSealed(const QByteArray &plain);

    // The datagrams the link was given, as they were on the road.
    QList<QByteArray> delivered;
    // What the link said.
    int ready = 0;
    int failed = 0;
    int lost = 0;
    QList<QByteArray> received;
    QStringList warnings;
    QStringList errors;
    // The datagrams of the link that the peer read, and those of them it
    // could decrypt.
    int peerRead = 0;
    QList<QByteArray> peerReceived;

private:
    // The link's socket that is connected now, if any.
    QUdpSocket *linkSocket() const;
    QByteArray nextMark();
    bool isMark(const QByteArray &datagram) const;
    // Each gives the other side's datagrams to one side; how many it gave.
    int linkTakes();
    int peerTakes();
    void peerHandles(const QByteArray &datagram, quint16 port);
    void welcome(const QByteArray &datagram, quint16 port);
    void forget(quint16 port);

    QObject context;
    QList<QSslCipher> suites;
    QByteArray key;
    std::unique_ptr<DtlsAssociation> association;
    QUdpSocket *peerSocket = nullptr;
    QUdpSocket *markSocket = nullptr;
    QDtlsClientVerifier *verifier = nullptr;
    // The peer's connections, by the link's port.
    QHash<quint16, QDtls *> sessions;
    int readsLeft = -1;
    QList<QPair<QByteArray, quint16>> unread;
    int alertsLeft = 0;
    QSet<quint16> alerted;
    quint64 alertSequence = 0x10;
    QByteArray markPrefix;
    quint32 marks = 0;
};
