#pragma once

#include "network/packettcp.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QObject>

// The chunk fields of one datagram, behind the packet header.
struct udpChunk
{
    quint16 count = 0;
    quint8 delay = 0;
    quint8 wait = 0;
    quint16 index = 0;
    QByteArray data;
};

// One message of the manager protocol: what the network client hands to the
// main window, and what it cuts into datagrams of compressed chunks.
class packetUdp : public QObject
{
    Q_OBJECT
public:
    // The chunk size used when the settings give none.
    static constexpr quint16 defaultChunkSize = 1128;

    explicit packetUdp(QObject *parent = nullptr);
    packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload,
              QObject *parent = nullptr);
    packetUdp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent = nullptr);
    packetUdp(const packetUdp &other);
    explicit packetUdp(const packetTcp &other);
    packetUdp &operator=(const packetUdp &other);

    char magic[3] = {0, 0, 0};
    qint8 code = 0;
    qint8 subcode = 0;
    quint8 reserved = 0;
    quint8 number = 0;
    quint8 clientId = 0;
    QByteArray payload;
    payloadState blockState = payloadState::intact;

    bool hasMarker() const;
    // Takes the payload from a received compressed block, marking it as the
    // block unpacked.
    void unpack(const QByteArray &block);

    // The plaintext datagrams of the compressed payload cut into chunks of
    // chunkSize bytes (0 falls back to the default), in ascending chunk order;
    // with indices, only those chunks. Empty when the message needs more chunks
    // than a 16-bit count holds.
    QList<QByteArray> toDatagrams(qint8 delay, qint8 wait, const QList<quint16> &indices,
                                  quint16 chunkSize) const;

    // Reads one whole datagram: the header into packet (the payload is left
    // alone) and the chunk fields into chunk. False when the datagram is cut
    // short, its chunk length fields disagree, or bytes follow the chunk; the
    // marker and the index are the caller's to judge.
    static bool parseDatagram(const QByteArray &datagram, packetUdp &packet, udpChunk &chunk);
};

Q_DECLARE_METATYPE(packetUdp)

// Reads the marker and the five header bytes at the start of a datagram.
QDataStream &operator>>(QDataStream &stream, packetUdp &packet);

// Registers packetUdp and Enums::RCode for queued signals and calls.
void registerPacketTypes();
