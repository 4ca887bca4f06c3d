#pragma once

#include "network/datagramlink.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <memory>

// One datagram a fake link was given to send, and where it was sent from.
struct linkDatagram
{
    QByteArray bytes;
    QThread *thread = nullptr;
    // The header and chunk fields read back from the bytes.
    packetUdp packet;
    udpChunk chunk;
};

// What a fake link was asked to do, safe to read from the test thread while
// the link works on the client's; shared, so it outlives the link.
class FakeLinkRecord
{
public:
    void add(const linkDatagram &datagram);
    QList<linkDatagram> datagrams() const;
    int stops() const;
    void addStop();
    // The ports the link was pointed at, in turn.
    QList<quint16> reconnects() const;
    void addReconnect(quint16 port);
    int opens() const;
    void addOpen();

private:
    mutable QMutex mutex;
    QList<linkDatagram> list;
    int stopCount = 0;
    QList<quint16> ports;
    int openCount = 0;
};

// A datagram link without a network: what the client sends is recorded, what
// the test injects arrives as if from the peer, on the link's thread.
class FakeDatagramLink : public datagramLink
{
    Q_OBJECT
public:
    explicit FakeDatagramLink(QObject *parent = nullptr);

    std::shared_ptr<FakeLinkRecord> record() const { return sent; }
    // Delivers a datagram to the client as the peer's, queued to the link's thread.
    void inject(const QByteArray &datagram, const QString &sender = QStringLiteral("127.0.0.1"));
    // Delivers it at once, on the calling thread (the link's own).
    void deliverNow(const QByteArray &datagram, const QString &sender = QStringLiteral("127.0.0.1"));

    // The link comes up, queued to its thread as a handshake's end would.
    void becomeReady();

    void open() override;
    void stop() override;
    void reconnect(quint16 port) override;

protected:
    void writeDatagram(const QByteArray &datagram) override;

private:
    std::shared_ptr<FakeLinkRecord> sent;
};

// One datagram of a one-chunk message whose chunk is the given bytes as they
// stand (a compressed block, or anything else), in the wire layout.
QByteArray singleChunkDatagram(const packetUdp &header, const QByteArray &chunk);
// One datagram with the chunk fields as given, also those no sender would
// write (an index past the count, a count of its own); the header's marker
// is written when it has one, else "VEK".
QByteArray craftedDatagram(const packetUdp &header, const udpChunk &chunk);
// The uncompressed payload of a single-chunk datagram a link was given.
QByteArray payloadOf(const linkDatagram &datagram);
