#pragma once

#include "network/packetpayload.h"

#include <QByteArray>
#include <QDataStream>
#include <QObject>

// One message of the manager protocol as it travels over TCP: a frame of a
// 32-bit length, the marker, five header bytes and the compressed payload.
class packetTcp : public QObject
{
    Q_OBJECT
public:
    explicit packetTcp(QObject *parent = nullptr);
    packetTcp(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload,
              QObject *parent = nullptr);
    packetTcp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent = nullptr);
    packetTcp(const packetTcp &other);
    packetTcp &operator=(const packetTcp &other);

    // The marker as read from the wire; zero in packets the program builds.
    char magic[3] = {0, 0, 0};
    qint8 code = 0;
    qint8 subcode = 0;
    quint8 reserved = 0;
    quint8 number = 0;
    quint8 clientId = 0;
    QByteArray payload;
    // How the received payload block unpacked; a packet whose block did not
    // is read but must not be taken for one that carried nothing.
    payloadState blockState = payloadState::intact;

    bool hasMarker() const;
};

// Writes the whole frame, its length first. Reading starts just after the
// length (the caller reads it to know how much to wait for) and fills the
// header and the uncompressed payload, marking a block that does not unpack
// (blockState); a short or cut frame leaves the stream in a failed status.
QDataStream &operator<<(QDataStream &stream, const packetTcp &packet);
QDataStream &operator>>(QDataStream &stream, packetTcp &packet);
