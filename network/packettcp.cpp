/*
 * Converts packetTcp messages to TCP frames and back, with the header's layout left to packetWire.
 * The two directions are not symmetric: writing puts the length in front, while reading expects
 * the caller to have taken it off already.
 */
#include "network/packettcp.h"

#include "network/packetwire.h"

packetTcp::packetTcp(QObject *parent) : QObject(parent) {}

packetTcp::packetTcp(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload,
                     QObject *parent)
    : QObject(parent), code(code), subcode(subcode), number(number), clientId(clientId), payload(payload)
{
}

packetTcp::packetTcp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent)
    : QObject(parent), code(code), number(number), payload(payload)
{
}

// A QObject cannot be copied, so only the message's members are; the copy has no parent and its
// owner must delete it.
packetTcp::packetTcp(const packetTcp &other) : QObject(nullptr)
{
    packetWire::copyMembers(*this, other);
}

packetTcp &packetTcp::operator=(const packetTcp &other)
{
    if (this != &other)
        packetWire::copyMembers(*this, other);
    return *this;
}

bool packetTcp::hasMarker() const
{
    return packetWire::hasMarker(*this);
}

QDataStream &operator<<(QDataStream &stream, const packetTcp &packet)
{
    // The frame is put together first so that its length is known without
    // seeking back on the stream's device.
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        packetWire::prepare(out);
        packetWire::writeHeader(out, packet);
        // The stream puts a 32-bit length before the block, so a 100-byte block makes a body of 3
        // + 5 + 4 + 100 = 112 bytes.
        out << qCompress(packet.payload, 9);
    }
    stream << quint32(body.size());
    stream.writeRawData(body.constData(), body.size());
    return stream;
}

QDataStream &operator>>(QDataStream &stream, packetTcp &packet)
{
    packetWire::readHeader(stream, packet);
    if (stream.status() != QDataStream::Ok)
        return stream;
    QByteArray compressed;
    stream >> compressed;
    if (stream.status() != QDataStream::Ok)
        return stream;
    // A damaged block leaves the stream's status Ok, so callers must check blockState as well.
    packet.blockState = unpackPayload(compressed, packet.payload);
    return stream;
}
