#pragma once

#include "network/packetudp.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// One protected datagram road to a peer (a relay, the manager on its LAN
// address, or the relay's forwarding port) as the network client uses it.
// The DTLS association implements it; tests give a fake that records what is
// sent and injects what arrives.
class datagramLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Cuts the packet into datagrams of the chunk size in force (all chunks,
    // or only the listed ones), carrying the pacing as delay and the wait
    // unit, writes them in order and pauses pacing / 1000 + 1 ms after each.
    // False, with nothing written, when the packet needs more chunks than the
    // datagrams can count.
    bool sendPacket(const packetUdp &packet, quint16 pacing, quint8 wait, const QList<quint16> &indices);

    // Starts the link: an association begins its handshake.
    virtual void open() {}
    // Leaves the link silent: no signal of it reaches the client any more.
    virtual void stop() = 0;
    // Points the link at another port of the same host.
    virtual void reconnect(quint16 port) = 0;
    // Why the link did not come up, as far as the peer's answer tells.
    enum class trouble {
        none,
        keyDiffers,    // the peer answered, but not as one with the same key
        noSharedSuite, // the peer speaks no pre-shared-key suite
        noKeySuite,    // this side has no pre-shared-key suite to offer
    };
    virtual trouble linkTrouble() const { return trouble::none; }
    // The link can carry packets now; what is sent through one that cannot
    // goes nowhere.
    virtual bool isUp() const { return true; }

signals:
    // The link can carry packets.
    void ready();
    // One datagram from the peer, decrypted, and the peer's address.
    void datagramReceived(const QByteArray &datagram, const QString &senderIp);
    // The session ended without the peer's word: nothing goes through the
    // link any more.
    void lost();
    // The link will not come up: its handshake failed on every try.
    void failed();

protected:
    // Puts one plaintext datagram on the road (encrypted, flushed).
    virtual void writeDatagram(const QByteArray &datagram) = 0;
};
