#pragma once

#include <QByteArray>
#include <QDataStream>
#include <cstring>

// The parts both packet classes share on the wire: the stream set-up, the
// marker and the five header bytes.
namespace packetWire {

// Qt 5.2's stream format; none of the layouts differs between versions.
constexpr int streamVersion = 15;
constexpr char marker[3] = {'V', 'E', 'K'};

inline void prepare(QDataStream &stream)
{
    stream.setVersion(streamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
}

template <typename Packet>
void writeHeader(QDataStream &stream, const Packet &packet)
{
    stream.writeRawData(marker, 3);
    stream << qint8(packet.number) << qint8(packet.code) << qint8(packet.subcode)
           << qint8(packet.reserved) << qint8(packet.clientId);
}

template <typename Packet>
void readHeader(QDataStream &stream, Packet &packet)
{
    char magic[3] = {0, 0, 0};
    if (stream.readRawData(magic, 3) != 3) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    qint8 number = 0, code = 0, subcode = 0, reserved = 0, clientId = 0;
    stream >> number >> code >> subcode >> reserved >> clientId;
    if (stream.status() != QDataStream::Ok)
        return;
    std::memcpy(packet.magic, magic, 3);
    packet.number = quint8(number);
    packet.code = code;
    packet.subcode = subcode;
    packet.reserved = quint8(reserved);
    packet.clientId = quint8(clientId);
}

template <typename Packet>
bool hasMarker(const Packet &packet)
{
    return std::memcmp(packet.magic, marker, 3) == 0;
}

template <typename To, typename From>
void copyMembers(To &to, const From &from)
{
    std::memcpy(to.magic, from.magic, 3);
    to.code = from.code;
    to.subcode = from.subcode;
    to.reserved = from.reserved;
    to.number = from.number;
    to.clientId = from.clientId;
    to.payload = from.payload;
    to.blockState = from.blockState;
}

} // namespace packetWire
